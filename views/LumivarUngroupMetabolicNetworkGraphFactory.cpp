/*
 * Turns a grouped pathway drawing back into a flat one. draw() runs the shared pathway layout,
 * then openMNode() walks the quotient graph and, at each meta-node, descends into its cluster
 * before updatePropertiesUngroup() scales that cluster into the space the meta-node took. The set
 * of opened meta-nodes is filled on the way and drives the deletion afterwards, so nothing is
 * deleted while boxes are still being read. checkBends() and updateMetaEdge() are separate helpers
 * for edge bends, which draw() does not call.
 */
#include "LumivarUngroupMetabolicNetworkGraphFactory.h"

#include "LumivarMetabolicNetworkGraphFactory.h"
#include "VelmoraVizConstants.h"

#include <tulip/BoundingBox.h>
#include <tulip/DataSet.h>
#include <tulip/DoubleProperty.h>
#include <tulip/DrawingTools.h>
#include <tulip/Graph.h>
#include <tulip/LayoutProperty.h>
#include <tulip/SizeProperty.h>
#include <tulip/StableIterator.h>

#include <vector>

LumivarUngroupMetabolicNetworkGraphFactory::LumivarUngroupMetabolicNetworkGraphFactory() {}

bool LumivarUngroupMetabolicNetworkGraphFactory::prepare(tlp::Graph *graph) {
  return choice.ask(graph);
}

tlp::Graph *LumivarUngroupMetabolicNetworkGraphFactory::draw(tlp::Graph *graph, tlp::DataSet &,
                                                             tlp::LayoutProperty *,
                                                             tlp::PluginProgress *progress) {
  // The pathways kept by prepare() are used up here. A null result ends the draw before any node
  // has been moved or deleted by this class.
  tlp::Graph *quotient = LumivarMetabolicNetworkGraphFactory::runPathwayLayout(graph, choice, progress);
  if (quotient == nullptr)
    return nullptr;

  std::set<tlp::node> opened;
  openMNode(quotient, opened);
  // A set iterates in ascending node id order; the meta-nodes leave every
  // graph of the hierarchy.
  tlp::Graph *root = graph->getRoot();
  // Deletion waits until all clusters are fitted, because a meta-node's position, size and
  // rotation are read from it while it is opened. Passing true removes the node from the whole
  // hierarchy and not just from the root.
  for (tlp::node n : opened)
    if (root->isElement(n))
      root->delNode(n, true);
  // The quotient graph goes last, with the sub-graphs below it; by now its contents have been
  // placed and the caller shows graph itself.
  graph->delAllSubGraphs(quotient);
  return graph;
}

tlp::Graph *LumivarUngroupMetabolicNetworkGraphFactory::getQuotientGraph(tlp::Graph *graph) {
  return LumivarMetabolicNetworkGraphFactory::getQuotientGraph(graph);
}

void LumivarUngroupMetabolicNetworkGraphFactory::openMNode(tlp::Graph *graph,
                                                           std::set<tlp::node> &opened) {
  if (graph == nullptr)
    return;
  // Opening adds nodes to the graph: work on a copy of its node list.
  const std::vector<tlp::node> nodes = graph->nodes();
  for (tlp::node n : nodes) {
    if (!graph->isMetaNode(n) || opened.count(n) != 0)
      continue;
    tlp::Graph *cluster = graph->getNodeMetaInfo(n);
    // The cluster is opened before it is fitted, so nodes coming out of a nested meta-node are
    // already in it and are moved and scaled with the rest. With A holding B, B's nodes are first
    // fitted into B's box, then carried along into A's.
    openMNode(cluster, opened);
    updatePropertiesUngroup(graph, n, cluster);
    opened.insert(n);
  }
}

