#include "QtGlSceneZoomAndPanAnimator.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <QAbstractEventDispatcher>
#include <QGraphicsView>
#include <QSignalSpy>
#include <QtTest/QTest>

#include <tulip/Camera.h>
#include <tulip/GlLayer.h>
#include <tulip/GlMainView.h>
#include <tulip/GlMainWidget.h>
#include <tulip/GlScene.h>
#include <tulip/GlGraphComposite.h>
#include <tulip/GlGraphRenderingParameters.h>
#include <tulip/Graph.h>
#include <tulip/IntegerProperty.h>
#include <tulip/StlIterator.h>
#include <tulip/StringProperty.h>
#include <tulip/TulipViewSettings.h>
#include <tulip/LayoutProperty.h>
#include <tulip/PluginLister.h>
#include <tulip/SizeProperty.h>
#include <tulip/View.h>

#include <TestSupport.h>
#include <gtest/gtest.h>

namespace {

const double P = std::sqrt(1.6);

// A Tulip node-link view of a 10 x 10 grid of unit nodes two units apart
// (x and y from 0 to 18).
class ZoomTest : public ::testing::Test {
protected:
  // One view for the whole suite: creating it is the slow part.
  static void SetUpTestSuite() {
    graph = tlp::newGraph();
    tlp::LayoutProperty *layout = graph->getProperty<tlp::LayoutProperty>("viewLayout");
    graph->getProperty<tlp::SizeProperty>("viewSize")->setAllNodeValue(tlp::Size(1, 1, 1));
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 10; ++x) {
        tlp::node n = graph->addNode();
        layout->setNodeValue(n, tlp::Coord(2.f * x, 2.f * y, 0));
        grid.push_back(n);
      }
    shown = graph->addCloneSubGraph("shown");
    view = tlp::PluginLister::getPluginObject<tlp::View>("Node Link Diagram view", nullptr);
    if (view == nullptr)
      return;
    view->setupUi();
    view->setGraph(shown);
    view->graphicsView()->resize(600, 400);
    view->graphicsView()->show();
    if (!QTest::qWaitForWindowExposed(view->graphicsView()))
      return;
    tlp::GlMainWidget *widget = dynamic_cast<tlp::GlMainView *>(view)->getGlMainWidget();
    if (widget == nullptr)
      return;
    widget->centerScene();
    // The view's OpenGL set-up happens on its first paint.
    if (!vvtest::waitForPaint(view))
      return;
    glWidget = widget;
    start = new tlp::Camera(glWidget->getScene()->getLayer("Main")->getCamera());
  }

  static void TearDownTestSuite() {
    delete start;
    delete view;
    delete graph;
    start = nullptr;
    view = nullptr;
    graph = nullptr;
    glWidget = nullptr;
    grid.clear();
  }

  void SetUp() override {
    ASSERT_NE(glWidget, nullptr) << "no OpenGL view";
    resetCamera();
  }

  tlp::Camera &camera() {
    return glWidget->getScene()->getLayer("Main")->getCamera();
  }
  void resetCamera() {
    camera().loadCameraParametersWith(*start);
    glWidget->draw(true);
  }
  const tlp::Vector<int, 4> &viewport() {
    return glWidget->getScene()->getViewport();
  }
  // The smaller extent of the scene the view shows, in scene units.
  double visibleWidth() {
    const tlp::Coord a = camera().screenTo3DWorld(tlp::Coord(0, 0, 0));
    const tlp::Coord b = camera().screenTo3DWorld(tlp::Coord(viewport()[2], viewport()[3], 0));
    return std::min(std::fabs(b[0] - a[0]), std::fabs(b[1] - a[1]));
  }
  static tlp::BoundingBox box(float x0, float y0, float x1, float y1) {
    return tlp::BoundingBox(tlp::Vec3f(x0, y0, 0), tlp::Vec3f(x1, y1, 0));
  }
  // Whether the box is inside the viewport and spans most of its smaller side.
  ::testing::AssertionResult boxFillsTheView(const tlp::BoundingBox &b) {
    const tlp::Coord low = camera().worldTo2DScreen(b[0]);
    const tlp::Coord high = camera().worldTo2DScreen(b[1]);
    const double vw = viewport()[2], vh = viewport()[3];
    const double tolerance = 2;
    for (const tlp::Coord &c : {low, high})
      if (c[0] < -tolerance || c[0] > vw + tolerance || c[1] < -tolerance || c[1] > vh + tolerance)
        return ::testing::AssertionFailure()
               << "corner (" << c[0] << "," << c[1] << ") outside " << vw << "x" << vh;
    const double span = std::max(std::fabs(high[0] - low[0]), std::fabs(high[1] - low[1]));
    if (span < 0.9 * std::min(vw, vh))
      return ::testing::AssertionFailure() << "box spans only " << span << " pixels";
    return ::testing::AssertionSuccess();
  }

