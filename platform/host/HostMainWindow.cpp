/*
 * Drives the life of one document per window, from creation or reading through saving to closing,
 * and keeps the menus, title and save actions in step with it. New and opened documents both pass
 * through startDocument, which makes the controller, closes the previous document and hands the
 * graph over; the callers then set the path and the saved digest, because closing clears both. A
 * document counts as modified when a fresh digest of the controller's state differs from the saved
 * one. Making, opening and closing first ask whether a long run is active, since a run that waits
 * processes events and so lets the user reach these actions.
 */
#include "HostMainWindow.h"

#include "HostPlugins.h"

#include "ApplicationIcon.h"
#include "Controller.h"
#include "ControllerRegistry.h"
#include "CriticalMessage.h"
#include "MainWindowFacade.h"
#include "ProjectFile.h"
#include "QtProgress.h"
#include "WorkerThread.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>
#include <QToolBar>

#include <tulip/DataSet.h>
#include <tulip/Graph.h>

#include <iostream>

// Also the fallback for a project that names no controller, see openReadProject.
const char *const HostMainWindow::CONTROLLER_NAME = "Velmora Viz";

// The pointers start null and the widgets are built in order: updateWindowsMenu needs the
// workspace and its menu, and updateTitle dereferences both save actions, so it comes last.
HostMainWindow::HostMainWindow(QWidget *parent)
    : QMainWindow(parent), mdiArea(new QMdiArea(this)), toolBar(nullptr),
      interactorsBar(nullptr), fileMenuPtr(nullptr), windowsMenuPtr(nullptr),
      saveAction(nullptr), saveAsAction(nullptr), controller(nullptr), graph(nullptr) {
  setObjectName("HostMainWindow");
  setWindowIcon(vvplatform::applicationIcon());
  mdiArea->setObjectName("workspace");
  mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setCentralWidget(mdiArea);

  fileMenuPtr = menuBar()->addMenu(tr("&File"));
  QAction *newAction = fileMenuPtr->addAction(QIcon::fromTheme("document-new"), tr("&New"), this,
                                              SLOT(newFile()), QKeySequence::New);
  QAction *openAction = fileMenuPtr->addAction(QIcon::fromTheme("document-open"), tr("&Open..."),
                                               this, SLOT(openFile()), QKeySequence::Open);
  saveAction = fileMenuPtr->addAction(QIcon::fromTheme("document-save"), tr("&Save"), this,
                                      SLOT(save()), QKeySequence::Save);
  saveAsAction = fileMenuPtr->addAction(QIcon::fromTheme("document-save-as"), tr("Save &As..."),
                                        this, SLOT(saveAs()), QKeySequence::SaveAs);
  fileMenuPtr->addSeparator();
  // Quitting closes the windows one by one rather than ending the program directly, so each
  // closeEvent can still offer to save or refuse.
  fileMenuPtr->addAction(tr("&Quit"), qApp, SLOT(closeAllWindows()), QKeySequence::Quit);

  windowsMenuPtr = menuBar()->addMenu(tr("&Windows"));
  // The list is rebuilt each time the menu is about to open, so nothing has to track windows being
  // added, renamed or closed.
  connect(windowsMenuPtr, SIGNAL(aboutToShow()), this, SLOT(updateWindowsMenu()));
  updateWindowsMenu();

  toolBar = addToolBar(tr("Main tool bar"));
  toolBar->setObjectName("mainToolBar");
  toolBar->addAction(newAction);
  toolBar->addAction(openAction);
  toolBar->addAction(saveAction);
  interactorsBar = addToolBar(tr("Interactors"));
  interactorsBar->setObjectName("interactorsToolBar");

  statusBar();
  resize(1200, 800);
  updateTitle();
}

// This body runs before Qt deletes the child widgets, so the workspace and the actions that
// closeDocument reaches still exist. After an accepted closeEvent the pointers are already null
// and the deletes do nothing.
HostMainWindow::~HostMainWindow() {
  closeDocument();
}

