#ifndef TLPINT_EDGEEXTREMITYGLYPHTABLEITEM_H
#define TLPINT_EDGEEXTREMITYGLYPHTABLEITEM_H

#include "IntFromListTableItem.h"

namespace tlpInt {

// An edge-end glyph cell: an edge extremity glyph id shown by its plug-in
// name; Tulip's "no extremity" id shows as "NONE".
class EdgeExtremityGlyphTableItem : public IntFromListTableItem {
public:
  explicit EdgeExtremityGlyphTableItem(int value);

  // "NONE", then the names of the registered edge-end glyphs, built once.
  static QStringList *getGlyphNames();

  QTableWidgetItem *clone() const override;
  QString valueToText(int value) const override;
  int textToValue(const QString &text) const override;

private:
  static QStringList *glyphNames;
};

} // namespace tlpInt

#endif