  static tlp::Graph *graph;
  static tlp::Graph *shown; // the graph the view draws, a clone of graph
  static std::vector<tlp::node> grid;
  static tlp::View *view;
  static tlp::GlMainWidget *glWidget;
  static tlp::Camera *start; // the camera of the centred view
};

tlp::Graph *ZoomTest::graph = nullptr;
tlp::Graph *ZoomTest::shown = nullptr;
std::vector<tlp::node> ZoomTest::grid;
tlp::View *ZoomTest::view = nullptr;
tlp::GlMainWidget *ZoomTest::glWidget = nullptr;
tlp::Camera *ZoomTest::start = nullptr;

struct PathCase {
  const char *name;
  tlp::BoundingBox box; // relative to the start centre
  bool optimalPath;
};

TEST_F(ZoomTest, TheLastStepCentresTheBoxAtItsWidth) {
  const tlp::Coord c = start->getCenter();
  const PathCase cases[] = {
      {"pure zoom in", box(c[0] - 1, c[1] - 1, c[0] + 1, c[1] + 1), true},
      {"pure zoom out", box(c[0] - 40, c[1] - 40, c[0] + 40, c[1] + 40), true},
      {"pan and zoom in", box(14, 14, 19, 17), true},
      {"pan and zoom out", box(-60, -20, 20, 30), true},
      {"far pan", box(200, 200, 210, 205), true},
      {"three phases, zoom in", box(14, 14, 19, 17), false},
      {"three phases, pure zoom", box(c[0] - 2, c[1] - 2, c[0] + 2, c[1] + 2), false},
      {"three phases, far pan", box(-300, 100, -290, 120), false},
  };
  for (const PathCase &pc : cases) {
    SCOPED_TRACE(pc.name);
    resetCamera();
    const double w0 = visibleWidth();
    VelmoraViz::GlSceneZoomAndPan path(glWidget->getScene(), pc.box, 30, pc.optimalPath, P);
    ASSERT_TRUE(path.hasZoomAndPan());
    const double w1 = std::max(pc.box.width(), pc.box.height());
    EXPECT_NEAR(path.startWidth(), w0, 1e-3 * w0);
    EXPECT_NEAR(path.endWidth(), w1, 1e-6);
    const tlp::Coord centre = pc.box.center();
    EXPECT_NEAR(path.centerDistance(), start->getCenter().dist(centre), 1e-3);
    if (path.centerDistance() == 0 && pc.optimalPath)
      EXPECT_NEAR(path.pathLength(), std::fabs(std::log(w1 / w0)) / P, 1e-6);
    EXPECT_GT(path.pathLength(), 0);

    double previousDistance = path.centerDistance();
    for (int step = 0; step <= 30; ++step) {
      path.zoomAndPanAnimationStep(step);
      // The centre only ever gets closer to the box.
      const double distance = camera().getCenter().dist(centre);
      EXPECT_LE(distance, previousDistance + 1e-3) << "step " << step;
      previousDistance = distance;
      double u, w;
      path.pathPosition(step, u, w);
      EXPECT_NEAR(visibleWidth(), w, 1e-2 * w) << "step " << step;
    }
    EXPECT_NEAR(camera().getCenter().dist(centre), 0, 1e-3);
    EXPECT_NEAR(visibleWidth(), w1, 1e-2 * w1);
    EXPECT_EQ(camera().getUp(), tlp::Coord(0, 1, 0));
  }
}

