#include "BlockingLayout.h"

#include "TestSupport.h"
#include "WorkerThread.h"

#include <QCoreApplication>

#include <tulip/LayoutProperty.h>
#include <tulip/PropertyAlgorithm.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace {

std::mutex mutex;
std::condition_variable changed;
bool released = false;
bool blockedNow = false;
int started = 0;
std::thread::id runner;

class BlockingTestLayout : public tlp::LayoutAlgorithm {
public:
  PLUGININFORMATION("Blocking Test Layout", "Velmora Viz", "2026",
                    "Reports nothing and waits until released", "1.0", "")
  explicit BlockingTestLayout(const tlp::PluginContext *context) : tlp::LayoutAlgorithm(context) {
    addInParameter<int>(vvtest::BlockingLayout::REPORTED_STEPS,
                        "Steps reported before blocking, with the nodes on a diagonal", "0");
  }
  bool run() override {
    int reported = 0;
    if (dataSet != nullptr)
      dataSet->get(vvtest::BlockingLayout::REPORTED_STEPS, reported);
    if (reported > 0) {
      int i = 0;
      for (const tlp::node &n : graph->nodes()) {
        result->setNodeValue(n, tlp::Coord(float(i), 2.f * i, 0.f));
        ++i;
      }
      for (int step = 0; step < reported && pluginProgress != nullptr; ++step)
        pluginProgress->progress(step, reported + 1);
    }
    {
      std::unique_lock<std::mutex> lock(mutex);
      ++started;
      runner = std::this_thread::get_id();
      blockedNow = true;
      changed.notify_all();
      // A forgotten release must not hang the test binary.
      changed.wait_for(lock, std::chrono::minutes(2), [] { return released; });
      blockedNow = false;
    }
    int i = 0;
    for (const tlp::node &n : graph->nodes())
      result->setNodeValue(n, tlp::Coord(10.f * i++, 0.f, 0.f));
    return true;
  }
};
PLUGIN(BlockingTestLayout)

} // namespace

namespace vvtest {

const char *const BlockingLayout::NAME = "Blocking Test Layout";
const char *const BlockingLayout::REPORTED_STEPS = "reported steps";

void BlockingLayout::reset() {
  std::lock_guard<std::mutex> lock(mutex);
  released = false;
  started = 0;
}

bool BlockingLayout::blocked() {
  std::lock_guard<std::mutex> lock(mutex);
  return blockedNow;
}

int BlockingLayout::runs() {
  std::lock_guard<std::mutex> lock(mutex);
  return started;
}

std::thread::id BlockingLayout::thread() {
  std::lock_guard<std::mutex> lock(mutex);
  return runner;
}

void BlockingLayout::release() {
  std::lock_guard<std::mutex> lock(mutex);
  released = true;
  changed.notify_all();
}

bool BlockingLayout::releaseAndWait(int limitMs) {
  release();
  if (!vvtest::waitFor([] { return !vvplatform::workerBusy(); }, limitMs))
    return false;
  // The end of the last job (which releases the hold on Tulip's observers
  // taken for it) is an event posted before the worker went idle.
  return vvtest::settle(limitMs);
}

} // namespace vvtest
