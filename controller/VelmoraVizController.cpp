#include "VelmoraVizController.h"

#include <algorithm>
#include <iostream>
#include <memory>
#include <set>

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QStringList>
#include <QTimer>
#include <QToolBar>
#include <QUrl>

#include <tulip/BooleanProperty.h>
#include <tulip/StlIterator.h>
#include <tulip/ColorProperty.h>
#include <tulip/DoubleProperty.h>
#include <tulip/GlMainView.h>
#include <tulip/GlMainWidget.h>
#include <tulip/Graph.h>
#include <tulip/GraphProperty.h>
#include <tulip/ImportModule.h>
#include <tulip/IntegerProperty.h>
#include <tulip/LayoutProperty.h>
#include <tulip/SizeProperty.h>
#include <tulip/StableIterator.h>
#include <tulip/StringsListSelectionWidget.h>
#include <tulip/TlpTools.h>
#include <tulip/StringProperty.h>
#include <tulip/TulipViewSettings.h>
#include <tulip/View.h>
#include <tulip/Algorithm.h>
#include <tulip/Glyph.h>
#include <tulip/PropertyAlgorithm.h>

#include "CriticalMessage.h"
#include "DataSetWidget.h"
#include "DataSetsManager.h"
#include "DynamicGraphController.h"
#include "FindSelectionWidget.h"
#include "GraphMemento.h"
#include "GraphPropertyFilter.h"
#include "GraphTools.h"
#include "InformationQuerrierWrapper.h"
#include "InformationSourcesDialog.h"
#include "InformationSourcesSettings.h"
#include "KeggDataBaseQuerrier.h"
#include "MainWidgetSnapshotMaker.h"
#include "MetabolicNetworkGraphRoot.h"
#include "MetabolicScopeGraph.h"
#include "PublicHouseQuerrier.h"
#include "TulipTreeWidget.h"
#include "NodeUrl.h"
#include "ParameterDialog.h"
#include "PluginNames.h"
#include "QtGlSceneZoomAndPanAnimator.h"
#include "QtHelpers.h"
#include "QtProgress.h"
#include "ScopeGraph.h"
#include "VelmoraVizAlgorithmTools.h"
#include "VelmoraVizDockWidget.h"
#include "VelmoraVizPropertyDialog.h"
#include "VelmoraVizViewManager.h"
#include "WorkerThread.h"

CONTROLLERPLUGIN(VelmoraVizController, "Velmora Viz", "Brevant Team", "21/11/2008", "Velmora Viz",
                 "1.0")

namespace {

// Grey of the network elements outside the selected scope.
const tlp::Color SHADOW_COLOR(192, 192, 192, 255);
// Edges of a reaction: towards it (substrates) and away from it (products).
const tlp::Color SUBSTRATE_EDGE_COLOR(212, 58, 58, 255);
const tlp::Color PRODUCT_EDGE_COLOR(66, 231, 66, 255);
// Windows of the information and molecule views: placed by the workspace.
const QRect INFORMATION_WINDOW_RECT;

const char *const STATE_VERSION_KEY = "VelmoraVizVersion";
const char *const STATE_VERSION = "1.0";

template <typename T>
T *findOrCreateLocal(tlp::Graph *graph, const std::string &name) {
  return graph->getLocalProperty<T>(name);
}

} // namespace

VelmoraVizController::VelmoraVizController()
    : metabolicNetworkMenu(nullptr), analysisMenu(nullptr), algorithmsMenu(nullptr),
      importNetworkAction(nullptr), redrawCurrentViewAction(nullptr), redrawNetworkAction(nullptr),
      searchAllElementsAction(nullptr), searchReactionsAction(nullptr),
      searchCompoundsAction(nullptr), searchPathwaysAction(nullptr), recordWidgetAction(nullptr),
      restoreDefaultParametersAction(nullptr), editMenu(nullptr), advancedModeAction(nullptr),
      informationMenu(nullptr), dockWidget(nullptr), preferencesDialog(nullptr),
      viewManager(nullptr), rootGraph(nullptr), tempGraph(nullptr), elementsGraph(nullptr),
      informationGraph(nullptr), metabolicNetwork(nullptr), dataSetsManager(nullptr),
      informationQuerrier(nullptr) {
  Q_INIT_RESOURCE(VelmoraVizRessource);
  viewManager = new VelmoraVizViewManager(this);
  dataSetsManager = new DataSetsManager();
  informationQuerrier = new InformationQuerrierWrapper(this);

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
  controllerWillBeClosed();
  // A capture that stops from now on (its view deleted with the view
  // manager) has nothing to tell.
  disconnect(recordingConnection);
  disconnect(panelRecordingConnection);
  stopObservingScope();
  delete preferencesDialog;
  preferencesDialog = nullptr;
  delete metabolicNetworkMenu;
  delete editMenu;
  delete informationMenu;
  delete algorithmsMenu;
  // The network model decorates and observes the document's graphs, which
  // the host deletes after the controller: it goes first.
  delete metabolicNetwork;
  metabolicNetwork = nullptr;
  delete informationQuerrier;
  delete dataSetsManager;
  delete viewManager;
}

// ---------------------------------------------------------------------------
// Lifecycle
// ---------------------------------------------------------------------------

void VelmoraVizController::attachMainWindow(tlp::MainWindowFacade facade) {
  tlp::Controller::attachMainWindow(facade);
  viewManager->attachMainWindow(facade);
  if (QMdiArea *workspace = mainWindowFacade.getWorkspace()) {
    workspace->setAcceptDrops(true);
    workspace->installEventFilter(this);
  }
  rootGraph = tempGraph = elementsGraph = informationGraph = nullptr;
  preferencesDialog = new VelmoraVizPropertyDialog(mainWindowFacade.getWorkspace());
  loadGui();
  buildMenu();
  metabolicNetwork = nullptr;
  disableMetabolicNetworkGuiElements();
  disableMetabolicNetworkDataLoadingGuiElements();
}

void VelmoraVizController::loadGui() {
  QMainWindow *mainWindow = mainWindowFacade.getMainWindow();
  QDockWidget *dock = new QDockWidget(tr("Data manipulation"), mainWindow);
  dock->hide();
  dock->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
  dock->setWindowTitle(tr("Info Editor"));
  dock->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                    QDockWidget::DockWidgetFloatable);
  dockWidget = new VelmoraVizDockWidget(dock);
  dockWidget->setPreferences(preferencesDialog);
  connect(dockWidget->pathwayTreeWidget, SIGNAL(elementSelected(unsigned int, bool)), this,
          SLOT(elementSelected(unsigned int, bool)));
  connect(dockWidget->scopesTreeWidget, SIGNAL(elementSelected(unsigned int, bool)), this,
          SLOT(elementSelected(unsigned int, bool)));
  connect(dockWidget->scopesTreeWidget, SIGNAL(scopeSelectionChanged()), this,
          SLOT(scopeSelectionChanged()));
  connect(dockWidget->showHideNetworkpushButton, SIGNAL(clicked()), this,
          SLOT(showHideNetwork()));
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

void VelmoraVizController::controllerWillBeClosed() {
  if (mainWindowFacade.getWorkspace() != nullptr)
    viewManager->closeAllViews();
  if (dockWidget != nullptr) {
    dockWidget->setMetabolicNetwork(nullptr);
    dockWidget->setDataSetManager(nullptr);
  }
}

void VelmoraVizController::initGraphStructure() {
  initRootGraphHierachy();
  initRootGraphProperties();
  viewColorSynchronizer.synchronize(rootGraph->getLocalProperty<tlp::ColorProperty>(VIEWCOLOR),
                                    rootGraph->getLocalProperty<tlp::ColorProperty>(VIEWCOLORREAL),
                                    true);
  viewBorderColorSynchronizer.synchronize(
      rootGraph->getLocalProperty<tlp::ColorProperty>(VIEWBORDERCOLOR),
      rootGraph->getLocalProperty<tlp::ColorProperty>(VIEWBORDERCOLORREAL), true);
}

void VelmoraVizController::initRootGraphHierachy() {
  elementsGraph = rootGraph->addSubGraph(ELEMENTSGRAPH);
  tempGraph = rootGraph->addSubGraph();
  dataSetsManager->setDataSetGraph(rootGraph->addSubGraph("DataSets"));
  informationGraph = rootGraph->addSubGraph(ELEMENTSINFORMATIONGRAPH);
}

void VelmoraVizController::initRootGraphProperties() {
  findOrCreateLocal<tlp::ColorProperty>(rootGraph, VIEWBORDERCOLOR);
  findOrCreateLocal<tlp::DoubleProperty>(rootGraph, VIEWBORDERWIDTH);
  findOrCreateLocal<tlp::ColorProperty>(rootGraph, VIEWCOLOR);
  findOrCreateLocal<tlp::StringProperty>(rootGraph, VIEWLABEL);
  findOrCreateLocal<tlp::IntegerProperty>(rootGraph, VIEWLABELPOSITION);
  findOrCreateLocal<tlp::DoubleProperty>(rootGraph, VIEWROTATION);
  findOrCreateLocal<tlp::BooleanProperty>(rootGraph, VIEWSELECTION);
  findOrCreateLocal<tlp::IntegerProperty>(rootGraph, VIEWSHAPE);
  findOrCreateLocal<tlp::SizeProperty>(rootGraph, VIEWSIZE);
  findOrCreateLocal<tlp::SizeProperty>(rootGraph, VIEWSRCANCHORSIZE);
  findOrCreateLocal<tlp::SizeProperty>(rootGraph, VIEWTGTANCHORSIZE);
  findOrCreateLocal<tlp::IntegerProperty>(rootGraph, VIEWSRCANCHORSHAPE);
  findOrCreateLocal<tlp::IntegerProperty>(rootGraph, VIEWTGTANCHORSHAPE);
  findOrCreateLocal<tlp::GraphProperty>(rootGraph, VIEWMETAGRAPH);
  findOrCreateLocal<tlp::DoubleProperty>(rootGraph, VIEWMETRIC);
  tlp::IntegerProperty *types = findOrCreateLocal<tlp::IntegerProperty>(rootGraph, ELEMENT_TYPE_PROPERTY);
  if (types != nullptr)
    types->setAllNodeValue(VelmoraViz::UNDEFINED);
  findOrCreateLocal<tlp::StringProperty>(rootGraph, NAMEPROPERTY);
  findOrCreateLocal<tlp::StringProperty>(rootGraph, IDPROPERTY);
  findOrCreateLocal<tlp::ColorProperty>(rootGraph, VIEWCOLORREAL);
  findOrCreateLocal<tlp::ColorProperty>(rootGraph, VIEWBORDERCOLORREAL);
  initInformationGraphProperties();
}

