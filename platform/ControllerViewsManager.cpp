#include "ControllerViewsManager.h"

#include "HostPerspective.h"

#include "PluginNames.h"
#include "ViewWindow.h"

#include <QAction>
#include <QActionGroup>
#include <QGraphicsView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QStyle>
#include <QToolBar>

#include <tulip/Graph.h>
#include <tulip/Interactor.h>
#include <tulip/NodeLinkDiagramComponent.h>
#include <tulip/PluginLister.h>
#include <tulip/View.h>

#include <algorithm>
#include <iostream>
#include <set>
#include <utility>

namespace tlp {

namespace {
// Tulip's table of interactors per view is built from the interactor
// plug-ins loaded at that time; rebuilt when more have been loaded since.
void refreshInteractorTable() {
  static size_t known = size_t(-1);
  size_t now = PluginLister::availablePlugins<Interactor>().size();
  if (now != known) {
    InteractorLister::initInteractorsDependencies();
    known = now;
  }
}

vvplatform::ViewWindow *frameOf(QWidget *widget) {
  return widget ? qobject_cast<vvplatform::ViewWindow *>(widget->parentWidget()) : nullptr;
}

// The place of a new window the caller gives no rectangle for: sized to the
// workspace and cascaded down its diagonal, one title bar per step, at the
// first step whose corner no other open window has (the first step again
// when all are taken).  A workspace too small to be seen yet gets 500 by 500
// at its corner.
QRect cascadedWindowRect(QMdiArea *workspace, QMdiSubWindow *window) {
  const QSize area = workspace->viewport()->size();
  const QSize fallback(500, 500);
  if (area.width() < 200 || area.height() < 200)
    return QRect(QPoint(0, 0), fallback);
  const QSize size(std::max(area.width() * 2 / 3, std::min(fallback.width(), area.width())),
                   std::max(area.height() * 2 / 3, std::min(fallback.height(), area.height())));
  const int step =
      std::max(20, window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window));
  const int steps = std::min(area.width() - size.width(), area.height() - size.height()) / step;
  std::set<std::pair<int, int>> taken;
  for (QMdiSubWindow *other : workspace->subWindowList()) {
    auto *frame = qobject_cast<vvplatform::ViewWindow *>(other);
    if (other != window && !other->isHidden() && (frame == nullptr || !frame->isClosing()))
      taken.insert(std::make_pair(other->geometry().left(), other->geometry().top()));
  }
  for (int i = 0; i <= steps; ++i)
    if (taken.count(std::make_pair(i * step, i * step)) == 0)
      return QRect(QPoint(i * step, i * step), size);
  return QRect(QPoint(0, 0), size);
}
} // namespace

ControllerViewsManager::ControllerViewsManager() : currentView(nullptr), recordedView(nullptr) {}

ControllerViewsManager::~ControllerViewsManager() {
  // Views still open go with the manager, before the document's graphs do.
  for (View *view : getViews())
    closeView(view);
  std::vector<View *> rest;
  for (auto &entry : viewNames)
    rest.push_back(entry.first);
  for (View *view : rest)
    forgetView(view, true);
}

void ControllerViewsManager::attachMainWindow(MainWindowFacade facade) {
  if (QMdiArea *oldWorkspace = mainWindowFacade.getWorkspace())
    disconnect(oldWorkspace, nullptr, this, nullptr);
  if (QToolBar *oldBar = mainWindowFacade.getInteractorsToolBar())
    disconnect(oldBar, nullptr, this, nullptr);
  Controller::attachMainWindow(facade);
  vvplatform::HostPerspective::installFor(facade.getMainWindow());
  if (QMdiArea *workspace = facade.getWorkspace())
    connect(workspace, SIGNAL(subWindowActivated(QMdiSubWindow *)), this,
            SLOT(subWindowActivated(QMdiSubWindow *)));
  if (QToolBar *bar = facade.getInteractorsToolBar())
    connect(bar, SIGNAL(actionTriggered(QAction *)), this,
            SLOT(interactorActionTriggered(QAction *)));
}

