/*
 * Ties the parts of the application together: it creates the helper objects, which work on one
 * shared parts structure, and passes nearly every slot on to one of them. The host first attaches
 * the main window, which builds the dock panel and then the menus, and afterwards supplies a
 * document through setData, either fresh or saved earlier. Signals from the panel and events from
 * the observed scope come back here and are sent on to the information, greying or menu helper.
 * What stays in this class is mostly order: which part must exist before another is built, and
 * which must be let go before another is deleted.
 */
#include "VelmoraVizController.h"

#include <iostream>

#include <QDockWidget>
#include <QMainWindow>
#include <QMdiArea>

#include <tulip/Algorithm.h>
#include <tulip/BooleanProperty.h>
#include <tulip/DoubleProperty.h>
#include <tulip/GlMainView.h>
#include <tulip/GlMainWidget.h>
#include <tulip/Glyph.h>
#include <tulip/Graph.h>
#include <tulip/ImportModule.h>
#include <tulip/IntegerProperty.h>
#include <tulip/PropertyAlgorithm.h>
#include <tulip/SizeProperty.h>
#include <tulip/View.h>

#include "ControllerMenus.h"
#include "DataSetsManager.h"
#include "DocumentState.h"
#include "InformationQuerrierWrapper.h"
#include "InformationRequests.h"
#include "InformationSourcesEditor.h"
#include "MainWidgetSnapshotMaker.h"
#include "MetabolicNetworkGraphRoot.h"
#include "NetworkImporter.h"
#include "NetworkSearch.h"
#include "NetworkStyler.h"
#include "PluginNames.h"
#include "PropertyAlgorithmRunner.h"
#include "ScopeGreying.h"
#include "VelmoraVizDockWidget.h"
#include "VelmoraVizPropertyDialog.h"
#include "VelmoraVizViewManager.h"
#include "WorkspaceDrops.h"

CONTROLLERPLUGIN(VelmoraVizController, "Velmora Viz", "Brevant Team", "21/11/2008", "Velmora Viz",
                 "1.0")

VelmoraVizController::VelmoraVizController() : parts(mainWindowFacade) {
  Q_INIT_RESOURCE(VelmoraVizRessource);
  // These three are plain owning pointers, deleted by hand in the destructor; the helpers below
  // are held by smart pointers.
  parts.viewManager = new VelmoraVizViewManager(this);
  parts.dataSetsManager = new DataSetsManager();
  parts.informationQuerrier = new InformationQuerrierWrapper(this);

  // The order follows the arguments: a helper is dereferenced for the next one only once it
  // exists. The menus need the sources editor, the document state needs the greying and the menus,
  // and the importer needs the styler and the menus. Moving a line up past one it depends on would
  // dereference an empty pointer.
  greying.reset(new ScopeGreying(parts));
  sourcesEditor.reset(new InformationSourcesEditor(parts));
  menus.reset(new ControllerMenus(parts, this, *sourcesEditor));
  state.reset(new DocumentState(parts, *greying, *menus));
  styler.reset(new NetworkStyler(parts, *greying));
  importer.reset(new NetworkImporter(parts, *styler, *menus));
  search.reset(new NetworkSearch(parts, *greying));
  drops.reset(new WorkspaceDrops(parts));
  information.reset(new InformationRequests(parts, *this));
  algorithms.reset(new PropertyAlgorithmRunner(parts, *greying, *menus));

  // Each call declares a plugin this controller relies on: the template argument gives its kind,
  // then come its name and release. The name is matched as text, so it must be spelled exactly as
  // the plugin registers it.
  addDependency<tlp::ImportModule>(SBMLFILEIMPORTPLUGIN, "1.0");
  addDependency<tlp::Algorithm>("Velmora Viz CSV Data Loader", "1.0");
  addDependency<tlp::View>(METABOLICNETWORKVIEW, "1.0");
  addDependency<tlp::View>(MOLECULARVIEW, "1.0");
  addDependency<tlp::View>(DOCUMENTVIEW, "1.0");
  addDependency<tlp::View>(HISTOGRAMVIEW, "1.0");
  addDependency<tlp::View>(PARALLELCOORDVIEW, "1.0");
  addDependency<tlp::View>(TABLEVIEW, "1.0");
  addDependency<tlp::Algorithm>("Metabolic Network Layout", "0");
  addDependency<tlp::LayoutAlgorithm>("FM^3 (OGDF)", "1.0");
  addDependency<tlp::LayoutAlgorithm>("GEM (Frick)", "1.0");
  addDependency<tlp::LayoutAlgorithm>("Fast Overlap Removal", "1.1");
  addDependency<tlp::LayoutAlgorithm>("Circular", "1.0");
  addDependency<tlp::LayoutAlgorithm>("Hierarchical Tree (R-T Extended)", "1.0");
  addDependency<tlp::IntegerAlgorithm>("Choke Points Computation", "1.0");
  addDependency<tlp::BooleanAlgorithm>("Scope selection", "1.0");
  addDependency<tlp::Glyph>("2D - HeatMapGlyph", "1.0");
}

