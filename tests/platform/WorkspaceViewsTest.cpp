// Views of every kind the system opens live in the platform's workspace:
// Tulip's own data views, which look for the application's main window, and
// node-link views of other names, which get Tulip's node-link interactors.
#include "ControllerViewsManager.h"
#include "CriticalMessage.h"
#include "MainWindowFacade.h"

#include "TestSupport.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolBar>

#include <tulip/DoubleProperty.h>
#include <tulip/Graph.h>
#include <tulip/Interactor.h>
#include <tulip/Perspective.h>
#include <tulip/PluginLister.h>
#include <tulip/View.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

struct Workspace {
  QMainWindow window;
  QMdiArea *area = new QMdiArea;
  QToolBar *tools = new QToolBar;
  QToolBar *interactors = new QToolBar;
  tlp::ControllerViewsManager views;
  Workspace() {
    window.setCentralWidget(area);
    window.addToolBar(tools);
    window.addToolBar(interactors);
    window.resize(900, 700);
    window.show();
    views.attachMainWindow(tlp::MainWindowFacade(&window, tools, interactors, area));
  }
  ~Workspace() {
    views.closeAllViews();
  }
};

std::unique_ptr<tlp::Graph> dataGraph() {
  std::unique_ptr<tlp::Graph> graph(tlp::newGraph());
  graph->addNodes(20);
  tlp::DoubleProperty *values = graph->getLocalProperty<tlp::DoubleProperty>("t1");
  for (unsigned int i = 0; i < 20; ++i)
    values->setNodeValue(tlp::node(i), i * 1.5);
  return graph;
}

} // namespace

TEST(WorkspaceViews, TulipsDataViewsFindTheMainWindow) {
  Workspace workspace;
  EXPECT_EQ(tlp::Perspective::instance() ? tlp::Perspective::instance()->mainWindow() : nullptr,
            &workspace.window);
  std::unique_ptr<tlp::Graph> graph = dataGraph();
  for (const char *name : {"Histogram view", "Parallel Coordinates view"}) {
    SCOPED_TRACE(name);
    tlp::View *view =
        workspace.views.createView(name, graph.get(), tlp::DataSet(), true, QRect(0, 0, 500, 500), false);
    ASSERT_NE(view, nullptr);
    // Shown, drawn and given its configuration widgets: these views used to
    // crash here without a main window to find.
    vvtest::processEventsFor(300);
    view->draw();
    for (QWidget *w : view->configurationWidgets())
      w->show();
    vvtest::processEventsFor(200);
    workspace.views.closeView(view);
    vvtest::processEventsFor(50);
  }
}

TEST(WorkspaceViews, TheSpreadsheetViewIsRefusedWithAMessage) {
  Workspace workspace;
  std::vector<QString> messages;
  auto previous = vvplatform::CriticalMessage::setHook(
      [&](QWidget *, const QString &, const QString &text) { messages.push_back(text); });
  std::unique_ptr<tlp::Graph> graph = dataGraph();
  EXPECT_EQ(workspace.views.createView("Table view", graph.get(), tlp::DataSet(), true,
                                       QRect(0, 0, 500, 500), false),
            nullptr);
  vvplatform::CriticalMessage::setHook(previous);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_TRUE(messages[0].contains("Table view"));
  EXPECT_TRUE(workspace.area->subWindowList().isEmpty());
}

TEST(WorkspaceViews, NodeLinkViewsOfOtherNamesGetNodeLinkInteractors) {
  ASSERT_TRUE(tlp::PluginLister::pluginExists("Metabolic Network View"));
  Workspace workspace;
  std::unique_ptr<tlp::Graph> graph = dataGraph();
  tlp::View *view = workspace.views.createView("Metabolic Network View", graph.get(), tlp::DataSet(),
                                               true, QRect(0, 0, 500, 500), false);
  ASSERT_NE(view, nullptr);
  EXPECT_FALSE(view->interactors().isEmpty());
  EXPECT_NE(view->currentInteractor(), nullptr);
}

TEST(WorkspaceViews, NewWindowsAreCascadedAndSizedToTheWorkspace) {
  ASSERT_TRUE(tlp::PluginLister::pluginExists("Metabolic Network View"));
  Workspace workspace;
  workspace.window.resize(1200, 900);
  vvtest::processEventsFor(50);
  const QRect area = workspace.area->viewport()->rect();
  ASSERT_GT(area.width(), 900);
  ASSERT_GT(area.height(), 750);
  std::unique_ptr<tlp::Graph> graph = dataGraph();
  // The frame of a new network view asked for at rect.
  auto open = [&](const QRect &rect) -> QMdiSubWindow * {
    tlp::View *view = workspace.views.createView("Metabolic Network View", graph.get(),
                                                 tlp::DataSet(), true, rect, false);
    return view != nullptr ? workspace.views.getSubWindowOfView(view) : nullptr;
  };
  std::vector<QMdiSubWindow *> frames;
  for (int i = 0; i < 3; ++i) {
    frames.push_back(open(QRect()));
    ASSERT_NE(frames.back(), nullptr);
  }
  const QSize size(area.width() * 2 / 3, area.height() * 2 / 3);
  for (size_t i = 0; i < frames.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(frames[i]->size(), size);
    EXPECT_TRUE(area.contains(frames[i]->geometry()));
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
  QMdiSubWindow *next = open(QRect());
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->pos(), freed);

  // A rectangle the caller gives is kept.
  QMdiSubWindow *placed = open(QRect(30, 40, 300, 200));
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(placed->geometry(), QRect(30, 40, 300, 200));
}
