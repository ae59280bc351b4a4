// The data-set model: what a loader run did to the graph, the glyph
// properties written from a data set, its time points and value ranges.
#include "CurveGlyphConfigurationStrategy.h"
#include "DataSetTimePoints.h"
#include "GraphDoublePropertyTimeStamp.h"
#include "GraphPropertiesRecorder.h"
#include "HeatMapGlyphConfigurationStrategy.h"
#include "MinMaxComputationStrategy.h"

#include <tulip/Algorithm.h>
#include <tulip/ColorProperty.h>
#include <tulip/ColorProperty.h>
#include <tulip/LayoutProperty.h>
#include <tulip/DoubleProperty.h>
#include <tulip/DoubleProperty.h>
#include <tulip/Graph.h>
#include <tulip/IntegerProperty.h>
#include <tulip/PluginLister.h>
#include <tulip/StringProperty.h>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

// A loader-like plug-in: creates "t1" and "t2", sets nodes 3 and 5, and
// optionally touches an existing property and a short-lived one.
class RecorderProbeAlgorithm : public tlp::Algorithm {
public:
  PLUGININFORMATION("Recorder probe", "tests", "2026", "", "1.0", "")
  RecorderProbeAlgorithm(const tlp::PluginContext *context) : tlp::Algorithm(context) {
    addInParameter<bool>("touch existing", "", "false");
  }
  bool run() override {
    bool touchExisting = false;
    if (dataSet != nullptr)
      dataSet->get("touch existing", touchExisting);
    // Batches are held, as real loaders do: nothing may be lost.
    tlp::Observable::holdObservers();
    tlp::DoubleProperty *t1 = graph->getLocalProperty<tlp::DoubleProperty>("t1");
    tlp::DoubleProperty *t2 = graph->getLocalProperty<tlp::DoubleProperty>("t2");
    t1->setAllNodeValue(0);
    t1->setNodeValue(tlp::node(3), 1.5);
    t2->setNodeValue(tlp::node(5), 2.5);
    if (touchExisting) {
      graph->getProperty<tlp::ColorProperty>("viewColor")->setNodeValue(tlp::node(7),
                                                                        tlp::Color(1, 2, 3));
      graph->getProperty<tlp::DoubleProperty>("viewMetric")->setAllNodeValue(4);
      tlp::IntegerProperty *tmp = graph->getLocalProperty<tlp::IntegerProperty>("tmp");
      tmp->setNodeValue(tlp::node(8), 1);
      graph->delLocalProperty("tmp");
    }
    tlp::Observable::unholdObservers();
    return true;
  }
};
PLUGIN(RecorderProbeAlgorithm)

namespace {

std::unique_ptr<tlp::Graph> graphWithNodes(unsigned int count) {
  std::unique_ptr<tlp::Graph> graph(tlp::newGraph());
  graph->addNodes(count);
  return graph;
}

// A data set: a sub-graph of `values.size()` nodes with one local double
// property per time point, created in the given order and recorded as the
// data's order.  (A root graph carries Tulip's own view properties.)
struct DataSetGraph {
  std::unique_ptr<tlp::Graph> root;
  tlp::Graph *graph;
  tlp::Graph *get() const {
    return graph;
  }
  tlp::Graph *operator->() const {
    return graph;
  }
};

DataSetGraph dataSet(const std::vector<std::string> &timePoints,
                     const std::vector<std::vector<double>> &values) {
  std::unique_ptr<tlp::Graph> root = graphWithNodes(values.size());
  tlp::Graph *graph = root->addCloneSubGraph("data set");
  for (size_t t = 0; t < timePoints.size(); ++t) {
    tlp::DoubleProperty *p = graph->getLocalProperty<tlp::DoubleProperty>(timePoints[t]);
    for (size_t i = 0; i < values.size(); ++i)
      p->setNodeValue(tlp::node(i), values[i][t]);
  }
  graph->setAttribute(DATASET_TIME_POINTS_ATTRIBUTE, timePoints);
  return {std::move(root), graph};
}

} // namespace

