// The "SBML" import over the models of the repository (the shipped model and
// small models written for these tests) and over the real models when they
// are there: what the import gives is checked against what libSBML itself
// reads from the same file.  Groups: SbmlImportGroupsTest.cpp; bounds and
// refusals: SbmlImportRefusalsTest.cpp.
#include "SbmlImportTestSupport.h"

using namespace sbmltest;

TEST(SbmlImport, RegisteredWithItsParameters) {
  ASSERT_TRUE(tlp::PluginLister::pluginExists("SBML"));
  const tlp::Plugin &info = tlp::PluginLister::pluginInformation("SBML");
  EXPECT_EQ(info.release(), "1.0");
  EXPECT_EQ(info.category(), tlp::IMPORT_CATEGORY);
  const tlp::ParameterDescriptionList &parameters = tlp::PluginLister::getPluginParameters("SBML");
  tlp::DataSet defaults;
  parameters.buildDefaultDataSet(defaults);
  EXPECT_EQ(defaults.getTypeName("file::filename"), typeid(std::string).name());
  EXPECT_EQ(defaults.getTypeName("reactionColor"), typeid(tlp::Color).name());
  EXPECT_EQ(defaults.getTypeName("compoundColor"), typeid(tlp::Color).name());
}

struct ModelCounts {
  const char *file;
  unsigned int species, reactions, pathways, edges;
  // Errors libSBML finds that do not stop the import.
  unsigned int problems;
};

std::ostream &operator<<(std::ostream &out, const ModelCounts &counts) {
  return out << counts.file;
}

class SbmlImportModels : public ::testing::TestWithParam<ModelCounts> {
protected:
  void check(const ModelCounts &expected);
};

class SbmlImportRealModels : public SbmlImportModels {};

