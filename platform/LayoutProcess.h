#ifndef VV_LAYOUTPROCESS_H
#define VV_LAYOUTPROCESS_H

#include "LayoutExchange.h"

#include <string>

namespace vvplatform {

class WorkerProgress;

// How a run in the layout program ended.
struct LayoutProcessRun {
  // The plug-in ran to its end (a stopped plug-in too, when it ended by
  // itself): positions holds what it laid out.
  bool done = false;
  // The program was ended under the plug-in ("Cancel", or a stopped plug-in
  // that did not end in time); positions then holds the positions it
  // reached at one of its last reports, when it gave some (reached true).
  bool ended = false;
  bool reached = false;
  layoutexchange::Positions positions;
  std::string error;
};

// How long, in milliseconds, a plug-in may take to end by itself after
// "Stop" before its program is ended under it.
constexpr int LAYOUT_PROGRAM_STOP_WAIT = 200;

// On the worker thread: runs the request written in folder (see
// LayoutExchange.h) in the layout program at path program, which it starts
// when none runs and keeps for the next runs.  The program's steps and comments reach
// progress as they come; "Stop" on progress reaches the plug-in, which has
// LAYOUT_PROGRAM_STOP_WAIT milliseconds to end, and "Cancel" ends the
// program at once.  Touches nothing of Tulip: the request is all it reads.
void runInLayoutProgram(const std::string &program, const std::string &folder,
                        WorkerProgress &progress, LayoutProcessRun &run);

// Where the layout program is (GUI thread): beside the application, unless
// VV_LAYOUT_PROGRAM names it; the one of the build otherwise.
std::string layoutProgramPath();

} // namespace vvplatform

#endif
