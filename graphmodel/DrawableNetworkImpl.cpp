/*
 * Pairs a network graph with a drawing graph under the same root. Edits of the network reach the
 * drawing graph through the synchronizer, and cleanDrawingGraph() undoes what was changed in the
 * drawing graph alone. Cleaning recurses down both sub-graph trees, using the synchronizer's table
 * to tell which drawing sub-graph mirrors which cluster. The object listens to the drawing graph
 * only to learn of its destruction, after which the pointer is null, so the methods test it before
 * use.
 */
#include "DrawableNetworkImpl.h"

#include <iostream>
#include <vector>

#include <tulip/LayoutProperty.h>
#include <tulip/StringProperty.h>

#include "GraphTools.h"
#include "VelmoraVizConstants.h"

// linkGraph() also copies the network's present content into the drawing graph, so drawing may be
// passed empty. It must be a different graph under the same root, or no link is made.
DrawableNetworkImpl::DrawableNetworkImpl(tlp::Graph *network, tlp::Graph *drawing)
    : ClusteredGraphDecorator(network), drawingGraph(drawing) {
  if (drawingGraph != nullptr) {
    drawingGraph->addListener(this);
    if (hasDecoratedGraph())
      synchronizer.linkGraph(getDecoratedGraph(), drawingGraph);
  }
}

DrawableNetworkImpl::DrawableNetworkImpl(tlp::Graph *root, const tlp::DataSet &state)
    : ClusteredGraphDecorator(root, state),
      drawingGraph(GraphMemento::getGraphInDataSet(state, "drawingGraph", root)) {
  if (drawingGraph == nullptr)
    std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__
              << " the saved state names no drawing graph under the root" << std::endl;
  else
    drawingGraph->addListener(this);
  // When the entry is missing or has another type, links stays empty and no link is restored.
  tlp::DataSet links;
  GraphMemento::readDataSet(state, "drawingGraphSynchronizer", links);
  synchronizer.restoreState(root, links);
}

DrawableNetworkImpl::~DrawableNetworkImpl() {
  synchronizer.unlinkAll();
  if (drawingGraph != nullptr)
    drawingGraph->removeListener(this);
}

void DrawableNetworkImpl::restoreState(tlp::Graph *, const tlp::DataSet &) {}

tlp::DataSet DrawableNetworkImpl::getState() const {
  tlp::DataSet state = ClusteredGraphDecorator::getState();
  // Without a drawing graph the key is left out, and the restoring constructor then ends up with a
  // null drawing graph again.
  if (drawingGraph != nullptr)
    state.set<int>("drawingGraph", static_cast<int>(drawingGraph->getId()));
  state.set("drawingGraphSynchronizer", synchronizer.getState());
  return state;
}

tlp::Graph *DrawableNetworkImpl::getDrawingGraph() const {
  return drawingGraph;
}

void DrawableNetworkImpl::treatEvent(const tlp::Event &event) {
  if (drawingGraph != nullptr && event.sender() == drawingGraph) {
    // Other events of the drawing graph stop here and do not reach
    // ClusteredGraphDecorator::treatEvent(), which is meant for the network graph.
    if (event.type() == tlp::Event::TLP_DELETE)
      drawingGraph = nullptr;
    return;
  }
  ClusteredGraphDecorator::treatEvent(event);
}

void DrawableNetworkImpl::cleanDrawingGraph() {
  tlp::Graph *network = getDecoratedGraph();
  if (network == nullptr || drawingGraph == nullptr) {
    std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__
              << " no network or no drawing graph to clean" << std::endl;
    return;
  }
  // Observers are held until the whole cleaning is done, so that they do not react to a
  // half-cleaned graph. The early return above comes before this call, which keeps hold and unhold
  // paired.
  tlp::Observable::holdObservers();
  cleanGraph(network, drawingGraph);
  tlp::LayoutProperty *layout = getTypedLocalProperty<tlp::LayoutProperty>(drawingGraph, VIEWLAYOUT);
  if (layout != nullptr) {
    for (const tlp::node &n : network->nodes())
      layout->setNodeValue(n, tlp::Coord(0, 0, 0));
    for (const tlp::edge &e : network->edges())
      layout->setEdgeValue(e, std::vector<tlp::Coord>());
  }
  tlp::Observable::unholdObservers();
}

