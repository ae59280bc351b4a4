/*
 * Keeps a cell's point and its displayed Tulip text in step by routing parsed text and editor
 * results through setCoord.
 */
#include "CoordTableItem.h"
#include "CoordEditor.h"
#include "TulipText.h"

#include <QTableWidget>
#include <tulip/PropertyTypes.h>

namespace tlpInt {

CoordTableItem::CoordTableItem(const tlp::Coord &c)
    : TulipTableWidgetItem(COORD_ITEM), coord(0, 0, 0) {
  setCoord(c);
}

QTableWidgetItem *CoordTableItem::clone() const {
  return new CoordTableItem(coord);
}

void CoordTableItem::setCoord(const tlp::Coord &c) {
  coord = c;
  setText(fromTulipText(tlp::PointType::toString(coord)));
}

void CoordTableItem::setTextFromTulip(const std::string &text) {
  tlp::Coord c(0, 0, 0);

  // Text that does not parse as a point leaves the cell unchanged.
  if (tlp::PointType::fromString(c, text))
    setCoord(c);
}

QWidget *CoordTableItem::createEditor(QTableWidget *table) const {
  return new CoordEditor(coord, table->viewport());
}

void CoordTableItem::setContentFromEditor(QWidget *editor) {
  // The cast is unchecked, so editor must be a CoordEditor, as made by createEditor.
  setCoord(static_cast<CoordEditor *>(editor)->getCoord());
}

} // namespace tlpInt
