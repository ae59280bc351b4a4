#include "NetworkElementsNumberLabel.h"

#include <memory>

#include <tulip/BooleanProperty.h>
#include <tulip/Graph.h>

#include "DrawableNetworkImpl.h"
#include "VelmoraVizConstants.h"

#include <gtest/gtest.h>

namespace {

// A document root with a network of five nodes and four edges (a path) and
// its drawing graph, shown through a drawable network.
class CountsLabel : public ::testing::Test {
protected:
  void SetUp() override {
    doc.reset(tlp::newGraph());
    tlp::Graph *networkRoot = doc->addSubGraph("elements")->addSubGraph("MetabolicNetworkGraphRoot");
    network = networkRoot->addSubGraph("e_coli core");
    network->addNodes(5, n);
    for (int i = 0; i < 4; ++i)
      e.push_back(network->addEdge(n[i], n[i + 1]));
    network->setAttribute("name", std::string("e_coli core"));
    drawing = networkRoot->addSubGraph("drawing");
    net = std::make_unique<DrawableNetworkImpl>(network, drawing);
  }
  void TearDown() override {
    label.reset();
    net.reset();
    doc.reset();
  }
  tlp::BooleanProperty *selection() {
    return doc->getLocalProperty<tlp::BooleanProperty>(VIEWSELECTION);
  }

  std::unique_ptr<tlp::Graph> doc;
  tlp::Graph *network = nullptr, *drawing = nullptr;
  std::vector<tlp::node> n;
  std::vector<tlp::edge> e;
  std::unique_ptr<DrawableNetworkImpl> net;
  std::unique_ptr<NetworkElementsNumberLabel> label{new NetworkElementsNumberLabel};
};

TEST_F(CountsLabel, WithoutASelectionPropertyShowsTheTotalsOnly) {
  if (network->existProperty(VIEWSELECTION))
    network->getProperty(VIEWSELECTION)->getGraph()->delLocalProperty(VIEWSELECTION);
  ASSERT_FALSE(network->existProperty(VIEWSELECTION));
  label->setNetwork(net.get());
  EXPECT_EQ(label->nameText(), "<b>e_coli core</b>");
  EXPECT_EQ(label->countText(), "Nodes : 5 Edges : 4");
}

TEST_F(CountsLabel, FollowsTheSelectionAndTheNetwork) {
  tlp::BooleanProperty *selected = selection();
  label->setNetwork(net.get());
  EXPECT_EQ(label->countText(), "Nodes : 5 Edges : 4");

  selected->setEdgeValue(e[1], true);
  EXPECT_EQ(label->countText(), "Nodes : 5 Edges : 4 (1)");
  selected->setNodeValue(n[0], true);
  selected->setNodeValue(n[3], true);
  EXPECT_EQ(label->countText(), "Nodes : 5 (2) Edges : 4 (1)");
  // Elements selected outside the network are not counted.
  tlp::node outside = doc->addNode();
  selected->setNodeValue(outside, true);
  EXPECT_EQ(label->countText(), "Nodes : 5 (2) Edges : 4 (1)");

  // Changes of the network itself, held or not.
  net->createCluster("Glycolysis", nullptr, nullptr); // a facade operation tells its observers
  network->addNode();
  EXPECT_EQ(label->countText(), "Nodes : 6 (2) Edges : 4 (1)");
  tlp::Observable::holdObservers();
  selected->setAllNodeValue(false);
  selected->setAllEdgeValue(false);
  network->addEdge(n[0], n[4]);
  EXPECT_EQ(label->countText(), "Nodes : 6 (2) Edges : 4 (1)");
  tlp::Observable::unholdObservers();
  EXPECT_EQ(label->countText(), "Nodes : 6 Edges : 5");
}

TEST_F(CountsLabel, ANullNetworkEmptiesTheNameAndStopsObserving) {
  tlp::BooleanProperty *selected = selection();
  label->setNetwork(net.get());
  label->setNetwork(nullptr);
  EXPECT_EQ(label->nameText(), "");
  EXPECT_EQ(label->countText(), "Nodes : 5 Edges : 4");
  // Neither the network nor its selection is observed any more.
  selected->setNodeValue(n[1], true);
  network->addNode();
  EXPECT_EQ(label->countText(), "Nodes : 5 Edges : 4");
}

TEST_F(CountsLabel, TheDestructionOfTheNetworkEmptiesTheName) {
  selection();
  label->setNetwork(net.get());
  net.reset();
  EXPECT_EQ(label->getNetwork(), nullptr);
  EXPECT_EQ(label->nameText(), "");
  EXPECT_EQ(label->countText(), "Nodes : 5 Edges : 4");
  selection()->setNodeValue(n[1], true); // no longer observed

  // A deleted selection property leaves the network counted without it.
  net = std::make_unique<DrawableNetworkImpl>(network, drawing);
  label->setNetwork(net.get());
  EXPECT_EQ(label->countText(), "Nodes : 5 (1) Edges : 4");
  doc->delLocalProperty(VIEWSELECTION);
  network->addNode();
  EXPECT_EQ(label->nameText(), "<b>e_coli core</b>");
  EXPECT_EQ(label->countText(), "Nodes : 6 Edges : 4");
  label.reset(); // stops observing without touching the deleted property
}

} // namespace
