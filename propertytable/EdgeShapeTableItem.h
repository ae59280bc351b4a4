#ifndef TLPINT_EDGESHAPETABLEITEM_H
#define TLPINT_EDGESHAPETABLEITEM_H

#include "IntFromListTableItem.h"

namespace tlpInt {

// An edge shape cell: an edge shape id shown by its name.
class EdgeShapeTableItem : public IntFromListTableItem {
public:
  explicit EdgeShapeTableItem(int value);

  QTableWidgetItem *clone() const override;
  QString valueToText(int value) const override;
  int textToValue(const QString &text) const override;

private:
  static QStringList *edgeShapeNames;
};

} // namespace tlpInt

#endif
