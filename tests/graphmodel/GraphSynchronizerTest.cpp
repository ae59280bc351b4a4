/*
 * Checks a synchronizer that links a source graph to mirror graphs and keeps their nodes, edges,
 * attributes and sub-graph trees in step with it. The fixture puts a source with a small tree (A
 * holding A1, and B) beside two empty graphs under one root, whose nodes and edges they all share.
 * The tests link first, then change the source and look at the mirrors; others delete graphs on
 * either side, unlink, or carry the links to a second synchronizer through a saved state keyed by
 * graph ids.
 */
#include <gtest/gtest.h>

#include <memory>

#include <tulip/Graph.h>

#include "GraphSynchronizer.h"
#include "GraphTools.h"
#include "VelmoraVizConstants.h"

namespace {

class Mirroring : public ::testing::Test {
protected:
  void SetUp() override {
    root.reset(tlp::newGraph());
    root->addNodes(4, n);
    e = root->addEdge(n[0], n[1]);
    source = root->addSubGraph("network");
    source->addNode(n[0]);
    source->addNode(n[1]);
    source->addEdge(e);
    a = source->addSubGraph("A");
    a1 = a->addSubGraph("A1");
    b = source->addSubGraph("B");
    a->addNode(n[0]);
    mirror = root->addSubGraph("drawing");
    second = root->addSubGraph("scope copy");
  }
  void TearDown() override {
    // The synchronizer goes before the graphs it is linked to. The opposite order has its own
    // test, TeardownOfTheDocumentDoesNotCrash.
    sync.reset();
    root.reset();
  }
  std::unique_ptr<tlp::Graph> root;
  std::unique_ptr<GraphSynchronizer> sync{new GraphSynchronizer()};
  std::vector<tlp::node> n;
  tlp::edge e;
  tlp::Graph *source = nullptr, *a = nullptr, *a1 = nullptr, *b = nullptr, *mirror = nullptr,
             *second = nullptr;
};

TEST_F(Mirroring, LinkCopiesContentAndSubGraphTree) {
  mirror->addNode(n[3]); // kept
  tlp::Graph *old = mirror->addSubGraph("old");
  sync->linkGraph(source, mirror);
  sync->linkGraph(source, mirror); // once only
  EXPECT_EQ(sync->getMirrors(source).size(), 1u);
  EXPECT_EQ(getGraphName(mirror), "network");
  EXPECT_TRUE(mirror->isElement(n[0]) && mirror->isElement(n[1]) && mirror->isElement(e));
  EXPECT_TRUE(mirror->isElement(n[3]));
  // The sub-graph that was there plus the copies of A and B make 3. Linking a second time must not
  // add another pair, which would give 5.
  ASSERT_EQ(mirror->numberOfSubGraphs(), 3u);
  EXPECT_EQ(mirror->subGraphs()[0], old);
  tlp::Graph *copyA = mirror->subGraphs()[1];
  EXPECT_EQ(getGraphName(copyA), "A");
  EXPECT_EQ(getGraphName(mirror->subGraphs()[2]), "B");
  ASSERT_EQ(copyA->numberOfSubGraphs(), 1u);
  tlp::Graph *copyA1 = copyA->subGraphs()[0];
  EXPECT_EQ(getGraphName(copyA1), "A1");
  // Nested copies are linked too, each to its own source graph, so a lookup from deep in the
  // mirror's tree still finds its counterpart.
  EXPECT_EQ(sync->getSource(copyA1), a1);
  // Later additions follow, through the sub-graph rule to the ancestors.
  a1->addNode(n[2]);
  EXPECT_TRUE(copyA1->isElement(n[2]));
  EXPECT_TRUE(copyA->isElement(n[2]));
  EXPECT_TRUE(mirror->isElement(n[2]));
}

TEST_F(Mirroring, AdditionsAndRemovalsSingleAndBulkReachEveryMirror) {
  sync->linkGraph(source, mirror);
  sync->linkGraph(source, second);
  tlp::node single = source->addNode();
  std::vector<tlp::node> bulk;
  source->addNodes(3, bulk);
  tlp::edge one = source->addEdge(single, bulk[0]);
  std::vector<tlp::edge> edges;
  // Tulip reports single and bulk additions as different events, so nodes and edges are each added
  // both ways.
  source->addEdges({{bulk[0], bulk[1]}, {bulk[1], bulk[2]}}, edges);
  // Created after linking, so its copies in the mirrors can come only from following the source,
  // not from the first copy.
  tlp::Graph *fresh = source->addSubGraph("fresh");
  fresh->addNode(bulk[2]);
  std::vector<tlp::node> added;
  for (tlp::node x : {bulk[0], bulk[1]})
    added.push_back(x);
  // Two existing nodes join bulk[2] in one bulk call, which makes the 3 nodes expected in each
  // copy. The iterator walks added itself, so the vector must outlive the call.
  fresh->addNodes(new tlp::StlIterator<tlp::node, std::vector<tlp::node>::iterator>(
      added.begin(), added.end()));
  source->setAttribute<std::string>(GRAPHNAMEATTRIBUTE, "renamed");
  source->setAttribute<int>("extra", 3);
  for (tlp::Graph *m : {mirror, second}) {
    SCOPED_TRACE(getGraphName(m));
    EXPECT_TRUE(m->isElement(single));
    for (tlp::node x : bulk)
      EXPECT_TRUE(m->isElement(x));
    EXPECT_TRUE(m->isElement(one));
    for (tlp::edge x : edges)
      EXPECT_TRUE(m->isElement(x));
    EXPECT_EQ(getGraphName(m), "renamed");
    int extra = 0;
    EXPECT_TRUE(m->getAttribute("extra", extra));
    EXPECT_EQ(extra, 3);
    tlp::Graph *copy = ::findSubGraph(m, "fresh");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->numberOfNodes(), 3u);
  }
  source->removeAttribute("extra");
  source->delEdge(one);
  // bulk[2] also sits in fresh, and Tulip takes a node out of the sub-graphs of the graph it
  // leaves, so the copies of fresh must lose it as well.
  source->delNode(bulk[2]);
  for (tlp::Graph *m : {mirror, second}) {
    EXPECT_FALSE(m->existAttribute("extra"));
    EXPECT_FALSE(m->isElement(one));
    EXPECT_FALSE(m->isElement(bulk[2]));
    EXPECT_FALSE(::findSubGraph(m, "fresh")->isElement(bulk[2]));
  }
  // A mirror also follows while observers are held.
  tlp::Observable::holdObservers();
  tlp::node held = source->addNode();
  // Checked before the unhold on purpose: after it, an update that had merely been queued would
  // pass too.
  EXPECT_TRUE(mirror->isElement(held));
  tlp::Observable::unholdObservers();
}

