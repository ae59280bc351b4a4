#ifndef SIMPLETULIPLAYOUTPLUGINGRAPHFACTORY_H
#define SIMPLETULIPLAYOUTPLUGINGRAPHFACTORY_H

#include "LayoutFactory.h"

#include <string>

// Runs one Tulip layout plug-in, by name, with its default parameters for the
// graph (optionally edited by the user first).  Returns the graph it was
// given, whether the run succeeded or not; the view settings are left alone.
class SimpleTulipLayoutPluginGraphFactory : public LayoutFactory {
public:
  SimpleTulipLayoutPluginGraphFactory(const std::string &pluginName, bool showParameterDialog);

  tlp::Graph *draw(tlp::Graph *graph, tlp::DataSet &viewSettings, tlp::LayoutProperty *layout,
                   tlp::PluginProgress *progress) override;

  const std::string &pluginName() const { return plugin; }

private:
  std::string plugin;
  bool parameterDialog;
};

#endif
