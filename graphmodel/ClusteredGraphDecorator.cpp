#include "ClusteredGraphDecorator.h"

#include <deque>
#include <iostream>

#include <QLineEdit>
#include <QMessageBox>

#include <tulip/BooleanProperty.h>
#include <tulip/StableIterator.h>

#include "CopyStlIterator.h"
#include "GraphTools.h"
#include "QtHelpers.h"
#include "VelmoraVizConstants.h"

ClusteredGraphPlaceholder::ClusteredGraphPlaceholder(bool needed)
    : placeholder(needed ? tlp::newGraph() : nullptr) {}

static tlp::Graph *decoratedFromState(tlp::Graph *root, const tlp::DataSet &state) {
  tlp::Graph *graph = GraphMemento::getGraphInDataSet(state, "graph_component", root);
  if (graph == nullptr)
    std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__
              << " the saved state names no network graph under the root" << std::endl;
  return graph;
}

ClusteredGraphDecorator::ClusteredGraphDecorator(tlp::Graph *graph)
    : ClusteredGraphPlaceholder(graph == nullptr),
      tlp::GraphDecorator(graph != nullptr ? graph : placeholder.get()) {
  if (hasDecoratedGraph())
    graph_component->addListener(this);
}

ClusteredGraphDecorator::ClusteredGraphDecorator(tlp::Graph *root, const tlp::DataSet &state)
    : ClusteredGraphDecorator(decoratedFromState(root, state)) {}

ClusteredGraphDecorator::~ClusteredGraphDecorator() {
  if (hasDecoratedGraph())
    graph_component->removeListener(this);
}

bool ClusteredGraphDecorator::hasDecoratedGraph() const {
  return graph_component != nullptr && graph_component != placeholder.get();
}

tlp::Graph *ClusteredGraphDecorator::getDecoratedGraph() const {
  return hasDecoratedGraph() ? graph_component : nullptr;
}

void ClusteredGraphDecorator::forgetDecoratedGraph() {
  // Everything forwarded keeps answering, over an empty graph.
  if (!placeholder)
    placeholder.reset(tlp::newGraph());
  graph_component = placeholder.get();
}

//=== refused edits ===========================================================

void ClusteredGraphDecorator::refuse(const char *signature, int line) const {
  std::cerr << signature << ":" << line << " Direct Graph manipulation use facade instead "
            << std::endl;
}

#define VV_REFUSE_HERE() refuse(__PRETTY_FUNCTION__, __LINE__)

void ClusteredGraphDecorator::clear() {
  VV_REFUSE_HERE();
}
tlp::Graph *ClusteredGraphDecorator::addSubGraph(tlp::BooleanProperty *, const std::string &) {
  VV_REFUSE_HERE();
  return nullptr;
}
void ClusteredGraphDecorator::delSubGraph(tlp::Graph *) {
  VV_REFUSE_HERE();
}
void ClusteredGraphDecorator::delAllSubGraphs(tlp::Graph *) {
  VV_REFUSE_HERE();
}
tlp::node ClusteredGraphDecorator::addNode() {
  VV_REFUSE_HERE();
  return tlp::node();
}
void ClusteredGraphDecorator::addNodes(unsigned int) {
  VV_REFUSE_HERE();
}
void ClusteredGraphDecorator::addNodes(unsigned int, std::vector<tlp::node> &added) {
  added.clear();
  VV_REFUSE_HERE();
}
void ClusteredGraphDecorator::addNode(const tlp::node) {
  VV_REFUSE_HERE();
}
void ClusteredGraphDecorator::addNodes(tlp::Iterator<tlp::node> *) {
  VV_REFUSE_HERE();
}
tlp::edge ClusteredGraphDecorator::addEdge(const tlp::node, const tlp::node) {
  VV_REFUSE_HERE();
  return tlp::edge();
}
void ClusteredGraphDecorator::addEdges(const std::vector<std::pair<tlp::node, tlp::node>> &) {
  VV_REFUSE_HERE();
}
void ClusteredGraphDecorator::addEdges(const std::vector<std::pair<tlp::node, tlp::node>> &,
                                       std::vector<tlp::edge> &added) {
  added.clear();
  VV_REFUSE_HERE();
}
void ClusteredGraphDecorator::addEdge(const tlp::edge) {
  VV_REFUSE_HERE();
}
void ClusteredGraphDecorator::addEdges(tlp::Iterator<tlp::edge> *) {
  VV_REFUSE_HERE();
}
void ClusteredGraphDecorator::delNode(const tlp::node, bool deleteInAllGraphs) {
  (void)deleteInAllGraphs;
  VV_REFUSE_HERE();
}
void ClusteredGraphDecorator::delNodes(tlp::Iterator<tlp::node> *, bool) {
  VV_REFUSE_HERE();
}
void ClusteredGraphDecorator::delEdge(const tlp::edge, bool deleteInAllGraphs) {
  (void)deleteInAllGraphs;
  VV_REFUSE_HERE();
}
void ClusteredGraphDecorator::delEdges(tlp::Iterator<tlp::edge> *, bool) {
  VV_REFUSE_HERE();
}
void ClusteredGraphDecorator::setEdgeOrder(const tlp::node, const std::vector<tlp::edge> &) {
  VV_REFUSE_HERE();
}
void ClusteredGraphDecorator::swapEdgeOrder(const tlp::node, const tlp::edge, const tlp::edge) {
  VV_REFUSE_HERE();
}
void ClusteredGraphDecorator::setSource(const tlp::edge, const tlp::node) {
  VV_REFUSE_HERE();
}
void ClusteredGraphDecorator::setTarget(const tlp::edge, const tlp::node) {
  VV_REFUSE_HERE();
}
void ClusteredGraphDecorator::setEnds(const tlp::edge, const tlp::node, const tlp::node) {
  VV_REFUSE_HERE();
}
tlp::node ClusteredGraphDecorator::createMetaNode(const std::vector<tlp::node> &, bool, bool) {
  VV_REFUSE_HERE();
  return tlp::node();
}
void ClusteredGraphDecorator::createMetaNodes(tlp::Iterator<tlp::Graph *> *, tlp::Graph *,
                                              std::vector<tlp::node> &metaNodes) {
  metaNodes.clear();
  VV_REFUSE_HERE();
}
tlp::node ClusteredGraphDecorator::createMetaNode(tlp::Graph *, bool, bool) {
  VV_REFUSE_HERE();
  return tlp::node();
}