TEST_F(Mirroring, DeletedSourceTakesItsMirrorsDeletedMirrorIsForgotten) {
  sync->linkGraph(source, mirror);
  sync->linkGraph(source, second);
  tlp::Graph *copyOfB = ::findSubGraph(mirror, "B");
  ASSERT_NE(copyOfB, nullptr);
  // A mirror deleted by other code: its source stays, with one mirror fewer.
  root->delAllSubGraphs(second);
  EXPECT_EQ(sync->getMirrors(source), std::list<tlp::Graph *>{mirror});
  source->delAllSubGraphs(b);
  EXPECT_EQ(::findSubGraph(mirror, "B"), nullptr);
  // The source with its sub-graphs: the mirror and its whole tree go.
  const unsigned int before = root->numberOfSubGraphs();
  root->delAllSubGraphs(source);
  EXPECT_EQ(root->numberOfSubGraphs(), before - 2);
  EXPECT_EQ(::findSubGraph(root.get(), "drawing"), nullptr);
  EXPECT_FALSE(sync->isSource(source));
  EXPECT_TRUE(sync->getState().empty());
}

TEST_F(Mirroring, UnlinkingStopsFollowing) {
  sync->linkGraph(source, mirror);
  sync->unlinkGraph(mirror);
  source->addNode(n[3]);
  EXPECT_FALSE(mirror->isElement(n[3]));
  // Unlinking the last mirror does not forget the source: its state entry remains, holding an
  // empty data set. unlinkAll below drops the sources as well.
  EXPECT_TRUE(sync->isSource(source));
  tlp::DataSet mirrors;
  ASSERT_TRUE(sync->getState().get(std::to_string(source->getId()), mirrors));
  EXPECT_TRUE(mirrors.empty());
  sync->linkGraph(source, second);
  sync->unlinkAll();
  source->addNode(n[2]);
  EXPECT_FALSE(second->isElement(n[2]));
  EXPECT_TRUE(sync->getState().empty());
}

