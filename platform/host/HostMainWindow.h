#ifndef VV_HOSTMAINWINDOW_H
#define VV_HOSTMAINWINDOW_H

#include <QByteArray>
#include <QMainWindow>
#include <QString>

#include <string>

class QAction;
class QMdiArea;
class QMenu;
class QToolBar;

namespace tlp {
class Controller;
class DataSet;
class Graph;
class PluginProgress;
} // namespace tlp

namespace vvplatform {
struct ProjectContents;
} // namespace vvplatform

// The main window of the host velmoraviz: menus "&File" and "&Windows", the
// main tool bar, the interactors tool bar and the workspace.  A window holds
// at most one document: a root graph driven by the controller "Velmora Viz".
// "&New" and "&Open..." on a window that already holds a document open it in
// a new window.
class HostMainWindow : public QMainWindow {
  Q_OBJECT

public:
  // The controller every document is made with.
  static const char *const CONTROLLER_NAME;
  // How long a project's reading runs before its progress dialog shows.
  static constexpr int OPEN_PROGRESS_DELAY_MS = 500;

  explicit HostMainWindow(QWidget *parent = nullptr);
  ~HostMainWindow() override;

  // A new document in this window (closing the one it holds): a new root
  // graph, the controller attached, then given the graph and an empty
  // DataSet.  False, with a message, when the controller cannot be made.
  bool newDocument();
  // Opens a project in this window.  On failure a message is shown and the
  // document this window holds is left as it was.
  bool openProject(const QString &path);
  // Saves the document; false, with a message, on failure (the file keeps
  // its previous content).
  bool saveProject(const QString &path);
  // Deletes the controller (which closes its views), then the graph.  While
  // a layout or an import runs (vvplatform::ActiveRun) the document stays
  // and the run is cancelled; new documents and projects are refused then,
  // with a message, and closing the window cancels the run and waits.
  void closeDocument();
  // Whether the document differs from the project file it was last opened
  // from or saved to, or, never saved, from the new document it started as.
  bool isModified() const;

  bool hasDocument() const {
    return controller != nullptr;
  }
  tlp::Controller *documentController() const {
    return controller;
  }
  tlp::Graph *documentGraph() const {
    return graph;
  }
  QString projectPath() const {
    return path;
  }
  QMdiArea *workspace() const {
    return mdiArea;
  }
  QToolBar *mainToolBar() const {
    return toolBar;
  }
  QToolBar *interactorsToolBar() const {
    return interactorsBar;
  }
  QMenu *fileMenu() const {
    return fileMenuPtr;
  }
  QMenu *windowsMenu() const {
    return windowsMenuPtr;
  }

public slots:
  void newFile();
  void openFile();
  bool save();
  bool saveAs();

protected:
  void closeEvent(QCloseEvent *event) override;
  // The questions asked to the user, overridable (tests answer them).
  virtual QString askOpenFileName();
  virtual QString askSaveFileName();
  // QMessageBox::Save, Discard or Cancel.
  virtual int askSaveChanges();
  // A new, shown window for another document.
  virtual HostMainWindow *createSiblingWindow();
  // Reads the project file into contents (vvplatform::ProjectFile::open),
  // with progress when given; false with the reason in error.
  virtual bool readProject(const QString &file, vvplatform::ProjectContents &contents,
                           QString *error, tlp::PluginProgress *progress);

private slots:
  void updateWindowsMenu();

private:
  // While a long operation runs: tells the user that action must wait (with
  // cancelRun, after cancelling the run) and returns true.
  bool refusedWhileRunning(const QString &action, bool cancelRun);
  bool startDocument(tlp::Graph *newGraph, const std::string &controllerName,
                     const tlp::DataSet &data);
  // Reads the project behind a progress dialog; a file that cannot be read
  // is said in a message and false returned.
  bool readProjectShowingProgress(const QString &file, vvplatform::ProjectContents &contents);
  // Makes the document of a project read already, its graph taken from
  // contents.
  bool openReadProject(const QString &file, vvplatform::ProjectContents &contents);
  void updateTitle();
  // A fingerprint of what saving the document now would write
  // (vvplatform::ProjectFile::digest).  Empty without a document.
  QByteArray documentDigest() const;

  QMdiArea *mdiArea;
  QToolBar *toolBar;
  QToolBar *interactorsBar;
  QMenu *fileMenuPtr;
  QMenu *windowsMenuPtr;
  QAction *saveAction;
  QAction *saveAsAction;
  tlp::Controller *controller;
  std::string controllerName;
  tlp::Graph *graph;
  QString path;
  // documentDigest() when the document was made, last opened or saved.
  QByteArray savedDigest;
};

#endif
