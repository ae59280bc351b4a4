#ifndef SCOPEGRAPH_H
#define SCOPEGRAPH_H

#include "DrawableNetworkImpl.h"

#include <string>

class NetworkGraph;

// One scope of a network: a drawable network over a network graph of its
// own, which lies beside the scope's drawing graph under the scope graph (the
// scope's sub-graph of the owner's scopes graph):
//
//   scope graph "S"
//     drawing graph "S"      mirrors the scope's network graph
//     network graph "S"      the elements of the scope
//       "P" ...              copies of the owner's pathways, kept in step
//
// An element added to a scope brings the owner network's edges between it
// and the elements the scope holds already; a pathway added to a scope
// brings the whole pathway and keeps following it.
class ScopeGraph : public DrawableNetworkImpl {
public:
  // Over a new, named scope graph: makes the drawing graph and the network
  // graph under it, both named like the scope graph.
  ScopeGraph(tlp::Graph *scopeGraph, NetworkGraph *owner);
  // Rebuilds a scope from its saved state; nothing is created or copied.
  ScopeGraph(tlp::Graph *root, const tlp::DataSet &state, NetworkGraph *owner);
  // Stops the pathway copies and deletes the drawing and network graphs;
  // the owner deletes the scope graph itself.
  ~ScopeGraph() override;

  void addNode(const tlp::node n, tlp::Graph *cluster) override;
  void addEdge(const tlp::edge e, tlp::Graph *cluster) override;
  using DrawableNetworkImpl::addNode;
  using DrawableNetworkImpl::addEdge;

  void restoreState(tlp::Graph *root, const tlp::DataSet &state) override;
  tlp::DataSet getState() const override;

  // Takes the owner's pathway of that name into the scope; nothing happens
  // when the scope has a cluster of that name or the owner no such pathway.
  void addCluster(const std::string &name);
  void removeNode(tlp::node n, tlp::Graph *cluster);
  void removeEdge(tlp::edge e, tlp::Graph *cluster);
  // Adds the owner network's edges between n and the scope's elements: into
  // the cluster when the neighbour is in it, else into the scope's network.
  void completeWithNetworkEdges(tlp::node n, tlp::Graph *cluster);
  // Whether a pathway copy of the scope holds the element.
  bool isUsedInCluster(tlp::node n) const;
  bool isUsedInCluster(tlp::edge e) const;
  // Stops every pathway copy from following its pathway.
  void unlinkAllGraph();
  // Names the scope graph and the scope's network graph (the drawing graph
  // follows); only the owner calls it.
  void renameScope(const std::string &name);

  tlp::Graph *getScopeGraph() const {
    return scopeGraph;
  }
  NetworkGraph *getOwner() const {
    return owner;
  }

private:
  struct Graphs {
    tlp::Graph *scope;
    tlp::Graph *drawing;
    tlp::Graph *network;
  };
  static Graphs makeGraphs(tlp::Graph *scopeGraph);
  ScopeGraph(const Graphs &graphs, NetworkGraph *owner);

  tlp::Graph *scopeGraph;
  NetworkGraph *owner;
};

#endif