// Counts of every model, and the edges of each reaction: one from each
// reactant, one to each product, nothing else; the compounds, reactions,
// reaction sides and groups are those libSBML reads; problems that did not
// stop the import are left for the user in one text.
void SbmlImportModels::check(const ModelCounts &expected) {
  Document doc;
  tlp::SimplePluginProgress progress;
  const std::string file = modelFile(expected.file);
  ASSERT_EQ(doc.import(file, &progress), doc.imported) << progress.getError();

  tlp::Graph *g = doc.imported;
  tlp::BooleanProperty *isReaction = g->getProperty<tlp::BooleanProperty>("reaction");
  tlp::StringProperty *ids = g->getProperty<tlp::StringProperty>("id");
  tlp::IntegerVectorProperty *reactants = g->getProperty<tlp::IntegerVectorProperty>("listOfReactants");
  tlp::IntegerVectorProperty *products = g->getProperty<tlp::IntegerVectorProperty>("listOfProducts");
  unsigned int compounds = 0, reactions = 0;
  for (tlp::node n : g->nodes())
    (isReaction->getNodeValue(n) ? reactions : compounds)++;
  EXPECT_EQ(compounds, expected.species);
  EXPECT_EQ(reactions, expected.reactions);
  EXPECT_EQ(g->numberOfSubGraphs(), expected.pathways);
  EXPECT_EQ(g->numberOfEdges(), expected.edges);

  for (const std::string &name : {"id", "name", "subSystem", "reaction", "reversible",
                                  "listOfReactants", "listOfProducts"})
    EXPECT_TRUE(g->existLocalProperty(name)) << name;

  const LibSbmlReading libsbml(file);
  std::set<std::string> compoundIds;
  unsigned int edgesOfReactions = 0;
  for (tlp::node n : g->nodes()) {
    if (!isReaction->getNodeValue(n)) {
      compoundIds.insert(ids->getNodeValue(n));
      // Compounds only touch reactions.
      for (tlp::node m : g->getInOutNodes(n))
        EXPECT_TRUE(isReaction->getNodeValue(m));
      continue;
    }
    std::multiset<unsigned int> in, out, listedIn, listedOut;
    std::multiset<std::string> inIds, outIds;
    for (tlp::edge e : g->getInEdges(n)) {
      in.insert(g->source(e).id);
      inIds.insert(ids->getNodeValue(g->source(e)));
    }
    for (tlp::edge e : g->getOutEdges(n)) {
      out.insert(g->target(e).id);
      outIds.insert(ids->getNodeValue(g->target(e)));
    }
    for (int id : reactants->getNodeValue(n))
      listedIn.insert(id);
    for (int id : products->getNodeValue(n))
      listedOut.insert(id);
    EXPECT_EQ(in, listedIn);
    EXPECT_EQ(out, listedOut);
    edgesOfReactions += in.size() + out.size();

    auto read = libsbml.reactions.find(ids->getNodeValue(n));
    ASSERT_NE(read, libsbml.reactions.end()) << ids->getNodeValue(n);
    // A species named twice on one side is one edge with the sum of the
    // coefficients.
    auto distinct = [](const std::multiset<std::string> &all) {
      return std::set<std::string>(all.begin(), all.end());
    };
    EXPECT_EQ(distinct(inIds), distinct(read->second.first)) << read->first;
    EXPECT_EQ(distinct(outIds), distinct(read->second.second)) << read->first;
  }
  EXPECT_EQ(edgesOfReactions, g->numberOfEdges());
  EXPECT_EQ(compoundIds, libsbml.species);
  EXPECT_EQ(reactions, libsbml.reactions.size());

  // Every pathway holds its elements with the edges between them, and every
  // element names the pathway in its "subSystem".
  tlp::StringVectorProperty *subSystem = g->getProperty<tlp::StringVectorProperty>("subSystem");
  std::set<std::string> pathwayNames;
  for (tlp::Graph *pathway : g->subGraphs()) {
    std::string name = pathway->getName();
    pathwayNames.insert(name);
    EXPECT_FALSE(name.empty());
    EXPECT_GT(pathway->numberOfNodes(), 0u) << name;
    for (tlp::node n : pathway->nodes())
      EXPECT_TRUE(asSet(subSystem->getNodeValue(n)).count(name)) << name;
    for (tlp::node n : pathway->nodes())
      if (isReaction->getNodeValue(n))
        for (tlp::edge e : g->getInOutEdges(n))
          EXPECT_TRUE(pathway->isElement(e)) << name;
  }
  if (!libsbml.groups.empty())
    EXPECT_EQ(pathwayNames, libsbml.groups);

  EXPECT_EQ(libsbml.errors, expected.problems);
  std::string warnings;
  EXPECT_EQ(g->getAttribute("importWarnings", warnings), expected.problems > 0);
  if (expected.problems > 0)
    EXPECT_EQ(warnings.find(std::to_string(expected.problems) + " problem"), 0u) << warnings;
}

TEST_P(SbmlImportModels, CountsAndReactionEdges) {
  check(GetParam());
}

