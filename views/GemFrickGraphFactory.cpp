#include "GemFrickGraphFactory.h"

#include "LayoutRun.h"
#include "VelmoraVizConstants.h"

#include <tulip/DataSet.h>
#include <tulip/DoubleProperty.h>
#include <tulip/Graph.h>
#include <tulip/LayoutProperty.h>
#include <tulip/SizeProperty.h>

#include <algorithm>
#include <iostream>

double gemEdgeLength(tlp::Graph *graph) {
  tlp::SizeProperty *sizes = graph->getProperty<tlp::SizeProperty>(VIEWSIZE);
  if (sizes == nullptr || graph->isEmpty())
    return 1.0;
  // Component by component over the graph's nodes (Tulip's cached
  // SizeProperty::getMax is not reliable here).
  tlp::Size max = sizes->getNodeValue(graph->getOneNode());
  for (tlp::node n : graph->nodes()) {
    const tlp::Size &s = sizes->getNodeValue(n);
    for (unsigned int i = 0; i < 3; ++i)
      max[i] = std::max(max[i], s[i]);
  }
  return std::max(max.getW(), std::max(max.getH(), max.getD()));
}

GemFrickGraphFactory::GemFrickGraphFactory(bool layout3D) : layout3D(layout3D) {}

tlp::Graph *GemFrickGraphFactory::draw(tlp::Graph *graph, tlp::DataSet &,
                                       tlp::LayoutProperty *layout,
                                       tlp::PluginProgress *progress) {
  if (graph == nullptr)
    return graph;
  // A property of this run only: built on the graph but not registered in it.
  tlp::DoubleProperty edgeLength(graph);
  edgeLength.setAllEdgeValue(gemEdgeLength(graph));

  tlp::DataSet parameters;
  parameters.set("3D layout", layout3D);
  // GEM declares its edge length as a numeric property: store it as one.
  parameters.set("edge length", static_cast<tlp::NumericProperty *>(&edgeLength));
  parameters.set("initial layout", layout);

  std::string errorMessage;
  if (!applyLayoutAlgorithm(graph, "GEM (Frick)", layout, errorMessage, &parameters, progress))
    std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " Error when applying GEM (Frick) : "
              << errorMessage << std::endl;

  // After "Stop" or "Cancel" the overlap removal does not run: the layout
  // keeps what GEM reached, or what it held before (see applyLayoutAlgorithm).
  if (!layout3D && layoutShouldGoOn(progress)) {
    // It starts from what GEM left in layout.
    tlp::DataSet overlapParameters;
    overlapParameters.set("layout", layout);
    if (!applyLayoutAlgorithm(graph, "Fast Overlap Removal", layout, errorMessage,
                              &overlapParameters, progress))
      std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " "
                << " Error when applying fast removal overlap" << std::endl;
  }
  return graph;
}
