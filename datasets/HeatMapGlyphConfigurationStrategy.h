#ifndef HEATMAPGLYPHCONFIGURATIONSTRATEGY_H
#define HEATMAPGLYPHCONFIGURATIONSTRATEGY_H

#include "DataSetsGlyphConfigurationStrategy.h"

#include <tulip/Color.h>
#include <tulip/Coord.h>
#include <tulip/Node.h>

#include <map>
#include <vector>

namespace tlp {
class DoubleProperty;
}

/**
 * Feeds the glyph "2D - HeatMapGlyph": one coloured box per time point, the
 * colour telling the node's rank among the data set's nodes at that time
 * point (bright green for the lowest values, bright red for the highest).
 */
class HeatMapGlyphConfigurationStrategy : public DataSetsGlyphConfigurationStrategy {
public:
  void configure(tlp::Graph *dataSet, tlp::Graph *target) override;
  int getGlyphId() const override;

  void computeHeatMapForGraph(tlp::Graph *dataSet, tlp::Graph *target);
  void computeHeatMapBin(tlp::Graph *dataSet, tlp::DoubleProperty *timePoint, int binCount,
                         std::map<tlp::node, std::vector<int>> &bins);
  std::vector<tlp::Coord> computeHeatMapBox(tlp::node n, const std::vector<int> &bins,
                                            int binCount) const;
  std::vector<tlp::Color> computeHeatMapColor(tlp::node n, const std::vector<int> &bins,
                                              int binCount) const;
  void fillColorScale(std::vector<tlp::Color> &scale, int count) const;
};

#endif
