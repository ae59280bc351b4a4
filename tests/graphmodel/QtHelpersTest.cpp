/*
 * Checks small helpers that show a widget in a dialog, put a title on a menu, format counts, and
 * convert or list values between Tulip and Qt. The dialog tests queue an answer first and then
 * call the helper, because its result depends on how the dialog was closed.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>

#include <tulip/StringsListSelectionWidget.h>

#include "DialogAnswerer.h"
#include "QtHelpers.h"

namespace {

TEST(QtHelpers, ShowDialogAcceptedAndRejectedGivesTheWidgetBack) {
  vvtest::DialogAnswerer dialogs;
  QWidget owner;
  QLineEdit *edit = new QLineEdit("Glycolysis", &owner);
  dialogs.expect<QDialog>(vvtest::acceptDialog());
  EXPECT_TRUE(showDialog("Choose a name", edit, nullptr));
  EXPECT_EQ(edit->parentWidget(), &owner);
  EXPECT_EQ(edit->text(), "Glycolysis");
  dialogs.expect<QDialog>(vvtest::rejectDialog());
  EXPECT_FALSE(showDialog("Choose a name", edit, &owner));
  EXPECT_EQ(edit->parentWidget(), &owner);

  // The guarded pointer turns null if the dialog destroys the widget along with itself. A widget
  // that came without a parent must return without one, hidden, and is still the caller's to
  // delete.
  QPointer<QLineEdit> orphan(new QLineEdit());
  dialogs.expect<QDialog>(vvtest::rejectDialog());
  EXPECT_FALSE(showDialog("t", orphan, nullptr));
  ASSERT_TRUE(orphan);
  EXPECT_EQ(orphan->parentWidget(), nullptr);
  EXPECT_TRUE(orphan->isHidden());
  delete orphan;
}

TEST(QtHelpers, ShowDialogTitleAndButtons) {
  vvtest::DialogAnswerer dialogs;
  QLineEdit edit;
  QString title;
  dialogs.expect<QDialog>([&title](QDialog *dialog) {
    title = dialog->windowTitle();
    dialog->reject();
  });
  showDialog("Choose the name for the scope", &edit, nullptr);
  EXPECT_EQ(title, "Choose the name for the scope");
}

TEST(QtHelpers, StandardElementMenu) {
  QMenu empty;
  EXPECT_EQ(buildStandardElementMenu(&empty, "Glycolysis"), &empty);
  ASSERT_EQ(empty.actions().size(), 2);
  EXPECT_FALSE(empty.actions()[0]->isEnabled());
  EXPECT_EQ(empty.actions()[0]->text(), "Glycolysis");
  EXPECT_TRUE(empty.actions()[1]->isSeparator());

  QMenu filled;
  QAction *entry = filled.addAction("Select");
  // Wide enough to be shortened: the entry then ends with an ellipsis character, while the tooltip
  // keeps the full title. The title and separator go before the entries already in the menu.
  QString longTitle(200, 'W');
  buildStandardElementMenu(&filled, longTitle);
  ASSERT_EQ(filled.actions().size(), 3);
  EXPECT_TRUE(filled.actions()[0]->text().endsWith(QChar(0x2026)));
  EXPECT_LT(filled.actions()[0]->text().size(), longTitle.size());
  EXPECT_EQ(filled.actions()[0]->toolTip(), longTitle);
  EXPECT_TRUE(filled.actions()[1]->isSeparator());
  EXPECT_EQ(filled.actions()[2], entry);
  EXPECT_EQ(buildStandardElementMenu(nullptr, "x"), nullptr);
}

TEST(QtHelpers, ElementNumberTable) {
  // The second number appears in brackets only when it is not zero, even if the first is. The last
  // case, the largest 32-bit unsigned value, would print as -1 if it were handled as signed.
  const struct {
    unsigned int count, second;
    const char *text;
  } cases[] = {{12, 0, "12"}, {12, 3, "12 (3)"}, {0, 0, "0"}, {0, 5, "0 (5)"},
               {4294967295u, 1, "4294967295 (1)"}};
  for (const auto &c : cases)
    EXPECT_EQ(createElementNumberQString(c.count, c.second), QString(c.text));
}

TEST(QtHelpers, ConversionsBetweenTulipAndQt) {
  EXPECT_TRUE(vectorStringtoQStringList({}).isEmpty());
  // The explicit length keeps the zero byte; built from the literal alone, the string would stop
  // after "a".
  std::string withZero("a\0b", 3);
  QStringList list = vectorStringtoQStringList({"x", withZero, ""});
  ASSERT_EQ(list.size(), 3);
  EXPECT_EQ(list[1].size(), 3);
  EXPECT_EQ(list[2], "");
  // Four different channel values reveal a swapped channel or a lost alpha.
  tlp::Color c(10, 20, 30, 40);
  QColor q = toQColor(c);
  EXPECT_EQ(q, QColor(10, 20, 30, 40));
  EXPECT_EQ(fromQColor(q), c);
}

TEST(QtHelpers, FillStringListWidget) {
  tlp::StringsListSelectionWidget widget;
  widget.setUnselectedStringsList({"old"});
  // The selection keeps its repeated "b" but drops "x", which is not among the available strings.
  // What remains, "c" and "a", is listed sorted, and the earlier "old" is gone because each call
  // replaces both lists.
  fillStringListWidget({"c", "a", "b"}, {"b", "x", "b"}, &widget);
  EXPECT_EQ(widget.getSelectedStringsList(), (std::vector<std::string>{"b", "b"}));
  EXPECT_EQ(widget.getUnselectedStringsList(), (std::vector<std::string>{"a", "c"}));
  fillStringListWidget({"p", "q"}, {}, &widget);
  EXPECT_TRUE(widget.getSelectedStringsList().empty());
  EXPECT_EQ(widget.getUnselectedStringsList(), (std::vector<std::string>{"p", "q"}));
}

} // namespace