TEST_F(Mirroring, StateSavedAndRestored) {
  tlp::Graph *s7 = b, *m12 = mirror, *m15 = second;
  sync->linkGraph(s7, m12);
  sync->linkGraph(s7, m15);
  tlp::DataSet state = sync->getState();
  tlp::DataSet list;
  ASSERT_TRUE(state.get(std::to_string(s7->getId()), list));
  int first = -1, next = -1;
  ASSERT_TRUE(list.get("0", first));
  ASSERT_TRUE(list.get("1", next));
  // The mirror linked last is saved first: linking m12 and then m15 gives m15 under "0" and m12
  // under "1".
  EXPECT_EQ(first, int(m15->getId()));
  EXPECT_EQ(next, int(m12->getId()));

  GraphSynchronizer restored;
  restored.restoreState(root.get(), state);
  restored.restoreState(root.get(), state); // twice: no duplicate links
  // The state lists m15 before m12, and restoring leaves m12 in front, so one round through the
  // state reverses the order. The last check sees the same thing in the new state.
  EXPECT_EQ(restored.getMirrors(s7), (std::list<tlp::Graph *>{m12, m15}));
  // Without this, the first synchronizer would still bring the new node to both mirrors and the
  // checks would say nothing about the restored links.
  sync.reset(); // only the restored links remain
  tlp::node fresh = s7->addNode();
  EXPECT_TRUE(m12->isElement(fresh));
  EXPECT_TRUE(m15->isElement(fresh));
  tlp::DataSet again;
  ASSERT_TRUE(restored.getState().get(std::to_string(s7->getId()), again));
  ASSERT_TRUE(again.get("0", first));
  EXPECT_EQ(first, int(m12->getId()));
}

TEST_F(Mirroring, StaleOrNonNumericIdsAreSkipped) {
  tlp::DataSet mirrors;
  // No graph of the root has this id; of the four entries, just "1" names a graph that can be
  // linked.
  mirrors.set<int>("0", 99999);
  mirrors.set<int>("1", int(mirror->getId()));
  mirrors.set<std::string>("2", "not an id");
  // The document's root is never mirrored nor a mirror.
  mirrors.set<int>("3", int(root->getId()));
  tlp::DataSet state;
  state.set(std::to_string(source->getId()), mirrors);
  state.set("abc", mirrors);
  state.set("77777", mirrors);
  state.set(std::to_string(root->getId()), mirrors);
  // An integer where a data set of mirrors is expected: the entry is passed over, and a does not
  // become a source.
  state.set<int>(std::to_string(a->getId()), 3);
  GraphSynchronizer restored;
  restored.restoreState(root.get(), state);
  EXPECT_EQ(restored.getMirrors(source), std::list<tlp::Graph *>{mirror});
  EXPECT_FALSE(restored.isSource(a));
  EXPECT_FALSE(restored.isSource(root.get()));
  tlp::node x = source->addNode();
  EXPECT_TRUE(mirror->isElement(x));
}

TEST_F(Mirroring, TeardownOfTheDocumentDoesNotCrash) {
  sync->linkGraph(source, mirror);
  GraphSynchronizer other;
  other.linkGraph(a, second);
  // Both synchronizers still hold links here, one of them to the nested graph a. The empty states
  // show that the links went with the graphs, before either destructor runs.
  root.reset();
  EXPECT_TRUE(sync->getState().empty());
  EXPECT_TRUE(other.getState().empty());
}

} // namespace
