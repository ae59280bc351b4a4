/*
 * Translates between edge-end glyph ids and the plug-in names shown in a cell, using Tulip's
 * plug-in registry, with "NONE" standing for the no-extremity id.
 */
#include "EdgeExtremityGlyphTableItem.h"
#include "TulipText.h"

#include <tulip/PluginLister.h>
#include <tulip/TulipViewSettings.h>

namespace tlpInt {

namespace {
// Tulip files its edge-end glyph plug-ins under this category.
const std::string EDGE_EXTREMITY_CATEGORY = "Edge extremity";
const char *const NO_EXTREMITY = "NONE";

bool isEdgeExtremityGlyph(const std::string &name) {
  // The existence test comes first so that information is requested only for registered names.
  return tlp::PluginLister::pluginExists(name) &&
         tlp::PluginLister::pluginInformation(name).category() == EDGE_EXTREMITY_CATEGORY;
}
} // namespace

QStringList *EdgeExtremityGlyphTableItem::glyphNames = nullptr;

QStringList *EdgeExtremityGlyphTableItem::getGlyphNames() {
  // The cells share this one list, so a plug-in registered after the first call does not appear in
  // it.
  if (glyphNames)
    return glyphNames;

  glyphNames = new QStringList();
  glyphNames->append(NO_EXTREMITY);

  for (const std::string &name : tlp::PluginLister::availablePlugins()) {
    if (isEdgeExtremityGlyph(name))
      glyphNames->append(fromTulipText(name));
  }

  return glyphNames;
}

EdgeExtremityGlyphTableItem::EdgeExtremityGlyphTableItem(int value)
    : IntFromListTableItem(getGlyphNames(), EDGE_EXTREMITY_GLYPH_ITEM) {
  setValue(value);
}

QTableWidgetItem *EdgeExtremityGlyphTableItem::clone() const {
  return new EdgeExtremityGlyphTableItem(value);
}

QString EdgeExtremityGlyphTableItem::valueToText(int v) const {
  if (v == tlp::EdgeExtremityShape::None)
    return NO_EXTREMITY;

  for (const std::string &name : tlp::PluginLister::availablePlugins()) {
    if (isEdgeExtremityGlyph(name) && tlp::PluginLister::pluginInformation(name).id() == v)
      return fromTulipText(name);
  }

  // An id without a registered edge-end glyph is shown as its number, so 12345 would appear as
  // "12345".
  return QString::number(v);
}

int EdgeExtremityGlyphTableItem::textToValue(const QString &text) const {
  if (text == NO_EXTREMITY)
    return tlp::EdgeExtremityShape::None;

  std::string name = toTulipText(text);

  if (isEdgeExtremityGlyph(name))
    return tlp::PluginLister::pluginInformation(name).id();

  // Text that names no edge-end glyph, a plain number included, falls back to no extremity.
  return tlp::EdgeExtremityShape::None;
}

} // namespace tlpInt
