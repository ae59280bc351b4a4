#ifndef TLPINT_TULIPTABLEWIDGETITEM_H
#define TLPINT_TULIPTABLEWIDGETITEM_H

#include <QTableWidgetItem>
#include <string>

namespace tlpInt {

// Item type codes of the typed cells; 0 is a plain text cell.
enum TulipTableItemType {
  PLAIN_ITEM = 0,
  COLOR_ITEM = 1001,
  FILE_ITEM = 1002,
  SIZE_ITEM = 1003,
  COORD_ITEM = 1004,
  GLYPH_ITEM = 1005,
  SELECTION_ITEM = 1006,
  EDGE_SHAPE_ITEM = 1007,
  LABEL_POSITION_ITEM = 1008,
  FONT_FILE_ITEM = 1009,
  LIST_ITEM = 1010,
  EDGE_EXTREMITY_GLYPH_ITEM = 1011
};

// A cell of the property table: one element's value of one Tulip property,
// shown as text and convertible to and from Tulip's text form of the value.
// A plain item (type 0) is its own text.
class TulipTableWidgetItem : public QTableWidgetItem {
public:
  explicit TulipTableWidgetItem(int type = PLAIN_ITEM);
  TulipTableWidgetItem(const QString &text, int type = PLAIN_ITEM);

  QTableWidgetItem *clone() const override;
  // The value as Tulip writes it.
  virtual QString textForTulip() const;
  // Takes the value from Tulip's text form.
  virtual void setTextFromTulip(const std::string &text);
};

} // namespace tlpInt

#endif
