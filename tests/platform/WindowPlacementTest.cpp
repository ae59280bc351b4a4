// Where the workspace puts the windows of new views: sized to the workspace
// and cascaded, so that no window opens exactly over another one.
#include "ControllerViewsManager.h"
#include "MainWindowFacade.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolBar>

#include <tulip/Graph.h>
#include <tulip/PluginLister.h>
#include <tulip/View.h>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <utility>

namespace {

struct PlacingWorkspace {
  QMainWindow window;
  QMdiArea *area = new QMdiArea;
  QToolBar *tools = new QToolBar;
  QToolBar *interactors = new QToolBar;
  tlp::ControllerViewsManager views;
  std::unique_ptr<tlp::Graph> graph{tlp::newGraph()};
  PlacingWorkspace() {
    window.setCentralWidget(area);
    window.addToolBar(tools);
    window.addToolBar(interactors);
    window.resize(1200, 900);
    window.show();
    views.attachMainWindow(tlp::MainWindowFacade(&window, tools, interactors, area));
    graph->addNodes(3);
  }
  ~PlacingWorkspace() {
    views.closeAllViews();
  }
  // The frame of a new "Metabolic Network View" asked for at rect.
  QMdiSubWindow *open(const QRect &rect = QRect()) {
    tlp::View *view = views.createView("Metabolic Network View", graph.get(), tlp::DataSet(),
                                       true, rect, false);
    return view != nullptr ? views.getSubWindowOfView(view) : nullptr;
  }
};

} // namespace

TEST(WindowPlacement, NewWindowsAreCascadedAndSizedToTheWorkspace) {
  ASSERT_TRUE(tlp::PluginLister::pluginExists("Metabolic Network View"));
  PlacingWorkspace workspace;
  const QRect area = workspace.area->viewport()->rect();
  ASSERT_GT(area.width(), 900);
  std::vector<QMdiSubWindow *> frames;
  for (int i = 0; i < 3; ++i) {
    frames.push_back(workspace.open());
    ASSERT_NE(frames.back(), nullptr);
  }
  const QSize size(area.width() * 2 / 3, area.height() * 2 / 3);
  for (size_t i = 0; i < frames.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(frames[i]->size(), size);
    EXPECT_TRUE(area.contains(frames[i]->geometry())) << frames[i]->geometry().x();
    if (i > 0) {
      // Below and right of the previous one, by the same step both ways.
      const QPoint step = frames[i]->pos() - frames[i - 1]->pos();
      EXPECT_GE(step.x(), 20);
      EXPECT_EQ(step.x(), step.y());
    }
  }
  EXPECT_EQ(frames[0]->pos(), QPoint(0, 0));

  // A closed window's place is the next one's.
  const QPoint freed = frames[1]->pos();
  workspace.views.closeView(workspace.views.getViewOfWidget(frames[1]->widget()));
  QMdiSubWindow *next = workspace.open();
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->pos(), freed);

  // A rectangle the caller gives is kept.
  QMdiSubWindow *placed = workspace.open(QRect(30, 40, 300, 200));
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(placed->geometry(), QRect(30, 40, 300, 200));
}
