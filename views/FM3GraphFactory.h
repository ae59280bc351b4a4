#ifndef FM3GRAPHFACTORY_H
#define FM3GRAPHFACTORY_H

#include "LayoutFactory.h"

// Runs the multilevel layout "FM^3 (OGDF)" with the node sizes and a unit
// edge length of 10, then "Fast Overlap Removal", then
// "Connected Component Packing", with observers held so that they see the
// three runs as one change.  Returns the graph it was given.
class FM3GraphFactory : public LayoutFactory {
public:
  FM3GraphFactory();

  tlp::Graph *draw(tlp::Graph *graph, tlp::DataSet &viewSettings, tlp::LayoutProperty *layout,
                   tlp::PluginProgress *progress) override;
};

#endif