void ClusteredGraphDecorator::reverse(const tlp::edge e) {
  if (hasDecoratedGraph())
    graph_component->reverse(e);
}

//=== events =================================================================

void ClusteredGraphDecorator::notifyObservers() {
  sendEvent(tlp::Event(*this, tlp::Event::TLP_MODIFICATION));
}

void ClusteredGraphDecorator::treatEvent(const tlp::Event &event) {
  if (event.sender() != graph_component || !hasDecoratedGraph()) {
    tlp::GraphDecorator::treatEvent(event);
    return;
  }
  if (event.type() == tlp::Event::TLP_DELETE) {
    forgetDecoratedGraph();
    return;
  }
  resendEvent(event);
}

void ClusteredGraphDecorator::resendEvent(const tlp::Event &event) {
  const tlp::GraphEvent *ge = dynamic_cast<const tlp::GraphEvent *>(&event);
  if (ge == nullptr)
    return;
  typedef tlp::GraphEvent GE;
  switch (ge->getType()) {
  case GE::TLP_ADD_NODE:
  case GE::TLP_DEL_NODE:
    sendEvent(GE(*this, ge->getType(), ge->getNode().id, event.type()));
    break;
  case GE::TLP_ADD_EDGE:
  case GE::TLP_DEL_EDGE:
  case GE::TLP_REVERSE_EDGE:
  case GE::TLP_BEFORE_SET_ENDS:
  case GE::TLP_AFTER_SET_ENDS:
    sendEvent(GE(*this, ge->getType(), ge->getEdge().id, event.type()));
    break;
  case GE::TLP_ADD_NODES:
    // Receivers read the added nodes from the sender's node list, which is
    // the network graph's.
    sendEvent(GE(*this, ge->getType(), ge->getNumberOfNodes(), event.type()));
    break;
  case GE::TLP_ADD_EDGES:
    sendEvent(GE(*this, ge->getType(), ge->getNumberOfEdges(), event.type()));
    break;
  case GE::TLP_BEFORE_ADD_DESCENDANTGRAPH:
  case GE::TLP_AFTER_ADD_DESCENDANTGRAPH:
  case GE::TLP_BEFORE_DEL_DESCENDANTGRAPH:
  case GE::TLP_AFTER_DEL_DESCENDANTGRAPH:
  case GE::TLP_BEFORE_ADD_SUBGRAPH:
  case GE::TLP_AFTER_ADD_SUBGRAPH:
  case GE::TLP_BEFORE_DEL_SUBGRAPH:
  case GE::TLP_AFTER_DEL_SUBGRAPH:
    sendEvent(GE(*this, ge->getType(), ge->getSubGraph()));
    break;
  case GE::TLP_ADD_LOCAL_PROPERTY:
  case GE::TLP_BEFORE_DEL_LOCAL_PROPERTY:
  case GE::TLP_AFTER_DEL_LOCAL_PROPERTY:
  case GE::TLP_ADD_INHERITED_PROPERTY:
  case GE::TLP_BEFORE_DEL_INHERITED_PROPERTY:
  case GE::TLP_AFTER_DEL_INHERITED_PROPERTY:
  case GE::TLP_BEFORE_ADD_LOCAL_PROPERTY:
  case GE::TLP_BEFORE_ADD_INHERITED_PROPERTY:
    sendEvent(GE(*this, ge->getType(), ge->getPropertyName(), event.type()));
    break;
  case GE::TLP_BEFORE_RENAME_LOCAL_PROPERTY:
    sendEvent(GE(*this, ge->getType(), ge->getProperty(), ge->getPropertyNewName()));
    break;
  case GE::TLP_AFTER_RENAME_LOCAL_PROPERTY:
    sendEvent(GE(*this, ge->getType(), ge->getProperty(), ge->getPropertyOldName()));
    break;
  case GE::TLP_BEFORE_SET_ATTRIBUTE:
  case GE::TLP_AFTER_SET_ATTRIBUTE:
  case GE::TLP_REMOVE_ATTRIBUTE:
    sendEvent(GE(*this, ge->getType(), ge->getAttributeName(), event.type()));
    break;
  }
}

