// Tulip runs property algorithms through one table of the runs in progress,
// shared by the whole process and changed without a lock, and a plug-in run
// on the worker (one built into the program) may go through it too.  So no
// property algorithm runs on the GUI thread while the worker runs a job,
// even one the user gave up after "Stop": an algorithm menu run waits
// for the worker behind its progress, which says so and can be cancelled;
// the Document View's own layout, which has no progress, comes once the
// worker is free; a layout run without a progress queues on the worker.
#include "BlockingLayout.h"
#include "DocumentView.h"
#include "LayoutOnCopy.h"
#include "QtProgress.h"
#include "RunProbes.h"
#include "TestSupport.h"
#include "VelmoraVizAlgorithmTools.h"
#include "WorkerThread.h"

#include <QApplication>
#include <QGraphicsView>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <tulip/BooleanProperty.h>
#include <tulip/DoubleProperty.h>
#include <tulip/GlGraphComposite.h>
#include <tulip/GlGraphInputData.h>
#include <tulip/GlMainWidget.h>
#include <tulip/GlScene.h>
#include <tulip/Graph.h>
#include <tulip/LayoutProperty.h>
#include <tulip/PropertyAlgorithm.h>
#include <tulip/SimplePluginProgress.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

using vvtest::BlockingLayout;
using vvtest::Every;

namespace {

// How a run began: on which thread, and whether the worker still had a job
// (the held one included) or the held job was still held.
struct Start {
  std::thread::id thread;
  bool workerBusy;
  bool blocked;
};

std::mutex startsMutex;
std::vector<Start> starts;

// The job that holds the worker, while it does, and its thread.
std::atomic<bool> held{false};
std::thread::id holder;

void noteStart() {
  Start start{std::this_thread::get_id(), vvplatform::workerBusy(), held.load()};
  std::lock_guard<std::mutex> lock(startsMutex);
  starts.push_back(start);
}

std::vector<Start> startsSoFar() {
  std::lock_guard<std::mutex> lock(startsMutex);
  return starts;
}

void forgetStarts() {
  std::lock_guard<std::mutex> lock(startsMutex);
  starts.clear();
}

// A measure and a layout that note how they began, then give every node 7
// (the layout: node i at (0, i, 0)).
class ProbeTestMeasure : public tlp::DoubleAlgorithm {
public:
  PLUGININFORMATION("Probe Test Measure", "Velmora Viz", "2026", "Notes where it runs", "1.0", "")
  explicit ProbeTestMeasure(const tlp::PluginContext *context) : tlp::DoubleAlgorithm(context) {}
  bool run() override {
    noteStart();
    result->setAllNodeValue(7);
    return true;
  }
};
PLUGIN(ProbeTestMeasure)

class ProbeTestLayout : public tlp::LayoutAlgorithm {
public:
  PLUGININFORMATION("Probe Test Layout", "Velmora Viz", "2026", "Notes where it runs", "1.0", "")
  explicit ProbeTestLayout(const tlp::PluginContext *context) : tlp::LayoutAlgorithm(context) {}
  bool run() override {
    noteStart();
    int i = 0;
    for (const tlp::node &n : graph->nodes())
      result->setNodeValue(n, tlp::Coord(0.f, float(i++), 0.f));
    return true;
  }
};
PLUGIN(ProbeTestLayout)

// Notes how the first change it hears began (the Document View's layout
// plug-in writing the tiles' positions).
class FirstChange : public tlp::Observable {
public:
  bool heard = false;
  void treatEvent(const tlp::Event &) override {
    if (!heard)
      noteStart();
    heard = true;
  }
};

// The progress dialog of an algorithm run, once it shows that it waits for
// the worker.
tlp::QtProgress *waitingAlgorithmProgress() {
  for (QWidget *widget : QApplication::topLevelWidgets())
    if (auto *progress = qobject_cast<tlp::QtProgress *>(widget))
      if (progress->isVisible() &&
          progress->commentLabel()->text().contains("Waiting for a stopped run to end"))
        return progress;
  return nullptr;
}

class TulipRunner : public ::testing::Test {
protected:
  void SetUp() override {
    BlockingLayout::reset();
    forgetStarts();
    graph.reset(tlp::newGraph());
    graph->addNodes(6, nodes);
    for (size_t i = 1; i < nodes.size(); ++i)
      graph->addEdge(nodes[i - 1], nodes[i]);
    // Every node shows a tile in a Document View.
    graph->getProperty<tlp::BooleanProperty>("viewSelection")->setAllNodeValue(true);
    layout = graph->getLocalProperty<tlp::LayoutProperty>("viewLayout");
  }

