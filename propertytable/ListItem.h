#ifndef TLPINT_LISTITEM_H
#define TLPINT_LISTITEM_H

#include "TulipTableWidgetItem.h"

class QTableWidget;
class QWidget;

namespace tlpInt {

class DynamicTypeHandlerInterface;

// A cell holding a whole vector value: the vector itself (handler) and the
// kind of one element (elementItem, cloned to paint or edit each element).
// Owns both.
class ListItem : public TulipTableWidgetItem {
public:
  ListItem(TulipTableWidgetItem *elementItem, DynamicTypeHandlerInterface *handler);
  ~ListItem() override;

  // A plain cell with the same text: a vector cell is never duplicated
  // with its vector.
  QTableWidgetItem *clone() const override;

  TulipTableWidgetItem *getElementItem() const {
    return elementItem;
  }
  DynamicTypeHandlerInterface *getHandler() const {
    return handler;
  }

  // The text follows the vector.
  void updateText();

  QWidget *createEditor(QTableWidget *table) const;
  void setContentFromEditor(QWidget *editor);

private:
  ListItem(const ListItem &) = delete;
  ListItem &operator=(const ListItem &) = delete;

  TulipTableWidgetItem *elementItem;
  DynamicTypeHandlerInterface *handler;
};

} // namespace tlpInt

#endif