//=== facade =================================================================

tlp::Graph *ClusteredGraphDecorator::findInternalCluster(tlp::Graph *graph) const {
  if (graph == nullptr || graph == this)
    return graph_component;
  return graph;
}

tlp::Graph *ClusteredGraphDecorator::resolveCluster(tlp::Graph *graph,
                                                    const char *operation) const {
  if (!hasDecoratedGraph()) {
    std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " " << operation
              << ": the network graph no longer exists" << std::endl;
    return nullptr;
  }
  tlp::Graph *cluster = findInternalCluster(graph);
  if (cluster != graph_component && !graph_component->isDescendantGraph(cluster)) {
    std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " " << operation
              << ": the graph is neither the network nor one of its clusters" << std::endl;
    return nullptr;
  }
  return cluster;
}

tlp::Graph *ClusteredGraphDecorator::findSubGraph(tlp::Graph *graph, const std::string &name,
                                                  bool recursive) const {
  if (graph == nullptr)
    return nullptr;
  for (tlp::Graph *sub : graph->subGraphs()) {
    if (getGraphName(sub) == name)
      return sub;
    if (recursive) {
      tlp::Graph *found = findSubGraph(sub, name, true);
      if (found != nullptr)
        return found;
    }
  }
  return nullptr;
}

tlp::Graph *ClusteredGraphDecorator::internalCreateCluster(const std::string &name,
                                                           tlp::Graph *parent,
                                                           tlp::BooleanProperty *selection) {
  tlp::Observable::holdObservers();
  tlp::Graph *cluster = parent->addSubGraph(name);
  if (selection != nullptr) {
    tlp::Iterator<tlp::node> *nodes = selection->getNodesEqualTo(true, graph_component);
    std::vector<tlp::node> selectedNodes;
    while (nodes->hasNext())
      selectedNodes.push_back(nodes->next());
    delete nodes;
    for (tlp::node n : selectedNodes)
      cluster->addNode(n);
    tlp::Iterator<tlp::edge> *edges = selection->getEdgesEqualTo(true, graph_component);
    std::vector<tlp::edge> selectedEdges;
    while (edges->hasNext())
      selectedEdges.push_back(edges->next());
    delete edges;
    for (tlp::edge e : selectedEdges) {
      const std::pair<tlp::node, tlp::node> &ends = graph_component->ends(e);
      if (cluster->isElement(ends.first) && cluster->isElement(ends.second))
        cluster->addEdge(e);
    }
  }
  tlp::Observable::unholdObservers();
  return cluster;
}

tlp::Graph *ClusteredGraphDecorator::createCluster(const std::string &name, tlp::Graph *parent,
                                                   tlp::BooleanProperty *selection) {
  tlp::Graph *p = resolveCluster(parent, "createCluster");
  if (p == nullptr || isCluster(name))
    return nullptr;
  tlp::Graph *cluster = internalCreateCluster(name, p, selection);
  notifyObservers();
  return cluster;
}

void ClusteredGraphDecorator::renameCluster(tlp::Graph *cluster, const std::string &newName) {
  tlp::Graph *c = resolveCluster(cluster, "renameCluster");
  if (c == nullptr || isCluster(newName))
    return;
  tlp::Observable::holdObservers();
  c->setAttribute(GRAPHNAMEATTRIBUTE, newName);
  tlp::Observable::unholdObservers();
  notifyObservers();
}

