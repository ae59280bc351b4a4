/*
 * Exercises DrawableNetworkImpl, which pairs a network graph with a drawing graph and keeps the
 * second a mirror of the first in nodes, edges and sub-graph tree. Both lie in one hierarchy and
 * share their elements, yet a layout can add its own to the drawing alone. The tests edit the
 * network, or spoil the drawing as a layout would, and check that following and
 * cleanDrawingGraph() bring the two in line. Others rebuild the pair from saved state or delete
 * the graphs underneath it.
 */
#include <gtest/gtest.h>

#include <memory>

#include <QDir>

#include <tulip/Graph.h>
#include <tulip/LayoutProperty.h>
#include <tulip/StlIterator.h>
#include <tulip/StringProperty.h>

#include "DrawableNetworkImpl.h"
#include "GraphTools.h"
#include "ProjectFile.h"
#include "TestSupport.h"
#include "VelmoraVizConstants.h"

namespace {

// A network root holding the network graph (with pathways P (P1) and Q) and
// its drawing graph, under "elements" of a document root.
class Drawable : public ::testing::Test {
protected:
  void SetUp() override {
    doc.reset(tlp::newGraph());
    tlp::Graph *networkRoot = doc->addSubGraph("elements")->addSubGraph("MetabolicNetworkGraphRoot");
    network = networkRoot->addSubGraph("e_coli");
    network->addNodes(4, n);
    e01 = network->addEdge(n[0], n[1]);
    e12 = network->addEdge(n[1], n[2]);
    e23 = network->addEdge(n[2], n[3]);
    p = network->addSubGraph("P");
    p->addNode(n[0]);
    p->addNode(n[1]);
    p->addEdge(e01);
    p1 = p->addSubGraph("P1");
    p1->addNode(n[1]);
    q = network->addSubGraph("Q");
    q->addNode(n[3]);
    // The ids are stored on the document root, so both graphs see them. Nodes 0 and 2 share the id
    // glc, which the first-match lookup test needs, and node 3 gets none.
    tlp::StringProperty *ids = doc->getLocalProperty<tlp::StringProperty>(IDPROPERTY);
    ids->setNodeValue(n[0], "glc");
    ids->setNodeValue(n[1], "HEX1");
    ids->setNodeValue(n[2], "glc");
    drawing = networkRoot->addSubGraph("drawing");
    // The drawing graph is still empty here; the constructor fills it from the network.
    net.reset(new DrawableNetworkImpl(network, drawing));
  }
  void TearDown() override {
    net.reset();
    doc.reset();
  }
  // Same nodes, edges and sub-graph shape as the network, at every level.
  void expectDrawingEqualsNetwork() {
    EXPECT_TRUE(testGraphFunc(network, drawing));
    for (tlp::node x : network->nodes())
      EXPECT_TRUE(drawing->isElement(x));
    for (tlp::edge x : network->edges())
      EXPECT_TRUE(drawing->isElement(x));
    // With every network element found in the drawing above, equal counts rule out extra ones.
    EXPECT_EQ(drawing->numberOfNodes(), network->numberOfNodes());
    EXPECT_EQ(drawing->numberOfEdges(), network->numberOfEdges());
  }
  std::unique_ptr<tlp::Graph> doc;
  tlp::Graph *network = nullptr, *drawing = nullptr, *p = nullptr, *p1 = nullptr, *q = nullptr;
  std::vector<tlp::node> n;
  tlp::edge e01, e12, e23;
  std::unique_ptr<DrawableNetworkImpl> net;
};

TEST_F(Drawable, DrawingGraphFollowsTheNetwork) {
  EXPECT_EQ(net->getDrawingGraph(), drawing);
  expectDrawingEqualsNetwork();
  tlp::Graph *created = net->createCluster("R", p, nullptr);
  ASSERT_NE(created, nullptr);
  net->addNode(n[2], created);
  tlp::Graph *drawnP = nullptr;
  // Only the direct children are searched, so P must be mirrored at the top level; R is then
  // looked for inside it.
  for (tlp::Graph *s : drawing->subGraphs())
    if (getGraphName(s) == "P")
      drawnP = s;
  ASSERT_NE(drawnP, nullptr);
  tlp::Graph *drawnR = ::findSubGraph(drawnP, "R");
  ASSERT_NE(drawnR, nullptr);
  EXPECT_TRUE(drawnR->isElement(n[2]));
}

TEST_F(Drawable, NamesAndIds) {
  EXPECT_EQ(net->getName(), "e_coli");
  EXPECT_EQ(net->findNetworkElementFromId("glc"), n[0]); // first in node order
  EXPECT_EQ(net->findNetworkElementFromId("HEX1"), n[1]);
  EXPECT_FALSE(net->findNetworkElementFromId("none").isValid());
  EXPECT_EQ(net->getIdProperty(), doc->getProperty(IDPROPERTY));
  // The name property is created in the network graph when it is first asked for, while the ids
  // come from the document root.
  EXPECT_FALSE(network->existLocalProperty(NAMEPROPERTY));
  ASSERT_NE(net->getNameProperty(), nullptr);
  EXPECT_TRUE(network->existLocalProperty(NAMEPROPERTY));
  network->removeAttribute(GRAPHNAMEATTRIBUTE);
  EXPECT_EQ(net->getName(), "");
}

TEST_F(Drawable, CleaningRemovesLayoutLeftoversAndKeepsTheNetwork) {
  // Leftovers of layouts in the drawing graph.
  tlp::node extra = drawing->addNode();
  tlp::edge extraEdge = drawing->addEdge(n[0], n[3]);
  tlp::Graph *stray = drawing->addSubGraph("quotientgraph");
  stray->addSubGraph("inner");
  tlp::Graph *clusterGraph = drawing->addSubGraph("cluster for a meta-node");
  clusterGraph->addNode(n[0]);
  tlp::node meta = drawing->createMetaNode(clusterGraph, false, false);
  // A sub-graph named like a pathway that mirrors none.
  drawing->addSubGraph("Q");
  // A network node and a network edge the drawing graph lost.
  drawing->delNode(n[2]);
  // Removing node 2 took edges 1-2 and 2-3 out of the drawing as well; the network still has all
  // three.
  ASSERT_FALSE(drawing->isElement(e12));
  tlp::LayoutProperty *layout = drawing->getLocalProperty<tlp::LayoutProperty>(VIEWLAYOUT);
  // These differ from the defaults, so the reset to the origin and to no bends can be seen.
  layout->setNodeValue(n[0], tlp::Coord(5, 6, 7));
  layout->setEdgeValue(e01, {tlp::Coord(1, 1, 0)});

  const unsigned int networkNodes = network->numberOfNodes();
  net->cleanDrawingGraph();

  expectDrawingEqualsNetwork();
  EXPECT_FALSE(drawing->isElement(extra));
  EXPECT_FALSE(drawing->isElement(extraEdge));
  EXPECT_FALSE(drawing->isElement(meta));
  EXPECT_FALSE(doc->isElement(meta)); // a meta-node is the layout's own
  EXPECT_EQ(::findSubGraph(drawing, "quotientgraph"), nullptr);
  EXPECT_EQ(::findSubGraph(drawing, "cluster for a meta-node"), nullptr);
  // Left are the mirrors of P and Q; the second Q mirrored nothing and is gone with the layout's
  // own graphs.
  EXPECT_EQ(drawing->numberOfSubGraphs(), 2u);
  // No element of the network was deleted.
  EXPECT_EQ(network->numberOfNodes(), networkNodes);
  for (tlp::node x : n)
    EXPECT_TRUE(network->isElement(x));
  EXPECT_EQ(network->numberOfEdges(), 3u);
  EXPECT_TRUE(p->isElement(n[0]));
  EXPECT_EQ(network->numberOfDescendantGraphs(), 3u);
  EXPECT_EQ(layout->getNodeValue(n[0]), tlp::Coord(0, 0, 0));
  EXPECT_TRUE(layout->getEdgeValue(e01).empty());
  // Still following.
  tlp::node later = network->addNode();
  EXPECT_TRUE(drawing->isElement(later));
}

TEST_F(Drawable, CleaningInsidePathwaysNeverDeletesNetworkElements) {
  // A network node that a layout put into a drawn pathway which lacks it.
  tlp::Graph *drawnP = ::findSubGraph(drawing, "P");
  ASSERT_NE(drawnP, nullptr);
  // Drawing and network share their elements, so cleaning has to take nodes and edges out of the
  // drawn pathway alone. Deleting node 3 in all graphs would also remove it from the network and
  // from Q.
  drawnP->addNode(n[2]);
  drawnP->addNode(n[3]);
  drawnP->addEdge(e23);
  net->cleanDrawingGraph();
  EXPECT_FALSE(drawnP->isElement(n[3]));
  EXPECT_FALSE(drawnP->isElement(e23));
  EXPECT_TRUE(drawing->isElement(n[3]));
  EXPECT_TRUE(network->isElement(n[3]));
  EXPECT_TRUE(q->isElement(n[3]));
  EXPECT_TRUE(network->isElement(e23));
}

TEST_F(Drawable, CleaningKeepsTheDrawnPathwaysALayoutGrouped) {
  tlp::Graph *drawnP = ::findSubGraph(drawing, "P");
  tlp::Graph *drawnQ = ::findSubGraph(drawing, "Q");
  ASSERT_NE(drawnP, nullptr);
  ASSERT_NE(drawnQ, nullptr);
  // Run twice to show that the first cleaning leaves the drawn pathways and their links fit to be
  // grouped and cleaned again.
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    // A layout groups the drawn pathways into meta-nodes of a quotient
    // graph of its own, as "Metabolic Network Layout" does.
    tlp::Graph *quotient = drawing->addSubGraph("quotientgraph");
    quotient->addNode(n[2]);
    std::vector<tlp::Graph *> grouped{drawnP, drawnQ};
    std::vector<tlp::node> metaNodes;
    drawing->createMetaNodes(
        new tlp::StlIterator<tlp::Graph *, std::vector<tlp::Graph *>::iterator>(grouped.begin(),
                                                                               grouped.end()),
        quotient, metaNodes);
    ASSERT_EQ(metaNodes.size(), 2u);

    net->cleanDrawingGraph();
    for (tlp::node meta : metaNodes)
      EXPECT_FALSE(doc->isElement(meta));
    EXPECT_EQ(::findSubGraph(drawing, "quotientgraph"), nullptr);
    // The drawn pathways stay, still mirroring the network's.
    expectDrawingEqualsNetwork();
    // The same graph objects must survive; equal names alone would not do.
    EXPECT_EQ(::findSubGraph(drawing, "P"), drawnP);
    EXPECT_EQ(::findSubGraph(drawing, "Q"), drawnQ);
    EXPECT_EQ(net->getDrawingSynchronizer().getSource(drawnQ), q);
    q->addNode(n[2]);
    EXPECT_TRUE(drawnQ->isElement(n[2]));
    // Undone so the next run again starts with node 2 outside Q; otherwise its check would pass
    // without a working link.
    q->delNode(n[2]);
  }
}

