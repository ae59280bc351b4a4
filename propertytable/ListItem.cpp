/*
 * Shows a vector as the text its handler gives and offers a button to edit it. The button works on
 * the same handler, so after an accepted dialog only the text has to be refreshed.
 */
#include "ListItem.h"
#include "DynamicTypeHandlerInterface.h"
#include "ListItemPushButton.h"
#include "TulipText.h"

#include <QTableWidget>

namespace tlpInt {

ListItem::ListItem(TulipTableWidgetItem *elementItem, DynamicTypeHandlerInterface *handler)
    : TulipTableWidgetItem(LIST_ITEM), elementItem(elementItem), handler(handler) {
  updateText();
}

ListItem::~ListItem() {
  delete elementItem;
  delete handler;
}

QTableWidgetItem *ListItem::clone() const {
  return new TulipTableWidgetItem(text(), PLAIN_ITEM);
}

void ListItem::updateText() {
  setText(fromTulipText(handler->getString()));
}

QWidget *ListItem::createEditor(QTableWidget *table) const {
  // The button deletes its element item, so it gets a clone; the handler is only lent and must
  // outlive the button's use of it.
  return new ListItemPushButton(handler, static_cast<TulipTableWidgetItem *>(elementItem->clone()),
                                table->viewport(), "Edit");
}

void ListItem::setContentFromEditor(QWidget *) {
  // The dialog has written into the vector the button shares with us.
  updateText();
}

} // namespace tlpInt
