#include "WorkerThread.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPointer>
#include <QString>
#include <QThread>
#include <QTimer>

#include <tulip/Observable.h>
#include <tulip/SimplePluginProgress.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <iostream>
#include <thread>

namespace vvplatform {

// ------------------------------------------------------------ WorkerProgress

WorkerProgress::WorkerProgress() : current(tlp::TLP_CONTINUE) {}

tlp::ProgressState WorkerProgress::progress(int step, int maxStep) {
  {
    std::lock_guard<std::mutex> lock(mutex);
    ++last.reports;
    last.stepped = true;
    last.step = step;
    last.maxStep = maxStep;
  }
  return current.load();
}

void WorkerProgress::cancel() {
  current = tlp::TLP_CANCEL;
}

void WorkerProgress::stop() {
  // A cancelled job stays cancelled.
  tlp::ProgressState expected = tlp::TLP_CONTINUE;
  current.compare_exchange_strong(expected, tlp::TLP_STOP);
}

bool WorkerProgress::isPreviewMode() const {
  return false;
}

void WorkerProgress::setPreviewMode(bool) {}

void WorkerProgress::showPreview(bool) {}

void WorkerProgress::showStops(bool) {}

tlp::ProgressState WorkerProgress::state() const {
  return current.load();
}

std::string WorkerProgress::getError() {
  std::lock_guard<std::mutex> lock(mutex);
  return error;
}

void WorkerProgress::setError(const std::string &value) {
  std::lock_guard<std::mutex> lock(mutex);
  error = value;
}

void WorkerProgress::setComment(const std::string &value) {
  std::lock_guard<std::mutex> lock(mutex);
  last.comment = value;
}

void WorkerProgress::setTitle(const std::string &) {}

WorkerProgress::Report WorkerProgress::report() const {
  std::lock_guard<std::mutex> lock(mutex);
  return last;
}

// -------------------------------------------------------------- the worker

namespace {

struct Job {
  std::string what;
  // Owns what the job works on; emptied on the worker once the job ended,
  // so that the job's own data goes there too.
  std::function<void(WorkerProgress &)> work;
  WorkerProgress progress;
  std::atomic<bool> started{false};
  std::atomic<bool> ended{false};
  // Set by the GUI thread when it gave up waiting: a job not started yet is
  // then dropped.
  std::atomic<bool> abandoned{false};
  // GUI thread only: the wait to end when the job ends, and whether the
  // hold on Tulip's observers taken for the job was released.
  QEventLoop *waiter = nullptr;
  bool holdReleased = false;
};

// What waits on the GUI thread for the worker to have no job left
// (workerFreeOrRetry, waitForFreeWorker), in the order it came.
struct FreeRetry {
  QPointer<QObject> context;
  std::function<void()> retry;
};
std::vector<FreeRetry> &freeRetries() {
  static std::vector<FreeRetry> retries;
  return retries;
}
void callFreeRetries();

// Releases the hold on Tulip's observers taken when the job was handed to
// the worker; GUI thread only, once per job.
void releaseHold(Job &job) {
  if (job.holdReleased)
    return;
  job.holdReleased = true;
  tlp::Observable::unholdObservers();
}

// The one worker thread of the program: every layout run (which speaks to
// the layout program) and model reading of the GUI thread goes through it,
// one job at a time, in the order given.  It lives as long as the program:
// the layout program it started ends with it, and Tulip's plug-ins run here
// use OpenMP, whose thread team belongs to the thread that starts it.
//
// Ownership rule: a job owns everything it touches (a private copy of a
// graph, a reader and the data it fills), handed to it by the GUI thread
// before it starts and given back by value once it ended; the GUI thread's
// graphs, properties and widgets are never reachable from this thread.
class Worker {
public:
  static Worker &instance() {
    // Never destroyed: the thread may still run an abandoned job while the
    // program ends.
    static Worker *worker = new Worker();
    return *worker;
  }

  void post(const std::shared_ptr<Job> &job) {
    std::lock_guard<std::mutex> lock(mutex);
    // The one worker thread, started with the first job: it touches only
    // what its jobs own (the ownership rule above).
    if (!thread.joinable())
      thread = std::thread([this]() { loop(); });
    queue.push_back(job);
    wake.notify_one();
  }

  bool busy() {
    std::lock_guard<std::mutex> lock(mutex);
    return running != nullptr || !queue.empty();
  }

  // The job the worker runs now (null when none).
  std::shared_ptr<Job> runningJob() {
    std::lock_guard<std::mutex> lock(mutex);
    return running;
  }

  bool waitUntilIdle(int timeoutMs) {
    std::unique_lock<std::mutex> lock(mutex);
    auto isIdle = [this]() { return running == nullptr && queue.empty(); };
    if (timeoutMs < 0) {
      idle.wait(lock, isIdle);
      return true;
    }
    return idle.wait_for(lock, std::chrono::milliseconds(timeoutMs), isIdle);
  }

private:
  Worker() {}

