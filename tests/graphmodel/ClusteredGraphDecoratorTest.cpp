/*
 * Checks that ClusteredGraphDecorator, wrapped around a network graph, changes clusters through
 * its own operations, refuses direct structural edits, and re-sends the network's events with
 * itself as sender. The fixture builds a small graph hierarchy, wraps the network graph and
 * attaches one EventRecorder as listener and another as observer, so a test can compare the
 * resulting graphs with what was announced. Other tests cover foreign arguments, rebuilding from
 * saved state, a network graph destroyed underneath the facade, and name dialogs answered by
 * callbacks queued beforehand.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>

#include <tulip/BooleanProperty.h>
#include <tulip/Graph.h>

#include "ClusteredGraphDecorator.h"
#include "DialogAnswerer.h"
#include "EventRecorder.h"
#include "GraphTools.h"
#include "VelmoraVizConstants.h"

namespace {

// Takes ownership of the iterator, which is drained and then deleted. The names keep the iteration
// order, so tests can check it.
std::vector<std::string> names(tlp::Iterator<std::string> *it) {
  std::vector<std::string> v;
  while (it->hasNext())
    v.push_back(it->next());
  delete it;
  return v;
}

// A network graph under a document root: nodes 0-4, edges 0-1, 1-2, 2-3,
// 0-3 (twice), and clusters X (X1, X2) and Y (Y1).
class Facade : public ::testing::Test {
protected:
  void SetUp() override {
    root.reset(tlp::newGraph());
    root->addNodes(5, n);
    e01 = root->addEdge(n[0], n[1]);
    e12 = root->addEdge(n[1], n[2]);
    e23 = root->addEdge(n[2], n[3]);
    e03 = root->addEdge(n[0], n[3]);
    e03b = root->addEdge(n[0], n[3]);
    // The elements are created in the root and then added to the network, so a test can tell an
    // element lost by the network from one lost by the whole document.
    network = root->addSubGraph("elements")->addSubGraph("network");
    for (tlp::node x : n)
      network->addNode(x);
    for (tlp::edge e : root->edges())
      network->addEdge(e);
    x = network->addSubGraph("X");
    x1 = x->addSubGraph("X1");
    x2 = x->addSubGraph("X2");
    y = network->addSubGraph("Y");
    y1 = y->addSubGraph("Y1");
    x->addNode(n[0]);
    x1->addNode(n[0]);
    facade.reset(new ClusteredGraphDecorator(network));
    // Attached only after the hierarchy is complete, so building it leaves no events in the
    // recorders.
    facade->addListener(&listener);
    facade->addObserver(&observer);
  }
  void TearDown() override {
    facade.reset();
    root.reset();
  }
  std::unique_ptr<tlp::Graph> root;
  tlp::Graph *network = nullptr, *x = nullptr, *x1 = nullptr, *x2 = nullptr, *y = nullptr,
             *y1 = nullptr;
  std::vector<tlp::node> n;
  tlp::edge e01, e12, e23, e03, e03b;
  std::unique_ptr<ClusteredGraphDecorator> facade;
  EventRecorder listener, observer;
};

TEST_F(Facade, ListsAndFindsClusters) {
  // The names come level by level, the direct children of the network before any grandchild,
  // whereas getCluster() below searches depth first.
  EXPECT_EQ(names(facade->clusterList()),
            (std::vector<std::string>{"X", "Y", "X1", "X2", "Y1"}));
  // The count is one more than the names listed: 6 for five clusters here, and 1 for the graph
  // without clusters at the end.
  EXPECT_EQ(facade->numberOfCluster(), 6);
  EXPECT_EQ(facade->getCluster("Y1"), y1);
  EXPECT_TRUE(facade->isCluster("X2"));
  EXPECT_FALSE(facade->isCluster("network")); // the network graph is no cluster
  EXPECT_TRUE(facade->isCluster(y1));
  EXPECT_FALSE(facade->isCluster(root.get()));
  // Depth first: X's child before the later sibling Y.
  y->setAttribute<std::string>(GRAPHNAMEATTRIBUTE, "X1");
  EXPECT_EQ(facade->getCluster("X1"), x1);
  x2->removeAttribute(GRAPHNAMEATTRIBUTE);
  EXPECT_EQ(facade->getCluster(""), x2);

  std::unique_ptr<tlp::Graph> bare(tlp::newGraph());
  ClusteredGraphDecorator empty(bare.get());
  EXPECT_TRUE(names(empty.clusterList()).empty());
  EXPECT_EQ(empty.numberOfCluster(), 1);
}

// One row per operation: what it does, what the network looks like after,
// and how many finished-change notifications the facade sends.
TEST_F(Facade, ClusterOperationsTable) {
  struct Row {
    const char *what;
    std::function<void()> run;
    std::function<void()> check;
    // A value of zero or more must match exactly; a negative one only asks for at least one such
    // event.
    int finished; // plain TLP_MODIFICATION events from the facade
  };
  tlp::Graph *created = nullptr;
  tlp::Graph *moved = nullptr;
  // The rows share one fixture and run in order, each starting from what the earlier ones left:
  // the Z made by the first row is counted when X is moved, and S is deleted by the last row.
  std::vector<Row> rows = {
      {"create under a cluster",
       [&] { created = facade->createCluster("Z", x, nullptr); },
       [&] {
         ASSERT_NE(created, nullptr);
         EXPECT_EQ(created->getSuperGraph(), x);
         EXPECT_EQ(getGraphName(created), "Z");
         EXPECT_EQ(created->numberOfNodes(), 0u);
       },
       1},
      {"create with a used name (three levels down)",
       [&] { created = facade->createCluster("Y1", nullptr, nullptr); },
       [&] {
         // Y1 lives under Y while the request is for the top level, so a name must be unique in
         // the whole tree and not just among siblings.
         EXPECT_EQ(created, nullptr);
         EXPECT_EQ(network->numberOfSubGraphs(), 2u);
       },
       0},
      {"create from a selection",
       [&] {
         tlp::BooleanProperty sel(root.get());
         sel.setNodeValue(n[1], true);
         sel.setNodeValue(n[2], true);
         sel.setEdgeValue(e12, true);
         created = facade->createCluster("S", nullptr, &sel);
       },
       [&] {
         ASSERT_NE(created, nullptr);
         EXPECT_EQ(created->getSuperGraph(), network);
         EXPECT_EQ(created->numberOfNodes(), 2u);
         EXPECT_EQ(created->numberOfEdges(), 1u);
         EXPECT_TRUE(created->isElement(e12));
       },
       1},
      {"rename to a unique name",
       [&] { facade->renameCluster(y1, "Y one"); },
       [&] { EXPECT_EQ(getGraphName(y1), "Y one"); },
       1},
      {"rename to a used name",
       [&] { facade->renameCluster(y1, "X"); },
       [&] { EXPECT_EQ(getGraphName(y1), "Y one"); },
       0},
      {"add a node: brings one edge per neighbour in the cluster",
       [&] { facade->addNode(n[3], x); },
       [&] {
         EXPECT_TRUE(x->isElement(n[3]));
         EXPECT_EQ(x->numberOfEdges(), 1u); // one of the parallel edges 0-3
         // The parallel edges run from 0 to 3, so a lookup from 3 to 0 has to ignore direction.
         // Node 2 is also a neighbour of 3, but it is not in X, so edge 2-3 stays out.
         EXPECT_TRUE(x->isElement(network->existEdge(n[3], n[0], false)));
       },
       -1},
      {"add an edge brings its ends",
       [&] { facade->addEdge(e12, y); },
       [&] {
         EXPECT_TRUE(y->isElement(e12));
         EXPECT_TRUE(y->isElement(n[1]));
         EXPECT_TRUE(y->isElement(n[2]));
       },
       1},
      {"remove an edge from a cluster",
       [&] { facade->delEdge(e12, y); },
       [&] {
         EXPECT_FALSE(y->isElement(e12));
         EXPECT_TRUE(network->isElement(e12));
       },
       1},
      {"remove a node from a cluster keeps it in the network",
       [&] { facade->delNode(n[0], x); },
       [&] {
         EXPECT_FALSE(x->isElement(n[0]));
         // Removal from X has to reach down to X1, because a sub-graph cannot hold an element its
         // parent lacks.
         EXPECT_FALSE(x1->isElement(n[0]));
         EXPECT_TRUE(network->isElement(n[0]));
       },
       1},
      {"move a cluster with its tree",
       [&] {
         // Node 4 enters at the deepest level before the move, so the check can show that it ends
         // up both in the moved X and in its new parent Y, which did not hold it before.
         x1->addNode(n[4]);
         // moveCluster() returns the graph to use from now on, and the later rows look clusters up
         // by name instead of reusing x and x1.
         moved = facade->moveCluster(x, y);
       },
       [&] {
         ASSERT_NE(moved, nullptr);
         EXPECT_EQ(moved->getSuperGraph(), y);
         EXPECT_EQ(getGraphName(moved), "X");
         EXPECT_EQ(moved->numberOfSubGraphs(), 3u); // X1, X2, Z
         EXPECT_TRUE(moved->isElement(n[4]));
         EXPECT_TRUE(y->isElement(n[4]));
         EXPECT_EQ(facade->getCluster("X"), moved);
         EXPECT_EQ(network->numberOfSubGraphs(), 2u); // S and Y
       },
       1},
      {"delete a cluster keeping its elements",
       [&] { facade->deleteCluster(facade->getCluster("X1"), false); },
       [&] {
         EXPECT_FALSE(facade->isCluster("X1"));
         EXPECT_TRUE(network->isElement(n[4]));
         EXPECT_TRUE(facade->isCluster("X"));
       },
       1},
      {"delete a cluster with its elements",
       [&] { facade->deleteCluster(facade->getCluster("S"), true); },
       [&] {
         EXPECT_FALSE(facade->isCluster("S"));
         // S held nodes 1 and 2. They must go from Y as well, which received them earlier along
         // with edge 1-2.
         EXPECT_FALSE(network->isElement(n[1]));
         EXPECT_FALSE(network->isElement(n[2]));
         EXPECT_FALSE(y->isElement(n[1]));
         EXPECT_TRUE(root->isElement(n[1])); // only the network loses them
         EXPECT_TRUE(network->isElement(n[3]));
       },
       -1},
  };
  for (Row &row : rows) {
    SCOPED_TRACE(row.what);
    // Emptied for each row so the counts cover that operation alone. The observer is not emptied
    // and is checked once, after the loop.
    listener.events.clear();
    row.run();
    // A fatal ASSERT inside a check returns from that function only, so the event counts and the
    // remaining rows still run.
    row.check();
    if (row.finished >= 0)
      EXPECT_EQ(listener.count(-1), row.finished);
    else
      EXPECT_GE(listener.count(-1), 1);
    EXPECT_TRUE(listener.allFrom(facade.get()));
  }
  EXPECT_GT(observer.batches, 0);
}

TEST_F(Facade, RefusedArguments) {
  std::unique_ptr<tlp::Graph> other(tlp::newGraph());
  // outside belongs to the same document but not to the network, and other is a separate
  // hierarchy; the facade must treat both as foreign.
  tlp::Graph *outside = root->addSubGraph("outside");
  EXPECT_EQ(facade->moveCluster(x, x1), nullptr); // into its own descendant
  EXPECT_EQ(facade->moveCluster(x, x), nullptr);
  EXPECT_EQ(facade->moveCluster(nullptr, y), nullptr);
  EXPECT_EQ(facade->moveCluster(x, outside), nullptr);
  facade->deleteCluster(nullptr, true); // would delete the network graph
  facade->deleteCluster(facade.get(), false);
  facade->deleteCluster(outside, false);
  facade->renameCluster(outside, "renamed");
  EXPECT_EQ(facade->createCluster("Q", other.get(), nullptr), nullptr);
  facade->addNode(n[0], outside);
  EXPECT_EQ(network->numberOfSubGraphs(), 2u);
  EXPECT_EQ(network->numberOfNodes(), 5u);
  EXPECT_EQ(x->numberOfSubGraphs(), 2u);
  EXPECT_EQ(getGraphName(outside), "outside");
  EXPECT_EQ(outside->numberOfNodes(), 0u);
  EXPECT_EQ(root->numberOfSubGraphs(), 2u);
}

TEST_F(Facade, EveryDirectEditIsRefused) {
  // Edits that need an existing element get a valid one, some freshly made in the root, so a
  // refusal cannot be put down to a bad element.
  std::vector<std::pair<const char *, std::function<void()>>> edits = {
      {"addNode()", [&] { EXPECT_FALSE(facade->addNode().isValid()); }},
      {"addNode(n)", [&] { facade->addNode(root->addNode()); }},
      {"addNodes(n)", [&] { facade->addNodes(3); }},
      {"addNodes(n, v)", [&] {
         std::vector<tlp::node> v;
         facade->addNodes(2, v);
         EXPECT_TRUE(v.empty());
       }},
      {"addEdge(n, m)", [&] { EXPECT_FALSE(facade->addEdge(n[0], n[4]).isValid()); }},
      {"addEdge(e)", [&] { facade->addEdge(root->addEdge(n[1], n[4])); }},
      {"addEdges", [&] { facade->addEdges({{n[0], n[4]}}); }},
      {"delNode", [&] { facade->delNode(n[0]); }},
      {"delNode in all graphs", [&] { facade->delNode(n[1], true); }},
      {"delEdge", [&] { facade->delEdge(e01); }},
      {"delEdge in all graphs", [&] { facade->delEdge(e12, true); }},
      {"setEdgeOrder", [&] { facade->setEdgeOrder(n[0], {e03, e01}); }},
      {"swapEdgeOrder", [&] { facade->swapEdgeOrder(n[0], e01, e03); }},
      {"setEnds", [&] { facade->setEnds(e01, n[4], n[2]); }},
      {"clear", [&] { facade->clear(); }},
      {"addSubGraph", [&] { EXPECT_EQ(facade->addSubGraph(nullptr, "direct"), nullptr); }},
      {"delSubGraph", [&] { facade->delSubGraph(y); }},
      {"delAllSubGraphs", [&] { facade->delAllSubGraphs(x); }},
      {"createMetaNode", [&] { EXPECT_FALSE(facade->createMetaNode({n[0], n[1]}).isValid()); }},
  };
  const unsigned int nodes = network->numberOfNodes(), edges = network->numberOfEdges();
  for (auto &edit : edits) {
    SCOPED_TRACE(edit.first);
    edit.second();
    EXPECT_EQ(network->numberOfNodes(), nodes);
    EXPECT_EQ(network->numberOfEdges(), edges);
    EXPECT_EQ(network->numberOfDescendantGraphs(), 5u);
    // setEnds() would change no count, so the ends of edge 0-1 are compared too.
    EXPECT_EQ(network->source(e01), n[0]);
    EXPECT_EQ(network->target(e01), n[1]);
    EXPECT_EQ(network->edges()[0], e01);
  }
  // reverse is not a structural refusal: it reaches the network graph.
  facade->reverse(e01);
  EXPECT_EQ(network->source(e01), n[1]);
}

TEST_F(Facade, NetworkEventsAreResentByTheFacade) {
  tlp::node added = network->addNode();
  std::vector<tlp::node> bulk;
  network->addNodes(3, bulk);
  network->setAttribute<std::string>("name", "renamed");
  network->addSubGraph("new");
  ASSERT_TRUE(listener.allFrom(facade.get()));
  ASSERT_GE(listener.events.size(), 4u);
  EXPECT_EQ(listener.count(tlp::GraphEvent::TLP_ADD_NODE), 1);
  EXPECT_EQ(listener.events[0].element, added.id);
  // The bulk addition arrives as one event holding the three nodes, which is why the single-node
  // count above stays at 1.
  ASSERT_EQ(listener.bulkNodes.size(), 1u);
  EXPECT_EQ(listener.bulkNodes[0], bulk);
  EXPECT_EQ(listener.count(tlp::GraphEvent::TLP_AFTER_SET_ATTRIBUTE), 1);
  EXPECT_EQ(listener.count(tlp::GraphEvent::TLP_AFTER_ADD_SUBGRAPH), 1);
  // A change inside a cluster reaches observers through the facade operation.
  listener.events.clear();
  // Node 4 is already in the network, so only X changes and the network graph has no event of its
  // own to pass on.
  x->addNode(n[4]);
  EXPECT_TRUE(listener.events.empty());
}

TEST_F(Facade, StateRebuildsTheFacade) {
  tlp::DataSet state = facade->getState();
  int id = -1;
  ASSERT_TRUE(state.get("graph_component", id));
  EXPECT_EQ(id, int(network->getId()));
  // The state holds an integer id and no pointer, so a rebuilt facade finds its graph by searching
  // under the given root.
  ClusteredGraphDecorator rebuilt(root.get(), state);
  EXPECT_EQ(rebuilt.getDecoratedGraph(), network);
  EXPECT_EQ(rebuilt.numberOfCluster(), 6);

  tlp::DataSet wrong;
  // Digits in a string are not accepted as an id. The facade is then left without a graph and
  // counts 0 clusters, not the 1 of a graph that has none.
  wrong.set<std::string>("graph_component", "12");
  ClusteredGraphDecorator none(root.get(), wrong);
  EXPECT_FALSE(none.hasDecoratedGraph());
  EXPECT_EQ(none.numberOfNodes(), 0u);
  EXPECT_EQ(none.createCluster("A", nullptr, nullptr), nullptr);
  EXPECT_EQ(none.numberOfCluster(), 0);
  EXPECT_TRUE(none.getState().empty());
}

TEST_F(Facade, DestroyedNetworkGraphLeavesASafeFacade) {
  // This deletes the network with its clusters while the facade still refers to it, so the
  // fixture's cluster pointers must not be used below; the checks go by name or pass null.
  network->getSuperGraph()->delAllSubGraphs(network);
  EXPECT_FALSE(facade->hasDecoratedGraph());
  EXPECT_EQ(facade->numberOfNodes(), 0u);
  EXPECT_EQ(facade->getCluster("X"), nullptr);
  EXPECT_EQ(facade->createCluster("A", nullptr, nullptr), nullptr);
  facade->deleteCluster(nullptr, true);
  facade->addNode(n[0], nullptr);
  EXPECT_TRUE(names(facade->clusterList()).empty());
  // and the document root itself
  std::unique_ptr<tlp::Graph> doc(tlp::newGraph());
  ClusteredGraphDecorator other(doc->addSubGraph("net"));
  doc.reset();
  EXPECT_FALSE(other.hasDecoratedGraph());
  EXPECT_EQ(other.getCluster("x"), nullptr);
}

TEST_F(Facade, NameDialog) {
  vvtest::DialogAnswerer dialogs;
  std::string name = "proposal";
  dialogs.expect<QDialog>(vvtest::rejectDialog());
  EXPECT_FALSE(ClusteredGraphDecorator::getClusterName(nullptr, facade.get(), name));
  EXPECT_EQ(name, "");

  // Empty text, then a used name (the proposal comes back), then a new one.
  QStringList messages;
  QString proposalShownAgain;
  auto acknowledge = [&messages](QMessageBox *box) {
    messages << box->text();
    box->accept();
  };
  dialogs.expect<QDialog>(vvtest::typeText(""));
  dialogs.expect<QMessageBox>(acknowledge);
  dialogs.expect<QDialog>(vvtest::typeText("Y"));
  dialogs.expect<QMessageBox>(acknowledge);
  dialogs.expect<QDialog>([&](QDialog *dialog) {
    proposalShownAgain = dialog->findChild<QLineEdit *>()->text();
    dialog->findChild<QLineEdit *>()->setText("Glycolysis");
    dialog->accept();
  });
  // The proposal Y1 is itself a used name; it is only offered for editing, and it is offered again
  // after Y is refused, in place of the text typed last.
  tlp::Graph *created = ClusteredGraphDecorator::createCluster(nullptr, facade.get(), y, "Y1");
  EXPECT_EQ(messages, (QStringList{"New pathway must have an id!",
                                   "The pathway id choosen is already used in this network!"}));
  EXPECT_EQ(proposalShownAgain, "Y1");
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(getGraphName(created), "Glycolysis");
  EXPECT_EQ(created->getSuperGraph(), y);

  dialogs.expect<QDialog>(vvtest::typeText("Renamed"));
  ClusteredGraphDecorator::renameCluster(nullptr, facade.get(), x2);
  EXPECT_EQ(getGraphName(x2), "Renamed");
  // Not a cluster of this network: no dialog at all.
  ClusteredGraphDecorator::renameCluster(nullptr, facade.get(), root.get());
}

} // namespace
