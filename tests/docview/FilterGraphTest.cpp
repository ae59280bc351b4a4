/*
 * Drives a GraphBooleanPropertyFilter over a small graph and checks that the nodes it lists follow
 * a boolean property of that graph. The fixture builds five nodes and one edge afresh for each
 * test; a test writes flags through the property, then reads the outcome from the filter itself
 * (iteration, counts, membership) or from the events a listener gathered. Listeners are locals of
 * a test, so they are detached before it ends. Further tests cover a property that is absent or of
 * another type, and editing calls, which must leave the underlying graph as it was.
 */
#include "GraphBooleanPropertyFilter.h"

#include <tulip/BooleanProperty.h>
#include <tulip/Graph.h>
#include <tulip/Observable.h>
#include <tulip/StringProperty.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Records the node notices of a graph (listener: each at once).
struct Notices : public tlp::Observable {
  std::vector<std::pair<char, unsigned int>> seen;
  int modifications = 0;
  void treatEvent(const tlp::Event &event) override {
    const tlp::GraphEvent *ge = dynamic_cast<const tlp::GraphEvent *>(&event);
    // The branches exclude each other, so an event recorded in seen is not also counted as a
    // modification: that counter needs events of its own.
    if (ge != nullptr && ge->getType() == tlp::GraphEvent::TLP_ADD_NODE)
      seen.push_back({'+', ge->getNode().id});
    else if (ge != nullptr && ge->getType() == tlp::GraphEvent::TLP_DEL_NODE)
      seen.push_back({'-', ge->getNode().id});
    else if (event.type() == tlp::Event::TLP_MODIFICATION)
      ++modifications;
  }
};

// Keeps the order of iteration, so comparing with a literal vector checks order as well as
// membership.
std::vector<unsigned int> ids(tlp::Graph *g) {
  std::vector<unsigned int> result;
  for (tlp::node n : g->getNodes())
    result.push_back(n.id);
  return result;
}

class FilterGraph : public ::testing::Test {
protected:
  void SetUp() override {
    // The tests compare literal ids with nodes[i]; this relies on a new graph numbering its nodes
    // 0 to 4 as they are added.
    graph.reset(tlp::newGraph());
    for (int i = 0; i < 5; ++i)
      nodes.push_back(graph->addNode());
    edge = graph->addEdge(nodes[0], nodes[1]);
    selection = graph->getProperty<tlp::BooleanProperty>("viewSelection");
  }
  std::unique_ptr<tlp::Graph> graph;
  std::vector<tlp::node> nodes;
  tlp::edge edge;
  tlp::BooleanProperty *selection = nullptr;
};

} // namespace

TEST_F(FilterGraph, FollowsTheFlagsOfOneNode) {
  GraphBooleanPropertyFilter filter(graph.get(), "viewSelection");
  Notices notices;
  filter.addListener(&notices);
  EXPECT_EQ(filter.numberOfNodes(), 0u);

  selection->setNodeValue(nodes[1], true);
  selection->setNodeValue(nodes[3], true);
  EXPECT_EQ(ids(&filter), (std::vector<unsigned int>{1, 3}));
  EXPECT_EQ(filter.nodes().size(), 2u);
  EXPECT_TRUE(filter.isElement(nodes[3]));
  EXPECT_FALSE(filter.isElement(nodes[0]));

  selection->setNodeValue(nodes[1], false);
  selection->setNodeValue(nodes[0], false); // was false already
  // Four writes give four notices, although the last changed nothing. A listener must accept a '-'
  // for a node it never saw added, here node 0.
  EXPECT_EQ(notices.seen, (std::vector<std::pair<char, unsigned int>>{
                              {'+', 1}, {'+', 3}, {'-', 1}, {'-', 0}}));
  EXPECT_EQ(notices.modifications, 4);
  EXPECT_EQ(ids(&filter), (std::vector<unsigned int>{3}));
  filter.removeListener(&notices);
}

TEST_F(FilterGraph, FollowsSetAll) {
  GraphBooleanPropertyFilter filter(graph.get(), "viewSelection");
  selection->setNodeValue(nodes[1], true);
  selection->setNodeValue(nodes[3], true);
  // Attached after the two flags are set, so only the notices of setAllNodeValue are recorded.
  Notices notices;
  filter.addListener(&notices);
  selection->setAllNodeValue(false);
  // Unlike a single write of false, the bulk write announces only the nodes that were listed: 1
  // and 3, not all five.
  EXPECT_EQ(notices.seen, (std::vector<std::pair<char, unsigned int>>{{'-', 1}, {'-', 3}}));
  EXPECT_EQ(filter.numberOfNodes(), 0u);
  notices.seen.clear();
  selection->setAllNodeValue(true);
  ASSERT_EQ(notices.seen.size(), 5u);
  for (unsigned int i = 0; i < 5; ++i)
    EXPECT_EQ(notices.seen[i], std::make_pair('+', i));
  EXPECT_EQ(filter.numberOfNodes(), 5u);
  filter.removeListener(&notices);
}

TEST_F(FilterGraph, MissingOrWrongPropertyListsNothing) {
  GraphBooleanPropertyFilter missing(graph.get(), "noSuchFlag");
  EXPECT_EQ(missing.numberOfNodes(), 0u);
  EXPECT_FALSE(missing.isElement(nodes[0]));
  EXPECT_TRUE(ids(&missing).empty());
  EXPECT_FALSE(graph->existProperty("noSuchFlag"));

  graph->getProperty<tlp::StringProperty>("label")->setAllNodeValue("x");
  GraphBooleanPropertyFilter wrongType(graph.get(), "label");
  // The refused property leaves an empty name, yet the filter stays usable: naming a boolean
  // property later makes it follow that one.
  EXPECT_EQ(wrongType.getObservedPropertyName(), "");
  EXPECT_EQ(wrongType.numberOfNodes(), 0u);
  EXPECT_FALSE(wrongType.setObservedPropertyName("label"));
  EXPECT_TRUE(wrongType.setObservedPropertyName("viewSelection"));
  selection->setNodeValue(nodes[2], true);
  EXPECT_EQ(ids(&wrongType), (std::vector<unsigned int>{2}));
}

TEST_F(FilterGraph, IsAReadOnlyGraphWithoutEdges) {
  selection->setAllNodeValue(true);
  GraphBooleanPropertyFilter filter(graph.get(), "viewSelection");
  EXPECT_EQ(filter.getRoot(), &filter);
  EXPECT_EQ(filter.getSuperGraph(), nullptr);
  EXPECT_EQ(filter.numberOfEdges(), 0u);
  EXPECT_EQ(filter.deg(nodes[0]), 0u);
  EXPECT_FALSE(filter.getEdges()->hasNext());
  EXPECT_FALSE(filter.getInOutNodes(nodes[0])->hasNext());
  // Both ends of this edge are listed, and still the filter does not hold it.
  EXPECT_FALSE(filter.isElement(edge));

  EXPECT_FALSE(filter.addNode().isValid());
  EXPECT_FALSE(filter.addEdge(nodes[0], nodes[2]).isValid());
  filter.delNode(nodes[0]);
  filter.delEdge(edge);
  filter.clear();
  filter.reverse(edge);
  EXPECT_EQ(graph->numberOfNodes(), 5u);
  EXPECT_EQ(graph->numberOfEdges(), 1u);
  EXPECT_EQ(graph->source(edge), nodes[0]);
  EXPECT_EQ(filter.numberOfNodes(), 5u);
  // Properties are the underlying graph's.
  EXPECT_EQ(filter.getProperty("viewSelection"), selection);
}
