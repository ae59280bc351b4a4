#ifndef GRAPHDOUBLEPROPERTYTIMESTAMP_H
#define GRAPHDOUBLEPROPERTYTIMESTAMP_H

#include "InputTimestamp.h"

#include <vector>

namespace tlp {
class Graph;
class DoubleProperty;
} // namespace tlp

/**
 * The time points of a data set: its local double properties, in the data's
 * own order, as they were when the list was built.
 */
class GraphDoublePropertyTimeStamp : public InputTimestamp {
public:
  explicit GraphDoublePropertyTimeStamp(tlp::Graph *graph = nullptr);
  ~GraphDoublePropertyTimeStamp() override;

  void buildPropertiesList();
  unsigned int getTimestampNumber() const override;
  tlp::DoubleProperty *getPropertyForTimeStamp(unsigned int timeStamp) const;

private:
  tlp::Graph *graph;
  std::vector<tlp::DoubleProperty *> properties;
};

// The time points of a graph in order (the rule every data-set reader shares).
std::vector<tlp::DoubleProperty *> timePointProperties(tlp::Graph *graph);

#endif
