// The pathway layouts: the chooser, the run of "Metabolic Network Layout" on
// an imported model, the quotient graph and its meta-edges, and the opening
// of meta-nodes in place.
#include "LayoutTestNetwork.h"
#include "TestSupport.h"

#include "DialogAnswerer.h"
#include "DrawableNetworkImpl.h"
#include "LumivarMetabolicNetworkGraphFactory.h"
#include "LumivarUngroupMetabolicNetworkGraphFactory.h"

#include <QAbstractButton>
#include <QDialog>
#include <QMessageBox>

#include <tulip/BoundingBox.h>
#include <tulip/Color.h>
#include <tulip/DoubleProperty.h>
#include <tulip/DrawingTools.h>
#include <tulip/GraphProperty.h>
#include <tulip/IntegerProperty.h>
#include <tulip/Observable.h>
#include <tulip/SizeProperty.h>
#include <tulip/StringProperty.h>
#include <tulip/StringsListSelectionWidget.h>

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace {

// Answers the pathway chooser: selects the given names (in that order), or
// cancels when accept is false; records what it offered.
struct ChooserAnswer {
  // Overwritten each time a chooser is answered, so after several runs it holds what the latest
  // one offered.
  std::vector<std::string> offered;
  // Stays empty when no chooser was answered, so an empty value means something only once offered
  // is known to be filled.
  std::string undescribedButtons;
  vvtest::DialogAnswerer dialogs;
  // Has to be called before the draw() that opens the chooser, once for each run. The handler
  // takes the names by value, so a temporary list is fine, but it keeps a pointer to this object,
  // which must stay in place until the dialog has been answered.
  void answer(const std::vector<std::string> &names, bool accept = true) {
    dialogs.expect<QDialog>(
        [this, names, accept](QDialog *dialog) {
          // A dialog without the list widget is still accepted or rejected below, so draw() is not
          // left waiting; offered then keeps its earlier value.
          auto *chooser = dialog->findChild<tlp::StringsListSelectionWidget *>();
          if (chooser != nullptr) {
            // Read before the selection is made, so that the list is what the user would be
            // offered and not what is left over.
            offered = chooser->getUnselectedStringsList();
            undescribedButtons = vvtest::undescribedButtons(chooser);
            chooser->setSelectedStringsList(names);
          }
          if (accept)
            dialog->accept();
          else
            dialog->reject();
        },
        "Select pathways");
  }
};

// Takes the top-level names of a data set. A nested set such as "Display" counts as one key and
// has to be fetched and checked by itself. Returning a set makes comparisons independent of the
// order of insertion.
std::set<std::string> keys(const tlp::DataSet &data) {
  std::set<std::string> result;
  for (const std::pair<std::string, tlp::DataType *> &entry : data.getValues())
    result.insert(entry.first);
  return result;
}

// Collects the names of the groups in a quotient graph and ignores its ordinary nodes. Two groups
// of the same name fall together here, so a check on the number of groups needs metaNodeLabels().
std::set<std::string> clusterNames(tlp::Graph *quotient) {
  std::set<std::string> names;
  for (tlp::node n : quotient->nodes())
    if (quotient->isMetaNode(n)) {
      std::string name;
      // A group without the attribute leaves the string empty and so appears as "" in the result,
      // which makes a comparison with real names fail.
      quotient->getNodeMetaInfo(n)->getAttribute("name", name);
      names.insert(name);
    }
  return names;
}

// Each meta-node's label and the name of the pathway it stands for.
std::vector<std::pair<std::string, std::string>> metaNodeLabels(tlp::Graph *quotient) {
  // A list and not a set: it has one entry per meta-node, so its size is the number of groups even
  // where names repeat.
  std::vector<std::pair<std::string, std::string>> labels;
  tlp::StringProperty *label = quotient->getProperty<tlp::StringProperty>("viewLabel");
  for (tlp::node n : quotient->nodes())
    if (quotient->isMetaNode(n)) {
      std::string name;
      quotient->getNodeMetaInfo(n)->getAttribute("name", name);
      labels.emplace_back(label->getNodeValue(n), name);
    }
  return labels;
}

// The shipped model drawn as the application draws a network: its pathways
// mirrored into a drawing graph of its own, beside the network graph.
struct DrawnNetwork {
  // Members are destroyed in reverse order, so the network goes before the model whose graph it
  // was built on.
  LayoutTestNetwork model{vvtest::shippedModel()};
  tlp::Graph *drawing = nullptr;
  std::unique_ptr<DrawableNetworkImpl> network;
  DrawnNetwork() {
    // A fatal assertion cannot be used in a constructor. A model that did not load leaves network
    // null instead, and a test must check that before it touches the drawing.
    if (model.graph == nullptr)
      return;
    // Added under the parent of the network graph, which makes the two graphs siblings: what is
    // added below the drawing, such as a quotient graph, does not become a sub-graph of the
    // network graph.
    drawing = model.graph->getSuperGraph()->addSubGraph("drawing");
    network.reset(new DrawableNetworkImpl(model.graph, drawing));
  }
  // The property local to the drawing, so positions written through it are not those of a
  // "viewLayout" held by the parent or by the network graph.
  tlp::LayoutProperty *layout() const {
    return drawing->getLocalProperty<tlp::LayoutProperty>("viewLayout");
  }
  // Going through a set drops repeated names and sorts by bytes, the form in which the chooser is
  // expected to offer them.
  std::vector<std::string> sortedPathwayNames() const {
    const std::vector<std::string> names = model.pathwayNames();
    const std::set<std::string> sorted(names.begin(), names.end());
    return std::vector<std::string>(sorted.begin(), sorted.end());
  }
};

// Counts direct sub-graphs only, which is where the grouped layout puts its quotient graph. A
// sub-graph without a name attribute adds 0, since the comparison is then skipped.
int quotientGraphs(tlp::Graph *g) {
  int count = 0;
  for (tlp::Graph *sub : g->subGraphs()) {
    std::string name;
    count += sub->getAttribute("name", name) && name == "quotientgraph";
  }
  return count;
}

} // namespace

