/*
 * Reads a network file into the document and makes the result its current network. Both the dialog
 * route and a direct call go through importFile, which checks that an import may start, holds
 * Tulip's observers, runs the plug-in and then either deletes the new subgraph or installs the
 * network. Styling, showing the view and switching the menus follow only after a successful
 * installation, because they work on the network held in the shared document parts. An
 * ImportResult carries the graphs, the error, the cancel flag and the warnings from the reading
 * step to the others.
 */
#include "NetworkImporter.h"

#include <iostream>

#include <QFile>
#include <QFileDialog>
#include <QMainWindow>
#include <QMdiArea>

#include <tulip/DataSet.h>
#include <tulip/Graph.h>
#include <tulip/ImportModule.h>
#include <tulip/TlpTools.h>

#include "ControllerMenus.h"
#include "CriticalMessage.h"
#include "DocumentParts.h"
#include "MetabolicNetworkGraphRoot.h"
#include "NetworkStyler.h"
#include "PluginNames.h"
#include "QtProgress.h"
#include "VelmoraVizDockWidget.h"
#include "VelmoraVizPropertyDialog.h"
#include "VelmoraVizViewManager.h"
#include "WorkerThread.h"

NetworkImporter::NetworkImporter(DocumentParts &parts, NetworkStyler &styler,
                                 ControllerMenus &menus)
    : parts(parts), styler(styler), menus(menus) {}

void NetworkImporter::importFromDialog() {
  const QString path =
      QFileDialog::getOpenFileName(parts.window.getWorkspace(), QObject::tr("Load Pathways"),
                                   QString(), QObject::tr("Metabolic Network (*.xml )"));
  // An empty path means that the dialog was closed without a choice, which is no failure and gets
  // no message.
  if (path.isEmpty())
    return;
  importFile(path);
}

bool NetworkImporter::canImport() const {
  // readNetwork adds its subgraph to elementsGraph without a further check, so a null one has to
  // be stopped here.
  if (parts.rootGraph == nullptr || parts.elementsGraph == nullptr) {
    std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " no document to import into"
              << std::endl;
    return false;
  }
  // One long operation at a time: the one running works on this document.
  if (vvplatform::ActiveRun::any()) {
    vvplatform::CriticalMessage::warn(
        parts.parentWidget(), QObject::tr("Import refused"),
        QObject::tr("%1 is running: import the network once it has ended.")
            .arg(QString::fromStdString(vvplatform::ActiveRun::name())));
    return false;
  }
  return true;
}

bool NetworkImporter::importFile(const QString &path) {
  if (!canImport())
    return false;
  // While held, observers do not react to the many changes of a graph still being built. Both
  // outcomes below release the hold exactly once; a new return in between has to release it too.
  tlp::Observable::holdObservers();
  const ImportResult result = readNetwork(path);
  // The network is null when the plug-in returned no graph, and also when no network root could be
  // made from the graph it returned.
  if (result.network == nullptr) {
    // Nothing half-imported stays in the document.
    parts.elementsGraph->delAllSubGraphs(result.networkRoot);
    tlp::Observable::unholdObservers();
    reportFailure(path, result);
    return false;
  }
  // This has to come before the styling and the view below, which take the network from
  // parts.metabolicNetwork and would otherwise work on the previous one.
  installNetwork(result.network);
  tlp::Observable::unholdObservers();

  styler.applyDefaultVisualProperties();
  parts.viewManager->showNetwork(parts.metabolicNetwork);
  menus.enableMetabolicNetworkGuiElements();
  menus.disableMetabolicNetworkDataLoadingGuiElements();
  // Warnings do not make the import fail: the network is already installed and the result is still
  // true.
  if (!result.warnings.empty())
    vvplatform::CriticalMessage::warn(
        parts.parentWidget(), QObject::tr("Imported with problems"),
        QObject::tr("The metabolic network of %1 was imported.").arg(path) + "\n\n" +
            QString::fromStdString(result.warnings));
  return true;
}

NetworkImporter::ImportResult NetworkImporter::readNetwork(const QString &path) const {
  tlp::DataSet parameters;
  // Tulip takes a byte string here, so the path is converted to the encoding the platform uses for
  // file names; names with accents depend on it.
  parameters.set("file::filename", std::string(QFile::encodeName(path).constData()));
  if (parts.preferencesDialog != nullptr) {
    parameters.set("reactionColor", parts.preferencesDialog->getReactionColorNode());
    parameters.set("compoundColor", parts.preferencesDialog->getCompoundColorNode());
  }
  tlp::QtProgress *progress = new tlp::QtProgress(
      parts.window.getMainWindow(), "Loading SBML File : " + path.toStdString(), nullptr);

  ImportResult result;
  // The plug-in fills a graph one level below networkRoot. Whatever it leaves behind can therefore
  // be removed by deleting networkRoot with its descendants, without touching earlier content of
  // the elements graph.
  result.networkRoot = parts.elementsGraph->addSubGraph();
  tlp::Graph *imported = result.networkRoot->addSubGraph();
  tlp::Graph *read;
  {
    // The host knows of the import: it neither closes nor replaces the
    // document meanwhile.
    vvplatform::ActiveRun running("An import", progress);
    read = tlp::importGraph(vvplatform::tulipPluginName(SBMLFILEIMPORTPLUGIN), parameters, progress,
                            imported);
  }
  // The error and the state are copied out before progress is deleted. The deletion also has to
  // stay after the block above, since the ActiveRun in it was given the same pointer.
  result.error = progress->getError();
  result.cancelled = progress->state() == tlp::TLP_CANCEL;
  delete progress;
  // Problems the import went through are told once, at the end; the note
  // itself does not stay in the document.
  if (read != nullptr && read->getAttribute(SBMLIMPORTWARNINGSATTRIBUTE, result.warnings))
    read->removeAttribute(SBMLIMPORTWARNINGSATTRIBUTE);
  if (read != nullptr)
    result.network =
        MetabolicNetworkGraphRoot::createNewMetabolicGraphRoot(result.networkRoot, read);
  return result;
}

void NetworkImporter::installNetwork(MetabolicNetworkGraphRoot *network) {
  if (parts.preferencesDialog != nullptr)
    parts.preferencesDialog->setMetabolicGraph(network);
  if (parts.dockWidget != nullptr)
    parts.dockWidget->setMetabolicNetwork(network);
  // The old network is deleted last, once the dialog, the dock widget and the document parts have
  // been given the new one. On the first import previous is null and the delete does nothing.
  MetabolicNetworkGraphRoot *previous = parts.metabolicNetwork;
  parts.metabolicNetwork = network;
  delete previous;
}

void NetworkImporter::reportFailure(const QString &path, const ImportResult &result) const {
  std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " cannot import " << path.toStdString()
            << " " << result.error << std::endl;
  // The user gave up: nothing to tell.
  if (result.cancelled)
    return;
  QString text = QObject::tr("The metabolic network could not be read from %1.").arg(path);
  if (!result.error.empty())
    text += "\n" + QString::fromStdString(result.error);
  vvplatform::CriticalMessage::show(parts.parentWidget(), QObject::tr("Import failed"), text);
}