  void TearDown() override {
    // Never leave the worker held for the next test.
    EXPECT_TRUE(BlockingLayout::releaseAndWait());
  }

  // A job the user stopped that goes on holding the worker until the test
  // releases it (as a plug-in built into the program would).
  void holdTheWorkerAfterAStop() {
    tlp::SimplePluginProgress progress;
    Every presser(5, [&]() {
      if (held && progress.state() == tlp::TLP_CONTINUE)
        progress.stop();
    });
    vvplatform::runOnWorker(
        "Holding the worker",
        [](vvplatform::WorkerProgress &) {
          holder = std::this_thread::get_id();
          held = true;
          // A forgotten release must not hang the test binary.
          BlockingLayout::waitUntilReleased();
          held = false;
        },
        &progress, 0);
    ASSERT_EQ(tlp::TLP_STOP, progress.state());
    ASSERT_TRUE(held);
    ASSERT_TRUE(vvplatform::workerBusy());
  }

  std::unique_ptr<tlp::Graph> graph;
  std::vector<tlp::node> nodes;
  tlp::LayoutProperty *layout = nullptr;
};

// A Document View shown on the screen, bound to no graph yet.
struct ShownDocumentView {
  DocumentView *view = new DocumentView(nullptr);
  QGraphicsView *panel = nullptr;
  ShownDocumentView() {
    view->setupUi();
    panel = view->graphicsView();
    panel->resize(600, 400);
    panel->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(panel));
  }
  ~ShownDocumentView() {
    delete view;
    delete panel;
  }
  tlp::LayoutProperty *tilesLayout() const {
    return view->getPreviewWidget()
        ->getScene()
        ->getGlGraphComposite()
        ->getInputData()
        ->getElementLayout();
  }
};

} // namespace

TEST_F(TulipRunner, NoRunFromTheGuiThreadEntersTulipsRunnerWhileTheWorkerStillRunsAStoppedJob) {
  ShownDocumentView shown;
  FirstChange tilesMoved;
  bool measured = false;
  vvplatform::LayoutRunResult laidOut;
  unsigned int layoutsBefore = 0;
  const struct {
    const char *name;
    // Starts the run; returns when the call that starts it returns.
    std::function<void()> start;
    // Whether the run is seen waiting for the worker (then let go).
    std::function<bool()> waiting;
    // Whether the run has come to its end, as the user sees it.
    std::function<bool()> done;
    bool onTheWorker;
  } roads[] = {
      {"an algorithm menu run",
       [&]() {
         measured = VelmoraVizAlgorithmTools::changeProperty<tlp::DoubleProperty>(
             graph.get(), nullptr, "Probe Test Measure", "probe", false, true);
       },
       []() { return waitingAlgorithmProgress() != nullptr; },
       [&]() {
         return measured && graph->existProperty("probe") &&
                graph->getProperty<tlp::DoubleProperty>("probe")->getNodeValue(nodes[3]) == 7;
       },
       false},
      {"the Document View's layout of its tiles",
       [&]() {
         layoutsBefore = shown.view->layoutRuns();
         shown.view->setGraph(graph.get());
         // A layout made inside the call began as the call did.
         if (shown.view->layoutRuns() != layoutsBefore)
           noteStart();
         shown.tilesLayout()->addListener(&tilesMoved);
       },
       // Nothing waits: the layout is put off.
       []() { return true; },
       [&]() { return shown.view->layoutRuns() == layoutsBefore + 1; }, false},
      {"a layout run without a progress",
       [&]() {
         laidOut = vvplatform::runLayoutOnCopy(graph.get(), "Probe Test Layout", layout, nullptr,
                                               nullptr);
       },
       // The host knows of the run while it waits.
       []() { return vvplatform::ActiveRun::any(); },
       [&]() {
         return laidOut.end == vvplatform::LayoutRunEnd::Finished &&
                layout->getNodeValue(nodes[4]) == tlp::Coord(0, 4, 0);
       },
       true},
  };
  const std::thread::id gui = std::this_thread::get_id();
  for (const auto &road : roads) {
    SCOPED_TRACE(road.name);
    BlockingLayout::reset();
    forgetStarts();
    holdTheWorkerAfterAStop();
    const std::thread::id worker = holder;
    bool seenWaiting = false;
    Every releaser(5, [&]() {
      if (!seenWaiting && road.waiting()) {
        seenWaiting = true;
        BlockingLayout::release();
      }
    });
    road.start();
    const std::vector<Start> whenStarted = startsSoFar();
    // A run put off has not begun while the stopped job holds the worker.
    if (!road.onTheWorker && !seenWaiting)
      EXPECT_TRUE(whenStarted.empty());
    BlockingLayout::release();
    EXPECT_TRUE(vvtest::waitFor(road.done, 60000));
    ASSERT_TRUE(BlockingLayout::releaseAndWait());

    const std::vector<Start> all = startsSoFar();
    ASSERT_EQ(1u, all.size());
    EXPECT_FALSE(all[0].blocked);
    if (road.onTheWorker) {
      EXPECT_EQ(worker, all[0].thread);
    } else {
      EXPECT_EQ(gui, all[0].thread);
      EXPECT_FALSE(all[0].workerBusy);
    }
    shown.tilesLayout()->removeListener(&tilesMoved);
  }
}

