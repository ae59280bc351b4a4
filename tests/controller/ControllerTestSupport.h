#ifndef VV_CONTROLLER_TEST_SUPPORT_H
#define VV_CONTROLLER_TEST_SUPPORT_H

// A host main window the way velmoraviz builds one (menu bar with "&File",
// "&Windows" and "&Help", a tool bar, an interactors tool bar and the
// workspace), and the controller attached to it as the host drives it.
#include "CriticalMessage.h"
#include "DialogAnswerer.h"
#include "ProjectFile.h"
#include "MainWindowFacade.h"
#include "VelmoraVizController.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QWizard>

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

// While it lives, every wizard that shows (the network-view wizard after an
// import) is cancelled; counts them.  Progress dialogs are left alone.
struct CancelModalDialogs {
  int cancelled = 0;
  DialogAnswerer dialogs;
  CancelModalDialogs() {
    dialogs.always<QWizard>([this](QWizard *wizard) {
      ++cancelled;
      wizard->reject();
    });
  }
};

// One document in a host window, created the way the host creates it.
struct ControllerDocument {
  HostWindow host;
  std::unique_ptr<tlp::Graph> root;
  std::unique_ptr<VelmoraVizController> controller;

  explicit ControllerDocument(const std::vector<QString> &menus = {"&File", "&Windows", "&Help"})
      : host(menus), root(tlp::newGraph()), controller(new VelmoraVizController()) {
    controller->attachMainWindow(host.facade());
  }
  ~ControllerDocument() {
    // The host deletes the controller first, then the document's graph.
    controller.reset();
    root.reset();
  }
  void open(const tlp::DataSet &state = tlp::DataSet()) {
    controller->setData(root.get(), state);
  }
  // The import road, the network-view wizard that follows it cancelled.
  bool import(const QString &file) {
    CancelModalDialogs cancel;
    return controller->importNetworkFile(file);
  }
  QAction *action(const QString &menu, const QString &text) const {
    return findAction(menuOf(host, menu), text);
  }
  // The saved state, as the host asks it on each save.
  tlp::DataSet state() const {
    tlp::DataSet saved;
    tlp::Graph *graph = nullptr;
    controller->getData(&graph, &saved);
    return saved;
  }
  // Writes the document with that saved state as a project file.
  bool save(const QString &path, const tlp::DataSet &saved) const {
    return vvplatform::ProjectFile::save(path, root.get(), "Velmora Viz", saved);
  }
  // Opens a project file the way the host does: its graph becomes the
  // document's, its saved state is handed to the controller.
  bool openProject(const QString &path) {
    vvplatform::ProjectContents contents;
    if (!vvplatform::ProjectFile::open(path, contents))
      return false;
    root.reset(contents.graph);
    open(contents.controllerData);
    return true;
  }
};

} // namespace vvtest

#endif