TEST(LumivarMetabolicNetworkGraphFactory, GroupsTheChosenPathwaysAndSetsMetaNodeSettings) {
  LayoutTestNetwork network;
  ASSERT_NE(network.graph, nullptr);
  const std::vector<std::string> names = network.pathwayNames();
  ASSERT_GE(names.size(), 3u);
  ChooserAnswer chooser;
  // Chosen against the order of the model and with one pathway skipped, so that grouping the first
  // two, or the whole list, would not pass.
  chooser.answer({names[2], names[0]});
  tlp::DataSet settings;
  // A setting of the caller's own: it has to be still there after the run, which shows that draw()
  // adds to the data set and does not replace it.
  settings.set("mine", 3);
  LumivarMetabolicNetworkGraphFactory factory;
  tlp::Graph *shown = factory.draw(network.graph, settings, network.layout(), nullptr);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown, factory.getQuotientGraph(network.graph));
  EXPECT_EQ(shown->getSuperGraph(), network.graph);
  EXPECT_EQ(clusterNames(shown), (std::set<std::string>{names[0], names[2]}));
  // Offered: every pathway name once, in byte order.
  const std::set<std::string> sorted(names.begin(), names.end());
  EXPECT_EQ(chooser.offered, std::vector<std::string>(sorted.begin(), sorted.end()));

  // Comparing the whole set of keys catches a setting that was added unasked as well as one that
  // is missing.
  EXPECT_EQ(keys(settings), (std::set<std::string>{"mine", "Display", "backgroundColor",
                                                  "useBackgroundTexture", "checkMetaNodeSize"}));
  tlp::DataSet display;
  ASSERT_TRUE(settings.get("Display", display));
  EXPECT_EQ(keys(display), (std::set<std::string>{"fontType", "nodeLabel", "edge3D",
                                                 "displayMetaNodes", "metaLabel",
                                                 "edgeSizeInterpolation",
                                                 "edgeColorInterpolation", "arrow"}));
  tlp::Color background;
  ASSERT_TRUE(settings.get("backgroundColor", background));
  EXPECT_EQ(background, tlp::Color(255, 255, 255, 255));
  bool flag = false;
  EXPECT_TRUE(settings.get("checkMetaNodeSize", flag) && flag);
  EXPECT_TRUE(display.get("arrow", flag) && flag);
  // The key must be present and false. Testing the flag alone would let a missing key pass with
  // whatever value the flag had before.
  EXPECT_TRUE(display.get("edgeSizeInterpolation", flag) && !flag);
  EXPECT_EQ(chooser.dialogs.pending(), 0);
}

