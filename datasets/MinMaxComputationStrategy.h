#ifndef MINMAXCOMPUTATIONSTRATEGY_H
#define MINMAXCOMPUTATIONSTRATEGY_H

#include <tulip/Node.h>

namespace tlp {
class Graph;
}

// The range against which one node's value is normalised.
class MinMaxComputationStrategy {
public:
  virtual ~MinMaxComputationStrategy() {}
  virtual double getMin(tlp::node n) const = 0;
  virtual double getMax(tlp::node n) const = 0;
};

// One fixed range for every node.
class SimpleMinMaxStrategy : public MinMaxComputationStrategy {
public:
  SimpleMinMaxStrategy(double min, double max);
  double getMin(tlp::node n) const override;
  double getMax(tlp::node n) const override;

private:
  double min;
  double max;
};

// Each node's own range over all the time points of the graph.
class NodeLocalMinMaxStategy : public MinMaxComputationStrategy {
public:
  explicit NodeLocalMinMaxStategy(tlp::Graph *graph);
  double getMin(tlp::node n) const override;
  double getMax(tlp::node n) const override;

private:
  double extreme(tlp::node n, bool greatest) const;
  tlp::Graph *graph;
};

#endif
