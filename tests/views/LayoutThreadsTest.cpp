// Layout runs go through one road: the plug-in works on a private copy on
// the worker thread, so that the user's graph hears nothing off the GUI
// thread; "Stop" and "Cancel" end the run for the user while the plug-in
// still runs, and the drawing is the previous one or the reached one, never
// every node at one point.
#include "BlockingLayout.h"
#include "FM3GraphFactory.h"
#include "GemFrickGraphFactory.h"
#include "LayoutOnCopy.h"
#include "LayoutRun.h"
#include "RunProbes.h"
#include "SimpleTulipLayoutPluginGraphFactory.h"
#include "TestSupport.h"
#include "VelmoraVizConstants.h"
#include "WorkerThread.h"

#include <QTimer>

#include <tulip/Graph.h>
#include <tulip/LayoutProperty.h>
#include <tulip/Observable.h>
#include <tulip/SimplePluginProgress.h>
#include <tulip/SizeProperty.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <thread>

using vvtest::BlockingLayout;
using vvtest::Every;
using vvtest::RecordingProgress;

namespace {

// A network of `components` parts, each a chain of `size` nodes with a few
// cross links, with node sizes, under a root: the drawing graph is a clone
// of the root with a local "viewLayout", as a network's drawing graph is,
// and its first `pathways` parts are sub-graphs "p0", "p1", ...
struct DisconnectedNetwork {
  std::unique_ptr<tlp::Graph> root{tlp::newGraph()};
  tlp::Graph *drawing = nullptr;

  DisconnectedNetwork(unsigned int components, unsigned int size, unsigned int pathways = 0) {
    std::mt19937 random(11);
    tlp::SizeProperty *sizes = root->getLocalProperty<tlp::SizeProperty>(VIEWSIZE);
    std::vector<std::vector<tlp::node>> parts(components);
    for (auto &part : parts) {
      root->addNodes(size, part);
      for (unsigned int i = 1; i < size; ++i) {
        root->addEdge(part[i - 1], part[i]);
        if (i % 4 == 0)
          root->addEdge(part[i], part[random() % i]);
      }
      for (tlp::node n : part)
        sizes->setNodeValue(n, tlp::Size(1 + random() % 3, 1 + random() % 3, 1));
    }
    drawing = root->addCloneSubGraph("drawing");
    drawing->getLocalProperty<tlp::LayoutProperty>(VIEWLAYOUT);
    for (unsigned int p = 0; p < pathways && p < components; ++p) {
      tlp::Graph *pathway = drawing->addSubGraph("p" + std::to_string(p));
      pathway->addNodes(parts[p]);
      for (tlp::node n : parts[p])
        for (tlp::edge e : drawing->getOutEdges(n))
          pathway->addEdge(e);
    }
  }
  tlp::LayoutProperty *layout() const {
    return drawing->getLocalProperty<tlp::LayoutProperty>(VIEWLAYOUT);
  }
  std::vector<tlp::Coord> positions() const {
    std::vector<tlp::Coord> result;
    for (tlp::node n : drawing->nodes())
      result.push_back(layout()->getNodeValue(n));
    return result;
  }
  // Some nodes far larger than the edges are long, as the metabolites of a
  // styled network: FM^3 leaves them overlapping.
  void enlargeSome() const {
    tlp::SizeProperty *sizes = root->getLocalProperty<tlp::SizeProperty>(VIEWSIZE);
    const std::vector<tlp::node> &nodes = drawing->nodes();
    for (size_t i = 0; i < nodes.size(); i += 3)
      sizes->setNodeValue(nodes[i], tlp::Size(40, 25, 1));
  }
  // Node i on a circle: a drawing the user had before.
  void drawOnACircle() const {
    const std::vector<tlp::node> &nodes = drawing->nodes();
    for (size_t i = 0; i < nodes.size(); ++i) {
      const double angle = 2 * M_PI * i / nodes.size();
      layout()->setNodeValue(nodes[i], tlp::Coord(100 * std::cos(angle), 100 * std::sin(angle), 0));
    }
  }
};

// Notes the thread of every event it hears, as a listener and as an
// observer.
class ThreadRecorder : public tlp::Observable {
public:
  std::atomic<int> calls{0};
  std::atomic<int> offTheGuiThread{0};
  const std::thread::id gui = std::this_thread::get_id();