void VelmoraVizController::initInformationGraphProperties() {
  if (tlp::StringProperty *url =
          findOrCreateLocal<tlp::StringProperty>(informationGraph, INFORMATION_GRAPH_URL_PROPERTY))
    url->setAllNodeValue("");
  if (tlp::StringProperty *page = findOrCreateLocal<tlp::StringProperty>(
          informationGraph, INFORMATION_GRAPH_GENERATED_PAGES_PROPERTY))
    page->setAllNodeValue("");
  if (tlp::GraphProperty *molecule = findOrCreateLocal<tlp::GraphProperty>(
          informationGraph, INFORMATION_GRAPH_MOLECULAR_GRAPH_PROPERTY))
    molecule->setAllNodeValue(nullptr);
  if (tlp::BooleanProperty *selection =
          findOrCreateLocal<tlp::BooleanProperty>(informationGraph, VIEWSELECTION))
    selection->setAllNodeValue(false);
}

void VelmoraVizController::setData(tlp::Graph *graph, tlp::DataSet dataSet) {
  if (graph == nullptr) {
    std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " no document graph" << std::endl;
    return;
  }
  if (!dataSet.exists(STATE_VERSION_KEY)) {
    rootGraph = graph;
    initGraphStructure();
    if (dockWidget != nullptr) {
      dockWidget->setRootGraph(rootGraph);
      dockWidget->setDataSetManager(dataSetsManager);
    }
    enableMetabolicNetworkDataLoadingGuiElements();
    return;
  }

  rootGraph = graph;
  if (dockWidget != nullptr)
    dockWidget->setRootGraph(rootGraph);
  // The document's own graphs are distinct sub-graphs right under its root.
  // One the saved state does not name so is made anew, and what lived in it
  // is not restored; one message says what.
  QStringList notRestored;
  std::set<tlp::Graph *> named;
  auto documentGraph = [&](const char *key) -> tlp::Graph * {
    tlp::Graph *g = GraphMemento::getGraphInDataSet(dataSet, key, rootGraph);
    if (g != nullptr && g != rootGraph && g->getSuperGraph() == rootGraph && named.insert(g).second)
      return g;
    std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " the saved \"" << key
              << "\" names no graph of its own under the document's root" << std::endl;
    return nullptr;
  };
  elementsGraph = documentGraph("elementsGraph");
  informationGraph = documentGraph("informationGraph");
  tempGraph = documentGraph("tempGraph");
  const bool elementsKept = elementsGraph != nullptr;
  const bool informationKept = informationGraph != nullptr;
  if (!elementsKept) {
    elementsGraph = rootGraph->addSubGraph(ELEMENTSGRAPH);
    notRestored << tr("the graph of the network's elements");
  }
  if (!informationKept) {
    informationGraph = rootGraph->addSubGraph(ELEMENTSINFORMATIONGRAPH);
    initInformationGraphProperties();
    notRestored << tr("the information collected on the elements");
  }
  if (tempGraph == nullptr) {
    tempGraph = rootGraph->addSubGraph();
    notRestored << tr("the working graph");
  }

  viewColorSynchronizer.synchronize(rootGraph->getLocalProperty<tlp::ColorProperty>(VIEWCOLOR),
                                    rootGraph->getLocalProperty<tlp::ColorProperty>(VIEWCOLORREAL),
                                    false);
  viewBorderColorSynchronizer.synchronize(
      rootGraph->getLocalProperty<tlp::ColorProperty>(VIEWBORDERCOLOR),
      rootGraph->getLocalProperty<tlp::ColorProperty>(VIEWBORDERCOLORREAL), false);

  std::string pages;
  GraphMemento::readString(dataSet, "addedPages", pages);
  std::vector<int> ids;
  tlp::IntegerVectorType::fromString(ids, pages);
  // Followed pages are nodes of the information graph.
  bool pagesLost = false;
  for (int id : ids) {
    if (informationKept && id >= 0 && informationGraph->isElement(tlp::node(unsigned(id))))
      addedPages.insert(tlp::node(static_cast<unsigned int>(id)));
    else
      pagesLost = true;
  }
  if (pagesLost && informationKept) {
    std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__
              << " followed pages the information graph does not hold are dropped" << std::endl;
    notRestored << tr("followed pages the collected information does not hold");
  }

  tlp::DataSet state;
  GraphMemento::readDataSet(dataSet, "informationQuerrier", state);
  informationQuerrier->restoreState(rootGraph, state);
  if (!informationQuerrier->getRestoreNotice().empty())
    vvplatform::CriticalMessage::show(
        mainWindowFacade.getParentWidget(), tr("Information sources of the project not used"),
        QString::fromStdString(informationQuerrier->getRestoreNotice()));

  tlp::DataSet viewsState;
  GraphMemento::readDataSet(dataSet, "viewManager", viewsState);
  viewManager->restoreState(rootGraph, viewsState);

  if (dataSet.exists("metabolicNetworkRoot")) {
    tlp::DataSet networkState;
    GraphMemento::readDataSet(dataSet, "metabolicNetworkRoot", networkState);
    // The network lives right under the document's elements graph.
    tlp::Graph *networkRoot =
        GraphMemento::getGraphInDataSet(networkState, "rootGraph", rootGraph);
    if (elementsKept && networkRoot != nullptr && networkRoot->getSuperGraph() == elementsGraph)
      metabolicNetwork = MetabolicNetworkGraphRoot::restoreFromState(rootGraph, networkState);
  }
  if (metabolicNetwork != nullptr)
    for (const std::string &scope : metabolicNetwork->getUnrestoredScopes())
      notRestored << tr("the scope \"%1\"").arg(QString::fromStdString(scope));
  if (!notRestored.isEmpty()) {
    if (dataSet.exists("metabolicNetworkRoot") && metabolicNetwork == nullptr)
      notRestored << tr("the metabolic network (import the network again to work on it)");
    vvplatform::CriticalMessage::show(
        mainWindowFacade.getParentWidget(), tr("Project not fully restored"),
        tr("Parts of the state saved in this project name graphs the project does not hold, "
           "and are not restored: %1. The rest of the project is opened.")
            .arg(notRestored.join("; ")));
  }
  if (metabolicNetwork != nullptr) {
    if (dockWidget != nullptr)
      dockWidget->setMetabolicNetwork(metabolicNetwork);
    viewManager->reconnectNetworkToViews(metabolicNetwork);
    tlp::Iterator<std::string> *scopes = metabolicNetwork->getScopesList();
    while (scopes->hasNext())
      if (ScopeGraph *scope = metabolicNetwork->getScope(scopes->next()))
        viewManager->reconnectNetworkToViews(scope);
    delete scopes;
    enableMetabolicNetworkGuiElements();
  } else {
    if (dataSet.exists("metabolicNetworkRoot") && notRestored.isEmpty()) {
      // The rest of the document (data sets, collected information, views)
      // is still worth opening: the network can be imported again.
      std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__
                << " the saved metabolic network cannot be restored" << std::endl;
      vvplatform::CriticalMessage::show(
          mainWindowFacade.getParentWidget(), tr("Metabolic network not restored"),
          tr("The metabolic network saved in this project is damaged and could not be "
             "restored. The project is opened without it; import the network again to "
             "work on it."));
    }
    enableMetabolicNetworkDataLoadingGuiElements();
  }

  tlp::DataSet preferencesState;
  GraphMemento::readDataSet(dataSet, "preferencesDialog", preferencesState);
  if (preferencesDialog != nullptr) {
    if (metabolicNetwork != nullptr)
      preferencesDialog->setMetabolicGraph(metabolicNetwork);
    preferencesDialog->restoreState(rootGraph, preferencesState);
  }

  tlp::DataSet dataSetsState;
  GraphMemento::readDataSet(dataSet, "dataSetsManager", dataSetsState);
  dataSetsManager->restoreState(rootGraph, dataSetsState);
  if (dockWidget != nullptr)
    dockWidget->setDataSetManager(dataSetsManager);

  tlp::DataSet tabState;
  GraphMemento::readDataSet(dataSet, "tabWidget", tabState);
  if (dockWidget != nullptr)
    dockWidget->restoreState(rootGraph, tabState);
}

void VelmoraVizController::getData(tlp::Graph **graph, tlp::DataSet *dataSet) {
  if (graph != nullptr)
    *graph = rootGraph;
  if (dataSet == nullptr)
    return;
  dataSet->set(STATE_VERSION_KEY, std::string(STATE_VERSION));
  if (tempGraph != nullptr)
    GraphMemento::storeGraphInDataSet(*dataSet, "tempGraph", tempGraph);
  if (elementsGraph != nullptr)
    GraphMemento::storeGraphInDataSet(*dataSet, "elementsGraph", elementsGraph);
  if (informationGraph != nullptr)
    GraphMemento::storeGraphInDataSet(*dataSet, "informationGraph", informationGraph);
  dataSet->set("preferencesDialog",
               preferencesDialog != nullptr ? preferencesDialog->getState() : tlp::DataSet());
  dataSet->set("informationQuerrier", informationQuerrier->getState());
  dataSet->set("viewManager", viewManager->getState());
  if (metabolicNetwork != nullptr)
    dataSet->set("metabolicNetworkRoot", metabolicNetwork->getState());
  dataSet->set("dataSetsManager", dataSetsManager->getState());
  dataSet->set("tabWidget", dockWidget != nullptr ? dockWidget->getState() : tlp::DataSet());
  std::vector<int> ids;
  for (const tlp::node &n : addedPages)
    ids.push_back(static_cast<int>(n.id));
  dataSet->set("addedPages", tlp::IntegerVectorType::toString(ids));
}

