/*
 * Checks a graph decorator that shows, out of one graph, the nodes whose integer property holds a
 * given value and hides the rest. The fixture builds a root of five nodes and a sub-graph with
 * four of them, one edge and one nested sub-graph. Each test wraps that sub-graph in a filter and
 * compares the filter's answers with the graph beneath: what can be read, what is reported as
 * absent, and which calls are refused or passed through.
 */
#include <gtest/gtest.h>

#include <memory>

#include <tulip/BooleanProperty.h>
#include <tulip/Graph.h>
#include <tulip/IntegerProperty.h>

#include "GraphPropertyFilter.h"
#include "VelmoraVizConstants.h"

namespace {

typedef GraphPropertyFilter<tlp::IntegerProperty, int> ElementFilter;

class GraphPropertyFilterTest : public ::testing::Test {
protected:
  void SetUp() override {
    root.reset(tlp::newGraph());
    type = root->getLocalProperty<tlp::IntegerProperty>(ELEMENT_TYPE_PROPERTY);
    root->addNodes(5, all);
    // Indices 0 to 2 become compounds, 3 and 4 reactions; with all[4] left out below, network
    // holds three compounds and one reaction.
    for (unsigned int i = 0; i < all.size(); ++i)
      type->setNodeValue(all[i], i < 3 ? VelmoraViz::COMPOUND : VelmoraViz::REACTION);
    network = root->addSubGraph("network");
    for (unsigned int i = 0; i < 4; ++i)
      network->addNode(all[i]); // all[4], a reaction, stays outside
    // The edge is created in the root first and then added to network, which already holds both
    // its ends.
    network->addEdge(root->addEdge(all[0], all[3]));
    network->addSubGraph("pathway");
  }
  std::unique_ptr<tlp::Graph> root;
  tlp::Graph *network = nullptr;
  tlp::IntegerProperty *type = nullptr;
  std::vector<tlp::node> all;
};

// Drains the iterator and deletes it, as the caller owns what getNodes returns; the pointer passed
// in must not be used afterwards.
std::vector<tlp::node> listed(tlp::Iterator<tlp::node> *it) {
  std::vector<tlp::node> v;
  while (it->hasNext())
    v.push_back(it->next());
  delete it;
  return v;
}

TEST_F(GraphPropertyFilterTest, ShowsOnlyMatchingNodesOfTheDecoratedGraph) {
  ElementFilter reactions(network, type, VelmoraViz::REACTION);
  EXPECT_EQ(reactions.numberOfNodes(), 1u);
  EXPECT_EQ(listed(reactions.getNodes()), std::vector<tlp::node>{all[3]});
  EXPECT_TRUE(reactions.isElement(all[3]));
  // A node outside the decorated graph is not an element, as getNodes says.
  EXPECT_FALSE(reactions.isElement(all[4]));
  EXPECT_FALSE(reactions.isElement(all[0]));
  ElementFilter compounds(network, type, VelmoraViz::COMPOUND);
  EXPECT_EQ(listed(compounds.getNodes()), (std::vector<tlp::node>{all[0], all[1], all[2]}));
  EXPECT_EQ(compounds.nodes().size(), 3u);

  // Values are read at each call; an iterator handed out keeps its copy.
  tlp::Iterator<tlp::node> *before = compounds.getNodes();
  type->setNodeValue(all[2], VelmoraViz::REACTION);
  EXPECT_EQ(compounds.numberOfNodes(), 2u);
  EXPECT_EQ(listed(before).size(), 3u);

  // No node has this type. A value without matches must still give a real iterator, since listed
  // calls hasNext on it at once.
  ElementFilter none(network, type, VelmoraViz::PATHWAY);
  EXPECT_EQ(none.numberOfNodes(), 0u);
  EXPECT_TRUE(listed(none.getNodes()).empty());
}

TEST_F(GraphPropertyFilterTest, HasNoEdgesAndNoSubGraphs) {
  ElementFilter compounds(network, type, VelmoraViz::COMPOUND);
  EXPECT_EQ(compounds.numberOfEdges(), 0u);
  tlp::Iterator<tlp::edge> *edges = compounds.getEdges();
  EXPECT_FALSE(edges->hasNext());
  delete edges;
  EXPECT_TRUE(compounds.edges().empty());
  EXPECT_EQ(compounds.deg(all[0]), 0u);
  // This edge does exist in network, so the invalid result comes from the filter and not from the
  // graph beneath.
  EXPECT_FALSE(compounds.existEdge(all[0], all[3], false).isValid());
  tlp::Iterator<tlp::Graph *> *subs = compounds.getSubGraphs();
  EXPECT_FALSE(subs->hasNext());
  delete subs;
  EXPECT_EQ(compounds.getSubGraph("pathway"), nullptr);
  EXPECT_FALSE(compounds.isSubGraph(network->getSubGraph("pathway")));
}

TEST_F(GraphPropertyFilterTest, RefusesEditsAndWritesPropertiesThrough) {
  ElementFilter compounds(network, type, VelmoraViz::COMPOUND);
  EXPECT_FALSE(compounds.addNode().isValid());
  compounds.addNodes(3);
  compounds.delNode(all[0]);
  compounds.delNode(all[1], true);
  EXPECT_FALSE(compounds.addEdge(all[0], all[1]).isValid());
  compounds.delEdge(network->edges()[0]);
  EXPECT_EQ(compounds.addSubGraph(), nullptr);
  compounds.clear();
  // Several of the calls above return nothing, so their refusal is read from the fixture's own
  // figures: four nodes, one edge, one sub-graph.
  EXPECT_EQ(network->numberOfNodes(), 4u);
  EXPECT_EQ(network->numberOfEdges(), 1u);
  EXPECT_EQ(network->numberOfSubGraphs(), 1u);
  EXPECT_EQ(root->numberOfNodes(), 5u);

  tlp::BooleanProperty *selection = compounds.getProperty<tlp::BooleanProperty>(VIEWSELECTION);
  EXPECT_EQ(selection, network->getProperty<tlp::BooleanProperty>(VIEWSELECTION));
  selection->setNodeValue(all[1], true);
  EXPECT_TRUE(network->getProperty<tlp::BooleanProperty>(VIEWSELECTION)->getNodeValue(all[1]));
}

} // namespace
