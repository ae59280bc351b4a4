// The vector editor: the "Edit" button of a vector cell, its "Edit vector
// property" dialog with its rows, "Add", "Delete" and "Set All".
#include "ColorTableItem.h"
#include "DialogAnswerer.h"
#include "DynamicTypeHandler.h"
#include "ListItem.h"
#include "ListItemPushButton.h"
#include "ListPropertyWidget.h"
#include "TulipTableWidget.h"

#include <QColorDialog>
#include <QPushButton>

#include <gtest/gtest.h>
#include <memory>

using namespace tlpInt;

namespace {

// Holds a table of one cell and a dialog answerer; a test puts a vector item into the cell, runs
// editVector on it and then compares the item's handler and its text.
class VectorEditorTest : public testing::Test {
protected:
  // The "0" item has the same text as a row added later in the dialog; the vector itself comes
  // from the text given to the handler.
  ListItem *putDoubles(const std::string &text) {
    return put(new ListItem(new TulipTableWidgetItem("0"),
                            new DynamicTypeHandler<tlp::DoubleVectorType, tlp::DoubleType>(text)));
  }
  ListItem *putColors(const std::string &text) {
    return put(new ListItem(new ColorTableItem(qRgba(0, 0, 0, 255)),
                            new DynamicTypeHandler<tlp::ColorVectorType, tlp::ColorType>(text)));
  }
  // The table owns the item from here on. A second call in one test replaces and deletes the first
  // item, so a pointer from the earlier call must not be used afterwards.
  ListItem *put(ListItem *item) {
    // The cell has to exist before setItem, which ignores an item outside the table's size.
    table.setRowCount(1);
    table.setColumnCount(1);
    table.setItem(0, 0, item);
    return item;
  }

  // Opens the cell's editor, presses it, lets edit work on the dialog's
  // list, answers the dialog (accept or not) and commits the editor.
  void editVector(std::function<void(ListPropertyWidget *)> edit, bool accept) {
    QModelIndex index = table.model()->index(0, 0);
    std::unique_ptr<QWidget> editor(
        table.itemDelegate()->createEditor(table.viewport(), QStyleOptionViewItem(), index));
    ListItemPushButton *button = qobject_cast<ListItemPushButton *>(editor.get());
    // A failed ASSERT returns from editVector only, so the calling test still goes on to its own
    // checks.
    ASSERT_NE(nullptr, button);
    EXPECT_EQ(QString("Edit"), button->text());
    bool answered = false;
    // The answer is registered before the click, because the click opens the dialog and comes back
    // only once it has been answered.
    dialogs.expect<QDialog>(
        [&](QDialog *dialog) {
          ListPropertyWidget *list = dialog->findChild<ListPropertyWidget *>();
          answered = true;
          // Without a list the edit is skipped, but the dialog is still answered below, so the
          // click can return.
          if (list)
            edit(list);
          if (accept)
            dialog->accept();
          else
            dialog->reject();
        },
        "Edit vector property");
    button->click();
    EXPECT_TRUE(answered);
    // The editor is committed after a rejected dialog too, so a cancelled edit has to survive this
    // step unchanged.
    table.itemDelegate()->setModelData(editor.get(), table.model(), index);
  }

  static QStringList rows(ListPropertyWidget *list) {
    QStringList texts;
    for (int r = 0; r < list->tableWidget->rowCount(); ++r)
      texts << list->tableWidget->item(r, 0)->text();
    return texts;
  }

  TulipTableWidget table;
  vvtest::DialogAnswerer dialogs;
};

} // namespace

TEST_F(VectorEditorTest, AcceptingUnchangedWritesEveryElementBackInOrder) {
  ListItem *item = putDoubles("(1, 2.5, 3)");
  QStringList shown;
  editVector([&](ListPropertyWidget *list) { shown = rows(list); }, true);
  EXPECT_EQ(QStringList({"1", "2.5", "3"}), shown);
  // The stored vector and the cell's text are compared separately, as one could be updated without
  // the other.
  EXPECT_EQ("(1, 2.5, 3)", item->getHandler()->getString());
  EXPECT_EQ(QString("(1, 2.5, 3)"), item->text());
}