tlp::Graph *VelmoraVizController::getGraph() {
  return rootGraph;
}

void VelmoraVizController::treatEvents(const std::vector<tlp::Event> &events) {
  for (const tlp::Event &event : events)
    if (event.type() != tlp::Event::TLP_DELETE) {
      applyShadowingFilter();
      return;
    }
}

// ---------------------------------------------------------------------------
// Menus and actions
// ---------------------------------------------------------------------------

void VelmoraVizController::buildMenu() {
  QMenuBar *menuBar = mainWindowFacade.getMenuBar();
  QAction *insertionPoint = nullptr;
  if (menuBar != nullptr)
    for (QAction *action : menuBar->actions())
      if (action->text() == "&Windows")
        insertionPoint = action;

  editMenu = new QMenu(tr("&Edit"));
  if (menuBar != nullptr)
    menuBar->insertMenu(insertionPoint, editMenu);
  buildEditionMenu(editMenu);
  if (dockWidget != nullptr)
    dockWidget->switchToSimpleMode();

  metabolicNetworkMenu = new QMenu(tr("&Metabolic Network"));
  if (menuBar != nullptr)
    menuBar->insertMenu(insertionPoint, metabolicNetworkMenu);
  buildMetabolicNetworkMenu(metabolicNetworkMenu);

  algorithmsMenu = new QMenu(tr("&Algorithms"));
  buildAdvancedAlgorithmsMenu(algorithmsMenu);

  informationMenu = new QMenu(tr("&Information"));
  if (menuBar != nullptr)
    menuBar->insertMenu(insertionPoint, informationMenu);
  buildInformationMenu(informationMenu);

  if (QToolBar *toolBar = mainWindowFacade.getToolBar()) {
    recordWidgetAction = toolBar->addAction(QIcon(":/rec.png"), tr("Record widget"), this,
                                            SLOT(startStopRecordingVideo()));
  } else {
    recordWidgetAction = new QAction(QIcon(":/rec.png"), tr("Record widget"), this);
    connect(recordWidgetAction, SIGNAL(triggered()), this, SLOT(startStopRecordingVideo()));
  }
  recordWidgetAction->setCheckable(true);
  recordWidgetAction->setChecked(false);
  // The panel's own button starts and stops the same recording: the action
  // follows it (connected after the panel's own slot, so it runs after it).
  if (dockWidget != nullptr)
    panelRecordingConnection =
        connect(dockWidget->captureVideoWidget, &CaptureVideoWidget::recordingChanged, this,
                [this]() { recordingChanged(); });
}

void VelmoraVizController::buildEditionMenu(QMenu *menu) {
  QMenu *searchMenu = menu->addMenu("Search in...");
  searchMenu->setToolTip(tr("This menu allow for user to search elements in the graph."));
  searchAllElementsAction = searchMenu->addAction(QIcon(":/edit-find.png"), tr("All elements"),
                                                  this, SLOT(seachInAllElements()),
                                                  QKeySequence(tr("Ctrl+F")));
  searchAllElementsAction->setToolTip(tr("Search for elements in the full graph."));
  if (QToolBar *toolBar = mainWindowFacade.getToolBar())
    toolBar->addAction(searchAllElementsAction);
  searchCompoundsAction = searchMenu->addAction(tr("Compounds"), this, SLOT(seachInCompounds()));
  searchReactionsAction = searchMenu->addAction(tr("Reactions"), this, SLOT(seachInReactions()));
  searchPathwaysAction = searchMenu->addAction(tr("Pathways"), this, SLOT(seachInPathways()));
  menu->addAction(tr("&Preferences"), this, SLOT(showPreferencesDialog()));
  advancedModeAction = menu->addAction(tr("&Advanced Mode"));
  advancedModeAction->setCheckable(true);
  advancedModeAction->setChecked(false);
  connect(advancedModeAction, SIGNAL(toggled(bool)), this, SLOT(switchMode(bool)));
}

void VelmoraVizController::buildMetabolicNetworkMenu(QMenu *menu) {
  QToolBar *toolBar = mainWindowFacade.getToolBar();
  importNetworkAction = menu->addAction(QIcon(":/document-open.png"), tr("&Import Network"), this,
                                        SLOT(importSBML()), QKeySequence(tr("Ctrl+I")));
  if (toolBar != nullptr)
    toolBar->addAction(importNetworkAction);
  redrawCurrentViewAction =
      menu->addAction(QIcon(":/view-refresh.png"), tr("&Redraw current view"), this,
                      SLOT(drawCurrentScope()), QKeySequence(tr("Ctrl+R")));
  if (toolBar != nullptr)
    toolBar->addAction(redrawCurrentViewAction);
  redrawNetworkAction = menu->addAction(tr("&Redraw network"), this, SLOT(drawCurrentScope()));
  restoreDefaultParametersAction = menu->addAction(tr("Restore default parameters"), this,
                                                   SLOT(updateGraphWithDefaultVisualProperties()));
  analysisMenu = menu->addMenu(tr("Analysis"));
  buildMetabolicNetworkAlgorithms(analysisMenu);
}

void VelmoraVizController::buildInformationMenu(QMenu *menu) {
  menu->addAction(tr("Display information for selected nodes"), this,
                  SLOT(displayInfoForSelectedNodes()));
  menu->addAction(tr("Clean information view"), this, SLOT(cleanInfoSelection()));
  menu->addAction(tr("Clear collected information"), this, SLOT(cleanInformationGraph()));
  menu->addSeparator();
  menu->addAction(tr("Edit database priority"), this, SLOT(editDatabasesQueryOrder()));
  QMenu *databases = menu->addMenu(tr("Database Properties"));
  connect(databases, SIGNAL(triggered(QAction *)), this, SLOT(showDatabaseProperties(QAction *)));
  buildDatabaseMenu(databases);
}

void VelmoraVizController::buildDatabaseMenu(QMenu *menu) {
  for (DataBaseQuerrier *querrier : informationQuerrier->getAllQuerriers())
    menu->addAction(QString::fromStdString(querrier->querrierName()));
  // Where the sources live, beside their logins.
  menu->addSeparator();
  QAction *hosts = menu->addAction(tr("Information source hosts..."));
  connect(hosts, &QAction::triggered, this, [this]() { editInformationSourceHosts(); });
}

namespace {

// A submenu of every registered algorithm of the kind, its actions sent to the slot.
template <typename TYPE, typename ALGO>
void addRegisteredAlgorithmsMenu(QMenu *menu, const QString &title, QObject *receiver,
                                 const char *slot) {
  QMenu *sub = menu->addMenu(title);
  VelmoraVizAlgorithmTools::fillPropertyMenu<TYPE, TYPE, ALGO>(*sub);
  QObject::connect(sub, SIGNAL(triggered(QAction *)), receiver, slot);
}

// A submenu of the named algorithms of the kind, its actions sent to the
// slot; no submenu when there is no name.
template <typename TYPE, typename ALGO>
void addListedAlgorithmsMenu(QMenu *menu, const QString &title,
                             const std::vector<std::string> &names, QObject *receiver,
                             const char *slot) {
  if (names.empty())
    return;
  QMenu *sub = menu->addMenu(title);
  VelmoraVizAlgorithmTools::buildPropertyMenuFromAlgorithmList<TYPE, TYPE, ALGO>(*sub, names,
                                                                               false);
  QObject::connect(sub, SIGNAL(triggered(QAction *)), receiver, slot);
}

} // namespace

void VelmoraVizController::buildAdvancedAlgorithmsMenu(QMenu *menu) {
  addRegisteredAlgorithmsMenu<tlp::ColorType, tlp::ColorAlgorithm>(menu, "&Color", this,
                                                                   SLOT(changeColor(QAction *)));
  addRegisteredAlgorithmsMenu<tlp::IntegerType, tlp::IntegerAlgorithm>(
      menu, tr("&Integer"), this, SLOT(changeInteger(QAction *)));
  addRegisteredAlgorithmsMenu<tlp::DoubleType, tlp::DoubleAlgorithm>(
      menu, "&Measure", this, SLOT(changeMeasure(QAction *)));
  addRegisteredAlgorithmsMenu<tlp::BooleanType, tlp::BooleanAlgorithm>(
      menu, "&Selection", this, SLOT(changeSelection(QAction *)));
  addRegisteredAlgorithmsMenu<tlp::SizeType, tlp::SizeAlgorithm>(menu, tr("Si&ze"), this,
                                                                 SLOT(changeSize(QAction *)));
}

void VelmoraVizController::buildMetabolicNetworkAlgorithms(QMenu *menu) {
  using namespace VelmoraVizAlgorithmTools;
  if (menu == nullptr)
    return;
  // clear() only removes the actions: the sub-menus of the last build go too.
  const QList<QMenu *> previous =
      menu->findChildren<QMenu *>(QString(), Qt::FindDirectChildrenOnly);
  menu->clear();
  qDeleteAll(previous);
  if (preferencesDialog == nullptr)
    return;
  const AlgorithmList lists(preferencesDialog->getAlgorithmList());
  addListedAlgorithmsMenu<tlp::ColorType, tlp::ColorAlgorithm>(
      menu, tr("&Color"), lists.colorPlugins(), this, SLOT(changeColor(QAction *)));
  addListedAlgorithmsMenu<tlp::IntegerType, tlp::IntegerAlgorithm>(
      menu, tr("&Integer"), lists.integerPlugins(), this, SLOT(changeInteger(QAction *)));
  addListedAlgorithmsMenu<tlp::DoubleType, tlp::DoubleAlgorithm>(
      menu, tr("Graph &measure"), lists.doublePlugins(), this, SLOT(changeMeasure(QAction *)));
  addListedAlgorithmsMenu<tlp::BooleanType, tlp::BooleanAlgorithm>(
      menu, tr("Biological &selection"), lists.booleanPlugins(), this,
      SLOT(changeSelection(QAction *)));
  addListedAlgorithmsMenu<tlp::SizeType, tlp::SizeAlgorithm>(
      menu, tr("Si&ze"), lists.sizePlugins(), this, SLOT(changeSize(QAction *)));
}

