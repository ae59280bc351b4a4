#ifndef VV_LAYOUTONCOPY_H
#define VV_LAYOUTONCOPY_H

#include <tulip/Coord.h>

#include <string>
#include <vector>

namespace tlp {
class DataSet;
class Graph;
class LayoutProperty;
class PluginProgress;
} // namespace tlp

namespace vvplatform {

// How a layout plug-in run ended for the caller.
enum class LayoutRunEnd {
  // The plug-in ran to its end; its positions are in the layout property.
  Finished,
  // The plug-in is missing, refused the graph or failed.
  Failed,
  // The user pressed "Stop": the positions the plug-in reached are in the
  // layout property when it gave usable ones in time, otherwise the
  // property holds what it held before the run.
  Stopped,
  // The user pressed "Cancel": the property holds what it held before.
  Cancelled
};

struct LayoutRunResult {
  LayoutRunEnd end = LayoutRunEnd::Failed;
  // Whether the plug-in's positions were written into the layout property.
  bool positionsApplied = false;
  std::string error;
};

// Runs the Tulip layout plug-in `algorithm` for graph into layout, with the
// parameters given (may be null), as Graph::applyPropertyAlgorithm would
// (the same refusals and errors), but never on the user's graph:
//
// on the calling (GUI) thread a private copy is built of what the plug-in
// reads: graph's nodes and edges in graph's own order, the positions layout
// holds (in the property the plug-in writes, apart from any input),
// "viewSize", "viewRotation" and every property the plug-in's parameters
// name by default (under their names, layout's among them), and the
// properties the parameters point to;
// the copy is written into a folder of its own and the plug-in runs on it
// in the layout program (velmoraviz-layout, see LayoutProcess.h), which the
// worker thread speaks to while the GUI thread waits with the progress
// (runOnWorker: the progress moves, "Stop" and "Cancel" answer within
// WORKER_STOP_GRACE milliseconds, the program ending under a plug-in that
// does not end in time).  Only the positions come back, by value, written
// into layout on the calling thread with Tulip's observers held.  No
// Tulip object, and none of Tulip's process-wide state, is shared with the
// plug-in.  A program without an application (the fuzz targets) runs the
// plug-in in place on the same copy; a plug-in built into the program
// itself rather than loaded from a library (test probes), which the layout
// program cannot load, runs on the copy on the worker thread: every way
// gives the same positions.
//
// After "Stop" or "Cancel" the progress keeps that state and says what the
// drawing is ("Layout stopped: the previous drawing is kept", ...).  A run
// without a progress that the host cancels (ActiveRun::cancelAll) ends
// Cancelled, layout as it was.
LayoutRunResult runLayoutOnCopy(tlp::Graph *graph, const std::string &algorithm,
                                tlp::LayoutProperty *layout, const tlp::DataSet *parameters,
                                tlp::PluginProgress *progress);

// Whether node positions make a drawing: every coordinate finite and, from
// two nodes on, more than half of the nodes at distinct places (a layout
// stopped half-way may leave every node at one point).
bool isUsableDrawing(const std::vector<tlp::Coord> &positions);
// The same for the positions layout gives graph's nodes.
bool isUsableDrawing(tlp::Graph *graph, const tlp::LayoutProperty *layout);

// The texts a stopped or cancelled layout leaves on its progress.
extern const char *const LAYOUT_STOPPED_KEPT;
extern const char *const LAYOUT_CANCELLED_KEPT;
extern const char *const LAYOUT_STOPPED_REACHED;

} // namespace vvplatform

#endif