  void loop() {
    for (;;) {
      std::shared_ptr<Job> job;
      {
        std::unique_lock<std::mutex> lock(mutex);
        wake.wait(lock, [this]() { return !queue.empty(); });
        job = queue.front();
        queue.pop_front();
        running = job;
      }
      if (!job->abandoned.load()) {
        job->started = true;
        try {
          job->work(job->progress);
        } catch (...) {
          // A plug-in that throws must not end the program nor leave the
          // GUI thread waiting.
          job->progress.setError(job->what + " failed");
        }
      }
      job->work = nullptr;
      job->ended = true;
      // The GUI thread hears of the end through its event loop.
      if (QCoreApplication *application = QCoreApplication::instance())
        QMetaObject::invokeMethod(
            application,
            [job]() {
              releaseHold(*job);
              if (job->waiter != nullptr)
                job->waiter->quit();
            },
            Qt::QueuedConnection);
      {
        std::lock_guard<std::mutex> lock(mutex);
        running.reset();
        // What waits for the worker to be free hears of it on the GUI
        // thread; the call is queued before anyone learns that the worker
        // is idle, so that whoever waited for that (waitForWorker) finds it
        // among the GUI thread's pending events.
        if (queue.empty())
          if (QCoreApplication *application = QCoreApplication::instance())
            QMetaObject::invokeMethod(application, []() { callFreeRetries(); },
                                      Qt::QueuedConnection);
        idle.notify_all();
      }
    }
  }