void VelmoraVizController::setMetabolicNetworkGuiElementsEnabled(bool enabled) {
  for (QMenu *menu : {analysisMenu, algorithmsMenu})
    if (menu != nullptr)
      menu->setEnabled(enabled);
  for (QAction *action : {redrawCurrentViewAction, redrawNetworkAction})
    if (action != nullptr)
      action->setEnabled(enabled);
  for (QMenu *menu : {informationMenu, editMenu})
    if (menu != nullptr)
      menu->setEnabled(enabled);
  for (QAction *action : {searchAllElementsAction, restoreDefaultParametersAction})
    if (action != nullptr)
      action->setEnabled(enabled);
  updateRecordWidgetAction();
}

bool VelmoraVizController::isRecordingVideo() const {
  return dockWidget != nullptr && dockWidget->captureVideoWidget->isRecording();
}

void VelmoraVizController::updateRecordWidgetAction() {
  if (recordWidgetAction == nullptr)
    return;
  // The panel says whether a recording runs; a running recording can always
  // be stopped from here.
  const bool recording = isRecordingVideo();
  recordWidgetAction->setChecked(recording);
  recordWidgetAction->setEnabled(recording || recordableView);
}

void VelmoraVizController::enableMetabolicNetworkGuiElements() {
  setMetabolicNetworkGuiElementsEnabled(true);
}

void VelmoraVizController::disableMetabolicNetworkGuiElements() {
  setMetabolicNetworkGuiElementsEnabled(false);
}

void VelmoraVizController::enableMetabolicNetworkDataLoadingGuiElements() {
  if (importNetworkAction != nullptr)
    importNetworkAction->setEnabled(true);
}

void VelmoraVizController::disableMetabolicNetworkDataLoadingGuiElements() {
  if (importNetworkAction != nullptr)
    importNetworkAction->setEnabled(false);
}

bool VelmoraVizController::isAdvancedMode() const {
  return advancedModeAction != nullptr && advancedModeAction->isChecked();
}

void VelmoraVizController::switchMode(bool advanced) {
  QMenuBar *menuBar = mainWindowFacade.getMenuBar();
  if (advanced) {
    if (dockWidget != nullptr)
      dockWidget->switchToAdvancedMode();
    if (menuBar != nullptr && algorithmsMenu != nullptr && informationMenu != nullptr) {
      menuBar->removeAction(algorithmsMenu->menuAction());
      menuBar->insertMenu(informationMenu->menuAction(), algorithmsMenu);
    }
  } else {
    if (dockWidget != nullptr)
      dockWidget->switchToSimpleMode();
    if (menuBar != nullptr && algorithmsMenu != nullptr)
      menuBar->removeAction(algorithmsMenu->menuAction());
  }
}

void VelmoraVizController::showHideNetwork() {
  if (metabolicNetwork != nullptr)
    viewManager->showNetwork(metabolicNetwork);
}

void VelmoraVizController::currentViewChanged(tlp::View *view) {
  if (view != nullptr) {
    if (dockWidget != nullptr)
      dockWidget->setViewConfigurationWidgets(view);
    tlp::GlMainView *glView = qobject_cast<tlp::GlMainView *>(view);
    if (dockWidget != nullptr)
      dockWidget->captureVideoWidget->setNewGlMainWidget(
          glView != nullptr ? glView->getGlMainWidget() : nullptr);
    recordableView = glView != nullptr;
    updateRecordWidgetAction();
    if (viewManager->isNetworkView(view)) {
      if (redrawCurrentViewAction != nullptr)
        redrawCurrentViewAction->setEnabled(true);
      return;
    }
  } else {
    if (dockWidget != nullptr)
      dockWidget->captureVideoWidget->setNewGlMainWidget(nullptr);
    recordableView = false;
    updateRecordWidgetAction();
  }
  if (redrawCurrentViewAction != nullptr)
    redrawCurrentViewAction->setEnabled(false);
}

void VelmoraVizController::changeInteractorWidget(QWidget *widget) {
  if (dockWidget != nullptr)
    dockWidget->setInteractorConfigurationWidget(widget);
}

void VelmoraVizController::followRecordedView(bool capturing) {
  // The recorded view is drawn after each batch of changes, so that every
  // frame of an animation played meanwhile is in the video.
  tlp::GlMainWidget *recorded =
      capturing && dockWidget != nullptr
          ? dockWidget->captureVideoWidget->snapshotMaker()->glMainWidget()
          : nullptr;
  tlp::View *recordedView = nullptr;
  for (tlp::View *view : viewManager->getViews()) {
    tlp::GlMainView *glView = qobject_cast<tlp::GlMainView *>(view);
    if (recorded != nullptr && glView != nullptr && glView->getGlMainWidget() == recorded)
      recordedView = view;
  }
  viewManager->setRecordedView(recordedView);
}

void VelmoraVizController::startStopRecordingVideo() {
  if (dockWidget == nullptr)
    return;
  // The panel decides (it may refuse or stop on its own): the action only
  // asks it, then shows what it says.
  dockWidget->captureVideoWidget->startStop();
  recordingChanged();
}

void VelmoraVizController::recordingChanged() {
  if (dockWidget == nullptr)
    return;
  // While recording, animations run frame by frame so that each is captured.
  dockWidget->dataSetsWidget->dynamicGraphControllerWidget->setUseTimeLineForAnimation(
      !isRecordingVideo());
  updateRecordWidgetAction();
}

// ---------------------------------------------------------------------------
// Drops on the workspace
// ---------------------------------------------------------------------------

bool VelmoraVizController::eventFilter(QObject *watched, QEvent *event) {
  if (watched == nullptr || watched != mainWindowFacade.getWorkspace())
    return false;
  if (event->type() == QEvent::DragEnter) {
    QDragEnterEvent *dragEvent = static_cast<QDragEnterEvent *>(event);
    if (dragEvent->mimeData() != nullptr &&
        dragEvent->mimeData()->hasFormat(TulipTreeWidget::mimeFormat())) {
      dragEvent->acceptProposedAction();
      return true;
    }
    return false;
  }
  if (event->type() == QEvent::Drop) {
    QDropEvent *dropEvent = static_cast<QDropEvent *>(event);
    // The tree panels' drag format, read with its count bounded by the payload.
    const QList<QStringList> dropped = TulipTreeWidget::groupsFromMimeData(dropEvent->mimeData());
    if (dropped.isEmpty() &&
        (dropEvent->mimeData() == nullptr ||
         !dropEvent->mimeData()->hasFormat(TulipTreeWidget::mimeFormat())))
      return false;
    const std::vector<QStringList> groups(dropped.begin(), dropped.end());
    if (dropElements(groups)) {
      dropEvent->acceptProposedAction();
      return true;
    }
    return false;
  }
  return false;
}

bool VelmoraVizController::dropElements(const std::vector<QStringList> &groups) {
  ScopeGraph *scope = nullptr;
  for (const QStringList &group : groups) {
    if (group.size() < 2)
      continue;
    const QString &tag = group.at(0);
    if (tag == "Cluster") {
      if (metabolicNetwork == nullptr)
        continue;
      if (scope == nullptr)
        scope = NetworkGraph::createScope(mainWindowFacade.getParentWidget(), metabolicNetwork,
                                          "New View");
      if (scope == nullptr)
        continue;
      const std::string pathway = group.at(1).toStdString();
      if (metabolicNetwork->isCluster(pathway))
        scope->addCluster(pathway);
    } else if (tag == "Scope") {
      if (metabolicNetwork == nullptr)
        continue;
      const std::string name = group.at(1).toStdString();
      if (metabolicNetwork->existScope(name))
        viewManager->showNetwork(metabolicNetwork->getScope(name));
    } else if (tag == "Node") {
      if (metabolicNetwork == nullptr)
        continue;
      bool ok = false;
      const uint id = group.at(1).toUInt(&ok);
      if (!ok || id == UINT_MAX)
        continue;
      if (scope == nullptr)
        scope = NetworkGraph::createScope(mainWindowFacade.getParentWidget(), metabolicNetwork,
                                          "New Scope");
      if (scope == nullptr)
        continue;
      const tlp::node n(id);
      if (metabolicNetwork->isElement(n))
        scope->addNode(n, scope);
    } else if (tag == "DataSet") {
      if (tlp::Graph *dataSetGraph = dataSetsManager->getDataSetGraph(group.at(1).toStdString()))
        viewManager->showDataSet(dataSetGraph);
    }
  }
  if (scope != nullptr)
    viewManager->showNetwork(scope);
  return true;
}

// ---------------------------------------------------------------------------
// Import and default visual properties
// ---------------------------------------------------------------------------

void VelmoraVizController::importSBML() {
  const QString path =
      QFileDialog::getOpenFileName(mainWindowFacade.getWorkspace(), tr("Load Pathways"), QString(),
                                   tr("Metabolic Network (*.xml )"));
  if (path.isEmpty())
    return;
  importNetworkFile(path);
}

