#ifndef TLPINT_GLYPHTABLEITEM_H
#define TLPINT_GLYPHTABLEITEM_H

#include "IntFromListTableItem.h"

namespace tlpInt {

// A node glyph cell: a glyph id shown by its plug-in name.
class GlyphTableItem : public IntFromListTableItem {
public:
  explicit GlyphTableItem(int value);

  // The names of the registered node glyphs, built once on first use.
  static QStringList *getGlyphNames();

  QTableWidgetItem *clone() const override;
  QString valueToText(int value) const override;
  int textToValue(const QString &text) const override;

private:
  static QStringList *glyphNames;
};

} // namespace tlpInt

#endif
