/*
 * Answers graph queries for the nodes that match one property value. Node queries are evaluated
 * against the decorated graph at call time, so a changed property value shows in the next answer.
 * Edge and sub-graph queries return fixed empty results, which keeps them consistent with each
 * other, and edits do nothing. Queries that are not overridden here go to the decorated graph
 * through tlp::GraphDecorator.
 */
#ifndef GRAPHPROPERTYFILTER_H
#define GRAPHPROPERTYFILTER_H

#include <climits>
#include <vector>

#include <tulip/GraphDecorator.h>

#include "CopyStlIterator.h"
#include "EmptyIterator.h"
#include "GraphTools.h"

// A read-only graph of the nodes of another graph whose property has one
// given value, without edges and without sub-graphs.  Properties, attributes
// and the history are those of the decorated graph, so a selection made
// through the filter selects in the decorated graph.  Every edit is refused
// silently.  Short-lived: it does not observe the decorated graph.
template <typename PROPERTY, typename VALUE>
class GraphPropertyFilter : public tlp::GraphDecorator {
public:
  // The graph and the property are borrowed and must outlive the filter. The value is copied, so
  // the caller may pass a temporary.
  GraphPropertyFilter(tlp::Graph *graph, PROPERTY *property, const VALUE &value)
      : tlp::GraphDecorator(graph), property(property), value(value) {}
  ~GraphPropertyFilter() override {}

  // Refused edits.
  void clear() override {}
  // Callers get null here, so the result has to be tested before use.
  tlp::Graph *addSubGraph(tlp::BooleanProperty * = nullptr,
                          const std::string & = "unnamed") override {
    return nullptr;
  }
  void delSubGraph(tlp::Graph *) override {}
  void delAllSubGraphs(tlp::Graph *) override {}
  tlp::node addNode() override {
    return tlp::node();
  }
  void addNodes(unsigned int) override {}
  // The output vector is emptied, so that nodes left in it from an earlier call are not taken for
  // added ones.
  void addNodes(unsigned int, std::vector<tlp::node> &added) override {
    added.clear();
  }
  void addNode(const tlp::node) override {}
  // The iterator is neither advanced nor deleted here.
  void addNodes(tlp::Iterator<tlp::node> *) override {}
  tlp::edge addEdge(const tlp::node, const tlp::node) override {
    return tlp::edge();
  }
  void addEdges(const std::vector<std::pair<tlp::node, tlp::node>> &) override {}
  void addEdges(const std::vector<std::pair<tlp::node, tlp::node>> &,
                std::vector<tlp::edge> &added) override {
    added.clear();
  }
  void addEdge(const tlp::edge) override {}
  void addEdges(tlp::Iterator<tlp::edge> *) override {}
  void delNode(const tlp::node, bool = false) override {}
  void delNodes(tlp::Iterator<tlp::node> *, bool) override {}
  void delEdge(const tlp::edge, bool = false) override {}
  void delEdges(tlp::Iterator<tlp::edge> *, bool = false) override {}
  void setEdgeOrder(const tlp::node, const std::vector<tlp::edge> &) override {}
  void swapEdgeOrder(const tlp::node, const tlp::edge, const tlp::edge) override {}
  void reverse(const tlp::edge) override {}
  void setSource(const tlp::edge, const tlp::node) override {}
  void setTarget(const tlp::edge, const tlp::node) override {}
  void setEnds(const tlp::edge, const tlp::node, const tlp::node) override {}
  tlp::node createMetaNode(const std::vector<tlp::node> &, bool = true, bool = true) override {
    return tlp::node();
  }
  void createMetaNodes(tlp::Iterator<tlp::Graph *> *, tlp::Graph *,
                       std::vector<tlp::node> &metaNodes) override {
    metaNodes.clear();
  }
  tlp::node createMetaNode(tlp::Graph *, bool = true, bool = true) override {
    return tlp::node();
  }
  void reserveNodes(unsigned int) override {}
  void reserveEdges(unsigned int) override {}
  // Forwarding this would reorder the elements of the decorated graph itself.
  void sortElts() override {}

  // No sub-graphs.
  tlp::Iterator<tlp::Graph *> *getSubGraphs() const override {
    // An empty iterator rather than null, so that the usual hasNext() loop works. The caller
    // deletes it, as with other Tulip iterators.
    return new EmptyIterator<tlp::Graph *>();
  }
  const std::vector<tlp::Graph *> &subGraphs() const override {
    // The result is a reference, so it needs an object that lives as long as the filter; a local
    // vector would not do.
    return noGraphs;
  }
  bool isSubGraph(const tlp::Graph *) const override {
    return false;
  }
  bool isDescendantGraph(const tlp::Graph *) const override {
    return false;
  }
  tlp::Graph *getSubGraph(unsigned int) const override {
    return nullptr;
  }
  tlp::Graph *getSubGraph(const std::string &) const override {
    return nullptr;
  }
  tlp::Graph *getDescendantGraph(unsigned int) const override {
    return nullptr;
  }
  tlp::Graph *getDescendantGraph(const std::string &) const override {
    return nullptr;
  }
  unsigned int numberOfSubGraphs() const override {
    return 0;
  }
  unsigned int numberOfDescendantGraphs() const override {
    return 0;
  }

