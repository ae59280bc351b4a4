// The typed cells: stored values, display texts, Tulip text forms, clones and
// the class-wide name lists.
#include "ColorTableItem.h"
#include "CoordTableItem.h"
#include "DynamicTypeHandler.h"
#include "EdgeExtremityGlyphTableItem.h"
#include "EdgeShapeTableItem.h"
#include "FileTableFontItem.h"
#include "FileTableItem.h"
#include "GlyphTableItem.h"
#include "LabelPositionTableItem.h"
#include "ListItem.h"
#include "SelectionTableItem.h"
#include "SizeTableItem.h"

#include <tulip/Glyph.h>
#include <tulip/PluginLister.h>
#include <tulip/TulipViewSettings.h>

#include <gtest/gtest.h>
#include <memory>

using namespace tlpInt;

// A plain cell does no conversion in either direction. The caller owns what clone() returns, hence
// the unique_ptr here and in the tests below.
TEST(TableItems, PlainItemIsItsOwnTextAndKeepsNonAsciiNames) {
  TulipTableWidgetItem item("β-D-glucose");
  EXPECT_EQ(PLAIN_ITEM, item.type());
  EXPECT_EQ(QString("β-D-glucose"), item.textForTulip());
  item.setTextFromTulip("α-L-fucose");
  EXPECT_EQ(QString("α-L-fucose"), item.text());
  std::unique_ptr<QTableWidgetItem> clone(item.clone());
  EXPECT_EQ(PLAIN_ITEM, clone->type());
  EXPECT_EQ(item.text(), clone->text());
}

// The text lists red, green, blue and alpha, so qRgba(255, 0, 0, 128) reads "(255,0,0,128)". Text
// and colour must stay in step, whether a new text is accepted or refused.
TEST(TableItems, ColorCellKeepsAlphaAndShowsTulipsText) {
  ColorTableItem item(qRgba(255, 0, 0, 128));
  EXPECT_EQ(COLOR_ITEM, item.type());
  EXPECT_EQ(qRgba(255, 0, 0, 128), item.getColor());
  EXPECT_EQ(QString("(255,0,0,128)"), item.text());
  EXPECT_EQ(item.text(), item.textForTulip());

  // Full opacity is written out too, as a fourth component of 255.
  ColorTableItem black(qRgba(0, 0, 0, 255));
  EXPECT_EQ(QString("(0,0,0,255)"), black.text());

  // Accepted text: shown in Tulip's normal form.
  item.setTextFromTulip("( 10 , 20,30 ,40)");
  EXPECT_EQ(qRgba(10, 20, 30, 40), item.getColor());
  EXPECT_EQ(QString("(10,20,30,40)"), item.text());
  // Refused text: nothing changes.
  item.setTextFromTulip("reddish");
  EXPECT_EQ(qRgba(10, 20, 30, 40), item.getColor());
  EXPECT_EQ(QString("(10,20,30,40)"), item.text());

  std::unique_ptr<QTableWidgetItem> clone(item.clone());
  ASSERT_EQ(COLOR_ITEM, clone->type());
  EXPECT_EQ(item.getColor(), static_cast<ColorTableItem *>(clone.get())->getColor());
}

// Both kinds hold three floats and take a text as a whole or not at all: one bad component, as in
// "(4,five,6)", leaves the stored size and its text as they were.
TEST(TableItems, SizeAndPointCellsParseTulipTextAndRefuseBadText) {
  SizeTableItem size(tlp::Size(1, 2.5f, 3));
  EXPECT_EQ(SIZE_ITEM, size.type());
  EXPECT_EQ(QString("(1,2.5,3)"), size.text());
  size.setTextFromTulip("(4,5,6)");
  EXPECT_EQ(tlp::Size(4, 5, 6), size.getSize());
  size.setTextFromTulip("(4,five,6)");
  EXPECT_EQ(tlp::Size(4, 5, 6), size.getSize());
  EXPECT_EQ(QString("(4,5,6)"), size.textForTulip());

  CoordTableItem coord(tlp::Coord(-1, 0, 2));
  EXPECT_EQ(COORD_ITEM, coord.type());
  EXPECT_EQ(QString("(-1,0,2)"), coord.text());
  coord.setTextFromTulip("garbage");
  EXPECT_EQ(tlp::Coord(-1, 0, 2), coord.getCoord());
  std::unique_ptr<QTableWidgetItem> clone(coord.clone());
  // Checked before the cast, which relies on the clone having the same class as its source.
  ASSERT_EQ(COORD_ITEM, clone->type());
  EXPECT_EQ(coord.getCoord(), static_cast<CoordTableItem *>(clone.get())->getCoord());
}