  std::mutex mutex;
  std::condition_variable wake, idle;
  std::deque<std::shared_ptr<Job>> queue;
  std::shared_ptr<Job> running;
  std::thread thread;
};

QString seconds(qint64 ms) {
  return QString::number(ms / 1000.0, 'f', 1);
}

// What a progress says while its run waits for the job that holds the
// worker.
std::string waitingText(const Job &holder, qint64 elapsed) {
  return "Waiting for a stopped run to end: " + holder.what + " (" +
         seconds(elapsed).toStdString() + " s)";
}

// GUI thread: calls, in their order, the retries whose context still lives,
// as long as the worker stays free (a retry may hand it a job).
void callFreeRetries() {
  std::vector<FreeRetry> due;
  due.swap(freeRetries());
  for (size_t i = 0; i < due.size(); ++i) {
    if (Worker::instance().busy()) {
      // The rest wait for the next time the worker is free, before any
      // retry that came meanwhile.
      std::vector<FreeRetry> &later = freeRetries();
      later.insert(later.begin(), std::make_move_iterator(due.begin() + i),
                   std::make_move_iterator(due.end()));
      return;
    }
    if (due[i].context)
      due[i].retry();
  }
}

// Hands the job's report to the progress the user sees.
void showReport(tlp::PluginProgress *progress, const Job &job, qint64 elapsed) {
  WorkerProgress::Report report = job.progress.report();
  std::string text;
  std::shared_ptr<Job> earlier = job.started.load() ? nullptr : Worker::instance().runningJob();
  if (earlier != nullptr && earlier.get() != &job) {
    // A job given up earlier still holds the worker.
    text = waitingText(*earlier, elapsed);
  } else {
    if (!report.comment.empty())
      text = report.comment + "\n";
    text += job.what + " (" + seconds(elapsed).toStdString() + " s)";
  }
  progress->setComment(text);
  if (report.stepped && report.maxStep > 0)
    progress->progress(report.step, report.maxStep);
  else
    // A busy bar.
    progress->progress(0, 0);
}

// The active runs, outermost first (GUI thread only).
std::vector<std::pair<std::string, tlp::PluginProgress *>> &activeRuns() {
  static std::vector<std::pair<std::string, tlp::PluginProgress *>> runs;
  return runs;
}

} // namespace

WorkerRunEnd runOnWorker(const std::string &what, const std::function<void(WorkerProgress &)> &work,
                         tlp::PluginProgress *progress, int stopGrace) {
  QCoreApplication *application = QCoreApplication::instance();
  if (application == nullptr || QThread::currentThread() != application->thread()) {
    WorkerProgress here;
    work(here);
    return WorkerRunEnd::Finished;
  }
  // A caller without a progress waits behind one nobody sees.
  tlp::SimplePluginProgress unseen;
  if (progress == nullptr)
    progress = &unseen;

  auto job = std::make_shared<Job>();
  job->what = what;
  job->work = work;
  ActiveRun active("A long operation", progress);
  // The progress shows the job before it can have ended.
  if (progress->state() != tlp::TLP_CANCEL)
    showReport(progress, *job, 0);
  tlp::Observable::holdObservers();
  Worker::instance().post(job);

  QEventLoop loop;
  QElapsedTimer clock;
  clock.start();
  qint64 giveUpAt = -1;
  bool gaveUp = false;
  auto tick = [&]() {
    // A cancelled progress hears nothing more.
    if (!job->ended.load() && progress->state() != tlp::TLP_CANCEL)
      showReport(progress, *job, clock.elapsed());
    // Showing the report processes events: the job may have ended meanwhile.
    if (job->ended.load()) {
      loop.quit();
      return;
    }
    tlp::ProgressState asked = progress->state();
    if (asked == tlp::TLP_CANCEL) {
      job->progress.cancel();
      giveUpAt = clock.elapsed();
    } else if (asked == tlp::TLP_STOP) {
      job->progress.stop();
      if (giveUpAt < 0)
        giveUpAt = clock.elapsed() + stopGrace;
    }
    if (giveUpAt >= 0 && clock.elapsed() >= giveUpAt) {
      gaveUp = true;
      loop.quit();
    }
  };
  QTimer ticker;
  ticker.setInterval(WORKER_PROGRESS_INTERVAL);
  QObject::connect(&ticker, &QTimer::timeout, tick);
  tick();
  if (!gaveUp && !job->ended.load()) {
    job->waiter = &loop;
    ticker.start();
    loop.exec();
    ticker.stop();
    job->waiter = nullptr;
  }

  if (job->ended.load()) {
    releaseHold(*job);
    std::string error = job->progress.getError();
    if (!error.empty())
      progress->setError(error);
    // A state the job set itself reaches the caller.
    if (progress->state() == tlp::TLP_CONTINUE) {
      if (job->progress.state() == tlp::TLP_CANCEL)
        progress->cancel();
      else if (job->progress.state() == tlp::TLP_STOP)
        progress->stop();
    }
    return WorkerRunEnd::Finished;
  }
  // The job goes on alone; the hold is released on this thread once it
  // ended.
  job->abandoned = true;
  return WorkerRunEnd::Abandoned;
}

bool workerBusy() {
  return Worker::instance().busy();
}

bool workerFreeOrRetry(QObject *context, std::function<void()> retry) {
  if (!Worker::instance().busy())
    return true;
  std::vector<FreeRetry> &retries = freeRetries();
  for (FreeRetry &waiting : retries)
    if (waiting.context == context) {
      waiting.retry = std::move(retry);
      return false;
    }
  retries.push_back(FreeRetry{QPointer<QObject>(context), std::move(retry)});
  return false;
}

bool waitForFreeWorker(tlp::PluginProgress *progress) {
  QCoreApplication *application = QCoreApplication::instance();
  if (application == nullptr || QThread::currentThread() != application->thread() ||
      !Worker::instance().busy())
    return true;
  tlp::SimplePluginProgress unseen;
  if (progress == nullptr)
    progress = &unseen;
  ActiveRun active("A long operation", progress);
  QEventLoop loop;
  QElapsedTimer clock;
  clock.start();
  bool free = false;
  // Ends the wait once the worker is free; gone with the loop.
  freeRetries().push_back(FreeRetry{QPointer<QObject>(&loop), [&]() {
                                      free = true;
                                      loop.quit();
                                    }});
  auto tick = [&]() {
    if (progress->state() != tlp::TLP_CONTINUE) {
      loop.quit();
      return;
    }
    if (std::shared_ptr<Job> holder = Worker::instance().runningJob())
      progress->setComment(waitingText(*holder, clock.elapsed()));
    // A busy bar; showing it processes events: the wait may have ended.
    progress->progress(0, 0);
    if (free || progress->state() != tlp::TLP_CONTINUE)
      loop.quit();
  };
  QTimer ticker;
  ticker.setInterval(WORKER_PROGRESS_INTERVAL);
  QObject::connect(&ticker, &QTimer::timeout, tick);
  tick();
  if (!free && progress->state() == tlp::TLP_CONTINUE) {
    ticker.start();
    loop.exec();
    ticker.stop();
  }
  if (!free) {
    std::vector<FreeRetry> &retries = freeRetries();
    retries.erase(std::remove_if(retries.begin(), retries.end(),
                                 [&loop](const FreeRetry &r) { return r.context == &loop; }),
                  retries.end());
  }
  if (!free || progress->state() != tlp::TLP_CONTINUE)
    return false;
  // What waited is no longer what the progress is about.
  progress->setComment("");
  return true;
}

bool waitForWorker(int timeoutMs) {
  return Worker::instance().waitUntilIdle(timeoutMs);
}

// ----------------------------------------------------------------- ActiveRun

ActiveRun::ActiveRun(const std::string &what, tlp::PluginProgress *progress)
    : what(what), progress(progress) {
  activeRuns().emplace_back(what, progress);
}

ActiveRun::~ActiveRun() {
  auto &runs = activeRuns();
  for (auto it = runs.rbegin(); it != runs.rend(); ++it)
    if (it->first == what && it->second == progress) {
      runs.erase(std::next(it).base());
      break;
    }
}

bool ActiveRun::any() {
  return !activeRuns().empty();
}

std::string ActiveRun::name() {
  return activeRuns().empty() ? std::string() : activeRuns().front().first;
}

void ActiveRun::cancelAll() {
  // Cancelling may process events: work on a copy of the list.
  const auto runs = activeRuns();
  for (const auto &run : runs)
    if (run.second != nullptr && run.second->state() != tlp::TLP_CANCEL)
      run.second->cancel();
}

} // namespace vvplatform
