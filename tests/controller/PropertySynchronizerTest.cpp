/*
 * Checks an object that links two Tulip properties of the same type so that value changes in the
 * source reach the destination at once. synchronize() sets the link, with or without a first copy;
 * unsynchronize() suspends it, so the source can be altered while the destination keeps the real
 * values; the restore calls write those back and resynchronize() resumes the link without copying.
 * The fixture starts with a red source and a blue destination, so a colour tells which side a
 * value came from. The later tests cover null properties, deletion of either side or of the whole
 * graph, and how few writes a restore makes.
 */
#include "PropertySynchronizer.h"

#include <memory>

#include <tulip/ColorProperty.h>
#include <tulip/Graph.h>
#include <tulip/IntegerProperty.h>

#include <gtest/gtest.h>

namespace {

class PropertySynchronizerTest : public ::testing::Test {
protected:
  void SetUp() override {
    graph.reset(tlp::newGraph());
    for (int i = 0; i < 4; ++i)
      nodes.push_back(graph->addNode());
    edges.push_back(graph->addEdge(nodes[0], nodes[1]));
    edges.push_back(graph->addEdge(nodes[1], nodes[2]));
    shown = graph->getLocalProperty<tlp::ColorProperty>("viewColor");
    kept = graph->getLocalProperty<tlp::ColorProperty>("viewColorReal");
    // The two sides must differ before any link exists; otherwise a missing copy would go
    // unnoticed.
    shown->setAllNodeValue(red);
    shown->setAllEdgeValue(red);
    kept->setAllNodeValue(blue);
    kept->setAllEdgeValue(blue);
  }

