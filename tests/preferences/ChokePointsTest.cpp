// The metabolic network algorithms the default lists name: choke points and
// the scope of seed compounds.
#include <tulip/BooleanProperty.h>
#include <tulip/Graph.h>
#include <tulip/IntegerProperty.h>

#include <tulip/ImportModule.h>
#include <tulip/TlpTools.h>

#include <QFile>

#include "PreferencesTestSupport.h"
#include "TestSupport.h"
#include "VelmoraVizAlgorithmTools.h"

namespace {

// Compounds A, B, C, D; reactions R1: A -> B, R2 and R3: B -> C (two
// parallel ways), R4: C <-> D (reversible).
class SmallNetwork : public ::testing::Test {
protected:
  // Compounds are created first and reactions second, each in order, so compounds[0] to
  // compounds[3] are A to D and reactions[0] to reactions[3] are R1 to R4. The expected rows in
  // the tests rely on these positions.
  void SetUp() override {
    graph = tlp::newGraph();
    // Local properties belong to the graph, so the fixture keeps plain pointers to them and
    // TearDown deletes the graph alone. A boolean property starts as false, which is why compounds
    // need no flag.
    isReaction = graph->getLocalProperty<tlp::BooleanProperty>("reaction");
    reversible = graph->getLocalProperty<tlp::BooleanProperty>("reversible");
    for (int i = 0; i < 4; ++i)
      compounds.push_back(graph->addNode());
    for (int i = 0; i < 4; ++i) {
      reactions.push_back(graph->addNode());
      isReaction->setNodeValue(reactions.back(), true);
    }
    reversible->setNodeValue(reactions[3], true);
    // The order of these calls fixes the edge numbers: call k, counted from 0, adds edges[2k] into
    // the reaction and edges[2k + 1] out of it. C -> R4 is therefore edges[6] and B -> R2 is
    // edges[2].
    link(compounds[0], reactions[0], compounds[1]);
    link(compounds[1], reactions[1], compounds[2]);
    link(compounds[1], reactions[2], compounds[2]);
    link(compounds[2], reactions[3], compounds[3]);
  }
  void TearDown() override {
    delete graph;
  }
  void link(tlp::node reactant, tlp::node reaction, tlp::node product) {
    edges.push_back(graph->addEdge(reactant, reaction));
    edges.push_back(graph->addEdge(reaction, product));
  }
  // The values come back in the order of the nodes passed in, so one comparison covers a whole row
  // and a failure prints it complete.
  std::vector<bool> selected(tlp::BooleanProperty *property, const std::vector<tlp::node> &nodes) {
    std::vector<bool> values;
    for (const tlp::node &n : nodes)
      values.push_back(property->getNodeValue(n));
    return values;
  }

  tlp::Graph *graph = nullptr;
  tlp::BooleanProperty *isReaction = nullptr;
  tlp::BooleanProperty *reversible = nullptr;
  std::vector<tlp::node> compounds, reactions;
  std::vector<tlp::edge> edges;
};

TEST_F(SmallNetwork, chokePointsAreReactionsThatAloneConsumeOrProduceACompound) {
  // A property built without a name is not registered among the graph's own properties, so the
  // result stays in this local object.
  tlp::IntegerProperty counts(graph);
  std::string error;
  ASSERT_TRUE(graph->applyPropertyAlgorithm("Choke Points Computation", &counts, error)) << error;
  // R1 alone consumes A and alone produces B; R4 alone consumes C and alone
  // makes and uses D; R2 and R3 share both their compounds.
  EXPECT_EQ(counts.getNodeValue(reactions[0]), 2);
  EXPECT_EQ(counts.getNodeValue(reactions[1]), 0);
  EXPECT_EQ(counts.getNodeValue(reactions[2]), 0);
  // The count goes by compound, not by role: R4 is both the sole maker and the sole user of D, yet
  // D adds one. C and D together give 2, not 3.
  EXPECT_EQ(counts.getNodeValue(reactions[3]), 2);
  EXPECT_EQ(counts.getNodeValue(compounds[0]), 0);

  tlp::BooleanProperty chokePoints(graph);
  ASSERT_TRUE(graph->applyPropertyAlgorithm("Choke points selection", &chokePoints, error)) << error;
  // The selection holds the reactions whose count is above zero: counts of 2, 0, 0, 2 become true,
  // false, false, true.
  EXPECT_EQ(selected(&chokePoints, reactions), (std::vector<bool>{true, false, false, true}));
  EXPECT_EQ(selected(&chokePoints, compounds), (std::vector<bool>{false, false, false, false}));
}

TEST_F(SmallNetwork, theScopeOfSeedsIsWhatTheNetworkMakesFromThem) {
  // The seeds are passed through the graph's "viewSelection" property and not as a parameter,
  // while the result goes to a separate property.
  tlp::BooleanProperty *seeds = graph->getLocalProperty<tlp::BooleanProperty>("viewSelection");
  std::string error;
  {
    seeds->setNodeValue(compounds[0], true);
    tlp::BooleanProperty scope(graph);
    ASSERT_TRUE(graph->applyPropertyAlgorithm("Scope selection", &scope, error)) << error;
    // From A, R1 makes B, then R2 and R3 make C, and R4 makes D, so nothing is left out. The seed
    // itself counts as part of its scope.
    EXPECT_EQ(selected(&scope, compounds), (std::vector<bool>{true, true, true, true}));
    EXPECT_EQ(selected(&scope, reactions), (std::vector<bool>{true, true, true, true}));
  }
  {
    // From D only the reversible reaction runs, backwards.
    seeds->setAllNodeValue(false);
    seeds->setNodeValue(compounds[3], true);
    tlp::BooleanProperty scope(graph);
    ASSERT_TRUE(graph->applyPropertyAlgorithm("Scope selection", &scope, error)) << error;
    // R4 turns D into C and the growth stops there: C is the product of R2 and R3, which are not
    // reversible, so B and A stay out.
    EXPECT_EQ(selected(&scope, compounds), (std::vector<bool>{false, false, true, true}));
    EXPECT_EQ(selected(&scope, reactions), (std::vector<bool>{false, false, false, true}));
    // This edge is C -> R4, in scope although R4 is used against the edge's direction. The edge
    // checked next is B -> R2, whose two ends are both out of scope.
    EXPECT_TRUE(scope.getEdgeValue(edges[6]));
    EXPECT_FALSE(scope.getEdgeValue(edges[2]));
  }
  {
    // The seed of the previous block has to go first; with D still selected the run would have a
    // seed compound and succeed.
    seeds->setAllNodeValue(false);
    seeds->setNodeValue(reactions[0], true); // a reaction is no seed compound
    tlp::BooleanProperty scope(graph);
    EXPECT_FALSE(graph->applyPropertyAlgorithm("Scope selection", &scope, error));
    // The test looks for one word, so the message can be reworded as long as it still mentions the
    // seed.
    EXPECT_NE(error.find("seed"), std::string::npos) << error;
  }
}

TEST_F(SmallNetwork, theScopeRunFromTheMenuReplacesTheSelection) {
  // Here "viewSelection" is input and output at once: it holds the seed before the run and the
  // scope after it.
  tlp::BooleanProperty *selection = graph->getLocalProperty<tlp::BooleanProperty>("viewSelection");
  selection->setNodeValue(compounds[2], true);
  // The recorder has to exist before the run, since it collects messages from its construction on.
  RecordedMessages messages;
  EXPECT_TRUE(VelmoraVizAlgorithmTools::changeProperty<tlp::BooleanProperty>(
      graph, nullptr, "Scope selection", "viewSelection", false, true));
  // With C as seed, R4 runs forwards and adds D; R2 and R3 cannot run back to B.
  EXPECT_EQ(selected(selection, compounds), (std::vector<bool>{false, false, true, true}));
  EXPECT_EQ(selected(selection, reactions), (std::vector<bool>{false, false, false, true}));
  EXPECT_TRUE(messages.titles.empty());
}

TEST(ChokePoints, aGraphThatIsNoMetabolicNetworkIsRefused) {
  tlp::Graph *graph = tlp::newGraph();
  // One plain node and no "reaction" property, so nothing tells reactions from compounds.
  graph->addNode();
  std::string error;
  tlp::IntegerProperty counts(graph);
  EXPECT_FALSE(graph->applyPropertyAlgorithm("Choke Points Computation", &counts, error));
  EXPECT_NE(error.find("reaction"), std::string::npos) << error;
  delete graph;
}

} // namespace

