/*
 * Presents a graph as only those of its nodes whose boolean property is true, with no edges and no
 * hierarchy. The node list is a cache, rebuilt on demand by refreshCache and invalidated whenever
 * the property or the graph's nodes change. As a listener of the property, the filter turns value
 * changes into added and deleted node events, followed by one TLP_MODIFICATION that tells
 * observers the change is complete. The methods here that would alter the graph do nothing.
 */
#include "GraphBooleanPropertyFilter.h"

#include "EmptyIterator.h"

#include <tulip/BooleanProperty.h>
#include <tulip/StlIterator.h>

#include <algorithm>
#include <unordered_set>

namespace {
// Shared empty lists: the accessors return references, which must outlive the call.
const std::vector<tlp::edge> noEdges;
const std::vector<tlp::Graph *> noGraphs;
} // namespace

GraphBooleanPropertyFilter::GraphBooleanPropertyFilter(tlp::Graph *graph,
                                                       const std::string &propertyName)
    : tlp::GraphDecorator(graph), cacheValid(false) {
  if (!propertyName.empty())
    setObservedPropertyName(propertyName);
}

GraphBooleanPropertyFilter::~GraphBooleanPropertyFilter() {
  // The property is looked up again by name instead of through a kept pointer, so one that is
  // already gone is not touched.
  tlp::PropertyInterface *property = observedProperty();
  if (property != nullptr)
    property->removeListener(this);
}

tlp::PropertyInterface *GraphBooleanPropertyFilter::observedProperty() const {
  // The empty name is tested first. After the property's deletion treatEvent clears the name, and
  // from then on this returns null without consulting the graph.
  if (observedPropertyName.empty() || !graph_component->existProperty(observedPropertyName))
    return nullptr;
  tlp::PropertyInterface *property = graph_component->getProperty(observedPropertyName);
  // Callers cast the result to BooleanProperty without a check, so any other type is answered with
  // null.
  if (property == nullptr || property->getTypename() != "bool")
    return nullptr;
  return property;
}

bool GraphBooleanPropertyFilter::setObservedPropertyName(const std::string &name) {
  tlp::PropertyInterface *former = observedProperty();
  // Stops listening to the former property, whose changes would otherwise still be taken for
  // changes of the selection.
  if (former != nullptr)
    former->removeListener(this);
  cacheValid = false;
  if (!graph_component->existProperty(name))
    return false;
  tlp::PropertyInterface *property = graph_component->getProperty(name);
  if (property->getTypename() != "bool")
    return false;
  // Recorded only once the property is known to exist and to be boolean.
  observedPropertyName = name;
  // A listener, so that the filter follows each change at once, also while
  // observers are held.
  property->addListener(this);
  return true;
}

// Const, though it rebuilds the cache, because the reading methods call it. Without an observed
// property the cache becomes empty and valid.
void GraphBooleanPropertyFilter::refreshCache() const {
  if (cacheValid)
    return;
  cache.clear();
  tlp::PropertyInterface *property = observedProperty();
  if (property != nullptr) {
    tlp::BooleanProperty *flags = static_cast<tlp::BooleanProperty *>(property);
    // Nodes keep the order of the underlying graph, which nodePos and the callers of nodes() then
    // see.
    for (const tlp::node &n : graph_component->nodes())
      if (flags->getNodeValue(n))
        cache.push_back(n);
  }
  cacheValid = true;
}

// The caller owns the returned iterator, and deleting it frees the copied list too.
tlp::Iterator<tlp::node> *GraphBooleanPropertyFilter::getNodes() const {
  if (observedProperty() == nullptr)
    return new EmptyIterator<tlp::node>();
  refreshCache();
  // A copy, so that the iteration survives changes of the selection.
  std::vector<tlp::node> *copy = new std::vector<tlp::node>(cache);
  struct OwningIterator : public tlp::Iterator<tlp::node> {
    std::vector<tlp::node> *items;
    size_t position = 0;
    explicit OwningIterator(std::vector<tlp::node> *items) : items(items) {}
    ~OwningIterator() override {
      delete items;
    }
    bool hasNext() override {
      return position < items->size();
    }
    tlp::node next() override {
      return (*items)[position++];
    }
  };
  return new OwningIterator(copy);
}

// The reference is to the cache itself, which a later call rewrites after a change of selection.
// Copy the list before doing anything that may alter the selection.
const std::vector<tlp::node> &GraphBooleanPropertyFilter::nodes() const {
  refreshCache();
  return cache;
}

// A linear search: with nodes 4, 7 and 9 selected, node 7 gives 1 and node 5 gives UINT_MAX.
unsigned int GraphBooleanPropertyFilter::nodePos(const tlp::node n) const {
  refreshCache();
  auto found = std::find(cache.begin(), cache.end(), n);
  return found == cache.end() ? UINT_MAX : static_cast<unsigned int>(found - cache.begin());
}

unsigned int GraphBooleanPropertyFilter::numberOfNodes() const {
  refreshCache();
  return static_cast<unsigned int>(cache.size());
}

