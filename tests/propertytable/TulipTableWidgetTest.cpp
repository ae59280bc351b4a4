// The typed table: which cell each property value gets, by name and class,
// for nodes and edges, and how cells are placed.
#include "ColorTableItem.h"
#include "CoordTableItem.h"
#include "DynamicTypeHandlerInterface.h"
#include "IntFromListTableItem.h"
#include "ListItem.h"
#include "SizeTableItem.h"
#include "TulipTableItemDelegate.h"
#include "TulipTableWidget.h"

#include <tulip/BooleanProperty.h>
#include <tulip/ColorProperty.h>
#include <tulip/DoubleProperty.h>
#include <tulip/Graph.h>
#include <tulip/IntegerProperty.h>
#include <tulip/LayoutProperty.h>
#include <tulip/SizeProperty.h>
#include <tulip/StringProperty.h>

#include <gtest/gtest.h>
#include <memory>

using namespace tlpInt;

namespace {

// Two nodes are joined by two edges in opposite directions. The tests give values to e, while bare
// keeps the defaults. The table is declared last, so it is destroyed before the graph.
class TulipTableWidgetTest : public testing::Test {
protected:
  void SetUp() override {
    graph.reset(tlp::newGraph());
    n = graph->addNode();
    tlp::node m = graph->addNode();
    e = graph->addEdge(n, m);
    bare = graph->addEdge(m, n);
  }

  // Builds the cell without placing it in the table, so the test owns it. The property must
  // already exist under this name, as getProperty() is called without a type to create it from.
  std::unique_ptr<TulipTableWidgetItem> nodeCell(const std::string &name) {
    return std::unique_ptr<TulipTableWidgetItem>(
        table.createTulipWidgetItemForNode(graph->getProperty(name), name, n));
  }
  std::unique_ptr<TulipTableWidgetItem> edgeCell(const std::string &name, tlp::edge at) {
    return std::unique_ptr<TulipTableWidgetItem>(
        table.createTulipWidgetItemForEdge(graph->getProperty(name), name, at));
  }
  std::unique_ptr<TulipTableWidgetItem> edgeCell(const std::string &name) {
    return edgeCell(name, e);
  }

  std::unique_ptr<tlp::Graph> graph;
  tlp::node n;
  tlp::edge e, bare;
  TulipTableWidget table;
};

// Checks the type before the cast and gives null for a missing cell or one of another kind, so
// that a test can fail on ASSERT_NE instead of using a wrong pointer.
ListItem *asList(TulipTableWidgetItem *item) {
  return item && item->type() == LIST_ITEM ? static_cast<ListItem *>(item) : nullptr;
}

} // namespace

// The class alone does not decide: two integer properties give a glyph cell and a label position
// cell, and two string properties give a file cell and a font cell, each because of its name.
TEST_F(TulipTableWidgetTest, NamedNodeCells) {
  graph->getLocalProperty<tlp::IntegerProperty>("viewShape")->setNodeValue(n, 2);
  graph->getLocalProperty<tlp::IntegerProperty>("viewLabelPosition")->setNodeValue(n, 1);
  graph->getLocalProperty<tlp::StringProperty>("viewTexture")->setNodeValue(n, "pics/t.png");
  graph->getLocalProperty<tlp::StringProperty>("viewFont")->setNodeValue(n, "f.ttf");

  auto shape = nodeCell("viewShape");
  EXPECT_EQ(GLYPH_ITEM, shape->type());
  EXPECT_EQ(QString("3D - Sphere"), shape->text());
  EXPECT_EQ(QString("2"), shape->textForTulip());

  auto label = nodeCell("viewLabelPosition");
  EXPECT_EQ(LABEL_POSITION_ITEM, label->type());
  EXPECT_EQ(static_cast<IntFromListTableItem *>(label.get())->getNames()->at(1), label->text());

  auto texture = nodeCell("viewTexture");
  EXPECT_EQ(FILE_ITEM, texture->type());
  EXPECT_EQ(QString("pics/t.png"), texture->text());

  EXPECT_EQ(FONT_FILE_ITEM, nodeCell("viewFont")->type());
}

