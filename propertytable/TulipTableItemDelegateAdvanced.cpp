/*
 * Draws a list cell as a stack of element lines and asks for a row height to match. Both sizeHint
 * and paint take the element count from the cell's handler. For painting, one clone of the list's
 * element item is loaded with each element's text in turn and handed to internalPaint. Other cells
 * keep the painting of the base delegates.
 */
#include "TulipTableItemDelegateAdvanced.h"
#include "ColorTableItem.h"
#include "DynamicTypeHandlerInterface.h"
#include "ListItem.h"

#include <QPainter>
#include <QTextOption>

namespace tlpInt {

TulipTableItemDelegateAdvanced::TulipTableItemDelegateAdvanced(QObject *parent)
    : TulipTableItemDelegate(parent) {}

QSize TulipTableItemDelegateAdvanced::sizeHint(const QStyleOptionViewItem &option,
                                               const QModelIndex &index) const {
  QSize hint(QItemDelegate::sizeHint(option, index).width(), LINE_HEIGHT);
  TulipTableWidgetItem *item = itemAt(index);

  if (item && item->type() == LIST_ITEM) {
    unsigned int n = static_cast<ListItem *>(item)->getHandler()->size();

    // Three elements ask for 3 * 18 = 54 pixels; an empty list keeps the height of one line.
    if (n > 0)
      hint.setHeight(LINE_HEIGHT * int(n));
  }

  return hint;
}

void TulipTableItemDelegateAdvanced::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                           const QModelIndex &index) const {
  TulipTableWidgetItem *item = itemAt(index);

  if (!item) {
    QItemDelegate::paint(painter, option, index);
    return;
  }

  if (item->type() != LIST_ITEM) {
    TulipTableItemDelegate::paint(painter, option, index);
    return;
  }

  ListItem *list = static_cast<ListItem *>(item);
  DynamicTypeHandlerInterface *handler = list->getHandler();
  unsigned int n = handler->size();

  // Nothing is drawn for an empty list, and the return also avoids dividing by zero below.
  if (n == 0)
    return;

  // One element item for the whole cell, given each element in turn.
  TulipTableWidgetItem *element = static_cast<TulipTableWidgetItem *>(list->getElementItem()->clone());
  // The lines are spread over the real row height, with integer division: a 60 pixel cell with 3
  // elements gives a step of 20, so the lines start at offsets 0, 20 and 40. Each is still 18
  // pixels high.
  int h = (option.rect.bottom() - option.rect.top() + 1) / int(n);

  for (unsigned int i = 0; i < n; ++i) {
    element->setTextFromTulip(handler->get(i));
    QStyleOptionViewItem line(option);
    line.rect = QRect(option.rect.left(), option.rect.top() + int(i) * h, option.rect.width(),
                      LINE_HEIGHT);
    internalPaint(painter, line, element);
  }

  // The clone was never placed in a table, so it has to be deleted here.
  delete element;
}

void TulipTableItemDelegateAdvanced::internalPaint(QPainter *painter,
                                                   const QStyleOptionViewItem &option,
                                                   TulipTableWidgetItem *element) const {
  if (element->type() == COLOR_ITEM) {
    QColor c(static_cast<ColorTableItem *>(element)->getColor());
    // Saving and restoring the painter keeps the outline pen from leaking into whatever is painted
    // next.
    painter->save();
    painter->fillRect(option.rect, c);
    // The outline contrasts with the fill by its HSV value, the largest of red, green and blue:
    // pure blue has 255 and gets black, while (100, 50, 0) has 100 and gets white.
    painter->setPen(c.value() > 128 ? QColor(0, 0, 0, 255) : QColor(255, 255, 255, 255));
    painter->drawRect(option.rect);
    painter->restore();
    return;
  }

  painter->drawText(QRectF(option.rect), element->data(Qt::DisplayRole).toString(), QTextOption());
}

} // namespace tlpInt
