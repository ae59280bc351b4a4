// Long layout runs keep the window alive: the progress hears from the run at
// every beat of the window's clock (a timer of the repaint interval), even
// while a plug-in that never reports runs, and "Stop" given to the progress
// ends a long run.  Counted in beats and calls, not in seconds.
#include "FM3GraphFactory.h"
#include "GemFrickGraphFactory.h"
#include "LayoutOnCopy.h"
#include "LayoutRun.h"
#include "TestSupport.h"
#include "VelmoraVizConstants.h"
#include "WorkerThread.h"

#include <QTimer>

#include <tulip/Graph.h>
#include <tulip/LayoutProperty.h>
#include <tulip/SimplePluginProgress.h>
#include <tulip/SizeProperty.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <set>

namespace {

// A large sparse network of chains with random cross links, with node sizes.
std::unique_ptr<tlp::Graph> largeNetwork(unsigned int nodeCount) {
  std::unique_ptr<tlp::Graph> root(tlp::newGraph());
  std::vector<tlp::node> nodes;
  root->addNodes(nodeCount, nodes);
  std::mt19937 random(7);
  for (unsigned int i = 1; i < nodeCount; ++i) {
    root->addEdge(nodes[i - 1], nodes[i]);
    if (i % 3 == 0)
      root->addEdge(nodes[i], nodes[random() % nodeCount]);
  }
  root->getLocalProperty<tlp::SizeProperty>(VIEWSIZE)->setAllNodeValue(tlp::Size(1, 1, 1));
  root->getLocalProperty<tlp::LayoutProperty>(VIEWLAYOUT);
  return root;
}

// Counts its calls, the steps the plug-in reported and how many beats
// passed at most without a call; stops the run as soon as the plug-in has
// reported stopAfterSteps steps of its own (it has laid the nodes out a
// little by then, and a plug-in that reports stops at its next report).
struct CountedProgress : tlp::SimplePluginProgress {
  int calls = 0;
  int beatsSinceCall = 0;
  int mostBeatsWithoutCall = 0;
  int stopAfterSteps = -1;
  int lastStep = -1;
  int stepsReported = 0;
  int callsAfterStop = 0;
  void progress_handler(int step, int maxStep) override {
    ++calls;
    beatsSinceCall = 0;
    // A busy bar (0 of 0) is the run's own beat, not a step of the plug-in.
    if (maxStep > 0 && step != lastStep) {
      lastStep = step;
      ++stepsReported;
    }
    if (state() != tlp::TLP_CONTINUE) {
      ++callsAfterStop;
      return;
    }
    if (stopAfterSteps >= 0 && stepsReported >= stopAfterSteps)
      stop();
  }
  void beat() {
    ++beatsSinceCall;
    mostBeatsWithoutCall = std::max(mostBeatsWithoutCall, beatsSinceCall);
  }
};

// The window's clock while a run lasts: a timer of the repaint interval,
// which fires only while the GUI thread handles events.
struct Beats {
  QTimer timer;
  int count = 0;
  explicit Beats(CountedProgress &progress) {
    timer.setInterval(repaintInterval);
    QObject::connect(&timer, &QTimer::timeout, [this, &progress]() {
      ++count;
      progress.beat();
    });
    timer.start();
  }
};

// The window stayed alive (its clock beat) and the progress heard from the
// run at about every beat: never more than a few beats in a row without a
// call (the two timers are not in phase, and a loaded machine runs late).
void expectHeardAtEveryBeat(const CountedProgress &progress, const Beats &beats) {
  EXPECT_GE(beats.count, 1);
  EXPECT_GE(progress.calls, beats.count / 2) << beats.count << " beats";
  EXPECT_LE(progress.mostBeatsWithoutCall, 3) << beats.count << " beats";
}

} // namespace

TEST(LayoutResponsiveness, TheProgressHearsFromFm3OftenThoughItsPluginsNeverReport) {
  std::unique_ptr<tlp::Graph> graph = largeNetwork(5000);
  CountedProgress progress;
  tlp::DataSet settings;
  FM3GraphFactory factory;
  Beats beats(progress);
  EXPECT_EQ(graph.get(), factory.draw(graph.get(), settings,
                                      graph->getLocalProperty<tlp::LayoutProperty>(VIEWLAYOUT),
                                      &progress));
  beats.timer.stop();
  expectHeardAtEveryBeat(progress, beats);
}

TEST(LayoutResponsiveness, StopEndsALongGemRunAndKeepsADrawing) {
  std::unique_ptr<tlp::Graph> graph = largeNetwork(6000);
  tlp::LayoutProperty *layout = graph->getLocalProperty<tlp::LayoutProperty>(VIEWLAYOUT);
  // A drawing of before: the nodes on a circle.
  std::vector<tlp::Coord> before;
  for (tlp::node n : graph->nodes()) {
    const double angle = 2 * M_PI * before.size() / graph->numberOfNodes();
    before.emplace_back(1000 * std::cos(angle), 1000 * std::sin(angle), 0);
    layout->setNodeValue(n, before.back());
  }
  CountedProgress progress;
  progress.stopAfterSteps = 3;
  tlp::DataSet settings;
  GemFrickGraphFactory factory(false);
  Beats beats(progress);
  EXPECT_EQ(graph.get(), factory.draw(graph.get(), settings, layout, &progress));
  beats.timer.stop();
  ASSERT_EQ(tlp::TLP_STOP, progress.state());
  EXPECT_GE(progress.stepsReported, 3);
  EXPECT_LE(progress.mostBeatsWithoutCall, 3);
  // A whole run takes minutes, thousands of beats; a stopped one ends
  // within a few.
  EXPECT_LE(progress.callsAfterStop, 100);
  // GEM's positions when it ended in time or had reached a drawing, the
  // drawing of before otherwise (early on, most of its nodes share a point).
  std::vector<tlp::Coord> after;
  std::set<std::pair<float, float>> seen;
  for (tlp::node n : graph->nodes()) {
    after.push_back(layout->getNodeValue(n));
    seen.emplace(after.back()[0], after.back()[1]);
  }
  EXPECT_TRUE(after == before || seen.size() > graph->numberOfNodes() / 2);
  EXPECT_TRUE(vvplatform::isUsableDrawing(graph.get(), layout));
  EXPECT_TRUE(vvtest::waitFor([] { return !vvplatform::workerBusy(); }));
}

TEST(LayoutResponsiveness, TheMetabolicLayoutReportsWhileFm3LaysTheWholeNetworkOut) {
  std::unique_ptr<tlp::Graph> root = largeNetwork(5000);
  tlp::Graph *graph = root->addCloneSubGraph("network");
  CountedProgress progress;
  tlp::DataSet parameters;
  parameters.set("TimeLimit", 60000);
  parameters.set("pathways", std::string());
  std::string error;
  Beats beats(progress);
  ASSERT_TRUE(graph->applyAlgorithm("Metabolic Network Layout", error, &parameters, &progress))
      << error;
  beats.timer.stop();
  expectHeardAtEveryBeat(progress, beats);
}
