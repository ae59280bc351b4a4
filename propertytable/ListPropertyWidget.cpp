/*
 * Edits a vector as the rows of a one-column table. fillList() turns each element into a clone of
 * elementItem through its Tulip text, the slots add, remove or overwrite rows, and updateData()
 * turns the rows back into elements. Until then the handler is only read.
 */
#include "ListPropertyWidget.h"
#include "DynamicTypeHandlerInterface.h"
#include "TulipTableWidgetItem.h"
#include "TulipText.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QVBoxLayout>

namespace tlpInt {

ListPropertyWidget::ListPropertyWidget(DynamicTypeHandlerInterface *handler,
                                       TulipTableWidgetItem *elementItem, QWidget *parent)
    : QWidget(parent), handler(handler), elementItem(elementItem) {
  setupUi(this);
  // The table takes ownership of its prototype, so it gets a clone and elementItem stays ours to
  // delete. Items the table creates by itself are copies of the prototype, which the casts to
  // TulipTableWidgetItem rely on.
  tableWidget->setItemPrototype(elementItem->clone());
  tableWidget->setColumnCount(1);
  fillList();
}

ListPropertyWidget::~ListPropertyWidget() {
  delete elementItem;
}

void ListPropertyWidget::fillList() {
  tableWidget->clear();
  tableWidget->setRowCount(int(handler->size()));

  for (unsigned int i = 0; i < handler->size(); ++i) {
    TulipTableWidgetItem *item = static_cast<TulipTableWidgetItem *>(elementItem->clone());
    item->setTextFromTulip(handler->get(i));
    tableWidget->setItem(int(i), 0, item);
  }
}

void ListPropertyWidget::addRow() {
  int row = tableWidget->rowCount();
  tableWidget->insertRow(row);
  tableWidget->setItem(row, 0, elementItem->clone());
}

void ListPropertyWidget::removeRows() {
  const QList<QTableWidgetItem *> selected = tableWidget->selectedItems();

  // The row is looked up afresh for each item, because every removal shifts the rows below it.
  // With a single column, two selected items cannot share a row, so no row is removed twice.
  for (QTableWidgetItem *item : selected)
    tableWidget->removeRow(tableWidget->row(item));
}

void ListPropertyWidget::setAll() {
  if (tableWidget->rowCount() == 0)
    return;

  QDialog dialog(this);
  dialog.setWindowTitle("Set all...");
  QVBoxLayout *layout = new QVBoxLayout(&dialog);

  QModelIndex first = tableWidget->model()->index(0, 0);
  QAbstractItemDelegate *delegate = tableWidget->itemDelegate();
  // Starts from the first element (a colour asks for its colour at once).
  QWidget *editor = delegate->createEditor(tableWidget, QStyleOptionViewItem(), first);
  // The editor was created as a child of the table; moved to the dialog, it can sit in the layout
  // and is destroyed with it.
  editor->setParent(&dialog);
  layout->addWidget(editor);

  QDialogButtonBox *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel,
                                                   Qt::Horizontal, &dialog);
  connect(buttons, SIGNAL(accepted()), &dialog, SLOT(accept()));
  connect(buttons, SIGNAL(rejected()), &dialog, SLOT(reject()));
  layout->addWidget(buttons);

  if (dialog.exec() != QDialog::Accepted)
    return;

  // The edit passes through the first cell, so the delegate's own conversion yields the text that
  // the loop then gives to all rows.
  delegate->setModelData(editor, tableWidget->model(), first);
  std::string text = toTulipText(static_cast<TulipTableWidgetItem *>(tableWidget->item(0, 0))->textForTulip());

  for (int row = 0; row < tableWidget->rowCount(); ++row)
    static_cast<TulipTableWidgetItem *>(tableWidget->item(row, 0))->setTextFromTulip(text);
}

void ListPropertyWidget::updateData() {
  // Without this, a list cut from five rows to three could keep its last two old elements.
  handler->clear();

  for (int row = 0; row < tableWidget->rowCount(); ++row) {
    QTableWidgetItem *item = tableWidget->item(row, 0);
    std::string text;

    // A row without an item is written as empty text, which keeps row numbers and element indices
    // equal.
    if (item)
      text = toTulipText(static_cast<TulipTableWidgetItem *>(item)->textForTulip());

    handler->set(unsigned(row), text);
  }
}

} // namespace tlpInt
