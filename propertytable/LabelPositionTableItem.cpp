/*
 * Shows label position ids by the names in Tulip's POSITION_LABEL_MAP. The name list and
 * textToValue() both walk from Center to Right, which relies on the positions having consecutive
 * values between those two. The first item builds the shared list, and each constructor attaches
 * it before setting the value.
 */
#include "LabelPositionTableItem.h"
#include "TulipText.h"

#include <tulip/TulipViewSettings.h>

namespace tlpInt {

QStringList *LabelPositionTableItem::labelPositionNames = nullptr;

namespace {
QString labelPositionName(int position) {
  auto it = tlp::TulipViewSettings::POSITION_LABEL_MAP.find(
      static_cast<tlp::LabelPosition::LabelPositions>(position));

  // The id may be any integer read from Tulip text, so a miss has to give a text too.
  if (it == tlp::TulipViewSettings::POSITION_LABEL_MAP.end())
    return "invalid label position id";

  return fromTulipText(it->second);
}
} // namespace

LabelPositionTableItem::LabelPositionTableItem(int value)
    : IntFromListTableItem(nullptr, LABEL_POSITION_ITEM) {
  if (!labelPositionNames) {
    labelPositionNames = new QStringList();

    for (int p = tlp::LabelPosition::Center; p <= tlp::LabelPosition::Right; ++p)
      labelPositionNames->append(labelPositionName(p));
  }

  names = labelPositionNames;
  setValue(value);
}

QTableWidgetItem *LabelPositionTableItem::clone() const {
  return new LabelPositionTableItem(value);
}

QString LabelPositionTableItem::valueToText(int v) const {
  return labelPositionName(v);
}

int LabelPositionTableItem::textToValue(const QString &text) const {
  for (int p = tlp::LabelPosition::Center; p <= tlp::LabelPosition::Right; ++p) {
    if (labelPositionName(p) == text)
      return p;
  }

  // A text that belongs to no position falls back to Center.
  return tlp::LabelPosition::Center;
}

} // namespace tlpInt