VelmoraVizController::~VelmoraVizController() {
  // Runs first, while the view manager, the dock panel and the network all still exist: it closes
  // the views and makes the panel let go of the network and the data sets deleted further down.
  controllerWillBeClosed();
  // A capture that stops from now on (its view deleted with the view
  // manager) has nothing to tell.
  disconnect(recordingConnection);
  // This connection ends in menus->recordingChanged(), and the menus are destroyed a few lines
  // below. If the window was never attached the connection is empty, and disconnecting it does
  // nothing.
  disconnect(panelRecordingConnection);
  // Stops the events that treatEvents would turn into a new greying pass while the network is
  // being taken apart.
  greying->stopObservingScope(this);
  delete parts.preferencesDialog;
  parts.preferencesDialog = nullptr;
  // The document state, the importer and the algorithm runner were built on this object, so none
  // of them may be asked to use the menus from here on.
  menus.reset();
  // The network model decorates and observes the document's graphs, which
  // the host deletes after the controller: it goes first.
  delete parts.metabolicNetwork;
  parts.metabolicNetwork = nullptr;
  // The view manager goes last of the three, after the network whose views it managed.
  delete parts.informationQuerrier;
  delete parts.dataSetsManager;
  delete parts.viewManager;
}

// ---------------------------------------------------------------------------
// Lifecycle
// ---------------------------------------------------------------------------

void VelmoraVizController::attachMainWindow(tlp::MainWindowFacade facade) {
  // The base class comes first because the code below, loadGui and buildMenu included, reads the
  // mainWindowFacade member and not the argument.
  tlp::Controller::attachMainWindow(facade);
  parts.viewManager->attachMainWindow(facade);
  if (QMdiArea *workspace = mainWindowFacade.getWorkspace()) {
    workspace->setAcceptDrops(true);
    // Events sent to the workspace now pass through eventFilter, which is how drops on it reach
    // the drop helper.
    workspace->installEventFilter(this);
  }
  // No document is known yet; setData supplies the graphs later. Until then getGraph returns null.
  parts.rootGraph = parts.tempGraph = parts.elementsGraph = parts.informationGraph = nullptr;
  // Must exist before loadGui, which hands it to the dock panel.
  parts.preferencesDialog = new VelmoraVizPropertyDialog(mainWindowFacade.getWorkspace());
  loadGui();
  buildMenu();
  parts.metabolicNetwork = nullptr;
  // Without a network neither group of menu entries has anything to act on. The data loading group
  // is enabled again at the end of setData for a fresh document.
  menus->disableMetabolicNetworkGuiElements();
  menus->disableMetabolicNetworkDataLoadingGuiElements();
}

// Builds the dock hidden, fills and connects the panel, then shows it once it is complete. Every
// call creates a new dock and replaces parts.dockWidget and recordingConnection, so it is meant to
// run once per attached window.
void VelmoraVizController::loadGui() {
  QMainWindow *mainWindow = mainWindowFacade.getMainWindow();
  QDockWidget *dock = new QDockWidget(tr("Data manipulation"), mainWindow);
  dock->hide();
  dock->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
  dock->setWindowTitle(tr("Info Editor"));
  dock->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                    QDockWidget::DockWidgetFloatable);
  VelmoraVizDockWidget *dockWidget = new VelmoraVizDockWidget(dock);
  parts.dockWidget = dockWidget;
  dockWidget->setPreferences(parts.preferencesDialog);
  // Both trees report to the same slot, whose flag tells a node id from an edge id. These
  // text-based connections are checked only at run time: renaming a signal or slot, or changing
  // its parameters, compiles but silently breaks the link apart from a console warning.
  connect(dockWidget->pathwayTreeWidget, SIGNAL(elementSelected(unsigned int, bool)), this,
          SLOT(elementSelected(unsigned int, bool)));
  connect(dockWidget->scopesTreeWidget, SIGNAL(elementSelected(unsigned int, bool)), this,
          SLOT(elementSelected(unsigned int, bool)));
  connect(dockWidget->scopesTreeWidget, SIGNAL(scopeSelectionChanged()), this,
          SLOT(scopeSelectionChanged()));
  connect(dockWidget->showHideNetworkpushButton, SIGNAL(clicked()), this,
          SLOT(showHideNetwork()));
  // The connection is kept in a member so that the destructor can cut it before the views go; a
  // capture stopping during teardown would otherwise call followRecordedView.
  recordingConnection = connect(dockWidget->captureVideoWidget->snapshotMaker(),
                                &MainWidgetSnapshotMaker::capturingChanged, this,
                                &VelmoraVizController::followRecordedView);
  dock->setWidget(dockWidget);
  if (mainWindow != nullptr)
    mainWindow->addDockWidget(Qt::LeftDockWidgetArea, dock);
  dockWidget->show();
  dock->show();
  if (QMdiArea *workspace = mainWindowFacade.getWorkspace()) {
    workspace->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    workspace->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  }
}