tlp::Graph *ClusteredGraphDecorator::moveCluster(tlp::Graph *cluster, tlp::Graph *newParent) {
  tlp::Graph *parent = resolveCluster(newParent, "moveCluster");
  if (parent == nullptr)
    return nullptr;
  if (cluster == nullptr || cluster == this || !graph_component->isDescendantGraph(cluster)) {
    std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " only a cluster can be moved"
              << std::endl;
    return nullptr;
  }
  if (parent == cluster || cluster->isDescendantGraph(parent)) {
    std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__
              << " a cluster cannot move into itself or one of its descendants" << std::endl;
    return nullptr;
  }
  tlp::Observable::holdObservers();
  tlp::Graph *moved = parent->addSubGraph();
  cloneHierarchy(cluster, moved);
  cluster->getSuperGraph()->delAllSubGraphs(cluster);
  tlp::Observable::unholdObservers();
  notifyObservers();
  return moved;
}

void ClusteredGraphDecorator::deleteCluster(tlp::Graph *cluster, bool deleteElements) {
  tlp::Graph *c = resolveCluster(cluster, "deleteCluster");
  if (c == nullptr)
    return;
  if (c == graph_component) {
    std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__
              << " the network graph itself is no cluster to delete" << std::endl;
    return;
  }
  tlp::Observable::holdObservers();
  if (deleteElements) {
    std::vector<tlp::node> nodes = c->nodes();
    for (tlp::node n : nodes)
      delNode(n, static_cast<tlp::Graph *>(this));
    std::vector<tlp::edge> edges = c->edges();
    for (tlp::edge e : edges)
      delEdge(e, static_cast<tlp::Graph *>(this));
  }
  c->getSuperGraph()->delAllSubGraphs(c);
  tlp::Observable::unholdObservers();
  notifyObservers();
}

tlp::Graph *ClusteredGraphDecorator::getCluster(const std::string &name) const {
  if (!hasDecoratedGraph())
    return nullptr;
  return findSubGraph(graph_component, name, true);
}

bool ClusteredGraphDecorator::isCluster(const std::string &name) const {
  return getCluster(name) != nullptr;
}

bool ClusteredGraphDecorator::isCluster(tlp::Graph *graph) const {
  return hasDecoratedGraph() && graph != nullptr && graph_component->isDescendantGraph(graph);
}

tlp::Iterator<std::string> *ClusteredGraphDecorator::clusterList() const {
  std::vector<std::string> names;
  std::deque<tlp::Graph *> queue;
  if (hasDecoratedGraph())
    queue.insert(queue.end(), graph_component->subGraphs().begin(),
                 graph_component->subGraphs().end());
  while (!queue.empty()) {
    tlp::Graph *g = queue.front();
    queue.pop_front();
    names.push_back(getGraphName(g));
    queue.insert(queue.end(), g->subGraphs().begin(), g->subGraphs().end());
  }
  return new CopyStlIterator<std::string, std::vector<std::string>>(names);
}

int ClusteredGraphDecorator::numberOfCluster() const {
  if (!hasDecoratedGraph())
    return 0;
  return 1 + static_cast<int>(graph_component->numberOfDescendantGraphs());
}

void ClusteredGraphDecorator::addNode(tlp::node n, tlp::Graph *cluster) {
  tlp::Graph *c = resolveCluster(cluster, "addNode");
  if (c == nullptr)
    return;
  if (!c->getRoot()->isElement(n)) {
    std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " node " << n.id
              << " is no element of the document" << std::endl;
    return;
  }
  tlp::Observable::holdObservers();
  c->addNode(n);
  if (c != graph_component)
    completeEdges(n, c);
  tlp::Observable::unholdObservers();
  notifyObservers();
}

void ClusteredGraphDecorator::addEdge(tlp::edge e, tlp::Graph *cluster) {
  tlp::Graph *c = resolveCluster(cluster, "addEdge");
  if (c == nullptr)
    return;
  if (!c->getRoot()->isElement(e)) {
    std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " edge " << e.id
              << " is no element of the document" << std::endl;
    return;
  }
  tlp::Observable::holdObservers();
  // An edge brings its ends.
  const std::pair<tlp::node, tlp::node> &ends = c->getRoot()->ends(e);
  if (!c->isElement(ends.first))
    c->addNode(ends.first);
  if (!c->isElement(ends.second))
    c->addNode(ends.second);
  c->addEdge(e);
  tlp::Observable::unholdObservers();
  notifyObservers();
}

