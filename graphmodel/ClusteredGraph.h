#ifndef CLUSTEREDGRAPH_H
#define CLUSTEREDGRAPH_H

#include <string>

#include <tulip/Edge.h>
#include <tulip/Iterator.h>
#include <tulip/Node.h>

namespace tlp {
class BooleanProperty;
class Graph;
}

// The cluster facade of a network: its pathways are clusters (sub-graphs at
// any depth) with unique names.  A null cluster stands for the network graph.
class ClusteredGraph {
public:
  virtual ~ClusteredGraph() {}
  // A new cluster under parent holding the selected elements; null when the
  // name is used already.
  virtual tlp::Graph *createCluster(const std::string &name, tlp::Graph *parent,
                                    tlp::BooleanProperty *selection) = 0;
  // Renames the cluster unless a cluster bears the new name already.
  virtual void renameCluster(tlp::Graph *cluster, const std::string &newName) = 0;
  // Moves the cluster (a copy with a new id) under newParent; returns it.
  virtual tlp::Graph *moveCluster(tlp::Graph *cluster, tlp::Graph *newParent) = 0;
  // Deletes the cluster and its sub-clusters, and its elements from the
  // network when deleteElements is true.
  virtual void deleteCluster(tlp::Graph *cluster, bool deleteElements) = 0;
  virtual tlp::Graph *getCluster(const std::string &name) const = 0;
  virtual bool isCluster(const std::string &name) const = 0;
  virtual bool isCluster(tlp::Graph *graph) const = 0;
  // The names of all clusters, breadth first (the caller deletes it).
  virtual tlp::Iterator<std::string> *clusterList() const = 0;
  // The number of graphs of the hierarchy, the network graph included.
  virtual int numberOfCluster() const = 0;
  virtual void addNode(tlp::node n, tlp::Graph *cluster) = 0;
  virtual void addEdge(tlp::edge e, tlp::Graph *cluster) = 0;
  virtual void delNode(tlp::node n, tlp::Graph *cluster) = 0;
  virtual void delEdge(tlp::edge e, tlp::Graph *cluster) = 0;
};

#endif