TEST_F(VectorEditorTest, AddedAndEditedRowsReachTheVectorAndTheCell) {
  ListItem *item = putDoubles("(1)");
  editVector(
      [](ListPropertyWidget *list) {
        list->addPushButton->click();
        ASSERT_EQ(2, list->tableWidget->rowCount());
        EXPECT_EQ(QString("0"), list->tableWidget->item(1, 0)->text());
        // Row 0 is edited after the new row has been added: (1) becomes (1, 0) and then (7.5, 0).
        list->tableWidget->item(0, 0)->setText("7.5");
      },
      true);
  EXPECT_EQ("(7.5, 0)", item->getHandler()->getString());
  EXPECT_EQ(QString("(7.5, 0)"), item->text());
}

TEST_F(VectorEditorTest, DeletingSelectedRowsRemovesExactlyThoseRows) {
  ListItem *item = putDoubles("(0, 1, 2, 3, 4)");
  editVector(
      [](ListPropertyWidget *list) {
        list->tableWidget->setSelectionMode(QAbstractItemView::MultiSelection);
        // The rows do not touch, which shows an index shift: taking row 0 and then row 2 of what
        // is left would remove 3 instead of 2.
        for (int r : {0, 2, 4})
          list->tableWidget->item(r, 0)->setSelected(true);
        list->delPushButton->click();
      },
      true);
  EXPECT_EQ("(1, 3)", item->getHandler()->getString());

  // The second dialog starts from the stored (1, 3) and removes every row, leaving an empty vector
  // rather than a default element.
  editVector(
      [](ListPropertyWidget *list) {
        list->tableWidget->selectAll();
        list->delPushButton->click();
      },
      true);
  EXPECT_EQ(0u, item->getHandler()->size());
  EXPECT_EQ(QString("()"), item->text());
}

TEST_F(VectorEditorTest, CancellingTheDialogChangesNothing) {
  ListItem *item = putDoubles("(1, 2)");
  editVector(
      [](ListPropertyWidget *list) {
        // Adding, editing and deleting all happen before the dialog is rejected; if the list wrote
        // through to the vector, the cell would end up as "()".
        list->addPushButton->click();
        list->tableWidget->item(0, 0)->setText("9");
        list->tableWidget->selectAll();
        list->delPushButton->click();
      },
      false);
  EXPECT_EQ("(1, 2)", item->getHandler()->getString());
  EXPECT_EQ(QString("(1, 2)"), item->text());
}

TEST_F(VectorEditorTest, ColourRowsStartBlackAndSetAllAsksForTheColourFirst) {
  ListItem *item = putColors("((255,0,0,255), (0,0,255,255))");
  QStringList order;
  editVector(
      [&](ListPropertyWidget *list) {
        list->addPushButton->click();
        EXPECT_EQ(QString("(0,0,0,255)"), list->tableWidget->item(2, 0)->text());

        // Both answers are registered before the click, since the two dialogs open one after the
        // other within it. The order list records which came first.
        dialogs.expect<QColorDialog>([&](QColorDialog *d) {
          order << "colour";
          d->setCurrentColor(QColor(1, 2, 3, 4));
          d->accept();
        });
        dialogs.expect<QDialog>(
            [&](QDialog *d) {
              order << "set all";
              d->accept();
            },
            "Set all...");
        list->setAllPushButton->click();
      },
      true);
  EXPECT_EQ(QStringList({"colour", "set all"}), order);
  // The added third row takes the new colour like the two stored ones, its alpha of 4 included.
  EXPECT_EQ("((1,2,3,4), (1,2,3,4), (1,2,3,4))", item->getHandler()->getString());
}

TEST_F(VectorEditorTest, SetAllCancelledOrOnAnEmptyListChangesNothing) {
  ListItem *item = putDoubles("(1, 2)");
  editVector(
      [this](ListPropertyWidget *list) {
        dialogs.expect<QDialog>([](QDialog *d) { d->reject(); }, "Set all...");
        list->setAllPushButton->click();
      },
      true);
  EXPECT_EQ("(1, 2)", item->getHandler()->getString());

  ListItem *empty = putDoubles("()");
  // No answer is registered for "Set all..." here, because an empty list has nothing to set.
  editVector([](ListPropertyWidget *list) { list->setAllPushButton->click(); }, true);
  EXPECT_EQ("()", empty->getHandler()->getString());
}
