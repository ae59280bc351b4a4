// The stand-in glyphs draw what the data-set strategies write, inside a real
// Tulip node-link view.
#include "CurveGlyphConfigurationStrategy.h"
#include "DataSetTimePoints.h"
#include "HeatMapGlyphConfigurationStrategy.h"

#include "TestSupport.h"

#include <tulip/DoubleProperty.h>
#include <tulip/GlMainView.h>
#include <tulip/GlMainWidget.h>
#include <tulip/Graph.h>
#include <tulip/IntegerProperty.h>
#include <tulip/LayoutProperty.h>
#include <tulip/PluginLister.h>
#include <tulip/SizeProperty.h>

#include <gtest/gtest.h>

#include <QGraphicsView>
#include <QTest>

#include <memory>

namespace {

// Counts the pixels of the picture close to the given colour.
int pixelsNear(const QImage &image, QColor colour) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      QColor c = image.pixelColor(x, y);
      // Alpha is ignored and the limit is strict: for pure green, a green channel of 226 counts
      // and 225 does not, so a darker green such as 204 stays out.
      if (std::abs(c.red() - colour.red()) < 30 && std::abs(c.green() - colour.green()) < 30 &&
          std::abs(c.blue() - colour.blue()) < 30)
        ++count;
    }
  return count;
}

// Returns a null image when the view cannot be created, is no OpenGL view or is not painted in
// time, so callers must assert on the image before counting pixels.
QImage renderWithGlyph(DataSetsGlyphConfigurationStrategy &strategy) {
  std::unique_ptr<tlp::Graph> graph(tlp::newGraph());
  graph->addNodes(12);
  tlp::LayoutProperty *layout = graph->getProperty<tlp::LayoutProperty>("viewLayout");
  // Integer division gives rows of four: node 7 lands at (9, 3). The spacing of 3 leaves a gap of
  // 0.5 between nodes 2.5 wide.
  for (unsigned int i = 0; i < 12; ++i)
    layout->setNodeValue(tlp::node(i), tlp::Coord((i % 4) * 3.f, (i / 4) * 3.f, 0));
  graph->getProperty<tlp::SizeProperty>("viewSize")->setAllNodeValue(tlp::Size(2.5f, 2.5f, 1));
  // The data set holds every node; two time points in the data's order.
  tlp::Graph *data = graph->addCloneSubGraph("data");
  std::vector<std::string> timePoints = {"t2", "t10"};
  for (size_t t = 0; t < timePoints.size(); ++t) {
    auto *p = data->getLocalProperty<tlp::DoubleProperty>(timePoints[t]);
    // Values rise with the node id at "t2" (0 to 11) and fall at "t10" (12 to 1), so node 0 ranks
    // lowest first and highest second.
    for (unsigned int i = 0; i < 12; ++i)
      p->setNodeValue(tlp::node(i), t == 0 ? i : 12.0 - i);
  }
  data->setAttribute(DATASET_TIME_POINTS_ATTRIBUTE, timePoints);

  // The values are read from the sub-graph, but the glyph properties go to the root, which is the
  // graph the view shows.
  strategy.configure(data, graph.get());
  graph->getProperty<tlp::IntegerProperty>("viewShape")->setAllNodeValue(strategy.getGlyphId());

  tlp::View *view = tlp::PluginLister::getPluginObject<tlp::View>("Node Link Diagram view");
  if (view == nullptr)
    return QImage();
  view->setupUi();
  view->setGraph(graph.get());
  tlp::GlMainView *glView = dynamic_cast<tlp::GlMainView *>(view);
  QImage image;
  if (glView != nullptr) {
    glView->graphicsView()->resize(400, 300);
    glView->graphicsView()->show();
    // Drawn once on the screen: the view's OpenGL set-up is done.
    if (!QTest::qWaitForWindowExposed(glView->graphicsView()) ||
        !vvtest::waitForPaint(glView)) {
      delete view;
      return QImage();
    }
    glView->centerView();
    image = glView->getGlMainWidget()->createPicture(400, 300, true);
  }
  // The view goes before the graph it displays, which the unique_ptr frees only on return.
  delete view;
  return image;
}

} // namespace

TEST(DataSetGlyphs, HeatMapGlyphDrawsItsBoxes) {
  HeatMapGlyphConfigurationStrategy strategy;
  QImage image = renderWithGlyph(strategy);
  ASSERT_FALSE(image.isNull());
  EXPECT_GT(vvtest::nonBackgroundPixels(image), 500);
  // Lowest ranks are bright green, the highest bright red.
  EXPECT_GT(pixelsNear(image, QColor(0, 255, 0)), 50);
  // Twelve nodes fill ten bins with the last taking the remainder, so three nodes are red at each
  // time point against one bright green.
  EXPECT_GT(pixelsNear(image, QColor(255, 0, 0)), 50);
}

TEST(DataSetGlyphs, CurveGlyphDrawsItsCurve) {
  CurveGlyphConfigurationStrategy strategy;
  QImage image = renderWithGlyph(strategy);
  ASSERT_FALSE(image.isNull());
  EXPECT_GT(pixelsNear(image, QColor(255, 255, 255)), 1000);
  EXPECT_GT(pixelsNear(image, QColor(200, 0, 0)), 30);
}