TEST_F(ZoomTest, APureZoomKeepsTheCentreAndChangesTheWidthExponentially) {
  const tlp::Coord c = start->getCenter();
  const double w0 = visibleWidth();
  VelmoraViz::GlSceneZoomAndPan path(glWidget->getScene(),
                                     box(c[0] - 1, c[1] - 1, c[0] + 1, c[1] + 1), 10, true, P);
  const double w1 = 2;
  for (int step = 0; step <= 10; ++step) {
    path.zoomAndPanAnimationStep(step);
    EXPECT_NEAR(camera().getCenter().dist(c), 0, 1e-4);
    const double expected = w0 * std::pow(w1 / w0, step / 10.0);
    EXPECT_NEAR(visibleWidth(), expected, 1e-2 * expected) << "step " << step;
  }
}

TEST_F(ZoomTest, NothingToDoWhenTheBoxIsTheView) {
  const tlp::Coord c = start->getCenter();
  const double w0 = visibleWidth();
  const float half = float(w0 / 2);
  const tlp::BoundingBox same = box(c[0] - half, c[1] - half, c[0] + half, c[1] + half);
  VelmoraViz::GlSceneZoomAndPan path(glWidget->getScene(), same, 10, true, P);
  EXPECT_FALSE(path.hasZoomAndPan());

  // Neither that box nor an invalid one starts an animation: no event loop
  // waits for its frames.
  for (const tlp::BoundingBox &b : {same, tlp::BoundingBox()}) {
    QSignalSpy sleeps(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock);
    VelmoraViz::zoomOnScreenRegion(glWidget, b, true, 1.1, P);
    EXPECT_EQ(sleeps.count(), 0);
    EXPECT_EQ(camera().getCenter(), start->getCenter());
    EXPECT_EQ(camera().getZoomFactor(), start->getZoomFactor());
  }
}

TEST_F(ZoomTest, AnUnshowableZoomFactorIsNotApplied) {
  const tlp::Coord c = start->getCenter();
  VelmoraViz::GlSceneZoomAndPan path(glWidget->getScene(),
                                     box(c[0] + 1, c[1], c[0] + 1 + 1e-9f, c[1] + 1e-9f), 10,
                                     true, P);
  for (int step = 0; step <= 10; ++step) {
    path.zoomAndPanAnimationStep(step);
    EXPECT_TRUE(std::isfinite(camera().getZoomFactor()));
    EXPECT_LE(camera().getZoomFactor(), 1e10);
  }
}

TEST_F(ZoomTest, TheDurationFollowsThePathLengthAndTheVelocity) {
  const tlp::BoundingBox target = box(14, 14, 19, 17);
  VelmoraViz::QtGlSceneZoomAndPanAnimator animator(glWidget, target, true, 1.1, P);
  const double duration = 1000 * animator.pathLength() / 1.1;
  EXPECT_DOUBLE_EQ(animator.getAnimationDuration(), duration);
  EXPECT_EQ(animator.getNbAnimationSteps(), static_cast<int>(duration / 40 + 1));
}