  // The node view: computed at every call.
  tlp::Iterator<tlp::node> *getNodes() const override {
    return getNodesIteratorEqualsTo(graph_component, property, value);
  }
  const std::vector<tlp::node> &nodes() const override {
    // The set gives the nodes in ascending order, whatever their order in the decorated graph:
    // matching nodes 9, 2 and 5 come out as 2, 5, 9.
    std::set<tlp::node> set = getNodesSetEqualsTo(graph_component, property, value, true);
    // A snapshot: a loop over the result keeps its nodes even when it changes the property. The
    // next call of nodes(), including the one made by nodePos(), replaces the content behind the
    // same reference.
    nodesCache.assign(set.begin(), set.end());
    return nodesCache;
  }
  // The position within nodes(), not within the decorated graph. With matches 2, 5, 9, node 5 is
  // at 1, and node 7 gives UINT_MAX. The list is rebuilt and scanned at each call, so avoid this
  // in a loop over many nodes.
  unsigned int nodePos(const tlp::node n) const override {
    const std::vector<tlp::node> &v = nodes();
    for (unsigned int i = 0; i < v.size(); ++i)
      if (v[i] == n)
        return i;
    return UINT_MAX;
  }
  unsigned int numberOfNodes() const override {
    // The whole set is built just to be counted; keep the result instead of calling this in a loop
    // condition.
    return getNodesSetEqualsTo(graph_component, property, value, true).size();
  }
  bool isEmpty() const override {
    // Based on the filtered count: a decorated graph of ten nodes, none of which matches, is empty
    // here.
    return numberOfNodes() == 0;
  }
  // A node is an element when the decorated graph holds it and its value
  // matches, as getNodes lists it.
  bool isElement(const tlp::node n) const override {
    // The tests run from left to right: a null property ends the check at once, and the value is
    // read only for a node the decorated graph holds.
    return property != nullptr && graph_component->isElement(n) &&
           property->getNodeValue(n) == value;
  }
  // Without edges there is nothing to follow from a start node, so the argument is ignored and
  // both traversals list the matching nodes.
  tlp::Iterator<tlp::node> *bfs(const tlp::node = tlp::node()) const override {
    return getNodes();
  }
  tlp::Iterator<tlp::node> *dfs(const tlp::node = tlp::node()) const override {
    return getNodes();
  }

  // No edges.
  tlp::Iterator<tlp::node> *getInNodes(const tlp::node) const override {
    return new EmptyIterator<tlp::node>();
  }
  tlp::Iterator<tlp::node> *getOutNodes(const tlp::node) const override {
    return new EmptyIterator<tlp::node>();
  }
  tlp::Iterator<tlp::node> *getInOutNodes(const tlp::node) const override {
    return new EmptyIterator<tlp::node>();
  }
  // A default-constructed node is invalid; callers can test the result with isValid().
  tlp::node getInNode(const tlp::node, unsigned int) const override {
    return tlp::node();
  }
  tlp::node getOutNode(const tlp::node, unsigned int) const override {
    return tlp::node();
  }
  tlp::Graph *getNodeMetaInfo(const tlp::node) const override {
    return nullptr;
  }
  tlp::Iterator<tlp::edge> *getEdges() const override {
    return new EmptyIterator<tlp::edge>();
  }
  const std::vector<tlp::edge> &edges() const override {
    return noEdges;
  }
  unsigned int edgePos(const tlp::edge) const override {
    // UINT_MAX stands for "not found", as in nodePos().
    return UINT_MAX;
  }
  const std::vector<tlp::edge> &allEdges(const tlp::node) const override {
    return noEdges;
  }
  tlp::Iterator<tlp::edge> *getInEdges(const tlp::node) const override {
    return new EmptyIterator<tlp::edge>();
  }
  tlp::Iterator<tlp::edge> *getOutEdges(const tlp::node) const override {
    return new EmptyIterator<tlp::edge>();
  }
  tlp::Iterator<tlp::edge> *getInOutEdges(const tlp::node) const override {
    return new EmptyIterator<tlp::edge>();
  }
  tlp::Iterator<tlp::edge> *getEdgeMetaInfo(const tlp::edge) const override {
    return new EmptyIterator<tlp::edge>();
  }
  tlp::edge getOneEdge() const override {
    return tlp::edge();
  }
  tlp::edge getRandomEdge() const override {
    return tlp::edge();
  }
  unsigned int numberOfEdges() const override {
    return 0;
  }
  // Zero for unknown nodes as well, in agreement with indeg() + outdeg() and with the empty
  // allEdges().
  unsigned int deg(const tlp::node) const override {
    return 0;
  }
  unsigned int indeg(const tlp::node) const override {
    return 0;
  }
  unsigned int outdeg(const tlp::node) const override {
    return 0;
  }
  tlp::node source(const tlp::edge) const override {
    return tlp::node();
  }
  tlp::node target(const tlp::edge) const override {
    return tlp::node();
  }
  tlp::node opposite(const tlp::edge, const tlp::node) const override {
    return tlp::node();
  }
  bool isMetaNode(const tlp::node) const override {
    return false;
  }
  bool isElement(const tlp::edge) const override {
    return false;
  }
  bool isMetaEdge(const tlp::edge) const override {
    return false;
  }
  tlp::edge existEdge(const tlp::node, const tlp::node, bool = true) const override {
    return tlp::edge();
  }
  bool hasEdge(const tlp::node, const tlp::node, bool = true) const override {
    return false;
  }
  // Returned by value, unlike edges(), so the caller may change the vector.
  std::vector<tlp::edge> getEdges(const tlp::node, const tlp::node,
                                  bool = true) const override {
    return std::vector<tlp::edge>();
  }

private:
  // Not owned, and may be null as far as isElement() is concerned.
  PROPERTY *property;
  VALUE value;
  // Mutable because nodes() is const and still has to refill the vector it returns by reference.
  mutable std::vector<tlp::node> nodesCache;
  // Never filled; edges() and allEdges() both return this one vector.
  const std::vector<tlp::edge> noEdges;
  const std::vector<tlp::Graph *> noGraphs;
};

#endif
