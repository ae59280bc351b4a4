// The cell editors, opened and committed through the table's delegate as the
// view does: colour, file, size, point and list-choice cells.
#include "TlpIntColorButton.h"
#include "ColorTableItem.h"
#include "CoordEditor.h"
#include "CoordTableItem.h"
#include "DialogAnswerer.h"
#include "EdgeExtremityGlyphTableItem.h"
#include "FileTableFontItem.h"
#include "FileTableItem.h"
#include "FilenameEditor.h"
#include "GlyphTableItem.h"
#include "IntFromListEditor.h"
#include "LabelPositionTableItem.h"
#include "SizeEditor.h"
#include "SizeTableItem.h"
#include "TestSupport.h"
#include "TulipTableWidget.h"

#include <QColorDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest/QTest>
#include <tulip/TulipViewSettings.h>

#include <gtest/gtest.h>
#include <memory>

using namespace tlpInt;

namespace {

// One cell in a typed table, edited through the table's delegate.
class CellEditorsTest : public testing::Test {
protected:
  void SetUp() override {
    table.setRowCount(1);
    table.setColumnCount(1);
  }
  // Returns the concrete item type so that a test can read the typed value after a commit. The
  // table owns the item, and putting another one in the cell deletes it.
  template <typename Item>
  Item *put(Item *item) {
    table.setItem(0, 0, item);
    return item;
  }
  QModelIndex index() const {
    return table.model()->index(0, 0);
  }
  // Calls the delegate directly, so the view does not track the editor and the caller must delete
  // it. setEditorData is not called here, so the editor must already hold the cell's value when
  // this returns.
  QWidget *open() {
    return table.itemDelegate()->createEditor(table.viewport(), QStyleOptionViewItem(), index());
  }
  // Writes the editor's value into the cell without closing the editor, so one editor can be
  // changed and committed repeatedly.
  void commit(QWidget *editor) {
    table.itemDelegate()->setModelData(editor, table.model(), index());
  }

  TulipTableWidget table;
  vvtest::DialogAnswerer dialogs;
};

// Only direct children are taken, which leaves out line edits nested in other widgets. They come
// in child order, so index 0 is the first component (width or x), 1 the second and 2 the third.
QList<QLineEdit *> fields(QWidget *editor) {
  return editor->findChildren<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly);
}

} // namespace

TEST_F(CellEditorsTest, ColourCellAsksForAColourFirstAndTakesItWithAlpha) {
  ColorTableItem *item = put(new ColorTableItem(qRgba(255, 0, 0, 255)));
  QColor seen;
  // The answer has to be registered before open(), because the dialog runs while the editor is
  // being created. The lambda writes to seen by reference, so seen is filled by the time open()
  // returns.
  dialogs.expect<QColorDialog>([&seen](QColorDialog *d) {
    seen = d->currentColor();
    d->setCurrentColor(QColor(10, 20, 30, 128));
    d->accept();
  });
  std::unique_ptr<QWidget> editor(open());
  ColorButton *button = qobject_cast<ColorButton *>(editor.get());
  ASSERT_NE(nullptr, button);
  EXPECT_EQ(QColor(255, 0, 0), seen); // the dialog started from the cell's colour
  EXPECT_EQ(qRgba(10, 20, 30, 128), button->getColor());

  // The button shows the colour opaque.
  button->resize(20, 20);
  // The expected value has alpha 255 although the stored colour has 128; (10, 10) is the centre of
  // the 20 by 20 button.
  EXPECT_EQ(qRgb(10, 20, 30), button->grab().toImage().pixel(10, 10));

  commit(editor.get());
  EXPECT_EQ(qRgba(10, 20, 30, 128), item->getColor());
  EXPECT_EQ(QString("(10,20,30,128)"), item->text());
}

TEST_F(CellEditorsTest, CancelledColourDialogKeepsTheColour) {
  ColorTableItem *item = put(new ColorTableItem(qRgba(0, 128, 0, 200)));
  // Yellow is selected before the rejection, so an editor that read the dialog's current colour
  // without checking its result would end up yellow.
  dialogs.expect<QColorDialog>([](QColorDialog *d) {
    d->setCurrentColor(Qt::yellow);
    d->reject();
  });
  std::unique_ptr<QWidget> editor(open());
  ColorButton *button = qobject_cast<ColorButton *>(editor.get());
  ASSERT_NE(nullptr, button);
  EXPECT_EQ(qRgba(0, 128, 0, 200), button->getColor());

  // Each later press asks again.
  dialogs.expect<QColorDialog>([](QColorDialog *d) { d->reject(); });
  // The dialog is answered during the press itself, which is why its answer is queued beforehand.
  QTest::mousePress(button, Qt::LeftButton);
  QTest::mouseRelease(button, Qt::LeftButton);
  EXPECT_EQ(qRgba(0, 128, 0, 200), button->getColor());

  commit(editor.get());
  EXPECT_EQ(qRgba(0, 128, 0, 200), item->getColor());
  EXPECT_EQ(QString("(0,128,0,200)"), item->text());
}

