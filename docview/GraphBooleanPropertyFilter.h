#ifndef DOCVIEW_GRAPHBOOLEANPROPERTYFILTER_H
#define DOCVIEW_GRAPHBOOLEANPROPERTYFILTER_H

#include <tulip/GraphDecorator.h>

#include <string>
#include <vector>

// A read-only graph whose nodes are the nodes of another graph for which a
// named Boolean property is true, without edges.  It listens to that
// property and reports a node whose flag becomes true as an added node and
// a node whose flag becomes false as a deleted node.  Its edits never change
// the underlying graph.
class GraphBooleanPropertyFilter : public tlp::GraphDecorator {
public:
  GraphBooleanPropertyFilter(tlp::Graph *graph, const std::string &propertyName);
  ~GraphBooleanPropertyFilter() override;

  // Observes the Boolean property of that name of the underlying graph;
  // false (and the former name kept, nothing observed) when the graph has no
  // such property or it is not Boolean.
  bool setObservedPropertyName(const std::string &name);
  const std::string &getObservedPropertyName() const {
    return observedPropertyName;
  }

  // What the filter lists.
  tlp::Iterator<tlp::node> *getNodes() const override;
  const std::vector<tlp::node> &nodes() const override;
  unsigned int nodePos(const tlp::node n) const override;
  unsigned int numberOfNodes() const override;
  bool isEmpty() const override;
  bool isElement(const tlp::node n) const override;
  tlp::node getOneNode() const override;
  tlp::Graph *getRoot() const override;
  tlp::Graph *getSuperGraph() const override;
  tlp::Iterator<tlp::Graph *> *getSubGraphs() const override;
  const std::vector<tlp::Graph *> &subGraphs() const override;
  unsigned int numberOfSubGraphs() const override;
  unsigned int numberOfDescendantGraphs() const override;

  // No edges.
  tlp::Iterator<tlp::edge> *getEdges() const override;
  const std::vector<tlp::edge> &edges() const override;
  const std::vector<tlp::edge> &allEdges(const tlp::node n) const override;
  tlp::Iterator<tlp::edge> *getInEdges(const tlp::node n) const override;
  tlp::Iterator<tlp::edge> *getOutEdges(const tlp::node n) const override;
  tlp::Iterator<tlp::edge> *getInOutEdges(const tlp::node n) const override;
  tlp::Iterator<tlp::edge> *getEdgeMetaInfo(const tlp::edge e) const override;
  tlp::Iterator<tlp::node> *getInNodes(const tlp::node n) const override;
  tlp::Iterator<tlp::node> *getOutNodes(const tlp::node n) const override;
  tlp::Iterator<tlp::node> *getInOutNodes(const tlp::node n) const override;
  tlp::node getInNode(const tlp::node n, unsigned int i) const override;
  tlp::node getOutNode(const tlp::node n, unsigned int i) const override;
  tlp::edge getOneEdge() const override;
  unsigned int numberOfEdges() const override;
  unsigned int deg(const tlp::node n) const override;
  unsigned int indeg(const tlp::node n) const override;
  unsigned int outdeg(const tlp::node n) const override;
  tlp::Graph *getNodeMetaInfo(const tlp::node n) const override;
  bool isMetaNode(const tlp::node n) const override;
  bool isMetaEdge(const tlp::edge e) const override;
  bool isElement(const tlp::edge e) const override;

  // Edits do nothing.
  void clear() override {}
  void delSubGraph(tlp::Graph *) override {}
  void delAllSubGraphs(tlp::Graph *) override {}
  void setSuperGraph(tlp::Graph *) override {}
  void reverse(const tlp::edge) override {}
  tlp::node addNode() override;
  void addNodes(unsigned int) override {}
  void addNodes(unsigned int, std::vector<tlp::node> &) override {}
  void addNode(const tlp::node) override {}
  void addNodes(tlp::Iterator<tlp::node> *nodes) override;
  tlp::edge addEdge(const tlp::node, const tlp::node) override;
  void addEdges(const std::vector<std::pair<tlp::node, tlp::node>> &) override {}
  void addEdges(const std::vector<std::pair<tlp::node, tlp::node>> &,
                std::vector<tlp::edge> &) override {}
  void addEdge(const tlp::edge) override {}
  void addEdges(tlp::Iterator<tlp::edge> *edges) override;
  void delNode(const tlp::node, bool = false) override {}
  void delNodes(tlp::Iterator<tlp::node> *nodes, bool) override;
  void delEdge(const tlp::edge, bool = false) override {}
  void delEdges(tlp::Iterator<tlp::edge> *edges, bool = false) override;
  void setEdgeOrder(const tlp::node, const std::vector<tlp::edge> &) override {}
  void swapEdgeOrder(const tlp::node, const tlp::edge, const tlp::edge) override {}
  void setSource(const tlp::edge, const tlp::node) override {}
  void setTarget(const tlp::edge, const tlp::node) override {}
  void setEnds(const tlp::edge, const tlp::node, const tlp::node) override {}

  // Property notifications.
  virtual void afterSetNodeValue(tlp::PropertyInterface *property, const tlp::node n);
  virtual void beforeSetAllNodeValue(tlp::PropertyInterface *property);
  virtual void afterSetAllNodeValue(tlp::PropertyInterface *property);
  // A node deleted from the underlying graph while its flag is true.
  virtual void delNode(tlp::Graph *graph, const tlp::node n);

protected:
  void treatEvent(const tlp::Event &event) override;

private:
  tlp::PropertyInterface *observedProperty() const;
  void refreshCache() const;
  void notifyModification();

  std::string observedPropertyName;
  std::vector<tlp::node> previousNodes;
  mutable std::vector<tlp::node> cache;
  mutable bool cacheValid;
};

#endif
