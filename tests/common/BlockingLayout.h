#ifndef VV_TEST_BLOCKINGLAYOUT_H
#define VV_TEST_BLOCKINGLAYOUT_H

#include <thread>

// The layout plug-in "Blocking Test Layout", registered in the test binaries
// that build BlockingLayout.cpp: like Tulip's FM^3 it never reports, and it
// blocks until the test releases it, then lays the nodes on a line (node i
// of the graph at (10 i, 0, 0)).  It lets a test stop, cancel or close
// things while a layout runs, and tell by the event (the plug-in still
// blocked) that the run ended for the user without waiting for it.  Given
// REPORTED_STEPS n > 0, it first lays node i at (i, 2 i, 0) and reports n
// steps, then blocks without reporting again, like a plug-in caught in a
// long step.
#include "TestSupport.h"

namespace vvtest {

struct BlockingLayout {
  static const char *const NAME;
  static const char *const REPORTED_STEPS;
  // Forgets the runs so far: the next run blocks again.
  static void reset();
  // Whether a run is blocked now, and how many runs started since reset().
  static bool blocked();
  static int runs();
  // The thread the last run started on.
  static std::thread::id thread();
  // Lets the blocked run (and every later one) go on.
  static void release();
  // Releases the plug-in and waits until the worker thread has no job left,
  // processing events (the end of a job is told on the GUI thread) until
  // none is pending.  False when that took longer than limitMs.
  static bool releaseAndWait(int limitMs = WAIT_LIMIT_MS);
};

} // namespace vvtest

#endif
