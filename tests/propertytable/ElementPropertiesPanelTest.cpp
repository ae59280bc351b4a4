// The element properties panel bound to a graph: one node's listed (or all)
// properties as typed read-only cells, following the graph's changes,
// cleared when the node or the graph goes, and the reaction's reactants and
// products shown as the names of their nodes.
#include "DynamicTypeHandlerInterface.h"
#include "ListItem.h"
#include "TestSupport.h"
#include "TulipTableWidgetItem.h"
#include "VelmoraVizElementPropertiesWidget.h"
#include "VelmoraVizTableWidget.h"

#include <QHeaderView>
#include <QTest>

#include <tulip/BooleanProperty.h>
#include <tulip/ColorProperty.h>
#include <tulip/DoubleProperty.h>
#include <tulip/Graph.h>
#include <tulip/IntegerProperty.h>
#include <tulip/StringProperty.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace tlpInt;

namespace {

// A small network: nine compounds and one reaction consuming nodes 3 and 7
// and producing nothing.
class ElementPanelTest : public testing::Test {
protected:
  void SetUp() override {
    graph = tlp::newGraph();
    name = graph->getLocalProperty<tlp::StringProperty>("name");
    id = graph->getLocalProperty<tlp::StringProperty>("id");
    reactants = graph->getLocalProperty<tlp::IntegerVectorProperty>("listOfReactants");
    products = graph->getLocalProperty<tlp::IntegerVectorProperty>("listOfProducts");
    for (int i = 0; i < 9; ++i) {
      tlp::node n = graph->addNode();
      nodes.push_back(n);
      name->setNodeValue(n, "compound " + std::to_string(i));
      id->setNodeValue(n, "C" + std::to_string(i));
    }
    reaction = graph->addNode();
    name->setNodeValue(reaction, "hexokinase");
    id->setNodeValue(reaction, "R1");
    reactants->setNodeValue(reaction, std::vector<int>{3, 7});
    edge = graph->addEdge(nodes[3], reaction);
    panel = std::make_unique<VelmoraVizElementPropertiesWidget>();
    panel->resize(400, 300);
  }
  void TearDown() override {
    panel.reset();
    delete graph;
  }

  // The dock's way: listed mode, double-click trigger, the root graph, then
  // a list and a node.
  void showLikeTheDock(const QStringList &list, tlp::node n) {
    panel->setDisplayMode(tlp::NODE);
    panel->setDisplayAllProperties(false);
    panel->propertyTable->setEditTriggers(QAbstractItemView::DoubleClicked);
    panel->setGraph(graph);
    panel->setNodeListedProperties(list);
    panel->setCurrentNode(graph, n);
  }
  QTableWidget *table() const {
    return panel->propertyTable;
  }
  QString text(int row, int column) const {
    QTableWidgetItem *item = table()->item(row, column);
    return item ? item->text() : QString("<none>");
  }
  QString header(int column) const {
    QTableWidgetItem *item = table()->horizontalHeaderItem(column);
    return item ? item->text() : QString("<none>");
  }
  QStringList names(int row) const {
    QStringList result;
    ListItem *list = dynamic_cast<ListItem *>(table()->item(row, 1));
    if (!list)
      return {"<not a list>"};
    for (unsigned int i = 0; i < list->getHandler()->size(); ++i)
      result << QString::fromStdString(list->getHandler()->get(i));
    return result;
  }
  // The table refreshes from a queued call: handled once no event is
  // pending.
  static void settle() {
    EXPECT_TRUE(vvtest::settle());
  }

  tlp::Graph *graph = nullptr;
  tlp::StringProperty *name = nullptr;
  tlp::StringProperty *id = nullptr;
  tlp::IntegerVectorProperty *reactants = nullptr;
  tlp::IntegerVectorProperty *products = nullptr;
  std::vector<tlp::node> nodes;
  tlp::node reaction;
  tlp::edge edge;
  std::unique_ptr<VelmoraVizElementPropertiesWidget> panel;
};

} // namespace

TEST_F(ElementPanelTest, NewPanelAndTheDocksGraph) {
  EXPECT_EQ(QString("No element selected"), panel->label->text());
  EXPECT_EQ(QString("Property"), header(0));
  EXPECT_EQ(QString("Value"), header(1));
  EXPECT_EQ(0, table()->rowCount());
  EXPECT_EQ(nullptr, panel->getGraph());
  EXPECT_EQ(tlp::NODE, panel->getDisplayMode());
  EXPECT_TRUE(panel->getDisplayAllProperties());
  EXPECT_FALSE(table()->verticalHeader()->isVisible());
  EXPECT_EQ(QAbstractItemView::NoSelection, table()->selectionMode());
  EXPECT_EQ(QAbstractItemView::NoEditTriggers, table()->editTriggers());
  EXPECT_EQ(QString("VelmoraVizElementsPropertiesWidget"), panel->objectName());

  panel->setGraph(graph);
  EXPECT_EQ(graph, panel->getGraph());
  EXPECT_EQ(graph, static_cast<VelmoraVizTableWidget *>(table())->getGraph());
  EXPECT_EQ(QString("Property"), header(0));
  EXPECT_EQ(QString("Value"), header(1));
  EXPECT_EQ(QString("No element selected"), panel->label->text());
  EXPECT_EQ(0, table()->rowCount());
}

