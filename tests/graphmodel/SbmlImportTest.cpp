// The "SBML" import over the real models and over broken input.
#include "TestSupport.h"

#include <tulip/BooleanProperty.h>
#include <tulip/ColorProperty.h>
#include <tulip/DoubleProperty.h>
#include <tulip/IntegerProperty.h>
#include <tulip/Graph.h>
#include <tulip/ImportModule.h>
#include <tulip/PluginLister.h>
#include <tulip/SimplePluginProgress.h>
#include <tulip/StringProperty.h>

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <typeinfo>

namespace {

std::string path(const QString &file) {
  return QFile::encodeName(file).toStdString();
}

std::string modelFile(const char *name) {
  QString shipped = QString(VV_SOURCE_DIR) + "/resources/models/" + name;
  return path(QFile::exists(shipped) ? shipped : vvtest::sbmlFile(name));
}

std::string writeFile(const std::string &name, const std::string &content) {
  QString file = QDir(vvtest::tempDir()).filePath(QString::fromStdString(name));
  QFile out(file);
  out.open(QIODevice::WriteOnly);
  out.write(content.data(), content.size());
  return path(file);
}

// A progress that cancels at its n-th report (never when n is 0).
class CancellingProgress : public tlp::SimplePluginProgress {
public:
  explicit CancellingProgress(int n = 0) : cancelAt(n) {}
  int calls = 0;

protected:
  void progress_handler(int, int) override {
    if (++calls == cancelAt)
      cancel();
  }

private:
  int cancelAt;
};

// A document-like hierarchy: the root holds a node of its own and the
// viewColor property; the import fills a sub-graph of a sub-graph.
struct Document {
  std::unique_ptr<tlp::Graph> root{tlp::newGraph()};
  tlp::Graph *networkRoot = nullptr;
  tlp::Graph *imported = nullptr;
  tlp::node own;

  Document() {
    own = root->addNode();
    root->getLocalProperty<tlp::ColorProperty>("viewColor")->setAllNodeValue(tlp::Color(1, 2, 3));
    networkRoot = root->addSubGraph("elements")->addSubGraph();
    imported = networkRoot->addSubGraph();
  }

  tlp::Graph *import(const std::string &file, tlp::PluginProgress *progress,
                     tlp::DataSet extra = tlp::DataSet()) {
    extra.set("file::filename", file);
    return tlp::importGraph("SBML", extra, progress, imported);
  }

  tlp::node byId(const std::string &id) const {
    tlp::StringProperty *ids = imported->getProperty<tlp::StringProperty>("id");
    for (tlp::node n : imported->nodes())
      if (ids->getNodeValue(n) == id)
        return n;
    return tlp::node();
  }

  std::set<std::string> localPropertyNames(tlp::Graph *g) const {
    std::set<std::string> names;
    for (const std::string &name : g->getLocalProperties())
      names.insert(name);
    return names;
  }
};

std::set<std::string> asSet(const std::vector<std::string> &v) {
  return std::set<std::string>(v.begin(), v.end());
}

} // namespace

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
};

class SbmlImportModels : public ::testing::TestWithParam<ModelCounts> {};

// Counts of every model, and the edges of each reaction: one from each
// reactant, one to each product, nothing else.
TEST_P(SbmlImportModels, CountsAndReactionEdges) {
  const ModelCounts &expected = GetParam();
  Document doc;
  tlp::SimplePluginProgress progress;
  ASSERT_EQ(doc.import(modelFile(expected.file), &progress), doc.imported) << progress.getError();

  tlp::Graph *g = doc.imported;
  tlp::BooleanProperty *isReaction = g->getProperty<tlp::BooleanProperty>("reaction");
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

  unsigned int edgesOfReactions = 0;
  for (tlp::node n : g->nodes()) {
    if (!isReaction->getNodeValue(n)) {
      // Compounds only touch reactions.
      for (tlp::node m : g->getInOutNodes(n))
        EXPECT_TRUE(isReaction->getNodeValue(m));
      continue;
    }
    std::multiset<unsigned int> in, out, listedIn, listedOut;
    for (tlp::edge e : g->getInEdges(n))
      in.insert(g->source(e).id);
    for (tlp::edge e : g->getOutEdges(n))
      out.insert(g->target(e).id);
    for (int id : reactants->getNodeValue(n))
      listedIn.insert(id);
    for (int id : products->getNodeValue(n))
      listedOut.insert(id);
    EXPECT_EQ(in, listedIn);
    EXPECT_EQ(out, listedOut);
    edgesOfReactions += in.size() + out.size();
  }
  EXPECT_EQ(edgesOfReactions, g->numberOfEdges());

  // Every pathway holds its elements with the edges between them, and every
  // element names the pathway in its "subSystem".
  tlp::StringVectorProperty *subSystem = g->getProperty<tlp::StringVectorProperty>("subSystem");
  for (tlp::Graph *pathway : g->subGraphs()) {
    std::string name = pathway->getName();
    EXPECT_FALSE(name.empty());
    EXPECT_GT(pathway->numberOfNodes(), 0u) << name;
    for (tlp::node n : pathway->nodes())
      EXPECT_TRUE(asSet(subSystem->getNodeValue(n)).count(name)) << name;
    for (tlp::node n : pathway->nodes())
      if (isReaction->getNodeValue(n))
        for (tlp::edge e : g->getInOutEdges(n))
          EXPECT_TRUE(pathway->isElement(e)) << name;
  }
}