TEST(GraphPropertiesRecorder, RecordsWhatAPluginRunCreatedAndChanged) {
  std::unique_ptr<tlp::Graph> graph = graphWithNodes(10);
  graph->getProperty<tlp::ColorProperty>("viewColor");
  graph->getProperty<tlp::DoubleProperty>("viewMetric");

  GraphPropertiesRecorder recorder;
  recorder.startRecording(graph.get());
  std::string error;
  ASSERT_TRUE(graph->applyAlgorithm("Recorder probe", error));
  recorder.stopRecording(graph.get());

  EXPECT_EQ(recorder.createdProperties, (std::vector<std::string>{"t1", "t2"}));
  EXPECT_EQ(recorder.changedNodes, (std::set<tlp::node>{tlp::node(3), tlp::node(5)}));
  EXPECT_TRUE(recorder.changedProperties.empty());
  EXPECT_TRUE(recorder.deletedProperties.empty());

  // A second recording forgets the first; an existing property set for one
  // node, one set for all nodes, and a property created then deleted.
  tlp::DataSet parameters;
  parameters.set("touch existing", true);
  graph->delLocalProperty("t1");
  graph->delLocalProperty("t2");
  recorder.startRecording(graph.get());
  ASSERT_TRUE(graph->applyAlgorithm("Recorder probe", error, &parameters));
  recorder.stopRecording(graph.get());
  EXPECT_EQ(recorder.createdProperties, (std::vector<std::string>{"t1", "t2"}));
  EXPECT_EQ(recorder.changedProperties, (std::set<std::string>{"viewColor", "viewMetric"}));
  EXPECT_EQ(recorder.deletedProperties, (std::set<std::string>{"tmp"}));
  EXPECT_EQ(recorder.changedNodes,
            (std::set<tlp::node>{tlp::node(3), tlp::node(5), tlp::node(7), tlp::node(8)}));

  // Stopped: later changes are not recorded.
  graph->getProperty<tlp::DoubleProperty>("t1")->setNodeValue(tlp::node(1), 3);
  EXPECT_EQ(recorder.changedNodes.count(tlp::node(1)), 0u);
}

TEST(GraphPropertiesRecorder, SurvivesTheWatchedGraphGoingAway) {
  GraphPropertiesRecorder recorder;
  {
    std::unique_ptr<tlp::Graph> graph = graphWithNodes(2);
    recorder.startRecording(graph.get());
    graph->getLocalProperty<tlp::DoubleProperty>("x")->setNodeValue(tlp::node(0), 1);
  }
  EXPECT_EQ(recorder.createdProperties, (std::vector<std::string>{"x"}));
  recorder.stopRecording(nullptr);
}

struct HeatMapCase {
  unsigned int nodes;
  std::vector<int> expectedBinCounts; // nodes per bin, bin 0 first
};