// Must run after loadGui, which creates the panel connected here. Naming this object as the
// context ends the connection with the controller, but the destructor cuts it earlier, before the
// menus go.
void VelmoraVizController::buildMenu() {
  menus->build();
  // The panel's own button starts and stops the same recording: the action
  // follows it (connected after the panel's own slot, so it runs after it).
  if (parts.dockWidget != nullptr)
    panelRecordingConnection =
        connect(parts.dockWidget->captureVideoWidget, &CaptureVideoWidget::recordingChanged, this,
                [this]() { recordingChanged(); });
}

// Closes the views before the panel drops its network and data sets. It deletes nothing itself,
// and the destructor calls it again, so it has to stand being run more than once.
void VelmoraVizController::controllerWillBeClosed() {
  if (mainWindowFacade.getWorkspace() != nullptr)
    parts.viewManager->closeAllViews();
  if (parts.dockWidget != nullptr) {
    parts.dockWidget->setMetabolicNetwork(nullptr);
    parts.dockWidget->setDataSetManager(nullptr);
  }
}

// Takes one of three paths: a null graph is reported and changes nothing, a saved state is
// restored, and any other document gets a fresh graph structure.
void VelmoraVizController::setData(tlp::Graph *graph, tlp::DataSet dataSet) {
  if (graph == nullptr) {
    std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " no document graph" << std::endl;
    return;
  }
  if (DocumentState::isSavedState(dataSet)) {
    // A restored document skips everything below, so whatever the panel and the menus need in that
    // case has to be done by the restore itself.
    state->restore(graph, dataSet);
    return;
  }
  // Comes before the panel is filled, because the panel is given parts.rootGraph, which
  // attachMainWindow left null.
  state->initGraphStructure(graph);
  if (parts.dockWidget != nullptr) {
    parts.dockWidget->setRootGraph(parts.rootGraph);
    parts.dockWidget->setDataSetManager(parts.dataSetsManager);
  }
  menus->enableMetabolicNetworkDataLoadingGuiElements();
}

// Either output may be null and is then skipped. The graph handed out is the live root graph, not
// a copy.
void VelmoraVizController::getData(tlp::Graph **graph, tlp::DataSet *dataSet) {
  if (graph != nullptr)
    *graph = parts.rootGraph;
  if (dataSet != nullptr)
    state->save(*dataSet);
}

tlp::Graph *VelmoraVizController::getGraph() {
  return parts.rootGraph;
}

// Applies the greying at most once per batch, at the first event that is not a deletion. A batch
// of one deletion and two changes gives one pass; a batch of deletions alone gives none.
void VelmoraVizController::treatEvents(const std::vector<tlp::Event> &events) {
  for (const tlp::Event &event : events)
    if (event.type() != tlp::Event::TLP_DELETE) {
      applyShadowingFilter();
      return;
    }
}

// ---------------------------------------------------------------------------
// Menus, mode, active view and recording
// ---------------------------------------------------------------------------

bool VelmoraVizController::isAdvancedMode() const {
  return menus->isAdvancedMode();
}

void VelmoraVizController::switchMode(bool advanced) {
  menus->switchMode(advanced);
}

// The view may have become current by a click or from code; in both cases the menus adapt to it
// here.
void VelmoraVizController::currentViewChanged(tlp::View *view) {
  menus->followCurrentView(view);
}

void VelmoraVizController::changeInteractorWidget(QWidget *widget) {
  if (parts.dockWidget != nullptr)
    parts.dockWidget->setInteractorConfigurationWidget(widget);
}

void VelmoraVizController::startStopRecordingVideo() {
  menus->startStopRecording();
}

