/*
 * Keeps one scope of the owner's network as two sibling sub-graphs of the scope graph, one for
 * drawing and one for the elements. A node goes in through the base class, then the owner's edges
 * to nodes already held are pulled in. A pathway starts as a bare sub-graph that the owner's
 * synchronizer links to its source. Changes run between holdObservers and unholdObservers, which
 * nest, so an addition made of several smaller ones is told as one batch. The links must end
 * before the graphs are deleted.
 */
#include "ScopeGraph.h"

#include "GraphMemento.h"
#include "GraphTools.h"
#include "NetworkGraph.h"
#include "VelmoraVizConstants.h"

#include <tulip/Observable.h>
#include <tulip/StableIterator.h>

#include <vector>

ScopeGraph::Graphs ScopeGraph::makeGraphs(tlp::Graph *scopeGraph) {
  Graphs graphs;
  graphs.scope = scopeGraph;
  graphs.drawing = scopeGraph->addSubGraph();
  graphs.network = scopeGraph->addSubGraph();
  return graphs;
}

// The base class needs both graphs before any member is set, so they are made once here and handed
// on through the private constructor.
ScopeGraph::ScopeGraph(tlp::Graph *scopeGraph, NetworkGraph *owner)
    : ScopeGraph(makeGraphs(scopeGraph), owner) {}

ScopeGraph::ScopeGraph(const Graphs &graphs, NetworkGraph *owner)
    : DrawableNetworkImpl(graphs.network, graphs.drawing), scopeGraph(graphs.scope), owner(owner) {
  // The scope graph must carry its name already; later changes go through renameScope.
  const std::string name = getGraphName(scopeGraph);
  graphs.network->setAttribute(GRAPHNAMEATTRIBUTE, name);
  graphs.drawing->setAttribute(GRAPHNAMEATTRIBUTE, getGraphName(scopeGraph));
}

// The key "scope" must stay the one getState writes.
ScopeGraph::ScopeGraph(tlp::Graph *root, const tlp::DataSet &state, NetworkGraph *owner)
    : DrawableNetworkImpl(root, state),
      scopeGraph(GraphMemento::getGraphInDataSet(state, "scope", root)), owner(owner) {}

ScopeGraph::~ScopeGraph() {
  // Links go first: unlinkAllGraph finds the copies by walking the network graph that is deleted
  // below.
  unlinkAllGraph();
  if (scopeGraph != nullptr) {
    tlp::Observable::holdObservers();
    // The drawing graph first: it is the mirror of the network graph.
    std::vector<tlp::Graph *> subGraphs;
    // Listed beforehand because deleting a sub-graph changes the collection being walked.
    for (tlp::Graph *sub : scopeGraph->subGraphs())
      subGraphs.push_back(sub);
    for (tlp::Graph *sub : subGraphs)
      scopeGraph->delAllSubGraphs(sub);
    tlp::Observable::unholdObservers();
  }
}

void ScopeGraph::addNode(const tlp::node n, tlp::Graph *cluster) {
  tlp::Observable::holdObservers();
  DrawableNetworkImpl::addNode(n, cluster);
  // Only after the node is in: an edge can join a graph only when both its ends are there.
  completeWithNetworkEdges(n, cluster);
  // Told while held: observers get one notice with the facade's own.
  notifyObservers();
  tlp::Observable::unholdObservers();
}

void ScopeGraph::addEdge(const tlp::edge e, tlp::Graph *cluster) {
  tlp::Observable::holdObservers();
  DrawableNetworkImpl::addEdge(e, cluster);
  notifyObservers();
  tlp::Observable::unholdObservers();
}

void ScopeGraph::removeNode(tlp::node n, tlp::Graph *cluster) {
  tlp::Observable::holdObservers();
  // The qualified call goes straight to the decorator, past any override in the classes between.
  ClusteredGraphDecorator::delNode(n, cluster);
  tlp::Observable::unholdObservers();
  notifyObservers();
}