TEST(HeatMapGlyphConfigurationStrategy, BinsNodesByRankAtEachTimePoint) {
  const std::vector<HeatMapCase> cases = {
      {3, {1, 1, 1}},
      {10, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
      {19, {1, 1, 1, 1, 1, 1, 1, 1, 1, 10}},
      {25, {2, 2, 2, 2, 2, 2, 2, 2, 2, 7}},
  };
  HeatMapGlyphConfigurationStrategy strategy;
  std::vector<tlp::Color> scale;
  strategy.fillColorScale(scale, 10);
  for (const HeatMapCase &c : cases) {
    SCOPED_TRACE(c.nodes);
    // Values descend with the node id, so ranks are the reverse of the ids.
    std::vector<std::vector<double>> values;
    for (unsigned int i = 0; i < c.nodes; ++i)
      values.push_back({double(c.nodes - i), double(i)});
    DataSetGraph data = dataSet({"a", "b"}, values);
    std::unique_ptr<tlp::Graph> root = graphWithNodes(c.nodes);
    strategy.configure(data.get(), root.get());

    auto *colors = root->getProperty<tlp::ColorVectorProperty>("viewHeatMapBoxColors");
    std::vector<int> perBin(c.expectedBinCounts.size(), 0);
    for (unsigned int i = 0; i < c.nodes; ++i) {
      const std::vector<tlp::Color> &nodeColors = colors->getNodeValue(tlp::node(i));
      ASSERT_EQ(nodeColors.size(), 2u);
      auto bin = std::find(scale.begin(), scale.end(), nodeColors[1]) - scale.begin();
      ASSERT_LT(bin, long(perBin.size()));
      ++perBin[bin];
      // At time point "a" the ranks are reversed: the same node sits in the
      // mirrored bin only when bins are one node wide.
      if (c.nodes <= 10)
        EXPECT_EQ(nodeColors[0], scale[c.nodes - 1 - i]);
    }
    EXPECT_EQ(perBin, c.expectedBinCounts);
  }
}

TEST(HeatMapGlyphConfigurationStrategy, ColoursAndBoxGeometryForASmallDataSet) {
  // 3 nodes, 2 time points; node 1 and node 2 tie at the second time point.
  DataSetGraph data = dataSet({"t1", "t2"}, {{5, 9}, {1, 3}, {3, 3}});
  std::unique_ptr<tlp::Graph> root = graphWithNodes(4);
  auto *untouched = root->getProperty<tlp::ColorVectorProperty>("viewHeatMapBoxColors");
  untouched->setNodeValue(tlp::node(3), {tlp::Color(1, 1, 1)});

  HeatMapGlyphConfigurationStrategy().configure(data.get(), root.get());

  const tlp::Color green(0, 255, 0, 255), mid(0, 204, 0, 255), dark(0, 153, 0, 255);
  auto *colors = root->getProperty<tlp::ColorVectorProperty>("viewHeatMapBoxColors");
  EXPECT_EQ(colors->getNodeValue(tlp::node(0)), (std::vector<tlp::Color>{dark, dark}));
  EXPECT_EQ(colors->getNodeValue(tlp::node(1)), (std::vector<tlp::Color>{green, green}));
  EXPECT_EQ(colors->getNodeValue(tlp::node(2)), (std::vector<tlp::Color>{mid, mid}));
  EXPECT_EQ(colors->getNodeValue(tlp::node(3)), (std::vector<tlp::Color>{tlp::Color(1, 1, 1)}));

  auto *coords = root->getProperty<tlp::CoordVectorProperty>("viewHeatMapBoxCoords");
  const std::vector<tlp::Coord> &box = coords->getNodeValue(tlp::node(0));
  ASSERT_EQ(box.size(), 8u);
  const std::vector<tlp::Coord> expected = {
      {-0.3f, -0.3f, 0}, {-0.3f, 0.3f, 0}, {0, 0.3f, 0},     {0, -0.3f, 0},
      {0, -0.3f, 0},     {0, 0.3f, 0},     {0.3f, 0.3f, 0}, {0.3f, -0.3f, 0}};
  for (size_t i = 0; i < 8; ++i)
    for (int k = 0; k < 3; ++k)
      EXPECT_NEAR(box[i][k], expected[i][k], 1e-6) << i << "," << k;

  std::vector<int> threeBins = {0, 1, 2};
  std::vector<tlp::Coord> three =
      HeatMapGlyphConfigurationStrategy().computeHeatMapBox(tlp::node(0), threeBins, 3);
  ASSERT_EQ(three.size(), 12u);
  EXPECT_NEAR(three[4][0], -0.1f, 1e-6);
  EXPECT_NEAR(three[8][0], 0.1f, 1e-6);
  EXPECT_NEAR(three[11][0], 0.3f, 1e-6);
}

TEST(DataSetGlyphStrategies, TimePointsKeepTheDataOrderAndOnlyDoublesAreCurves) {
  // Twelve time points: Tulip lists them "t1, t10, t11, t12, t2, ...".
  std::vector<std::string> names;
  for (int i = 1; i <= 12; ++i)
    names.push_back("t" + std::to_string(i));
  std::vector<std::vector<double>> values(2);
  for (int i = 0; i < 12; ++i) {
    values[0].push_back(i);
    values[1].push_back(100 - i);
  }
  DataSetGraph data = dataSet(names, values);
  // Properties that are not time points of the curve: a "view" double and a
  // string the user added.
  data->getLocalProperty<tlp::DoubleProperty>("viewMetric")->setAllNodeValue(7);
  data->getLocalProperty<tlp::StringProperty>("note")->setAllNodeValue("x");

  std::unique_ptr<tlp::Graph> root = graphWithNodes(2);
  CurveGlyphConfigurationStrategy().configure(data.get(), root.get());
  auto *curveValues = root->getProperty<tlp::DoubleVectorProperty>("curveGlyphValues");
  auto *labels = root->getProperty<tlp::StringVectorProperty>("curveGlyphLabelVector");
  EXPECT_EQ(labels->getNodeValue(tlp::node(0)), names);
  EXPECT_EQ(labels->getNodeValue(tlp::node(1)), names);
  EXPECT_EQ(curveValues->getNodeValue(tlp::node(0)), values[0]);
  EXPECT_EQ(curveValues->getNodeValue(tlp::node(1)), values[1]);

  // The heat map counts the "view" double as a time point, the string not.
  HeatMapGlyphConfigurationStrategy().configure(data.get(), root.get());
  auto *colors = root->getProperty<tlp::ColorVectorProperty>("viewHeatMapBoxColors");
  EXPECT_EQ(colors->getNodeValue(tlp::node(0)).size(), 13u);

  // Time points and local ranges follow the same order.
  GraphDoublePropertyTimeStamp timeStamps(data.get());
  ASSERT_EQ(timeStamps.getTimestampNumber(), 13u);
  for (unsigned int i = 0; i < 12; ++i)
    EXPECT_EQ(timeStamps.getPropertyForTimeStamp(i)->getName(), names[i]);
  EXPECT_EQ(timeStamps.getPropertyForTimeStamp(12)->getName(), "viewMetric");
  EXPECT_EQ(timeStamps.getPropertyForTimeStamp(13), nullptr);
  NodeLocalMinMaxStategy local(data.get());
  EXPECT_EQ(local.getMin(tlp::node(0)), 0);
  EXPECT_EQ(local.getMax(tlp::node(0)), 11);
  EXPECT_EQ(local.getMin(tlp::node(1)), 7); // the "view" double counts here
  EXPECT_EQ(local.getMax(tlp::node(1)), 100);
}

TEST(DataSetGlyphStrategies, GlyphIdsAreTheStandInGlyphs) {
  ASSERT_TRUE(tlp::PluginLister::pluginExists("2D - HeatMapGlyph"));
  ASSERT_TRUE(tlp::PluginLister::pluginExists("2D - CurveGlyph"));
  EXPECT_EQ(HeatMapGlyphConfigurationStrategy().getGlyphId(),
            tlp::PluginLister::pluginInformation("2D - HeatMapGlyph").id());
  EXPECT_EQ(CurveGlyphConfigurationStrategy().getGlyphId(),
            tlp::PluginLister::pluginInformation("2D - CurveGlyph").id());
  EXPECT_NE(HeatMapGlyphConfigurationStrategy().getGlyphId(),
            CurveGlyphConfigurationStrategy().getGlyphId());
}

TEST(TimePointsAndRanges, LocalAndGlobalRanges) {
  DataSetGraph data =
      dataSet({"a", "b", "c"}, {{3, -1, 7}, {2, 2, 2}, {NAN, 4, 1}, {5, NAN, 1}});
  // An integer property is no time point.
  data->getLocalProperty<tlp::IntegerProperty>("count")->setAllNodeValue(1000);

  GraphDoublePropertyTimeStamp timeStamps(data.get());
  EXPECT_EQ(timeStamps.getTimestampNumber(), 3u);
  EXPECT_EQ(timeStamps.getPropertyForTimeStamp(2)->getNodeValue(tlp::node(0)), 7);

  NodeLocalMinMaxStategy local(data.get());
  EXPECT_EQ(local.getMin(tlp::node(0)), -1);
  EXPECT_EQ(local.getMax(tlp::node(0)), 7);
  EXPECT_EQ(local.getMin(tlp::node(1)), local.getMax(tlp::node(1)));
  // A value that is not a number first stays; later it is skipped.
  EXPECT_TRUE(std::isnan(local.getMin(tlp::node(2))));
  EXPECT_EQ(local.getMin(tlp::node(3)), 1);
  EXPECT_EQ(local.getMax(tlp::node(3)), 5);

  SimpleMinMaxStrategy global(2.5, 9);
  EXPECT_EQ(global.getMin(tlp::node(0)), 2.5);
  EXPECT_EQ(global.getMax(tlp::node(42)), 9);

  DataSetGraph empty = dataSet({}, {{}});
  EXPECT_EQ(GraphDoublePropertyTimeStamp(empty.get()).getTimestampNumber(), 0u);
  EXPECT_EQ(NodeLocalMinMaxStategy(empty.get()).getMax(tlp::node(0)), 0.0);
  EXPECT_EQ(GraphDoublePropertyTimeStamp(nullptr).getTimestampNumber(), 0u);
}