TEST_F(ZoomTest, AnAnimatedZoomOntoNodesEndsWithThemInView) {
  // Four nodes of the upper right corner of the grid.
  std::vector<tlp::node> chosen{grid[88], grid[89], grid[98], grid[99]};
  tlp::Graph *selection = graph->inducedSubGraph(chosen);
  const tlp::BoundingBox target =
      VelmoraViz::computeBoundingBoxForNodes(glWidget, selection->getNodes());
  ASSERT_TRUE(target.isValid());
  EXPECT_NEAR(target[0][0], 15.5, 1e-4);
  EXPECT_NEAR(target[0][1], 15.5, 1e-4);
  EXPECT_NEAR(target[1][0], 18.5, 1e-4);
  EXPECT_NEAR(target[1][1], 18.5, 1e-4);
  EXPECT_FALSE(boxFillsTheView(target));

  // How many frames the time line delivers depends on the machine's load
  // (a busy one may jump straight to the end); what is guaranteed is that
  // the move is drawn and that its last frame shows the final camera.
  int redraws = 0;
  tlp::Coord drawnCenter;
  // The widget serves the whole suite: the counting ends with this test
  // (the next set-up draws), the connection going with its context.
  QObject counting;
  QObject::connect(glWidget, &tlp::GlMainWidget::viewDrawn, &counting, [&]() {
    ++redraws;
    drawnCenter = camera().getCenter();
  });
  VelmoraViz::QtGlSceneZoomAndPanAnimator animator(glWidget, target, true, 1.1, P);
  ASSERT_TRUE(animator.hasZoomAndPan());
  ASSERT_GT(animator.getNbAnimationSteps(), 1); // a real animation, not a jump
  animator.animateZoomAndPan();
  EXPECT_GE(redraws, 1);
  EXPECT_LE(redraws, animator.getNbAnimationSteps() + 1); // at most once per step
  EXPECT_NEAR(drawnCenter.dist(target.center()), 0, 1e-3); // the last frame drawn is the end
  EXPECT_NEAR(camera().getCenter().dist(target.center()), 0, 1e-3);
  EXPECT_TRUE(boxFillsTheView(target));

  // The helper the controller calls ends the same way, its event loop
  // waiting for the frames.
  camera().loadCameraParametersWith(*start);
  redraws = 0;
  QSignalSpy sleeps(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock);
  VelmoraViz::zoomOnScreenRegion(glWidget, target, true, 1.1, P);
  EXPECT_GT(sleeps.count(), 0);
  EXPECT_GE(redraws, 1);
  EXPECT_NEAR(drawnCenter.dist(target.center()), 0, 1e-3);
  EXPECT_NEAR(camera().getCenter().dist(target.center()), 0, 1e-3);
  EXPECT_TRUE(boxFillsTheView(target));
}

TEST_F(ZoomTest, TheBoxOfNodesCountsOnlyDrawnNodesAndTheirMetaNodes) {
  // No node, and nodes the view does not draw, give no box.
  tlp::Graph *empty = graph->addSubGraph("empty");
  EXPECT_FALSE(VelmoraViz::computeBoundingBoxForNodes(glWidget, empty->getNodes()).isValid());
  std::unique_ptr<tlp::Graph> other(tlp::newGraph());
  for (int i = 0; i < 150; ++i)
    other->addNode(); // ids beyond the view's graph
  tlp::Graph *beyond = other->addSubGraph();
  for (int i = 120; i < 150; ++i)
    beyond->addNode(tlp::node(i));
  EXPECT_FALSE(VelmoraViz::computeBoundingBoxForNodes(glWidget, beyond->getNodes()).isValid());

  // Nodes hidden inside a drawn meta-node give the meta-node's box.
  std::vector<tlp::node> grouped{grid[0], grid[1]};
  // The meta-graph lies beside the drawn graph: nodes taken out of the drawn
  // graph leave its own sub-graphs too.
  tlp::Graph *cluster = graph->inducedSubGraph(grouped);
  tlp::node meta = shown->createMetaNode(cluster);
  ASSERT_TRUE(meta.isValid());
  graph->getProperty<tlp::LayoutProperty>("viewLayout")->setNodeValue(meta, tlp::Coord(50, 50, 0));
  graph->getProperty<tlp::SizeProperty>("viewSize")->setNodeValue(meta, tlp::Size(4, 2, 1));
  ASSERT_FALSE(shown->isElement(grid[0]));
  const tlp::BoundingBox hidden = VelmoraViz::computeBoundingBoxForNodes(glWidget, cluster->getNodes());
  ASSERT_TRUE(hidden.isValid());
  EXPECT_NEAR(hidden[0][0], 48, 1e-4);
  EXPECT_NEAR(hidden[1][0], 52, 1e-4);
  EXPECT_NEAR(hidden[0][1], 49, 1e-4);
  EXPECT_NEAR(hidden[1][1], 51, 1e-4);
}

} // namespace

