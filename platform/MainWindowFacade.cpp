/*
 * Answers from four stored pointers; the menu bar and status bar are fetched from the window at
 * each call, not stored.
 */
#include "MainWindowFacade.h"

#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>

namespace tlp {

MainWindowFacade::MainWindowFacade()
    : mainWindow(nullptr), toolBar(nullptr), interactorsToolBar(nullptr), workspace(nullptr) {}

MainWindowFacade::MainWindowFacade(QMainWindow *mainWindow, QToolBar *toolBar,
                                   QToolBar *interactorsToolBar, QMdiArea *workspace)
    : mainWindow(mainWindow), toolBar(toolBar), interactorsToolBar(interactorsToolBar),
      workspace(workspace) {}

QWidget *MainWindowFacade::getParentWidget() const {
  return mainWindow;
}

QMenuBar *MainWindowFacade::getMenuBar() const {
  // QMainWindow creates an empty menu bar on the first call when it has none; without a window the
  // answer is null.
  return mainWindow ? mainWindow->menuBar() : nullptr;
}

QStatusBar *MainWindowFacade::getStatusBar() const {
  return mainWindow ? mainWindow->statusBar() : nullptr;
}

} // namespace tlp
