/*
 * Wraps a single named layout plug-in as a layout factory. draw() collects the plug-in's default
 * parameters, lets the user edit them if the factory was built that way, and writes the resulting
 * positions into the given layout.
 */
#include "SimpleTulipLayoutPluginGraphFactory.h"

#include "LayoutRun.h"
#include "ParameterDialog.h"

#include <tulip/DataSet.h>
#include <tulip/Graph.h>
#include <tulip/LayoutProperty.h>
#include <tulip/PluginLister.h>

#include <iostream>

SimpleTulipLayoutPluginGraphFactory::SimpleTulipLayoutPluginGraphFactory(
    const std::string &pluginName, bool showParameterDialog)
    : plugin(pluginName), parameterDialog(showParameterDialog) {}

tlp::Graph *SimpleTulipLayoutPluginGraphFactory::draw(tlp::Graph *graph, tlp::DataSet &,
                                                      tlp::LayoutProperty *layout,
                                                      tlp::PluginProgress *progress) {
  if (graph == nullptr)
    return graph;
  // Tulip keeps the parameter description of every registered plug-in; a
  // missing plug-in simply has none and its run fails below.
  tlp::DataSet parameters;
  if (tlp::PluginLister::pluginExists(plugin)) {
    const tlp::ParameterDescriptionList &description =
        tlp::PluginLister::getPluginParameters(plugin);
    // Defaults are built against this graph, and they also serve as the starting values of the
    // dialog.
    description.buildDefaultDataSet(parameters, graph);
    if (parameterDialog) {
      tlp::DataSet edited;
      // Cancelling returns the graph without running the plug-in, so the layout stays as it was.
      if (!tlp::openDataSetDialog(edited, &description, &description, &parameters,
                                  "Tulip Parameter Editor", graph, nullptr))
        return graph;
      parameters = edited;
    }
  }
  std::string errorMessage;
  // A failure is only logged: the return value is the same as after a success.
  if (!applyLayoutAlgorithm(graph, plugin, layout, errorMessage, &parameters, progress))
    std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " Error during applying " << plugin
              << " : " << errorMessage << std::endl;
  return graph;
}