  void listenTo(tlp::Observable *observed) {
    observed->addListener(this);
    observed->addObserver(this);
    watched.push_back(observed);
  }
  ~ThreadRecorder() override {
    for (tlp::Observable *observed : watched) {
      observed->removeListener(this);
      observed->removeObserver(this);
    }
  }
  void treatEvent(const tlp::Event &) override {
    note();
  }
  void treatEvents(const std::vector<tlp::Event> &) override {
    note();
  }

private:
  void note() {
    ++calls;
    if (std::this_thread::get_id() != gui)
      ++offTheGuiThread;
  }
  std::vector<tlp::Observable *> watched;
};

struct RoadCase {
  const char *name;
  std::function<void(DisconnectedNetwork &, tlp::PluginProgress *)> run;
};

} // namespace

TEST(LayoutRoad, NoListenerOfTheUsersGraphHearsFromTheWorkerAndThePositionsComeBack) {
  const RoadCase cases[] = {
      {"Gem Frick 2D Layout",
       [](DisconnectedNetwork &net, tlp::PluginProgress *progress) {
         tlp::DataSet settings;
         GemFrickGraphFactory(false).draw(net.drawing, settings, net.layout(), progress);
       }},
      {"FM3 Layout (fast)",
       [](DisconnectedNetwork &net, tlp::PluginProgress *progress) {
         tlp::DataSet settings;
         FM3GraphFactory().draw(net.drawing, settings, net.layout(), progress);
       }},
      {"Metabolic Network Layout",
       [](DisconnectedNetwork &net, tlp::PluginProgress *progress) {
         tlp::DataSet parameters;
         parameters.set("pathways", std::string("p0_p1_p2"));
         std::string error;
         EXPECT_TRUE(
             net.drawing->applyAlgorithm("Metabolic Network Layout", error, &parameters, progress))
             << error;
       }},
  };
  for (const RoadCase &road : cases) {
    SCOPED_TRACE(road.name);
    DisconnectedNetwork net(40, 25, 3);
    tlp::SizeProperty *sizes = net.root->getLocalProperty<tlp::SizeProperty>(VIEWSIZE);
    ThreadRecorder recorder;
    recorder.listenTo(net.root.get());
    recorder.listenTo(net.drawing);
    recorder.listenTo(net.layout());
    recorder.listenTo(sizes);
    // The GUI thread goes on changing what the plug-ins read.
    const tlp::node changed = net.drawing->getOneNode();
    int writes = 0;
    Every writer(3, [&]() { sizes->setNodeValue(changed, tlp::Size(1 + (++writes % 2), 1, 1)); });
    RecordingProgress progress;
    road.run(net, &progress);
    writer.timer.stop();
    ASSERT_TRUE(BlockingLayout::releaseAndWait());

    EXPECT_EQ(0, recorder.offTheGuiThread.load()) << recorder.calls.load() << " calls";
    EXPECT_GT(recorder.calls.load(), 0);
    EXPECT_TRUE(vvplatform::isUsableDrawing(net.drawing, net.layout()));
  }
}

TEST(LayoutRoad, EveryWayOfRunningALayoutGivesTheSameDrawing) {
  // FM^3, the overlap removal and the packing after it: what the overlap
  // removal and the packing read is what the run before left, apart from
  // what they write, as when Tulip runs them.
  auto drawWithFm3 = [](tlp::PluginProgress *progress) {
    DisconnectedNetwork net(6, 12);
    net.enlargeSome();
    tlp::DataSet settings;
    FM3GraphFactory().draw(net.drawing, settings, net.layout(), progress);
    return net.positions();
  };
  const struct {
    const char *name;
    std::function<std::vector<tlp::Coord>()> draw;
  } ways[] = {
      {"on the worker behind a progress",
       [&]() {
         RecordingProgress progress;
         return drawWithFm3(&progress);
       }},
      {"on the worker without a progress", [&]() { return drawWithFm3(nullptr); }},
      {"in place, inside a job already on the worker",
       [&]() {
         auto positions = std::make_shared<std::vector<tlp::Coord>>();
         RecordingProgress progress;
         EXPECT_EQ(vvplatform::WorkerRunEnd::Finished,
                   vvplatform::runOnWorker(
                       "FM3 Layout (fast)",
                       [positions, drawWithFm3](vvplatform::WorkerProgress &onTheWorker) {
                         *positions = drawWithFm3(&onTheWorker);
                       },
                       &progress));
         return *positions;
       }},
      {"Tulip's plug-ins as Tulip runs them, each into a new property",
       [&]() {
         DisconnectedNetwork net(6, 12);
         net.enlargeSome();
         tlp::Graph *g = net.drawing;
         tlp::LayoutProperty placed(g), separated(g), packed(g);
         std::string error;
         tlp::DataSet fm3, overlap, packing;
         fm3.set("Node Size", g->getProperty<tlp::SizeProperty>("viewSize"));
         fm3.set("Unit edge length", 10.0);
         placed.copy(net.layout());
         EXPECT_TRUE(g->applyPropertyAlgorithm("FM^3 (OGDF)", &placed, error, &fm3));
         overlap.set("layout", &placed);
         separated.copy(&placed);
         EXPECT_TRUE(g->applyPropertyAlgorithm("Fast Overlap Removal", &separated, error,
                                               &overlap));
         packing.set("coordinates", &separated);
         packed.copy(&separated);
         EXPECT_TRUE(g->applyPropertyAlgorithm("Connected Component Packing", &packed, error,
                                               &packing));
         net.layout()->copy(&packed);
         return net.positions();
       }},
  };
  std::vector<tlp::Coord> first;
  for (const auto &way : ways) {
    SCOPED_TRACE(way.name);
    const std::vector<tlp::Coord> positions = way.draw();
    ASSERT_EQ(6u * 12u, positions.size());
    EXPECT_TRUE(vvplatform::isUsableDrawing(positions));
    if (first.empty())
      first = positions;
    else
      EXPECT_EQ(first, positions);
  }
}

