#ifndef VV_TESTS_CAPTURE_SHOWNVIEW_H
#define VV_TESTS_CAPTURE_SHOWNVIEW_H

// A Node Link Diagram view on a small graph, shown on the X display: the view
// whose redraws the capture tests record.
#include <QGraphicsView>
#include <QTest>

#include <tulip/GlMainView.h>
#include <tulip/GlMainWidget.h>
#include <tulip/Graph.h>
#include <tulip/LayoutProperty.h>
#include <tulip/PluginLister.h>
#include <tulip/View.h>

#include "TestSupport.h"

// The graph is a path of four nodes on a zigzag; glWidget stays null when the
// view could not be made or shown.
struct ShownView {
  ShownView(int width, int height) {
    graph = tlp::newGraph();
    tlp::LayoutProperty *layout = graph->getProperty<tlp::LayoutProperty>("viewLayout");
    tlp::node previous;
    for (int i = 0; i < 4; ++i) {
      tlp::node n = graph->addNode();
      layout->setNodeValue(n, tlp::Coord(i * 3.0f, (i % 2) * 3.0f, 0));
      if (previous.isValid())
        graph->addEdge(previous, n);
      previous = n;
    }
    view = tlp::PluginLister::getPluginObject<tlp::View>("Node Link Diagram view", nullptr);
    if (!view)
      return;
    view->setupUi();
    view->setGraph(graph);
    view->graphicsView()->resize(width, height);
    view->graphicsView()->show();
    if (!QTest::qWaitForWindowExposed(view->graphicsView()))
      return;
    auto *glView = dynamic_cast<tlp::GlMainView *>(view);
    if (!glView)
      return;
    glView->getGlMainWidget()->centerScene();
    // The view's OpenGL set-up happens on its first paint.
    if (vvtest::waitForPaint(view))
      glWidget = glView->getGlMainWidget();
  }
  ~ShownView() {
    delete view;
    delete graph;
  }
  ShownView(const ShownView &) = delete;
  ShownView &operator=(const ShownView &) = delete;

  tlp::Graph *graph = nullptr;
  tlp::View *view = nullptr;
  tlp::GlMainWidget *glWidget = nullptr;
};

#endif // VV_TESTS_CAPTURE_SHOWNVIEW_H
