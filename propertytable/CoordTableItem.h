/*
 * Declares a table cell that stores a point, shows it as text and supplies its own editor widget.
 */
#ifndef TLPINT_COORDTABLEITEM_H
#define TLPINT_COORDTABLEITEM_H

#include "TulipTableWidgetItem.h"

#include <tulip/Coord.h>

class QTableWidget;
class QWidget;

namespace tlpInt {

// A point cell (x, y, z).
class CoordTableItem : public TulipTableWidgetItem {
public:
  explicit CoordTableItem(const tlp::Coord &coord);

  QTableWidgetItem *clone() const override;
  void setTextFromTulip(const std::string &text) override;

  // The reference refers to the cell's own member, so a later setCoord shows through it.
  const tlp::Coord &getCoord() const {
    return coord;
  }
  void setCoord(const tlp::Coord &coord);

  QWidget *createEditor(QTableWidget *table) const;
  void setContentFromEditor(QWidget *editor);

private:
  tlp::Coord coord;
};

} // namespace tlpInt

#endif
