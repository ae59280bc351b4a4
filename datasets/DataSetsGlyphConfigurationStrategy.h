#ifndef DATASETSGLYPHCONFIGURATIONSTRATEGY_H
#define DATASETSGLYPHCONFIGURATIONSTRATEGY_H

#include <tulip/Graph.h>

#include <iostream>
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

  // The target's property of that name and type (its own or inherited), or a
  // new local one; null, with a diagnostic, when the name is taken by a
  // property of another type.
  template <typename PROPERTY>
  static PROPERTY *findOrCreate(tlp::Graph *target, const std::string &name) {
    if (target->existProperty(name) &&
        dynamic_cast<PROPERTY *>(target->getProperty(name)) == nullptr) {
      std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " property \"" << name
                << "\" exists with another type" << std::endl;
      return nullptr;
    }
    return target->getProperty<PROPERTY>(name);
  }
};

#endif
