#ifndef TLPINT_SELECTIONTABLEITEM_H
#define TLPINT_SELECTIONTABLEITEM_H

#include "TulipTableWidgetItem.h"

namespace tlpInt {

// A boolean cell: its display value is the bool itself.
class SelectionTableItem : public TulipTableWidgetItem {
public:
  explicit SelectionTableItem(bool value);

  QTableWidgetItem *clone() const override;
  QString textForTulip() const override;
  void setTextFromTulip(const std::string &text) override;
};

} // namespace tlpInt

#endif