TEST_F(Drawable, CleaningCreatesALocalLayout) {
  ASSERT_FALSE(drawing->existLocalProperty(VIEWLAYOUT));
  // Cleaning gives the drawing graph a layout property of its own, even if it had none, so
  // positions written there are not shared through an ancestor's property.
  net->cleanDrawingGraph();
  EXPECT_TRUE(drawing->existLocalProperty(VIEWLAYOUT));
}

TEST_F(Drawable, StateRebuildsTheDrawableNetwork) {
  tlp::DataSet state = net->getState();
  EXPECT_TRUE(state.exists("graph_component"));
  EXPECT_TRUE(state.exists("drawingGraph"));
  EXPECT_TRUE(state.exists("drawingGraphSynchronizer"));
  // Nothing follows the network once this object is gone, so the node added next is missing from
  // the drawing. The test asks for it again only after the cleaning below.
  net.reset();
  tlp::node whileUnlinked = network->addNode();
  EXPECT_FALSE(drawing->isElement(whileUnlinked));
  DrawableNetworkImpl rebuilt(doc.get(), state);
  EXPECT_EQ(rebuilt.getDrawingGraph(), drawing);
  EXPECT_EQ(rebuilt.getDecoratedGraph(), network);
  tlp::node later = network->addNode();
  EXPECT_TRUE(drawing->isElement(later));
  rebuilt.createCluster("New", nullptr, nullptr);
  EXPECT_NE(::findSubGraph(drawing, "New"), nullptr);
  // Cleaning after the rebuild matches sub-graphs through the restored links.
  rebuilt.cleanDrawingGraph();
  EXPECT_TRUE(drawing->isElement(whileUnlinked));
  // The three are P, Q and New; duplicates would mean that the restored links were not used.
  EXPECT_EQ(drawing->numberOfSubGraphs(), 3u);

  tlp::DataSet none;
  DrawableNetworkImpl empty(doc.get(), none);
  EXPECT_EQ(empty.getDrawingGraph(), nullptr);
  empty.cleanDrawingGraph();
  EXPECT_EQ(empty.getName(), "");
  EXPECT_FALSE(empty.findNetworkElementFromId("glc").isValid());
}