// The display role holds a real bool rather than a string, so the words "true" and "false" come
// from textForTulip(). After the unreadable "maybe" the cell still gives "false".
TEST(TableItems, SelectionCellHoldsABoolAndGivesTulipsBooleanText) {
  SelectionTableItem item(true);
  EXPECT_EQ(SELECTION_ITEM, item.type());
  EXPECT_EQ(QVariant::Bool, item.data(Qt::DisplayRole).type());
  EXPECT_EQ(QString("true"), item.textForTulip());
  item.setTextFromTulip("false");
  EXPECT_EQ(QString("false"), item.textForTulip());
  item.setTextFromTulip("maybe");
  EXPECT_EQ(QString("false"), item.textForTulip());
  std::unique_ptr<QTableWidgetItem> clone(item.clone());
  EXPECT_EQ(SELECTION_ITEM, clone->type());
  EXPECT_FALSE(clone->data(Qt::DisplayRole).toBool());
}

// Both kinds carry a bare path and differ by their type value, which the clone must keep: a cloned
// font cell is still FONT_FILE_ITEM.
TEST(TableItems, FileCellsAreTheirFileName) {
  FileTableItem image("pics/a.png");
  FileTableFontItem font("fonts/b.ttf");
  EXPECT_EQ(FILE_ITEM, image.type());
  EXPECT_EQ(FONT_FILE_ITEM, font.type());
  EXPECT_EQ(QString("pics/a.png"), image.textForTulip());
  EXPECT_EQ(QString("fonts/b.ttf"), font.textForTulip());
  std::unique_ptr<QTableWidgetItem> clone(font.clone());
  EXPECT_EQ(FONT_FILE_ITEM, clone->type());
  EXPECT_EQ(font.text(), clone->text());
}

// These cells store an integer and show the name that belongs to it: Sphere is stored as 2, shown
// as "3D - Sphere" and given to Tulip as "2".
TEST(TableItems, IntegerFromListCellsShowNamesAndGiveTheirIntegerToTulip) {
  GlyphTableItem glyph(tlp::NodeShape::Sphere);
  EXPECT_EQ(GLYPH_ITEM, glyph.type());
  EXPECT_EQ(QString("3D - Sphere"), glyph.text());
  EXPECT_EQ(QString("2"), glyph.textForTulip());
  // textToValue() is the way back from name to integer. It works for names other than the cell's
  // own: this cell holds Sphere but is asked about Square.
  EXPECT_EQ(int(tlp::NodeShape::Square), glyph.textToValue("2D - Square"));

  EdgeShapeTableItem shape(tlp::EdgeShape::BezierCurve);
  EXPECT_EQ(EDGE_SHAPE_ITEM, shape.type());
  EXPECT_EQ(QString("Bezier Curve"), shape.text());
  EXPECT_EQ(QString("4"), shape.textForTulip());
  EXPECT_EQ(int(tlp::EdgeShape::CubicBSplineCurve), shape.textToValue("Cubic B-Spline"));

  LabelPositionTableItem label(1);
  EXPECT_EQ(LABEL_POSITION_ITEM, label.type());
  ASSERT_EQ(5, label.getNames()->size());
  // For label positions the value is also the index in the name list, so 1 gives the second name,
  // "Top".
  EXPECT_EQ(label.getNames()->at(1), label.text());
  EXPECT_EQ(QString("Top"), label.text());
  EXPECT_EQ(QString("1"), label.textForTulip());

  // A Tulip text sets the value, and the name follows.
  label.setTextFromTulip("4");
  EXPECT_EQ(QString("Right"), label.text());
  // The text for Tulip is the integer, not the shown name. "Left" is no integer, so it is refused
  // and the 4 set above stays.
  label.setTextFromTulip("Left");
  EXPECT_EQ(4, label.getValue());

  std::unique_ptr<QTableWidgetItem> clone(glyph.clone());
  ASSERT_EQ(GLYPH_ITEM, clone->type());
  EXPECT_EQ(glyph.getValue(), static_cast<GlyphTableItem *>(clone.get())->getValue());
}

