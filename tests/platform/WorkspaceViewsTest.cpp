// Views of every kind the system opens live in the platform's workspace:
// Tulip's own data views, which look for the application's main window, and
// node-link views of other names, which get Tulip's node-link interactors.
// Each window holds its view's configuration widgets; a recorded view is
// drawn after each batch of changes.
#include "ControllerViewsManager.h"
#include "MainWindowFacade.h"

#include "TestSupport.h"

#include <QMainWindow>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QToolBar>

#include <tulip/ColorProperty.h>
#include <tulip/DoubleProperty.h>
#include <tulip/GlMainView.h>
#include <tulip/GlMainWidget.h>
#include <tulip/Graph.h>
#include <tulip/Interactor.h>
#include <tulip/Observable.h>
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
    ASSERT_TRUE(vvtest::waitForPaint(view));
    view->draw();
    for (QWidget *w : view->configurationWidgets())
      w->show();
    ASSERT_TRUE(vvtest::settle());
    workspace.views.closeView(view);
    ASSERT_TRUE(vvtest::settle());
  }
}

TEST(WorkspaceViews, ConfigurationWidgetsAreHeldByTheWindowFromTheStart) {
  Workspace workspace;
  std::unique_ptr<tlp::Graph> graph = dataGraph();
  // Tulip's spreadsheet view sizes its properties editor's grandparent on
  // every resize of its widget: it must be held from the first resize on.
  for (const char *name : {"Table view", "Node Link Diagram view"}) {
    SCOPED_TRACE(name);
    tlp::View *view = workspace.views.createView(name, graph.get(), tlp::DataSet(), true,
                                                 QRect(0, 0, 500, 400), false);
    ASSERT_NE(view, nullptr);
    QMdiSubWindow *window = workspace.views.getSubWindowOfView(view);
    ASSERT_NE(window, nullptr);
    ASSERT_FALSE(view->configurationWidgets().isEmpty());
    for (QWidget *widget : view->configurationWidgets()) {
      ASSERT_NE(widget->parentWidget(), nullptr);
      ASSERT_NE(widget->parentWidget()->parentWidget(), nullptr);
      EXPECT_TRUE(window->isAncestorOf(widget));
      EXPECT_FALSE(widget->isVisible());
    }
    window->resize(640, 480);
    ASSERT_TRUE(vvtest::settle());
    window->resize(300, 250);
    ASSERT_TRUE(vvtest::settle());
    QPointer<QWidget> settings(view->configurationWidgets().first());
    QPointer<QMdiSubWindow> closing(window);
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The window deleted what the view left.
    EXPECT_TRUE(closing.isNull());
    EXPECT_TRUE(settings.isNull());
    EXPECT_TRUE(workspace.area->subWindowList().isEmpty());
  }
}

TEST(WorkspaceViews, TheRecordedViewIsDrawnOnceAfterEachBatchOfChanges) {
  Workspace workspace;
  std::unique_ptr<tlp::Graph> graph = dataGraph();
  tlp::View *view = workspace.views.createView("Node Link Diagram view", graph.get(),
                                               tlp::DataSet(), true, QRect(0, 0, 300, 300), false);
  auto *glView = dynamic_cast<tlp::GlMainView *>(view);
  ASSERT_NE(glView, nullptr);
  ASSERT_TRUE(vvtest::waitForPaint(view));
  ASSERT_TRUE(vvtest::settle());
  int draws = 0;
  // The view outlives the counter (the workspace closes it last): the
  // connection ends with the counter.
  QObject counting;
  QObject::connect(glView->getGlMainWidget(), &tlp::GlMainWidget::viewDrawn, &counting,
                   [&draws]() { ++draws; });
  tlp::ColorProperty *colors = graph->getProperty<tlp::ColorProperty>("viewColor");
  // Batches of changes that follow each other without any event processed,
  // as the frames of an animation recorded frame by frame.
  auto batches = [&](int count) {
    for (int i = 0; i < count; ++i) {
      tlp::Observable::holdObservers();
      colors->setAllNodeValue(tlp::Color(10 * i, 0, 0));
      tlp::Observable::unholdObservers();
    }
  };
  workspace.views.setRecordedView(view);
  EXPECT_EQ(workspace.views.getRecordedView(), view);
  batches(3);
  EXPECT_EQ(draws, 3);
  workspace.views.drawViews(false);
  ASSERT_TRUE(vvtest::settle());
  EXPECT_EQ(draws, 3);

  // Not recorded: drawn when the events are processed.
  workspace.views.setRecordedView(nullptr);
  draws = 0;
  batches(3);
  EXPECT_EQ(draws, 0);
  ASSERT_TRUE(vvtest::settle());
  EXPECT_GE(draws, 1);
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
  ASSERT_TRUE(vvtest::settle());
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