TEST(FilenameEditor, ChosenFilesAreWrittenRelativeToTheWorkingDirectory) {
  // The relative path climbs from base to the common directory and then descends. From
  // /home/u/work to /opt/x/c.png only the root is shared, so three steps up come before
  // opt/x/c.png.
  struct Case {
    const char *base, *file, *relative;
  } cases[] = {{"/home/u/work", "/home/u/pics/a.png", "../pics/a.png"},
               {"/home/u/work", "/home/u/work/a.png", "a.png"},
               {"/home/u/work", "/home/u/work/img/b.png", "img/b.png"},
               {"/home/u/work", "/opt/x/c.png", "../../../opt/x/c.png"}};

  for (const Case &c : cases)
    EXPECT_EQ(QString(c.relative), FilenameEditor::relativeFileName(c.base, c.file)) << c.file;
}

TEST_F(CellEditorsTest, FileCellChoosesAnImageThroughTheFileDialog) {
  QDir root(vvtest::tempDir());
  // The two directories are siblings: work becomes the current directory and the image lies in
  // pics, which makes the expected name "../pics/a.png".
  ASSERT_TRUE(root.mkpath("work") && root.mkpath("pics"));
  QFile image(root.filePath("pics/a.png"));
  // The image only has to exist to be chosen, so an empty file is enough.
  ASSERT_TRUE(image.open(QIODevice::WriteOnly));
  image.close();
  // The current directory belongs to the whole process, so it is saved here and put back once the
  // relative names have been checked.
  QString before = QDir::currentPath();
  QDir::setCurrent(root.filePath("work"));

  FileTableItem *item = put(new FileTableItem("old.png"));
  std::unique_ptr<QWidget> editor(open());
  FilenameEditor *files = qobject_cast<FilenameEditor *>(editor.get());
  ASSERT_NE(nullptr, files);
  EXPECT_EQ(QString("old.png"), files->fileName());
  EXPECT_EQ(QString("Images (*.png *.jpeg *.jpg *.bmp)"), files->filter());

  QString filter;
  dialogs.expect<QFileDialog>([&](QFileDialog *d) {
    filter = d->nameFilters().join(";;");
    // An absolute path makes the selection independent of the directory the dialog opens in.
    d->selectFile(QFileInfo(image).absoluteFilePath());
    // accept() is protected in QFileDialog but public in QDialog. The call is virtual, so the file
    // dialog's own version still runs.
    static_cast<QDialog *>(d)->accept();
  });
  // click() returns only after the dialog has been answered, so the captured filter and the new
  // name can be checked at once.
  files->findChild<QPushButton *>()->click();
  EXPECT_EQ(QString("Images (*.png *.jpeg *.jpg *.bmp)"), filter);
  EXPECT_EQ(QString("../pics/a.png"), files->fileName());

  // Cancelling keeps the name.
  dialogs.expect<QFileDialog>([](QFileDialog *d) { d->reject(); });
  files->findChild<QPushButton *>()->click();
  EXPECT_EQ(QString("../pics/a.png"), files->fileName());

  commit(editor.get());
  EXPECT_EQ(QString("../pics/a.png"), item->text());
  QDir::setCurrent(before);

  // A name cleared to an empty line is taken as an empty name.
  files->setFileName("");
  commit(editor.get());
  EXPECT_EQ(QString(""), item->text());
}

TEST_F(CellEditorsTest, FontCellOffersFontFiles) {
  FileTableFontItem *item = put(new FileTableFontItem("a.ttf"));
  std::unique_ptr<QWidget> editor(open());
  FilenameEditor *files = qobject_cast<FilenameEditor *>(editor.get());
  ASSERT_NE(nullptr, files);
  EXPECT_EQ(QString("Font (*.ttf)"), files->filter());
  // The name is set directly, without a dialog, and is expected in the cell exactly as given.
  files->setFileName("fonts/b.ttf");
  commit(editor.get());
  EXPECT_EQ(QString("fonts/b.ttf"), item->text());
}