TEST_P(SbmlImportRealModels, CountsAndReactionEdges) {
  VV_SKIP_WITHOUT_REAL_MODEL(GetParam().file);
  check(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    RepositoryModels, SbmlImportModels,
    ::testing::Values(
        // The demonstration model shipped with the application: Level 3, fbc
        // version 2, groups.
        ModelCounts{"central_metabolism.xml", 38, 24, 5, 101, 0},
        ModelCounts{"notes_level2.xml", 5, 2, 2, 6, 0},
        // Charges written into two chemical formulas.
        ModelCounts{"bad_formula.xml", 3, 1, 0, 3, 2},
        // Empty containers, two reactions without participants and a
        // species no reaction uses.
        ModelCounts{"empty_containers.xml", 3, 3, 0, 2, 4},
        ModelCounts{"fbc_v1.xml", 4, 2, 0, 4, 0},
        // comp (required) and a required package libSBML does not know.
        ModelCounts{"extra_packages.xml", 2, 1, 1, 2, 1}));

INSTANTIATE_TEST_SUITE_P(RealModels, SbmlImportRealModels,
                         ::testing::Values(ModelCounts{"e_coli_core.xml", 72, 95, 10, 360, 0},
                                           ModelCounts{"mini_cobra.xml", 23, 18, 0, 55, 0},
                                           ModelCounts{"example_notes.xml", 5, 1, 1, 5, 0}));

TEST(SbmlImport, LevelThreeWithFbcAndGroups) {
  Document doc;
  tlp::DataSet colours;
  colours.set("reactionColor", tlp::Color(200, 10, 10, 255));
  colours.set("compoundColor", tlp::Color(10, 10, 200, 255));
  ASSERT_NE(doc.import(modelFile("central_metabolism.xml"), nullptr, colours), nullptr);
  tlp::Graph *g = doc.imported;
  EXPECT_EQ(g->getName(), "Central carbon metabolism (demo)");

  tlp::node pdh = doc.byId("R_PDH");
  ASSERT_TRUE(pdh.isValid());
  EXPECT_EQ(g->getProperty<tlp::StringProperty>("name")->getNodeValue(pdh), "Pyruvate dehydrogenase");
  EXPECT_TRUE(g->getProperty<tlp::BooleanProperty>("reaction")->getNodeValue(pdh));
  EXPECT_FALSE(g->getProperty<tlp::BooleanProperty>("reversible")->getNodeValue(pdh));
  EXPECT_TRUE(g->getProperty<tlp::BooleanProperty>("reversible")->getNodeValue(doc.byId("R_PGI")));
  // fbc version 2: the gene products' labels.
  EXPECT_EQ(g->getProperty<tlp::StringProperty>("geneAssociation")->getNodeValue(pdh),
            "b0114 and b0115 and b0116");
  EXPECT_EQ(g->getProperty<tlp::StringProperty>("geneAssociation")->getNodeValue(doc.byId("R_PFK")),
            "b3916 or b1723");
  EXPECT_EQ(g->getProperty<tlp::StringProperty>("ecNumber")->getNodeValue(pdh), "1.2.4.1");
  EXPECT_EQ(g->getProperty<tlp::StringVectorProperty>("subSystem")->getNodeValue(pdh),
            std::vector<std::string>{"Pyruvate Metabolism"});

  auto ids = [&](const std::vector<int> &nodes) {
    std::set<std::string> result;
    for (int id : nodes)
      result.insert(g->getProperty<tlp::StringProperty>("id")->getNodeValue(tlp::node(id)));
    return result;
  };
  EXPECT_EQ(ids(g->getProperty<tlp::IntegerVectorProperty>("listOfReactants")->getNodeValue(pdh)),
            (std::set<std::string>{"M_coa_c", "M_nad_c", "M_pyr_c"}));
  EXPECT_EQ(ids(g->getProperty<tlp::IntegerVectorProperty>("listOfProducts")->getNodeValue(pdh)),
            (std::set<std::string>{"M_accoa_c", "M_co2_c", "M_nadh_c"}));
  tlp::edge substrate = g->existEdge(doc.byId("M_pyr_c"), pdh, true);
  tlp::edge product = g->existEdge(pdh, doc.byId("M_accoa_c"), true);
  ASSERT_TRUE(substrate.isValid());
  ASSERT_TRUE(product.isValid());
  EXPECT_DOUBLE_EQ(g->getProperty<tlp::DoubleProperty>("stoichiometry")->getEdgeValue(substrate), 1.0);

  tlp::node pyruvate = doc.byId("M_pyr_c");
  EXPECT_EQ(g->getProperty<tlp::StringProperty>("name")->getNodeValue(pyruvate), "Pyruvate");
  EXPECT_EQ(g->getProperty<tlp::StringProperty>("compartment")->getNodeValue(pyruvate), "c");
  EXPECT_EQ(g->getProperty<tlp::StringProperty>("formula")->getNodeValue(pyruvate), "C3H3O3");
  EXPECT_FALSE(g->getProperty<tlp::BooleanProperty>("reaction")->getNodeValue(pyruvate));
  EXPECT_DOUBLE_EQ(g->getProperty<tlp::DoubleProperty>("initialAmount")->getNodeValue(doc.byId("M_nad_c")),
                   2.0);
  // A compound lies in the pathways of its reactions.
  EXPECT_EQ(asSet(g->getProperty<tlp::StringVectorProperty>("subSystem")->getNodeValue(pyruvate)),
            (std::set<std::string>{"Glycolysis/Gluconeogenesis", "Pyruvate Metabolism"}));

  std::set<std::string> pathwayNames;
  for (tlp::Graph *sub : g->subGraphs())
    pathwayNames.insert(sub->getName());
  EXPECT_EQ(pathwayNames,
            (std::set<std::string>{"Glycolysis/Gluconeogenesis", "Pentose Phosphate Pathway",
                                   "Citric Acid Cycle", "Pyruvate Metabolism", "Transport"}));
  tlp::Graph *pyruvateMetabolism = g->getSubGraph("Pyruvate Metabolism");
  ASSERT_NE(pyruvateMetabolism, nullptr);
  unsigned int reactions = 0;
  for (tlp::node n : pyruvateMetabolism->nodes())
    reactions += g->getProperty<tlp::BooleanProperty>("reaction")->getNodeValue(n);
  EXPECT_EQ(reactions, 2u);
  EXPECT_TRUE(pyruvateMetabolism->isElement(pdh));
  EXPECT_TRUE(pyruvateMetabolism->isElement(substrate));

  // The colours given as parameters.
  tlp::ColorProperty *color = g->getProperty<tlp::ColorProperty>("viewColor");
  EXPECT_EQ(color->getNodeValue(pdh), tlp::Color(200, 10, 10, 255));
  EXPECT_EQ(color->getNodeValue(pyruvate), tlp::Color(10, 10, 200, 255));
  // The document's own node is untouched.
  EXPECT_EQ(color->getNodeValue(doc.own), tlp::Color(1, 2, 3));
  // Nothing went wrong: no warning for the user.
  EXPECT_FALSE(g->existAttribute("importWarnings"));
}

TEST(SbmlImport, LevelTwoWithNotes) {
  Document doc;
  ASSERT_NE(doc.import(modelFile("notes_level2.xml"), nullptr), nullptr);
  tlp::Graph *g = doc.imported;
  EXPECT_EQ(g->getName(), "Lactate fermentation (notes)");
  tlp::node reaction = doc.byId("R_LDH_D");
  ASSERT_TRUE(reaction.isValid());
  EXPECT_EQ(g->getProperty<tlp::StringProperty>("name")->getNodeValue(reaction),
            "D-lactate dehydrogenase");
  EXPECT_TRUE(g->getProperty<tlp::BooleanProperty>("reversible")->getNodeValue(reaction));
  EXPECT_EQ(g->getProperty<tlp::StringProperty>("geneAssociation")->getNodeValue(reaction),
            "(b1380 or b2133)");
  EXPECT_EQ(g->getProperty<tlp::StringProperty>("proteinAssociation")->getNodeValue(reaction),
            "LdhA or Dld");
  EXPECT_EQ(g->getProperty<tlp::StringVectorProperty>("subSystem")->getNodeValue(reaction),
            std::vector<std::string>{"Pyruvate Metabolism"});
  EXPECT_EQ(g->getProperty<tlp::StringProperty>("ecNumber")->getNodeValue(reaction), "1.1.1.28");
  EXPECT_FALSE(g->getProperty<tlp::BooleanProperty>("reversible")->getNodeValue(doc.byId("R_D_LACt2")));

  tlp::Graph *pathway = g->getSubGraph("Pyruvate Metabolism");
  ASSERT_NE(pathway, nullptr);
  EXPECT_EQ(pathway->numberOfNodes(), 5u);
  EXPECT_EQ(pathway->numberOfEdges(), 4u);
  // D-lactate lies in both pathways.
  tlp::node lactate = doc.byId("M_lac__D_c");
  EXPECT_EQ(asSet(g->getProperty<tlp::StringVectorProperty>("subSystem")->getNodeValue(lactate)),
            (std::set<std::string>{"Pyruvate Metabolism", "Transport, Extracellular"}));

  tlp::node compound = doc.byId("M_pyr_c");
  ASSERT_TRUE(compound.isValid());
  EXPECT_EQ(g->getProperty<tlp::StringProperty>("name")->getNodeValue(compound), "Pyruvate");
  EXPECT_EQ(g->getProperty<tlp::StringProperty>("compartment")->getNodeValue(compound), "c");
  EXPECT_EQ(g->getProperty<tlp::StringProperty>("formula")->getNodeValue(compound), "C3H3O3");
  EXPECT_EQ(g->getProperty<tlp::StringProperty>("smiles")->getNodeValue(compound), "CC(=O)C([O-])=O");
  EXPECT_DOUBLE_EQ(g->getProperty<tlp::DoubleProperty>("initialAmount")->getNodeValue(compound), 1.5);
}

// Models with libSBML errors that do not keep them from being read open,
// with their core content; the problems are told in one text for the user
// (how many, the first few with their line numbers) and each one on the
// diagnostic output.
TEST(SbmlImport, ProblemsThatDoNotStopTheReadingAreToldOnce) {
  struct Outcome {
    tlp::Graph *graph;
    std::string warnings, diagnostics;
  };
  auto importing = [](Document &doc, const char *model, tlp::PluginProgress *progress) {
    Outcome outcome;
    testing::internal::CaptureStderr();
    outcome.graph = doc.import(modelFile(model), progress);
    outcome.diagnostics = testing::internal::GetCapturedStderr();
    if (outcome.graph != nullptr)
      outcome.graph->getAttribute("importWarnings", outcome.warnings);
    return outcome;
  };
  {
    Document doc;
    tlp::SimplePluginProgress progress;
    const Outcome outcome = importing(doc, "bad_formula.xml", &progress);
    ASSERT_EQ(outcome.graph, doc.imported) << progress.getError();
    EXPECT_TRUE(progress.getError().empty());
    const std::string &warnings = outcome.warnings;
    EXPECT_EQ(warnings.find("2 problems"), 0u) << warnings;
    EXPECT_NE(warnings.find("line 10: "), std::string::npos) << warnings;
    EXPECT_NE(warnings.find("line 12: "), std::string::npos) << warnings;
    EXPECT_NE(warnings.find("chemicalFormula"), std::string::npos) << warnings;
    EXPECT_NE(outcome.diagnostics.find("line 10: "), std::string::npos) << outcome.diagnostics;
    EXPECT_NE(outcome.diagnostics.find("line 12: "), std::string::npos) << outcome.diagnostics;
    // The formulas stay as written; the rest of the species is read.
    tlp::StringProperty *formula = doc.imported->getProperty<tlp::StringProperty>("formula");
    EXPECT_EQ(formula->getNodeValue(doc.byId("M_atp_c")), "C10H12N5O13P3-4");
    EXPECT_EQ(formula->getNodeValue(doc.byId("M_adp_c")), "C10H12N5O10P2");
    EXPECT_EQ(doc.imported->getProperty<tlp::StringProperty>("name")->getNodeValue(doc.byId("M_atp_c")),
              "ATP");
  }
  {
    // Four problems: three named, one counted; each on the diagnostic output.
    Document doc;
    const Outcome outcome = importing(doc, "empty_containers.xml", nullptr);
    ASSERT_EQ(outcome.graph, doc.imported);
    const std::string &warnings = outcome.warnings;
    EXPECT_EQ(warnings.find("4 problems"), 0u) << warnings;
    EXPECT_NE(warnings.find("line 4: "), std::string::npos) << warnings;
    EXPECT_NE(warnings.find("line 20: "), std::string::npos) << warnings;
    EXPECT_NE(warnings.find("(and 1 more)"), std::string::npos) << warnings;
    size_t lines = 0;
    for (size_t at = outcome.diagnostics.find("line 20: "); at != std::string::npos;
         at = outcome.diagnostics.find("line 20: ", at + 1))
      ++lines;
    EXPECT_EQ(lines, 2u) << outcome.diagnostics;
  }
}

// A reaction with no reactant and no product is a reaction node without
// edges; a species no reaction uses is a compound node.
TEST(SbmlImport, ReactionsWithoutParticipantsAndUnusedSpeciesAreKept) {
  Document doc;
  ASSERT_EQ(doc.import(modelFile("empty_containers.xml"), nullptr), doc.imported);
  tlp::Graph *g = doc.imported;
  tlp::BooleanProperty *isReaction = g->getProperty<tlp::BooleanProperty>("reaction");
  for (const char *id : {"R_empty", "R_bare"}) {
    tlp::node r = doc.byId(id);
    ASSERT_TRUE(r.isValid()) << id;
    EXPECT_TRUE(isReaction->getNodeValue(r)) << id;
    EXPECT_EQ(g->deg(r), 0u) << id;
    EXPECT_TRUE(g->getProperty<tlp::IntegerVectorProperty>("listOfReactants")->getNodeValue(r).empty());
    EXPECT_TRUE(g->getProperty<tlp::IntegerVectorProperty>("listOfProducts")->getNodeValue(r).empty());
  }
  EXPECT_EQ(g->getProperty<tlp::StringProperty>("name")->getNodeValue(doc.byId("R_empty")),
            "No participants");
  tlp::node lonely = doc.byId("Lonely");
  ASSERT_TRUE(lonely.isValid());
  EXPECT_FALSE(isReaction->getNodeValue(lonely));
  EXPECT_EQ(g->deg(lonely), 0u);
  EXPECT_TRUE(g->existEdge(doc.byId("A"), doc.byId("R1"), true).isValid());
}

// Gene associations of fbc version 1 (the model's annotation) and of models
// that declare other packages.
TEST(SbmlImport, FbcVersionOneAndOtherPackages) {
  {
    Document doc;
    ASSERT_EQ(doc.import(modelFile("fbc_v1.xml"), nullptr), doc.imported);
    tlp::StringProperty *genes = doc.imported->getProperty<tlp::StringProperty>("geneAssociation");
    EXPECT_EQ(genes->getNodeValue(doc.byId("R_PFK")), "b3916 or b1723");
    EXPECT_EQ(genes->getNodeValue(doc.byId("R_PDH")), "b0114 and b0115 and b0116");
    EXPECT_EQ(doc.imported->getProperty<tlp::StringProperty>("formula")->getNodeValue(doc.byId("M_f6p_c")),
              "C6H11O9P");
    EXPECT_EQ(doc.imported->getName(), "fbc version 1");
  }
  {
    Document doc;
    tlp::SimplePluginProgress progress;
    ASSERT_EQ(doc.import(modelFile("extra_packages.xml"), &progress), doc.imported)
        << progress.getError();
    tlp::Graph *g = doc.imported;
    tlp::node r = doc.byId("R1");
    ASSERT_TRUE(r.isValid());
    EXPECT_TRUE(g->getProperty<tlp::BooleanProperty>("reversible")->getNodeValue(r));
    EXPECT_TRUE(g->existEdge(doc.byId("S1"), r, true).isValid());
    EXPECT_TRUE(g->existEdge(r, doc.byId("S2"), true).isValid());
    ASSERT_NE(g->getSubGraph("Conversions"), nullptr);
    EXPECT_TRUE(g->getSubGraph("Conversions")->isElement(r));
    std::string warnings;
    ASSERT_TRUE(g->getAttribute("importWarnings", warnings));
    EXPECT_NE(warnings.find("line 6: "), std::string::npos) << warnings;
  }
}

TEST(SbmlImport, NotesConventionKeysAndDefaults) {
  // Level 2 keys in their spellings, a reaction without a name, a species
  // with an initial amount, irreversible and a protein class.
  const std::string model = R"(<?xml version="1.0" encoding="UTF-8"?>
<sbml xmlns="http://www.sbml.org/sbml/level2/version4" level="2" version="4">
 <model id="small">
  <listOfCompartments><compartment id="c"/></listOfCompartments>
  <listOfSpecies>
   <species id="A" compartment="c" initialAmount="2.5"/>
   <species id="B" name="Bee" compartment="c"/>
  </listOfSpecies>
  <listOfReactions>
   <reaction id="R1" reversible="false">
    <notes><body xmlns="http://www.w3.org/1999/xhtml">
     <p>GENE ASSOCIATION: g1</p><p>PROTEIN_ASSOCIATION: P1</p>
     <p>PROTEIN_CLASS: 2.7.1.1</p><p>SUBSYSTEM: First</p><p>SUBSYSTEM: Second</p>
    </body></notes>
    <listOfReactants><speciesReference species="A" stoichiometry="2"/></listOfReactants>
    <listOfProducts><speciesReference species="B"/></listOfProducts>
   </reaction>
  </listOfReactions>
 </model>
</sbml>)";
  Document doc;
  ASSERT_NE(doc.import(writeFile("small.xml", model), nullptr), nullptr);
  tlp::Graph *g = doc.imported;
  tlp::node r = doc.byId("R1"), a = doc.byId("A");
  EXPECT_EQ(g->getName(), "small");
  EXPECT_EQ(g->getProperty<tlp::StringProperty>("name")->getNodeValue(r), "R1");
  EXPECT_FALSE(g->getProperty<tlp::BooleanProperty>("reversible")->getNodeValue(r));
  EXPECT_EQ(g->getProperty<tlp::StringProperty>("geneAssociation")->getNodeValue(r), "g1");
  EXPECT_EQ(g->getProperty<tlp::StringProperty>("proteinAssociation")->getNodeValue(r), "P1");
  EXPECT_EQ(g->getProperty<tlp::StringProperty>("ecNumber")->getNodeValue(r), "2.7.1.1");
  EXPECT_EQ(g->getProperty<tlp::StringVectorProperty>("subSystem")->getNodeValue(r),
            (std::vector<std::string>{"First", "Second"}));
  EXPECT_EQ(g->numberOfSubGraphs(), 2u);
  EXPECT_DOUBLE_EQ(g->getProperty<tlp::DoubleProperty>("initialAmount")->getNodeValue(a), 2.5);
  tlp::edge e = g->existEdge(a, r, true);
  ASSERT_TRUE(e.isValid());
  EXPECT_DOUBLE_EQ(g->getProperty<tlp::DoubleProperty>("stoichiometry")->getEdgeValue(e), 2.0);
}

