// The "SBML" import over broken input, input beyond its bounds and a
// cancelled import: each refused cleanly, the document as it was.
#include "SbmlImportTestSupport.h"

using namespace sbmltest;

struct BadInput {
  const char *what;
  std::string file; // empty: no "file::filename"
};

// Every failure: no graph back, a message in the progress, and the document
// exactly as it was.
TEST(SbmlImport, BadInputFailsCleanly) {
  const std::string sbmlHead =
      R"(<?xml version="1.0" encoding="UTF-8"?><sbml xmlns="http://www.sbml.org/sbml/level2/version4" level="2" version="4">)";
  QFile shipped(vvtest::shippedModel());
  ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
  std::string truncated = shipped.readAll().left(20000).toStdString();
  const std::string fbcHead =
      R"(<?xml version="1.0" encoding="UTF-8"?>
<sbml xmlns="http://www.sbml.org/sbml/level3/version1/core" level="3" version="1"
      xmlns:fbc="http://www.sbml.org/sbml/level3/version1/fbc/version2" fbc:required="false">
  <model id="m" fbc:strict="false">
    <listOfCompartments><compartment id="c" constant="true"/></listOfCompartments>
    <listOfSpecies><species id="A" compartment="c" hasOnlySubstanceUnits="false"
      boundaryCondition="false" constant="false"/></listOfSpecies>
    <fbc:listOfGeneProducts><fbc:geneProduct fbc:id="G_b1" fbc:label="b1"/></fbc:listOfGeneProducts>
    <listOfReactions><reaction id="R" reversible="false" fast="false">
      <listOfReactants><speciesReference species="A" stoichiometry="1" constant="true"/></listOfReactants>
      <fbc:geneProductAssociation>)";
  const std::string fbcTail = R"(</fbc:geneProductAssociation>
    </reaction></listOfReactions></model></sbml>)";

  std::vector<BadInput> cases = {
      {"missing file", "/nonexistent/model.xml"},
      {"directory", path(vvtest::tempDir())},
      {"no file name", ""},
      {"empty file", writeFile("empty.xml", "")},
      {"plain text", writeFile("text.xml", "compound A -> compound B\n")},
      {"other XML", writeFile("other.xml", "<?xml version=\"1.0\"?><html><body/></html>")},
      {"truncated SBML", writeFile("truncated.xml", truncated)},
      {"no model", writeFile("nomodel.xml", sbmlHead + "</sbml>")},
      {"unknown species",
       writeFile("unknown.xml", sbmlHead + R"(<model id="m"><listOfCompartments><compartment id="c"/>
         </listOfCompartments><listOfSpecies><species id="A" compartment="c"/></listOfSpecies>
         <listOfReactions><reaction id="R"><listOfReactants><speciesReference species="A"/>
         </listOfReactants><listOfProducts><speciesReference species="Z"/></listOfProducts>
         </reaction></listOfReactions></model></sbml>)")},
      {"species without identifier",
       writeFile("noid.xml", sbmlHead + R"(<model id="m"><listOfCompartments><compartment id="c"/>
         </listOfCompartments><listOfSpecies><species id="A" compartment="c"/>
         <species name="nameless" compartment="c"/></listOfSpecies></model></sbml>)")},
      {"reaction without identifier",
       writeFile("noreactionid.xml", sbmlHead + R"(<model id="m"><listOfCompartments><compartment id="c"/>
         </listOfCompartments><listOfSpecies><species id="A" compartment="c"/></listOfSpecies>
         <listOfReactions><reaction name="nameless"><listOfReactants><speciesReference species="A"/>
         </listOfReactants></reaction></listOfReactions></model></sbml>)")},
      // libSBML itself crashes on these: they are refused before it reads them.
      {"content after a gene product association",
       writeFile("association.xml", fbcHead + R"(<fbc:geneProductRef fbc:geneProduct="G_b1"/>
         <notes/>)" + fbcTail)},
      {"unknown element after a gene product association",
       writeFile("association2.xml", fbcHead + R"(<fbc:or><fbc:geneProductRef fbc:geneProduct="G_b1"/>
         </fbc:or><listOfCompartments/>)" + fbcTail)},
      // Species and reactions share one space of identifiers.
      {"a species and a reaction with one id",
       writeFile("shared.xml", sbmlHead + R"(<model id="m"><listOfCompartments><compartment id="c"/>
         </listOfCompartments><listOfSpecies><species id="A" compartment="c"/>
         <species id="X" compartment="c"/></listOfSpecies><listOfReactions><reaction id="X">
         <listOfReactants><speciesReference species="A"/></listOfReactants></reaction>
         </listOfReactions></model></sbml>)")},
      {"content after an association closed by a wrong end tag",
       writeFile("association3.xml", fbcHead + R"(<fbc:geneProductRef fbc:geneProduct="G_b1"/>
         </fbc:wrong><notes/>)" + fbcTail)},
      {"duplicate species",
       writeFile("duplicate.xml", sbmlHead + R"(<model id="m"><listOfCompartments><compartment id="c"/>
         </listOfCompartments><listOfSpecies><species id="A" compartment="c"/>
         <species id="A" compartment="c"/></listOfSpecies></model></sbml>)")},
  };
  for (const BadInput &bad : cases) {
    Document doc;
    std::set<std::string> rootProperties = doc.localPropertyNames(doc.root.get());
    tlp::SimplePluginProgress progress;
    tlp::DataSet parameters;
    if (!bad.file.empty())
      parameters.set("file::filename", bad.file);
    tlp::Graph *result = tlp::importGraph("SBML", parameters, &progress, doc.imported);
    EXPECT_EQ(result, nullptr) << bad.what;
    EXPECT_FALSE(progress.getError().empty()) << bad.what;
    EXPECT_EQ(doc.imported->numberOfNodes(), 0u) << bad.what;
    EXPECT_EQ(doc.imported->numberOfSubGraphs(), 0u) << bad.what;
    EXPECT_TRUE(doc.localPropertyNames(doc.imported).empty()) << bad.what;
    EXPECT_EQ(doc.root->numberOfNodes(), 1u) << bad.what;
    EXPECT_EQ(doc.localPropertyNames(doc.root.get()), rootProperties) << bad.what;
  }
}

// Cancelling while the file is read or while the graph is built stops the
// import and takes back everything it had added.
TEST(SbmlImport, CancellingStopsAndLeavesNothing) {
  // While reading; while building: at the nodes (after 32 compounds), at
  // the pathways (after the first one).
  const struct {
    const char *name;
    CancellingProgress::Part part;
    int report;
  } points[] = {{"while reading", CancellingProgress::Reading, 1},
                {"at the nodes", CancellingProgress::Building, 2},
                {"at the pathways", CancellingProgress::Building, 4}};
  for (const auto &point : points) {
    const std::string cancelAt = point.name;
    Document doc;
    CancellingProgress progress(point.report, point.part);
    EXPECT_EQ(doc.import(modelFile("central_metabolism.xml"), &progress), nullptr) << cancelAt;
    // Nothing more is reported once cancelled.
    EXPECT_EQ(progress.callsAfterCancel, 0) << cancelAt;
    EXPECT_EQ(doc.imported->numberOfNodes(), 0u) << cancelAt;
    EXPECT_EQ(doc.imported->numberOfEdges(), 0u) << cancelAt;
    EXPECT_EQ(doc.imported->numberOfSubGraphs(), 0u) << cancelAt;
    EXPECT_TRUE(doc.localPropertyNames(doc.imported).empty()) << cancelAt;
    EXPECT_EQ(doc.root->numberOfNodes(), 1u) << cancelAt;
  }
  // Without cancelling, the same progress sees the whole import through.
  Document doc;
  CancellingProgress progress;
  EXPECT_NE(doc.import(modelFile("central_metabolism.xml"), &progress), nullptr);
  // Each point above comes before the end of its part; the pathways begin
  // after the third report of the building.
  for (const auto &point : points)
    EXPECT_GT(progress.partCalls[point.part], point.report) << point.name;
  EXPECT_GT(progress.calls, 4);
}

// Elements nested far deeper than models nest are refused before libSBML
// reads them (it reads notes and annotations by recursion, in a time that
// grows with the square of the depth, and crashes past some thousands of
// levels), whether the file is looked at byte by byte or, in another
// encoding or with a document type, through libSBML's XML reader; a file
// nested as deep as the bound imports.
TEST(SbmlImport, DeepNestingIsRefusedBeforeLibSbmlReadsIt) {
  const unsigned int bound = SbmlModelReader::MAX_NESTING;
  // Model notes holding elements nested so that the deepest element is at
  // the given depth (sbml, model, notes and body come first), one element
  // per line.
  auto notesDeep = [](unsigned int depth) {
    std::string notes = "<notes><body xmlns=\"http://www.w3.org/1999/xhtml\">\n";
    for (unsigned int d = 5; d <= depth; ++d)
      notes += "<b>\n";
    for (unsigned int d = 5; d <= depth; ++d)
      notes += "</b>";
    return notes + "</body></notes>";
  };
  // The same depth in a reaction's annotation (sbml, model, listOfReactions,
  // reaction, annotation and its element first).
  auto annotatedReaction = [](unsigned int depth) {
    std::string text = R"(<reaction id="R3" reversible="false" fast="false"><annotation>
      <deep xmlns="urn:example:deep">
)";
    for (unsigned int d = 7; d <= depth; ++d)
      text += "<b>\n";
    for (unsigned int d = 7; d <= depth; ++d)
      text += "</b>";
    return text + "</deep></annotation></reaction>";
  };
  // The line of the first element past the bound: the bound-th "<b>" of the
  // text counted from the first, each on its line.
  auto lineOfFirstTooDeep = [&](const std::string &text, unsigned int firstDepth) {
    std::string::size_type at = std::string::npos;
    for (unsigned int d = firstDepth; d <= bound + 1; ++d)
      at = text.find("<b>", at == std::string::npos ? 0 : at + 1);
    return 1 + std::count(text.begin(), text.begin() + at, '\n');
  };

  struct Case {
    const char *what;
    std::string text;
    // 0: imports; else the line the refusal names.
    long refusedAt;
    std::string written; // the file's bytes, when not the text itself
  };
  const std::string deepNotes = levelThreeModel("", "", notesDeep(12000));
  const std::string deepAnnotation = levelThreeModel(annotatedReaction(12000));
  const std::string pastBound = levelThreeModel("", "", notesDeep(bound + 1));
  std::vector<Case> cases = {
      {"notes 12,000 deep", deepNotes, lineOfFirstTooDeep(deepNotes, 5), {}},
      {"an annotation 12,000 deep", deepAnnotation, lineOfFirstTooDeep(deepAnnotation, 7), {}},
      {"one level past the bound", pastBound, lineOfFirstTooDeep(pastBound, 5), {}},
      {"as deep as the bound", levelThreeModel("", "", notesDeep(bound)), 0, {}},
      {"an annotation as deep as the bound", levelThreeModel(annotatedReaction(bound)), 0, {}},
      {"notes 12,000 deep in UTF-16", deepNotes, lineOfFirstTooDeep(deepNotes, 5), utf16(deepNotes)},
      {"as deep as the bound in UTF-16", levelThreeModel("", "", notesDeep(bound)), 0,
       utf16(levelThreeModel("", "", notesDeep(bound)))},
      {"notes 12,000 deep after a document type", withDocumentType(deepNotes),
       lineOfFirstTooDeep(withDocumentType(deepNotes), 5), {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    const std::string file = writeFile("deep.xml", c.written.empty() ? c.text : c.written);
    if (c.refusedAt == 0) {
      Document doc;
      tlp::SimplePluginProgress progress;
      ASSERT_EQ(doc.import(file, &progress), doc.imported) << progress.getError();
      EXPECT_TRUE(doc.byId("R1").isValid());
      continue;
    }
    const std::string error = refusal(file);
    EXPECT_NE(error.find("line " + std::to_string(c.refusedAt) + ":"), std::string::npos) << error;
    EXPECT_NE(error.find("nested more than " + std::to_string(bound)), std::string::npos) << error;
  }
}

// Content after the association of a gene product association (libSBML
// crashes on it) is refused however the file is written.
TEST(SbmlImport, ContentAfterAnAssociationIsRefusedInEveryEncoding) {
  const std::string model = levelThreeModel(R"(
      <reaction id="R3" reversible="false" fast="false"><fbc:geneProductAssociation>
        <fbc:geneProductRef fbc:geneProduct="G_a"/>
        <notes/>
      </fbc:geneProductAssociation></reaction>)");
  const long line = 1 + std::count(model.begin(), model.begin() + model.find("<notes/>"), '\n');
  const std::vector<std::pair<std::string, long>> files = {
      {model, line}, {utf16(model), line}, {withDocumentType(model), line + 1}};
  for (const auto &file : files) {
    const std::string error = refusal(writeFile("after.xml", file.first));
    EXPECT_NE(error.find("line " + std::to_string(file.second) + ": a gene product association "
                         "holds more than its association"),
              std::string::npos)
        << error;
  }
}
