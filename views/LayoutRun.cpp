/*
 * Gives the layout factories one way to run a plug-in, and settles what is drawn after a stop or
 * cancel. applyLayoutAlgorithm reduces the outcome of a run to true or false, and layoutShouldGoOn
 * tells a caller with several steps whether to start the next. A DrawingSnapshot has to be taken
 * before a run; keepDrawingAfterStop then chooses between the positions reached, the snapshot and
 * a grid.
 */
#include "LayoutRun.h"

#include "LayoutOnCopy.h"
#include "VelmoraVizConstants.h"
#include "WorkerThread.h"

#include <tulip/Graph.h>
#include <tulip/LayoutProperty.h>
#include <tulip/Observable.h>
#include <tulip/SizeProperty.h>

#include <algorithm>
#include <cmath>

const int repaintInterval = vvplatform::WORKER_PROGRESS_INTERVAL;

const char *const LAYOUT_STOPPED_ON_GRID =
    "Layout stopped: there was no drawing to keep, the nodes are placed on a grid";
const char *const LAYOUT_CANCELLED_ON_GRID =
    "Layout cancelled: there was no drawing to keep, the nodes are placed on a grid";

bool layoutShouldGoOn(tlp::PluginProgress *progress) {
  return progress == nullptr || progress->state() == tlp::TLP_CONTINUE;
}

bool applyLayoutAlgorithm(tlp::Graph *graph, const std::string &algorithm,
                          tlp::LayoutProperty *layout, std::string &errorMessage,
                          tlp::DataSet *parameters, tlp::PluginProgress *progress) {
  vvplatform::LayoutRunResult result =
      vvplatform::runLayoutOnCopy(graph, algorithm, layout, parameters, progress);
  // True also covers a stopped or cancelled run, so callers ask layoutShouldGoOn before a next
  // step. errorMessage is written only on failure and otherwise keeps its earlier text.
  if (result.end != vvplatform::LayoutRunEnd::Failed)
    return true;
  errorMessage = result.error;
  return false;
}

DrawingSnapshot::DrawingSnapshot(tlp::Graph *graph, const tlp::LayoutProperty *layout) {
  // Leaves the snapshot empty; restore then changes nothing.
  if (graph == nullptr || layout == nullptr)
    return;
  nodes.reserve(graph->numberOfNodes());
  for (tlp::node n : graph->nodes())
    nodes.emplace_back(n, layout->getNodeValue(n));
  // The value of an edge is its list of bends, without which the old drawing would not come back
  // whole.
  edges.reserve(graph->numberOfEdges());
  for (tlp::edge e : graph->edges())
    edges.emplace_back(e, layout->getEdgeValue(e));
}

void DrawingSnapshot::restore(tlp::Graph *graph, tlp::LayoutProperty *layout) const {
  tlp::Observable::holdObservers();
  for (const auto &kept : nodes)
    if (graph->isElement(kept.first))
      layout->setNodeValue(kept.first, kept.second);
  for (const auto &kept : edges)
    if (graph->isElement(kept.first))
      layout->setEdgeValue(kept.first, kept.second);
  tlp::Observable::unholdObservers();
}

namespace {
// The nodes in rows on a square grid, one cell as large as the largest
// node, the edges straight.
void placeOnGrid(tlp::Graph *graph, tlp::LayoutProperty *layout) {
  // The typed getProperty would create a missing property, so its existence is asked first. A
  // property of another type gives null and counts as no sizes.
  tlp::SizeProperty *sizes = graph->existProperty(VIEWSIZE)
                                 ? dynamic_cast<tlp::SizeProperty *>(graph->getProperty(VIEWSIZE))
                                 : nullptr;
  // Starts at 1 so that nodes without a size, or with size zero, still get separate cells.
  float cell = 1;
  if (sizes != nullptr)
    for (tlp::node n : graph->nodes()) {
      const tlp::Size &s = sizes->getNodeValue(n);
      cell = std::max(cell, std::max(s.getW(), s.getH()));
    }
  // Leaves half a node of space: with a largest side of 4 the cell is 6.
  cell *= 1.5f;
  // For 10 nodes the root is about 3.16, giving 4 columns; node 5 then goes to column 1 of row 1,
  // at (cell, -cell), since rows run downwards.
  const unsigned int columns =
      std::max(1u, static_cast<unsigned int>(std::ceil(std::sqrt(double(graph->numberOfNodes())))));
  tlp::Observable::holdObservers();
  unsigned int i = 0;
  for (tlp::node n : graph->nodes()) {
    layout->setNodeValue(n, tlp::Coord(cell * (i % columns), -cell * (i / columns), 0));
    ++i;
  }
  // Bends left from the former drawing would pull the edges away from the grid.
  for (tlp::edge e : graph->edges())
    layout->setEdgeValue(e, std::vector<tlp::Coord>());
  tlp::Observable::unholdObservers();
}
} // namespace

std::string keepDrawingAfterStop(tlp::Graph *graph, tlp::LayoutProperty *layout,
                                 const DrawingSnapshot &before, tlp::ProgressState state) {
  if (state == tlp::TLP_CONTINUE || graph == nullptr || layout == nullptr)
    return std::string();
  // Only a stop may keep what the run reached; after a cancel the snapshot is restored even when
  // the layout is usable.
  if (state == tlp::TLP_STOP && vvplatform::isUsableDrawing(graph, layout))
    return vvplatform::LAYOUT_STOPPED_REACHED;
  before.restore(graph, layout);
  // Tested again because the snapshot itself may hold no drawing.
  if (vvplatform::isUsableDrawing(graph, layout))
    return state == tlp::TLP_STOP ? vvplatform::LAYOUT_STOPPED_KEPT
                                  : vvplatform::LAYOUT_CANCELLED_KEPT;
  placeOnGrid(graph, layout);
  return state == tlp::TLP_STOP ? LAYOUT_STOPPED_ON_GRID : LAYOUT_CANCELLED_ON_GRID;
}