bool VelmoraVizController::importNetworkFile(const QString &path) {
  if (rootGraph == nullptr || elementsGraph == nullptr) {
    std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " no document to import into"
              << std::endl;
    return false;
  }
  // One long operation at a time: the one running works on this document.
  if (vvplatform::ActiveRun::any()) {
    vvplatform::CriticalMessage::warn(
        mainWindowFacade.getParentWidget(), tr("Import refused"),
        tr("%1 is running: import the network once it has ended.")
            .arg(QString::fromStdString(vvplatform::ActiveRun::name())));
    return false;
  }
  tlp::DataSet parameters;
  parameters.set("file::filename", std::string(QFile::encodeName(path).constData()));
  if (preferencesDialog != nullptr) {
    parameters.set("reactionColor", preferencesDialog->getReactionColorNode());
    parameters.set("compoundColor", preferencesDialog->getCompoundColorNode());
  }
  tlp::QtProgress *progress = new tlp::QtProgress(
      mainWindowFacade.getMainWindow(), "Loading SBML File : " + path.toStdString(), nullptr);

  tlp::Observable::holdObservers();
  tlp::Graph *networkRoot = elementsGraph->addSubGraph();
  tlp::Graph *imported = networkRoot->addSubGraph();
  tlp::Graph *result;
  {
    // The host knows of the import: it neither closes nor replaces the
    // document meanwhile.
    vvplatform::ActiveRun running("An import", progress);
    result = tlp::importGraph(vvplatform::tulipPluginName(SBMLFILEIMPORTPLUGIN), parameters,
                              progress, imported);
  }
  const std::string importError = progress->getError();
  const bool cancelled = progress->state() == tlp::TLP_CANCEL;
  delete progress;
  // Problems the import went through are told once, at the end; the note
  // itself does not stay in the document.
  std::string importWarnings;
  if (result != nullptr && result->getAttribute(SBMLIMPORTWARNINGSATTRIBUTE, importWarnings))
    result->removeAttribute(SBMLIMPORTWARNINGSATTRIBUTE);

  MetabolicNetworkGraphRoot *network =
      result != nullptr ? MetabolicNetworkGraphRoot::createNewMetabolicGraphRoot(networkRoot, result)
                        : nullptr;
  if (network == nullptr) {
    // Nothing half-imported stays in the document.
    elementsGraph->delAllSubGraphs(networkRoot);
    tlp::Observable::unholdObservers();
    std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " cannot import " << path.toStdString()
              << " " << importError << std::endl;
    // The user gave up: nothing to tell.
    if (cancelled)
      return false;
    QString text = tr("The metabolic network could not be read from %1.").arg(path);
    if (!importError.empty())
      text += "\n" + QString::fromStdString(importError);
    vvplatform::CriticalMessage::show(mainWindowFacade.getParentWidget(), tr("Import failed"),
                                      text);
    return false;
  }
  if (preferencesDialog != nullptr)
    preferencesDialog->setMetabolicGraph(network);
  if (dockWidget != nullptr)
    dockWidget->setMetabolicNetwork(network);
  MetabolicNetworkGraphRoot *previous = metabolicNetwork;
  metabolicNetwork = network;
  delete previous;
  tlp::Observable::unholdObservers();

  updateGraphWithDefaultVisualProperties();
  viewManager->showNetwork(metabolicNetwork);
  enableMetabolicNetworkGuiElements();
  disableMetabolicNetworkDataLoadingGuiElements();
  if (!importWarnings.empty())
    vvplatform::CriticalMessage::warn(
        mainWindowFacade.getParentWidget(), tr("Imported with problems"),
        tr("The metabolic network of %1 was imported.").arg(path) + "\n\n" +
            QString::fromStdString(importWarnings));
  return true;
}

void VelmoraVizController::setEdgeExtremityVisible(bool visible) {
  if (metabolicNetwork == nullptr || rootGraph == nullptr)
    return;
  tlp::IntegerProperty *srcShape = rootGraph->getProperty<tlp::IntegerProperty>(VIEWSRCANCHORSHAPE);
  tlp::IntegerProperty *tgtShape = rootGraph->getProperty<tlp::IntegerProperty>(VIEWTGTANCHORSHAPE);
  tlp::BooleanProperty *reversible =
      metabolicNetwork->getProperty<tlp::BooleanProperty>(ISREVERSIBLEPROPERTY);
  if (srcShape == nullptr || tgtShape == nullptr || reversible == nullptr)
    return;
  if (!visible) {
    srcShape->setAllEdgeValue(0);
    tgtShape->setAllEdgeValue(0);
  }
  const int cone = tlp::EdgeExtremityShape::Cone;
  tlp::Iterator<tlp::node> *reactions = metabolicNetwork->getAllReactions();
  while (reactions->hasNext()) {
    const tlp::node r = reactions->next();
    const bool isReversible = reversible->getNodeValue(r);
    for (tlp::edge e : metabolicNetwork->getInOutEdges(r)) {
      tgtShape->setEdgeValue(e, cone);
      if (isReversible)
        srcShape->setEdgeValue(e, cone);
    }
  }
  delete reactions;
}

namespace {

// Gives the value to every node of the iterator, which it deletes.
template <typename PROPERTY, typename VALUE>
void setNodesValue(tlp::Iterator<tlp::node> *it, PROPERTY *target, const VALUE &value) {
  while (it->hasNext())
    target->setNodeValue(it->next(), value);
  delete it;
}

} // namespace

void VelmoraVizController::updateGraphWithDefaultVisualProperties() {
  if (metabolicNetwork == nullptr || rootGraph == nullptr || preferencesDialog == nullptr)
    return;
  tlp::Observable::holdObservers();
  tlp::ColorProperty *colors = rootGraph->getProperty<tlp::ColorProperty>(VIEWCOLOR);
  tlp::ColorProperty *borders = rootGraph->getProperty<tlp::ColorProperty>(VIEWBORDERCOLOR);
  tlp::IntegerProperty *shapes = rootGraph->getProperty<tlp::IntegerProperty>(VIEWSHAPE);
  tlp::StringProperty *labels = rootGraph->getProperty<tlp::StringProperty>(VIEWLABEL);
  tlp::SizeProperty *sizes = rootGraph->getProperty<tlp::SizeProperty>(VIEWSIZE);
  tlp::SizeProperty *srcSizes = rootGraph->getProperty<tlp::SizeProperty>(VIEWSRCANCHORSIZE);
  tlp::SizeProperty *tgtSizes = rootGraph->getProperty<tlp::SizeProperty>(VIEWTGTANCHORSIZE);
  tlp::IntegerProperty *labelPositions =
      rootGraph->getProperty<tlp::IntegerProperty>(VIEWLABELPOSITION);
  const std::string compoundLabelName = preferencesDialog->getCompoundLabelPropertyName();
  const std::string reactionLabelName = preferencesDialog->getReactionLabelPropertyName();
  // No label property chosen: the labels are emptied rather than a nameless
  // property created.
  tlp::StringProperty *compoundLabels =
      compoundLabelName.empty()
          ? nullptr
          : metabolicNetwork->getProperty<tlp::StringProperty>(compoundLabelName);
  tlp::BooleanProperty *reversible =
      metabolicNetwork->getProperty<tlp::BooleanProperty>(ISREVERSIBLEPROPERTY);
  tlp::StringProperty *reactionLabels =
      reactionLabelName.empty()
          ? nullptr
          : metabolicNetwork->getProperty<tlp::StringProperty>(reactionLabelName);
  if (colors == nullptr || borders == nullptr || shapes == nullptr || labels == nullptr ||
      sizes == nullptr || srcSizes == nullptr || tgtSizes == nullptr ||
      labelPositions == nullptr || reversible == nullptr) {
    std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__
              << " a view property of the document has another type" << std::endl;
    tlp::Observable::unholdObservers();
    return;
  }

  const std::set<tlp::node> compounds = getElementsOfType(VelmoraViz::COMPOUND);
  typedef tlp::StlIterator<tlp::node, std::set<tlp::node>::const_iterator> SetIterator;
  setNodesValue(new SetIterator(compounds.begin(), compounds.end()), colors,
                   preferencesDialog->getCompoundColorNode());
  setNodesValue(new SetIterator(compounds.begin(), compounds.end()), shapes,
                   preferencesDialog->getCompoundsGlyph());
  setNodesValue(new SetIterator(compounds.begin(), compounds.end()), sizes,
                  preferencesDialog->getDefaultElementSize());
  if (compoundLabels != nullptr)
    setLabelInternal(new SetIterator(compounds.begin(), compounds.end()), labels, compoundLabels);
  else
    for (const tlp::node &c : compounds)
      labels->setNodeValue(c, "");

  const std::set<tlp::node> reactions = getElementsOfType(VelmoraViz::REACTION);
  std::set<tlp::node> reversibleReactions, irreversibleReactions;
  for (const tlp::node &r : reactions) {
    if (reversible->getNodeValue(r))
      reversibleReactions.insert(r);
    else
      irreversibleReactions.insert(r);
    if (!metabolicNetwork->isElement(r))
      continue;
    for (tlp::edge e : metabolicNetwork->getInOutEdges(r)) {
      const tlp::Color &edgeColor =
          metabolicNetwork->target(e) == r ? SUBSTRATE_EDGE_COLOR : PRODUCT_EDGE_COLOR;
      colors->setEdgeValue(e, edgeColor);
      borders->setEdgeValue(e, edgeColor);
    }
  }
  setNodesValue(new SetIterator(irreversibleReactions.begin(), irreversibleReactions.end()),
                   colors, preferencesDialog->getReactionColorNode());
  setNodesValue(new SetIterator(reversibleReactions.begin(), reversibleReactions.end()), colors,
                   preferencesDialog->getReversibleReactionColorNode());
  setNodesValue(new SetIterator(reactions.begin(), reactions.end()), shapes,
                   preferencesDialog->getReactionsGlyph());
  setNodesValue(new SetIterator(reactions.begin(), reactions.end()), sizes,
                  preferencesDialog->getDefaultElementSize());
  if (reactionLabels != nullptr)
    setLabelInternal(new SetIterator(reactions.begin(), reactions.end()), labels, reactionLabels);
  else
    for (const tlp::node &r : reactions)
      labels->setNodeValue(r, "");

  labelPositions->setAllNodeValue(tlp::LabelPosition::Bottom);
  setEdgeExtremityVisible(true);
  sizes->setAllEdgeValue(preferencesDialog->getEdgeSize());
  srcSizes->setAllEdgeValue(preferencesDialog->getEdgeExtremitySize());
  tgtSizes->setAllEdgeValue(preferencesDialog->getEdgeExtremitySize());
  viewManager->setUseEdgeSizeInterpolation(preferencesDialog->edgeSizeInterpolation());
  viewManager->setUseEdgeColorInterpolation(false);
  applyShadowingFilter();
  tlp::Observable::unholdObservers();
}

