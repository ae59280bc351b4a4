// The "SBML" import through Tulip's import by name, on any file: a refusal
// or a graph.
#include "FuzzTarget.h"

#include <tulip/Graph.h>
#include <tulip/SimplePluginProgress.h>

#include <memory>

VV_FUZZ_TARGET(sbml) {
  tlp::DataSet parameters;
  parameters.set("file::filename", vvfuzz::writeInput("model.xml", data, size).toStdString());
  tlp::SimplePluginProgress progress;
  std::unique_ptr<tlp::Graph> graph(tlp::importGraph("SBML", parameters, &progress));
  return 0;
}
