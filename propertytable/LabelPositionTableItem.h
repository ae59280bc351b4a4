#ifndef TLPINT_LABELPOSITIONTABLEITEM_H
#define TLPINT_LABELPOSITIONTABLEITEM_H

#include "IntFromListTableItem.h"

namespace tlpInt {

// A label position cell: one of Tulip's five label positions, shown by name.
class LabelPositionTableItem : public IntFromListTableItem {
public:
  explicit LabelPositionTableItem(int value);

  QTableWidgetItem *clone() const override;
  QString valueToText(int value) const override;
  int textToValue(const QString &text) const override;

private:
  static QStringList *labelPositionNames;
};

} // namespace tlpInt

#endif