void VelmoraVizController::showPreferencesDialog() {
  if (preferencesDialog == nullptr)
    return;
  if (preferencesDialog->exec() != 0) {
    preferencesDialog->applyModification();
    updatePreferences();
  } else {
    preferencesDialog->revertModification();
  }
}

void VelmoraVizController::updatePreferences() {
  buildMetabolicNetworkAlgorithms(analysisMenu);
  updateGraphWithDefaultVisualProperties();
}

void VelmoraVizController::setLabelInternal(tlp::Iterator<tlp::node> *it,
                                            tlp::StringProperty *target,
                                            tlp::StringProperty *source) {
  while (it->hasNext()) {
    const tlp::node n = it->next();
    target->setNodeValue(n, source->getNodeValue(n));
  }
  delete it;
}

// ---------------------------------------------------------------------------
// Search and scope greying
// ---------------------------------------------------------------------------

void VelmoraVizController::showSearchDialog(tlp::Graph *graph) {
  if (graph == nullptr)
    return;
  tlp::FindSelectionWidget dialog(graph, NAMEPROPERTY, nullptr);
  tlp::Observable::holdObservers();
  const int answer = dialog.exec();
  tlp::Observable::unholdObservers();
  if (answer != QDialog::Accepted)
    return;
  if (dialog.getNbItemsFound() <= 0) {
    QMessageBox::information(mainWindowFacade.getParentWidget(), tr("Search"),
                             tr("No element matches the search."));
    return;
  }
  // The hits are what the search left selected; a pathway stands for its elements.
  std::set<tlp::node> hits;
  tlp::BooleanProperty *selection = graph->getProperty<tlp::BooleanProperty>(VIEWSELECTION);
  if (selection == nullptr || metabolicNetwork == nullptr)
    return;
  for (tlp::node n : graph->nodes()) {
    if (!selection->getNodeValue(n))
      continue;
    tlp::Graph *pathway = metabolicNetwork->isPathway(n) ? metabolicNetwork->getPathway(n) : nullptr;
    if (pathway != nullptr)
      hits.insert(pathway->nodes().begin(), pathway->nodes().end());
    else
      hits.insert(n);
  }
  for (tlp::edge e : graph->edges())
    if (selection->getEdgeValue(e)) {
      hits.insert(graph->source(e));
      hits.insert(graph->target(e));
    }
  if (!hits.empty())
    zoomNetworkViewOn(tlp::stlIterator(hits));
}

void VelmoraVizController::zoomNetworkViewOn(tlp::Iterator<tlp::node> *nodes) {
  std::unique_ptr<tlp::Iterator<tlp::node>> owned(nodes);
  if (metabolicNetwork == nullptr || !viewManager->existViewForNetwork(metabolicNetwork))
    return;
  tlp::GlMainView *view = viewManager->retrieveViewForNetwork(metabolicNetwork);
  if (view == nullptr || view->getGlMainWidget() == nullptr)
    return;
  const tlp::BoundingBox box =
      VelmoraViz::computeBoundingBoxForNodes(view->getGlMainWidget(), owned.release());
  if (box.isValid())
    VelmoraViz::zoomOnScreenRegion(view->getGlMainWidget(),
                                   VelmoraViz::zoomTarget(view->getGlMainWidget(), box), true, 1.1,
                                   1.2649110640673518);
}

void VelmoraVizController::seachInAllElements() {
  showSearchDialog(metabolicNetwork);
}

void VelmoraVizController::seachInElementsOfType(VelmoraViz::ElementType type) {
  if (metabolicNetwork == nullptr)
    return;
  tlp::IntegerProperty *types =
      metabolicNetwork->getProperty<tlp::IntegerProperty>(ELEMENT_TYPE_PROPERTY);
  if (types == nullptr)
    return;
  GraphPropertyFilter<tlp::IntegerProperty, int> elements(metabolicNetwork, types, type);
  showSearchDialog(&elements);
}

void VelmoraVizController::seachInCompounds() {
  seachInElementsOfType(VelmoraViz::COMPOUND);
}

void VelmoraVizController::seachInReactions() {
  seachInElementsOfType(VelmoraViz::REACTION);
}

void VelmoraVizController::seachInPathways() {
  if (metabolicNetwork == nullptr)
    return;
  showSearchDialog(metabolicNetwork->pathwaysGraph);
}

std::set<tlp::node> VelmoraVizController::getElementsOfType(VelmoraViz::ElementType type) const {
  if (rootGraph == nullptr)
    return std::set<tlp::node>();
  tlp::IntegerProperty *types = rootGraph->getProperty<tlp::IntegerProperty>(ELEMENT_TYPE_PROPERTY);
  if (types == nullptr)
    return std::set<tlp::node>();
  return getNodesSetEqualsTo(rootGraph, types, static_cast<int>(type), true);
}

DrawableNetworkImpl *VelmoraVizController::getCurrentSelectedMetabolicScope() const {
  if (metabolicNetwork == nullptr)
    return nullptr;
  const std::string name = dockWidget != nullptr ? dockWidget->currentScopeName() : std::string();
  if (name.empty())
    return metabolicNetwork;
  ScopeGraph *scope = metabolicNetwork->getScope(name);
  // A scope renamed since the tree last told us: show the whole network.
  return scope != nullptr ? static_cast<DrawableNetworkImpl *>(scope)
                          : static_cast<DrawableNetworkImpl *>(metabolicNetwork);
}

void VelmoraVizController::restoreRealColor() {
  if (metabolicNetwork == nullptr)
    return;
  tlp::Observable::holdObservers();
  viewColorSynchronizer.restoreSourceNodeValues(metabolicNetwork);
  viewColorSynchronizer.restoreSourceEdgeValues(metabolicNetwork);
  viewBorderColorSynchronizer.restoreSourceNodeValues(metabolicNetwork);
  viewBorderColorSynchronizer.restoreSourceEdgeValues(metabolicNetwork);
  tlp::Observable::unholdObservers();
}

void VelmoraVizController::applyShadowingFilter() {
  if (metabolicNetwork == nullptr)
    return;
  tlp::Observable::holdObservers();
  restoreRealColor();
  DrawableNetworkImpl *scope = getCurrentSelectedMetabolicScope();
  if (scope != metabolicNetwork) {
    tlp::ColorProperty *colors = metabolicNetwork->getProperty<tlp::ColorProperty>(VIEWCOLOR);
    tlp::ColorProperty *borders =
        metabolicNetwork->getProperty<tlp::ColorProperty>(VIEWBORDERCOLOR);
    if (colors != nullptr && borders != nullptr) {
      viewColorSynchronizer.unsynchronize();
      viewBorderColorSynchronizer.unsynchronize();
      for (tlp::node n : metabolicNetwork->nodes())
        if (!scope->isElement(n)) {
          colors->setNodeValue(n, SHADOW_COLOR);
          borders->setNodeValue(n, SHADOW_COLOR);
        }
      for (tlp::edge e : metabolicNetwork->edges())
        if (!scope->isElement(e)) {
          colors->setEdgeValue(e, SHADOW_COLOR);
          borders->setEdgeValue(e, SHADOW_COLOR);
        }
    }
  }
  tlp::Observable::unholdObservers();
  viewColorSynchronizer.resynchronize();
  viewBorderColorSynchronizer.resynchronize();
}

void VelmoraVizController::stopObservingScope() {
  if (metabolicNetwork == nullptr || observedScope == nullptr) {
    observedScopeName.clear();
    observedScope = nullptr;
    return;
  }
  // Found by name, or, after a rename, among the scopes still there (the
  // pointer alone may name a deleted scope).
  DrawableNetworkImpl *previous = metabolicNetwork->getScope(observedScopeName);
  if (previous != observedScope) {
    previous = nullptr;
    tlp::Iterator<std::string> *scopes = metabolicNetwork->getScopesList();
    while (scopes->hasNext())
      if (metabolicNetwork->getScope(scopes->next()) == observedScope)
        previous = observedScope;
    delete scopes;
  }
  if (previous != nullptr)
    previous->removeObserver(this);
  observedScopeName.clear();
  observedScope = nullptr;
}

void VelmoraVizController::scopeSelectionChanged() {
  if (metabolicNetwork == nullptr)
    return;
  stopObservingScope();
  DrawableNetworkImpl *scope = getCurrentSelectedMetabolicScope();
  tlp::Observable::holdObservers();
  applyShadowingFilter();
  if (scope != metabolicNetwork) {
    scope->addObserver(this);
    observedScopeName = scope->getName();
    observedScope = scope;
  }
  zoomNetworkViewOn(scope->getNodes());
  tlp::Observable::unholdObservers();
}

void VelmoraVizController::drawCurrentScope() {
  DrawableNetworkImpl *shown = viewManager->getNetworkForView(viewManager->getCurrentView());
  // A network no window shows (its wizard was cancelled, its window closed)
  // gets the wizard again.
  if (shown == nullptr && metabolicNetwork != nullptr &&
      !viewManager->existViewForNetwork(metabolicNetwork))
    shown = metabolicNetwork;
  if (shown != nullptr)
    viewManager->showNetwork(shown);
}

// ---------------------------------------------------------------------------
// Information display
// ---------------------------------------------------------------------------