// The listed names, in order, one row each; a name the graph lacks shows
// with an empty value cell.
TEST_F(ElementPanelTest, ListedPropertiesOfOneNode) {
  struct Case {
    QStringList list;
    QStringList values; // "<none>" for no value cell
  } cases[] = {
      {{"id", "name", "compartment"}, {"C4", "compound 4", "<none>"}},
      {{}, {}},
      {{"name", "name"}, {"compound 4", "compound 4"}},
  };
  for (const Case &c : cases) {
    showLikeTheDock(c.list, nodes[4]);
    EXPECT_EQ(QString("Node %1").arg(nodes[4].id), panel->label->text());
    ASSERT_EQ(c.list.size(), table()->rowCount()) << c.list.join(",").toStdString();
    for (int r = 0; r < c.list.size(); ++r) {
      EXPECT_EQ(c.list[r], text(r, 0));
      EXPECT_EQ(c.values[r], text(r, 1)) << r;
    }
  }
}

// Value cells are typed views of the node's values, and neither they nor the
// name cells can be selected or edited, even with the dock's double click.
TEST_F(ElementPanelTest, TypedReadOnlyNodeCells) {
  graph->getLocalProperty<tlp::ColorProperty>("viewColor")
      ->setNodeValue(nodes[2], tlp::Color(255, 0, 0, 255));
  graph->getLocalProperty<tlp::BooleanProperty>("viewSelection")->setNodeValue(nodes[2], true);
  graph->getLocalProperty<tlp::DoubleProperty>("initialAmount")->setNodeValue(nodes[2], 2.5);
  showLikeTheDock({"viewColor", "viewSelection", "initialAmount", "name"}, nodes[2]);
  panel->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
  ASSERT_EQ(4, table()->rowCount());
  EXPECT_EQ(int(COLOR_ITEM), table()->item(0, 1)->type());
  EXPECT_EQ(int(SELECTION_ITEM), table()->item(1, 1)->type());
  EXPECT_EQ(int(PLAIN_ITEM), table()->item(2, 1)->type());
  EXPECT_EQ(QString("2.5"), text(2, 1));
  EXPECT_EQ(QString("compound 2"), text(3, 1));
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 2; ++c)
      EXPECT_EQ(Qt::ItemFlags(Qt::ItemIsEnabled), table()->item(r, c)->flags()) << r << c;

  QRect cell = table()->visualItemRect(table()->item(3, 1));
  QTest::mouseDClick(table()->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
  settle();
  // no cell editor opened in the table
  int editors = 0;
  for (QWidget *child : table()->viewport()->findChildren<QWidget *>())
    editors += child->isVisible() ? 1 : 0;
  EXPECT_EQ(0, editors);
  EXPECT_EQ(std::string("compound 2"), name->getNodeValue(nodes[2]));
}

// The shown node's values follow the graph; a change of another node, or a
// batch of changes, refreshes the table once the batch is over.
TEST_F(ElementPanelTest, FollowsChangesOfTheGraph) {
  showLikeTheDock({"name", "initialAmount", "listOfReactants"}, reaction);
  EXPECT_EQ(QString("<none>"), text(1, 1));

  name->setNodeValue(reaction, "glucokinase");
  settle();
  EXPECT_EQ(QString("glucokinase"), text(0, 1));

  // a listed property created later shows up
  graph->getLocalProperty<tlp::DoubleProperty>("initialAmount")->setNodeValue(reaction, 4);
  settle();
  EXPECT_EQ(QString("4"), text(1, 1));

  // a renamed reactant shows with its new name
  name->setNodeValue(nodes[7], "glucose");
  settle();
  EXPECT_EQ(QStringList({"compound 3", "glucose"}), names(2));
  reactants->setNodeValue(reaction, std::vector<int>{1});
  settle();
  EXPECT_EQ(QStringList({"compound 1"}), names(2));

  // setting every value at once
  name->setAllNodeValue("unnamed");
  settle();
  EXPECT_EQ(QString("unnamed"), text(0, 1));

  // a property deleted takes its value with it
  graph->delLocalProperty("initialAmount");
  settle();
  EXPECT_EQ(QString("<none>"), text(1, 1));
  EXPECT_EQ(QString("initialAmount"), text(1, 0));
}