TEST(LayoutRoad, StopAndCancelEndTheRunWhileThePluginStillRunsAndKeepThePreviousDrawing) {
  const struct {
    tlp::ProgressState press;
    const char *said;
  } cases[] = {{tlp::TLP_STOP, vvplatform::LAYOUT_STOPPED_KEPT},
               {tlp::TLP_CANCEL, vvplatform::LAYOUT_CANCELLED_KEPT}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.said);
    BlockingLayout::reset();
    DisconnectedNetwork net(3, 10);
    net.drawOnACircle();
    const std::vector<tlp::Coord> before = net.positions();
    RecordingProgress progress;
    bool endedUnderThePlugin = false;
    Every presser(5, [&]() {
      if (BlockingLayout::blocked() && progress.state() == tlp::TLP_CONTINUE) {
        if (c.press == tlp::TLP_STOP)
          progress.stop();
        else
          progress.cancel();
      }
    });
    tlp::DataSet settings;
    SimpleTulipLayoutPluginGraphFactory factory(BlockingLayout::NAME, false);
    EXPECT_EQ(net.drawing, factory.draw(net.drawing, settings, net.layout(), &progress));
    presser.timer.stop();
    // After "Cancel" the wait ended first; the program ends right after.
    endedUnderThePlugin = vvtest::waitFor([] { return BlockingLayout::endedWhileBlocked(); });

    // The run ended for the user while the plug-in was still blocked: its
    // program was ended under it.
    EXPECT_TRUE(endedUnderThePlugin);
    EXPECT_NE(getpid(), BlockingLayout::process());
    EXPECT_EQ(c.press, progress.state());
    EXPECT_TRUE(progress.said(c.said));
    EXPECT_EQ(before, net.positions());
    // Its late result is dropped.
    ASSERT_TRUE(BlockingLayout::releaseAndWait());
    EXPECT_EQ(before, net.positions());
  }
}

// Where "Blocking Test Layout" lays the nodes before it reports.
std::vector<tlp::Coord> diagonal(size_t nodes) {
  std::vector<tlp::Coord> positions;
  for (size_t i = 0; i < nodes; ++i)
    positions.emplace_back(float(i), 2.f * i, 0.f);
  return positions;
}

TEST(LayoutRoad, AStopDuringALongStepKeepsThePositionsThePluginReportedWithoutWaitingForIt) {
  BlockingLayout::reset();
  DisconnectedNetwork net(3, 10);
  net.drawOnACircle();
  RecordingProgress progress;
  Every presser(5, [&]() {
    if (BlockingLayout::blocked() && progress.state() == tlp::TLP_CONTINUE)
      progress.stop();
  });
  tlp::DataSet parameters;
  parameters.set(BlockingLayout::REPORTED_STEPS, 3);
  vvplatform::LayoutRunResult result = vvplatform::runLayoutOnCopy(
      net.drawing, BlockingLayout::NAME, net.layout(), &parameters, &progress);
  const bool endedUnderThePlugin = BlockingLayout::endedWhileBlocked();
  presser.timer.stop();

  // The run ended for the user inside the plug-in's long step (its program
  // ended under it), with the positions it had reported.
  EXPECT_TRUE(endedUnderThePlugin);
  EXPECT_EQ(vvplatform::LayoutRunEnd::Stopped, result.end);
  EXPECT_TRUE(result.positionsApplied);
  EXPECT_TRUE(progress.said(vvplatform::LAYOUT_STOPPED_REACHED));
  const std::vector<tlp::Coord> reported = diagonal(net.drawing->numberOfNodes());
  EXPECT_EQ(reported, net.positions());
  // What the plug-in does after the stop is dropped.
  ASSERT_TRUE(BlockingLayout::releaseAndWait());
  EXPECT_EQ(reported, net.positions());
}

