/*
 * Keeps a boolean as the display data itself, and turns it into Tulip's boolean text and back when
 * a property value is written or read.
 */
#include "SelectionTableItem.h"
#include "TulipText.h"

#include <tulip/PropertyTypes.h>

namespace tlpInt {

SelectionTableItem::SelectionTableItem(bool value) : TulipTableWidgetItem(SELECTION_ITEM) {
  setData(Qt::DisplayRole, QVariant(value));
}

QTableWidgetItem *SelectionTableItem::clone() const {
  return new SelectionTableItem(data(Qt::DisplayRole).toBool());
}

QString SelectionTableItem::textForTulip() const {
  return fromTulipText(tlp::BooleanType::toString(data(Qt::DisplayRole).toBool()));
}

void SelectionTableItem::setTextFromTulip(const std::string &text) {
  bool value = false;

  // Text that does not parse as a boolean leaves the cell unchanged.
  if (tlp::BooleanType::fromString(value, text))
    setData(Qt::DisplayRole, QVariant(value));
}

} // namespace tlpInt