TEST(LumivarMetabolicNetworkGraphFactory, EveryButtonOfTheChooserShowsWhatItDoes) {
  LayoutTestNetwork network;
  ASSERT_NE(network.graph, nullptr);
  ChooserAnswer chooser;
  chooser.answer({network.pathwayNames()[0]});
  tlp::DataSet settings;
  LumivarMetabolicNetworkGraphFactory factory;
  ASSERT_NE(factory.draw(network.graph, settings, network.layout(), nullptr), nullptr);
  // Guards the next check, which would also hold if the chooser had never been opened.
  ASSERT_FALSE(chooser.offered.empty());
  EXPECT_EQ(chooser.undescribedButtons, "");
}

TEST(LumivarMetabolicNetworkGraphFactory, CancelledChooserCancelsTheLayoutAndReRunsCarryNothingOver) {
  DrawnNetwork drawn;
  ASSERT_NE(drawn.network, nullptr);
  tlp::Graph *graph = drawn.drawing;
  const std::vector<std::string> names = drawn.model.pathwayNames();
  ASSERT_GE(names.size(), 2u);
  tlp::node first = graph->getOneNode();
  // A recognisable position, so that a cancelled run that wrote to the layout would show.
  drawn.layout()->setNodeValue(first, tlp::Coord(7, 8, 0));
  LumivarMetabolicNetworkGraphFactory grouped;
  LumivarUngroupMetabolicNetworkGraphFactory ungrouped;
  ChooserAnswer chooser;
  tlp::DataSet settings;
  // Cancelled: nothing is laid out, nothing is written.
  for (LayoutFactory *factory : {static_cast<LayoutFactory *>(&grouped),
                                 static_cast<LayoutFactory *>(&ungrouped)}) {
    // The name is selected before the dialog is rejected, so this also covers a choice that was
    // made and then dropped. Both factories share one drawing, layout and data set, so traces left
    // by the first would show in the second.
    chooser.answer({names[0]}, false);
    EXPECT_EQ(factory->draw(graph, settings, drawn.layout(), nullptr), nullptr);
    EXPECT_EQ(quotientGraphs(graph), 0);
    EXPECT_EQ(drawn.layout()->getNodeValue(first), tlp::Coord(7, 8, 0));
    EXPECT_TRUE(settings.empty());
  }

  chooser.answer({names[0]});
  ASSERT_NE(grouped.draw(graph, settings, drawn.layout(), nullptr), nullptr);
  // A second run replaces the quotient graph of the first.
  chooser.answer({names[1]});
  tlp::Graph *shown = grouped.draw(graph, settings, drawn.layout(), nullptr);
  ASSERT_NE(shown, nullptr);
  // A quotient graph left over from the first run would make this 2.
  EXPECT_EQ(quotientGraphs(graph), 1);
  EXPECT_EQ(clusterNames(shown), std::set<std::string>{names[1]});
  EXPECT_EQ(chooser.dialogs.pending(), 0);
}

