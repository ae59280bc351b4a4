/*
 * Joins a scope with the metabolic classification. Both constructors rely on ScopeGraph being the
 * first base, because getDecoratedGraph() must have its answer before MetabolicNetworkGraph is
 * built on it.
 */
#include "MetabolicScopeGraph.h"

#include "MetabolicNetworkGraphRoot.h"

// The mix-in classifies the scope's own network graph, the graph the scope
// decorates.
MetabolicScopeGraph::MetabolicScopeGraph(tlp::Graph *scopeGraph, MetabolicNetworkGraphRoot *owner)
    : ScopeGraph(scopeGraph, owner), MetabolicNetworkGraph(getDecoratedGraph()) {}

MetabolicScopeGraph::MetabolicScopeGraph(tlp::Graph *root, const tlp::DataSet &state,
                                         MetabolicNetworkGraphRoot *owner)
    : ScopeGraph(root, state, owner), MetabolicNetworkGraph(getDecoratedGraph()) {}

MetabolicScopeGraph::~MetabolicScopeGraph() {}

// Does nothing, as a saved scope is rebuilt by the constructor that takes its state.
void MetabolicScopeGraph::restoreState(tlp::Graph *, const tlp::DataSet &) {}

tlp::DataSet MetabolicScopeGraph::getState() const {
  return ScopeGraph::getState();
}
