#ifndef VV_MAINWINDOWFACADE_H
#define VV_MAINWINDOWFACADE_H

class QMainWindow;
class QMdiArea;
class QMenuBar;
class QStatusBar;
class QToolBar;
class QWidget;

namespace tlp {

// What a controller may use of the host's main window: the window itself,
// its menu bar, its main tool bar, the tool bar of the current view's
// interactors and the workspace (the multi-document area holding the view
// windows).  A small value type; the host owns every widget it names.
class MainWindowFacade {
public:
  MainWindowFacade();
  MainWindowFacade(QMainWindow *mainWindow, QToolBar *toolBar, QToolBar *interactorsToolBar,
                   QMdiArea *workspace);

  QMainWindow *getMainWindow() const {
    return mainWindow;
  }
  // The main window as a plain widget (parent of the host's dialogs).
  QWidget *getParentWidget() const;
  QMenuBar *getMenuBar() const;
  QStatusBar *getStatusBar() const;
  QToolBar *getToolBar() const {
    return toolBar;
  }
  QToolBar *getInteractorsToolBar() const {
    return interactorsToolBar;
  }
  QMdiArea *getWorkspace() const {
    return workspace;
  }

private:
  QMainWindow *mainWindow;
  QToolBar *toolBar;
  QToolBar *interactorsToolBar;
  QMdiArea *workspace;
};

} // namespace tlp

#endif
