#ifndef GRAPHTOOLS_H
#define GRAPHTOOLS_H

// Small graph and string helpers shared by the whole system (the docview
// library builds this file too): Tulip core and the standard library only.

#include <iostream>
#include <set>
#include <string>
#include <vector>

#include <tulip/Graph.h>

#include "CopyStlIterator.h"

// Appends to tokens every maximal run of characters of text holding none of
// the characters of delimiters.  Tokens already in the vector stay.
void tokenize(const std::string &text, std::vector<std::string> &tokens,
              const std::string &delimiters = " ");

// A copy of text in which the pattern is replaced by the replacement until
// none is left, each search starting again where a new occurrence may begin
// (so text brought together by a replacement is replaced too).  An empty
// pattern leaves the text unchanged; when the replacement holds the pattern
// itself, every occurrence of the original text is replaced once, left to
// right.
std::string replace(const std::string &text, const std::string &pattern,
                    const std::string &replacement);

// The levels of a plug-in group path cut at its ':' characters, empty pieces
// dropped ("Layout::Tree" and ":Layout:Tree:" give "Layout", "Tree").
std::vector<std::string> getItemGroupNames(std::string group);

// The "name" attribute of a graph; the empty string when the graph is null,
// has no such attribute or holds it with another type.
std::string getGraphName(const tlp::Graph *graph);

// The first direct sub-graph of graph (in getSubGraphs order) named name;
// null when there is none.  Deeper descendants are not searched.
tlp::Graph *findSubGraph(tlp::Graph *graph, const std::string &name);

// True when both graphs have the same number of nodes and edges, the same
// number of direct sub-graphs, and each direct sub-graph of a has a direct
// sub-graph of b passing the same test.
bool testGraphFunc(tlp::Graph *a, tlp::Graph *b);

// The property name as seen from graph, created locally when graph sees no
// property of that name; null (with a diagnostic) when the graph is null or a
// property of that name has another type.
template <typename PROPERTY>
PROPERTY *getTypedProperty(tlp::Graph *graph, const std::string &name) {
  if (graph == nullptr)
    return nullptr;
  if (graph->existProperty(name)) {
    PROPERTY *prop = dynamic_cast<PROPERTY *>(graph->getProperty(name));
    if (prop == nullptr)
      std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " property \"" << name
                << "\" exists with another type" << std::endl;
    return prop;
  }
  return graph->getLocalProperty<PROPERTY>(name);
}

// The local property name of graph, created when missing; null (with a
// diagnostic) when the graph is null or its local property of that name has
// another type.
template <typename PROPERTY>
PROPERTY *getTypedLocalProperty(tlp::Graph *graph, const std::string &name) {
  if (graph == nullptr)
    return nullptr;
  if (graph->existLocalProperty(name)) {
    PROPERTY *prop = dynamic_cast<PROPERTY *>(graph->getProperty(name));
    if (prop == nullptr)
      std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " local property \"" << name
                << "\" exists with another type" << std::endl;
    return prop;
  }
  return graph->getLocalProperty<PROPERTY>(name);
}

// Reads a batch of Tulip events as an observer that follows every change of
// what it watches: each deletion notice goes to destroyed with its sender, in
// the batch's order; true when any other event came, so that the observer
// shows the changes once for the whole batch.
template <typename DESTROYED>
bool forwardDeletions(const std::vector<tlp::Event> &events, DESTROYED destroyed) {
  bool changed = false;
  for (const tlp::Event &event : events) {
    if (event.type() == tlp::Event::TLP_DELETE)
      destroyed(event.sender());
    else
      changed = true;
  }
  return changed;
}

// The nodes n of graph for which (property value of n == value) == equal,
// ordered by node id.  Empty when the graph or the property is null.
template <typename PROPERTY, typename VALUE>
std::set<tlp::node> getNodesSetEqualsTo(const tlp::Graph *graph, const PROPERTY *property,
                                        const VALUE &value, bool equal = true) {
  std::set<tlp::node> result;
  if (graph == nullptr || property == nullptr)
    return result;
  tlp::Iterator<tlp::node> *it = graph->getNodes();
  while (it->hasNext()) {
    tlp::node n = it->next();
    if ((property->getNodeValue(n) == value) == equal)
      result.insert(n);
  }
  delete it;
  return result;
}

// A new iterator (the caller deletes it) over a copy of the nodes of graph
// whose property value equals value, in node-id order.
template <typename PROPERTY, typename VALUE>
tlp::Iterator<tlp::node> *getNodesIteratorEqualsTo(const tlp::Graph *graph,
                                                   const PROPERTY *property,
                                                   const VALUE &value) {
  return new CopyStlIterator<tlp::node, std::set<tlp::node>>(
      getNodesSetEqualsTo(graph, property, value, true));
}

#endif