// The same name can mean something else on an edge. "viewShape" with 4 is a line shape, "Bezier
// Curve", not a node glyph. Label position and texture have no special cell on edges and fall back
// to plain ones, while the font keeps its own.
TEST_F(TulipTableWidgetTest, NamedEdgeCellsAndNamesThatOnlyNodesKnow) {
  graph->getLocalProperty<tlp::IntegerProperty>("viewShape")->setEdgeValue(e, 4);
  graph->getLocalProperty<tlp::IntegerProperty>("viewTgtAnchorShape")->setEdgeValue(e, 50);
  graph->getLocalProperty<tlp::IntegerProperty>("viewSrcAnchorShape")->setEdgeValue(e, -1);
  graph->getLocalProperty<tlp::IntegerProperty>("viewLabelPosition")->setEdgeValue(e, 1);
  graph->getLocalProperty<tlp::StringProperty>("viewTexture")->setEdgeValue(e, "t.png");
  graph->getLocalProperty<tlp::StringProperty>("viewFont")->setEdgeValue(e, "f.ttf");

  auto shape = edgeCell("viewShape");
  EXPECT_EQ(EDGE_SHAPE_ITEM, shape->type());
  EXPECT_EQ(QString("Bezier Curve"), shape->text());

  // Both anchor names use the extremity list: 50 is found there as "2D - Arrow", and -1 gives
  // "NONE".
  auto target = edgeCell("viewTgtAnchorShape");
  EXPECT_EQ(EDGE_EXTREMITY_GLYPH_ITEM, target->type());
  EXPECT_EQ(QString("2D - Arrow"), target->text());
  auto source = edgeCell("viewSrcAnchorShape");
  EXPECT_EQ(EDGE_EXTREMITY_GLYPH_ITEM, source->type());
  EXPECT_EQ(QString("NONE"), source->text());

  auto label = edgeCell("viewLabelPosition");
  EXPECT_EQ(PLAIN_ITEM, label->type());
  EXPECT_EQ(QString("1"), label->text());
  EXPECT_EQ(PLAIN_ITEM, edgeCell("viewTexture")->type());
  EXPECT_EQ(FONT_FILE_ITEM, edgeCell("viewFont")->type());
}

// A special name counts only together with the class it belongs to. A boolean "viewShape" gives a
// selection cell, and a double "viewLabelPosition" shows "1.5" instead of a position name.
TEST_F(TulipTableWidgetTest, ClassesComeBeforeTheEdgeShapeNameAndNamesNeedTheirClass) {
  // New graphs come with Tulip's view properties: give these names other classes.
  graph->delLocalProperty("viewShape");
  graph->delLocalProperty("viewLabelPosition");
  graph->getLocalProperty<tlp::BooleanProperty>("viewShape")->setEdgeValue(e, true);
  auto cell = edgeCell("viewShape");
  EXPECT_EQ(SELECTION_ITEM, cell->type());
  EXPECT_TRUE(cell->data(Qt::DisplayRole).toBool());

  // A glyph name on a double property is an ordinary double.
  graph->getLocalProperty<tlp::DoubleProperty>("viewLabelPosition")->setNodeValue(n, 1.5);
  auto label = nodeCell("viewLabelPosition");
  EXPECT_EQ(PLAIN_ITEM, label->type());
  EXPECT_EQ(QString("1.5"), label->text());
}

