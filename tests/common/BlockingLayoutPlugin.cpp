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
#include <thread>

#include <unistd.h>

namespace {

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
    // Like GEM, which looks at "Stop" only when it reports, long apart.
    for (int step = 0; every > 0 && pluginProgress != nullptr && !exists(folder + "/" + RELEASED);
         ++step) {
      std::ofstream(folder + "/" + REPORTS, std::ios::app) << step << std::endl;
      if (pluginProgress->progress(step, step + 2) != tlp::TLP_CONTINUE)
        return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(every));
    }
    std::ofstream(folder + "/" + BLOCKED) << getpid() << std::endl;
    // A forgotten release must not hang the test binary.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (!exists(folder + "/" + RELEASED) && std::chrono::steady_clock::now() < giveUp)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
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
