// Restoring the saved windows inside the real controller: only the window
// active at the end is followed, so that the settings of the other views
// never pass through the settings panel.
#include "ViewManagerTestSupport.h"

#include "../controller/ControllerTestSupport.h"
#include "TestSupport.h"
#include "VelmoraVizConstants.h"
#include "VelmoraVizController.h"
#include "VelmoraVizDockWidget.h"
#include "VelmoraVizViewManager.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QTabWidget>

#include <tulip/Interactor.h>
#include <tulip/View.h>

#include <gtest/gtest.h>

#include <map>

using tlp::DataSet;

namespace {

// Counts, per widget, how often it was given a parent inside the panel.
class PanelArrivals : public QObject {
public:
  explicit PanelArrivals(QWidget *panel) : panel(panel) {
    // A filter on the application sees the events of all its widgets, so the settings widgets need
    // not be known beforehand.
    qApp->installEventFilter(this);
  }
  ~PanelArrivals() override {
    qApp->removeEventFilter(this);
  }
  int of(QWidget *widget) const {
    auto it = arrivals.find(widget);
    return it == arrivals.end() ? 0 : it->second;
  }

protected:
  // Qt sends ParentChange after the new parent is set, so the ancestor test asks about the place
  // the widget has moved to, at whatever depth. Returning false lets the event go on to its
  // receiver.
  bool eventFilter(QObject *watched, QEvent *event) override {
    if (event->type() == QEvent::ParentChange && watched->isWidgetType() &&
        panel->isAncestorOf(static_cast<QWidget *>(watched)))
      ++arrivals[watched];
    return false;
  }

private:
  QWidget *panel;
  std::map<QObject *, int> arrivals;
};

// The settings stand under the view's name and are empty here; the graph is given by its id, which
// restoring looks up below the root it is handed.
DataSet networkWindow(tlp::Graph *graph, const QRect &frame, const std::string &title) {
  DataSet window;
  window.set(METABOLICNETWORKVIEW, DataSet());
  window.set("id", graph->getId());
  window.set("x", frame.x());
  window.set("y", frame.y());
  window.set("width", frame.width());
  window.set("height", frame.height());
  window.set("name", title);
  return window;
}

} // namespace

TEST(ViewManagerInController, RestoredWindowsPutOnlyTheActiveViewsSettingsInThePanel) {
  TestNetwork net;
  vvtest::HostWindow host;
  host.window.show();
  std::unique_ptr<tlp::Graph> root(tlp::newGraph());
  VelmoraVizController controller;
  controller.attachMainWindow(host.facade());
  controller.setData(root.get(), DataSet());
  VelmoraVizViewManager *manager = controller.getViewManager();
  QTabWidget *panel = controller.getDockWidget()->advancedEditorTabWidget;

  DataSet state;
  state.set("view0", networkWindow(net.networkGraph, QRect(0, 0, 400, 300), "first"));
  state.set("view1", networkWindow(net.drawingGraph, QRect(40, 40, 400, 300), "second"));
  // Installed only now, so that parent changes during the controller's set-up are not counted.
  PanelArrivals arrivals(panel);
  manager->restoreState(net.root.get(), state);

  std::vector<tlp::View *> views = manager->getViews();
  ASSERT_EQ(views.size(), 2u);
  tlp::View *active = manager->getCurrentView();
  ASSERT_NE(active, nullptr);
  // The last entry restored ends up as the active window.
  EXPECT_EQ(active, views.back());
  QMdiSubWindow *activeWindow = manager->getSubWindowOfView(active);
  ASSERT_NE(activeWindow, nullptr);
  EXPECT_EQ(host.workspace->activeSubWindow(), activeWindow);
  for (tlp::View *view : views) {
    SCOPED_TRACE(manager->getSubWindowOfView(view)->windowTitle().toStdString());
    const bool isActive = view == active;
    ASSERT_FALSE(view->configurationWidgets().isEmpty());
    for (QWidget *widget : view->configurationWidgets()) {
      // The count tells what the final places cannot: 0 means that an inactive view's widget was
      // not in the panel even for a moment, 1 that the active view's widget went in once and was
      // not taken out and put back.
      EXPECT_EQ(arrivals.of(widget), isActive ? 1 : 0);
      EXPECT_EQ(panel->indexOf(widget) != -1, isActive);
      // Settings widgets outside the panel stay within their own view's window.
      EXPECT_EQ(manager->getSubWindowOfView(view)->isAncestorOf(widget), !isActive);
    }
  }
  // The tool bar shows the interactors of the active view.
  ASSERT_FALSE(active->interactors().isEmpty());
  QList<QAction *> shown = host.interactors->actions();
  for (tlp::Interactor *interactor : active->interactors())
    EXPECT_TRUE(shown.contains(interactor->action()));
  // The views are closed while the controller, the host window and the graphs still exist.
  manager->closeAllViews();
}
