#ifndef TLPINT_LISTITEMPUSHBUTTON_H
#define TLPINT_LISTITEMPUSHBUTTON_H

#include <QPushButton>

namespace tlpInt {

class DynamicTypeHandlerInterface;
class TulipTableWidgetItem;

// The editor of a vector cell: a button that opens the "Edit vector
// property" dialog over the cell's vector (shared, not owned).  Owns its
// element item.
class ListItemPushButton : public QPushButton {
  Q_OBJECT

public:
  ListItemPushButton(DynamicTypeHandlerInterface *handler, TulipTableWidgetItem *elementItem,
                     QWidget *parent, const QString &text);
  ~ListItemPushButton() override;

private slots:
  void showListDialog();

private:
  TulipTableWidgetItem *elementItem;
  DynamicTypeHandlerInterface *handler;
};

} // namespace tlpInt

#endif
