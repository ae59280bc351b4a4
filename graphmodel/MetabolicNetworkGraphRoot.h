#ifndef METABOLICNETWORKGRAPHROOT_H
#define METABOLICNETWORKGRAPHROOT_H

#include "MetabolicNetworkGraph.h"
#include "NetworkGraph.h"

#include <string>

// The network of one imported metabolic model.  All its graphs lie under the
// network root graph, a sub-graph of the document's "elements" graph named
// "MetabolicNetworkGraphRoot":
//
//   network graph        the imported graph; its sub-graphs are the pathways
//   "scopes"             one sub-graph per scope
//   drawing graph        mirror of the network graph
//   "Pathways"           one node per pathway ("name" and "id" = the
//                        pathway's name, "elementType" 3)
//
// Pathway nodes follow the clusters created, renamed and deleted through
// this class.  The metabolic node properties of the import live on the
// document's root graph.
class MetabolicNetworkGraphRoot : public NetworkGraph, public MetabolicNetworkGraph {
public:
  // Builds the network model over what the "SBML" import left: imported
  // must be a direct sub-graph of networkRoot.  Null, with the document left
  // as it was, when a graph is missing (a failed import) or is not placed
  // so.  The caller owns the result.
  static MetabolicNetworkGraphRoot *createNewMetabolicGraphRoot(tlp::Graph *networkRoot,
                                                                tlp::Graph *imported);
  // Rebuilds a network model from a state that getState wrote.
  static MetabolicNetworkGraphRoot *restoreFromState(tlp::Graph *root, const tlp::DataSet &state);

  // Node properties that the information road reads from the document, moved
  // to the document's root with the metabolic properties.
  static const std::vector<std::string> InformationPropertiesNames;

  MetabolicNetworkGraphRoot(tlp::Graph *networkRoot, tlp::Graph *networkGraph);
  MetabolicNetworkGraphRoot(tlp::Graph *root, const tlp::DataSet &networkState,
                            tlp::Graph *networkRoot, tlp::Graph *pathways);
  // Takes the network's graphs out of the document.
  ~MetabolicNetworkGraphRoot() override;

  void restoreState(tlp::Graph *root, const tlp::DataSet &state) override;
  tlp::DataSet getState() const override;

  tlp::Graph *createCluster(const std::string &name, tlp::Graph *parent,
                            tlp::BooleanProperty *selection) override;
  void renameCluster(tlp::Graph *cluster, const std::string &newName) override;
  void delNode(const tlp::node n, tlp::Graph *cluster) override;
  void delEdge(const tlp::edge e, tlp::Graph *cluster) override;
  using NetworkGraph::createCluster;
  using NetworkGraph::renameCluster;
  using NetworkGraph::delNode;
  using NetworkGraph::delEdge;
  using NetworkGraph::deleteCluster;

  // Deletes a cluster with its sub-clusters (their elements stay in the
  // network) and their pathway nodes.
  void deleteCluster(tlp::Graph *cluster);
  bool isPathway(tlp::node n) const;
  tlp::node getPathway(tlp::Graph *cluster) const;
  tlp::node getPathway(const std::string &name) const;
  tlp::Graph *getPathway(tlp::node n);

  ScopeGraph *createNewScope(tlp::Graph *scopeGraph) override;
  ScopeGraph *restoreScope(tlp::Graph *root, const tlp::DataSet &scopeState) override;

  tlp::Graph *getRootGraph() const {
    return rootGraph;
  }

private:
  struct Graphs {
    tlp::Graph *root;
    tlp::Graph *network;
    tlp::Graph *scopes;
    tlp::Graph *drawing;
    tlp::Graph *pathways;
  };
  static Graphs makeGraphs(tlp::Graph *networkRoot, tlp::Graph *networkGraph);
  explicit MetabolicNetworkGraphRoot(const Graphs &graphs);
  tlp::node pathwayNamed(const std::string &name) const;
  void addPathwayNode(const std::string &name);

  tlp::Graph *rootGraph;

public:
  // The pathways graph; the search in pathways reads it.
  tlp::Graph *pathwaysGraph;
};

#endif