// A row whose property the graph lacks never keeps a value of the list or
// node shown before.
TEST_F(ElementPanelTest, MissingPropertyLeavesNoEarlierValue) {
  showLikeTheDock({"id", "name"}, nodes[1]);
  EXPECT_EQ(QString("compound 1"), text(1, 1));
  panel->setNodeListedProperties({"id", "compartment"});
  EXPECT_EQ(QString("compartment"), text(1, 0));
  EXPECT_EQ(QString("<none>"), text(1, 1));
}

TEST_F(ElementPanelTest, DeletingTheShownNodeOrTheGraphClears) {
  showLikeTheDock({"id", "name"}, nodes[5]);
  graph->delNode(nodes[6]);
  EXPECT_EQ(2, table()->rowCount());
  EXPECT_EQ(QString("C5"), text(0, 1));

  graph->delNode(nodes[5]);
  EXPECT_EQ(QString("No element selected"), panel->label->text());
  EXPECT_EQ(0, table()->rowCount());
  EXPECT_FALSE(panel->isElementDisplayed());
  EXPECT_EQ(graph, panel->getGraph());
  settle();
  EXPECT_EQ(0, table()->rowCount());

  // still observing: the list and another node show again
  panel->setNodeListedProperties({"id"});
  panel->setCurrentNode(graph, nodes[8]);
  EXPECT_EQ(QString("C8"), text(0, 1));

  // the graph destroyed: nothing shown, no graph
  tlp::Graph *sub = graph->addSubGraph("pathway");
  sub->addNode(nodes[8]);
  panel->setGraph(sub);
  panel->setNodeListedProperties({"id", "name"});
  panel->setCurrentNode(sub, nodes[8]);
  EXPECT_EQ(QString("C8"), text(0, 1));
  graph->delSubGraph(sub);
  EXPECT_EQ(nullptr, panel->getGraph());
  EXPECT_EQ(QString("No element selected"), panel->label->text());
  EXPECT_EQ(0, table()->rowCount());
  // inherited properties still alive are not listened to any more
  name->setNodeValue(nodes[8], "late");
  settle();
  EXPECT_EQ(0, table()->rowCount());

  // and the whole document going
  showLikeTheDock({"id"}, nodes[8]);
  delete graph;
  graph = nullptr;
  EXPECT_EQ(nullptr, panel->getGraph());
  EXPECT_EQ(0, table()->rowCount());
  settle();
}

// Reactants and products are the names of their nodes, one 18-pixel line
// each; an empty list is one empty line.
TEST_F(ElementPanelTest, ReactantsAndProductsAsNodeNames) {
  showLikeTheDock({"listOfReactants", "listOfProducts", "id"}, reaction);
  panel->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
  panel->setCurrentNode(graph, reaction); // the refresh sizes the rows once shown
  ASSERT_EQ(int(LIST_ITEM), table()->item(0, 1)->type());
  EXPECT_EQ(QStringList({"compound 3", "compound 7"}), names(0));
  EXPECT_EQ(QStringList(), names(1));
  const int grid = table()->showGrid() ? 1 : 0;
  EXPECT_EQ(36 + grid, table()->rowHeight(0));
  EXPECT_EQ(18 + grid, table()->rowHeight(1));
  EXPECT_EQ(Qt::ItemFlags(Qt::ItemIsEnabled), table()->item(0, 1)->flags());

  // an id that is no node of the graph gets the default name
  reactants->setNodeValue(reaction, std::vector<int>{3, 999});
  panel->setCurrentNode(graph, reaction);
  EXPECT_EQ(QStringList({"compound 3", ""}), names(0));

  // a "listOfReactants" of another type is an ordinary cell
  tlp::Graph *other = tlp::newGraph();
  tlp::node n = other->addNode();
  other->getLocalProperty<tlp::StringProperty>("listOfReactants")->setNodeValue(n, "A + B");
  panel->setGraph(other);
  panel->setNodeListedProperties({"listOfReactants"});
  panel->setCurrentNode(other, n);
  EXPECT_EQ(int(PLAIN_ITEM), table()->item(0, 1)->type());
  EXPECT_EQ(QString("A + B"), text(0, 1));
  panel->setGraph(nullptr);
  delete other;
}