namespace {

// While it lives, one node of the grid has a label drawn under it (as the
// controller places labels), the others none.
struct LabelledNode {
  tlp::Graph *graph;
  tlp::node n;
  LabelledNode(tlp::Graph *graph, tlp::node n) : graph(graph), n(n) {
    graph->getProperty<tlp::StringProperty>("viewLabel")->setNodeValue(n, "Glyceraldehyde");
    graph->getProperty<tlp::IntegerProperty>("viewLabelPosition")
        ->setNodeValue(n, tlp::LabelPosition::Bottom);
  }
  ~LabelledNode() {
    graph->getProperty<tlp::StringProperty>("viewLabel")->setNodeValue(n, "");
    graph->getProperty<tlp::IntegerProperty>("viewLabelPosition")
        ->setNodeValue(n, tlp::LabelPosition::Center);
  }
};

} // namespace

TEST_F(ZoomTest, AZoomShowsTheRegionWithItsNeighboursAndItsLabel) {
  struct Case {
    const char *name;
    std::vector<int> region; // grid indices; the first one is labelled
    std::vector<int> neighbours;
  };
  const Case cases[] = {
      {"one node", {44}, {34, 43, 45, 54}},
      {"a block of four", {44, 45, 54, 55}, {}},
      // grid[0] and grid[1] may be grouped into a meta-node by another test.
      {"the lowest row", {2, 3, 4, 5, 6, 7, 8, 9}, {}},
  };
  const int w = viewport()[2], h = viewport()[3];
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    resetCamera();
    ASSERT_TRUE(shown->isElement(grid[c.region.front()]));
    LabelledNode label(graph, grid[c.region.front()]);
    std::vector<tlp::node> nodes;
    for (int i : c.region)
      nodes.push_back(grid[i]);
    const tlp::BoundingBox region =
        VelmoraViz::computeBoundingBoxForNodes(glWidget, tlp::stlIterator(nodes));
    ASSERT_TRUE(region.isValid());
    VelmoraViz::zoomOnScreenRegion(glWidget, VelmoraViz::zoomTarget(glWidget, region), true, 1.1,
                                   P);
    glWidget->draw(true);

    // The region is in view, a single node not so close that it fills it,
    // and its neighbours in view with it.
    const tlp::Coord low = camera().worldTo2DScreen(region[0]);
    const tlp::Coord high = camera().worldTo2DScreen(region[1]);
    for (const tlp::Coord &corner : {low, high}) {
      EXPECT_GE(corner[0], 0);
      EXPECT_LE(corner[0], w);
      EXPECT_GE(corner[1], 0);
      EXPECT_LE(corner[1], h);
    }
    if (c.region.size() == 1)
      EXPECT_LE(std::fabs(high[0] - low[0]), 0.5 * std::min(w, h));
    tlp::LayoutProperty *layout = graph->getProperty<tlp::LayoutProperty>("viewLayout");
    for (int i : c.neighbours) {
      const tlp::Coord p = camera().worldTo2DScreen(layout->getNodeValue(grid[i]));
      EXPECT_TRUE(p[0] > 0 && p[0] < w && p[1] > 0 && p[1] < h) << "neighbour " << i;
    }

    // The label as drawn (what labels add to the picture) is whole, inside
    // the view.
    tlp::GlGraphRenderingParameters *rendering =
        glWidget->getScene()->getGlGraphComposite()->getRenderingParametersPointer();
    const QImage withLabels = glWidget->createPicture(w, h, false);
    rendering->setViewNodeLabel(false);
    const QImage without = glWidget->createPicture(w, h, false);
    rendering->setViewNodeLabel(true);
    ASSERT_EQ(withLabels.size(), without.size());
    int top = h, bottom = -1, left = w, right = -1;
    for (int y = 0; y < withLabels.height(); ++y)
      for (int x = 0; x < withLabels.width(); ++x)
        if (withLabels.pixel(x, y) != without.pixel(x, y)) {
          top = std::min(top, y);
          bottom = std::max(bottom, y);
          left = std::min(left, x);
          right = std::max(right, x);
        }
    ASSERT_GE(bottom, 0) << "no label drawn";
    EXPECT_GT(top, 0);
    EXPECT_LT(bottom, withLabels.height() - 1);
    EXPECT_GT(left, 0);
    EXPECT_LT(right, withLabels.width() - 1);
  }
}
