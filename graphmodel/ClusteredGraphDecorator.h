#ifndef CLUSTEREDGRAPHDECORATOR_H
#define CLUSTEREDGRAPHDECORATOR_H

#include <memory>
#include <string>
#include <vector>

#include <tulip/GraphDecorator.h>

#include "ClusteredGraph.h"
#include "GraphMemento.h"

class QWidget;

// Keeps the placeholder a decorator falls back on alive until the graph
// decorator itself is gone.
struct ClusteredGraphPlaceholder {
  explicit ClusteredGraphPlaceholder(bool needed);
  std::unique_ptr<tlp::Graph> placeholder;
};

// The network graph seen through its cluster facade.  Reading, properties
// and attributes forward to the network graph; every structural edit of the
// graph interface is refused with a diagnostic line (use the facade).  It
// listens to the network graph and sends each of its events again with
// itself as the sender; each facade operation ends with notifyObservers().
// When the network graph is destroyed the decorator stands over an empty
// graph of its own and refuses every facade operation.
class ClusteredGraphDecorator : private ClusteredGraphPlaceholder,
                                public tlp::GraphDecorator,
                                public ClusteredGraph,
                                public GraphMemento {
public:
  explicit ClusteredGraphDecorator(tlp::Graph *graph);
  // Rebuilds the decorator from its saved state: the network graph is found
  // by id under root.
  ClusteredGraphDecorator(tlp::Graph *root, const tlp::DataSet &state);
  ~ClusteredGraphDecorator() override;

  // Whether a network graph is decorated (false once it was destroyed, or
  // when the saved state named none).
  bool hasDecoratedGraph() const;
  // The network graph; null without one.
  tlp::Graph *getDecoratedGraph() const;

  // Refused edits of the graph interface.
  void clear() override;
  tlp::Graph *addSubGraph(tlp::BooleanProperty *selection = nullptr,
                          const std::string &name = "unnamed") override;
  void delSubGraph(tlp::Graph *) override;
  void delAllSubGraphs(tlp::Graph *) override;
  tlp::node addNode() override;
  void addNodes(unsigned int) override;
  void addNodes(unsigned int, std::vector<tlp::node> &) override;
  void addNode(const tlp::node) override;
  void addNodes(tlp::Iterator<tlp::node> *) override;
  tlp::edge addEdge(const tlp::node, const tlp::node) override;
  void addEdges(const std::vector<std::pair<tlp::node, tlp::node>> &) override;
  void addEdges(const std::vector<std::pair<tlp::node, tlp::node>> &,
                std::vector<tlp::edge> &) override;
  void addEdge(const tlp::edge) override;
  void addEdges(tlp::Iterator<tlp::edge> *) override;
  void delNode(const tlp::node, bool deleteInAllGraphs = false) override;
  void delNodes(tlp::Iterator<tlp::node> *, bool) override;
  void delEdge(const tlp::edge, bool deleteInAllGraphs = false) override;
  void delEdges(tlp::Iterator<tlp::edge> *, bool = false) override;
  void setEdgeOrder(const tlp::node, const std::vector<tlp::edge> &) override;
  void swapEdgeOrder(const tlp::node, const tlp::edge, const tlp::edge) override;
  void setSource(const tlp::edge, const tlp::node) override;
  void setTarget(const tlp::edge, const tlp::node) override;
  void setEnds(const tlp::edge, const tlp::node, const tlp::node) override;
  tlp::node createMetaNode(const std::vector<tlp::node> &, bool = true, bool = true) override;
  void createMetaNodes(tlp::Iterator<tlp::Graph *> *, tlp::Graph *,
                       std::vector<tlp::node> &) override;
  tlp::node createMetaNode(tlp::Graph *, bool = true, bool = true) override;
  // Forwarded; the network graph's own event reaches observers once.
  void reverse(const tlp::edge e) override;

  // The facade.
  tlp::Graph *createCluster(const std::string &name, tlp::Graph *parent,
                            tlp::BooleanProperty *selection) override;
  void renameCluster(tlp::Graph *cluster, const std::string &newName) override;
  tlp::Graph *moveCluster(tlp::Graph *cluster, tlp::Graph *newParent) override;
  void deleteCluster(tlp::Graph *cluster, bool deleteElements) override;
  tlp::Graph *getCluster(const std::string &name) const override;
  bool isCluster(const std::string &name) const override;
  bool isCluster(tlp::Graph *graph) const override;
  tlp::Iterator<std::string> *clusterList() const override;
  int numberOfCluster() const override;
  void addNode(tlp::node n, tlp::Graph *cluster) override;
  void addEdge(tlp::edge e, tlp::Graph *cluster) override;
  void delNode(tlp::node n, tlp::Graph *cluster) override;
  void delEdge(tlp::edge e, tlp::Graph *cluster) override;

  // Saved state: "graph_component", the network graph's id (int).
  void restoreState(tlp::Graph *root, const tlp::DataSet &state) override;
  tlp::DataSet getState() const override;

  // Copies source's name, nodes, edges and sub-graph tree into target.
  virtual void cloneHierarchy(tlp::Graph *source, tlp::Graph *target);

  // Tells the decorator's observers that a change is finished.
  void notifyObservers();

  // The network graph for null or the decorator itself, else graph.
  tlp::Graph *findInternalCluster(tlp::Graph *graph) const;
  // The first descendant of graph (depth first, pre-order) named name, or
  // only its direct sub-graphs when recursive is false.
  tlp::Graph *findSubGraph(tlp::Graph *graph, const std::string &name, bool recursive) const;

  // Asks the user for a pathway name no cluster bears; name is the proposal
  // and the answer.  False when cancelled (name is then emptied).
  static bool getClusterName(QWidget *parent, ClusteredGraph *network, std::string &name);
  static tlp::Graph *createCluster(QWidget *parent, ClusteredGraphDecorator *network,
                                   tlp::Graph *parentCluster, const std::string &proposedName);
  static void renameCluster(QWidget *parent, ClusteredGraphDecorator *network,
                            tlp::Graph *cluster);

protected:
  void treatEvent(const tlp::Event &event) override;

  tlp::Graph *internalCreateCluster(const std::string &name, tlp::Graph *parent,
                                    tlp::BooleanProperty *selection);
  void completeEdges(tlp::node n, tlp::Graph *cluster);
  void delNodeFromAllCluster(tlp::node n);
  void delEdgeFromAllCluster(tlp::edge e);
  // The cluster the argument stands for: the network graph or one of its
  // descendants; null (with a diagnostic) otherwise or without network graph.
  tlp::Graph *resolveCluster(tlp::Graph *graph, const char *operation) const;

private:
  void refuse(const char *signature, int line) const;
  void resendEvent(const tlp::Event &event);
  void forgetDecoratedGraph();
};

#endif