void DrawableNetworkImpl::cleanGraph(tlp::Graph *reference, tlp::Graph *drawing) {
  tlp::Graph *network = getDecoratedGraph();
  // Nodes: what the reference lacks leaves this drawing graph (and its
  // sub-graphs) only.  A meta-node is a layout's own: its graph goes from
  // its own parent unless it belongs to the network or mirrors one of the
  // network's graphs (a pathway a layout grouped), and the node itself from
  // the whole document.
  std::vector<tlp::node> nodes = drawing->nodes();
  for (tlp::node n : nodes) {
    // The second test is needed because nodes is a copy: an earlier step of this loop may already
    // have taken n out of the drawing graph.
    if (reference->isElement(n) || !drawing->isElement(n))
      continue;
    if (drawing->isMetaNode(n) && !network->isElement(n)) {
      // The meta graph has to be read and removed while n still exists, since n is the only link
      // to it here.
      tlp::Graph *meta = drawing->getNodeMetaInfo(n);
      if (meta != nullptr && meta != network && !network->isDescendantGraph(meta) &&
          meta != drawingGraph && meta->getSuperGraph() != meta &&
          synchronizer.getSource(meta) == nullptr)
        meta->getSuperGraph()->delAllSubGraphs(meta);
      drawing->delNode(n, true);
    } else {
      drawing->delNode(n);
    }
  }
  std::vector<tlp::edge> edges = drawing->edges();
  for (tlp::edge e : edges) {
    // Edges that went away together with a node deleted above are skipped by the second test.
    if (reference->isElement(e) || !drawing->isElement(e))
      continue;
    drawing->delEdge(e);
  }
  // Elements of the reference the drawing graph lost come back.
  for (const tlp::node &n : reference->nodes())
    if (!drawing->isElement(n))
      drawing->addNode(n);
  for (const tlp::edge &e : reference->edges())
    if (!drawing->isElement(e))
      drawing->addEdge(e);
  // Sub-graphs: each one that mirrors a cluster of the reference is cleaned
  // against it; the others go.
  std::vector<tlp::Graph *> subs = drawing->subGraphs();
  // A sub-graph without a source was added by a layout. One whose source lies outside reference
  // goes too: if clusters A and B are siblings, a mirror of B found inside the mirror of A is
  // deleted.
  for (tlp::Graph *sub : subs) {
    tlp::Graph *source = synchronizer.getSource(sub);
    if (source != nullptr && (source == reference || reference->isDescendantGraph(source)))
      cleanGraph(source, sub);
    else
      drawing->delAllSubGraphs(sub);
  }
}

std::string DrawableNetworkImpl::getName() const {
  return getGraphName(getDecoratedGraph());
}

tlp::node DrawableNetworkImpl::findNetworkElementFromId(const std::string &id) const {
  tlp::Graph *network = getDecoratedGraph();
  tlp::StringProperty *ids = getIdProperty();
  if (network == nullptr || ids == nullptr)
    return tlp::node();
  // A linear scan at each call, with nothing cached. When two nodes share an id, the one that
  // comes first in nodes() is returned.
  for (const tlp::node &n : network->nodes())
    if (ids->getNodeValue(n) == id)
      return n;
  return tlp::node();
}

tlp::StringProperty *DrawableNetworkImpl::getNameProperty() const {
  return getTypedProperty<tlp::StringProperty>(getDecoratedGraph(), NAMEPROPERTY);
}

tlp::StringProperty *DrawableNetworkImpl::getIdProperty() const {
  return getTypedProperty<tlp::StringProperty>(getDecoratedGraph(), IDPROPERTY);
}
