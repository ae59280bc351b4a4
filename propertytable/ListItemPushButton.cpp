/*
 * Opens a modal dialog that edits a vector through a ListPropertyWidget. The changes stay in that
 * widget's rows until OK calls updateData(), so Cancel leaves the vector as it was.
 */
#include "ListItemPushButton.h"
#include "ListPropertyWidget.h"
#include "TulipTableItemDelegate.h"
#include "TulipTableWidgetItem.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QVBoxLayout>

namespace tlpInt {

ListItemPushButton::ListItemPushButton(DynamicTypeHandlerInterface *handler,
                                       TulipTableWidgetItem *elementItem, QWidget *parent,
                                       const QString &text)
    : QPushButton(text, parent), elementItem(elementItem), handler(handler) {
  connect(this, SIGNAL(pressed()), this, SLOT(showListDialog()));
  setFocusPolicy(Qt::StrongFocus);
}

ListItemPushButton::~ListItemPushButton() {
  delete elementItem;
}

void ListItemPushButton::showListDialog() {
  QDialog *dialog = new QDialog();
  dialog->setWindowTitle("Edit vector property");
  QVBoxLayout *layout = new QVBoxLayout(dialog);

  // The widget deletes the element item it is given, so it gets a clone and the button can open
  // the dialog again.
  ListPropertyWidget *list = new ListPropertyWidget(
      handler, static_cast<TulipTableWidgetItem *>(elementItem->clone()), dialog);
  // A view does not own its delegate; with the table as parent, the delegate goes away together
  // with the dialog.
  list->tableWidget->setItemDelegate(new TulipTableItemDelegate(list->tableWidget));
  layout->addWidget(list);

  QDialogButtonBox *buttons =
      new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, dialog);
  connect(buttons, SIGNAL(accepted()), dialog, SLOT(accept()));
  connect(buttons, SIGNAL(rejected()), dialog, SLOT(reject()));
  layout->addWidget(buttons);

  if (dialog->exec() == QDialog::Accepted)
    list->updateData();

  // Also destroys the list and its rows, so updateData() has to come before it.
  delete dialog;
}

} // namespace tlpInt
