/*
 * Sorts a graph's nodes into compounds and reactions by one boolean property, and copies metabolic
 * graphs inside a hierarchy. The listing methods and the two node tests read that property through
 * getTypedProperty, so a missing one is created on the spot and unmarked nodes count as compounds.
 * The clone function calls the copy function first for the graph itself, then for its direct
 * sub-graphs; which properties travel is decided by the shared table of names.
 */
#include "MetabolicNetworkGraph.h"

#include <iostream>

#include <tulip/BooleanProperty.h>
#include <tulip/PropertyInterface.h>

#include "EmptyIterator.h"
#include "GraphTools.h"
#include "VelmoraVizConstants.h"

// Built after this file's copy of the shared names.
const std::vector<std::string> MetabolicNetworkGraph::MetabolicNetworkGraphPropertiesNames = {
    IDPROPERTY,           NAMEPROPERTY,            PATHWAYLISTPROPERTY,   ISREACTIONPROPERTY,
    ISREVERSIBLEPROPERTY, LISTOFREACTANTSPROPERTY, LISTOFPRODUCTSPROPERTY};
// Parallel to the names above: entry i is the type of name i, so both lists change together. Entry
// 3, "bool", belongs to ISREACTIONPROPERTY.
const std::vector<std::string> MetabolicNetworkGraph::MetabolicNetworkGraphPropertiesTypes = {
    "string", "string", "vector<string>", "bool", "bool", "vector<int>", "vector<int>"};
const std::vector<std::string> MetabolicNetworkGraph::CompoundsPropertiesNames = {
    IDPROPERTY, NAMEPROPERTY, PATHWAYLISTPROPERTY};
const std::vector<std::string> MetabolicNetworkGraph::ReactionsPropertiesNames = {
    IDPROPERTY,           NAMEPROPERTY,            PATHWAYLISTPROPERTY,
    ISREVERSIBLEPROPERTY, LISTOFREACTANTSPROPERTY, LISTOFPRODUCTSPROPERTY};

MetabolicNetworkGraph::MetabolicNetworkGraph(tlp::Graph *graph) : metabolicGraph(graph) {}

MetabolicNetworkGraph::~MetabolicNetworkGraph() {}

// A null graph or a property of another type yields an empty iterator, so callers can loop and
// delete without a null test. The search is limited to metabolicGraph, since the property may be
// inherited from an ancestor holding more nodes.
tlp::Iterator<tlp::node> *MetabolicNetworkGraph::nodesOfKind(bool reaction) const {
  tlp::BooleanProperty *isReaction =
      getTypedProperty<tlp::BooleanProperty>(metabolicGraph, ISREACTIONPROPERTY);
  if (isReaction == nullptr)
    return new EmptyIterator<tlp::node>();
  return isReaction->getNodesEqualTo(reaction, metabolicGraph);
}

tlp::Iterator<tlp::node> *MetabolicNetworkGraph::getAllCompounds() const {
  return nodesOfKind(false);
}

tlp::Iterator<tlp::node> *MetabolicNetworkGraph::getAllReactions() const {
  return nodesOfKind(true);
}

bool MetabolicNetworkGraph::isReaction(tlp::node n) const {
  tlp::BooleanProperty *isReaction =
      getTypedProperty<tlp::BooleanProperty>(metabolicGraph, ISREACTIONPROPERTY);
  return isReaction != nullptr && n.isValid() && isReaction->getNodeValue(n);
}

// Not the plain opposite of isReaction: an invalid node, or a property of another type, answers
// false to both.
bool MetabolicNetworkGraph::isCompound(tlp::node n) const {
  tlp::BooleanProperty *isReaction =
      getTypedProperty<tlp::BooleanProperty>(metabolicGraph, ISREACTIONPROPERTY);
  return isReaction != nullptr && n.isValid() && !isReaction->getNodeValue(n);
}

void copyMetabolicGraphInSameHierachy(tlp::Graph *source, tlp::Graph *target) {
  if (source == nullptr || target == nullptr || source->getRoot() != target->getRoot()) {
    std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__
              << " both graphs must exist and belong to one hierarchy" << std::endl;
    return;
  }
  target->setAttribute(GRAPHNAMEATTRIBUTE, getGraphName(source));
  // Both graphs share the same node and edge ids, which is why one hierarchy is required. Nodes go
  // first, because an edge needs both its ends in the graph.
  for (const tlp::node &n : source->nodes())
    target->addNode(n);
  for (const tlp::edge &e : source->edges())
    target->addEdge(e);
  for (const std::string &name : MetabolicNetworkGraph::MetabolicNetworkGraphPropertiesNames) {
    if (!source->existLocalProperty(name))
      continue;
    tlp::PropertyInterface *from = source->getProperty(name);
    tlp::PropertyInterface *to = nullptr;
    if (target->existLocalProperty(name)) {
      // Cloning over an existing property would reset all its values.
      to = target->getProperty(name);
      if (to->getTypename() != from->getTypename()) {
        std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " property \"" << name
                  << "\" of the target has type " << to->getTypename() << ", not "
                  << from->getTypename() << ": not copied" << std::endl;
        continue;
      }
    } else {
      to = from->clonePrototype(target, name);
    }
    if (to == nullptr)
      continue;
    // Text carries the values because this loop knows only PropertyInterface, not the value type.
    for (const tlp::node &n : source->nodes())
      to->setNodeStringValue(n, from->getNodeStringValue(n));
    for (const tlp::edge &e : source->edges())
      to->setEdgeStringValue(e, from->getEdgeStringValue(e));
  }
}

tlp::Graph *cloneMetabolicNetworkGraph(tlp::Graph *source, tlp::Graph *target) {
  copyMetabolicGraphInSameHierachy(source, target);
  if (source == nullptr || target == nullptr)
    return target;
  // A stable copy: creating sub-graphs of target may add to source's list
  // when target is one of them.
  std::vector<tlp::Graph *> subs = source->subGraphs();
  for (tlp::Graph *sub : subs) {
    if (sub == target)
      continue;
    // Runs after the copy of source, so target already holds the elements of sub. Sub-graphs of
    // sub are not followed.
    copyMetabolicGraphInSameHierachy(sub, target->addSubGraph());
  }
  return target;
}
