#ifndef VV_CONTROLLER_TEST_SUPPORT_H
#define VV_CONTROLLER_TEST_SUPPORT_H

// A host main window the way velmoraviz builds one (menu bar with "&File",
// "&Windows" and "&Help", a tool bar, an interactors tool bar and the
// workspace), and the controller attached to it as the host drives it.
#include "CriticalMessage.h"
#include "MainWindowFacade.h"
#include "VelmoraVizController.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include <tulip/Graph.h>

#include <memory>
#include <string>
#include <vector>

namespace vvtest {

struct HostWindow {
  QMainWindow window;
  QToolBar *toolBar;
  QToolBar *interactors;
  QMdiArea *workspace;

  explicit HostWindow(const std::vector<QString> &menus = {"&File", "&Windows", "&Help"}) {
    for (const QString &title : menus)
      window.menuBar()->addMenu(title);
    toolBar = window.addToolBar("Main");
    interactors = window.addToolBar("Interactors");
    workspace = new QMdiArea(&window);
    window.setCentralWidget(workspace);
    window.resize(1200, 900);
  }
  tlp::MainWindowFacade facade() {
    return tlp::MainWindowFacade(&window, toolBar, interactors, workspace);
  }
  QStringList menuTitles() const {
    QStringList titles;
    for (QAction *action : window.menuBar()->actions())
      titles << action->text();
    return titles;
  }
  QAction *menuBarAction(const QString &title) const {
    for (QAction *action : window.menuBar()->actions())
      if (action->text() == title)
        return action;
    return nullptr;
  }
};

// Failure boxes are recorded instead of shown.
struct RecordedMessages {
  std::vector<std::pair<QString, QString>> messages;
  vvplatform::CriticalMessage::Hook previous;
  RecordedMessages() {
    previous = vvplatform::CriticalMessage::setHook(
        [this](QWidget *, const QString &title, const QString &text) {
          messages.emplace_back(title, text);
        });
  }
  ~RecordedMessages() {
    vvplatform::CriticalMessage::setHook(previous);
  }
};

// The first action of the menu (or of its sub-menus) with that text.
inline QAction *findAction(QMenu *menu, const QString &text) {
  if (menu == nullptr)
    return nullptr;
  for (QAction *action : menu->actions()) {
    if (action->text() == text)
      return action;
    if (QAction *inner = findAction(action->menu(), text))
      return inner;
  }
  return nullptr;
}

inline QMenu *menuOf(const HostWindow &host, const QString &title) {
  QAction *action = host.menuBarAction(title);
  return action != nullptr ? action->menu() : nullptr;
}

} // namespace vvtest

#endif