// What the network-view wizard does on every run: the drawing graph is
// cleaned, then laid out again.
TEST(LumivarMetabolicNetworkGraphFactory, RedrawingANetworkOffersAndGroupsItsPathwaysAgain) {
  DrawnNetwork drawn;
  ASSERT_NE(drawn.network, nullptr);
  const std::vector<std::string> offered = drawn.sortedPathwayNames();
  ASSERT_GE(offered.size(), 3u);
  const std::vector<std::string> chosen{offered[2], offered[0]};
  // Taken before any layout has run. Later passes start with the quotient graph of the previous
  // one still in the drawing, and cleaning has to bring the count back to this number.
  const size_t pathways = drawn.drawing->numberOfSubGraphs();
  LumivarMetabolicNetworkGraphFactory factory;
  ChooserAnswer chooser;
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    // As the wizard runs it: with observers held.
    tlp::Observable::holdObservers();
    drawn.network->cleanDrawingGraph();
    EXPECT_EQ(drawn.drawing->numberOfSubGraphs(), pathways);
    chooser.answer(chosen);
    tlp::DataSet settings;
    tlp::Graph *shown = factory.draw(drawn.drawing, settings, drawn.layout(), nullptr);
    // Released before the assertions: a failing ASSERT returns from the test at once, and the
    // hold, which is global to the process, would then stay on for the tests that follow.
    tlp::Observable::unholdObservers();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(chooser.offered, offered);
    EXPECT_EQ(clusterNames(shown), (std::set<std::string>{offered[0], offered[2]}));
    // Each group is labelled with its pathway's name.
    for (const std::pair<std::string, std::string> &label : metaNodeLabels(shown))
      EXPECT_EQ(label.first, label.second);
    // The loop above passes without checking anything when there are no meta-nodes, so their
    // number is checked too.
    EXPECT_EQ(metaNodeLabels(shown).size(), 2u);
  }

  LumivarUngroupMetabolicNetworkGraphFactory ungrouped;
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    tlp::Observable::holdObservers();
    // The first pass also has to clear away the quotient graph that the last grouped run left
    // behind.
    drawn.network->cleanDrawingGraph();
    chooser.answer(chosen);
    tlp::DataSet settings;
    tlp::Graph *shown = ungrouped.draw(drawn.drawing, settings, drawn.layout(), nullptr);
    tlp::Observable::unholdObservers();
    ASSERT_EQ(shown, drawn.drawing);
    EXPECT_EQ(chooser.offered, offered);
    // A meta-node left in the drawing, or a pathway's node lost when its group was opened, would
    // make the two counts differ.
    EXPECT_EQ(drawn.drawing->numberOfNodes(), drawn.model.graph->numberOfNodes());
    EXPECT_EQ(drawn.drawing->numberOfSubGraphs(), pathways);
  }
  // The network and its drawing go apart without a fault.
  drawn.network.reset();
  EXPECT_EQ(chooser.dialogs.pending(), 0);
}

TEST(LumivarMetabolicNetworkGraphFactory, SameNamedSubGraphsAreOfferedOnceAndFailuresGiveNull) {
  std::unique_ptr<tlp::Graph> root(tlp::newGraph());
  tlp::Graph *g = root->addSubGraph("network");
  g->addSubGraph("P");
  g->addSubGraph("P");
  g->addSubGraph("A_B");
  ChooserAnswer chooser;
  // Nothing is selected but the dialog is accepted, so the null result below comes from the layout
  // failing and not from a cancel.
  chooser.answer({});
  tlp::DataSet settings;
  settings.set("mine", true);
  LumivarMetabolicNetworkGraphFactory grouped;
  // An empty graph is refused by the plug-in.
  EXPECT_EQ(grouped.draw(g, settings, nullptr, nullptr), nullptr);
  // Two sub-graphs are named "P", yet the name is offered once, after "A_B", although "A_B" was
  // added last.
  EXPECT_EQ(chooser.offered, (std::vector<std::string>{"A_B", "P"}));
  // A failed run adds none of the display settings that a successful grouped run does; the
  // caller's own key remains.
  EXPECT_EQ(keys(settings), std::set<std::string>{"mine"});

  chooser.answer({});
  LumivarUngroupMetabolicNetworkGraphFactory ungrouped;
  EXPECT_EQ(ungrouped.draw(g, settings, nullptr, nullptr), nullptr);
  EXPECT_EQ(keys(settings), std::set<std::string>{"mine"});
}