namespace {

// The node's value of the graph's property of that type (a missing property
// is created on the graph and reads as the type's default).
template <typename PROPERTY>
typename std::decay<decltype(std::declval<PROPERTY>().getNodeValue(tlp::node()))>::type
elementValue(tlp::Graph *graph, const std::string &name, tlp::node n) {
  typedef typename std::decay<decltype(std::declval<PROPERTY>().getNodeValue(tlp::node()))>::type
      Value;
  PROPERTY *property = graph->getProperty<PROPERTY>(name);
  if (property == nullptr)
    return Value();
  return property->getNodeValue(n);
}

} // namespace

bool VelmoraVizController::getInformationCriteria(tlp::node n, tlp::DataSet &criteria,
                                                  VelmoraViz::ElementType &elementType) {
  if (elementsGraph == nullptr || rootGraph == nullptr)
    return false;
  const int type = elementValue<tlp::IntegerProperty>(elementsGraph, ELEMENT_TYPE_PROPERTY, n);
  elementType = static_cast<VelmoraViz::ElementType>(type);
  std::string organism;
  if (rootGraph->existAttribute(GRAPHNAMEATTRIBUTE))
    rootGraph->getAttribute(GRAPHNAMEATTRIBUTE, organism);
  // A document's root graph has no name of its own: the organism is then
  // the one the network's model names (an empty one would find nothing).
  if (organism.empty() && metabolicNetwork != nullptr)
    organism = metabolicNetwork->getName();
  criteria.set("org", organism);
  switch (type) {
  case VelmoraViz::COMPOUND:
    criteria.set("name", elementValue<tlp::StringProperty>(elementsGraph, NAMEPROPERTY, n));
    criteria.set("id", elementValue<tlp::StringProperty>(elementsGraph, IDPROPERTY, n));
    criteria.set("compartment", elementValue<tlp::StringProperty>(elementsGraph, "compartment", n));
    criteria.set("initialAmount",
                 elementValue<tlp::DoubleProperty>(elementsGraph, "initialAmount", n));
    criteria.set("subSystem",
                 elementValue<tlp::StringVectorProperty>(elementsGraph, PATHWAYLISTPROPERTY, n));
    break;
  case VelmoraViz::REACTION:
    criteria.set("name", elementValue<tlp::StringProperty>(elementsGraph, NAMEPROPERTY, n));
    criteria.set("id", elementValue<tlp::StringProperty>(elementsGraph, IDPROPERTY, n));
    criteria.set("ecNumber", elementValue<tlp::StringProperty>(elementsGraph, "ecNumber", n));
    criteria.set("geneAssociation",
                 elementValue<tlp::StringProperty>(elementsGraph, "geneAssociation", n));
    criteria.set("proteinAssociation",
                 elementValue<tlp::StringProperty>(elementsGraph, "proteinAssociation", n));
    criteria.set("reversible",
                 elementValue<tlp::BooleanProperty>(elementsGraph, ISREVERSIBLEPROPERTY, n));
    break;
  case VelmoraViz::PATHWAY:
    criteria.set("name", elementValue<tlp::StringProperty>(elementsGraph, NAMEPROPERTY, n));
    break;
  default:
    std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " Bad element type" << std::endl;
    return false;
  }
  return true;
}

bool VelmoraVizController::getElementInformation(tlp::node n, tlp::PluginProgress *progress) {
  if (elementsGraph == nullptr || informationGraph == nullptr || rootGraph == nullptr ||
      progress == nullptr)
    return false;
  tlp::DataSet criteria;
  VelmoraViz::ElementType type = VelmoraViz::UNDEFINED;
  if (!getInformationCriteria(n, criteria, type))
    return false;

  tlp::DataSet result;
  if (!informationQuerrier->getInformation(type, criteria, result, rootGraph, progress)) {
    const std::string &error = informationQuerrier->getLastError();
    std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__
              << " problem when getting distant information " << error << std::endl;
    if (informationQuerrier->lastFailureIsUnavailableSources())
      informationUnavailable = true;
    noteInformationMessage(informationFailures, error);
    return false;
  }
  std::string refused;
  if (GraphMemento::readString(result, "moleculeRefused", refused))
    noteInformationMessage(informationNotices, refused);

  informationGraph->addNode(n);
  tlp::StringProperty *urls =
      informationGraph->getProperty<tlp::StringProperty>(INFORMATION_GRAPH_URL_PROPERTY);
  tlp::StringProperty *pages =
      informationGraph->getProperty<tlp::StringProperty>(INFORMATION_GRAPH_GENERATED_PAGES_PROPERTY);
  std::string url;
  if (GraphMemento::readString(result, "url", url)) {
    if (urls != nullptr)
      urls->setNodeValue(n, url);
  } else {
    std::string page;
    if (GraphMemento::readString(result, "htmlPage", page) && pages != nullptr)
      pages->setNodeValue(n, page);
    if (urls != nullptr)
      urls->setNodeValue(n, NodeUrl(n, INFORMATION_GRAPH_GENERATED_PAGES_PROPERTY).toUrl());
  }
  unsigned int moleculeId = 0;
  if (type == VelmoraViz::COMPOUND &&
      GraphMemento::readUnsignedInt(result, "molecularGraph", moleculeId)) {
    tlp::Graph *molecule = rootGraph->getSubGraph(moleculeId);
    tlp::GraphProperty *molecules = informationGraph->getProperty<tlp::GraphProperty>(
        INFORMATION_GRAPH_MOLECULAR_GRAPH_PROPERTY);
    if (molecule != nullptr && molecules != nullptr)
      molecules->setNodeValue(n, molecule);
  }
  return true;
}

bool VelmoraVizController::canRequestInformation() {
  // The same request already found that no source can answer: the other
  // elements are not asked again, the one report says it.
  if (informationUnavailable)
    return false;
  if (informationQuerrier->noSourceConfigured()) {
    informationUnavailable = true;
    noteInformationMessage(informationFailures, InformationQuerrierWrapper::NO_SOURCE_CONFIGURED);
    return false;
  }
  return true;
}

void VelmoraVizController::noteInformationMessage(std::vector<std::string> &messages,
                                                  const std::string &text) {
  if (std::find(messages.begin(), messages.end(), text) == messages.end())
    messages.push_back(text);
}

void VelmoraVizController::scheduleInformationReport() {
  if (informationReportScheduled)
    return;
  informationReportScheduled = true;
  // Selecting several elements at once (a rectangle in the network view)
  // makes one request per element within one turn of the event loop: they
  // are reported together once that turn ends.
  QTimer::singleShot(0, this, SLOT(reportInformationMessages()));
}

void VelmoraVizController::reportInformationMessages() {
  informationReportScheduled = false;
  if (informationRequestsRunning > 0) {
    // A request of the same burst is still running (its progress dialog
    // lets timers run): report after it.
    scheduleInformationReport();
    return;
  }
  informationUnavailable = false;
  const std::pair<std::vector<std::string> *, QString> reports[] = {
      {&informationFailures, tr("Error when getting distant information!")},
      {&informationNotices, tr("Molecule not drawn")}};
  for (const auto &report : reports) {
    if (report.first->empty())
      continue;
    QStringList lines;
    for (const std::string &text : *report.first)
      lines << QString::fromStdString(text);
    report.first->clear();
    vvplatform::CriticalMessage::show(mainWindowFacade.getParentWidget(), report.second,
                                      lines.join("\n"));
  }
}

void VelmoraVizController::displayInformation(tlp::node n) {
  if (informationGraph == nullptr)
    return;
  if (!informationGraph->isElement(n)) {
    if (!canRequestInformation()) {
      scheduleInformationReport();
      return;
    }
    tlp::StringProperty *names = elementsGraph->getProperty<tlp::StringProperty>(NAMEPROPERTY);
    const std::string name = names != nullptr ? names->getNodeValue(n) : std::string();
    ++informationRequestsRunning;
    bool found = false;
    {
      tlp::QtProgress progress(nullptr, "search information for : " + name, nullptr);
      progress.progress(0, 1);
      progress.setPreviewMode(false);
      progress.showStops(false);
      QCoreApplication::processEvents();
      found = getElementInformation(n, &progress);
      progress.progress(1, 1);
      progress.close();
    }
    --informationRequestsRunning;
    scheduleInformationReport();
    if (!found)
      return;
  }
  // The Information View is raised only with something to show.
  viewManager->getInformationView(informationGraph, INFORMATION_WINDOW_RECT);
  if (tlp::BooleanProperty *selection =
          informationGraph->getProperty<tlp::BooleanProperty>(VIEWSELECTION))
    selection->setNodeValue(n, true);
}

void VelmoraVizController::displayInfoForSelectedNodes() {
  if (elementsGraph == nullptr || informationGraph == nullptr)
    return;
  tlp::BooleanProperty *selected = elementsGraph->getProperty<tlp::BooleanProperty>(VIEWSELECTION);
  tlp::BooleanProperty *shown = informationGraph->getProperty<tlp::BooleanProperty>(VIEWSELECTION);
  if (selected == nullptr || shown == nullptr)
    return;
  tlp::Observable::holdObservers();
  shown->setAllNodeValue(false);
  tlp::Observable::unholdObservers();

  std::vector<tlp::node> nodes;
  for (tlp::node n : elementsGraph->nodes())
    if (selected->getNodeValue(n))
      nodes.push_back(n);
  std::vector<tlp::node> found;
  ++informationRequestsRunning;
  {
    tlp::QtProgress progress(nullptr, "Getting information for selected elements", nullptr);
    tlp::StringProperty *names = elementsGraph->getProperty<tlp::StringProperty>(NAMEPROPERTY);
    const int count = static_cast<int>(nodes.size());
    for (int i = 0; i < count; ++i) {
      const tlp::node n = nodes[i];
      progress.progress(i, count);
      progress.setComment("Searching info for : " +
                          (names != nullptr ? names->getNodeValue(n) : std::string()));
      if (progress.state() != tlp::TLP_CONTINUE)
        break;
      if (informationGraph->isElement(n)) {
        found.push_back(n);
        continue;
      }
      if (!canRequestInformation())
        continue;
      QCoreApplication::processEvents();
      if (getElementInformation(n, &progress))
        found.push_back(n);
      else
        std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " Can't get information for node "
                  << n.id << std::endl;
    }
    progress.close();
  }
  --informationRequestsRunning;
  if (!found.empty()) {
    viewManager->getInformationView(informationGraph, INFORMATION_WINDOW_RECT);
    for (tlp::node n : found)
      shown->setNodeValue(n, true);
  }
  // One request, one report.
  reportInformationMessages();
}