// A layout holds one point for a node but a list of bends for an edge, so the two need different
// cells.
TEST_F(TulipTableWidgetTest, LayoutCellsForNodesAndEdgeBends) {
  tlp::LayoutProperty *layout = graph->getLocalProperty<tlp::LayoutProperty>("viewLayout");
  layout->setNodeValue(n, tlp::Coord(1, 2, 3));
  layout->setEdgeValue(e, {tlp::Coord(1, 1, 0), tlp::Coord(2, 2, 0)});

  auto point = nodeCell("viewLayout");
  ASSERT_EQ(COORD_ITEM, point->type());
  EXPECT_EQ(tlp::Coord(1, 2, 3), static_cast<CoordTableItem *>(point.get())->getCoord());

  auto bends = edgeCell("viewLayout");
  ListItem *list = asList(bends.get());
  ASSERT_NE(nullptr, list);
  ASSERT_EQ(2u, list->getHandler()->size());
  // The handler gives each entry as Tulip text; index 1 is the second bend.
  EXPECT_EQ("(2,2,0)", list->getHandler()->get(1));
  EXPECT_EQ(COORD_ITEM, list->getElementItem()->type());

  // An edge without bends still gets a list cell with a handler of size 0, not a null or a plain
  // cell.
  auto none = edgeCell("viewLayout", bare);
  ASSERT_NE(nullptr, asList(none.get()));
  EXPECT_EQ(0u, asList(none.get())->getHandler()->size());

  // The bend list depends on the name "viewLayout": an edge cell of the same class under another
  // name is plain.
  graph->getLocalProperty<tlp::LayoutProperty>("otherLayout");
  EXPECT_EQ(PLAIN_ITEM, edgeCell("otherLayout")->type());
}

// The names here have no special meaning, so the class alone picks the cell. Colours, sizes and
// booleans get typed cells; doubles, integers and strings get plain ones with the value as text.
TEST_F(TulipTableWidgetTest, ValueCellsByClass) {
  graph->getLocalProperty<tlp::ColorProperty>("c")->setNodeValue(n, tlp::Color(255, 0, 0, 128));
  graph->getLocalProperty<tlp::SizeProperty>("s")->setEdgeValue(e, tlp::Size(1, 2, 3));
  graph->getLocalProperty<tlp::DoubleProperty>("d")->setNodeValue(n, 0.25);
  graph->getLocalProperty<tlp::IntegerProperty>("i")->setNodeValue(n, -7);
  graph->getLocalProperty<tlp::StringProperty>("str")->setNodeValue(n, "ATP");
  graph->getLocalProperty<tlp::BooleanProperty>("b")->setNodeValue(n, true);

  auto color = nodeCell("c");
  ASSERT_EQ(COLOR_ITEM, color->type());
  EXPECT_EQ(qRgba(255, 0, 0, 128), static_cast<ColorTableItem *>(color.get())->getColor());
  // No edge colour was set: the default value must get a colour cell as well.
  auto edgeColor = edgeCell("c");
  EXPECT_EQ(COLOR_ITEM, edgeColor->type());

  auto size = edgeCell("s");
  ASSERT_EQ(SIZE_ITEM, size->type());
  EXPECT_EQ(tlp::Size(1, 2, 3), static_cast<SizeTableItem *>(size.get())->getSize());

  // Each nodeCell() call builds a new cell that lives until the end of its statement.
  EXPECT_EQ(QString("0.25"), nodeCell("d")->text());
  EXPECT_EQ(PLAIN_ITEM, nodeCell("d")->type());
  EXPECT_EQ(QString("-7"), nodeCell("i")->text());
  EXPECT_EQ(QString("ATP"), nodeCell("str")->text());
  EXPECT_EQ(SELECTION_ITEM, nodeCell("b")->type());
  EXPECT_EQ(QString("true"), nodeCell("b")->textForTulip());
}

// One vector class to test. value is the Tulip text to store and size its number of entries.
// elementType and elementText describe the list's element cell, which holds a default and not the
// first entry: for the value ((1,2,3,4)) it still reads "(0,0,0,255)".
struct VectorCase {
  const char *type;
  int elementType;
  QString elementText;
  std::string value;
  unsigned int size;
};

// Joins the fixture with the parameter, so that nodeCell() and edgeCell() are available to each
// case.
class TulipTableWidgetVectors : public TulipTableWidgetTest,
                                public testing::WithParamInterface<VectorCase> {};

