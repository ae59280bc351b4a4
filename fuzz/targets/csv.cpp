// "Velmora Viz CSV Data Loader" on any file: a refusal that leaves the graph
// as it was, or one new double property per time point.
#include "FuzzTarget.h"

#include <tulip/Graph.h>
#include <tulip/SimplePluginProgress.h>
#include <tulip/StringProperty.h>

#include <memory>

VV_FUZZ_TARGET(csv) {
  std::unique_ptr<tlp::Graph> graph(tlp::newGraph());
  tlp::StringProperty *id = graph->getProperty<tlp::StringProperty>("id");
  for (const char *name : {"M_glc_D_c", "R_PGI", "a", "b", "a b"})
    id->setNodeValue(graph->addNode(), name);
  const size_t propertiesBefore = tlp::iteratorCount(graph->getObjectProperties());
  tlp::DataSet parameters;
  parameters.set("file::filename", vvfuzz::writeInput("input.csv", data, size).toStdString());
  std::string error;
  tlp::SimplePluginProgress progress;
  bool loaded = graph->applyAlgorithm("Velmora Viz CSV Data Loader", error, &parameters, &progress);
  if (!loaded && tlp::iteratorCount(graph->getObjectProperties()) != propertiesBefore)
    vvfuzz::fail("a refused file changed the graph's properties");
  return 0;
}