// Gene product associations as text, written as libSBML writes them (the
// outer parentheses left out): through comments and other markup the look
// before reading passes over, and whatever the association's shape.
TEST(SbmlImport, GeneProductAssociationsAsText) {
  struct Case {
    const char *association;
    const char *text;
  };
  const std::vector<Case> cases = {
      {R"(<fbc:geneProductRef fbc:geneProduct="G_a"/>)", "a"},
      {R"(<fbc:and><fbc:geneProductRef fbc:geneProduct="G_a"/><fbc:geneProductRef fbc:geneProduct="G_b"/></fbc:and>)",
       "a and b"},
      {R"(<fbc:or><fbc:and><fbc:geneProductRef fbc:geneProduct="G_a"/><fbc:geneProductRef fbc:geneProduct="G_b"/></fbc:and><fbc:geneProductRef fbc:geneProduct="G_c"/></fbc:or>)",
       "(a and b) or c"},
      {R"(<fbc:or><fbc:or><fbc:geneProductRef fbc:geneProduct="G_a"/><fbc:geneProductRef fbc:geneProduct="G_b"/></fbc:or><fbc:and><fbc:geneProductRef fbc:geneProduct="G_c"/><fbc:and><fbc:geneProductRef fbc:geneProduct="G_a"/><fbc:geneProductRef fbc:geneProduct="G_b"/></fbc:and></fbc:and></fbc:or>)",
       "(a or b) or (c and (a and b))"},
      {R"(<fbc:or><fbc:geneProductRef fbc:geneProduct="G_b"/></fbc:or>)", "b"},
      {R"(<fbc:or></fbc:or>)", ""},
      // A gene product the model does not list goes by its id; one without a
      // label has an empty text.
      {R"(<fbc:geneProductRef fbc:geneProduct="G_unknown"/>)", "G_unknown"},
      {R"(<fbc:and><fbc:geneProductRef fbc:geneProduct="G_a"/><fbc:geneProductRef fbc:geneProduct="G_nolabel"/></fbc:and>)",
       "a and"},
      // Comments, processing instructions and character data are not
      // elements: they hold no second child.
      {R"(<!-- <fbc:geneProductRef fbc:geneProduct="G_b"/> --><fbc:geneProductRef fbc:geneProduct="G_a"/><!-- <notes/> -->)",
       "a"},
      {R"(<fbc:geneProductRef fbc:geneProduct="G_c"/><?note <notes/> ?>
          <![CDATA[ <notes/> ]]>)",
       "c"},
  };
  std::string reactions;
  for (unsigned int i = 0; i < cases.size(); ++i)
    reactions += "<reaction id=\"RG" + std::to_string(i) +
                 "\" reversible=\"false\" fast=\"false\"><fbc:geneProductAssociation>" +
                 cases[i].association + "</fbc:geneProductAssociation></reaction>\n";
  std::string model = levelThreeModel(reactions);
  model.replace(model.find("</fbc:listOfGeneProducts>"), 0, "<fbc:geneProduct fbc:id=\"G_nolabel\"/>");
  for (const std::string &bytes : {model, utf16(model)}) {
    Document doc;
    tlp::SimplePluginProgress progress;
    ASSERT_EQ(doc.import(writeFile("associations.xml", bytes), &progress), doc.imported)
        << progress.getError();
    tlp::StringProperty *genes = doc.imported->getProperty<tlp::StringProperty>("geneAssociation");
    for (unsigned int i = 0; i < cases.size(); ++i) {
      SCOPED_TRACE(cases[i].association);
      tlp::node reaction = doc.byId("RG" + std::to_string(i));
      ASSERT_TRUE(reaction.isValid());
      EXPECT_EQ(genes->getNodeValue(reaction), cases[i].text);
    }
  }
}