  // The graph owns both properties, so shown and kept dangle once it is reset or they are deleted
  // from it.
  std::unique_ptr<tlp::Graph> graph;
  std::vector<tlp::node> nodes;
  std::vector<tlp::edge> edges;
  tlp::ColorProperty *shown = nullptr;
  tlp::ColorProperty *kept = nullptr;
  const tlp::Color red{255, 0, 0, 255}, blue{0, 0, 255, 255}, grey{192, 192, 192, 255},
      green{0, 255, 0, 255};
};

TEST_F(PropertySynchronizerTest, CopyFirstMakesTheDestinationEqualAndEditsFollowAtOnce) {
  shown->setNodeValue(nodes[2], green);
  PropertySynchronizer<tlp::ColorProperty> sync;
  EXPECT_FALSE(sync.isSynchronized());
  sync.synchronize(shown, kept, true);
  EXPECT_TRUE(sync.isSynchronized());
  EXPECT_EQ(kept->getNodeValue(nodes[0]), red);
  EXPECT_EQ(kept->getNodeValue(nodes[2]), green);
  EXPECT_EQ(kept->getEdgeValue(edges[1]), red);

  shown->setNodeValue(nodes[1], grey);
  EXPECT_EQ(kept->getNodeValue(nodes[1]), grey);
  shown->setEdgeValue(edges[0], green);
  EXPECT_EQ(kept->getEdgeValue(edges[0]), green);

  // Held observers do not delay the copy: the kept colours are always current.
  tlp::Observable::holdObservers();
  // While observers are held, Tulip delays observer notifications but still calls listeners at
  // once, so the value is compared before unholding.
  shown->setNodeValue(nodes[3], green);
  EXPECT_EQ(kept->getNodeValue(nodes[3]), green);
  shown->setAllEdgeValue(grey);
  EXPECT_EQ(kept->getEdgeValue(edges[1]), grey);
  EXPECT_EQ(kept->getEdgeDefaultValue(), grey);
  tlp::Observable::unholdObservers();

  shown->setAllNodeValue(blue);
  // Setting all values also changes the default, which later nodes receive, so the default has to
  // follow as well.
  EXPECT_EQ(kept->getNodeDefaultValue(), blue);
  for (tlp::node n : nodes)
    EXPECT_EQ(kept->getNodeValue(n), blue);
}

TEST_F(PropertySynchronizerTest, WithoutCopyOnlyLaterChangesFollow) {
  PropertySynchronizer<tlp::ColorProperty> sync;
  sync.synchronize(shown, kept, false);
  EXPECT_EQ(kept->getNodeValue(nodes[0]), blue);
  shown->setNodeValue(nodes[0], green);
  EXPECT_EQ(kept->getNodeValue(nodes[0]), green);
  // This node was not touched since the link was made, so it keeps its old blue.
  EXPECT_EQ(kept->getNodeValue(nodes[1]), blue);
}

TEST_F(PropertySynchronizerTest, DetachGreyAndCopyBackKeepTheRealColours) {
  PropertySynchronizer<tlp::ColorProperty> sync;
  sync.synchronize(shown, kept, true);

  // Greying: the shown colours change, the kept ones do not.
  sync.unsynchronize();
  EXPECT_FALSE(sync.isSynchronized());
  tlp::Observable::holdObservers();
  for (tlp::node n : nodes)
    shown->setNodeValue(n, grey);
  shown->setAllEdgeValue(grey);
  tlp::Observable::unholdObservers();
  // The grey was written while detached, so the kept side still has the red from the first copy.
  EXPECT_EQ(kept->getNodeValue(nodes[0]), red);
  EXPECT_EQ(kept->getEdgeValue(edges[0]), red);
  sync.resynchronize();
  EXPECT_TRUE(sync.isSynchronized());
  // A colour set while greyed reaches the kept property.
  shown->setNodeValue(nodes[1], green);
  EXPECT_EQ(kept->getNodeValue(nodes[1]), green);

  // Copy back: the attach state is kept and nothing flows back.
  sync.restoreSourceNodeValues(graph.get());
  sync.restoreSourceEdgeValues(graph.get());
  EXPECT_TRUE(sync.isSynchronized());
  EXPECT_EQ(shown->getNodeValue(nodes[0]), red);
  // Green comes back rather than red, because it was set after re-attaching and had reached the
  // kept side.
  EXPECT_EQ(shown->getNodeValue(nodes[1]), green);
  EXPECT_EQ(shown->getEdgeValue(edges[1]), red);
  EXPECT_EQ(kept->getNodeValue(nodes[0]), red);

  sync.unsynchronize();
  shown->setNodeValue(nodes[2], grey);
  sync.restoreSourceNodeValues(graph.get());
  // A restore leaves a detached link detached, just as it left an attached one attached above.
  EXPECT_FALSE(sync.isSynchronized());
  EXPECT_EQ(shown->getNodeValue(nodes[2]), red);
  // Re-attaching copies nothing by itself.
  shown->setNodeValue(nodes[2], grey);
  sync.resynchronize();
  // The grey set while detached stays unknown to the kept side until that node is written again.
  EXPECT_EQ(kept->getNodeValue(nodes[2]), red);
}

TEST_F(PropertySynchronizerTest, ANullPropertyLeavesItDetached) {
  PropertySynchronizer<tlp::ColorProperty> sync;
  sync.unsynchronize(); // nothing to detach
  EXPECT_FALSE(sync.isSynchronized());
  sync.synchronize(shown, nullptr, false);
  EXPECT_FALSE(sync.isSynchronized());
  // The source is remembered even though no link was made; being attached needs both properties.
  EXPECT_EQ(sync.getSource(), shown);
  sync.resynchronize();
  EXPECT_FALSE(sync.isSynchronized());
  shown->setNodeValue(nodes[0], green);
  EXPECT_EQ(kept->getNodeValue(nodes[0]), blue);
}

TEST_F(PropertySynchronizerTest, DeletingEitherPropertyEndsTheLinkSafely) {
  for (bool deleteSource : {true, false}) {
    SCOPED_TRACE(deleteSource ? "source deleted" : "destination deleted");
    tlp::ColorProperty *source = graph->getLocalProperty<tlp::ColorProperty>("source");
    tlp::ColorProperty *destination = graph->getLocalProperty<tlp::ColorProperty>("destination");
    PropertySynchronizer<tlp::ColorProperty> sync;
    sync.synchronize(source, destination, true);
    ASSERT_TRUE(sync.isSynchronized());
    // Deletion has to be noticed even when value changes are not being followed, or the pointers
    // checked below would dangle.
    sync.unsynchronize(); // also while detached
    graph->delLocalProperty(deleteSource ? "source" : "destination");
    EXPECT_FALSE(sync.isSynchronized());
    EXPECT_EQ(sync.getSource(), nullptr);
    EXPECT_EQ(sync.getDestination(), nullptr);
    sync.resynchronize();
    EXPECT_FALSE(sync.isSynchronized());
    // With one side gone there is nothing to copy, and the call must simply return.
    sync.restoreSourceNodeValues(graph.get());
    if (!deleteSource)
      source->setNodeValue(nodes[0], green); // must not reach the deleted property
    // Removes the surviving property too, so the second round starts with two new ones under the
    // same names.
    graph->delLocalProperty(deleteSource ? "destination" : "source");
  }
}

TEST_F(PropertySynchronizerTest, AGraphDeletionEndsTheLink) {
  PropertySynchronizer<tlp::ColorProperty> sync;
  sync.synchronize(shown, kept, true);
  // Deletes the properties together with their graph while the link is attached and the
  // synchronizer lives on.
  graph.reset();
  EXPECT_FALSE(sync.isSynchronized());
  EXPECT_EQ(sync.getSource(), nullptr);
}

TEST_F(PropertySynchronizerTest, KeepsShapesAsIntegersTheSameWay) {
  tlp::IntegerProperty *shape = graph->getLocalProperty<tlp::IntegerProperty>("viewShape");
  tlp::IntegerProperty *saved = graph->getLocalProperty<tlp::IntegerProperty>("viewShapeSave");
  shape->setAllNodeValue(2);
  PropertySynchronizer<tlp::IntegerProperty> sync;
  sync.synchronize(shape, saved, true);
  EXPECT_EQ(saved->getNodeValue(nodes[3]), 2);
  shape->setNodeValue(nodes[3], 14);
  EXPECT_EQ(saved->getNodeValue(nodes[3]), 14);
  sync.unsynchronize();
  shape->setAllNodeValue(20);
  sync.restoreSourceNodeValues(graph.get());
  // Node 0 had 2 from the first copy and node 3 had 14 from a later edit; both return after the 20
  // written while detached.
  EXPECT_EQ(shape->getNodeValue(nodes[0]), 2);
  EXPECT_EQ(shape->getNodeValue(nodes[3]), 14);
}

} // namespace