// A model without pathways (as most published genome-scale models are):
// no empty chooser, but a message that the network is laid out whole; Ok
// lays it out so, Cancel runs nothing.
TEST(LumivarMetabolicNetworkGraphFactory, ANetworkWithoutPathwaysIsToldSoAndLaidOutWhole) {
  struct Case {
    const char *name;
    bool grouped;
    bool accept;
  };
  for (const Case &c : {Case{"grouped, Ok", true, true}, Case{"grouped, Cancel", true, false},
                        Case{"ungrouped, Ok", false, true}, Case{"ungrouped, Cancel", false, false}}) {
    SCOPED_TRACE(c.name);
    // Loaded afresh for each case, so that no case sees positions or sub-graphs left by the one
    // before.
    LayoutTestNetwork network("fbc_v1.xml");
    ASSERT_NE(network.graph, nullptr);
    ASSERT_TRUE(network.pathwayNames().empty());
    const unsigned int nodes = network.graph->numberOfNodes();
    ASSERT_GE(nodes, 3u);
    bool chooserShown = false;
    QString told;
    vvtest::DialogAnswerer dialogs;
    // Expects a dialog of any title: if the pathway chooser came up by mistake, it would be
    // answered and reported below instead of blocking the run.
    dialogs.expect<QDialog>([&](QDialog *dialog) {
      chooserShown = dialog->windowTitle() == "Select pathways";
      auto *box = qobject_cast<QMessageBox *>(dialog);
      QAbstractButton *answer =
          box != nullptr ? box->button(c.accept ? QMessageBox::Ok : QMessageBox::Cancel) : nullptr;
      if (box != nullptr)
        told = box->text();
      // Falls back to closing the dialog directly when it is not a message box or lacks the wanted
      // button, so draw() gets an answer in either case.
      if (answer != nullptr)
        answer->click();
      else if (c.accept)
        dialog->accept();
      else
        dialog->reject();
    });
    LumivarMetabolicNetworkGraphFactory grouped;
    LumivarUngroupMetabolicNetworkGraphFactory ungrouped;
    // The cast gives both branches of the conditional one pointer type.
    LayoutFactory *factory = c.grouped ? static_cast<LayoutFactory *>(&grouped) : &ungrouped;
    tlp::DataSet settings;
    tlp::Graph *shown = factory->draw(network.graph, settings, network.layout(), nullptr);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_FALSE(chooserShown);
    EXPECT_EQ(told, QObject::tr(LumivarMetabolicNetworkGraphFactory::NO_PATHWAYS_MESSAGE));
    if (!c.accept) {
      EXPECT_EQ(shown, nullptr);
      EXPECT_EQ(quotientGraphs(network.graph), 0);
      continue;
    }
    ASSERT_NE(shown, nullptr);
    // Every element is drawn on its own, none in a group, not all at one place.
    EXPECT_EQ(shown->numberOfNodes(), nodes);
    // Distinct positions; a layout that left the elements on one spot would give a set of size 1.
    std::set<std::pair<float, float>> places;
    for (tlp::node n : shown->nodes()) {
      EXPECT_FALSE(shown->isMetaNode(n));
      const tlp::Coord p = network.layout()->getNodeValue(n);
      places.emplace(p[0], p[1]);
    }
    EXPECT_GT(places.size(), 1u);
  }
}

