/*
 * Finds the id of a glyph plug-in by its name for the derived strategies; when the plug-in is not
 * loaded, it reports this on the error stream and returns 0.
 */
#include "DataSetsGlyphConfigurationStrategy.h"

#include <tulip/Glyph.h>
#include <tulip/Graph.h>
#include <tulip/PluginLister.h>

#include <iostream>

DataSetsGlyphConfigurationStrategy::~DataSetsGlyphConfigurationStrategy() {}

int DataSetsGlyphConfigurationStrategy::glyphIdOf(const std::string &glyphName) {
  if (!tlp::PluginLister::pluginExists(glyphName)) {
    std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " no glyph plug-in named \""
              << glyphName << "\" is loaded" << std::endl;
    return 0;
  }
  return tlp::PluginLister::pluginInformation(glyphName).id();
}
