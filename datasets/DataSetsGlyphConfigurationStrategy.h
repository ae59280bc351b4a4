#ifndef DATASETSGLYPHCONFIGURATIONSTRATEGY_H
#define DATASETSGLYPHCONFIGURATIONSTRATEGY_H

#include <tulip/Graph.h>

#include <string>
#include <vector>

/**
 * A data-set glyph: turns the time series of a data set into the per-node
 * properties a glyph plug-in draws inside each node.
 */
class DataSetsGlyphConfigurationStrategy {
public:
  virtual ~DataSetsGlyphConfigurationStrategy();
  // Writes the glyph's properties on target for every node of dataSet.
  virtual void configure(tlp::Graph *dataSet, tlp::Graph *target) = 0;
  // The Tulip glyph id of the glyph plug-in that draws those properties.
  virtual int getGlyphId() const = 0;

protected:
  static int glyphIdOf(const std::string &glyphName);
};

#endif