INSTANTIATE_TEST_SUITE_P(RealModels, SbmlImportModels,
                         ::testing::Values(ModelCounts{"e_coli_core.xml", 72, 95, 10, 360},
                                           ModelCounts{"mini_cobra.xml", 23, 18, 0, 55},
                                           ModelCounts{"example_notes.xml", 5, 1, 1, 5},
                                           // The demonstration model shipped with the application.
                                           ModelCounts{"central_metabolism.xml", 38, 24, 5, 101}));

TEST(SbmlImport, LevelThreeWithFbcAndGroups) {
  Document doc;
  tlp::DataSet colours;
  colours.set("reactionColor", tlp::Color(200, 10, 10, 255));
  colours.set("compoundColor", tlp::Color(10, 10, 200, 255));
  ASSERT_NE(doc.import(modelFile("e_coli_core.xml"), nullptr, colours), nullptr);
  tlp::Graph *g = doc.imported;
  EXPECT_EQ(g->getName(), "Escherichia coli str. K-12 substr. MG1655");

  tlp::node acald = doc.byId("R_ACALD");
  ASSERT_TRUE(acald.isValid());
  EXPECT_EQ(g->getProperty<tlp::StringProperty>("name")->getNodeValue(acald),
            "Acetaldehyde dehydrogenase (acetylating)");
  EXPECT_TRUE(g->getProperty<tlp::BooleanProperty>("reaction")->getNodeValue(acald));
  EXPECT_TRUE(g->getProperty<tlp::BooleanProperty>("reversible")->getNodeValue(acald));
  EXPECT_EQ(g->getProperty<tlp::StringProperty>("geneAssociation")->getNodeValue(acald),
            "b0351 or b1241");
  EXPECT_EQ(g->getProperty<tlp::StringProperty>("ecNumber")->getNodeValue(acald), "1.2.1.10");
  EXPECT_EQ(g->getProperty<tlp::StringVectorProperty>("subSystem")->getNodeValue(acald),
            std::vector<std::string>{"Pyruvate Metabolism"});

  auto ids = [&](const std::vector<int> &nodes) {
    std::set<std::string> result;
    for (int id : nodes)
      result.insert(g->getProperty<tlp::StringProperty>("id")->getNodeValue(tlp::node(id)));
    return result;
  };
  EXPECT_EQ(ids(g->getProperty<tlp::IntegerVectorProperty>("listOfReactants")->getNodeValue(acald)),
            (std::set<std::string>{"M_acald_c", "M_coa_c", "M_nad_c"}));
  EXPECT_EQ(ids(g->getProperty<tlp::IntegerVectorProperty>("listOfProducts")->getNodeValue(acald)),
            (std::set<std::string>{"M_accoa_c", "M_h_c", "M_nadh_c"}));
  tlp::edge substrate = g->existEdge(doc.byId("M_acald_c"), acald, true);
  tlp::edge product = g->existEdge(acald, doc.byId("M_accoa_c"), true);
  ASSERT_TRUE(substrate.isValid());
  ASSERT_TRUE(product.isValid());
  EXPECT_DOUBLE_EQ(g->getProperty<tlp::DoubleProperty>("stoichiometry")->getEdgeValue(substrate), 1.0);

  tlp::node acetaldehyde = doc.byId("M_acald_c");
  EXPECT_EQ(g->getProperty<tlp::StringProperty>("name")->getNodeValue(acetaldehyde), "Acetaldehyde");
  EXPECT_EQ(g->getProperty<tlp::StringProperty>("compartment")->getNodeValue(acetaldehyde), "c");
  EXPECT_FALSE(g->getProperty<tlp::BooleanProperty>("reaction")->getNodeValue(acetaldehyde));
  // A compound lies in the pathways of its reactions.
  EXPECT_TRUE(asSet(g->getProperty<tlp::StringVectorProperty>("subSystem")->getNodeValue(acetaldehyde))
                  .count("Pyruvate Metabolism"));

  std::set<std::string> pathwayNames;
  for (tlp::Graph *sub : g->subGraphs())
    pathwayNames.insert(sub->getName());
  EXPECT_EQ(pathwayNames,
            (std::set<std::string>{"Pyruvate Metabolism", "Transport, Extracellular",
                                   "Citric Acid Cycle", "Oxidative Phosphorylation",
                                   "Biomass and maintenance functions", "Glycolysis/Gluconeogenesis",
                                   "Pentose Phosphate Pathway", "Glutamate Metabolism",
                                   "Anaplerotic reactions", "Inorganic Ion Transport and Metabolism"}));
  tlp::Graph *pyruvate = g->getSubGraph("Pyruvate Metabolism");
  ASSERT_NE(pyruvate, nullptr);
  unsigned int reactions = 0;
  for (tlp::node n : pyruvate->nodes())
    reactions += g->getProperty<tlp::BooleanProperty>("reaction")->getNodeValue(n);
  EXPECT_EQ(reactions, 6u);
  EXPECT_TRUE(pyruvate->isElement(acald));
  EXPECT_TRUE(pyruvate->isElement(substrate));

  // The colours given as parameters.
  tlp::ColorProperty *color = g->getProperty<tlp::ColorProperty>("viewColor");
  EXPECT_EQ(color->getNodeValue(acald), tlp::Color(200, 10, 10, 255));
  EXPECT_EQ(color->getNodeValue(acetaldehyde), tlp::Color(10, 10, 200, 255));
  // The document's own node is untouched.
  EXPECT_EQ(color->getNodeValue(doc.own), tlp::Color(1, 2, 3));
}