void VelmoraVizController::recordingChanged() {
  menus->recordingChanged();
}

void VelmoraVizController::followRecordedView(bool capturing) {
  // The recorded view is drawn after each batch of changes, so that every
  // frame of an animation played meanwhile is in the video.
  tlp::GlMainWidget *recorded =
      capturing && parts.dockWidget != nullptr
          ? parts.dockWidget->captureVideoWidget->snapshotMaker()->glMainWidget()
          : nullptr;
  // Stays null when the capture stops or no view matches, and passing that null on ends the
  // special treatment of the view recorded before.
  tlp::View *recordedView = nullptr;
  for (tlp::View *view : parts.viewManager->getViews()) {
    // A view that is not drawn with OpenGL gives null here and is passed over; the recorded one is
    // recognised by its drawing widget, which is all the snapshot maker knows.
    tlp::GlMainView *glView = qobject_cast<tlp::GlMainView *>(view);
    if (recorded != nullptr && glView != nullptr && glView->getGlMainWidget() == recorded)
      recordedView = view;
  }
  parts.viewManager->setRecordedView(recordedView);
}

void VelmoraVizController::showHideNetwork() {
  if (parts.metabolicNetwork != nullptr)
    parts.viewManager->showNetwork(parts.metabolicNetwork);
}

void VelmoraVizController::drawCurrentScope() {
  VelmoraVizViewManager *viewManager = parts.viewManager;
  // The network of the current view has priority. If that view shows none while the loaded network
  // already has a window elsewhere, the fallback below does not apply and nothing is drawn.
  DrawableNetworkImpl *shown = viewManager->getNetworkForView(viewManager->getCurrentView());
  // A network no window shows (its wizard was cancelled, its window closed)
  // gets the wizard again.
  if (shown == nullptr && parts.metabolicNetwork != nullptr &&
      !viewManager->existViewForNetwork(parts.metabolicNetwork))
    shown = parts.metabolicNetwork;
  if (shown != nullptr)
    viewManager->showNetwork(shown);
}

// ---------------------------------------------------------------------------
// Drops on the workspace
// ---------------------------------------------------------------------------

bool VelmoraVizController::eventFilter(QObject *watched, QEvent *event) {
  // The result matters to Qt: true stops the event here, false lets the workspace handle it as
  // usual.
  return drops->filter(watched, event);
}

bool VelmoraVizController::dropElements(const std::vector<QStringList> &groups) {
  return drops->dropElements(groups);
}

// ---------------------------------------------------------------------------
// Import, preferences and the network's look
// ---------------------------------------------------------------------------

void VelmoraVizController::importSBML() {
  importer->importFromDialog();
}

bool VelmoraVizController::importNetworkFile(const QString &path) {
  return importer->importFile(path);
}

void VelmoraVizController::setEdgeExtremityVisible(bool visible) {
  styler->setEdgeExtremityVisible(visible);
}

void VelmoraVizController::updateGraphWithDefaultVisualProperties() {
  styler->applyDefaultVisualProperties();
}

std::set<tlp::node> VelmoraVizController::getElementsOfType(VelmoraViz::ElementType type) const {
  return parts.elementsOfType(type);
}

void VelmoraVizController::showPreferencesDialog() {
  VelmoraVizPropertyDialog *preferences = parts.preferencesDialog;
  if (preferences == nullptr)
    return;
  // QDialog returns 0 when the user cancels. An accepted dialog first stores its changes and then
  // refreshes what depends on them; a cancelled one puts its fields back, as the same dialog
  // object is shown again next time.
  if (preferences->exec() != 0) {
    preferences->applyModification();
    updatePreferences();
  } else {
    preferences->revertModification();
  }
}

// Also restyles the network with the default look, so the analysis menu and the drawing both
// follow the new settings.
void VelmoraVizController::updatePreferences() {
  menus->rebuildAnalysisMenu();
  updateGraphWithDefaultVisualProperties();
}

// ---------------------------------------------------------------------------
// Search, scopes and greying
// ---------------------------------------------------------------------------

void VelmoraVizController::showSearchDialog(tlp::Graph *graph) {
  search->showSearchDialog(graph);
}

void VelmoraVizController::seachInAllElements() {
  search->searchAllElements();
}

// Differs from the reaction search only in the element type passed on; pathways have a search
// method of their own.
void VelmoraVizController::seachInCompounds() {
  search->searchElementsOfType(VelmoraViz::COMPOUND);
}

