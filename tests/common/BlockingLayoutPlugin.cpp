// The plug-in "Blocking Test Layout" (see BlockingLayout.h), a library of its
// own so that the layout program loads it as the application does its
// plug-ins.  It tells the test how it runs through files in the folder
// BlockingLayout.h names, which the test binary and its layout program
// both find: the program is the test binary's child.
#include "BlockingLayoutFiles.h"

#include <tulip/LayoutProperty.h>
#include <tulip/PropertyAlgorithm.h>

#include <chrono>
#include <fstream>

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace {

// Waits until the test releases the plug-in (its release file appears in
// folder) or limit has passed; true when released.
bool waitForRelease(const std::string &folder, std::chrono::milliseconds limit) {
  using namespace vvtest::blockingfiles;
  const std::string released = folder + "/" + RELEASED;
  const int events = inotify_init1(IN_CLOEXEC);
  if (events < 0)
    return exists(released);
  inotify_add_watch(events, folder.c_str(), IN_CREATE | IN_MOVED_TO | IN_CLOSE_WRITE);
  const auto until = std::chrono::steady_clock::now() + limit;
  while (!exists(released)) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        until - std::chrono::steady_clock::now());
    if (left.count() <= 0)
      break;
    pollfd look{events, POLLIN, 0};
    if (poll(&look, 1, int(left.count())) > 0) {
      char buffer[4096];
      (void)!read(events, buffer, sizeof buffer);
    }
  }
  close(events);
  return exists(released);
}

class BlockingTestLayout : public tlp::LayoutAlgorithm {
public:
  PLUGININFORMATION("Blocking Test Layout", "Velmora Viz", "2026",
                    "Reports nothing and waits until released", "1.0", "")
  explicit BlockingTestLayout(const tlp::PluginContext *context) : tlp::LayoutAlgorithm(context) {
    addInParameter<int>(vvtest::blockingfiles::REPORTED_STEPS,
                        "Steps reported before blocking, with the nodes on a diagonal", "0");
    addInParameter<int>(vvtest::blockingfiles::REPORT_EVERY,
                        "Milliseconds between steps reported until stopped or released, with "
                        "the nodes on a diagonal",
                        "0");
    addInParameter<bool>(vvtest::blockingfiles::CRASH, "Ends its program at once", "false");
    addInParameter<tlp::LayoutProperty>(vvtest::blockingfiles::INPUT,
                                        "The positions to start from", "viewLayout");
    addInParameter<bool>(vvtest::blockingfiles::CHECK_INPUT,
                         "Fails when writing its result changes the positions to start from",
                         "false");
  }
  bool run() override {
    using namespace vvtest::blockingfiles;
    // The test binary that ran this program (or this binary itself).
    const std::string folder = folderOf(getppid() != 1 && !exists(folderOf(getpid()))
                                            ? getppid()
                                            : getpid());
    int reported = 0, every = 0;
    bool crash = false;
    if (dataSet != nullptr) {
      dataSet->get(REPORTED_STEPS, reported);
      dataSet->get(REPORT_EVERY, every);
      dataSet->get(CRASH, crash);
    }
    std::ofstream(folder + "/" + RUNS, std::ios::app) << getpid() << std::endl;
    if (crash)
      std::abort();
    tlp::LayoutProperty *input = nullptr;
    bool checkInput = false;
    if (dataSet != nullptr) {
      dataSet->get(INPUT, input);
      dataSet->get(CHECK_INPUT, checkInput);
    }
    // As Tulip's plug-ins do when not given the property.
    if (input == nullptr && graph->existProperty("viewLayout"))
      input = graph->getProperty<tlp::LayoutProperty>("viewLayout");
    if (checkInput && input != nullptr) {
      const tlp::node first = graph->getOneNode();
      const tlp::Coord start = input->getNodeValue(first);
      result->setNodeValue(first, start + tlp::Coord(1, 1, 1));
      if (input->getNodeValue(first) != start) {
        pluginProgress->setError("writing the result moved the positions to start from");
        return false;
      }
    }
    if (reported > 0 || every > 0) {
      int i = 0;
      for (const tlp::node &n : graph->nodes()) {
        result->setNodeValue(n, tlp::Coord(float(i), 2.f * i, 0.f));
        ++i;
      }
      for (int step = 0; step < reported && pluginProgress != nullptr; ++step)
        pluginProgress->progress(step, reported + 1);
    }
    // Like GEM, which looks at "Stop" only when it reports, long apart: a
    // step lasts `every` milliseconds unless the test releases it first.
    for (int step = 0; every > 0 && pluginProgress != nullptr; ++step) {
      std::ofstream(folder + "/" + REPORTS, std::ios::app) << step << std::endl;
      if (pluginProgress->progress(step, step + 2) != tlp::TLP_CONTINUE)
        return true;
      if (waitForRelease(folder, std::chrono::milliseconds(every)))
        break;
    }
    std::ofstream(folder + "/" + BLOCKED) << getpid() << std::endl;
    // A forgotten release must not hang the test binary.
    waitForRelease(folder, std::chrono::minutes(2));
    std::remove((folder + "/" + BLOCKED).c_str());
    std::ofstream(folder + "/" + FINISHED, std::ios::app) << getpid() << std::endl;
    int i = 0;
    for (const tlp::node &n : graph->nodes())
      result->setNodeValue(n, tlp::Coord(10.f * i++, 0.f, 0.f));
    return true;
  }
};
PLUGIN(BlockingTestLayout)

} // namespace