// A node of another graph: the panel observes that graph, the names still
// come from the graph given to setGraph.
TEST_F(ElementPanelTest, NodeOfAnotherGraphReadsNamesFromThePanelsGraph) {
  tlp::Graph *other = tlp::newGraph();
  other->getLocalProperty<tlp::StringProperty>("name")->setNodeValue(other->addNode(), "x");
  tlp::node r = other->addNode();
  other->getLocalProperty<tlp::IntegerVectorProperty>("listOfReactants")
      ->setNodeValue(r, std::vector<int>{3});
  showLikeTheDock({"listOfReactants"}, reaction);
  panel->setCurrentNode(other, r);
  EXPECT_EQ(other, panel->getGraph());
  // another graph empties the rows until a list is set again
  EXPECT_EQ(0, table()->rowCount());
  panel->setNodeListedProperties({"listOfReactants"});
  EXPECT_EQ(QStringList({"compound 3"}), names(0));
  other->delNode(r);
  EXPECT_EQ(0, table()->rowCount());
  EXPECT_EQ(QString("No element selected"), panel->label->text());
  panel->setGraph(nullptr);
  delete other;
}

TEST_F(ElementPanelTest, DisplayAllLocalThenInheritedProperties) {
  tlp::Graph *sub = graph->addSubGraph("pathway");
  sub->addNode(nodes[0]);
  sub->getLocalProperty<tlp::DoubleProperty>("weight")->setNodeValue(nodes[0], 1.5);
  sub->getLocalProperty<tlp::StringProperty>("comment")->setNodeValue(nodes[0], "key");
  panel->setGraph(sub);
  panel->setCurrentNode(sub, nodes[0]);
  // the 2 local ones first, then every inherited one (Tulip's view
  // properties among them)
  QStringList inherited;
  for (const std::string &p : sub->getInheritedProperties())
    inherited << QString::fromStdString(p);
  ASSERT_EQ(2 + inherited.size(), table()->rowCount());
  EXPECT_EQ(QString("comment"), text(0, 0));
  EXPECT_EQ(QString("key"), text(0, 1));
  EXPECT_EQ(QString("weight"), text(1, 0));
  EXPECT_EQ(QString("1.5"), text(1, 1));
  for (int r = 2; r < table()->rowCount(); ++r)
    EXPECT_EQ(inherited[r - 2], text(r, 0));
  EXPECT_TRUE(inherited.contains("name"));
  EXPECT_EQ(QString("compound 0"), text(2 + inherited.indexOf("name"), 1));
  const int rows = table()->rowCount();

  // a new property of the graph shows up
  sub->getLocalProperty<tlp::IntegerProperty>("degree");
  settle();
  EXPECT_EQ(rows + 1, table()->rowCount());

  // a mode switch forgets the node: display-all mode empties the table
  panel->setDisplayMode(tlp::EDGE);
  EXPECT_EQ(0, table()->rowCount());
}

TEST_F(ElementPanelTest, ListsAndModesAfterANewGraph) {
  showLikeTheDock({"id", "name"}, nodes[0]);
  panel->setGraph(graph);
  panel->setCurrentNode(graph, nodes[1]);
  EXPECT_EQ(0, table()->rowCount());
  panel->setNodeListedProperties({"id", "name"});
  panel->setCurrentNode(graph, nodes[1]);
  EXPECT_EQ(2, table()->rowCount());
  EXPECT_EQ(QString("C1"), text(0, 1));

  // an unknown mode changes nothing
  panel->setDisplayMode(static_cast<tlp::ElementType>(7));
  EXPECT_EQ(tlp::NODE, panel->getDisplayMode());
  EXPECT_TRUE(panel->isElementDisplayed());
  EXPECT_EQ(QString("C1"), text(0, 1));

  // a mode switch in listed mode forgets the element but keeps the rows
  panel->setDisplayMode(tlp::NODE);
  EXPECT_FALSE(panel->isElementDisplayed());
  EXPECT_EQ(2, table()->rowCount());
  panel->updateElementTable();
  EXPECT_EQ(0, table()->rowCount());
}

// An edge's value cells keep the default flags: an edit changes the cell
// only, never the graph.
TEST_F(ElementPanelTest, EdgeCellsAreEditableButNeverWriteTheGraph) {
  tlp::DoubleProperty *flux = graph->getLocalProperty<tlp::DoubleProperty>("flux");
  flux->setEdgeValue(edge, 0.25);
  panel->setDisplayAllProperties(false);
  panel->setGraph(graph);
  panel->setCurrentEdge(graph, edge);
  panel->setEdgeListedProperties({"flux"});
  EXPECT_EQ(QString("Edge %1").arg(edge.id), panel->label->text());
  EXPECT_EQ(tlp::EDGE, panel->getDisplayMode());
  ASSERT_EQ(1, table()->rowCount());
  EXPECT_EQ(QString("0.25"), text(0, 1));
  EXPECT_TRUE(table()->item(0, 1)->flags() & Qt::ItemIsEditable);
  table()->item(0, 1)->setText("9");
  settle();
  EXPECT_DOUBLE_EQ(0.25, flux->getEdgeValue(edge));

  // the shown edge deleted
  graph->delEdge(edge);
  EXPECT_FALSE(panel->isElementDisplayed());
  EXPECT_EQ(0, table()->rowCount());
}
