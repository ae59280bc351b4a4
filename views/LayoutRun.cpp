#include "LayoutRun.h"

#include <QCoreApplication>
#include <QRunnable>
#include <QThread>
#include <QThreadPool>

#include <tulip/Graph.h>
#include <tulip/LayoutProperty.h>
#include <tulip/Observable.h>
#include <tulip/PluginProgress.h>

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>

const int repaintInterval = 50;

namespace {
// The progress the plug-in sees on the worker thread: it only records what
// the plug-in reports and answers with the state the GUI thread last read
// from the real progress.
class RelayProgress : public tlp::PluginProgress {
public:
  explicit RelayProgress(tlp::PluginProgress *target)
      : current(target->state()), preview(target->isPreviewMode()) {}

  tlp::ProgressState progress(int step, int maxStep) override {
    {
      std::lock_guard<std::mutex> lock(mutex);
      lastStep = step;
      lastMaxStep = maxStep;
    }
    return current.load();
  }
  void cancel() override { current = tlp::TLP_CANCEL; }
  void stop() override { current = tlp::TLP_STOP; }
  bool isPreviewMode() const override { return preview; }
  void setPreviewMode(bool value) override { preview = value; }
  void showPreview(bool) override {}
  void showStops(bool) override {}
  tlp::ProgressState state() const override { return current.load(); }
  std::string getError() override {
    std::lock_guard<std::mutex> lock(mutex);
    return error;
  }
  void setError(const std::string &value) override {
    std::lock_guard<std::mutex> lock(mutex);
    error = value;
  }
  void setComment(const std::string &value) override {
    std::lock_guard<std::mutex> lock(mutex);
    comment = value;
    commentChanged = true;
  }
  void setTitle(const std::string &) override {}

  // Hands what the plug-in reported since the last call to target (the last
  // step again when it reported nothing) and takes the target's state over.
  void forward(tlp::PluginProgress *target) {
    int step, maxStep;
    std::string newComment;
    bool hasComment;
    {
      std::lock_guard<std::mutex> lock(mutex);
      step = lastStep;
      maxStep = lastMaxStep;
      hasComment = commentChanged;
      newComment = comment;
      commentChanged = false;
    }
    if (hasComment)
      target->setComment(newComment);
    tlp::ProgressState answer = target->progress(step, maxStep);
    // A state the plug-in set itself is kept.
    tlp::ProgressState expected = tlp::TLP_CONTINUE;
    current.compare_exchange_strong(expected, answer);
  }

  void finish(tlp::PluginProgress *target) {
    std::string lastError = getError();
    if (!lastError.empty())
      target->setError(lastError);
    if (current.load() == tlp::TLP_STOP && target->state() == tlp::TLP_CONTINUE)
      target->stop();
    else if (current.load() == tlp::TLP_CANCEL && target->state() == tlp::TLP_CONTINUE)
      target->cancel();
  }

private:
  std::atomic<tlp::ProgressState> current;
  std::atomic<bool> preview;
  mutable std::mutex mutex;
  int lastStep = 0, lastMaxStep = 100;
  std::string error, comment;
  bool commentChanged = false;
};

// The one worker thread of every layout run.  It lives as long as the
// program: Tulip's plug-ins use OpenMP, whose thread team belongs to the
// thread that starts it, and a new thread per run would build a new team
// each time.
QThreadPool &layoutThread() {
  static QThreadPool *pool = [] {
    auto *threads = new QThreadPool();
    threads->setMaxThreadCount(1);
    threads->setExpiryTimeout(-1);
    return threads;
  }();
  return *pool;
}

// Copies the positions of graph's nodes and the bends of its edges.
void copyLayout(tlp::Graph *graph, const tlp::LayoutProperty &from, tlp::LayoutProperty &to) {
  for (tlp::node n : graph->nodes())
    to.setNodeValue(n, from.getNodeValue(n));
  for (tlp::edge e : graph->edges())
    to.setEdgeValue(e, from.getEdgeValue(e));
}
} // namespace

bool layoutShouldGoOn(tlp::PluginProgress *progress) {
  return progress == nullptr || progress->state() == tlp::TLP_CONTINUE;
}

bool applyLayoutAlgorithm(tlp::Graph *graph, const std::string &algorithm,
                          tlp::LayoutProperty *layout, std::string &errorMessage,
                          tlp::DataSet *parameters, tlp::PluginProgress *progress) {
  QCoreApplication *application = QCoreApplication::instance();
  if (progress == nullptr || application == nullptr ||
      QThread::currentThread() != application->thread())
    return graph->applyPropertyAlgorithm(algorithm, layout, errorMessage, parameters, progress);

  // The plug-in writes into a copy of layout that nothing else knows of: a
  // window drawing layout meanwhile never reads it half-written, and its
  // listeners hear of the result here, on the GUI thread.  Observers are held
  // meanwhile, so none of them is told anything on the worker thread.
  tlp::Observable::holdObservers();
  tlp::LayoutProperty positions(graph);
  copyLayout(graph, *layout, positions);
  RelayProgress relay(progress);
  std::string workerError;
  std::promise<bool> result;
  std::future<bool> run = result.get_future();
  layoutThread().start(QRunnable::create([&]() {
    try {
      result.set_value(
          graph->applyPropertyAlgorithm(algorithm, &positions, workerError, parameters, &relay));
    } catch (...) {
      // A plug-in that throws must not leave the GUI thread waiting.
      workerError = "the layout plug-in \"" + algorithm + "\" failed";
      result.set_value(false);
    }
  }));
  relay.forward(progress);
  while (run.wait_for(std::chrono::milliseconds(repaintInterval)) != std::future_status::ready) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, repaintInterval / 2);
    relay.forward(progress);
  }
  bool done = run.get();
  if (!done)
    errorMessage = workerError;
  // What the plug-in left, finished, stopped or cancelled, as a run in
  // place would have left it.
  copyLayout(graph, positions, *layout);
  tlp::Observable::unholdObservers();
  relay.finish(progress);
  return done;
}