TEST(LayoutRoad, StopEndsAPluginThatReportsLongApartBeforeItsNextReport) {
  BlockingLayout::reset();
  DisconnectedNetwork net(3, 10);
  net.drawOnACircle();
  RecordingProgress progress;
  int reportsAtStop = -1;
  Every presser(5, [&]() {
    if (BlockingLayout::reports() >= 2 && progress.state() == tlp::TLP_CONTINUE) {
      reportsAtStop = BlockingLayout::reports();
      progress.stop();
    }
  });
  tlp::DataSet parameters;
  // Far more than "Stop" may take to answer.
  parameters.set(BlockingLayout::REPORT_EVERY, 1500);
  vvplatform::LayoutRunResult result = vvplatform::runLayoutOnCopy(
      net.drawing, BlockingLayout::NAME, net.layout(), &parameters, &progress);
  const int reportsAtTheEnd = BlockingLayout::reports();
  presser.timer.stop();

  // The run ended before the plug-in looked at "Stop" again, with the
  // positions it had reported.
  EXPECT_EQ(reportsAtStop, reportsAtTheEnd);
  EXPECT_EQ(vvplatform::LayoutRunEnd::Stopped, result.end);
  EXPECT_TRUE(progress.said(vvplatform::LAYOUT_STOPPED_REACHED));
  const std::vector<tlp::Coord> reported = diagonal(net.drawing->numberOfNodes());
  EXPECT_EQ(reported, net.positions());
  ASSERT_TRUE(BlockingLayout::releaseAndWait());
  EXPECT_EQ(reported, net.positions());
}

TEST(LayoutRoad, APluginReadsThePositionsToStartFromApartFromWhatItWrites) {
  BlockingLayout::reset();
  BlockingLayout::release();
  DisconnectedNetwork net(2, 5);
  net.drawOnACircle();
  // "Fast Overlap Removal" and the packing read "viewLayout" by default, as
  // this plug-in does, while they write the drawing's "viewLayout".
  tlp::DataSet parameters;
  parameters.set(BlockingLayout::CHECK_INPUT, true);
  RecordingProgress progress;
  vvplatform::LayoutRunResult result = vvplatform::runLayoutOnCopy(
      net.drawing, BlockingLayout::NAME, net.layout(), &parameters, &progress);
  EXPECT_EQ(vvplatform::LayoutRunEnd::Finished, result.end) << result.error;
  ASSERT_TRUE(BlockingLayout::releaseAndWait());
}

TEST(LayoutRoad, APluginThatEndsItsProgramFailsTheRunAndTheNextRunWorks) {
  BlockingLayout::reset();
  DisconnectedNetwork net(3, 10);
  net.drawOnACircle();
  const std::vector<tlp::Coord> before = net.positions();
  RecordingProgress progress;
  tlp::DataSet parameters;
  parameters.set(BlockingLayout::CRASH, true);
  vvplatform::LayoutRunResult crashed = vvplatform::runLayoutOnCopy(
      net.drawing, BlockingLayout::NAME, net.layout(), &parameters, &progress);
  EXPECT_EQ(vvplatform::LayoutRunEnd::Failed, crashed.end);
  EXPECT_NE(std::string::npos, crashed.error.find("ended during the run")) << crashed.error;
  EXPECT_EQ(before, net.positions());

  BlockingLayout::release();
  RecordingProgress again;
  vvplatform::LayoutRunResult next =
      vvplatform::runLayoutOnCopy(net.drawing, BlockingLayout::NAME, net.layout(), nullptr, &again);
  EXPECT_EQ(vvplatform::LayoutRunEnd::Finished, next.end) << next.error;
  EXPECT_EQ(tlp::Coord(10, 0, 0), net.layout()->getNodeValue(net.drawing->nodes()[1]));
  ASSERT_TRUE(BlockingLayout::releaseAndWait());
}

