#ifndef VV_CONTROLLERVIEWSMANAGER_H
#define VV_CONTROLLERVIEWSMANAGER_H

#include "Controller.h"

#include <QList>
#include <QRect>

#include <map>
#include <string>
#include <vector>

class QAction;
class QMdiSubWindow;

namespace tlp {

class Graph;
class View;

// A controller whose views live in the host's workspace.  Each view is a
// Tulip view plug-in created by name, shown in its own workspace window
// (a QMdiSubWindow whose widget is the view's graphics view: "the widget of
// the view"; its parent widget, the sub-window, is "the frame").
//
// The manager keeps the window-to-view and view-to-name tables and the
// current view (the view of the window activated last), puts the current
// view's interactors on the facade's interactors tool bar and forgets a view
// (deleting it) when its window closes.  createView, closeView,
// windowActivated, changeInteractor and widgetWillBeClosed are the hooks a
// derived manager overrides; it calls the base class's handling from there.
class ControllerViewsManager : public Controller {
  Q_OBJECT

public:
  ControllerViewsManager();
  ~ControllerViewsManager() override;

  void attachMainWindow(MainWindowFacade facade) override;

  // Creates the view plug-in `name` (the system's name: old names are mapped
  // to Tulip 5.4's) on `graph` with the settings `dataSet`, in a new window of
  // the workspace.  `rect` is the frame's geometry in workspace coordinates.
  // An empty rect lets the workspace place the window when forceWidgetSize
  // is set: two thirds of the workspace each way (at least 500 by 500 where
  // that fits) and cascaded, each window one title bar below and right of
  // the last one, at the first such place no open window has its corner at;
  // without forceWidgetSize the window takes its own size hint.
  // Null (and a diagnostic line) when the plug-in is unknown or there is no
  // workspace.
  virtual View *createView(const std::string &name, Graph *graph, DataSet dataSet,
                           bool forceWidgetSize = true, const QRect &rect = QRect(0, 0, 0, 0),
                           bool maximized = false);
  // Closes the window of the view (the view is deleted).
  virtual void closeView(View *view);
  // Closes every view window the manager created.
  void closeAllViews();
  // Closes every window whose view shows `graph` or one of its descendants.
  void closeViewsRelatedToGraph(Graph *graph);

  // Redraws every view; with init, re-centres them first.  Without init the
  // recorded view is left out: it is drawn after each batch of changes.
  void drawViews(bool init = false);

  // The view a capture records (null: none).  A view asks to be drawn
  // (drawNeeded) after each batch of changes of what it shows; the recorded
  // view is then drawn at once, before the next batch, and once, so that a
  // recording has one frame per batch in order.  Other views are drawn when
  // the events are next processed.
  void setRecordedView(View *view);
  View *getRecordedView() const {
    return recordedView;
  }

  View *getCurrentView() const {
    return currentView;
  }
  View *getViewOfWidget(QWidget *widget) const;
  QWidget *getWidgetOfView(View *view) const;
  // The name the view was created with (as the caller gave it), "" if unknown.
  std::string getNameOfView(View *view) const;
  // The workspace window (frame) holding the view, or null.
  QMdiSubWindow *getSubWindowOfView(View *view) const;
  // The widgets of every workspace window, in creation order (windows that
  // hold no view of this manager included); each one's parent widget is
  // its frame.
  QList<QWidget *> getWindows() const;
  // The views, in the creation order of their windows.
  std::vector<View *> getViews() const;

  // Makes the interactor whose action is `action` the current view's
  // interactor; false when no such interactor of the current view exists.
  // The second form also gives the interactor's configuration widget (null
  // when it has none).
  virtual bool changeInteractor(QAction *action);
  virtual bool changeInteractor(QAction *action, QWidget **configurationWidget);

public slots:
  // A workspace window became active (null: none is).  Makes its view the
  // current view and shows its interactors; returns true.
  virtual bool windowActivated(QWidget *widget);
  // The window of `object` (a view's widget) is closing: forgets and deletes
  // its view.  Unknown objects are ignored.
  virtual void widgetWillBeClosed(QObject *object);

private slots:
  void subWindowActivated(QMdiSubWindow *window);
  void interactorActionTriggered(QAction *action);
  void viewWidgetDestroyed(QObject *object);

private:
  void installInteractors(View *view, const std::string &tulipName);
  void showInteractorsOf(View *view);
  void forgetView(View *view, bool deleteView);
  void drawNeededBy(View *view);

  View *currentView;
  View *recordedView;
  std::map<View *, std::string> viewNames;
  std::map<View *, QWidget *> viewWidgets;
  std::map<QWidget *, View *> widgetViews;
};

} // namespace tlp

#endif
