/*
 * Checks that reactions and compounds are told apart by a boolean node property, and that the
 * clone and copy functions rebuild a network inside another graph of the same hierarchy. The
 * fixture makes a three-node model on a root graph and a sub-graph holding the same elements, so
 * values inherited from the root can be told from values local to the sub-graph. Copies share
 * their nodes and edges with the source, which is why the checks look at element counts, where a
 * property is local, and the names of sub-graphs.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include <tulip/BooleanProperty.h>
#include <tulip/ColorProperty.h>
#include <tulip/Graph.h>
#include <tulip/IntegerProperty.h>
#include <tulip/StringProperty.h>

#include "MetabolicNetworkGraph.h"
#include "VelmoraVizConstants.h"

namespace {

// Drains the iterator and deletes it, so the caller must not use it afterwards. The set makes the
// comparison independent of iteration order, but it would also hide a node returned twice.
std::set<tlp::node> collect(tlp::Iterator<tlp::node> *it) {
  std::set<tlp::node> s;
  while (it->hasNext())
    s.insert(it->next());
  delete it;
  return s;
}

// A small model: two compounds and one reaction glc -> R1 -> g6p.
class MetabolicFixture : public ::testing::Test {
protected:
  void SetUp() override {
    root.reset(tlp::newGraph());
    glc = root->addNode();
    g6p = root->addNode();
    r1 = root->addNode();
    root->addEdge(glc, r1);
    root->addEdge(r1, g6p);
    // Both properties are made on the root, so the sub-graph sees them only by inheritance. The
    // two compounds are never marked and keep the boolean default, false.
    root->getLocalProperty<tlp::BooleanProperty>(ISREACTIONPROPERTY)->setNodeValue(r1, true);
    tlp::StringProperty *id = root->getLocalProperty<tlp::StringProperty>(IDPROPERTY);
    id->setNodeValue(glc, "glc__D_e");
    id->setNodeValue(g6p, "g6p_c");
    id->setNodeValue(r1, "HEX1");
    network = root->addSubGraph("imported");
    // The sub-graph takes the existing elements instead of making new ones. Nodes go first because
    // an edge can only join a sub-graph that already holds both its ends.
    for (tlp::node n : root->nodes())
      network->addNode(n);
    for (tlp::edge e : root->edges())
      network->addEdge(e);
  }
  // Owns the whole hierarchy: the sub-graph pointer below is freed with it and must not be deleted
  // separately.
  std::unique_ptr<tlp::Graph> root;
  tlp::Graph *network = nullptr;
  tlp::node glc, g6p, r1;
};

TEST_F(MetabolicFixture, TellsCompoundsFromReactions) {
  MetabolicNetworkGraph mixin(network);
  EXPECT_EQ(collect(mixin.getAllReactions()), std::set<tlp::node>{r1});
  EXPECT_EQ(collect(mixin.getAllCompounds()), (std::set<tlp::node>{glc, g6p}));
  EXPECT_TRUE(mixin.isReaction(r1));
  EXPECT_FALSE(mixin.isCompound(r1));
  EXPECT_TRUE(mixin.isCompound(glc));
  // A node outside the graph is answered from the property, never set: false.
  tlp::node outside = root->addNode();
  EXPECT_TRUE(mixin.isCompound(outside));
  // An invalid node is neither kind, so the two answers are not simply opposites of each other.
  EXPECT_FALSE(mixin.isReaction(tlp::node()));
  EXPECT_FALSE(mixin.isCompound(tlp::node()));
}

TEST_F(MetabolicFixture, GraphWithoutReactionPropertyGetsALocalOne) {
  // A separate root is needed here, since the fixture's network would inherit the property from
  // its own root.
  std::unique_ptr<tlp::Graph> bare(tlp::newGraph());
  bare->addNodes(3);
  MetabolicNetworkGraph mixin(bare.get());
  EXPECT_TRUE(collect(mixin.getAllReactions()).empty());
  EXPECT_EQ(collect(mixin.getAllCompounds()).size(), 3u);
  EXPECT_TRUE(bare->existLocalProperty(ISREACTIONPROPERTY));
}

TEST_F(MetabolicFixture, ReactionPropertyOfAnotherTypeIsRefused) {
  std::unique_ptr<tlp::Graph> odd(tlp::newGraph());
  tlp::node n = odd->addNode();
  // The name is taken by a string property, and its text "true" must not be read as a boolean.
  // Unlike a missing property, which makes every node a compound, a clash leaves both lists empty.
  odd->getLocalProperty<tlp::StringProperty>(ISREACTIONPROPERTY)->setNodeValue(n, "true");
  MetabolicNetworkGraph mixin(odd.get());
  EXPECT_TRUE(collect(mixin.getAllReactions()).empty());
  EXPECT_TRUE(collect(mixin.getAllCompounds()).empty());
  EXPECT_FALSE(mixin.isReaction(n));
  EXPECT_FALSE(mixin.isCompound(n));
}

TEST(MetabolicLists, PropertyNameLists) {
  EXPECT_EQ(MetabolicNetworkGraph::MetabolicNetworkGraphPropertiesNames,
            (std::vector<std::string>{"id", "name", "subSystem", "reaction", "reversible",
                                      "listOfReactants", "listOfProducts"}));
  // Types pair with the names above by position: the third, "vector<string>", belongs to
  // "subSystem". Inserting a name means inserting its type at the same index.
  EXPECT_EQ(MetabolicNetworkGraph::MetabolicNetworkGraphPropertiesTypes,
            (std::vector<std::string>{"string", "string", "vector<string>", "bool", "bool",
                                      "vector<int>", "vector<int>"}));
  EXPECT_EQ(MetabolicNetworkGraph::CompoundsPropertiesNames,
            (std::vector<std::string>{"id", "name", "subSystem"}));
  EXPECT_EQ(MetabolicNetworkGraph::ReactionsPropertiesNames,
            (std::vector<std::string>{"id", "name", "subSystem", "reversible", "listOfReactants",
                                      "listOfProducts"}));
}

TEST_F(MetabolicFixture, CopiesBuildTheNetworkStructureInOneHierarchy) {
  // The imported graph with local metabolic properties and two pathways, one
  // with a pathway of its own.
  network->setAttribute<std::string>(GRAPHNAMEATTRIBUTE, "e_coli");
  // This local property hides the root's one for the sub-graph. Finding "HEX1_local" rather than
  // "HEX1" in the target later proves that the local values were the ones copied.
  tlp::StringProperty *localId = network->getLocalProperty<tlp::StringProperty>(IDPROPERTY);
  localId->setNodeValue(r1, "HEX1_local");
  network->getLocalProperty<tlp::ColorProperty>(VIEWCOLOR); // not metabolic: not copied
  tlp::Graph *glycolysis = network->addSubGraph("Glycolysis");
  glycolysis->addNode(glc);
  glycolysis->addNode(r1);
  glycolysis->addEdge(network->existEdge(glc, r1));
  // A second level, which must not show up in the clone: the copied pathway is expected to have no
  // sub-graphs.
  glycolysis->addSubGraph("Upper glycolysis")->addNode(glc);
  tlp::Graph *nameless = network->addSubGraph();
  nameless->removeAttribute(GRAPHNAMEATTRIBUTE);
  nameless->addNode(g6p);

  // A sibling of the source under the same root, so it can take the same elements. Its own name is
  // expected to be replaced by the source's.
  tlp::Graph *target = root->addSubGraph("MetabolicNetworkGraphRoot");
  EXPECT_EQ(cloneMetabolicNetworkGraph(network, target), target);

  std::string name;
  ASSERT_TRUE(target->getAttribute(GRAPHNAMEATTRIBUTE, name));
  EXPECT_EQ(name, "e_coli");
  EXPECT_EQ(target->numberOfNodes(), 3u);
  EXPECT_EQ(target->numberOfEdges(), 2u);
  EXPECT_EQ(root->numberOfNodes(), 3u); // no element was made
  ASSERT_TRUE(target->existLocalProperty(IDPROPERTY));
  EXPECT_EQ(target->getProperty<tlp::StringProperty>(IDPROPERTY)->getNodeValue(r1), "HEX1_local");
  // The target holds its own property object, so later edits to one side do not reach the other.
  EXPECT_NE(target->getProperty(IDPROPERTY), network->getProperty(IDPROPERTY));
  EXPECT_FALSE(target->existLocalProperty(ISREACTIONPROPERTY)); // only inherited in the source
  EXPECT_FALSE(target->existLocalProperty(VIEWCOLOR));

  // One level of sub-graphs, named like the source's (a nameless one gets "").
  ASSERT_EQ(target->numberOfSubGraphs(), 2u);
  // The indexes rely on sub-graphs being listed in the order they were copied.
  tlp::Graph *copyOfGlycolysis = target->subGraphs()[0];
  tlp::Graph *copyOfNameless = target->subGraphs()[1];
  ASSERT_TRUE(copyOfGlycolysis->getAttribute(GRAPHNAMEATTRIBUTE, name));
  EXPECT_EQ(name, "Glycolysis");
  EXPECT_EQ(copyOfGlycolysis->numberOfNodes(), 2u);
  EXPECT_EQ(copyOfGlycolysis->numberOfEdges(), 1u);
  EXPECT_EQ(copyOfGlycolysis->numberOfSubGraphs(), 0u);
  ASSERT_TRUE(copyOfNameless->getAttribute(GRAPHNAMEATTRIBUTE, name));
  EXPECT_EQ(name, "");
  EXPECT_TRUE(copyOfNameless->isElement(g6p));
}

// Here the target is itself among the source's sub-graphs. Only the pathway may be copied, giving
// 1; copying the target into itself as well would give 2.
TEST_F(MetabolicFixture, CloneIntoOwnSubGraphSkipsTheTarget) {
  network->addSubGraph("Glycolysis")->addNode(glc);
  tlp::Graph *target = network->addSubGraph("target");
  cloneMetabolicNetworkGraph(network, target);
  EXPECT_EQ(target->numberOfSubGraphs(), 1u);
  EXPECT_EQ(target->numberOfNodes(), 3u);
}

TEST_F(MetabolicFixture, CopyIntoExistingPropertyKeepsOtherValues) {
  network->getLocalProperty<tlp::StringProperty>(IDPROPERTY)->setNodeValue(glc, "copied");
  tlp::Graph *target = root->addSubGraph("target");
  // Added to the root after the fixture was set up, so the source does not contain it. Its value
  // survives only if the copy writes the source's elements one by one and leaves the others alone.
  tlp::node extra = root->addNode();
  target->addNode(extra);
  target->getLocalProperty<tlp::StringProperty>(IDPROPERTY)->setNodeValue(extra, "kept");
  // Sets up the clash: the target has an integer property under the name for which the source has
  // a string property.
  target->getLocalProperty<tlp::IntegerProperty>(NAMEPROPERTY);
  network->getLocalProperty<tlp::StringProperty>(NAMEPROPERTY)->setNodeValue(glc, "glucose");
  copyMetabolicGraphInSameHierachy(network, target);
  tlp::StringProperty *id = target->getProperty<tlp::StringProperty>(IDPROPERTY);
  EXPECT_EQ(id->getNodeValue(glc), "copied");
  EXPECT_EQ(id->getNodeValue(extra), "kept");
  // A clashing type is left alone rather than broken.
  EXPECT_NE(dynamic_cast<tlp::IntegerProperty *>(target->getProperty(NAMEPROPERTY)), nullptr);

  std::unique_ptr<tlp::Graph> other(tlp::newGraph());
  copyMetabolicGraphInSameHierachy(network, other.get()); // another hierarchy: refused
  EXPECT_EQ(other->numberOfNodes(), 0u);
}

} // namespace