// No extremity is stored as -1 and shown as "NONE". The value must survive the round trip, so
// "NONE" has to map back to the same -1.
TEST(TableItems, EdgeEndCellShowsNoneForTulipsNoExtremity) {
  EdgeExtremityGlyphTableItem none(tlp::EdgeExtremityShape::None);
  EXPECT_EQ(EDGE_EXTREMITY_GLYPH_ITEM, none.type());
  EXPECT_EQ(QString("NONE"), none.text());
  EXPECT_EQ(QString("-1"), none.textForTulip());
  EXPECT_EQ(int(tlp::EdgeExtremityShape::None), none.textToValue("NONE"));
  // Only the exact "NONE" means no extremity; other texts go to the lookup.
  EXPECT_EQ(int(tlp::EdgeExtremityShape::Arrow), none.textToValue("2D - Arrow"));

  // An actual extremity takes its name from the lookup: value 3 gives "3D - Cone extremity".
  EdgeExtremityGlyphTableItem cone(tlp::EdgeExtremityShape::Cone);
  EXPECT_EQ(QString("3D - Cone extremity"), cone.text());
  EXPECT_EQ(QString("3"), cone.textForTulip());
}

// Two calls must return the same pointer: the list is shared by the whole class, so a caller must
// neither delete it nor expect a copy of its own.
TEST(TableItems, NameListsAreBuiltOnceFromTulipsRegistries) {
  QStringList *glyphs = GlyphTableItem::getGlyphNames();
  EXPECT_EQ(glyphs, GlyphTableItem::getGlyphNames());
  EXPECT_EQ(int(tlp::PluginLister::availablePlugins<tlp::Glyph>().size()), glyphs->size());
  EXPECT_TRUE(glyphs->contains("3D - Cube OutLined"));
  EXPECT_FALSE(glyphs->contains("2D - Arrow")); // an edge end, not a node glyph

  QStringList *ends = EdgeExtremityGlyphTableItem::getGlyphNames();
  // first() needs a non-empty list, so the test stops here if the list is empty.
  ASSERT_FALSE(ends->isEmpty());
  EXPECT_EQ(QString("NONE"), ends->first());
  EXPECT_TRUE(ends->contains("2D - Arrow"));
  EXPECT_FALSE(ends->contains("3D - Sphere"));

  // Cells with different values still share one list.
  GlyphTableItem a(0), b(1);
  EXPECT_EQ(a.getNames(), b.getNames());
  EdgeShapeTableItem s(0);
  // Four names have indexes 0 to 3, yet the Bezier curve has the value 4: an edge shape's value is
  // not its index in this list.
  EXPECT_EQ(4, s.getNames()->size());
}

// The cell is given two objects: an element cell of the kind its entries use, and a handler that
// holds the vector. Both are created with new and handed over; the test does not delete them.
TEST(TableItems, ListCellOwnsItsVectorAndShowsItsText) {
  ListItem list(new TulipTableWidgetItem("0"),
                new DynamicTypeHandler<tlp::DoubleVectorType, tlp::DoubleType>("(1, 2.5)"));
  EXPECT_EQ(LIST_ITEM, list.type());
  EXPECT_EQ(QString("(1, 2.5)"), list.text());
  EXPECT_EQ(list.text(), list.textForTulip());
  // Index 2 is one past the end of the two entries, so set() appends. The change is made through
  // the handler, and updateText() then brings the cell's text up to date.
  list.getHandler()->set(2, "3");
  list.updateText();
  EXPECT_EQ(QString("(1, 2.5, 3)"), list.text());

  // An empty vector reads "()"; the colour of the element cell does not appear in the text.
  ListItem empty(new ColorTableItem(qRgba(0, 0, 0, 255)),
                 new DynamicTypeHandler<tlp::ColorVectorType, tlp::ColorType>("()"));
  EXPECT_EQ(QString("()"), empty.text());
}