// Must be called after a change of controller or path, as it reads both. A document at
// "/data/flow.x" gives "Velmora Viz - flow.x", one without a path "Velmora Viz - untitled", and no
// document plain "Velmora Viz" with saving disabled.
void HostMainWindow::updateTitle() {
  QString name = path.isEmpty() ? tr("untitled") : QFileInfo(path).fileName();
  setWindowTitle(hasDocument() ? tr("Velmora Viz - %1").arg(name) : tr("Velmora Viz"));
  saveAction->setEnabled(hasDocument());
  saveAsAction->setEnabled(hasDocument());
}

void HostMainWindow::updateWindowsMenu() {
  windowsMenuPtr->clear();
  QAction *cascade =
      windowsMenuPtr->addAction(tr("&Cascade"), mdiArea, SLOT(cascadeSubWindows()));
  QAction *tile = windowsMenuPtr->addAction(tr("&Tile"), mdiArea, SLOT(tileSubWindows()));
  QList<QMdiSubWindow *> windows = mdiArea->subWindowList(QMdiArea::CreationOrder);
  cascade->setEnabled(!windows.isEmpty());
  tile->setEnabled(!windows.isEmpty());
  if (windows.isEmpty())
    return;
  windowsMenuPtr->addSeparator();
  auto *group = new QActionGroup(windowsMenuPtr);
  int number = 1;
  for (QMdiSubWindow *window : windows) {
    QString title = window->windowTitle().isEmpty() ? tr("(untitled)") : window->windowTitle();
    // The first nine windows get their digit as keyboard mnemonic: the third, titled "Graph",
    // reads "&3 Graph", the tenth "10 Graph". The title is substituted last, so a "%1" inside it
    // is left alone.
    QString text = number < 10 ? QString("&%1 %2").arg(number).arg(title)
                               : QString("%1 %2").arg(number).arg(title);
    ++number;
    QAction *action = windowsMenuPtr->addAction(text);
    action->setCheckable(true);
    action->setChecked(window == mdiArea->activeSubWindow());
    group->addAction(action);
    connect(action, &QAction::triggered, mdiArea, [this, window]() {
      // The window may have been destroyed since the menu was filled. The captured pointer is only
      // compared with the current list, and used when it is found there.
      if (mdiArea->subWindowList().contains(window))
        mdiArea->setActiveSubWindow(window);
    });
  }
}

// Takes ownership of newGraph in both outcomes: deleted here on failure, kept in graph and deleted
// by closeDocument on success. name must not refer to the member controllerName, which
// closeDocument clears before it is assigned again.
bool HostMainWindow::startDocument(tlp::Graph *newGraph, const std::string &name,
                                   const tlp::DataSet &data) {
  std::string error;
  tlp::Controller *newController = tlp::ControllerRegistry::createController(name, &error);
  if (!newController) {
    QString text = QString::fromStdString(error);
    // Tells a controller that is not registered, where the plug-in folder is the useful hint, from
    // one that is registered but could not be made, where the registry's own error is shown.
    if (!tlp::ControllerRegistry::controllerExists(name))
      text = tr("No controller named \"%1\" is registered, so no document can be made. "
                "The plug-in library that provides it (libVelmoraViz-3.3.1.so) was not "
                "found or did not load from the plug-in folder \"%2\".")
                 .arg(QString::fromStdString(name),
                      QDir::toNativeSeparators(HostPlugins::pluginDir()));
    vvplatform::CriticalMessage::show(this, tr("Cannot make a document"), text);
    delete newGraph;
    return false;
  }
  // Done only once the new controller exists, so a failure above leaves the current document
  // untouched.
  closeDocument();
  controller = newController;
  controllerName = name;
  graph = newGraph;
  controller->attachMainWindow(tlp::MainWindowFacade(this, toolBar, interactorsBar, mdiArea));
  controller->setData(graph, data);
  updateTitle();
  return true;
}

QByteArray HostMainWindow::documentDigest() const {
  if (!controller)
    return QByteArray();
  tlp::Graph *root = nullptr;
  tlp::DataSet data;
  controller->getData(&root, &data);
  // The same fallback to the window's graph as in saveProject. The two must agree, or a document
  // just saved could compare as modified.
  return vvplatform::ProjectFile::digest(root ? root : graph, data);
}

bool HostMainWindow::isModified() const {
  // An empty saved digest counts as modified, which errs towards asking the user. Otherwise each
  // call collects the controller's whole state and digests it, so this is not a cheap getter.
  return hasDocument() && (savedDigest.isEmpty() || documentDigest() != savedDigest);
}

