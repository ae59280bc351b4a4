/*
 * Translates between glyph ids and plug-in names by asking Tulip's plug-in lister. The name list
 * for the editor is built once and shared, so it holds the glyphs known at its first use, while
 * both conversions ask the lister again on each call.
 */
#include "GlyphTableItem.h"
#include "TulipText.h"

#include <tulip/Glyph.h>
#include <tulip/PluginLister.h>

namespace tlpInt {

QStringList *GlyphTableItem::glyphNames = nullptr;

QStringList *GlyphTableItem::getGlyphNames() {
  if (glyphNames)
    return glyphNames;

  glyphNames = new QStringList();

  for (const std::string &name : tlp::PluginLister::availablePlugins<tlp::Glyph>())
    glyphNames->append(fromTulipText(name));

  return glyphNames;
}

GlyphTableItem::GlyphTableItem(int value) : IntFromListTableItem(getGlyphNames(), GLYPH_ITEM) {
  setValue(value);
}

QTableWidgetItem *GlyphTableItem::clone() const {
  return new GlyphTableItem(value);
}

QString GlyphTableItem::valueToText(int v) const {
  for (const std::string &name : tlp::PluginLister::availablePlugins<tlp::Glyph>()) {
    if (tlp::PluginLister::pluginInformation(name).id() == v)
      return fromTulipText(name);
  }

  // No glyph of that id: its number, so that the cell still tells the value.
  return QString::number(v);
}

int GlyphTableItem::textToValue(const QString &text) const {
  std::string name = toTulipText(text);

  // The lister knows plug-ins of all kinds by name, so the category test keeps the id of another
  // kind out of the cell. A name that fails either test gives 0.
  if (tlp::PluginLister::pluginExists(name) &&
      tlp::PluginLister::pluginInformation(name).category() == tlp::GLYPH_CATEGORY)
    return tlp::PluginLister::pluginInformation(name).id();

  return 0;
}

} // namespace tlpInt
