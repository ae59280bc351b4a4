/*
 * Lays a graph out by running three Tulip plug-ins in turn on one layout property, through
 * applyLayoutAlgorithm. A step that fails is only reported on the error stream: the next one still
 * starts, from what the layout holds by then. Only a stop or cancel, looked for before the second
 * and third runs, ends the chain early.
 */
#include "FM3GraphFactory.h"

#include "LayoutRun.h"
#include "VelmoraVizConstants.h"

#include <tulip/DataSet.h>
#include <tulip/Graph.h>
#include <tulip/LayoutProperty.h>
#include <tulip/Observable.h>
#include <tulip/SizeProperty.h>

#include <iostream>

FM3GraphFactory::FM3GraphFactory() {}

tlp::Graph *FM3GraphFactory::draw(tlp::Graph *graph, tlp::DataSet &, tlp::LayoutProperty *layout,
                                  tlp::PluginProgress *progress) {
  // Leaves before the observers are held, so this return needs no matching unhold.
  if (graph == nullptr)
    return graph;
  tlp::SizeProperty *sizes = graph->getProperty<tlp::SizeProperty>(VIEWSIZE);
  tlp::DataSet parameters;
  if (sizes != nullptr)
    parameters.set("Node Size", sizes);
  // A DataSet keeps a value under its C++ type, so this has to stay a double: a plain 10 would be
  // stored as an int.
  parameters.set("Unit edge length", 10.0);

  tlp::Observable::holdObservers();
  std::string errorMessage;
  if (!applyLayoutAlgorithm(graph, "FM^3 (OGDF)", layout, errorMessage, &parameters, progress))
    std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " "
              << " Error when applying FM3: " << errorMessage << std::endl;
  // After "Stop" or "Cancel" the plug-ins left do not run: the layout keeps
  // what the runs before gave (see applyLayoutAlgorithm).
  // Each plug-in starts from what the one before left in layout.
  tlp::DataSet overlapParameters;
  overlapParameters.set("layout", layout);
  if (layoutShouldGoOn(progress) &&
      !applyLayoutAlgorithm(graph, "Fast Overlap Removal", layout, errorMessage,
                            &overlapParameters, progress))
    std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " "
              << " Error when applying fast removal overlap: " << errorMessage << std::endl;
  tlp::DataSet packingParameters;
  packingParameters.set("coordinates", layout);
  if (layoutShouldGoOn(progress) &&
      !applyLayoutAlgorithm(graph, "Connected Component Packing", layout, errorMessage,
                            &packingParameters, progress))
    std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " "
              << " Error when applying Connected Component Packing: " << errorMessage
              << std::endl;
  // Holds are counted, so the ones made and released inside the runs do not wake the observers;
  // this call does, and no return may come between the two.
  tlp::Observable::unholdObservers();
  return graph;
}
