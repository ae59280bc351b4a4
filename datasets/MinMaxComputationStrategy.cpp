/*
 * Supplies the bounds for normalising a node's value, either as one constant pair or as the
 * extremes of the node's own values, which are searched afresh among the graph's time point
 * properties at each call.
 */
#include "MinMaxComputationStrategy.h"

#include "GraphDoublePropertyTimeStamp.h"

#include <tulip/DoubleProperty.h>

SimpleMinMaxStrategy::SimpleMinMaxStrategy(double min, double max) : min(min), max(max) {}

double SimpleMinMaxStrategy::getMin(tlp::node) const {
  return min;
}

double SimpleMinMaxStrategy::getMax(tlp::node) const {
  return max;
}

NodeLocalMinMaxStategy::NodeLocalMinMaxStategy(tlp::Graph *graph) : graph(graph) {}

double NodeLocalMinMaxStategy::getMin(tlp::node n) const {
  return extreme(n, false);
}

double NodeLocalMinMaxStategy::getMax(tlp::node n) const {
  return extreme(n, true);
}

double NodeLocalMinMaxStategy::extreme(tlp::node n, bool greatest) const {
  // The first value replaces this 0, so 3, 5 and 4 give a minimum of 3; 0 remains only when there
  // are no time points.
  double result = 0.0;
  bool first = true;
  for (tlp::DoubleProperty *property : timePointProperties(graph)) {
    double v = property->getNodeValue(n);
    if (first) {
      result = v;
      first = false;
    } else if (greatest ? v > result : v < result) {
      // A comparison with a value that is not a number is false: such a
      // value never replaces the result.
      result = v;
    }
  }
  return result;
}
