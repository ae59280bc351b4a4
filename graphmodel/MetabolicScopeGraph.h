#ifndef METABOLICSCOPEGRAPH_H
#define METABOLICSCOPEGRAPH_H

#include "MetabolicNetworkGraph.h"
#include "ScopeGraph.h"

class MetabolicNetworkGraphRoot;

// A scope of a metabolic network: its compounds and reactions are told apart
// like those of the whole network.
class MetabolicScopeGraph : public ScopeGraph, public MetabolicNetworkGraph {
public:
  MetabolicScopeGraph(tlp::Graph *scopeGraph, MetabolicNetworkGraphRoot *owner);
  MetabolicScopeGraph(tlp::Graph *root, const tlp::DataSet &state,
                      MetabolicNetworkGraphRoot *owner);
  ~MetabolicScopeGraph() override;

  void restoreState(tlp::Graph *root, const tlp::DataSet &state) override;
  tlp::DataSet getState() const override;
};

#endif