void LumivarUngroupMetabolicNetworkGraphFactory::updatePropertiesUngroup(tlp::Graph *parent,
                                                                         tlp::node metaNode,
                                                                         tlp::Graph *cluster) {
  if (cluster == nullptr || parent == nullptr)
    return;
  // Copied lists, because the loops below change the hierarchy these elements belong to.
  const std::vector<tlp::node> clusterNodes = cluster->nodes();
  const std::vector<tlp::edge> clusterEdges = cluster->edges();
  // Nodes go in before edges: Tulip expects both ends of an edge to be in a graph that receives
  // it.
  for (tlp::node n : clusterNodes)
    parent->addNode(n);
  for (tlp::edge e : clusterEdges)
    parent->addEdge(e);

  tlp::LayoutProperty *parentLayout = parent->getProperty<tlp::LayoutProperty>(VIEWLAYOUT);
  tlp::SizeProperty *parentSize = parent->getProperty<tlp::SizeProperty>(VIEWSIZE);
  tlp::DoubleProperty *parentRotation = parent->getProperty<tlp::DoubleProperty>(VIEWROTATION);
  tlp::LayoutProperty *layout = cluster->getProperty<tlp::LayoutProperty>(VIEWLAYOUT);
  tlp::SizeProperty *size = cluster->getProperty<tlp::SizeProperty>(VIEWSIZE);
  tlp::DoubleProperty *rotation = cluster->getProperty<tlp::DoubleProperty>(VIEWROTATION);
  if (parentLayout == nullptr || parentSize == nullptr || parentRotation == nullptr ||
      layout == nullptr || size == nullptr || rotation == nullptr)
    return;

  // The target box is copied before any layout is changed, since parent and cluster may share the
  // same property objects.
  const tlp::Size box = parentSize->getNodeValue(metaNode);
  const tlp::Coord position = parentLayout->getNodeValue(metaNode);
  const double r = parentRotation->getNodeValue(metaNode);

  // Tulip gives the corner of smallest coordinates first.
  tlp::BoundingBox bounds = tlp::computeBoundingBox(cluster, layout, size, rotation, nullptr);
  const tlp::Coord &low = bounds[0];
  const tlp::Coord &high = bounds[1];
  float dx = high[0] - low[0], dy = high[1] - low[1], dz = high[2] - low[2];
  // A side with almost no extent counts as 1, which avoids a division by zero in the factors
  // below.
  if (dx < 0.0001f)
    dx = 1.0f;
  if (dy < 0.0001f)
    dy = 1.0f;
  if (dz < 0.0001f)
    dz = 1.0f;
  const tlp::Coord centre((low[0] + high[0]) * 0.5f, (low[1] + high[1]) * 0.5f,
                          (low[2] + high[2]) * 0.5f);
  // One factor per axis, so proportions may change. For a cluster from x = 0 to 10, a box 5 wide
  // at x = 100 and no rotation, the factor is 0.5: a node at 10 goes to 5 after centring, 2.5
  // after scaling and 102.5 at the end.
  const tlp::Vec3f factors(box[0] / dx, box[1] / dy, box[2] / dz);

  // Tulip rotates and scales about the origin: bring the cluster's centre
  // there first, rotate and scale it, then move it onto the meta-node.
  layout->translate(-centre, cluster);
  layout->rotateZ(r, cluster);
  layout->scale(factors, cluster);
  layout->translate(position, cluster);
  size->scale(factors, cluster);

  for (tlp::node n : clusterNodes) {
    if (n == metaNode)
      continue;
    // When the cluster inherits the parent's property, the values above were already written there
    // and no copy is needed.
    if (parentLayout != layout)
      parentLayout->setNodeStringValue(n, layout->getNodeStringValue(n));
    if (parentSize != size)
      parentSize->setNodeStringValue(n, size->getNodeStringValue(n));
    // The node's own rotation is added to that of the meta-node: 15 within a box turned by 30
    // gives 45.
    parentRotation->setNodeValue(n, r + rotation->getNodeValue(n));
  }
  for (tlp::edge e : clusterEdges) {
    if (cluster->isMetaEdge(e))
      continue;
    if (parentLayout != layout)
      parentLayout->setEdgeStringValue(e, layout->getEdgeStringValue(e));
    if (parentSize != size)
      parentSize->setEdgeValue(e, size->getEdgeValue(e));
  }
}