namespace {

// On an imported model, only reactions are choke points and the scope grows
// from its seeds.
void checkImportedModel(const QString &file) {
  tlp::DataSet parameters;
  // Tulip takes the path as a byte string; encodeName gives the bytes the file system expects,
  // also for names beyond ASCII.
  parameters.set("file::filename", QFile::encodeName(file).toStdString());
  tlp::Graph *graph = tlp::importGraph("SBML", parameters);
  // A failed ASSERT leaves the function with a plain return, which is why this helper returns
  // void.
  ASSERT_NE(graph, nullptr);
  tlp::BooleanProperty *isReaction = graph->getProperty<tlp::BooleanProperty>("reaction");
  tlp::IntegerProperty counts(graph);
  std::string error;
  ASSERT_TRUE(graph->applyPropertyAlgorithm("Choke Points Computation", &counts, error)) << error;
  unsigned int chokePoints = 0, reactions = 0;
  for (const tlp::node &n : graph->nodes()) {
    if (isReaction->getNodeValue(n)) {
      ++reactions;
      // The comparison adds 1 for a reaction with a positive count, however high that count is.
      chokePoints += counts.getNodeValue(n) > 0;
    } else {
      EXPECT_EQ(counts.getNodeValue(n), 0);
    }
  }
  EXPECT_GT(chokePoints, 0u);
  // Together with the check above, this asks for at least one choke point and at least one
  // reaction that is none.
  EXPECT_LT(chokePoints, reactions);

  // The scope of every compound is the whole network but the reactions
  // without reactant on either side.
  tlp::BooleanProperty *seeds = graph->getProperty<tlp::BooleanProperty>("viewSelection");
  // Each node gets a value here, so a selection that came with the imported model cannot leak into
  // the seeds.
  for (const tlp::node &n : graph->nodes())
    seeds->setNodeValue(n, !isReaction->getNodeValue(n));
  tlp::BooleanProperty scope(graph);
  ASSERT_TRUE(graph->applyPropertyAlgorithm("Scope selection", &scope, error)) << error;
  unsigned int inScope = 0;
  for (const tlp::node &n : graph->nodes())
    inScope += isReaction->getNodeValue(n) && scope.getNodeValue(n);
  // The bound is loose because some reactions may stay out. The division is between integers: with
  // 9 reactions it gives 4, so at least 5 must be in scope.
  EXPECT_GT(inScope, reactions / 2);
  delete graph;
}

TEST(ChokePoints, onTheShippedModelOnlyReactionsAreChokePointsAndTheScopeGrowsFromItsSeeds) {
  checkImportedModel(vvtest::shippedModel());
}

TEST(ChokePoints, onARealModelOnlyReactionsAreChokePointsAndTheScopeGrowsFromItsSeeds) {
  VV_SKIP_WITHOUT_REAL_MODEL("e_coli_core.xml");
  checkImportedModel(vvtest::sbmlFile("e_coli_core.xml"));
}

} // namespace
