// Painting and sizing of cells by the two delegates: colour swatches, vector
// cells drawn one 18-pixel line per element, and Qt's defaults elsewhere.
#include "ColorTableItem.h"
#include "DynamicTypeHandler.h"
#include "ListItem.h"
#include "SelectionTableItem.h"
#include "TestSupport.h"
#include "TulipTableItemDelegateAdvanced.h"
#include "TulipTableWidget.h"

#include <QComboBox>
#include <QHeaderView>
#include <QPainter>

#include <gtest/gtest.h>
#include <memory>

using namespace tlpInt;

namespace {

const QRgb white = qRgb(255, 255, 255);

class CellDelegatesTest : public testing::Test {
protected:
  // The advanced delegate is only constructed here, not installed, so table.itemDelegate() still
  // returns the table's own delegate until a test calls setItemDelegate.
  void SetUp() override {
    table.setRowCount(1);
    table.setColumnCount(1);
    advanced = new TulipTableItemDelegateAdvanced(&table);
  }

  // The table takes ownership and deletes the item that was in the cell, so a pointer to an
  // earlier item must not be used afterwards.
  void put(QTableWidgetItem *item) {
    table.setItem(0, 0, item);
  }
  ListItem *colours(const std::string &text) {
    return new ListItem(new ColorTableItem(qRgba(0, 0, 0, 255)),
                        new DynamicTypeHandler<tlp::ColorVectorType, tlp::ColorType>(text));
  }
  ListItem *strings(const std::string &text) {
    return new ListItem(new TulipTableWidgetItem(""),
                        new DynamicTypeHandler<tlp::StringVectorType, tlp::StringType>(text));
  }

  // The cell painted by delegate into a white picture of the given size.
  QImage paint(QAbstractItemDelegate *delegate, int width, int height) {
    // This format has no alpha channel, so pixels read back are opaque and compare directly with
    // qRgb values.
    QImage image(width, height, QImage::Format_RGB32);
    // A new QImage holds uninitialised memory; without the fill, untouched pixels could not be
    // told from painted ones.
    image.fill(white);
    QPainter painter(&image);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, width, height);
    option.palette.setColor(QPalette::Text, Qt::black);
    delegate->paint(&painter, option, table.model()->index(0, 0));
    return image;
  }

  // QRect's bottom() and right() are inclusive, hence the <= in both loops: QRect(2, 2, 36, 14)
  // covers x 2 to 37 and y 2 to 15. An empty area counts 0, and the area must lie inside the
  // image.
  static int pixelsOtherThan(const QImage &image, QRgb colour, const QRect &area) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = area.left(); x <= area.right(); ++x)
        count += image.pixel(x, y) != colour;
    return count;
  }

  TulipTableWidget table;
  TulipTableItemDelegateAdvanced *advanced;
};

} // namespace

TEST_F(CellDelegatesTest, ColourCellIsASolidSwatchWithoutText) {
  // With alpha 128, blending over the white picture would give a pink; expecting pure red requires
  // the swatch to be painted opaque.
  put(new ColorTableItem(qRgba(255, 0, 0, 128)));
  QImage plain = paint(table.itemDelegate(), 60, 18);
  EXPECT_EQ(0, pixelsOtherThan(plain, qRgb(255, 0, 0), plain.rect()));
  QImage viaAdvanced = paint(advanced, 60, 18);
  EXPECT_EQ(0, pixelsOtherThan(viaAdvanced, qRgb(255, 0, 0), viaAdvanced.rect()));
}

TEST_F(CellDelegatesTest, ColourSwatchInAShownTable) {
  table.resize(200, 100);
  table.setColumnWidth(0, 80);
  put(new ColorTableItem(qRgba(0, 0, 255, 255)));
  table.show();
  QImage shot = table.viewport()->grab().toImage();
  // The inset of 2 pixels on each side keeps grid lines and cell borders out of the comparison.
  QRect cell = table.visualItemRect(table.item(0, 0)).adjusted(2, 2, -2, -2);
  // An empty rectangle would count 0 differing pixels and let the next check pass without looking
  // at anything.
  ASSERT_FALSE(cell.isEmpty());
  EXPECT_EQ(0, pixelsOtherThan(shot, qRgb(0, 0, 255), cell));
}