bool GraphBooleanPropertyFilter::isEmpty() const {
  return numberOfNodes() == 0;
}

// Reads the property directly instead of the cache, so a single test needs no rebuild. The graph
// is asked first, as the property's value means nothing for a node that is not in it.
bool GraphBooleanPropertyFilter::isElement(const tlp::node n) const {
  if (!graph_component->isElement(n))
    return false;
  tlp::PropertyInterface *property = observedProperty();
  return property != nullptr && static_cast<tlp::BooleanProperty *>(property)->getNodeValue(n);
}

tlp::node GraphBooleanPropertyFilter::getOneNode() const {
  refreshCache();
  // An empty selection gives an invalid node, which callers can detect with isValid().
  return cache.empty() ? tlp::node() : cache.front();
}

// The filter is the root of its own hierarchy, so code that climbs to the root stays within the
// selected nodes.
tlp::Graph *GraphBooleanPropertyFilter::getRoot() const {
  return const_cast<GraphBooleanPropertyFilter *>(this);
}
tlp::Graph *GraphBooleanPropertyFilter::getSuperGraph() const {
  return nullptr;
}
tlp::Iterator<tlp::Graph *> *GraphBooleanPropertyFilter::getSubGraphs() const {
  return new EmptyIterator<tlp::Graph *>();
}
const std::vector<tlp::Graph *> &GraphBooleanPropertyFilter::subGraphs() const {
  return noGraphs;
}
unsigned int GraphBooleanPropertyFilter::numberOfSubGraphs() const {
  return 0;
}
unsigned int GraphBooleanPropertyFilter::numberOfDescendantGraphs() const {
  return 0;
}

// Here and below, an empty iterator is returned instead of null, because callers loop over the
// result and then delete it.
tlp::Iterator<tlp::edge> *GraphBooleanPropertyFilter::getEdges() const {
  return new EmptyIterator<tlp::edge>();
}
const std::vector<tlp::edge> &GraphBooleanPropertyFilter::edges() const {
  return noEdges;
}
const std::vector<tlp::edge> &GraphBooleanPropertyFilter::allEdges(const tlp::node) const {
  return noEdges;
}
tlp::Iterator<tlp::edge> *GraphBooleanPropertyFilter::getInEdges(const tlp::node) const {
  return new EmptyIterator<tlp::edge>();
}
tlp::Iterator<tlp::edge> *GraphBooleanPropertyFilter::getOutEdges(const tlp::node) const {
  return new EmptyIterator<tlp::edge>();
}
tlp::Iterator<tlp::edge> *GraphBooleanPropertyFilter::getInOutEdges(const tlp::node) const {
  return new EmptyIterator<tlp::edge>();
}
tlp::Iterator<tlp::edge> *GraphBooleanPropertyFilter::getEdgeMetaInfo(const tlp::edge) const {
  return new EmptyIterator<tlp::edge>();
}
tlp::Iterator<tlp::node> *GraphBooleanPropertyFilter::getInNodes(const tlp::node) const {
  return new EmptyIterator<tlp::node>();
}
tlp::Iterator<tlp::node> *GraphBooleanPropertyFilter::getOutNodes(const tlp::node) const {
  return new EmptyIterator<tlp::node>();
}
tlp::Iterator<tlp::node> *GraphBooleanPropertyFilter::getInOutNodes(const tlp::node) const {
  return new EmptyIterator<tlp::node>();
}
// With no edges there is no neighbour at any rank, so the result is an invalid node.
tlp::node GraphBooleanPropertyFilter::getInNode(const tlp::node, unsigned int) const {
  return tlp::node();
}
tlp::node GraphBooleanPropertyFilter::getOutNode(const tlp::node, unsigned int) const {
  return tlp::node();
}
tlp::edge GraphBooleanPropertyFilter::getOneEdge() const {
  return tlp::edge();
}
unsigned int GraphBooleanPropertyFilter::numberOfEdges() const {
  return 0;
}
unsigned int GraphBooleanPropertyFilter::deg(const tlp::node) const {
  return 0;
}
unsigned int GraphBooleanPropertyFilter::indeg(const tlp::node) const {
  return 0;
}
unsigned int GraphBooleanPropertyFilter::outdeg(const tlp::node) const {
  return 0;
}
tlp::Graph *GraphBooleanPropertyFilter::getNodeMetaInfo(const tlp::node) const {
  return nullptr;
}
bool GraphBooleanPropertyFilter::isMetaNode(const tlp::node) const {
  return false;
}
bool GraphBooleanPropertyFilter::isMetaEdge(const tlp::edge) const {
  return false;
}
bool GraphBooleanPropertyFilter::isElement(const tlp::edge) const {
  return false;
}

