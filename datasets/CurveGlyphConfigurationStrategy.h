#ifndef CURVEGLYPHCONFIGURATIONSTRATEGY_H
#define CURVEGLYPHCONFIGURATIONSTRATEGY_H

#include "DataSetsGlyphConfigurationStrategy.h"

/**
 * Feeds the glyph "2D - CurveGlyph": the node's value in each time point and
 * the names of the time points.
 */
class CurveGlyphConfigurationStrategy : public DataSetsGlyphConfigurationStrategy {
public:
  void configure(tlp::Graph *dataSet, tlp::Graph *target) override;
  int getGlyphId() const override;
};

#endif
