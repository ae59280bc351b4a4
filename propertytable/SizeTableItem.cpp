/*
 * Holds a size together with its Tulip text: construction, parsing and editing all go through
 * setSize, which keeps the two in step.
 */
#include "SizeTableItem.h"
#include "SizeEditor.h"
#include "TulipText.h"

#include <tulip/PropertyTypes.h>

namespace tlpInt {

SizeTableItem::SizeTableItem(const tlp::Size &s) : TulipTableWidgetItem(SIZE_ITEM), size(0, 0, 0) {
  setSize(s);
}

QTableWidgetItem *SizeTableItem::clone() const {
  return new SizeTableItem(size);
}

void SizeTableItem::setSize(const tlp::Size &s) {
  size = s;
  setText(fromTulipText(tlp::SizeType::toString(size)));
}

void SizeTableItem::setTextFromTulip(const std::string &text) {
  tlp::Size s(0, 0, 0);

  // Text that does not parse leaves both the size and the shown text alone.
  if (tlp::SizeType::fromString(s, text))
    setSize(s);
}

QWidget *SizeTableItem::createEditor(QWidget *parent) const {
  return new SizeEditor(size, parent);
}

// The editor must be one that createEditor made, because the cast is unchecked.
void SizeTableItem::setContentFromEditor(QWidget *editor) {
  setSize(static_cast<SizeEditor *>(editor)->getSize());
}

} // namespace tlpInt