TEST(LayoutRoad, TheNextRunWaitsForTheWorkerAndSaysSo) {
  BlockingLayout::reset();
  DisconnectedNetwork net(3, 10);
  net.drawOnACircle();
  {
    // A job given up that goes on holding the worker until released (a
    // layout plug-in built into the program would run so).
    std::atomic<bool> held{false};
    RecordingProgress cancelled;
    Every presser(5, [&]() {
      if (held)
        cancelled.cancel();
    });
    EXPECT_EQ(vvplatform::WorkerRunEnd::Abandoned,
              vvplatform::runOnWorker(
                  "Holding the worker",
                  [&held](vvplatform::WorkerProgress &) {
                    held = true;
                    BlockingLayout::waitUntilReleased();
                  },
                  &cancelled));
    ASSERT_TRUE(vvplatform::workerBusy());
  }
  // The next run waits for it, and its progress says so until the job is
  // let go.
  RecordingProgress next;
  Every releaser(5, [&]() {
    if (next.said("Waiting for a stopped run to end"))
      BlockingLayout::release();
  });
  net.layout()->setAllNodeValue(tlp::Coord(0, 0, 0));
  std::string error;
  EXPECT_TRUE(applyLayoutAlgorithm(net.drawing, "Circular", net.layout(), error, nullptr, &next))
      << error;
  EXPECT_TRUE(next.said("Waiting for a stopped run to end: Holding the worker"));
  EXPECT_EQ(tlp::TLP_CONTINUE, next.state());
  EXPECT_TRUE(vvplatform::isUsableDrawing(net.drawing, net.layout()));
  ASSERT_TRUE(BlockingLayout::releaseAndWait());
}

TEST(LayoutRoad, TheProgressMovesWhileAPluginThatReportsNothingRuns) {
  BlockingLayout::reset();
  DisconnectedNetwork net(2, 10);
  RecordingProgress progress;
  // Let go once the progress was given a busy bar and the time ten times
  // over while the plug-in was blocked.
  int updatesWhileBlocked = 0;
  Every watcher(5, [&]() {
    if (!BlockingLayout::blocked())
      return;
    updatesWhileBlocked = progress.busyCalls;
    if (updatesWhileBlocked >= 10)
      BlockingLayout::release();
  });
  std::string error;
  EXPECT_TRUE(applyLayoutAlgorithm(net.drawing, BlockingLayout::NAME, net.layout(), error, nullptr,
                                   &progress));
  EXPECT_GE(updatesWhileBlocked, 10);
  EXPECT_TRUE(progress.said("Running \"Blocking Test Layout\" ("));
  EXPECT_TRUE(progress.said(" s)"));
  // The plug-in's line came back.
  EXPECT_EQ(tlp::Coord(10, 0, 0), net.layout()->getNodeValue(net.drawing->nodes()[1]));
  ASSERT_TRUE(BlockingLayout::releaseAndWait());
}

TEST(LayoutRoad, AfterAStopTheDrawingIsTheReachedOneThePreviousOneOrAGrid) {
  // Before the run: a drawing, or every node at one point (a network just
  // imported); the layout left: a drawing, or every node at one point.
  const struct {
    const char *name;
    bool drawnBefore;
    bool layoutLeftADrawing;
    tlp::ProgressState state;
    std::string said;
  } cases[] = {
      {"stopped with positions reached", true, true, tlp::TLP_STOP,
       vvplatform::LAYOUT_STOPPED_REACHED},
      {"stopped, nothing reached", true, false, tlp::TLP_STOP, vvplatform::LAYOUT_STOPPED_KEPT},
      {"cancelled", true, true, tlp::TLP_CANCEL, vvplatform::LAYOUT_CANCELLED_KEPT},
      {"stopped, no drawing before", false, false, tlp::TLP_STOP, LAYOUT_STOPPED_ON_GRID},
      {"cancelled, no drawing before", false, true, tlp::TLP_CANCEL, LAYOUT_CANCELLED_ON_GRID},
      {"went on to its end", false, true, tlp::TLP_CONTINUE, ""},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    DisconnectedNetwork net(2, 8);
    if (c.drawnBefore)
      net.drawOnACircle();
    const std::vector<tlp::Coord> before = net.positions();
    DrawingSnapshot snapshot(net.drawing, net.layout());
    // What the run left.
    const std::vector<tlp::node> &nodes = net.drawing->nodes();
    for (size_t i = 0; i < nodes.size(); ++i)
      net.layout()->setNodeValue(nodes[i], c.layoutLeftADrawing ? tlp::Coord(5.f * i, 1, 0)
                                                                : tlp::Coord(0, 0, 0));
    const std::vector<tlp::Coord> left = net.positions();

    EXPECT_EQ(c.said, keepDrawingAfterStop(net.drawing, net.layout(), snapshot, c.state));
    EXPECT_TRUE(vvplatform::isUsableDrawing(net.drawing, net.layout()));
    if (c.said == vvplatform::LAYOUT_STOPPED_REACHED || c.said.empty())
      EXPECT_EQ(left, net.positions());
    else if (c.drawnBefore)
      EXPECT_EQ(before, net.positions());
  }
}
