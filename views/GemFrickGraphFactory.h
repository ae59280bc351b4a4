#ifndef GEMFRICKGRAPHFACTORY_H
#define GEMFRICKGRAPHFACTORY_H

#include "LayoutFactory.h"

// Runs the force-directed layout "GEM (Frick)" in 2D or in 3D, starting from
// the positions the layout property holds, with an edge length taken from
// the largest node size; in 2D node overlaps are then removed with
// "Fast Overlap Removal".  Returns the graph it was given.
class GemFrickGraphFactory : public LayoutFactory {
public:
  explicit GemFrickGraphFactory(bool layout3D);

  tlp::Graph *draw(tlp::Graph *graph, tlp::DataSet &viewSettings, tlp::LayoutProperty *layout,
                   tlp::PluginProgress *progress) override;

  bool is3D() const { return layout3D; }

private:
  bool layout3D;
};

// The edge length GEM is given for a graph: the largest component of the
// component-wise maximum of its node sizes ("viewSize").
double gemEdgeLength(tlp::Graph *graph);

#endif