void VelmoraVizController::seachInReactions() {
  search->searchElementsOfType(VelmoraViz::REACTION);
}

void VelmoraVizController::seachInPathways() {
  search->searchPathways();
}

void VelmoraVizController::zoomNetworkViewOn(tlp::Iterator<tlp::node> *nodes) {
  greying->zoomOn(nodes);
}

DrawableNetworkImpl *VelmoraVizController::getCurrentSelectedMetabolicScope() const {
  return greying->currentScope();
}

void VelmoraVizController::restoreRealColor() {
  greying->restoreRealColor();
}

// Reached from treatEvents as well as from direct callers, so it can run often and with no change
// of scope in between.
void VelmoraVizController::applyShadowingFilter() {
  greying->applyShadowingFilter();
}

void VelmoraVizController::scopeSelectionChanged() {
  // Passes this object as the observer: later changes in the scope arrive in treatEvents, which
  // greys again. The destructor undoes it with stopObservingScope.
  greying->scopeSelectionChanged(this);
}

const PropertySynchronizer<tlp::ColorProperty> &
VelmoraVizController::getColorSynchronizer() const {
  // The caller receives a reference and not a copy, so it must not keep it beyond the life of this
  // controller.
  return greying->colorSynchronizer();
}

const PropertySynchronizer<tlp::ColorProperty> &
VelmoraVizController::getBorderColorSynchronizer() const {
  return greying->borderColorSynchronizer();
}

// ---------------------------------------------------------------------------
// Information about the elements
// ---------------------------------------------------------------------------

bool VelmoraVizController::getInformationCriteria(tlp::node n, tlp::DataSet &criteria,
                                                  VelmoraViz::ElementType &type) {
  // The criteria and the type come back through the reference arguments, so the caller has to
  // provide both objects.
  return information->criteria(n, criteria, type);
}

bool VelmoraVizController::getElementInformation(tlp::node n, tlp::PluginProgress *progress) {
  return information->requestElement(n, progress);
}

void VelmoraVizController::displayInformation(tlp::node n) {
  information->display(n);
}

void VelmoraVizController::reportInformationMessages() {
  information->reportMessages();
}

void VelmoraVizController::displayInfoForSelectedNodes() {
  information->displayForSelectedNodes();
}

void VelmoraVizController::cleanInfoSelection() {
  information->cleanSelection();
}

void VelmoraVizController::cleanInformationGraph() {
  information->cleanInformationGraph();
}

// The flag is needed because Tulip numbers nodes and edges separately: id 5 may designate both a
// node and an edge.
void VelmoraVizController::elementSelected(unsigned int id, bool isNode) {
  information->elementSelected(id, isNode);
}

void VelmoraVizController::displayPathwayInfo(tlp::node) {}

void VelmoraVizController::displayReactionInfo(tlp::node) {}

void VelmoraVizController::displayCompoundInfo(tlp::node n) {
  information->displayMolecule(n);
}

void VelmoraVizController::informationGraphLinkClicked(std::string url) {
  information->linkClicked(url);
}

// ---------------------------------------------------------------------------
// Information sources
// ---------------------------------------------------------------------------

void VelmoraVizController::showDatabaseProperties(QAction *databaseAction) {
  // The action that was triggered is passed along, as it is the only thing here that tells which
  // database was chosen.
  sourcesEditor->showDatabaseProperties(databaseAction);
}

void VelmoraVizController::editDatabasesQueryOrder() {
  sourcesEditor->editQueryOrder();
}

// ---------------------------------------------------------------------------
// Property algorithms
// ---------------------------------------------------------------------------

void VelmoraVizController::changeColor(QAction *action) {
  // In this group of slots the template argument gives the type of property to compute and the
  // second argument the name of the property concerned. The two must agree, as one name cannot
  // stand for two property types in a graph.
  algorithms->run<tlp::ColorProperty>(action, VIEWCOLOR);
}

void VelmoraVizController::changeMeasure(QAction *action) {
  // Measures take a path of their own in the runner, so no property type or name is chosen here.
  algorithms->runMeasure(action);
}

void VelmoraVizController::changeSelection(QAction *action) {
  algorithms->run<tlp::BooleanProperty>(action, VIEWSELECTION);
}

void VelmoraVizController::changeSize(QAction *action) {
  algorithms->run<tlp::SizeProperty>(action, VIEWSIZE);
}

void VelmoraVizController::changeInteger(QAction *action) {
  // This property name is written out here, unlike the other view properties of this group, which
  // use shared constants.
  algorithms->run<tlp::IntegerProperty>(action, "viewInt");
}
