#ifndef LAYOUTRUN_H
#define LAYOUTRUN_H

#include <string>
#include <utility>
#include <vector>

#include <tulip/Coord.h>
#include <tulip/Edge.h>
#include <tulip/Node.h>
#include <tulip/PluginProgress.h>

namespace tlp {
class DataSet;
class Graph;
class LayoutProperty;
} // namespace tlp

// Runs the layout plug-in algorithm for graph into layout, with the
// parameters given, for every layout factory.
//
// The plug-in runs on a private copy of what it reads (see
// vvplatform::runLayoutOnCopy) in the layout program, with or without a
// progress, while the GUI thread keeps the window alive and the progress
// moving (a busy bar, the plug-in's name and the time elapsed at least
// every repaintInterval milliseconds when the plug-in reports nothing); its
// positions are written into layout on the calling thread, observers held.
// "Stop" and "Cancel" answer at once: layout then keeps what it held before
// the run, or the positions a stopped plug-in reached when they make a
// drawing, and the progress keeps its state and says so.  False, with the
// error, when the plug-in is missing, refuses the graph or fails; a stopped
// or cancelled run is no failure.
bool applyLayoutAlgorithm(tlp::Graph *graph, const std::string &algorithm,
                          tlp::LayoutProperty *layout, std::string &errorMessage,
                          tlp::DataSet *parameters, tlp::PluginProgress *progress);

// Whether a layout run given progress should go on with its next step: no
// progress, or one that was neither stopped nor cancelled.
bool layoutShouldGoOn(tlp::PluginProgress *progress);

extern const int repaintInterval;

// The positions a layout property gives the nodes and edges of a graph,
// kept before a layout run so that a stopped or cancelled run can give the
// drawing back.
class DrawingSnapshot {
public:
  DrawingSnapshot(tlp::Graph *graph, const tlp::LayoutProperty *layout);
  // Gives the kept positions back to the elements still in graph.
  void restore(tlp::Graph *graph, tlp::LayoutProperty *layout) const;

private:
  std::vector<std::pair<tlp::node, tlp::Coord>> nodes;
  std::vector<std::pair<tlp::edge, std::vector<tlp::Coord>>> edges;
};

// After a layout run that ended in state (stopped or cancelled), makes sure
// that graph's layout is a drawing: a stopped run keeps what it left when
// that is one; otherwise the drawing of before the run comes back, and when
// that is no drawing either (every node at one point, as after an import)
// the nodes go on a square grid.  Returns the text that tells the user,
// empty for a run that went on to its end.
std::string keepDrawingAfterStop(tlp::Graph *graph, tlp::LayoutProperty *layout,
                                 const DrawingSnapshot &before, tlp::ProgressState state);

extern const char *const LAYOUT_STOPPED_ON_GRID;
extern const char *const LAYOUT_CANCELLED_ON_GRID;

#endif