// Files libSBML reads without an XML declaration, or with one that names
// no encoding, import with the one warning, told at line 1; when such a
// file cannot be read, the refusal names the line of its problem.
TEST(SbmlImport, DeclarationWithoutEncoding) {
  const std::string model = levelThreeModel();
  const std::string declaration = model.substr(0, model.find('\n') + 1);
  const std::string withoutDeclaration = model.substr(declaration.size());
  std::string withoutEncoding = model;
  withoutEncoding.replace(0, declaration.size(), "<?xml version=\"1.0\"?>\n");
  for (const std::string &text : {withoutDeclaration, withoutEncoding}) {
    SCOPED_TRACE(text.substr(0, 40));
    Document doc;
    tlp::SimplePluginProgress progress;
    ASSERT_EQ(doc.import(writeFile("declaration.xml", text), &progress), doc.imported)
        << progress.getError();
    EXPECT_TRUE(doc.byId("R1").isValid());
    EXPECT_TRUE(doc.byId("A").isValid());
    std::string warnings;
    ASSERT_TRUE(doc.imported->getAttribute("importWarnings", warnings));
    EXPECT_EQ(warnings.find("1 problem "), 0u) << warnings;
    EXPECT_NE(warnings.find("line 1: "), std::string::npos) << warnings;
  }
  // A tag left open on the line of R2's reactants.
  std::string broken = withoutDeclaration;
  const std::string::size_type at = broken.find("<listOfReactants>", broken.find("id=\"R2\""));
  broken.replace(at, std::strlen("<listOfReactants>"), "<listOfReactants><species>");
  const long line = 1 + std::count(broken.begin(), broken.begin() + at, '\n');
  const std::string error = refusal(writeFile("declaration.xml", broken));
  EXPECT_NE(error.find("line " + std::to_string(line) + ":"), std::string::npos) << error;
  EXPECT_EQ(error.find("encoding"), std::string::npos) << error;
}