TEST_F(CellDelegatesTest, VectorCellDrawsOneOutlinedSwatchPerElement) {
  put(colours("((255,0,0,255), (0,0,128,255), (0,255,0,255))"));
  QSize hint = advanced->sizeHint(QStyleOptionViewItem(), table.model()->index(0, 0));
  // Three elements at 18 pixels each give 54.
  ASSERT_EQ(54, hint.height());
  QImage image = paint(advanced, 40, 54);

  const QRgb fills[] = {qRgb(255, 0, 0), qRgb(0, 0, 128), qRgb(0, 255, 0)};
  for (int i = 0; i < 3; ++i) {
    // The probes fall in the middle of each line, at y = 9, 27 and 45; the rectangle below leaves
    // out a 2-pixel margin for the outline.
    EXPECT_EQ(fills[i], image.pixel(20, i * 18 + 9)) << i;
    EXPECT_EQ(0, pixelsOtherThan(image, fills[i], QRect(2, i * 18 + 2, 36, 14))) << i;
  }
  // Light colours get a black outline, dark ones (value 128 and below) a white one.
  EXPECT_EQ(qRgb(0, 0, 0), image.pixel(0, 9));
  EXPECT_EQ(white, image.pixel(0, 18 + 9));
  EXPECT_EQ(qRgb(0, 0, 0), image.pixel(0, 36 + 9));
}

TEST_F(CellDelegatesTest, VectorLinesAreSpreadOverARowOfAnotherHeight) {
  put(colours("((255,0,0,255), (0,0,128,255), (0,255,0,255))"));
  QImage image = paint(advanced, 40, 30);
  // Lines start at 0, 10 and 20, each 18 high: later lines cover earlier ones.
  EXPECT_EQ(qRgb(255, 0, 0), image.pixel(20, 5));
  // y = 15 lies in both the first line (0 to 17) and the second (10 to 27), so blue here depends
  // on painting in element order.
  EXPECT_EQ(qRgb(0, 0, 128), image.pixel(20, 15));
  EXPECT_EQ(qRgb(0, 255, 0), image.pixel(20, 25));
}

TEST_F(CellDelegatesTest, StringVectorShowsOneStringPerLine) {
  put(strings("(\"ATP\", \"ADP\", \"Pi\")"));
  // Glyph shapes depend on the font, so each 18-pixel band is only required to contain some pixel
  // that is not white.
  QImage image = paint(advanced, 60, 54);
  for (int i = 0; i < 3; ++i)
    EXPECT_LT(0, pixelsOtherThan(image, white, QRect(0, i * 18, 60, 18))) << i;

  // In a shown table, rows sized to their contents give each name its line.
  table.resize(300, 200);
  table.setItemDelegate(advanced);
  table.setShowGrid(false); // the grid line would add one pixel to the row
  table.show();
  table.resizeRowsToContents();
  EXPECT_EQ(54, table.rowHeight(0));
}

TEST_F(CellDelegatesTest, EmptyVectorDrawsNothingAndKeepsOneLine) {
  put(colours("()"));
  // Zero elements must not give a height of 0, or a row sized to its contents would collapse.
  EXPECT_EQ(18, advanced->sizeHint(QStyleOptionViewItem(), table.model()->index(0, 0)).height());
  QImage image = paint(advanced, 40, 18);
  EXPECT_EQ(0, pixelsOtherThan(image, white, image.rect()));
}

TEST_F(CellDelegatesTest, BooleanAndEmptyCellsGetQtsDefaultEditors) {
  put(new SelectionTableItem(true));
  // The editor is a child of the viewport but owned by this pointer; it is destroyed before the
  // table and removes itself from its parent.
  std::unique_ptr<QWidget> editor(table.itemDelegate()->createEditor(
      table.viewport(), QStyleOptionViewItem(), table.model()->index(0, 0)));
  EXPECT_NE(nullptr, qobject_cast<QComboBox *>(editor.get()));

  // Row 1 gets no item, so its index is valid but carries no data.
  table.setRowCount(2);
  std::unique_ptr<QWidget> plain(table.itemDelegate()->createEditor(
      table.viewport(), QStyleOptionViewItem(), table.model()->index(1, 0)));
  // qobject_cast of a null pointer is also null, so without this check a missing editor would pass
  // the next one.
  ASSERT_NE(nullptr, plain.get());
  EXPECT_EQ(nullptr, qobject_cast<QComboBox *>(plain.get()));
}