void VelmoraVizController::cleanInfoSelection() {
  if (informationGraph == nullptr)
    return;
  tlp::Observable::holdObservers();
  if (tlp::BooleanProperty *selection =
          informationGraph->getProperty<tlp::BooleanProperty>(VIEWSELECTION))
    selection->setAllNodeValue(false);
  tlp::Observable::unholdObservers();
}

void VelmoraVizController::cleanInformationGraph() {
  if (informationGraph == nullptr || rootGraph == nullptr)
    return;
  tlp::Observable::holdObservers();
  viewManager->closeViewsRelatedToGraph(informationGraph);
  if (tlp::BooleanProperty *selection =
          informationGraph->getProperty<tlp::BooleanProperty>(VIEWSELECTION))
    selection->setAllNodeValue(false);
  for (const tlp::node &page : addedPages)
    if (rootGraph->isElement(page))
      rootGraph->delNode(page, true);
  addedPages.clear();
  tlp::GraphProperty *molecules =
      informationGraph->getProperty<tlp::GraphProperty>(INFORMATION_GRAPH_MOLECULAR_GRAPH_PROPERTY);
  if (molecules != nullptr) {
    std::set<tlp::Graph *> moleculeGraphs;
    for (tlp::node n : informationGraph->nodes())
      if (tlp::Graph *molecule = molecules->getNodeValue(n))
        moleculeGraphs.insert(molecule);
    molecules->setAllNodeValue(nullptr);
    for (tlp::Graph *molecule : moleculeGraphs)
      InformationQuerrierWrapper::deleteMolecularGraph(molecule, rootGraph);
  }
  informationGraph->clear();
  tlp::Observable::unholdObservers();
}

void VelmoraVizController::elementSelected(unsigned int id, bool isNode) {
  if (!isNode || elementsGraph == nullptr || !elementsGraph->isElement(tlp::node(id)))
    return;
  const tlp::node n(id);
  const bool pathway = metabolicNetwork != nullptr && metabolicNetwork->isPathway(n);
  if (dockWidget != nullptr)
    dockWidget->displayPropertiesForNode(n);
  if (preferencesDialog != nullptr && preferencesDialog->queryInformation())
    displayInformation(n);
  if (pathway)
    displayPathwayInfo(n);
  else if (metabolicNetwork != nullptr && metabolicNetwork->isReaction(n))
    displayReactionInfo(n);
  else if (metabolicNetwork != nullptr && metabolicNetwork->isCompound(n))
    displayCompoundInfo(n);
}

void VelmoraVizController::displayPathwayInfo(tlp::node) {}

void VelmoraVizController::displayReactionInfo(tlp::node) {}

void VelmoraVizController::displayCompoundInfo(tlp::node n) {
  if (preferencesDialog == nullptr || !preferencesDialog->queryInformation() ||
      informationGraph == nullptr || metabolicNetwork == nullptr)
    return;
  tlp::Observable::holdObservers();
  tlp::GraphProperty *molecules = informationGraph->getProperty<tlp::GraphProperty>(
      INFORMATION_GRAPH_MOLECULAR_GRAPH_PROPERTY);
  tlp::Graph *molecule = molecules != nullptr && informationGraph->isElement(n)
                             ? molecules->getNodeValue(n)
                             : nullptr;
  if (molecule != nullptr) {
    tlp::StringProperty *names = metabolicNetwork->getNameProperty();
    viewManager->getMolecularView(molecule, tlp::DataSet(),
                                  names != nullptr ? names->getNodeValue(n) : std::string(),
                                  INFORMATION_WINDOW_RECT);
  }
  tlp::Observable::unholdObservers();
}

void VelmoraVizController::informationGraphLinkClicked(std::string url) {
  const NodeUrl nodeUrl = NodeUrl::parseNodeUrl(QString::fromStdString(url));
  if (nodeUrl.isValid()) {
    elementSelected(nodeUrl.getNode().id, true);
    return;
  }
  // Pages come from distant sources: only web pages are followed, never a
  // local file or any other scheme a page may link to.
  const QString scheme = QUrl(QString::fromStdString(url)).scheme().toLower();
  if (scheme != "http" && scheme != "https" && scheme != "ftp") {
    std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " link not followed: " << url
              << std::endl;
    return;
  }
  if (informationGraph == nullptr)
    return;
  tlp::StringProperty *urls =
      informationGraph->getProperty<tlp::StringProperty>(INFORMATION_GRAPH_URL_PROPERTY);
  tlp::BooleanProperty *selection =
      informationGraph->getProperty<tlp::BooleanProperty>(VIEWSELECTION);
  if (urls == nullptr || selection == nullptr)
    return;
  for (const tlp::node &page : addedPages)
    if (informationGraph->isElement(page) && urls->getNodeValue(page) == url) {
      if (!selection->getNodeValue(page))
        selection->setNodeValue(page, true);
      return;
    }
  const tlp::node page = informationGraph->addNode();
  addedPages.insert(page);
  urls->setNodeValue(page, url);
  selection->setNodeValue(page, true);
}

// ---------------------------------------------------------------------------
// Databases
// ---------------------------------------------------------------------------

void VelmoraVizController::showDatabaseProperties(QAction *databaseAction) {
  if (databaseAction == nullptr)
    return;
  const std::string name = databaseAction->text().toStdString();
  DataBaseQuerrier *querrier = informationQuerrier->getQuerrier(name);
  if (querrier == nullptr)
    return;
  tlp::DataSet values = querrier->getCurrentParameters();
  const std::string title = name + "Database Parameters";
  // The parameter dialog masks the password field.
  if (tlp::openDataSetDialog(values, nullptr, &querrier->getParameters(), &values, title.c_str(),
                             nullptr, mainWindowFacade.getParentWidget())) {
    querrier->setParameters(values);
    // What the user types here is theirs for the next sessions too.
    if (PublicHouseQuerrier *publicHouse = dynamic_cast<PublicHouseQuerrier *>(querrier))
      publicHouse->rememberConnection();
  }
}

void VelmoraVizController::editInformationSourceHosts() {
  InformationSourcesDialog dialog(mainWindowFacade.getParentWidget());
  if (dialog.exec() != QDialog::Accepted)
    return;
  // The queriers take the stored hosts at once.
  if (DataBaseQuerrier *publicHouse = informationQuerrier->getQuerrier("PublicHouseQuerrier")) {
    tlp::DataSet parameters = publicHouse->getCurrentParameters();
    parameters.set("host", InformationSourcesSettings::publicHouseHost());
    publicHouse->setParameters(parameters);
  }
  if (KeggDataBaseQuerrier *kegg =
          dynamic_cast<KeggDataBaseQuerrier *>(informationQuerrier->getQuerrier("KEGG Querrier")))
    kegg->setHosts(InformationSourcesSettings::keggSoapHost(),
                   InformationSourcesSettings::keggWebHost());
}

void VelmoraVizController::editDatabasesQueryOrder() {
  tlp::StringsListSelectionWidget *widget =
      new tlp::StringsListSelectionWidget(nullptr, tlp::StringsListSelectionWidget::DOUBLE_LIST, 0);
  widget->setSelectedStringsListLabel("Selected Databases");
  widget->setUnselectedStringsListLabel("Unselected Databases");
  fillStringListWidget(informationQuerrier->getAllQuerrierNames(),
                       informationQuerrier->getSearchOrder(), widget);
  if (showDialog(tr("Edit database priority."), widget, mainWindowFacade.getParentWidget()))
    informationQuerrier->setSearchOrder(widget->getSelectedStringsList());
  delete widget;
}

// ---------------------------------------------------------------------------
// Property algorithms
// ---------------------------------------------------------------------------

template <typename PROPERTY>
bool VelmoraVizController::runPropertyAlgorithm(QAction *action, const std::string &propertyName) {
  if (action == nullptr)
    return false;
  DrawableNetworkImpl *graph = getCurrentSelectedMetabolicScope();
  if (graph == nullptr)
    return false;
  return VelmoraVizAlgorithmTools::changeProperty<PROPERTY>(
      graph, mainWindowFacade.getParentWidget(), action->text().toStdString(), propertyName,
      isAdvancedMode(), true);
}

void VelmoraVizController::changeColor(QAction *action) {
  runPropertyAlgorithm<tlp::ColorProperty>(action, VIEWCOLOR);
}

void VelmoraVizController::changeMeasure(QAction *action) {
  if (!runPropertyAlgorithm<tlp::DoubleProperty>(action, VIEWMETRIC))
    return;
  viewManager->setUseEdgeColorInterpolation(true);
  const std::string mapping = vvplatform::tulipPluginName("Metric Mapping");
  QWidget *parent = mainWindowFacade.getParentWidget();
  VelmoraVizAlgorithmTools::changeProperty<tlp::ColorProperty>(getCurrentSelectedMetabolicScope(),
                                                               parent, mapping, VIEWCOLOR, false,
                                                               false);
  VelmoraVizAlgorithmTools::changeProperty<tlp::ColorProperty>(
      getCurrentSelectedMetabolicScope(), parent, mapping, VIEWBORDERCOLOR, false, false);
}

void VelmoraVizController::changeSelection(QAction *action) {
  runPropertyAlgorithm<tlp::BooleanProperty>(action, VIEWSELECTION);
}

void VelmoraVizController::changeSize(QAction *action) {
  runPropertyAlgorithm<tlp::SizeProperty>(action, VIEWSIZE);
}

void VelmoraVizController::changeInteger(QAction *action) {
  runPropertyAlgorithm<tlp::IntegerProperty>(action, "viewInt");
}
