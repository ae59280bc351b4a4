// The choice dialog "Multiple Results", driven programmatically offscreen.
#include "DialogAnswerer.h"
#include "SingleListSelectionDialog.h"

#include <QApplication>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Reads the rows by their position in the widget, so the result reflects the sorted order and not
// the order of insertion.
std::vector<std::string> shownEntries(const SingleListSelectionDialog &dialog) {
  std::vector<std::string> entries;
  for (int i = 0; i < dialog.listWidget->count(); ++i)
    entries.push_back(dialog.listWidget->item(i)->text().toStdString());
  return entries;
}

// Runs the dialog modally; once it is up, act plays the user (the answerer
// closes the dialog should act leave it open, so that no test ever hangs).
int runDialog(SingleListSelectionDialog &dialog,
              const std::function<void(SingleListSelectionDialog &)> &act) {
  vvtest::DialogAnswerer dialogs;
  // The expectation must be registered before exec(), which blocks in its own event loop until the
  // dialog closes. Capturing by reference is fine because the dialog and act both outlive that
  // call.
  dialogs.expect<SingleListSelectionDialog>([&](SingleListSelectionDialog *shown) {
    EXPECT_EQ(&dialog, shown);
    EXPECT_EQ(&dialog, QApplication::activeModalWidget());
    act(dialog);
  });
  return dialog.exec();
}

// The list sorts itself, so a label's index here says nothing about the row it ends up in.
void addLabels(SingleListSelectionDialog &dialog, const std::vector<std::string> &labels) {
  for (const std::string &label : labels)
    dialog.listWidget->addItem(QString::fromStdString(label));
}

} // namespace

TEST(SingleListSelectionDialog, FormTitleAndRows) {
  SingleListSelectionDialog dialog("", "", nullptr);
  EXPECT_EQ("Multiple Results", dialog.windowTitle().toStdString());
  EXPECT_EQ("Dialog", dialog.objectName().toStdString());
  EXPECT_EQ("Choose one of the possible results for :", dialog.label->text().toStdString());
  EXPECT_EQ("Name :", dialog.label_2->text().toStdString());
  EXPECT_EQ("Id :", dialog.label_3->text().toStdString());
  EXPECT_TRUE(dialog.listWidget->isSortingEnabled());
  EXPECT_EQ(QAbstractItemView::NoEditTriggers, dialog.listWidget->editTriggers());
  EXPECT_EQ(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog.buttonBox->standardButtons());
  EXPECT_TRUE(dialog.searchedObjectName->font().bold());

  // isVisible() is true only when a widget and all its ancestors are shown. Without this call the
  // two false checks below would pass whatever the name and id are.
  dialog.show();
  // Empty name and id: only the heading, the list and the buttons.
  EXPECT_FALSE(dialog.searchedObjectNameWidget->isVisible());
  EXPECT_FALSE(dialog.searchedObjectIdWidget->isVisible());
  EXPECT_TRUE(dialog.listWidget->isVisible());

  // The setters are called on the open dialog: each row has to appear or vanish at once, without
  // the dialog being shown again.
  dialog.setSearchedObjectName("ATP");
  dialog.setSearchedObjectId("M_atp_c");
  EXPECT_TRUE(dialog.searchedObjectNameWidget->isVisible());
  EXPECT_TRUE(dialog.searchedObjectIdWidget->isVisible());
  EXPECT_EQ("ATP", dialog.searchedObjectName->text().toStdString());
  EXPECT_EQ("M_atp_c", dialog.searchedObjectId->text().toStdString());
  dialog.setSearchedObjectName("");
  dialog.setSearchedObjectId("");
  EXPECT_FALSE(dialog.searchedObjectNameWidget->isVisible());
  EXPECT_FALSE(dialog.searchedObjectIdWidget->isVisible());
  dialog.hide();

  // The same rule through the constructor, with only one of the two texts given: each row depends
  // on its own text alone.
  SingleListSelectionDialog named("glucose", "", nullptr);
  named.show();
  EXPECT_TRUE(named.searchedObjectNameWidget->isVisible());
  EXPECT_EQ("glucose", named.searchedObjectName->text().toStdString());
  EXPECT_FALSE(named.searchedObjectIdWidget->isVisible());
}

TEST(SingleListSelectionDialog, ReturnsTheEntryTheUserPicked) {
  SingleListSelectionDialog dialog("", "", nullptr);
  addLabels(dialog, {"cpd:C00008 ADP", "cpd:C00002 ATP", "cpd:C00020 AMP"});
  // Shown in ascending order whatever the insertion order.
  EXPECT_EQ((std::vector<std::string>{"cpd:C00002 ATP", "cpd:C00008 ADP", "cpd:C00020 AMP"}),
            shownEntries(dialog));

  int result = runDialog(dialog, [](SingleListSelectionDialog &d) {
    // Looked up by text because sorting moves the rows: ADP was added first but stands in the
    // second row.
    QList<QListWidgetItem *> items = d.listWidget->findItems("cpd:C00008 ADP", Qt::MatchExactly);
    // A failing ASSERT leaves only this lambda, not the test; the dialog is then still open and
    // the answerer has to close it.
    ASSERT_EQ(1, items.size());
    d.listWidget->setCurrentItem(items[0]);
    d.buttonBox->button(QDialogButtonBox::Ok)->click();
  });
  EXPECT_EQ(QDialog::Accepted, result);
  // The dialog object outlives exec(), so its selection can still be read after it has closed.
  // This is how the picked entry is obtained.
  ASSERT_EQ(1, dialog.listWidget->selectedItems().size());
  EXPECT_EQ("cpd:C00008 ADP", dialog.listWidget->selectedItems().first()->text().toStdString());
}

TEST(SingleListSelectionDialog, CancelRejectsAndOkWithoutSelectionIsEmpty) {
  SingleListSelectionDialog cancelled("ATP", "M_atp_c", nullptr);
  addLabels(cancelled, {"a", "b"});
  EXPECT_EQ(QDialog::Rejected, runDialog(cancelled, [](SingleListSelectionDialog &d) {
              // A row is made current first, so that the rejection is shown to hold even when an
              // entry was picked.
              d.listWidget->setCurrentRow(1);
              d.buttonBox->button(QDialogButtonBox::Cancel)->click();
            }));

  SingleListSelectionDialog unselected("", "", nullptr);
  addLabels(unselected, {"a", "b"});
  EXPECT_EQ(QDialog::Accepted, runDialog(unselected, [](SingleListSelectionDialog &d) {
              // Ok is accepted even with no row selected. An Accepted result therefore does not
              // promise an entry: code that reads the choice must check that selectedItems() is
              // not empty before it calls first().
              d.listWidget->clearSelection();
              d.buttonBox->button(QDialogButtonBox::Ok)->click();
            }));
  EXPECT_TRUE(unselected.listWidget->selectedItems().isEmpty());
}