View *ControllerViewsManager::createView(const std::string &name, Graph *graph, DataSet dataSet,
                                         bool forceWidgetSize, const QRect &rect,
                                         bool maximized) {
  QMdiArea *workspace = mainWindowFacade.getWorkspace();
  if (!workspace) {
    std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " no workspace to show the view \""
              << name << "\" in" << std::endl;
    return nullptr;
  }
  std::string tulipName = vvplatform::tulipPluginName(name);
  if (!PluginLister::pluginExists(tulipName)) {
    std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " no view plug-in named \"" << name
              << "\" is loaded" << std::endl;
    return nullptr;
  }
  Plugin *plugin = PluginLister::getPluginObject(tulipName, nullptr);
  View *view = dynamic_cast<View *>(plugin);
  if (!view) {
    std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " the plug-in \"" << name
              << "\" is not a view" << std::endl;
    delete plugin;
    return nullptr;
  }

  view->setupUi();
  QWidget *widget = view->graphicsView();
  auto *window = new vvplatform::ViewWindow();
  window->setWidget(widget);
  // The window holds the configuration widgets from the start (a panel may
  // take them later and gives them back): some views size theirs from its
  // holder on each resize of their widget.
  window->holdConfigurationWidgets(view);
  view->setGraph(graph);
  view->setState(dataSet);
  // The graph or the settings may have brought widgets of their own.
  window->holdConfigurationWidgets(view);
  installInteractors(view, tulipName);

  widget->setWindowTitle(QString::fromStdString(name));
  window->setWindowTitle(QString::fromStdString(name));
  workspace->addSubWindow(window);

  viewNames[view] = name;
  viewWidgets[view] = widget;
  widgetViews[widget] = view;

  connect(window, &vvplatform::ViewWindow::aboutToClose, this,
          [this](QWidget *w) { widgetWillBeClosed(w); });
  connect(widget, SIGNAL(destroyed(QObject *)), this, SLOT(viewWidgetDestroyed(QObject *)));
  QPointer<View> guarded(view);
  connect(view, &View::drawNeeded, this, [this, guarded]() { drawNeededBy(guarded); });

  if (rect.width() > 0 && rect.height() > 0)
    window->setGeometry(rect);
  else if (forceWidgetSize)
    window->setGeometry(cascadedWindowRect(workspace, window));
  else
    window->resize(window->sizeHint());

  if (maximized)
    window->showMaximized();
  else
    window->show();
  view->draw();
  return view;
}

void ControllerViewsManager::drawNeededBy(View *view) {
  if (view == nullptr)
    return;
  // Drawn before the next batch of changes: each frame of the recording
  // shows its own state (the frames of an animation may follow each other
  // without any event being processed).
  if (view == recordedView) {
    view->draw();
    return;
  }
  QPointer<View> guarded(view);
  QMetaObject::invokeMethod(
      this,
      [this, guarded]() {
        // Queued while the view was not recorded: it is drawn with every
        // change now.
        if (guarded && guarded != recordedView)
          guarded->draw();
      },
      Qt::QueuedConnection);
}

void ControllerViewsManager::setRecordedView(View *view) {
  recordedView = view != nullptr && viewNames.count(view) != 0 ? view : nullptr;
}

void ControllerViewsManager::installInteractors(View *view, const std::string &tulipName) {
  refreshInteractorTable();
  QList<Interactor *> interactors;
  QList<std::string> names = InteractorLister::compatibleInteractors(tulipName);
  // Tulip's interactors name the views they work with; a node-link view of
  // another name (the network view) works with those of Tulip's own.
  if (names.isEmpty() && dynamic_cast<NodeLinkDiagramComponent *>(view) != nullptr)
    names = InteractorLister::compatibleInteractors(NodeLinkDiagramComponent::viewName);
  for (const std::string &interactorName : names) {
    Interactor *interactor = PluginLister::getPluginObject<Interactor>(interactorName, nullptr);
    if (interactor)
      interactors << interactor;
  }
  view->setInteractors(interactors);
  if (!interactors.isEmpty())
    view->setCurrentInteractor(interactors.first());
}

void ControllerViewsManager::showInteractorsOf(View *view) {
  QToolBar *bar = mainWindowFacade.getInteractorsToolBar();
  if (!bar)
    return;
  bar->clear();
  if (!view)
    return;
  for (Interactor *interactor : view->interactors()) {
    QAction *action = interactor->action();
    if (!action)
      continue;
    action->setCheckable(true);
    action->setChecked(interactor == view->currentInteractor());
    bar->addAction(action);
  }
}

void ControllerViewsManager::interactorActionTriggered(QAction *action) {
  if (currentView) {
    for (Interactor *interactor : currentView->interactors())
      if (interactor->action() == action) {
        changeInteractor(action);
        return;
      }
  }
}

bool ControllerViewsManager::changeInteractor(QAction *action) {
  QWidget *configuration = nullptr;
  return changeInteractor(action, &configuration);
}

bool ControllerViewsManager::changeInteractor(QAction *action, QWidget **configurationWidget) {
  if (configurationWidget)
    *configurationWidget = nullptr;
  if (!currentView || !action)
    return false;
  for (Interactor *interactor : currentView->interactors()) {
    if (interactor->action() != action)
      continue;
    currentView->setCurrentInteractor(interactor);
    for (Interactor *other : currentView->interactors())
      if (other->action())
        other->action()->setChecked(other == interactor);
    if (configurationWidget)
      *configurationWidget = interactor->configurationWidget();
    return true;
  }
  return false;
}

void ControllerViewsManager::subWindowActivated(QMdiSubWindow *window) {
  if (!window) {
    // The workspace also reports "no active window" when the main window
    // merely loses the focus: the current view stays while windows remain.
    if (!getWindows().isEmpty())
      return;
    windowActivated(nullptr);
    return;
  }
  auto *viewWindow = qobject_cast<vvplatform::ViewWindow *>(window);
  if (viewWindow && viewWindow->isClosing())
    return;
  windowActivated(window->widget());
}