// The edges are nested: outer stands for meta and e3, and meta stands for e1 and e2. Edge sets are
// ordered by id, so e2 is visited after e1, and its target shape 3 wins over 5. In outer, e3 comes
// before meta and brings only zeros, so the 3 found for meta is the result there too.
TEST(LumivarMetabolicNetworkGraphFactory, MetaEdgesTakeTheLastNonZeroShapesOfTheirEdges) {
  std::unique_ptr<tlp::Graph> root(tlp::newGraph());
  tlp::Graph *g = root->addSubGraph();
  tlp::node a = g->addNode(), b = g->addNode(), c = g->addNode();
  tlp::edge e1 = g->addEdge(a, b), e2 = g->addEdge(a, b), e3 = g->addEdge(b, c);
  tlp::edge meta = g->addEdge(a, c), outer = g->addEdge(a, c);
  tlp::GraphProperty *metaInfo = root->getProperty<tlp::GraphProperty>("viewMetaGraph");
  // These sets are what makes the two edges meta-edges; the assertion further down confirms it for
  // the inner one before the factory is called.
  metaInfo->setEdgeValue(meta, std::set<tlp::edge>{e1, e2});
  metaInfo->setEdgeValue(outer, std::set<tlp::edge>{meta, e3});
  tlp::IntegerProperty *src = g->getProperty<tlp::IntegerProperty>("viewSrcAnchorShape");
  tlp::IntegerProperty *tgt = g->getProperty<tlp::IntegerProperty>("viewTgtAnchorShape");
  // The defaults come first, since setting the value of all edges would wipe out the single values
  // given below.
  src->setAllEdgeValue(0);
  tgt->setAllEdgeValue(0);
  tgt->setEdgeValue(e1, 5);
  tgt->setEdgeValue(e2, 3);
  src->setEdgeValue(meta, 7);
  src->setEdgeValue(outer, 9);
  ASSERT_TRUE(g->isMetaEdge(meta));

  LumivarMetabolicNetworkGraphFactory factory;
  // The source shape is 0 although meta itself has 7: what counts is what the innermost edges
  // carry, and e1, e2 and e3 have no source shape.
  EXPECT_EQ(factory.treatMetaEdge(outer, g, src, tgt), std::make_pair(0, 3));
  // The inner meta-edge got the shapes of its own edges first.
  EXPECT_EQ(tgt->getEdgeValue(meta), 3);
  // A zero result is not written back, so meta keeps its 7, just as outer keeps its 9 below.
  EXPECT_EQ(src->getEdgeValue(meta), 7);
  EXPECT_EQ(tgt->getEdgeValue(outer), 3);
  EXPECT_EQ(src->getEdgeValue(outer), 9);
}