void ClusteredGraphDecorator::delNode(tlp::node n, tlp::Graph *cluster) {
  tlp::Graph *c = resolveCluster(cluster, "delNode");
  if (c == nullptr || !c->isElement(n))
    return;
  tlp::Observable::holdObservers();
  c->delNode(n);
  tlp::Observable::unholdObservers();
  notifyObservers();
}

void ClusteredGraphDecorator::delEdge(tlp::edge e, tlp::Graph *cluster) {
  tlp::Graph *c = resolveCluster(cluster, "delEdge");
  if (c == nullptr || !c->isElement(e))
    return;
  tlp::Observable::holdObservers();
  c->delEdge(e);
  tlp::Observable::unholdObservers();
  notifyObservers();
}

void ClusteredGraphDecorator::completeEdges(tlp::node n, tlp::Graph *cluster) {
  std::vector<tlp::node> neighbours;
  tlp::Iterator<tlp::node> *it = graph_component->getInOutNodes(n);
  while (it->hasNext())
    neighbours.push_back(it->next());
  delete it;
  for (tlp::node m : neighbours) {
    if (!cluster->isElement(m))
      continue;
    tlp::edge e = graph_component->existEdge(m, n, false);
    if (e.isValid())
      addEdge(e, cluster);
  }
}

void ClusteredGraphDecorator::delNodeFromAllCluster(tlp::node n) {
  if (!hasDecoratedGraph() || !graph_component->isElement(n))
    return;
  tlp::Observable::holdObservers();
  graph_component->delNode(n);
  tlp::Observable::unholdObservers();
  notifyObservers();
}

void ClusteredGraphDecorator::delEdgeFromAllCluster(tlp::edge e) {
  if (!hasDecoratedGraph() || !graph_component->isElement(e))
    return;
  tlp::Observable::holdObservers();
  graph_component->delEdge(e);
  tlp::Observable::unholdObservers();
  notifyObservers();
}

void ClusteredGraphDecorator::cloneHierarchy(tlp::Graph *source, tlp::Graph *target) {
  target->setAttribute(GRAPHNAMEATTRIBUTE, getGraphName(source));
  for (const tlp::node &n : source->nodes())
    target->addNode(n);
  for (const tlp::edge &e : source->edges())
    target->addEdge(e);
  std::vector<tlp::Graph *> subs = source->subGraphs();
  for (tlp::Graph *sub : subs)
    cloneHierarchy(sub, target->addSubGraph());
}

//=== saved state ============================================================

void ClusteredGraphDecorator::restoreState(tlp::Graph *, const tlp::DataSet &) {}

tlp::DataSet ClusteredGraphDecorator::getState() const {
  tlp::DataSet state;
  if (hasDecoratedGraph())
    state.set<int>("graph_component", static_cast<int>(graph_component->getId()));
  return state;
}

//=== name dialogs ===========================================================

bool ClusteredGraphDecorator::getClusterName(QWidget *parent, ClusteredGraph *network,
                                             std::string &name) {
  const QString proposal = QString::fromStdString(name);
  QLineEdit edit(proposal);
  while (true) {
    if (!showDialog("Choose a name for the pathway", &edit, parent)) {
      name.clear();
      return false;
    }
    if (edit.text().isEmpty()) {
      QMessageBox::critical(nullptr, "Bad pathway id!", "New pathway must have an id!",
                            QMessageBox::Ok);
      continue;
    }
    std::string text = edit.text().toStdString();
    if (network != nullptr && network->isCluster(text)) {
      QMessageBox::critical(nullptr, "Bad pathway id!",
                            "The pathway id choosen is already used in this network!",
                            QMessageBox::Ok);
      edit.setText(proposal);
      continue;
    }
    name = text;
    return true;
  }
}

tlp::Graph *ClusteredGraphDecorator::createCluster(QWidget *parent,
                                                   ClusteredGraphDecorator *network,
                                                   tlp::Graph *parentCluster,
                                                   const std::string &proposedName) {
  if (network == nullptr)
    return nullptr;
  std::string name = proposedName;
  if (!getClusterName(parent, network, name))
    return nullptr;
  return network->createCluster(name, parentCluster, nullptr);
}

void ClusteredGraphDecorator::renameCluster(QWidget *parent, ClusteredGraphDecorator *network,
                                            tlp::Graph *cluster) {
  if (network == nullptr || cluster == nullptr || !network->isDescendantGraph(cluster))
    return;
  std::string name = getGraphName(cluster);
  if (getClusterName(parent, network, name))
    network->renameCluster(cluster, name);
}