void ScopeGraph::removeEdge(tlp::edge e, tlp::Graph *cluster) {
  tlp::Observable::holdObservers();
  ClusteredGraphDecorator::delEdge(e, cluster);
  tlp::Observable::unholdObservers();
  notifyObservers();
}

// Does nothing: a saved state is read by the constructor that takes a DataSet.
void ScopeGraph::restoreState(tlp::Graph *, const tlp::DataSet &) {}

tlp::DataSet ScopeGraph::getState() const {
  tlp::DataSet state = DrawableNetworkImpl::getState();
  if (scopeGraph != nullptr)
    GraphMemento::storeGraphInDataSet(state, "scope", scopeGraph);
  return state;
}

void ScopeGraph::addCluster(const std::string &name) {
  if (owner == nullptr || !hasDecoratedGraph() || isCluster(name))
    return;
  tlp::Graph *pathway = owner->getCluster(name);
  if (pathway == nullptr)
    return;
  // The new sub-graph is empty; its content comes from linkGraph.
  tlp::Graph *copy = getDecoratedGraph()->addSubGraph();
  tlp::Observable::holdObservers();
  owner->getScopesSynchronizer().linkGraph(pathway, copy);
  tlp::Observable::unholdObservers();
  notifyObservers();
}

void ScopeGraph::completeWithNetworkEdges(tlp::node n, tlp::Graph *cluster) {
  if (owner == nullptr || !hasDecoratedGraph())
    return;
  tlp::Graph *internal = findInternalCluster(cluster);
  // A stable copy: adding edges must not disturb the walk.
  std::vector<tlp::node> neighbours;
  for (tlp::node m : owner->getInOutNodes(n))
    neighbours.push_back(m);
  // Say n has neighbours a, b and c in the owner, the scope holds a and b, and the cluster holds a
  // alone. The edge to a goes into the cluster, the edge to b into the scope's network, and c is
  // skipped.
  for (tlp::node m : neighbours) {
    if (!getDecoratedGraph()->isElement(m))
      continue;
    // The false asks for an edge in either direction, so edges into and out of n are both found.
    tlp::edge e = owner->existEdge(m, n, false);
    if (!e.isValid())
      continue;
    if (internal->isElement(m))
      addEdge(e, internal);
    else
      addEdge(e, this);
  }
}

bool ScopeGraph::isUsedInCluster(tlp::node n) const {
  if (!hasDecoratedGraph())
    return false;
  // Direct children are enough, as a graph holds everything its own sub-graphs hold.
  for (tlp::Graph *sub : getDecoratedGraph()->subGraphs())
    if (sub->isElement(n))
      return true;
  return false;
}

bool ScopeGraph::isUsedInCluster(tlp::edge e) const {
  if (!hasDecoratedGraph())
    return false;
  for (tlp::Graph *sub : getDecoratedGraph()->subGraphs())
    if (sub->isElement(e))
      return true;
  return false;
}

namespace {
// Lists parents before their children: P containing Q, followed by R, gives P, Q, R.
void collectDescendants(tlp::Graph *graph, std::vector<tlp::Graph *> &into) {
  for (tlp::Graph *sub : graph->subGraphs()) {
    into.push_back(sub);
    collectDescendants(sub, into);
  }
}
} // namespace

void ScopeGraph::unlinkAllGraph() {
  if (owner == nullptr || !hasDecoratedGraph())
    return;
  // Copies of sub-pathways are mirrors too: every one stops following.
  std::vector<tlp::Graph *> copies;
  collectDescendants(getDecoratedGraph(), copies);
  for (tlp::Graph *copy : copies)
    owner->getScopesSynchronizer().unlinkGraph(copy);
}

void ScopeGraph::renameScope(const std::string &name) {
  if (scopeGraph != nullptr)
    scopeGraph->setAttribute(GRAPHNAMEATTRIBUTE, name);
  if (hasDecoratedGraph())
    getDecoratedGraph()->setAttribute(GRAPHNAMEATTRIBUTE, name);
}