// action is a phrase put into the middle of a sentence: with a run named "Layout" and the action
// "close the window", cancelling gives "Layout was running: it has been cancelled; close the
// window once it has ended."
bool HostMainWindow::refusedWhileRunning(const QString &action, bool cancelRun) {
  if (!vvplatform::ActiveRun::any())
    return false;
  // Read before cancelling, so that the message names the run that was in progress.
  const QString running = QString::fromStdString(vvplatform::ActiveRun::name());
  if (cancelRun) {
    vvplatform::ActiveRun::cancelAll();
    vvplatform::CriticalMessage::warn(
        this, tr("Please wait"),
        tr("%1 was running: it has been cancelled; %2 once it has ended.").arg(running, action));
  } else {
    vvplatform::CriticalMessage::warn(
        this, tr("Please wait"), tr("%1 is running: %2 once it has ended.").arg(running, action));
  }
  return true;
}

bool HostMainWindow::newDocument() {
  if (refusedWhileRunning(tr("make the new document"), false))
    return false;
  if (!startDocument(tlp::newGraph(), CONTROLLER_NAME, tlp::DataSet()))
    return false;
  path.clear();
  // A new document as the controller set it up holds nothing worth saving.
  savedDigest = documentDigest();
  updateTitle();
  return true;
}

bool HostMainWindow::openProject(const QString &file) {
  if (refusedWhileRunning(tr("open the project"), false))
    return false;
  vvplatform::ProjectContents contents;
  if (!readProjectShowingProgress(file, contents))
    return false;
  return openReadProject(file, contents);
}

bool HostMainWindow::readProjectShowingProgress(const QString &file,
                                                vvplatform::ProjectContents &contents) {
  QString error;
  bool opened;
  {
    // The enclosing block destroys the progress before the error message below is shown, so the
    // two dialogs never stand together.
    tlp::QtProgress progress(this, tr("Opening %1").arg(QFileInfo(file).fileName()).toStdString());
    progress.showAfter(OPEN_PROGRESS_DELAY_MS);
    opened = readProject(file, contents, &error, &progress);
  }
  if (!opened)
    vvplatform::CriticalMessage::show(this, tr("Cannot open the project"), error);
  return opened;
}

bool HostMainWindow::openReadProject(const QString &file, vvplatform::ProjectContents &contents) {
  std::string name = contents.controllerName.empty() ? std::string(CONTROLLER_NAME)
                                                     : contents.controllerName;
  tlp::Graph *read = contents.graph;
  contents.graph = nullptr; // startDocument owns it from here, and deletes it on failure
  if (!startDocument(read, name, contents.controllerData))
    return false;
  // Set after startDocument, which clears the path while closing the old document. The absolute
  // form keeps a later save on the same file even if the working directory changes.
  path = QFileInfo(file).absoluteFilePath();
  // What the controller made of the saved state is the unmodified document.
  savedDigest = documentDigest();
  updateTitle();
  statusBar()->showMessage(tr("Opened %1").arg(QDir::toNativeSeparators(path)), 5000);
  return true;
}

bool HostMainWindow::readProject(const QString &file, vvplatform::ProjectContents &contents,
                                 QString *error, tlp::PluginProgress *progress) {
  return vvplatform::ProjectFile::open(file, contents, error, progress);
}

bool HostMainWindow::saveProject(const QString &file) {
  if (!controller) {
    vvplatform::CriticalMessage::show(this, tr("Cannot save the project"),
                                      tr("There is no document to save."));
    return false;
  }
  tlp::Graph *root = nullptr;
  tlp::DataSet data;
  controller->getData(&root, &data);
  if (!root)
    root = graph;
  QString error;
  QByteArray written;
  if (!vvplatform::ProjectFile::save(file, root, controllerName, data, &error, &written)) {
    vvplatform::CriticalMessage::show(this, tr("Cannot save the project"), error);
    return false;
  }
  path = QFileInfo(file).absoluteFilePath();
  // Takes the digest that the save itself returned instead of asking the controller for its state
  // again. On failure neither path nor digest is touched, so the document stays as modified as it
  // was.
  savedDigest = written;
  updateTitle();
  statusBar()->showMessage(tr("Saved %1").arg(QDir::toNativeSeparators(path)), 5000);
  return true;
}

