// The property widget bound to a graph: its construction and binding, the
// guards that keep the graph untouched while no property is shown, and the
// property shown over all elements, which follows the graph through Tulip
// events and writes edited values back.
#include "ColorTableItem.h"
#include "GlyphTableItem.h"
#include "PropertyWidget.h"
#include "TestSupport.h"

#include <QApplication>
#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTimer>

#include <tulip/ColorProperty.h>
#include <tulip/DoubleProperty.h>
#include <tulip/Graph.h>
#include <tulip/IntegerProperty.h>
#include <tulip/StringProperty.h>

#include <gtest/gtest.h>
#include <memory>

using namespace tlpInt;

namespace {

// Three nodes weigh 0.5, 1.5 and 2.5, and only the second has a name. The widget is a member, so
// it is destroyed after TearDown() has deleted the graph: it must cope with losing a graph it is
// still bound to.
class PropertyWidgetTest : public testing::Test {
protected:
  void SetUp() override {
    graph = tlp::newGraph();
    for (int i = 0; i < 3; ++i)
      nodes.push_back(graph->addNode());
    weight = graph->getLocalProperty<tlp::DoubleProperty>("weight");
    for (int i = 0; i < 3; ++i)
      weight->setNodeValue(nodes[i], i + 0.5);
    name = graph->getLocalProperty<tlp::StringProperty>("name");
    name->setNodeValue(nodes[1], "ATP");
  }
  // A test that deletes the graph itself must set the pointer to null, which makes this delete a
  // no-op.
  void TearDown() override {
    delete graph;
  }

  QString header(int column) const {
    QTableWidgetItem *item = widget.horizontalHeaderItem(column);
    return item ? item->text() : QString("<none>");
  }
  // The row that lists node n in the whole-property mode, -1 when none.
  int rowOf(tlp::node n) const {
    for (int r = 0; r < widget.rowCount(); ++r)
      if (widget.item(r, 0) && widget.item(r, 0)->text() == QString::number(n.id))
        return r;
    return -1;
  }
  QString valueText(tlp::node n) const {
    int r = rowOf(n);
    return r < 0 || !widget.item(r, 1) ? QString("<none>") : widget.item(r, 1)->text();
  }
  // The table refreshes from a queued call: handled once no event is
  // pending.
  static void settle() {
    EXPECT_TRUE(vvtest::settle());
  }

  tlp::Graph *graph = nullptr;
  std::vector<tlp::node> nodes;
  tlp::DoubleProperty *weight = nullptr;
  tlp::StringProperty *name = nullptr;
  PropertyWidget widget;
};

} // namespace

TEST_F(PropertyWidgetTest, FreshWidgetAndBindingToAGraph) {
  EXPECT_EQ(0, widget.rowCount());
  EXPECT_EQ(2, widget.columnCount());
  EXPECT_EQ(QString("Id"), header(0));
  EXPECT_EQ(QString(""), header(1));
  EXPECT_EQ(nullptr, widget.getGraph());
  EXPECT_EQ(Qt::CustomContextMenu, widget.contextMenuPolicy());

  // Labels and rows are set to values that binding must replace: "Property" becomes "Id", "Value"
  // becomes "Property", and the four rows go.
  widget.setHorizontalHeaderLabels({"Property", "Value"});
  widget.setRowCount(4);
  widget.setGraph(graph);
  EXPECT_EQ(graph, widget.getGraph());
  EXPECT_EQ(0, widget.rowCount());
  EXPECT_EQ(QString("Id"), header(0));
  EXPECT_EQ(QString("Property"), header(1));

  widget.setGraph(nullptr);
  EXPECT_EQ(nullptr, widget.getGraph());
  EXPECT_EQ(QString("Property"), header(1));
}

