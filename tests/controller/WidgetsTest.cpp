/*
 * Tests three small Qt widgets: a button that holds a colour, an editor for a three-part size and
 * a group box that folds. The tests drive them through setters, clicks or typed keys and read back
 * the stored value, what is displayed and the signals sent. Polishing, animation and layout finish
 * only when events are processed, so such results are compared after settle or waitFor. The modal
 * colour dialog needs its answer registered before the click that opens it.
 */
#include "ColorButton.h"
#include "KExpandableGroupBox.h"
#include "SizeWidget.h"

#include <QApplication>
#include <QColorDialog>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <DialogAnswerer.h>
#include <TestSupport.h>
#include <gtest/gtest.h>

namespace {

struct ColorCase {
  QColor color;
  const char *styleSheet;
  QColor text;
};

TEST(ColorButton, APaletteSetBeforeAnyColourIsTheColour) {
  // As a designer form sets it up.
  ColorButton button;
  QPalette palette = button.palette();
  palette.setBrush(QPalette::All, QPalette::Button, QBrush(QColor(0, 170, 0)));
  button.setPalette(palette);
  // setColor was not called, so the answer has to come from the palette's button brush.
  EXPECT_EQ(button.getQtColor(), QColor(0, 170, 0));
  EXPECT_EQ(button.getTlpColor(), tlp::Color(0, 170, 0, 255));
}

TEST(ColorButton, ShowsTheColourWithAContrastingText) {
  const QColor white(255, 255, 255, 255), black(0, 0, 0, 255);
  // The text is black once a channel reaches 128 and white otherwise: 127, 127, 127 gets white but
  // 128, 0, 0 gets black. Alpha plays no part in this and is missing from the style sheet, so only
  // getQtColor can show that it was kept.
  const ColorCase cases[] = {
      {QColor(200, 10, 255), "background-color: #c80aff; color: #000000;", black},
      {QColor(5, 0, 255), "background-color: #0500ff; color: #000000;", black},
      {QColor(127, 127, 127), "background-color: #7f7f7f; color: #ffffff;", white},
      {QColor(128, 0, 0), "background-color: #800000; color: #000000;", black},
      {QColor(0, 0, 0, 10), "background-color: #000000; color: #ffffff;", white},
      {QColor(10, 20, 30, 40), "background-color: #0a141e; color: #ffffff;", white},
  };
  ColorButton button;
  button.show();
  QSignalSpy changed(&button, SIGNAL(colorChanged(QColor)));
  for (const ColorCase &c : cases) {
    button.setColor(c.color);
    // The style sheet is applied when the button is polished: the colour,
    // alpha included, must survive it.
    button.ensurePolished();
    ASSERT_TRUE(vvtest::settle());
    EXPECT_EQ(button.styleSheet().toStdString(), c.styleSheet);
    EXPECT_EQ(button.getQtColor(), c.color);
    EXPECT_EQ(button.getQtColor().alpha(), c.color.alpha());
    // The text colour must also hold in an inactive window and on a disabled button.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
      EXPECT_EQ(button.palette().brush(group, QPalette::ButtonText).color(), c.text);
  }
  EXPECT_EQ(changed.count(), 6);

  button.setColor(tlp::Color(1, 2, 3, 4));
  EXPECT_EQ(button.getTlpColor(), tlp::Color(1, 2, 3, 4));
  // The same colour again still tells the listeners.
  button.setColor(QColor(1, 2, 3, 4));
  // Six from the table, one from the tlp::Color overload and one from the repeated colour.
  EXPECT_EQ(changed.count(), 8);

  // An invalid colour changes nothing and says nothing.
  const QString styleSheet = button.styleSheet();
  button.setColor(QColor());
  EXPECT_EQ(button.styleSheet(), styleSheet);
  EXPECT_EQ(button.getQtColor(), QColor(1, 2, 3, 4));
  EXPECT_EQ(changed.count(), 8);
}

// Answers the colour dialog the button opens, once it is shown.
void answerColorDialog(vvtest::DialogAnswerer &dialogs, bool accept, const QColor &color) {
  // The values are captured by copy because the handler runs later, inside the dialog's own event
  // loop.
  dialogs.expect<QColorDialog>([accept, color](QColorDialog *dialog) {
    EXPECT_TRUE(dialog->testOption(QColorDialog::ShowAlphaChannel));
    EXPECT_EQ(dialog->windowTitle(), "Choose a color");
    if (accept) {
      // Must precede accept, which returns whatever colour is current at that moment.
      dialog->setCurrentColor(color);
      dialog->accept();
    } else {
      dialog->reject();
    }
  });
}

TEST(ColorButton, TheColourDialogChangesTheColourOnlyWhenAccepted) {
  QWidget parent;
  // A parent's style sheet cascades to its children, so the button's own sheet is tested with a
  // second one acting on it.
  parent.setStyleSheet("QWidget { font-size: 12px; }");
  ColorButton *button = new ColorButton(&parent);
  button->setColor(QColor(200, 10, 255));
  // Attached after the first setColor, so that call is not counted.
  QSignalSpy changed(button, SIGNAL(colorChanged(QColor)));

  vvtest::DialogAnswerer dialogs;
  answerColorDialog(dialogs, false, QColor());
  button->click();
  EXPECT_EQ(button->getQtColor(), QColor(200, 10, 255));
  EXPECT_EQ(button->styleSheet(), "background-color: #c80aff; color: #000000;");
  EXPECT_EQ(changed.count(), 0);

  answerColorDialog(dialogs, true, QColor(10, 20, 30));
  button->click();
  EXPECT_EQ(button->getQtColor(), QColor(10, 20, 30));
  EXPECT_EQ(button->styleSheet(), "background-color: #0a141e; color: #ffffff;");
  EXPECT_EQ(changed.count(), 1);
}

TEST(SizeWidget, EditsWidthHeightAndDepth) {
  // The width goes through its field with six significant digits: 1.23456789 is shown as 1.23457,
  // and getSize gives the rounded value.
  SizeWidget editor(nullptr, tlp::Size(1.23456789f, 2, 3));
  EXPECT_FLOAT_EQ(editor.getSize().getW(), 1.23457f);
  EXPECT_EQ(editor.widthEdit()->text(), "1.23457");
  EXPECT_EQ(editor.heightEdit()->text(), "2");
  EXPECT_EQ(editor.depthEdit()->text(), "3");

  // The same size again is stored the same way.
  editor.setSize(tlp::Size(1.23456789f, 2, 3));
  EXPECT_FLOAT_EQ(editor.getSize().getW(), 1.23457f);

  // An emptied field counts as 0 and leaves the other two alone; a lone minus sign, tried below,
  // also reads as 0.
  editor.heightEdit()->clear();
  EXPECT_EQ(editor.getSize(), tlp::Size(1.23457f, 0, 3));
  editor.depthEdit()->setText("0.5");
  EXPECT_FLOAT_EQ(editor.getSize().getD(), 0.5f);
  editor.widthEdit()->setText("-");
  EXPECT_FLOAT_EQ(editor.getSize().getW(), 0.f);

  editor.setSize(tlp::Size(10, 20, 1e-7f));
  EXPECT_EQ(editor.depthEdit()->text(), "1e-07");
  EXPECT_EQ(editor.getSize(), tlp::Size(10, 20, 1e-7f));
}

TEST(SizeWidget, TypedDecimalsAreReadAsValidatedWhateverTheLocale) {
  const QLocale previous;
  // The default locale is shared by the whole process. It is set before the editor is created and
  // put back after the editor is gone; the checks between are EXPECTs, which do not leave the test
  // early and skip that.
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  {
    SizeWidget editor(nullptr, tlp::Size(1, 1, 1));
    struct Typed {
      const char *text;
      // In "0,5" the comma is refused while the digits go in, so the field holds "05" and 5 is
      // stored.
      float stored;
    } cases[] = {{"0.5", 0.5f}, {"0,5", 5.f}, {"2.25", 2.25f}};
    for (const Typed &typed : cases) {
      editor.setSize(tlp::Size(1, 1, 1));
      // Selects the "1" so that the first typed key replaces it.
      editor.widthEdit()->selectAll();
      QTest::keyClicks(editor.widthEdit(), typed.text);
      // What the field shows is what is stored: a comma is refused there.
      EXPECT_FLOAT_EQ(editor.getSize().getW(), editor.widthEdit()->text().toFloat()) << typed.text;
      EXPECT_FLOAT_EQ(editor.getSize().getW(), typed.stored) << typed.text;
      // toFloat gives 0 on failure, so two failed conversions would agree in the first check; this
      // one rules that out.
      EXPECT_NE(editor.getSize().getW(), 0.f) << typed.text;
    }
  }
  QLocale::setDefault(previous);
}

// Waits for the fold/unfold animation to reach the given height.
bool animationEndsAt(KExpandableGroupBox &box, int height) {
  // The animation works on the minimum height of grid row 2: 0 when folded, the content's hint
  // when unfolded. A box without a grid layout fails at once.
  QGridLayout *grid = qobject_cast<QGridLayout *>(box.layout());
  return grid != nullptr &&
         vvtest::waitFor([grid, height]() { return grid->rowMinimumHeight(2) == height; });
}

// A content of a fixed size hint height.
class Content : public QWidget {
public:
  // A hint of 100 makes the expected heights easy to follow: half the animation is 50.
  QSize sizeHint() const override {
    return QSize(80, 100);
  }
};

TEST(KExpandableGroupBox, IsDisabledAndShowsNothingWithoutContent) {
  KExpandableGroupBox box("Animation Properties");
  EXPECT_EQ(box.title(), "Animation Properties");
  EXPECT_FALSE(box.isEnabled());
  EXPECT_FALSE(box.isExpanded());
  box.setExpanded(true);
  EXPECT_EQ(box.widget(), nullptr);
  box.setWidget(nullptr);
  EXPECT_FALSE(box.isEnabled());
}

TEST(KExpandableGroupBox, FoldsAndUnfoldsItsContent) {
  for (bool animated : {true, false}) {
    SCOPED_TRACE(animated ? "animated" : "not animated");
    KExpandableGroupBox box("Data set properties");
    box.setAnimateExpansion(animated);
    Content *content = new Content;
    // The box takes the content over as a child widget, so the test does not delete it.
    box.setWidget(content);
    box.show();
    EXPECT_TRUE(box.isEnabled());
    EXPECT_EQ(box.widget(), content);
    EXPECT_FALSE(box.isExpanded());
    // Folded content may still count as visible to Qt, but then it must have no height.
    EXPECT_FALSE(content->isVisible() && content->height() > 0);

    // A click on the title unfolds the box.
    QLabel *title = box.findChild<QLabel *>();
    ASSERT_NE(title, nullptr);
    // Emits the signal by name. QLabel itself has no "clicked", so the title has to be a subclass
    // that declares it.
    QMetaObject::invokeMethod(title, "clicked");
    EXPECT_TRUE(box.isExpanded());
    ASSERT_TRUE(vvtest::waitFor([&]() { return content->isVisible(); }));
    EXPECT_TRUE(animationEndsAt(box, 100));
    EXPECT_TRUE(content->isVisible());
    // Laid out by the layout request the animation's end posted.
    ASSERT_TRUE(vvtest::settle());
    EXPECT_GE(content->height(), 100);

    // Folding hides the content at once.
    QMetaObject::invokeMethod(title, "clicked");
    EXPECT_FALSE(box.isExpanded());
    EXPECT_FALSE(content->isVisible());

    // Direct calls work the same and keep the arrow in step.
    box.setExpanded(true);
    EXPECT_TRUE(box.isExpanded());
    EXPECT_TRUE(box.property("expanded").toBool());
    EXPECT_TRUE(animationEndsAt(box, 100));
    EXPECT_TRUE(vvtest::waitFor([&]() { return content->isVisible(); }));
  }
}

TEST(KExpandableGroupBox, TogglingDuringTheAnimationEndsInTheLastState) {
  KExpandableGroupBox box("t");
  Content *content = new Content;
  box.setWidget(content);
  box.show();
  box.setExpanded(true);
  // The calls follow each other without a return to the event loop, so a new state arrives before
  // the previous animation could finish.
  box.setExpanded(false);
  box.setExpanded(true);
  EXPECT_TRUE(animationEndsAt(box, 100));
  EXPECT_TRUE(box.isExpanded());
  EXPECT_TRUE(content->isVisible());
  box.setExpanded(false);
  // The content is hidden at once, while the row height still needs the animation to come down to
  // 0.
  EXPECT_FALSE(content->isVisible());
  EXPECT_TRUE(animationEndsAt(box, 0));
}

TEST(KExpandableGroupBox, TheAnimationStepSetsTheRowHeightFromTheSizeHint) {
  KExpandableGroupBox box;
  Content *content = new Content;
  box.setWidget(content);
  QGridLayout *grid = qobject_cast<QGridLayout *>(box.layout());
  ASSERT_NE(grid, nullptr);
  // Called directly with a progress value, so neither a shown box nor a running animation is
  // needed: 0.5 of the hint 100 gives 50.
  box.animateExpansion(0.5);
  EXPECT_EQ(grid->rowMinimumHeight(2), 50);
  box.animateExpansion(1.0);
  EXPECT_EQ(grid->rowMinimumHeight(2), 100);
  EXPECT_EQ(content->parentWidget()->maximumHeight(), 100); // the expander
}

TEST(KExpandableGroupBox, AContentSetOnAnUnfoldedBoxIsShown) {
  KExpandableGroupBox box("t");
  box.show();
  // The arrow is checked before there is anything to show.
  QAbstractButton *arrow = box.findChild<QAbstractButton *>();
  ASSERT_NE(arrow, nullptr);
  // There is no content to unfold yet; the checked arrow has to be remembered, and setWidget then
  // opens the box without a further call.
  arrow->setChecked(true);
  Content *content = new Content;
  box.setWidget(content);
  EXPECT_TRUE(box.isExpanded());
  EXPECT_TRUE(animationEndsAt(box, 100));
  EXPECT_TRUE(content->isVisible());
}

} // namespace
