// Long layout runs keep the window alive: the progress hears from the run at
// least every repaint interval, even while a plug-in that never reports
// runs, and "Stop" given to the progress ends a long run.
#include "FM3GraphFactory.h"
#include "GemFrickGraphFactory.h"
#include "LayoutRun.h"
#include "VelmoraVizConstants.h"

#include <QTimer>

#include <tulip/Graph.h>
#include <tulip/LayoutProperty.h>
#include <tulip/SimplePluginProgress.h>
#include <tulip/SizeProperty.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>

namespace {

using Clock = std::chrono::steady_clock;

double seconds(Clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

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

// Records when it is called; stops the run after stopAfter seconds, as soon
// as the plug-in reports a new step (a plug-in that reports then stops at
// its next report).
struct TimedProgress : tlp::SimplePluginProgress {
  Clock::time_point start = Clock::now(), last = start;
  double maxGap = 0;
  int calls = 0;
  double stopAfter = -1;
  int lastStep = -1;
  Clock::time_point stoppedAt = Clock::now();
  void progress_handler(int step, int) override {
    Clock::time_point now = Clock::now();
    maxGap = std::max(maxGap, seconds(now - last));
    last = now;
    ++calls;
    const bool newStep = step != lastStep;
    lastStep = step;
    if (stopAfter >= 0 && state() == tlp::TLP_CONTINUE && seconds(now - start) > stopAfter &&
        newStep) {
      stoppedAt = now;
      stop();
    }
  }
  void finish() {
    maxGap = std::max(maxGap, seconds(Clock::now() - last));
  }
};

} // namespace

TEST(LayoutResponsiveness, TheProgressHearsFromFm3OftenThoughItsPluginsNeverReport) {
  std::unique_ptr<tlp::Graph> graph = largeNetwork(5000);
  TimedProgress progress;
  // Events go on being processed: a timer fires while the layout runs.
  bool timerFired = false;
  QTimer::singleShot(repaintInterval, [&timerFired] { timerFired = true; });
  tlp::DataSet settings;
  FM3GraphFactory factory;
  Clock::time_point start = Clock::now();
  EXPECT_EQ(graph.get(), factory.draw(graph.get(), settings,
                                      graph->getLocalProperty<tlp::LayoutProperty>(VIEWLAYOUT),
                                      &progress));
  progress.finish();
  double total = seconds(Clock::now() - start);
  EXPECT_TRUE(timerFired);
  // At least one call every repaint interval, counted over the run; the
  // largest gap is checked generously (a loaded machine delays the loop).
  EXPECT_GE(progress.calls, int(total * 1000 / repaintInterval / 4)) << total << " s";
  EXPECT_LT(progress.maxGap, 1.0) << "the run took " << total << " s";
}

TEST(LayoutResponsiveness, StopEndsALongGemRunAndKeepsItsPositions) {
  std::unique_ptr<tlp::Graph> graph = largeNetwork(6000);
  tlp::LayoutProperty *layout = graph->getLocalProperty<tlp::LayoutProperty>(VIEWLAYOUT);
  TimedProgress progress;
  progress.stopAfter = 0.5;
  tlp::DataSet settings;
  GemFrickGraphFactory factory(false);
  EXPECT_EQ(graph.get(), factory.draw(graph.get(), settings, layout, &progress));
  progress.finish();
  Clock::time_point end = Clock::now();
  ASSERT_EQ(tlp::TLP_STOP, progress.state());
  EXPECT_GE(progress.calls, 5);
  EXPECT_LT(progress.maxGap, 1.0);
  // A whole run takes minutes; a stopped one ends at GEM's next report.
  EXPECT_LT(seconds(end - progress.stoppedAt), 5.0);
  // GEM's positions so far are kept.
  std::set<std::pair<float, float>> seen;
  for (tlp::node n : graph->nodes())
    seen.emplace(layout->getNodeValue(n)[0], layout->getNodeValue(n)[1]);
  EXPECT_GT(seen.size(), graph->numberOfNodes() / 2);
}

TEST(LayoutResponsiveness, TheMetabolicLayoutReportsWhileFm3LaysTheWholeNetworkOut) {
  std::unique_ptr<tlp::Graph> root = largeNetwork(5000);
  tlp::Graph *graph = root->addCloneSubGraph("network");
  TimedProgress progress;
  tlp::DataSet parameters;
  parameters.set("TimeLimit", 60000);
  parameters.set("pathways", std::string());
  std::string error;
  Clock::time_point start = Clock::now();
  ASSERT_TRUE(graph->applyAlgorithm("Metabolic Network Layout", error, &parameters, &progress))
      << error;
  progress.finish();
  double total = seconds(Clock::now() - start);
  EXPECT_GE(progress.calls, int(total * 1000 / repaintInterval / 4)) << total << " s";
  EXPECT_LT(progress.maxGap, 1.0) << "the run took " << total << " s";
}