// Cells are placed one by one here, without changeProperty(). The cell kind follows from the
// property's name and class: the integer 2 under "viewShape" becomes a glyph cell that reads "3D -
// Sphere".
TEST_F(PropertyWidgetTest, ListedPropertiesOfOneNodeAsTypedCells) {
  widget.setGraph(graph);
  graph->getProperty<tlp::IntegerProperty>("viewShape")->setNodeValue(nodes[1], 2);
  graph->getProperty<tlp::ColorProperty>("viewColor")->setNodeValue(nodes[1],
                                                                    tlp::Color(1, 2, 3, 4));
  const std::vector<std::string> listed = {"name", "weight", "viewShape", "viewColor"};
  widget.setRowCount(int(listed.size()));

  for (size_t r = 0; r < listed.size(); ++r)
    widget.setTulipNodeItem(graph->getProperty(listed[r]), listed[r], nodes[1], int(r), 1);

  EXPECT_EQ(QString("ATP"), widget.item(0, 1)->text());
  EXPECT_EQ(QString("1.5"), widget.item(1, 1)->text());
  EXPECT_EQ(GLYPH_ITEM, widget.item(2, 1)->type());
  EXPECT_EQ(QString("3D - Sphere"), widget.item(2, 1)->text());
  // An ASSERT, because the cast on the next line is only valid for a colour cell.
  ASSERT_EQ(COLOR_ITEM, widget.item(3, 1)->type());
  EXPECT_EQ(qRgba(1, 2, 3, 4), static_cast<ColorTableItem *>(widget.item(3, 1))->getColor());
}

// The row is laid out like one of the whole-property mode, with a node id in column 0 and its
// weight in column 1. Without a shown property, the edit to "99" must stay in the cell and the
// weight must remain 0.5.
TEST_F(PropertyWidgetTest, WithoutAShownPropertyCellChangesAndScrollsLeaveTheGraphAlone) {
  widget.setGraph(graph);
  widget.setRowCount(2);
  widget.setItem(0, 0, new QTableWidgetItem(QString::number(nodes[0].id)));
  widget.setTulipNodeItem(weight, "weight", nodes[0], 0, 1);
  widget.item(0, 1)->setText("99");
  widget.verticalScrollBar()->setValue(1);
  // Lets queued calls run first, so that a late refresh or write-back would be caught by the
  // checks below.
  settle();
  EXPECT_EQ(0.5, weight->getNodeValue(nodes[0]));
  EXPECT_EQ(QString("99"), widget.item(0, 1)->text());
  EXPECT_EQ(QString::number(nodes[0].id), widget.item(0, 0)->text());
  EXPECT_EQ(2, widget.rowCount());
}

TEST_F(PropertyWidgetTest, NoContextMenuWhileNoElementIsListed) {
  widget.setGraph(graph);
  widget.setRowCount(1);
  widget.setItem(0, 0, new QTableWidgetItem("12"));
  widget.resize(300, 200);
  widget.show();
  bool menuShown = false;
  // A menu run with exec() would block the test inside emit. The timer still fires in the menu's
  // event loop, notes the popup and closes it.
  QTimer watchdog;
  QObject::connect(&watchdog, &QTimer::timeout, [&menuShown]() {
    if (QWidget *popup = QApplication::activePopupWidget()) {
      menuShown = true;
      popup->close();
    }
  });
  watchdog.start(10);
  // One request falls on an existing cell, the other far below the single row.
  QPoint onCell = widget.visualItemRect(widget.item(0, 0)).center();
  emit widget.customContextMenuRequested(onCell);
  emit widget.customContextMenuRequested(QPoint(5, 180));
  settle();
  EXPECT_FALSE(menuShown);
}

// Other signals are connected first, to show that they do not count. The signal in question is not
// emitted in this test, so deleteLater(), used merely as a slot QObject already has, does not run
// on the stack object.
TEST_F(PropertyWidgetTest, OnlyShowElementPropertiesCountsAsConnected) {
  QObject receiver;
  QObject::connect(&widget, &PropertyWidget::tulipNodePropertyChanged, &receiver, []() {});
  QObject::connect(&widget, &QTableWidget::cellClicked, &receiver, []() {});
  EXPECT_FALSE(widget.isShowElementPropertiesConnected());
  QObject::connect(&widget, SIGNAL(showElementProperties(uint, bool)), &receiver,
                   SLOT(deleteLater()));
  EXPECT_TRUE(widget.isShowElementPropertiesConnected());
}

