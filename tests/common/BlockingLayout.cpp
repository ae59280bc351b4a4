#include "BlockingLayout.h"

#include "BlockingLayoutFiles.h"
#include "TestSupport.h"
#include "WorkerThread.h"

#include <QDir>
#include <QFile>

#include <tulip/PluginLibraryLoader.h>
#include <tulip/PluginLister.h>

#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <fstream>
#include <iostream>
#include <string>

#include <signal.h>
#include <unistd.h>

namespace vvtest {

namespace {

std::mutex releaseMutex;
std::condition_variable releasedChanged;

std::string folder() {
  return blockingfiles::folderOf(getpid());
}

void removeFolder() {
  QDir(QFile::decodeName(folder().c_str())).removeRecursively();
}

// The processes of the runs begun (or finished), in their order.
std::vector<pid_t> begun(const char *file = blockingfiles::RUNS) {
  std::vector<pid_t> processes;
  std::ifstream in(folder() + "/" + file);
  long process = 0;
  while (in >> process)
    processes.push_back(static_cast<pid_t>(process));
  return processes;
}

} // namespace

const char *const BlockingLayout::NAME = "Blocking Test Layout";
const char *const BlockingLayout::REPORTED_STEPS = blockingfiles::REPORTED_STEPS;
const char *const BlockingLayout::REPORT_EVERY = blockingfiles::REPORT_EVERY;
const char *const BlockingLayout::CRASH = blockingfiles::CRASH;
const char *const BlockingLayout::CHECK_INPUT = blockingfiles::CHECK_INPUT;

void BlockingLayout::reset() {
  static const bool loaded = []() {
    // Loaded from its folder, Tulip keeps the plug-in's library, which the
    // layout program loads in turn.
    tlp::PluginLibraryLoader::loadPluginsFromDir(VV_BLOCKING_LAYOUT_FOLDER);
    std::atexit(removeFolder);
    return true;
  }();
  (void)loaded;
  if (!tlp::PluginLister::pluginExists(NAME))
    std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " cannot load \"" << NAME
              << "\" from " << VV_BLOCKING_LAYOUT_FOLDER << std::endl;
  removeFolder();
  QDir().mkpath(QFile::decodeName(folder().c_str()));
}

bool BlockingLayout::blocked() {
  std::ifstream in(folder() + "/" + blockingfiles::BLOCKED);
  long process = 0;
  // A run ended under the plug-in leaves the file behind.
  return in >> process && kill(static_cast<pid_t>(process), 0) == 0;
}

int BlockingLayout::runs() {
  return static_cast<int>(begun().size());
}

int BlockingLayout::reports() {
  return static_cast<int>(begun(blockingfiles::REPORTS).size());
}

pid_t BlockingLayout::process() {
  const std::vector<pid_t> processes = begun();
  return processes.empty() ? 0 : processes.back();
}

bool BlockingLayout::endedWhileBlocked() {
  return !begun().empty() && begun(blockingfiles::FINISHED).empty() && !blocked();
}

void BlockingLayout::release() {
  std::ofstream(folder() + "/" + blockingfiles::RELEASED) << "go" << std::endl;
  std::lock_guard<std::mutex> lock(releaseMutex);
  releasedChanged.notify_all();
}

bool BlockingLayout::waitUntilReleased(std::chrono::milliseconds limit) {
  std::unique_lock<std::mutex> lock(releaseMutex);
  return releasedChanged.wait_for(lock, limit, [] { return released(); });
}

bool BlockingLayout::released() {
  return blockingfiles::exists(folder() + "/" + blockingfiles::RELEASED);
}

bool BlockingLayout::releaseAndWait(int limitMs) {
  release();
  if (!vvtest::waitFor([] { return !vvplatform::workerBusy() && !blocked(); }, limitMs))
    return false;
  // The end of the last job (which releases the hold on Tulip's observers
  // taken for it) is an event posted before the worker went idle.
  return vvtest::settle(limitMs);
}

} // namespace vvtest
