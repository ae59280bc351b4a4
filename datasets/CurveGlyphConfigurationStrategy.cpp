/*
 * Copies the time series of a data set into two vector properties of the target graph, so that
 * each node holds its values and their names. Names and properties are collected once, in the
 * data's order, and every node is then filled from them, so entry i of one vector belongs to entry
 * i of the other.
 */
#include "CurveGlyphConfigurationStrategy.h"

#include "DataSetTimePoints.h"
#include "GraphTools.h"

#include <tulip/DoubleProperty.h>
#include <tulip/Graph.h>
#include <tulip/StringProperty.h>

namespace {
const char *const CURVE_GLYPH = "2D - CurveGlyph";
}

int CurveGlyphConfigurationStrategy::getGlyphId() const {
  return glyphIdOf(CURVE_GLYPH);
}

void CurveGlyphConfigurationStrategy::configure(tlp::Graph *dataSet, tlp::Graph *target) {
  if (dataSet == nullptr || target == nullptr)
    return;
  tlp::DoubleVectorProperty *values =
      getTypedProperty<tlp::DoubleVectorProperty>(target, "curveGlyphValues");
  tlp::StringVectorProperty *labels =
      getTypedProperty<tlp::StringVectorProperty>(target, "curveGlyphLabelVector");
  if (values == nullptr || labels == nullptr)
    return;

  // Only the data set's double properties carry values; anything else in it
  // (a property a user added) is no time point of the curve.
  std::vector<std::string> names;
  std::vector<tlp::DoubleProperty *> timePoints;
  for (const std::string &name : orderedLocalPropertyNames(dataSet)) {
    // Only the first four characters are compared: "viewSize" is skipped, while "t1" goes on to
    // the type test.
    if (name.compare(0, 4, "view") == 0)
      continue;
    tlp::DoubleProperty *property = dynamic_cast<tlp::DoubleProperty *>(dataSet->getProperty(name));
    if (property == nullptr)
      continue;
    names.push_back(name);
    timePoints.push_back(property);
  }

  for (tlp::node n : dataSet->nodes()) {
    std::vector<double> nodeValues;
    nodeValues.reserve(timePoints.size());
    for (tlp::DoubleProperty *property : timePoints)
      nodeValues.push_back(property->getNodeValue(n));
    values->setNodeValue(n, nodeValues);
    labels->setNodeValue(n, names);
  }
}