// Each change to the graph is followed by settle() before the table is read, since the refresh is
// queued. The row count goes from 3 to 4 with the added node and back to 3 after the deletion.
TEST_F(PropertyWidgetTest, ShownPropertyListsEveryNodeAndFollowsTheGraph) {
  widget.changeProperty(graph, "weight");
  EXPECT_EQ(3u, widget.getElementCount());
  ASSERT_EQ(3, widget.rowCount());
  EXPECT_EQ(QString("weight"), header(1));
  EXPECT_EQ(QString("2.5"), valueText(nodes[2]));

  weight->setNodeValue(nodes[2], 8);
  settle();
  EXPECT_EQ(QString("8"), valueText(nodes[2]));

  tlp::node added = graph->addNode();
  weight->setNodeValue(added, 4);
  settle();
  EXPECT_EQ(4, widget.rowCount());
  EXPECT_EQ(QString("4"), valueText(added));

  graph->delNode(nodes[0]);
  settle();
  EXPECT_EQ(3, widget.rowCount());
  // nodes[0] still carries its old id after the deletion, so the lookup by number remains
  // possible.
  EXPECT_EQ(-1, rowOf(nodes[0]));
  EXPECT_EQ(3u, widget.getElementCount());
}

// Setting the text of a value cell stands for a user's edit. A number reaches the property and is
// announced once; "heavy" is no double, so the cell returns to "2.25" and no second signal is
// sent.
TEST_F(PropertyWidgetTest, EditedValuesAreWrittenBackAndBadTextIsRefused) {
  widget.changeProperty(graph, "weight");
  // Arguments 2 and 3 of the recorded signal are the property name and the new value as text.
  QSignalSpy changed(&widget, SIGNAL(tulipNodePropertyChanged(tlp::Graph *, tlp::node, QString,
                                                              QString)));
  widget.item(rowOf(nodes[1]), 1)->setText("2.25");
  settle();
  EXPECT_EQ(2.25, weight->getNodeValue(nodes[1]));
  ASSERT_EQ(1, changed.count());
  EXPECT_EQ(QString("weight"), changed.at(0).at(2).toString());
  EXPECT_EQ(QString("2.25"), changed.at(0).at(3).toString());

  widget.item(rowOf(nodes[1]), 1)->setText("heavy");
  settle();
  EXPECT_EQ(2.25, weight->getNodeValue(nodes[1]));
  EXPECT_EQ(QString("2.25"), valueText(nodes[1]));
  EXPECT_EQ(1, changed.count());
}

// Losing the property empties the table but keeps the graph, so "name" can be shown next. After
// delLocalProperty() the fixture's weight pointer is dangling and must not be used.
TEST_F(PropertyWidgetTest, DeletingTheShownPropertyOrTheGraphClearsTheTable) {
  widget.changeProperty(graph, "weight");
  ASSERT_EQ(3, widget.rowCount());
  graph->delLocalProperty("weight");
  settle();
  EXPECT_EQ(0, widget.rowCount());
  EXPECT_EQ(nullptr, widget.getShownProperty());

  widget.changeProperty(graph, "name");
  ASSERT_EQ(3, widget.rowCount());
  delete graph;
  graph = nullptr;
  settle();
  EXPECT_EQ(nullptr, widget.getGraph());
  EXPECT_EQ(nullptr, widget.getShownProperty());
  EXPECT_EQ(0, widget.rowCount());
}

// There is no settle() here: the widget must drop the pointer during the delete itself, not in a
// later queued call.
TEST_F(PropertyWidgetTest, BoundGraphIsForgottenWhenDestroyed) {
  widget.setGraph(graph);
  delete graph;
  graph = nullptr;
  EXPECT_EQ(nullptr, widget.getGraph());
}
