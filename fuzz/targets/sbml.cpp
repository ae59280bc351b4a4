// The "SBML" import through Tulip's import by name, on any file: a refusal
// with its reason, or a graph whose elements each have an identifier of
// their own.
#include "FuzzTarget.h"

#include <tulip/Graph.h>
#include <tulip/SimplePluginProgress.h>
#include <tulip/StringProperty.h>

#include <memory>
#include <set>

VV_FUZZ_TARGET(sbml) {
  tlp::DataSet parameters;
  parameters.set("file::filename", vvfuzz::writeInput("model.xml", data, size).toStdString());
  tlp::SimplePluginProgress progress;
  std::unique_ptr<tlp::Graph> graph(tlp::importGraph("SBML", parameters, &progress));
  if (!graph) {
    if (progress.getError().empty())
      vvfuzz::fail("the SBML import failed without a reason");
    return 0;
  }
  tlp::StringProperty *ids = graph->getProperty<tlp::StringProperty>("id");
  std::set<std::string> seen;
  for (tlp::node n : graph->nodes())
    if (!seen.insert(ids->getNodeValue(n)).second)
      vvfuzz::fail("the SBML import made two elements of the id \"" + ids->getNodeValue(n) + "\"");
  return 0;
}
