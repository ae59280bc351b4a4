/*
 * Lists a graph's local "double" properties in the order orderedLocalPropertyNames() gives and
 * hands them out by index as time points. The list is a snapshot of plain pointers, so later
 * changes to the graph's properties do not reach it until buildPropertiesList() runs again.
 */
#include "GraphDoublePropertyTimeStamp.h"

#include "DataSetTimePoints.h"

#include <tulip/DoubleProperty.h>
#include <tulip/Graph.h>

std::vector<tlp::DoubleProperty *> timePointProperties(tlp::Graph *graph) {
  std::vector<tlp::DoubleProperty *> result;
  if (graph == nullptr)
    return result;
  for (const std::string &name : orderedLocalPropertyNames(graph)) {
    // Without this test getProperty() could return a property inherited from a parent graph.
    if (!graph->existLocalProperty(name))
      continue;
    tlp::PropertyInterface *property = graph->getProperty(name);
    // This check is what makes the static_cast below valid.
    if (property->getTypename() != "double")
      continue;
    result.push_back(static_cast<tlp::DoubleProperty *>(property));
  }
  return result;
}

GraphDoublePropertyTimeStamp::GraphDoublePropertyTimeStamp(tlp::Graph *graph) : graph(graph) {
  if (graph != nullptr)
    buildPropertiesList();
}

GraphDoublePropertyTimeStamp::~GraphDoublePropertyTimeStamp() {}

void GraphDoublePropertyTimeStamp::buildPropertiesList() {
  properties = timePointProperties(graph);
}

unsigned int GraphDoublePropertyTimeStamp::getTimestampNumber() const {
  return properties.size();
}

tlp::DoubleProperty *GraphDoublePropertyTimeStamp::getPropertyForTimeStamp(unsigned int timeStamp) const {
  // An index past the end, or an empty list, gives null.
  return timeStamp < properties.size() ? properties[timeStamp] : nullptr;
}