// Node and edge get the same text, so the same expectations hold for both cells.
TEST_P(TulipTableWidgetVectors, VectorValuesGetListCellsOfTheirElementKind) {
  const VectorCase &c = GetParam();
  // The property is created from its class name at run time, which lets one test body cover the
  // different vector classes. An unknown name would give null.
  tlp::PropertyInterface *property = graph->getLocalProperty("v", c.type);
  ASSERT_NE(nullptr, property);
  // A text that does not parse would leave the default value, and the size check would then fail
  // for a misleading reason.
  ASSERT_TRUE(property->setNodeStringValue(n, c.value));
  ASSERT_TRUE(property->setEdgeStringValue(e, c.value));

  std::unique_ptr<TulipTableWidgetItem> cells[] = {nodeCell("v"), edgeCell("v")};

  for (auto &cell : cells) {
    ListItem *list = asList(cell.get());
    // A failed ASSERT ends the whole case, not just this pass of the loop; the class name is
    // printed to tell which one it was.
    ASSERT_NE(nullptr, list) << c.type;
    EXPECT_EQ(c.size, list->getHandler()->size()) << c.type;
    EXPECT_EQ(c.elementType, list->getElementItem()->type()) << c.type;
    EXPECT_EQ(c.elementText, list->getElementItem()->text()) << c.type;
    // The cell must give the same text as the property's own output, which may be spaced
    // differently from the literal in the case. The node's text serves for the edge cell too.
    EXPECT_EQ(QString::fromStdString(property->getNodeStringValue(n)), list->textForTulip());
  }
}

// The nesting matters when counting entries: "((1,2,3,4))" is one colour, so its size is 1, while
// "(1, 2, 3)" is three integers.
INSTANTIATE_TEST_SUITE_P(
    AllVectors, TulipTableWidgetVectors,
    testing::Values(VectorCase{"vector<string>", PLAIN_ITEM, "", "(\"a\", \"b c\")", 2},
                    VectorCase{"vector<color>", COLOR_ITEM, "(0,0,0,255)", "((1,2,3,4))", 1},
                    VectorCase{"vector<size>", SIZE_ITEM, "(0,0,0)", "((1,1,1), (2,2,2))", 2},
                    VectorCase{"vector<bool>", SELECTION_ITEM, "false", "(true, false, true)", 3},
                    VectorCase{"vector<double>", PLAIN_ITEM, "0", "(1.5, 2)", 2},
                    VectorCase{"vector<int>", PLAIN_ITEM, "0", "(1, 2, 3)", 3},
                    VectorCase{"vector<coord>", COORD_ITEM, "(0,0,0)", "((1,2,3))", 1}));

// The last two arguments are row and column. Titles are left alone by default, so column 1 keeps
// "B". Once the option is on, placing a cell in column 0 replaces "A" with the property's name.
TEST_F(TulipTableWidgetTest, PlacingCellsLeavesHeadersAloneUnlessAsked) {
  graph->getLocalProperty<tlp::DoubleProperty>("weight")->setNodeValue(n, 3);
  table.setRowCount(1);
  table.setColumnCount(2);
  table.setHorizontalHeaderLabels({"A", "B"});
  table.setTulipNodeItem(graph->getProperty("weight"), "weight", n, 0, 1);
  EXPECT_EQ(QString("3"), table.item(0, 1)->text());
  EXPECT_EQ(QString("B"), table.horizontalHeaderItem(1)->text());

  table.setUpdateColumnTitle(true);
  table.setTulipEdgeItem(graph->getProperty("weight"), "weight", e, 0, 0);
  EXPECT_EQ(QString("weight"), table.horizontalHeaderItem(0)->text());
}

// Row 0 and row 1 have different default colours. The one returned by getBackColor1() is that of
// row 1, and a reset brings back 236, 245, 255 after the change to red.
TEST_F(TulipTableWidgetTest, RowColoursAndDelegate) {
  EXPECT_EQ(QColor(250, 250, 250, 255), table.backgroundColor(0));
  EXPECT_EQ(QColor(236, 245, 255, 255), table.backgroundColor(1));
  table.setBackColor1(Qt::red);
  EXPECT_EQ(QColor(Qt::red), table.getBackColor1());
  table.resetBackColor1();
  EXPECT_EQ(QColor(236, 245, 255, 255), table.getBackColor1());
  EXPECT_FALSE(table.getUpdateColumnTitle());
  EXPECT_NE(nullptr, dynamic_cast<TulipTableItemDelegate *>(table.itemDelegate()));
  // With the table as its parent, the delegate is deleted by Qt together with the table.
  EXPECT_EQ(&table, table.itemDelegate()->parent());
}
