// The project step: the host's save, the project file read and the host's
// reopen against Tulip's .tlpz save, load and load into one view.
#include "BenchSteps.h"

#include "BareTulip.h"
#include "BenchDocument.h"
#include "BenchRunner.h"

#include "HostMainWindow.h"
#include "ProjectFile.h"
#include "VelmoraVizController.h"
#include "VelmoraVizViewManager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>

#include <tulip/Graph.h>
#include <tulip/TlpTools.h>
#include <tulip/View.h>

#include <memory>
#include <string>

namespace bench {

namespace {

// Size in bytes. Qt reports 0 for a file that does not exist, so a save that wrote nothing appears
// as 0 in the size row.
qint64 fileSize(const QString &path) {
  return QFileInfo(path).size();
}

} // namespace

// The order of the rows matters: the save pair writes the two files that the read, reopen and size
// rows then use. The document stays open until the last reads of its graph and views are done, and
// is closed before the reopen pair.
void stepProject() {
  std::unique_ptr<Document> document = importedDocument(ModalDriver::Finish);
  if (document == nullptr)
    return;
  tlp::Graph *root = document->window->documentGraph();
  const QString project = QDir(workDir).filePath("bench.vvz");
  const QString tlpz = QDir(workDir).filePath("bench.tlpz");
  // Tulip takes its path as bytes in a std::string, so the name is encoded the way Qt encodes file
  // names on this system.
  const std::string tlpzPath = QFile::encodeName(tlpz).toStdString();
  // The reopened views restore the state the project saved (their scene
  // among it): Tulip's view is given the same.
  tlp::DataSet settings = viewSettings(document->controller->getViewManager());
  // With no current view the settings from viewSettings stand.
  if (tlp::View *saved = document->controller->getViewManager()->getCurrentView())
    settings = saved->state();

  // The .tlpz also holds the controller's state, as the project does.
  Side bareSave{nullptr, timed([&] {
                  // getData fills the state, which is nested under the view's name and hung on the
                  // root as its "view" attribute, since saveGraph writes the graph with its
                  // attributes. Each repeat replaces the attribute of the one before. Collecting
                  // the state is part of the time, as it is in the host's save.
                  tlp::DataSet state;
                  tlp::Graph *graph = nullptr;
                  document->controller->getData(&graph, &state);
                  tlp::DataSet view;
                  view.set("Metabolic Network View", state);
                  root->setAttribute("view", view);
                  if (!tlp::saveGraph(root, tlpzPath))
                    fail("Tulip could not save the .tlpz");
                }),
                nullptr};
  Side ourSave{nullptr, timed([&] {
                 if (!document->window->saveProject(project))
                   fail("the host could not save the project");
               }),
               nullptr};
  pairRow("project save (the host's \"&Save\") vs Tulip's .tlpz save", timePair(bareSave, ourSave));
  // Id, name and node count are copied out as plain values because closeDocument comes before the
  // reopen pair, which checks the loaded graph against them.
  tlp::Graph *drawing = document->drawing();
  const unsigned int drawingId = drawing->getId();
  const std::string drawingName = drawing->getName();
  const unsigned int drawingNodes = drawing->numberOfNodes();

  // Both sides free the graph they read inside the timed part, so the cost of deleting it counts
  // for each.
  Side bareOpen{nullptr, timed([&] { delete tlp::loadGraph(tlpzPath); }), nullptr};
  Side ourOpen{nullptr, timed([&] {
                 vvplatform::ProjectContents contents;
                 if (vvplatform::ProjectFile::open(project, contents))
                   delete contents.graph;
                 else
                   fail("the project could not be read");
               }),
               nullptr};
  pairRow("project file read vs Tulip's .tlpz load", timePair(bareOpen, ourOpen));

  // The whole reopen: ours in a new main window of the host (controller
  // state, trees and views rebuilt), Tulip's into one node-link view.
  QMdiArea *workspace = document->workspace();
  // Fixed once, so that each repeat opens Tulip's view with the same geometry.
  const QRect geometry = bare::newWindowGeometry(workspace);
  std::unique_ptr<tlp::Graph> bareRoot;
  tlp::View *bareView = nullptr;
  // The document goes: the reopened ones are the only documents left.
  document->window->closeDocument();
  settle();
  Side bareReopen{nullptr,
                  timedDrawn([&] {
                    bareRoot.reset(tlp::loadGraph(tlpzPath));
                    tlp::Graph *shown = nullptr;
                    if (bareRoot != nullptr) {
                      // The id finds the drawn graph among the loaded root's descendants; name and
                      // node count then confirm that it is the same one. A failed load, a missing
                      // id and a mismatch all end as a null shown, reported in one place.
                      shown = bareRoot->getDescendantGraph(drawingId);
                      if (shown == nullptr || shown->getName() != drawingName ||
                          shown->numberOfNodes() != drawingNodes)
                        shown = nullptr;
                    }
                    if (shown == nullptr) {
                      fail("the drawn graph is not in the .tlpz");
                      return;
                    }
                    bareView = bare::openNodeLinkView(shown, settings, workspace, geometry);
                  }),
                  [&] {
                    // The view closes before bareRoot frees the graph it shows. The pointer goes
                    // back to null so that a later run that fails before opening a view does not
                    // close this one again.
                    bare::closeNodeLinkView(bareView);
                    bareView = nullptr;
                    bareRoot.reset();
                    settle();
                  }};
  std::unique_ptr<HostMainWindow> reopened;
  // The empty main window is made and shown in the first part, outside the timed one, so the row
  // measures openProject and the drawing, not the window's construction.
  Side ourReopen{[&] {
                   reopened.reset(new HostMainWindow());
                   reopened->show();
                   settle();
                 },
                 timedDrawn([&] {
                   if (!reopened->openProject(project))
                     fail("the host could not reopen the project");
                 }),
                 [&] {
                   reopened->closeDocument();
                   reopened.reset();
                   settle();
                 }};
  pairRow("project reopen in the host (state, trees, views) vs .tlpz in one view",
          timePair(bareReopen, ourReopen));
  // Here Times carries sizes, one value for each side with the .tlpz first as the bare one. The
  // factor turns bytes into the printed unit: 51200 bytes give 50.
  pairRow("file size: project vs .tlpz",
          Times{{double(fileSize(tlpz))}, {double(fileSize(project))}}, "kB", 1 / 1024.0);
}

} // namespace bench