void HostMainWindow::closeDocument() {
  // A run in progress works on the document (its code is on the stack
  // below): it is cancelled and the document stays.
  if (vvplatform::ActiveRun::any()) {
    vvplatform::ActiveRun::cancelAll();
    std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " "
              << vvplatform::ActiveRun::name() << " is running: the document is not closed"
              << std::endl;
    return;
  }
  // The controller goes first, while the graphs it observes still exist.
  delete controller;
  // A null controller is what hasDocument tests, so the title update at the end sees an empty
  // window.
  controller = nullptr;
  controllerName.clear();
  delete graph;
  graph = nullptr;
  path.clear();
  savedDigest.clear();
  updateTitle();
}

HostMainWindow *HostMainWindow::createSiblingWindow() {
  auto *window = new HostMainWindow();
  // The window has no parent and nobody keeps the pointer, so closing it is what deletes it.
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->show();
  return window;
}

void HostMainWindow::newFile() {
  // Checked before a sibling is created, so that a refusal opens no empty window.
  if (refusedWhileRunning(tr("make the new document"), false))
    return;
  HostMainWindow *target = hasDocument() ? createSiblingWindow() : this;
  // Only a window made for this call is closed on failure. It holds no document, so closeEvent
  // asks nothing.
  if (!target->newDocument() && target != this)
    target->close();
}

void HostMainWindow::openFile() {
  if (refusedWhileRunning(tr("open the project"), false))
    return;
  QString file = askOpenFileName();
  if (file.isEmpty())
    return;
  if (!hasDocument()) {
    openProject(file);
    return;
  }
  // Read here, so that a bad file opens no empty window; the new window
  // takes what was read.
  vvplatform::ProjectContents contents;
  if (!readProjectShowingProgress(file, contents))
    return;
  HostMainWindow *target = createSiblingWindow();
  if (!target->openReadProject(file, contents))
    target->close();
}

bool HostMainWindow::save() {
  // Without a document the path is empty too, and saveAs then returns false.
  if (path.isEmpty())
    return saveAs();
  return saveProject(path);
}

bool HostMainWindow::saveAs() {
  if (!hasDocument())
    return false;
  QString file = askSaveFileName();
  // A dismissed dialog counts as not saved, which closeEvent relies on to keep the window open.
  if (file.isEmpty())
    return false;
  // "flow" gets the project extension appended, while "flow.bak" already has a suffix and is kept
  // as typed.
  if (QFileInfo(file).suffix().isEmpty())
    file += QString(".") + vvplatform::ProjectFile::extension();
  return saveProject(file);
}

QString HostMainWindow::askOpenFileName() {
  return QFileDialog::getOpenFileName(this, tr("Open a project"), QString(),
                                      vvplatform::ProjectFile::fileDialogFilter() + ";;" +
                                          tr("All files (*)"));
}

QString HostMainWindow::askSaveFileName() {
  return QFileDialog::getSaveFileName(this, tr("Save the project"), path,
                                      vvplatform::ProjectFile::fileDialogFilter());
}

// An override must return one of the three buttons: closeEvent treats anything other than Cancel
// and Save as permission to discard.
int HostMainWindow::askSaveChanges() {
  return QMessageBox::question(this, tr("Close the document"),
                               tr("Save the document before closing it?"),
                               QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                               QMessageBox::Save);
}

void HostMainWindow::closeEvent(QCloseEvent *event) {
  // Closing or quitting during a layout or an import cancels it; the window
  // stays until it has ended.
  if (refusedWhileRunning(tr("close the window"), true)) {
    event->ignore();
    return;
  }
  if (isModified()) {
    int answer = askSaveChanges();
    // Choosing Save for a document without a path and then dismissing the file dialog makes save()
    // return false, so the close is called off and nothing is lost.
    if (answer == QMessageBox::Cancel || (answer == QMessageBox::Save && !save())) {
      event->ignore();
      return;
    }
  }
  // Closing a window only hides it unless it is set to be deleted on close, so the document is
  // freed here and not left to the destructor.
  closeDocument();
  event->accept();
}
