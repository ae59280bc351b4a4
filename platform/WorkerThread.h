#ifndef VV_WORKERTHREAD_H
#define VV_WORKERTHREAD_H

#include <tulip/PluginProgress.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class QObject;

namespace vvplatform {

// How often, in milliseconds, the GUI thread hands the state of a job on the
// worker to the job's progress while it waits for it: the progress shows
// the time elapsed and is repainted at least that often, whether the job
// reports or not.
constexpr int WORKER_PROGRESS_INTERVAL = 50;
// How long, in milliseconds, the GUI thread still waits for a job after
// "Stop" when the caller can use what the job reached by then (a layout run
// ends its plug-in within that time, see LayoutProcess.h).  A job still
// running then is left to end alone.
constexpr int WORKER_STOP_GRACE = 400;

// The progress a job on the worker thread reports to.  It is the only thing
// the job and the GUI thread share: the job records its steps, comment and
// error in it, and reads from it the answer ("Stop", "Cancel") the GUI
// thread last took from the real progress.  Every member is safe to call
// from either thread.
class WorkerProgress : public tlp::PluginProgress {
public:
  WorkerProgress();

  tlp::ProgressState progress(int step, int maxStep) override;
  void cancel() override;
  void stop() override;
  // Jobs draw nothing: no preview.
  bool isPreviewMode() const override;
  void setPreviewMode(bool) override;
  void showPreview(bool) override;
  void showStops(bool) override;
  tlp::ProgressState state() const override;
  std::string getError() override;
  void setError(const std::string &error) override;
  void setComment(const std::string &comment) override;
  void setTitle(const std::string &title) override;

  // Neither stopped nor cancelled.
  bool keepGoing() const {
    return state() == tlp::TLP_CONTINUE;
  }

  // What the job reported last: whether it gave a step at all, the step
  // and its total, and its comment (empty when none).
  struct Report {
    // How many times it reported a step.
    unsigned int reports = 0;
    bool stepped = false;
    int step = 0;
    int maxStep = 0;
    std::string comment;
  };
  Report report() const;

private:
  std::atomic<tlp::ProgressState> current;
  mutable std::mutex mutex;
  Report last;
  std::string error;
};

// How a wait for a job on the worker ended.
enum class WorkerRunEnd {
  // The job ran to its end: what it left may be read.
  Finished,
  // The user gave up waiting ("Stop" or "Cancel" on the progress) before
  // the job ended: the job was told so and goes on alone until it ends;
  // what it leaves is never read.
  Abandoned
};

// Runs job on the one worker thread of the program while the calling GUI
// thread waits for it, processing events.  Every WORKER_PROGRESS_INTERVAL
// milliseconds the GUI thread hands the job's report to progress: its step
// when it gave one, otherwise a busy bar, with the comment "Running "
// followed by `what` and the time elapsed (the job's own comment above
// it).  While an abandoned job still holds the worker the progress says
// that it waits for it.  "Cancel" on progress ends the wait at once;
// "Stop" ends it after stopGrace milliseconds unless the job ends before
// (callers that can use what a stopped job reached give WORKER_STOP_GRACE).
// The job sees both through its WorkerProgress.
//
// The job must only touch what it owns: data built for it on the GUI
// thread and handed over by value or by shared pointer (never the user's
// graphs, properties, widgets or any other Observable the GUI thread can
// reach), so that an abandoned job harms nothing.  Tulip's observers are
// held from the submission until the job has ended, so that Tulip's own
// holds inside the job can never release events on the worker that the GUI
// thread queued; the release happens on the GUI thread.
//
// A run is active (ActiveRun) while the GUI thread waits.  A caller without
// a progress waits the same way, behind a progress of its own that nobody
// sees (the host can still cancel it).  Two callers run the job at once on
// their own thread instead: a job already on the worker (handing it over
// would have the worker wait for itself), and a program without a
// QCoreApplication (the fuzz targets read models so), which has no GUI
// thread to keep alive and no worker to share.
WorkerRunEnd runOnWorker(const std::string &what, const std::function<void(WorkerProgress &)> &job,
                         tlp::PluginProgress *progress, int stopGrace = 0);

// Whether the worker is running or about to run a job (an abandoned one
// included).
bool workerBusy();
// Blocks until the worker has no job left, without processing events; the
// host calls it before the program ends.  False when timeoutMs (negative:
// no limit) passed first.
bool waitForWorker(int timeoutMs = -1);

// Tulip runs every property algorithm through Graph::applyPropertyAlgorithm,
// which keeps one table of the runs in progress for the whole process and
// changes it without a lock; a plug-in run on the worker (a layout plug-in
// built into the program, see runLayoutOnCopy) may go through it too (GEM
// lays out every connected part so).  So the GUI thread runs no property
// algorithm while the worker has a job, even one given up after "Stop"
// that goes on until it ends; each run on the GUI thread asks first, in one
// of these two ways.  The worker gets its jobs from the GUI thread alone:
// once it is free there, it stays free until the GUI thread hands it one.
//
// For a run behind a progress: waits while the worker has a job, processing
// events, the progress showing a busy bar and "Waiting for a stopped run to
// end: " with what holds the worker, as a job handed to the worker does.
// The wait is an active run (ActiveRun).  True at once when the worker is
// free, or once it is; false when the user pressed "Cancel" or "Stop" on
// progress while it waited: the algorithm must not run then.  progress may
// be null (then nothing shows); true at once off the GUI thread.
bool waitForFreeWorker(tlp::PluginProgress *progress);
// For a run that must not wait (a view laying out its own items, with no
// progress): true when the worker is free, the caller then runs at once;
// otherwise false, and `retry` is called on the GUI thread once the worker
// has no job left, unless context was destroyed first.  One retry is kept
// per context: a later one replaces the one waiting.  GUI thread only.
bool workerFreeOrRetry(QObject *context, std::function<void()> retry);

// The long work the GUI thread is waiting on: a layout run, the reading of
// a model, ...  While one is active the host neither closes nor replaces
// the document, and the dialogs that show the run cannot be dismissed.
// Runs nest (a layout of several plug-ins, each run on the worker).
class ActiveRun {
public:
  // Marks a run as active until the object is destroyed; progress (may be
  // null) is the one that cancel() reaches, and must outlive the object.
  // GUI thread only.
  ActiveRun(const std::string &what, tlp::PluginProgress *progress);
  ~ActiveRun();
  ActiveRun(const ActiveRun &) = delete;
  ActiveRun &operator=(const ActiveRun &) = delete;

  static bool any();
  // What the outermost active run does ("" when none).
  static std::string name();
  // Cancels every active run through its progress; each ends at once.
  static void cancelAll();

private:
  std::string what;
  tlp::PluginProgress *progress;
};

} // namespace vvplatform

#endif