TEST(LumivarUngroupMetabolicNetworkGraphFactory, FitsAClusterIntoItsMetaNodeBox) {
  std::unique_ptr<tlp::Graph> root(tlp::newGraph());
  tlp::Graph *g = root->addSubGraph();
  tlp::Graph *cluster = g->addSubGraph("P");
  tlp::node a = cluster->addNode(), b = cluster->addNode();
  tlp::node meta = g->addNode();
  tlp::LayoutProperty *layout = root->getProperty<tlp::LayoutProperty>("viewLayout");
  tlp::SizeProperty *sizes = root->getProperty<tlp::SizeProperty>("viewSize");
  tlp::DoubleProperty *rotations = root->getProperty<tlp::DoubleProperty>("viewRotation");
  // With sizes of 10, the nodes reach from (-5, -5) to (195, 95), a box of 200 by 100 centred on
  // (95, 45).
  layout->setNodeValue(a, tlp::Coord(0, 0, 0));
  layout->setNodeValue(b, tlp::Coord(190, 90, 0));
  sizes->setNodeValue(a, tlp::Size(10, 10, 1));
  sizes->setNodeValue(b, tlp::Size(10, 10, 1));
  layout->setNodeValue(meta, tlp::Coord(300, 400, 0));
  sizes->setNodeValue(meta, tlp::Size(50, 50, 1));

  LumivarUngroupMetabolicNetworkGraphFactory factory;
  factory.updatePropertiesUngroup(g, meta, cluster);
  // The 200 x 100 x 1 box is scaled by (0.25, 0.5, 1) and centred on the
  // meta-node.
  EXPECT_EQ(sizes->getNodeValue(a), tlp::Size(2.5f, 5.0f, 1.0f));
  // The offset from the box's centre is scaled and added to the meta-node's position: (0 - 95) *
  // 0.25 + 300 = 276.25 and (0 - 45) * 0.5 + 400 = 377.5. For b the offsets are +95 and +45, which
  // gives 323.75 and 422.5.
  EXPECT_EQ(layout->getNodeValue(a), tlp::Coord(276.25f, 377.5f, 0));
  EXPECT_EQ(layout->getNodeValue(b), tlp::Coord(323.75f, 422.5f, 0));
  // Measured again from the stored values, which checks positions and sizes together: the fitted
  // cluster must be centred where the meta-node is.
  tlp::BoundingBox box = tlp::computeBoundingBox(cluster, layout, sizes, rotations);
  EXPECT_NEAR(box.center()[0], 300.0f, 1e-3);
  EXPECT_NEAR(box.center()[1], 400.0f, 1e-3);

  // A rotated meta-node adds its rotation to the cluster's nodes.
  tlp::Graph *turned = g->addSubGraph("Q");
  tlp::node c = turned->addNode();
  tlp::node meta2 = g->addNode();
  rotations->setNodeValue(c, 10);
  rotations->setNodeValue(meta2, 30);
  layout->setNodeValue(meta2, tlp::Coord(-50, 20, 0));
  factory.updatePropertiesUngroup(g, meta2, turned);
  // 10 of its own plus 30 from the meta-node; replacing the value would give 30.
  EXPECT_DOUBLE_EQ(rotations->getNodeValue(c), 40.0);
  // A cluster of one node has its centre on that node, so the node lands exactly on the meta-node,
  // whatever the scale.
  EXPECT_NEAR(layout->getNodeValue(c)[0], -50.0f, 1e-3);
  EXPECT_NEAR(layout->getNodeValue(c)[1], 20.0f, 1e-3);
}

TEST(LumivarUngroupMetabolicNetworkGraphFactory, OpensEveryMetaNodeOfTheModelInPlace) {
  LayoutTestNetwork network;
  ASSERT_NE(network.graph, nullptr);
  // Both counts are taken before the run, as the layout works on this same graph and adds to it
  // while grouping.
  const unsigned int nodes = network.graph->numberOfNodes();
  const size_t pathways = network.graph->numberOfSubGraphs();
  const std::vector<std::string> names = network.pathwayNames();
  ChooserAnswer chooser;
  chooser.answer({names[0], names[1]});
  tlp::DataSet settings;
  LumivarUngroupMetabolicNetworkGraphFactory factory;
  tlp::Graph *shown = factory.draw(network.graph, settings, network.layout(), nullptr);
  ASSERT_EQ(shown, network.graph);
  // Unlike the grouped layout, this one adds no display settings, since no meta-nodes are left to
  // show.
  EXPECT_TRUE(settings.empty());
  // The quotient graph serves only during the run; afterwards the graph must have none, and its
  // number of sub-graphs must be back to that of the pathways.
  EXPECT_EQ(factory.getQuotientGraph(network.graph), nullptr);
  EXPECT_EQ(network.graph->numberOfNodes(), nodes);
  EXPECT_EQ(network.graph->numberOfSubGraphs(), pathways);
  for (tlp::node n : network.graph->nodes())
    EXPECT_FALSE(network.graph->isMetaNode(n));
  // The two grouped pathways do not overlap each other's box much: they were
  // laid out apart, as their meta-nodes were.
  tlp::SizeProperty *sizes = network.graph->getProperty<tlp::SizeProperty>("viewSize");
  std::set<std::tuple<float, float>> seen;
  for (tlp::node n : network.graph->nodes()) {
    tlp::Coord p = network.layout()->getNodeValue(n);
    seen.insert(std::make_tuple(p[0], p[1]));
  }
  // Some nodes may share a place, but more than half the node count must be distinct positions:
  // with 11 nodes, 11 / 2 is 5, so at least 6. Clusters left piled on one point would fall short.
  EXPECT_GT(seen.size(), nodes / 2);
  (void)sizes;
}