// Sits after the closed unnamed namespace but can still use the fixture, whose name stays visible
// to the end of the file.
TEST_F(PropertySynchronizerTest, CopyingBackWritesOnlyTheValuesThatDiffer) {
  // Counts the value changes the source reports to its observers.
  struct Counter : tlp::Observable {
    int changes = 0;
    void treatEvent(const tlp::Event &event) override {
      // The cast gives null for events that are not property events, and these are not counted.
      auto *change = dynamic_cast<const tlp::PropertyEvent *>(&event);
      if (change != nullptr &&
          (change->getType() == tlp::PropertyEvent::TLP_AFTER_SET_NODE_VALUE ||
           change->getType() == tlp::PropertyEvent::TLP_AFTER_SET_EDGE_VALUE))
        ++changes;
    }
  } counter;
  PropertySynchronizer<tlp::ColorProperty> sync;
  sync.synchronize(shown, kept, true);
  // Added after the first copy. As a listener it is told of each change immediately and is not
  // affected by held observers.
  shown->addListener(&counter);
  sync.restoreSourceNodeValues(graph.get());
  sync.restoreSourceEdgeValues(graph.get());
  // Both sides are equal after the copy, so a restore has nothing to write.
  EXPECT_EQ(0, counter.changes);
  sync.unsynchronize();
  shown->setNodeValue(nodes[1], grey);
  shown->setEdgeValue(edges[0], grey);
  // The two edits just above were counted as well, so the counter is cleared to measure the
  // restore alone.
  counter.changes = 0;
  sync.restoreSourceNodeValues(graph.get());
  sync.restoreSourceEdgeValues(graph.get());
  // One node and one edge differ, out of four nodes and two edges.
  EXPECT_EQ(2, counter.changes);
  EXPECT_EQ(red, shown->getNodeValue(nodes[1]));
  EXPECT_EQ(red, shown->getEdgeValue(edges[0]));
  // The counter is a local that dies before the fixture's graph, so it is taken off the property
  // first.
  shown->removeListener(&counter);
}
