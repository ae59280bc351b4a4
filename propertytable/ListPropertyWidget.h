#ifndef TLPINT_LISTPROPERTYWIDGET_H
#define TLPINT_LISTPROPERTYWIDGET_H

#include "ui_ListPropertyWidget.h"

#include <QWidget>

namespace tlpInt {

class DynamicTypeHandlerInterface;
class TulipTableWidgetItem;

// Edits a working copy of a vector, one row per element (each row a clone of
// the element item); updateData() writes the rows back into the vector.
class ListPropertyWidget : public QWidget, public Ui::ListPropertyWidget {
  Q_OBJECT

public:
  // Takes over elementItem; handler is not owned.
  ListPropertyWidget(DynamicTypeHandlerInterface *handler, TulipTableWidgetItem *elementItem,
                     QWidget *parent = nullptr);
  ~ListPropertyWidget() override;

  // Loads the rows from the vector.
  void fillList();
  // Writes the rows back into the vector, in row order.
  void updateData();

private slots:
  void addRow();
  void removeRows();
  void setAll();

private:
  DynamicTypeHandlerInterface *handler;
  TulipTableWidgetItem *elementItem;
};

} // namespace tlpInt

#endif