// Nodes enter the filter through the property's values, not through this call, which returns an
// invalid node.
tlp::node GraphBooleanPropertyFilter::addNode() {
  return tlp::node();
}
tlp::edge GraphBooleanPropertyFilter::addEdge(const tlp::node, const tlp::node) {
  return tlp::edge();
}
// The iterator is passed with its ownership, so it is deleted although its nodes are ignored; the
// three methods below do the same.
void GraphBooleanPropertyFilter::addNodes(tlp::Iterator<tlp::node> *nodes) {
  delete nodes;
}
void GraphBooleanPropertyFilter::addEdges(tlp::Iterator<tlp::edge> *edges) {
  delete edges;
}
void GraphBooleanPropertyFilter::delNodes(tlp::Iterator<tlp::node> *nodes, bool) {
  delete nodes;
}
void GraphBooleanPropertyFilter::delEdges(tlp::Iterator<tlp::edge> *edges, bool) {
  delete edges;
}

void GraphBooleanPropertyFilter::notifyModification() {
  // The event is built only if someone is there to receive it.
  if (hasOnlookers())
    sendEvent(tlp::Event(*this, tlp::Event::TLP_MODIFICATION));
}

void GraphBooleanPropertyFilter::afterSetNodeValue(tlp::PropertyInterface *property,
                                                   const tlp::node n) {
  // Invalidated before the notifications, since a receiver may ask for the nodes at once and must
  // see the new selection.
  cacheValid = false;
  if (graph_component->isElement(n) &&
      static_cast<tlp::BooleanProperty *>(property)->getNodeValue(n))
    notifyAddNode(n);
  else
    notifyDelNode(n);
  // Sent after the node event, so that observers waiting for the end of a change, such as
  // DocumentView::treatEvents, act on the complete selection.
  notifyModification();
}

void GraphBooleanPropertyFilter::beforeSetAllNodeValue(tlp::PropertyInterface *) {
  cacheValid = false;
  // The former selection has to be saved now: once all values are set, nothing tells which nodes
  // were selected before.
  previousNodes = nodes();
}

void GraphBooleanPropertyFilter::afterSetAllNodeValue(tlp::PropertyInterface *property) {
  // Needed again, because beforeSetAllNodeValue has just refilled the cache with the former
  // selection.
  cacheValid = false;
  // Once all nodes are set to one value, the default value is that value.
  bool value = static_cast<tlp::BooleanProperty *>(property)->getNodeDefaultValue();
  // One batch for the observers, however many nodes change.
  tlp::Observable::holdObservers();
  // Only real changes are announced. In a graph of nodes 1, 2 and 3 with 2 selected, setting all
  // to false deletes 2, while setting all to true adds 1 and 3.
  if (!value) {
    for (const tlp::node &n : previousNodes)
      notifyDelNode(n);
  } else {
    // A set of ids keeps each test quick; searching previousNodes for every node would grow with
    // the square of the graph's size.
    std::unordered_set<unsigned int> before;
    for (const tlp::node &n : previousNodes)
      before.insert(n.id);
    for (const tlp::node &n : graph_component->nodes())
      if (before.count(n.id) == 0)
        notifyAddNode(n);
  }
  notifyModification();
  // Must match the holdObservers above, or observers would stay silent; the events held back are
  // delivered here.
  tlp::Observable::unholdObservers();
  previousNodes.clear();
}

// The graph is losing a node. It is passed on only if it was selected, since the filter's users
// never saw the others.
void GraphBooleanPropertyFilter::delNode(tlp::Graph *, const tlp::node n) {
  cacheValid = false;
  tlp::PropertyInterface *property = observedProperty();
  if (property != nullptr && static_cast<tlp::BooleanProperty *>(property)->getNodeValue(n)) {
    notifyDelNode(n);
    notifyModification();
  }
}

void GraphBooleanPropertyFilter::treatEvent(const tlp::Event &event) {
  // Property events are handled here in full and do not reach the decorator; types not listed
  // below are ignored.
  const tlp::PropertyEvent *propertyEvent = dynamic_cast<const tlp::PropertyEvent *>(&event);
  if (propertyEvent != nullptr) {
    tlp::PropertyInterface *property = propertyEvent->getProperty();
    switch (propertyEvent->getType()) {
    case tlp::PropertyEvent::TLP_AFTER_SET_NODE_VALUE:
      afterSetNodeValue(property, propertyEvent->getNode());
      break;
    // Always followed by the matching "after" event, which uses the nodes saved here.
    case tlp::PropertyEvent::TLP_BEFORE_SET_ALL_NODE_VALUE:
      beforeSetAllNodeValue(property);
      break;
    case tlp::PropertyEvent::TLP_AFTER_SET_ALL_NODE_VALUE:
      afterSetAllNodeValue(property);
      break;
    default:
      break;
    }
    return;
  }
  // The sender is compared with the filter so that its own deletion is not taken for the
  // property's.
  if (event.type() == tlp::Event::TLP_DELETE && event.sender() != this) {
    // The observed property is going away: observe nothing from now on.
    cacheValid = false;
    // With the name cleared, observedProperty returns null, so the filter appears empty and its
    // destructor has no listener to remove.
    observedPropertyName.clear();
    return;
  }
  tlp::GraphDecorator::treatEvent(event);
}