bool ControllerViewsManager::windowActivated(QWidget *widget) {
  View *view = getViewOfWidget(widget);
  if (view != currentView || !widget) {
    currentView = view;
    showInteractorsOf(view);
  }
  return true;
}

void ControllerViewsManager::widgetWillBeClosed(QObject *object) {
  QWidget *widget = qobject_cast<QWidget *>(object);
  auto it = widget ? widgetViews.find(widget) : widgetViews.end();
  if (it == widgetViews.end())
    return;
  if (vvplatform::ViewWindow *frame = frameOf(widget))
    frame->setClosing();
  forgetView(it->second, true);
}

void ControllerViewsManager::viewWidgetDestroyed(QObject *object) {
  // The widget went without its window closing first (e.g. the workspace was
  // deleted): forget the view; it can no longer be shown.
  auto it = widgetViews.find(static_cast<QWidget *>(object));
  if (it == widgetViews.end())
    return;
  View *view = it->second;
  viewWidgets[view] = nullptr;
  forgetView(view, true);
}

void ControllerViewsManager::forgetView(View *view, bool deleteView) {
  QWidget *widget = viewWidgets.count(view) ? viewWidgets[view] : nullptr;
  if (widget) {
    disconnect(widget, nullptr, this, nullptr);
    widgetViews.erase(widget);
  } else {
    for (auto it = widgetViews.begin(); it != widgetViews.end();)
      it = it->second == view ? widgetViews.erase(it) : std::next(it);
  }
  viewWidgets.erase(view);
  viewNames.erase(view);
  if (recordedView == view)
    recordedView = nullptr;
  if (currentView == view) {
    currentView = nullptr;
    showInteractorsOf(nullptr);
  }
  if (deleteView) {
    disconnect(view, nullptr, this, nullptr);
    // Its configuration widgets leave any panel that shows them, so that
    // none outlives the view there; the window deletes what the view leaves.
    if (vvplatform::ViewWindow *frame = frameOf(widget))
      frame->holdConfigurationWidgets(view);
    delete view;
  }
}

void ControllerViewsManager::closeView(View *view) {
  QWidget *widget = getWidgetOfView(view);
  if (!widget)
    return;
  vvplatform::ViewWindow *frame = frameOf(widget);
  widgetWillBeClosed(widget);
  if (frame) {
    frame->setClosing();
    frame->hide();
    if (QMdiArea *workspace = mainWindowFacade.getWorkspace())
      workspace->removeSubWindow(frame);
    frame->deleteLater();
  }
}

void ControllerViewsManager::closeAllViews() {
  for (View *view : getViews())
    closeView(view);
}

void ControllerViewsManager::closeViewsRelatedToGraph(Graph *graph) {
  if (!graph)
    return;
  for (View *view : getViews()) {
    Graph *shown = view->graph();
    if (shown == graph || (shown && graph->isDescendantGraph(shown)))
      closeView(view);
  }
}

void ControllerViewsManager::drawViews(bool init) {
  for (View *view : getViews()) {
    if (init)
      view->centerView();
    else if (view != recordedView) // drawn after each batch already
      view->draw();
  }
}

View *ControllerViewsManager::getViewOfWidget(QWidget *widget) const {
  auto it = widgetViews.find(widget);
  return it == widgetViews.end() ? nullptr : it->second;
}

QWidget *ControllerViewsManager::getWidgetOfView(View *view) const {
  auto it = viewWidgets.find(view);
  return it == viewWidgets.end() ? nullptr : it->second;
}

std::string ControllerViewsManager::getNameOfView(View *view) const {
  auto it = viewNames.find(view);
  return it == viewNames.end() ? std::string() : it->second;
}

QMdiSubWindow *ControllerViewsManager::getSubWindowOfView(View *view) const {
  QWidget *widget = getWidgetOfView(view);
  return widget ? qobject_cast<QMdiSubWindow *>(widget->parentWidget()) : nullptr;
}

QList<QWidget *> ControllerViewsManager::getWindows() const {
  QList<QWidget *> windows;
  QMdiArea *workspace = mainWindowFacade.getWorkspace();
  if (!workspace)
    return windows;
  for (QMdiSubWindow *window : workspace->subWindowList(QMdiArea::CreationOrder)) {
    auto *viewWindow = qobject_cast<vvplatform::ViewWindow *>(window);
    if (viewWindow && viewWindow->isClosing())
      continue;
    if (window->widget())
      windows << window->widget();
  }
  return windows;
}

std::vector<View *> ControllerViewsManager::getViews() const {
  std::vector<View *> views;
  for (QWidget *widget : getWindows())
    if (View *view = getViewOfWidget(widget))
      views.push_back(view);
  return views;
}

} // namespace tlp