bool LumivarUngroupMetabolicNetworkGraphFactory::inside2DBox(const tlp::Coord &center,
                                                             const tlp::Size &size,
                                                             const tlp::Coord &point) {
  // Borders count as inside and z is ignored: with centre 0 and size 4, x is accepted from -2 to 2
  // inclusive.
  return center[0] - 0.5f * size[0] <= point[0] && point[0] <= center[0] + 0.5f * size[0] &&
         center[1] - 0.5f * size[1] <= point[1] && point[1] <= center[1] + 0.5f * size[1];
}

void LumivarUngroupMetabolicNetworkGraphFactory::updateBend(const tlp::Coord &,
                                                            const tlp::Size &size,
                                                            tlp::Coord &bend,
                                                            const tlp::Coord &towards) {
  tlp::Coord direction = towards - bend;
  float length = direction.norm();
  // A bend already at its target has no direction, and normalising it would divide by zero.
  if (length == 0.0f)
    return;
  direction /= length;
  // The step is half the size, weighted by the direction on that axis. From (0, 0) with size (4,
  // 2) towards (3, 4), the direction is (0.6, 0.8) and the bend moves to (1.2, 0.8).
  bend[0] += direction[0] * 0.5f * size[0];
  bend[1] += direction[1] * 0.5f * size[1];
  bend[2] += direction[2];
}

void LumivarUngroupMetabolicNetworkGraphFactory::checkBends(tlp::Graph *graph) {
  if (graph == nullptr)
    return;
  tlp::LayoutProperty *layout = graph->getProperty<tlp::LayoutProperty>(VIEWLAYOUT);
  tlp::SizeProperty *sizes = graph->getProperty<tlp::SizeProperty>(VIEWSIZE);
  if (layout == nullptr || sizes == nullptr)
    return;
  const std::vector<tlp::edge> edges = graph->edges();
  for (tlp::edge e : edges) {
    std::vector<tlp::Coord> bends = layout->getEdgeValue(e);
    if (bends.empty())
      continue;
    const std::pair<tlp::node, tlp::node> &ends = graph->ends(e);
    const tlp::Coord S = layout->getNodeValue(ends.first), T = layout->getNodeValue(ends.second);
    const tlp::Size s = sizes->getNodeValue(ends.first), t = sizes->getNodeValue(ends.second);
    // The first bend is redundant when the second lies in the source box too. At most one is
    // dropped at each end, and the size tests keep at least one bend.
    if (bends.size() > 1 && inside2DBox(S, s, bends[1]))
      bends.erase(bends.begin());
    if (bends.size() > 1 && inside2DBox(T, t, bends[bends.size() - 2]))
      bends.pop_back();
    // A missing end bend starts at the node's centre and is then pushed outwards. With boxes of
    // side 2 at x = 0 and x = 10 and one bend at 5, the bends become 1, 5 and 9.
    if (!inside2DBox(S, s, bends.front()))
      bends.insert(bends.begin(), S);
    updateBend(S, s, bends.front(), bends.size() > 1 ? bends[1] : T);
    if (!inside2DBox(T, t, bends.back()))
      bends.push_back(T);
    updateBend(T, t, bends.back(), bends.size() > 1 ? bends[bends.size() - 2] : S);
    layout->setEdgeValue(e, bends);
  }
}

void LumivarUngroupMetabolicNetworkGraphFactory::updateMetaEdge(tlp::edge metaEdge,
                                                                tlp::Graph *graph,
                                                                tlp::LayoutProperty *layout) {
  if (graph == nullptr || layout == nullptr)
    return;
  const std::vector<tlp::Coord> metaBends = layout->getEdgeValue(metaEdge);
  // The meta-edge's bends are appended to those of each edge it stands for, and stored before the
  // recursion so that a nested meta-edge hands down the combined list: [m] over [a] gives [a, m]
  // to the edges below.
  for (tlp::edge u : LumivarMetabolicNetworkGraphFactory::metaEdgeContents(graph, metaEdge)) {
    std::vector<tlp::Coord> bends = layout->getEdgeValue(u);
    bends.insert(bends.end(), metaBends.begin(), metaBends.end());
    layout->setEdgeValue(u, bends);
    if (graph->isMetaEdge(u))
      updateMetaEdge(u, graph, layout);
  }
}
