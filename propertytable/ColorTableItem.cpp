/*
 * Keeps a cell's colour and its displayed Tulip text in step by sending changes from text and from
 * the editor button through setColor.
 */
#include "ColorTableItem.h"
#include "TlpIntColorButton.h"
#include "TulipText.h"

#include <QTableWidget>
#include <tulip/PropertyTypes.h>

namespace tlpInt {

ColorTableItem::ColorTableItem(const QRgb &color) : TulipTableWidgetItem(COLOR_ITEM), color(0) {
  setColor(color);
}

QTableWidgetItem *ColorTableItem::clone() const {
  return new ColorTableItem(color);
}

void ColorTableItem::setColor(const QRgb &c) {
  color = c;
  tlp::Color tc(qRed(c), qGreen(c), qBlue(c), qAlpha(c));
  setText(fromTulipText(tlp::ColorType::toString(tc)));
}

void ColorTableItem::setTextFromTulip(const std::string &text) {
  tlp::Color tc(0, 0, 0, 255);

  // Text that Tulip cannot parse leaves both the colour and the shown text as they were.
  if (tlp::ColorType::fromString(tc, text))
    setColor(qRgba(tc.getR(), tc.getG(), tc.getB(), tc.getA()));
}

QWidget *ColorTableItem::createEditor(QTableWidget *table) const {
  return new ColorButton(color, table->viewport());
}

void ColorTableItem::setContentFromEditor(QWidget *editor) {
  // The cast is unchecked, so editor must be a ColorButton such as createEditor returns.
  ColorButton *button = static_cast<ColorButton *>(editor);
  setColor(button->getColor());
}

} // namespace tlpInt