TEST_F(Drawable, DeletingTheNetworkRootOrTheDocumentDoesNotCrash) {
  tlp::Graph *networkRoot = network->getSuperGraph();
  // Network and drawing both lie under this graph, so one call destroys both while net still
  // refers to them.
  networkRoot->getSuperGraph()->delAllSubGraphs(networkRoot);
  EXPECT_FALSE(net->hasDecoratedGraph());
  EXPECT_EQ(net->getDrawingGraph(), nullptr);
  net->cleanDrawingGraph();
  EXPECT_EQ(net->numberOfNodes(), 0u);

  std::unique_ptr<tlp::Graph> other(tlp::newGraph());
  tlp::Graph *g = other->addSubGraph("net");
  g->addSubGraph("P");
  DrawableNetworkImpl second(g, other->addSubGraph("drawing"));
  // Here the whole hierarchy goes at once, with the network and the drawing directly under its
  // root.
  other.reset();
  EXPECT_EQ(second.getDrawingGraph(), nullptr);
  EXPECT_FALSE(second.hasDecoratedGraph());
  EXPECT_TRUE(second.getState().exists("drawingGraphSynchronizer"));
}

TEST_F(Drawable, RebuiltAfterAProjectSaveAndReopen) {
  QString path = QDir(vvtest::tempDir()).filePath("network.vvz");
  ASSERT_TRUE(vvplatform::ProjectFile::save(path, doc.get(), "Velmora Viz", net->getState()));
  vvplatform::ProjectContents contents;
  ASSERT_TRUE(vvplatform::ProjectFile::open(path, contents));
  // The test takes over the opened graph here, ahead of rebuilt, so that rebuilt is destroyed
  // first.
  std::unique_ptr<tlp::Graph> reopened(contents.graph);
  DrawableNetworkImpl rebuilt(reopened.get(), contents.controllerData);
  ASSERT_TRUE(rebuilt.hasDecoratedGraph());
  ASSERT_NE(rebuilt.getDrawingGraph(), nullptr);
  EXPECT_EQ(rebuilt.getName(), "e_coli");
  EXPECT_EQ(rebuilt.getCluster("P1")->numberOfNodes(), 1u);
  // n[1] comes from the first document; comparing it works because a node is just an id, which
  // must survive saving and loading.
  EXPECT_EQ(rebuilt.findNetworkElementFromId("HEX1"), n[1]);
  tlp::Graph *created = rebuilt.createCluster("After reopening", nullptr, nullptr);
  ASSERT_NE(created, nullptr);
  EXPECT_NE(::findSubGraph(rebuilt.getDrawingGraph(), "After reopening"), nullptr);
  // Removal must be followed too, not just creation.
  rebuilt.getDecoratedGraph()->delNode(n[0]);
  EXPECT_FALSE(rebuilt.getDrawingGraph()->isElement(n[0]));
}

} // namespace
