#ifndef VV_TEST_BLOCKINGLAYOUT_H
#define VV_TEST_BLOCKINGLAYOUT_H

#include <sys/types.h>

#include <chrono>

// The layout plug-in "Blocking Test Layout" (BlockingLayoutPlugin.cpp, a
// library that reset() loads): like Tulip's FM^3 it never reports, and it
// blocks until the test releases it, then lays the nodes on a line (node i
// of the graph at (10 i, 0, 0)).  It lets a test stop, cancel or close
// things while a layout runs, and tell by the event (the plug-in still
// blocked) that the run ended for the user without waiting for it.  Given
// REPORTED_STEPS n > 0, it first lays node i at (i, 2 i, 0) and reports n
// steps, then blocks without reporting again, like a plug-in caught in a
// long step.  It runs in the layout program, as every layout plug-in of a
// library does.
#include "TestSupport.h"

namespace vvtest {

struct BlockingLayout {
  static const char *const NAME;
  static const char *const REPORTED_STEPS;
  // Given REPORT_EVERY t > 0 (milliseconds), it lays node i at (i, 2 i, 0),
  // then reports a step every t milliseconds until stopped (it then ends) or
  // released, as GEM does.  Given CRASH true, it aborts its program.
  static const char *const REPORT_EVERY;
  static const char *const CRASH;
  // Given CHECK_INPUT true, it fails unless its input positions (its
  // parameter "layout", by default "viewLayout") stay as they were once it
  // wrote its result.
  static const char *const CHECK_INPUT;
  // Loads the plug-in (once) and forgets the runs so far: the next run
  // blocks again.
  static void reset();
  // Whether a run is blocked now, and how many runs started since reset().
  static bool blocked();
  static int runs();
  // How many steps it reported at REPORT_EVERY since reset().
  static int reports();
  // The process the last run started in.
  static pid_t process();
  // Whether the runs begun were all ended under the plug-in while it
  // blocked: none still blocks and none got to its end.
  static bool endedWhileBlocked();
  // Lets the blocked run (and every later one) go on; whether it was.
  static void release();
  static bool released();
  // Blocks the calling thread (a job on the worker) until release() is
  // called in this process, at most limit; whether it was.
  static bool waitUntilReleased(std::chrono::milliseconds limit = std::chrono::minutes(2));
  // Releases the plug-in and waits until the worker thread has no job left
  // and no run blocks, processing events (the end of a job is told on the
  // GUI thread) until none is pending.  False when that took longer than
  // limitMs.
  static bool releaseAndWait(int limitMs = WAIT_LIMIT_MS);
};

} // namespace vvtest

#endif