TEST(SbmlImport, LevelTwoWithNotes) {
  Document doc;
  ASSERT_NE(doc.import(modelFile("example_notes.xml"), nullptr), nullptr);
  tlp::Graph *g = doc.imported;
  tlp::node reaction = doc.byId("R_2HBO");
  ASSERT_TRUE(reaction.isValid());
  EXPECT_EQ(g->getProperty<tlp::StringProperty>("name")->getNodeValue(reaction),
            "2-Hydroxybutyrate:NAD+ oxidoreductase");
  EXPECT_TRUE(g->getProperty<tlp::BooleanProperty>("reversible")->getNodeValue(reaction));
  EXPECT_EQ(g->getProperty<tlp::StringProperty>("geneAssociation")->getNodeValue(reaction),
            "(HGNC:8546 and HGNC:8548) or (HGNC:8547 and HGNC:8548)");
  EXPECT_EQ(g->getProperty<tlp::StringVectorProperty>("subSystem")->getNodeValue(reaction),
            std::vector<std::string>{"Propanoate metabolism"});
  EXPECT_EQ(g->getProperty<tlp::StringProperty>("ecNumber")->getNodeValue(reaction), "1.1.1.27");

  tlp::Graph *pathway = g->getSubGraph("Propanoate metabolism");
  ASSERT_NE(pathway, nullptr);
  EXPECT_EQ(pathway->numberOfNodes(), 6u);
  EXPECT_EQ(pathway->numberOfEdges(), 5u);

  tlp::node compound = doc.byId("M_2hb_e");
  ASSERT_TRUE(compound.isValid());
  EXPECT_EQ(g->getProperty<tlp::StringProperty>("name")->getNodeValue(compound), "2-hydroxybutyric acid");
  EXPECT_EQ(g->getProperty<tlp::StringProperty>("compartment")->getNodeValue(compound), "e");
  EXPECT_EQ(g->getProperty<tlp::StringProperty>("formula")->getNodeValue(compound), "C4H7O3");
  EXPECT_EQ(g->getProperty<tlp::StringProperty>("smiles")->getNodeValue(compound), "CCC(O)C(O)=O");
  EXPECT_DOUBLE_EQ(g->getProperty<tlp::DoubleProperty>("initialAmount")->getNodeValue(compound), 0.0);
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

struct BadInput {
  const char *what;
  std::string file; // empty: no "file::filename"
};

// Every failure: no graph back, a message in the progress, and the document
// exactly as it was.
TEST(SbmlImport, BadInputFailsCleanly) {
  const std::string sbmlHead =
      R"(<?xml version="1.0" encoding="UTF-8"?><sbml xmlns="http://www.sbml.org/sbml/level2/version4" level="2" version="4">)";
  QFile ecoli(vvtest::sbmlFile("e_coli_core.xml"));
  ASSERT_TRUE(ecoli.open(QIODevice::ReadOnly));
  std::string truncated = ecoli.readAll().left(250000).toStdString();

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
  for (int cancelAt : {1, 6, 20, 25}) {
    Document doc;
    CancellingProgress progress(cancelAt);
    EXPECT_EQ(doc.import(modelFile("e_coli_core.xml"), &progress), nullptr) << cancelAt;
    EXPECT_EQ(progress.calls, cancelAt);
    EXPECT_EQ(doc.imported->numberOfNodes(), 0u) << cancelAt;
    EXPECT_EQ(doc.imported->numberOfEdges(), 0u) << cancelAt;
    EXPECT_EQ(doc.imported->numberOfSubGraphs(), 0u) << cancelAt;
    EXPECT_TRUE(doc.localPropertyNames(doc.imported).empty()) << cancelAt;
    EXPECT_EQ(doc.root->numberOfNodes(), 1u) << cancelAt;
  }
  // Without cancelling, the same progress sees the whole import through.
  Document doc;
  CancellingProgress progress;
  EXPECT_NE(doc.import(modelFile("e_coli_core.xml"), &progress), nullptr);
  EXPECT_GT(progress.calls, 6);
}