TEST_F(CellEditorsTest, SizeFieldsFollowEveryKeystrokeAndRefuseNonNumbers) {
  SizeTableItem *item = put(new SizeTableItem(tlp::Size(1234567, 0.5f, 0)));
  std::unique_ptr<QWidget> editor(open());
  SizeEditor *sizes = qobject_cast<SizeEditor *>(editor.get());
  ASSERT_NE(nullptr, sizes);
  EXPECT_TRUE(sizes->autoFillBackground());
  QList<QLineEdit *> f = fields(sizes);
  ASSERT_EQ(3, f.size());
  // The field shows six significant digits, so 1234567 appears rounded.
  EXPECT_EQ(QString("1.23457e+06"), f[0]->text());
  EXPECT_EQ(QString("0.5"), f[1]->text());
  EXPECT_EQ(QString("0"), f[2]->text());

  f[0]->clear();
  QTest::keyClick(f[0], '2');
  // The value is read after each key, before any commit: "2" gives 2, and the following "5" makes
  // the text "25" and the value 25.
  EXPECT_EQ(2.f, sizes->getSize().getW());
  QTest::keyClick(f[0], '5');
  EXPECT_EQ(25.f, sizes->getSize().getW());

  // Letters never reach the field, so the value stays.
  QTest::keyClicks(f[1], "abc");
  EXPECT_EQ(QString("0.5"), f[1]->text());
  EXPECT_EQ(0.5f, sizes->getSize().getH());

  commit(editor.get());
  // Only the width was retyped; the refused letters leave 0.5 in place and the untouched third
  // field keeps 0.
  EXPECT_EQ(tlp::Size(25, 0.5f, 0), item->getSize());
  EXPECT_EQ(QString("(25,0.5,0)"), item->text());
}

TEST_F(CellEditorsTest, PointFieldsEditTheCoordinate) {
  CoordTableItem *item = put(new CoordTableItem(tlp::Coord(1234567, 0.5f, 0)));
  std::unique_ptr<QWidget> editor(open());
  CoordEditor *points = qobject_cast<CoordEditor *>(editor.get());
  ASSERT_NE(nullptr, points);
  EXPECT_FALSE(points->autoFillBackground());
  QList<QLineEdit *> f = fields(points);
  ASSERT_EQ(3, f.size());
  EXPECT_EQ(QString("1.23457e+06"), f[0]->text());

  f[2]->clear();
  // Typing passes through "-" and "-1.", so the field must let unfinished numbers stand until the
  // last digit makes -1.5.
  QTest::keyClicks(f[2], "-1.5");
  f[0]->clear();
  QTest::keyClicks(f[0], "x");
  EXPECT_EQ(QString(""), f[0]->text());
  // The first field is empty at this point, and x is still expected to be exactly 1234567. Reading
  // back the rounded text shown at the start would have given 1234570 instead.
  commit(editor.get());
  // An emptied field keeps the value it had.
  EXPECT_EQ(tlp::Coord(1234567, 0.5f, -1.5f), item->getCoord());
}

TEST_F(CellEditorsTest, ListChoiceCellsOpenOnTheirNameAndTakeTheChosenValue) {
  EdgeExtremityGlyphTableItem *end =
      put(new EdgeExtremityGlyphTableItem(tlp::EdgeExtremityShape::None));
  std::unique_ptr<QWidget> editor(open());
  IntFromListEditor *choice = dynamic_cast<IntFromListEditor *>(editor.get());
  ASSERT_NE(nullptr, choice);
  EXPECT_EQ(QString("NONE"), choice->currentText());
  // The text has to match an entry exactly; on a combo box that is not editable, an unknown text
  // leaves the selection as it was.
  choice->setCurrentText("2D - Arrow");
  commit(editor.get());
  EXPECT_EQ(int(tlp::EdgeExtremityShape::Arrow), end->getValue());
  EXPECT_EQ(QString("2D - Arrow"), end->text());

  // An id without a name opens on the first entry and takes its value.
  GlyphTableItem *glyph = put(new GlyphTableItem(999));
  // The new editor is created before reset() deletes the old one, so both exist for a moment. The
  // edge item was already deleted when the glyph item took its cell, so end must not be used from
  // here on.
  editor.reset(open());
  choice = dynamic_cast<IntFromListEditor *>(editor.get());
  ASSERT_NE(nullptr, choice);
  EXPECT_EQ(0, choice->currentIndex());
  commit(editor.get());
  // Committing without choosing anything still replaces 999, because the editor can only hand back
  // an entry of its list.
  EXPECT_EQ(glyph->textToValue(GlyphTableItem::getGlyphNames()->first()), glyph->getValue());
  EXPECT_EQ(GlyphTableItem::getGlyphNames()->first(), glyph->text());

  LabelPositionTableItem *label = put(new LabelPositionTableItem(0));
  editor.reset(open());
  choice = dynamic_cast<IntFromListEditor *>(editor.get());
  ASSERT_NE(nullptr, choice);
  // Fixes the number of entries first, so that index 3 below is known to exist.
  ASSERT_EQ(5, choice->count());
  choice->setCurrentIndex(3);
  commit(editor.get());
  EXPECT_EQ(3, label->getValue());
  // The cell has two text forms: textForTulip() gives the number, while text() gives the name
  // shown to the user.
  EXPECT_EQ(QString("3"), label->textForTulip());
  EXPECT_EQ(QString("Left"), label->text());
}
