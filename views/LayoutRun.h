#ifndef LAYOUTRUN_H
#define LAYOUTRUN_H

#include <string>

namespace tlp {
class DataSet;
class Graph;
class LayoutProperty;
class PluginProgress;
} // namespace tlp

// Runs the layout plug-in algorithm on graph into layout, as
// Graph::applyPropertyAlgorithm does, and keeps the window alive meanwhile.
//
// Called on the GUI thread with a progress, the plug-in runs on a worker
// thread and reports to a relay; the GUI thread hands the relay's latest
// step to the given progress at least every repaintInterval milliseconds,
// whether the plug-in reports or not (many of Tulip's layouts never do), and
// processes pending events in between.  A "Stop" or "Cancel" given to the
// progress meanwhile reaches the plug-in at its next report.  The GUI thread
// does not touch the graph while the plug-in runs.  Elsewhere (no
// application, another thread, no progress) the plug-in runs in place.
bool applyLayoutAlgorithm(tlp::Graph *graph, const std::string &algorithm,
                          tlp::LayoutProperty *layout, std::string &errorMessage,
                          tlp::DataSet *parameters, tlp::PluginProgress *progress);

// Whether a layout run given progress should go on with its next step: no
// progress, or one that was neither stopped nor cancelled.
bool layoutShouldGoOn(tlp::PluginProgress *progress);

extern const int repaintInterval;

#endif