TEST_F(TulipRunner, AnAlgorithmRunWaitingForTheWorkerEndsAtOnceOnCancelOrStopWithoutRunning) {
  const struct {
    const char *button;
    tlp::ProgressState state;
  } presses[] = {{"Cancel", tlp::TLP_CANCEL}, {"Stop", tlp::TLP_STOP}};
  for (const auto &press : presses) {
    SCOPED_TRACE(press.button);
    BlockingLayout::reset();
    forgetStarts();
    holdTheWorkerAfterAStop();
    bool pressed = false;
    bool activeWhileWaiting = false;
    Every presser(5, [&]() {
      tlp::QtProgress *progress = waitingAlgorithmProgress();
      if (pressed || progress == nullptr)
        return;
      pressed = true;
      activeWhileWaiting = vvplatform::ActiveRun::any();
      (press.state == tlp::TLP_CANCEL ? progress->cancelButton() : progress->stopButton())->click();
    });
    EXPECT_FALSE(VelmoraVizAlgorithmTools::changeProperty<tlp::DoubleProperty>(
        graph.get(), nullptr, "Probe Test Measure", "probe", false, true));
    // The wait ended while the stopped job still held the worker.
    EXPECT_TRUE(pressed);
    EXPECT_TRUE(activeWhileWaiting);
    EXPECT_TRUE(held);
    EXPECT_FALSE(vvplatform::ActiveRun::any());
    ASSERT_TRUE(BlockingLayout::releaseAndWait());
    QCoreApplication::processEvents();
    EXPECT_TRUE(startsSoFar().empty());
    EXPECT_FALSE(graph->existProperty("probe"));
  }
}

TEST_F(TulipRunner, TheDocumentViewsLayoutPutOffIsDroppedWithTheView) {
  holdTheWorkerAfterAStop();
  {
    ShownDocumentView shown;
    shown.view->setGraph(graph.get());
    EXPECT_EQ(0u, shown.view->layoutRuns());
  }
  ASSERT_TRUE(BlockingLayout::releaseAndWait());
  // What was put off for the view goes with it.
  QCoreApplication::processEvents();
  EXPECT_FALSE(vvplatform::workerBusy());
}

TEST_F(TulipRunner, ALayoutRunWithoutAProgressThatTheHostCancelsWhileItWaitsLeavesTheLayout) {
  holdTheWorkerAfterAStop();
  layout->setAllNodeValue(tlp::Coord(3, 3, 0));
  bool cancelled = false;
  Every canceller(5, [&]() {
    if (!cancelled && vvplatform::ActiveRun::any()) {
      cancelled = true;
      vvplatform::ActiveRun::cancelAll();
    }
  });
  vvplatform::LayoutRunResult run =
      vvplatform::runLayoutOnCopy(graph.get(), "Probe Test Layout", layout, nullptr, nullptr);
  EXPECT_TRUE(cancelled);
  EXPECT_EQ(vvplatform::LayoutRunEnd::Cancelled, run.end);
  EXPECT_FALSE(run.positionsApplied);
  ASSERT_TRUE(BlockingLayout::releaseAndWait());
  EXPECT_TRUE(startsSoFar().empty());
  for (const tlp::node &n : nodes)
    EXPECT_EQ(tlp::Coord(3, 3, 0), layout->getNodeValue(n));
}
