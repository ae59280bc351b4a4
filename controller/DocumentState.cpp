/*
 * Builds, saves and restores what a document keeps in its graphs and panels, working on the shared
 * parts in place. A new document gets its sub-graphs first and their properties next; a saved one
 * is rebuilt graphs first, since pages and network are checked against them, then sources and
 * views, the network, and last the panels. Whatever cannot be matched to the project is gathered
 * in one list as the steps run, and that list decides which message the user sees. Both ways in
 * set the root graph before anything else, because the helpers read it from the parts.
 */
#include "DocumentState.h"

#include <iostream>
#include <set>
#include <string>
#include <vector>

#include <tulip/BooleanProperty.h>
#include <tulip/ColorProperty.h>
#include <tulip/DoubleProperty.h>
#include <tulip/Graph.h>
#include <tulip/GraphProperty.h>
#include <tulip/IntegerProperty.h>
#include <tulip/SizeProperty.h>
#include <tulip/StringProperty.h>

#include "ControllerMenus.h"
#include "CriticalMessage.h"
#include "DataSetsManager.h"
#include "DocumentParts.h"
#include "GraphMemento.h"
#include "InformationQuerrierWrapper.h"
#include "MetabolicNetworkGraphRoot.h"
#include "ScopeGraph.h"
#include "ScopeGreying.h"
#include "VelmoraVizDockWidget.h"
#include "VelmoraVizPropertyDialog.h"
#include "VelmoraVizViewManager.h"

namespace {

const char *const STATE_VERSION_KEY = "VelmoraVizVersion";
const char *const STATE_VERSION = "1.0";

// Looks only at the graph itself, so a property inherited from a parent graph does not count and a
// local one is created. Callers that use the result test it for null first.
template <typename T> T *findOrCreateLocal(tlp::Graph *graph, const std::string &name) {
  return graph->getLocalProperty<T>(name);
}

} // namespace

DocumentState::DocumentState(DocumentParts &parts, ScopeGreying &greying, ControllerMenus &menus)
    : parts(parts), greying(greying), menus(menus) {}

// Only the key's presence counts, not the version stored under it. Renaming the key would make
// projects saved earlier look like new documents.
bool DocumentState::isSavedState(const tlp::DataSet &dataSet) {
  return dataSet.exists(STATE_VERSION_KEY);
}

// ---------------------------------------------------------------------------
// A new document
// ---------------------------------------------------------------------------

void DocumentState::initGraphStructure(tlp::Graph *root) {
  parts.rootGraph = root;
  // The hierarchy comes before the properties: initRootGraphProperties() ends on the information
  // graph, which must exist by then.
  initRootGraphHierachy();
  initRootGraphProperties();
  greying.keepColours(root, true);
}

void DocumentState::initRootGraphHierachy() {
  tlp::Graph *root = parts.rootGraph;
  parts.elementsGraph = root->addSubGraph(ELEMENTSGRAPH);
  parts.tempGraph = root->addSubGraph();
  // This graph is handed to the manager and not kept in the parts, so save() and restore() reach
  // it through the manager's own state.
  parts.dataSetsManager->setDataSetGraph(root->addSubGraph("DataSets"));
  parts.informationGraph = root->addSubGraph(ELEMENTSINFORMATIONGRAPH);
}

void DocumentState::initRootGraphProperties() {
  tlp::Graph *root = parts.rootGraph;
  findOrCreateLocal<tlp::ColorProperty>(root, VIEWBORDERCOLOR);
  findOrCreateLocal<tlp::DoubleProperty>(root, VIEWBORDERWIDTH);
  findOrCreateLocal<tlp::ColorProperty>(root, VIEWCOLOR);
  findOrCreateLocal<tlp::StringProperty>(root, VIEWLABEL);
  findOrCreateLocal<tlp::IntegerProperty>(root, VIEWLABELPOSITION);
  findOrCreateLocal<tlp::DoubleProperty>(root, VIEWROTATION);
  findOrCreateLocal<tlp::BooleanProperty>(root, VIEWSELECTION);
  findOrCreateLocal<tlp::IntegerProperty>(root, VIEWSHAPE);
  findOrCreateLocal<tlp::SizeProperty>(root, VIEWSIZE);
  findOrCreateLocal<tlp::SizeProperty>(root, VIEWSRCANCHORSIZE);
  findOrCreateLocal<tlp::SizeProperty>(root, VIEWTGTANCHORSIZE);
  findOrCreateLocal<tlp::IntegerProperty>(root, VIEWSRCANCHORSHAPE);
  findOrCreateLocal<tlp::IntegerProperty>(root, VIEWTGTANCHORSHAPE);
  findOrCreateLocal<tlp::GraphProperty>(root, VIEWMETAGRAPH);
  findOrCreateLocal<tlp::DoubleProperty>(root, VIEWMETRIC);
  tlp::IntegerProperty *types =
      findOrCreateLocal<tlp::IntegerProperty>(root, ELEMENT_TYPE_PROPERTY);
  // Sets the value of the nodes already there and the default of those added later, so a node has
  // no element type until one is given to it.
  if (types != nullptr)
    types->setAllNodeValue(VelmoraViz::UNDEFINED);
  findOrCreateLocal<tlp::StringProperty>(root, NAMEPROPERTY);
  findOrCreateLocal<tlp::StringProperty>(root, IDPROPERTY);
  findOrCreateLocal<tlp::ColorProperty>(root, VIEWCOLORREAL);
  findOrCreateLocal<tlp::ColorProperty>(root, VIEWBORDERCOLORREAL);
  initInformationGraphProperties();
}

// Used for a new document and again when restoring has to make the information graph anew. It
// writes defaults over all nodes, so it must not run on an information graph kept from the
// project.
void DocumentState::initInformationGraphProperties() {
  tlp::Graph *information = parts.informationGraph;
  if (tlp::StringProperty *url =
          findOrCreateLocal<tlp::StringProperty>(information, INFORMATION_GRAPH_URL_PROPERTY))
    url->setAllNodeValue("");
  if (tlp::StringProperty *page = findOrCreateLocal<tlp::StringProperty>(
          information, INFORMATION_GRAPH_GENERATED_PAGES_PROPERTY))
    page->setAllNodeValue("");
  if (tlp::GraphProperty *molecule = findOrCreateLocal<tlp::GraphProperty>(
          information, INFORMATION_GRAPH_MOLECULAR_GRAPH_PROPERTY))
    molecule->setAllNodeValue(nullptr);
  // A local selection hides the one inherited from the root: selecting a node here leaves the
  // root's selection unchanged.
  if (tlp::BooleanProperty *selection =
          findOrCreateLocal<tlp::BooleanProperty>(information, VIEWSELECTION))
    selection->setAllNodeValue(false);
}

// ---------------------------------------------------------------------------
// Saving
// ---------------------------------------------------------------------------

void DocumentState::save(tlp::DataSet &dataSet) const {
  dataSet.set(STATE_VERSION_KEY, std::string(STATE_VERSION));
  // A graph that is null leaves its key out; on restore, a graph its key does not name is made
  // anew and reported.
  if (parts.tempGraph != nullptr)
    GraphMemento::storeGraphInDataSet(dataSet, "tempGraph", parts.tempGraph);
  if (parts.elementsGraph != nullptr)
    GraphMemento::storeGraphInDataSet(dataSet, "elementsGraph", parts.elementsGraph);
  if (parts.informationGraph != nullptr)
    GraphMemento::storeGraphInDataSet(dataSet, "informationGraph", parts.informationGraph);
  dataSet.set("preferencesDialog", parts.preferencesDialog != nullptr
                                       ? parts.preferencesDialog->getState()
                                       : tlp::DataSet());
  dataSet.set("informationQuerrier", parts.informationQuerrier->getState());
  dataSet.set("viewManager", parts.viewManager->getState());
  // Written only when there is a network. Restoring relies on this: key present but no network
  // means it was lost, key absent means there was none to lose.
  if (parts.metabolicNetwork != nullptr)
    dataSet.set("metabolicNetworkRoot", parts.metabolicNetwork->getState());
  dataSet.set("dataSetsManager", parts.dataSetsManager->getState());
  dataSet.set("tabWidget",
              parts.dockWidget != nullptr ? parts.dockWidget->getState() : tlp::DataSet());
  // Pages are saved as bare node ids, in ascending order since the set is sorted. They lead back
  // to the same nodes only if the reloaded graph keeps its numbering.
  std::vector<int> ids;
  for (const tlp::node &n : parts.addedPages)
    ids.push_back(static_cast<int>(n.id));
  dataSet.set("addedPages", tlp::IntegerVectorType::toString(ids));
}

// ---------------------------------------------------------------------------
// Restoring
// ---------------------------------------------------------------------------

void DocumentState::restore(tlp::Graph *root, const tlp::DataSet &dataSet) {
  parts.rootGraph = root;
  if (parts.dockWidget != nullptr)
    parts.dockWidget->setRootGraph(root);
  // Parts of the state naming what the project does not hold are not
  // restored; one message says what.
  QStringList notRestored;
  // Has to come before the other steps: pages are looked up in the information graph and the
  // network under the elements graph.
  const KeptGraphs kept = restoreDocumentGraphs(dataSet, notRestored);
  greying.keepColours(root, false);
  restorePages(dataSet, kept.information, notRestored);
  // Views are restored before connectNetwork(), which then ties them to the network and its
  // scopes.
  restoreSourcesAndViews(dataSet);
  restoreNetwork(dataSet, kept.elements, notRestored);
  reportNotRestored(dataSet, notRestored);
  // An empty list here means no message has listed losses yet, so connectNetwork() may show its
  // own. reportNotRestored() adds only to a list that already has entries, so it cannot change
  // this answer.
  connectNetwork(dataSet, notRestored.isEmpty());
  restorePanels(dataSet);
}

DocumentState::KeptGraphs DocumentState::restoreDocumentGraphs(const tlp::DataSet &dataSet,
                                                               QStringList &notRestored) {
  tlp::Graph *root = parts.rootGraph;
  // The document's own graphs are distinct sub-graphs right under its root.
  // One the saved state does not name so is made anew, and what lived in it
  // is not restored.
  std::set<tlp::Graph *> named;
  auto documentGraph = [&](const char *key) -> tlp::Graph * {
    tlp::Graph *g = GraphMemento::getGraphInDataSet(dataSet, key, root);
    // The root needs its own test because in Tulip it is its own super graph and would pass the
    // parent test. The insert comes last, so only a graph that passed the rest is claimed. If
    // "elementsGraph" and "informationGraph" both name the same graph, the first one asked for,
    // the elements graph, gets it and the other is made anew.
    if (g != nullptr && g != root && g->getSuperGraph() == root && named.insert(g).second)
      return g;
    std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " the saved \"" << key
              << "\" names no graph of its own under the document's root" << std::endl;
    return nullptr;
  };
  parts.elementsGraph = documentGraph("elementsGraph");
  parts.informationGraph = documentGraph("informationGraph");
  parts.tempGraph = documentGraph("tempGraph");
  // Taken before the missing graphs are replaced: afterwards no pointer is null, and a kept graph
  // could not be told from a fresh, empty one.
  const KeptGraphs kept = {parts.elementsGraph != nullptr, parts.informationGraph != nullptr};
  if (!kept.elements) {
    parts.elementsGraph = root->addSubGraph(ELEMENTSGRAPH);
    notRestored << QObject::tr("the graph of the network's elements");
  }
  if (!kept.information) {
    parts.informationGraph = root->addSubGraph(ELEMENTSINFORMATIONGRAPH);
    initInformationGraphProperties();
    notRestored << QObject::tr("the information collected on the elements");
  }
  // The working graph has no flag in KeptGraphs, as no later step depends on whether it was kept.
  if (parts.tempGraph == nullptr) {
    parts.tempGraph = root->addSubGraph();
    notRestored << QObject::tr("the working graph");
  }
  return kept;
}

void DocumentState::restorePages(const tlp::DataSet &dataSet, bool informationKept,
                                 QStringList &notRestored) {
  std::string pages;
  GraphMemento::readString(dataSet, "addedPages", pages);
  std::vector<int> ids;
  tlp::IntegerVectorType::fromString(ids, pages);
  // Followed pages are nodes of the information graph.
  bool pagesLost = false;
  for (int id : ids) {
    // The sign is tested before the cast: -1 would turn into 4294967295, a node id that was never
    // saved. With ids 4, -1 and 9, where only 4 and 9 are in the graph, those two are followed
    // again and the loss is noted once.
    if (informationKept && id >= 0 && parts.informationGraph->isElement(tlp::node(unsigned(id))))
      parts.addedPages.insert(tlp::node(static_cast<unsigned int>(id)));
    else
      pagesLost = true;
  }
  // When the whole information graph was lost, that is already in the list, and naming its pages
  // too would repeat it.
  if (pagesLost && informationKept) {
    std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__
              << " followed pages the information graph does not hold are dropped" << std::endl;
    notRestored << QObject::tr("followed pages the collected information does not hold");
  }
}

void DocumentState::restoreSourcesAndViews(const tlp::DataSet &dataSet) {
  InformationQuerrierWrapper *wrapper = parts.informationQuerrier;
  tlp::DataSet state;
  GraphMemento::readDataSet(dataSet, "informationQuerrier", state);
  wrapper->restoreState(parts.rootGraph, state);
  // This notice has its own message and stays out of the notRestored list, so it does not affect
  // what is said about the network.
  if (!wrapper->getRestoreNotice().empty())
    vvplatform::CriticalMessage::show(parts.parentWidget(),
                                      QObject::tr("Information sources of the project not used"),
                                      QString::fromStdString(wrapper->getRestoreNotice()));

  tlp::DataSet viewsState;
  GraphMemento::readDataSet(dataSet, "viewManager", viewsState);
  parts.viewManager->restoreState(parts.rootGraph, viewsState);
}

void DocumentState::restoreNetwork(const tlp::DataSet &dataSet, bool elementsKept,
                                   QStringList &notRestored) {
  if (dataSet.exists("metabolicNetworkRoot")) {
    tlp::DataSet networkState;
    GraphMemento::readDataSet(dataSet, "metabolicNetworkRoot", networkState);
    // The network lives right under the document's elements graph.
    tlp::Graph *networkRoot =
        GraphMemento::getGraphInDataSet(networkState, "rootGraph", parts.rootGraph);
    // When the test fails, no restore is tried and the network pointer is left as it was. A null
    // pointer after this step, whether from here or from restoreFromState(), is what the later
    // steps take as a lost network.
    if (elementsKept && networkRoot != nullptr &&
        networkRoot->getSuperGraph() == parts.elementsGraph)
      parts.metabolicNetwork =
          MetabolicNetworkGraphRoot::restoreFromState(parts.rootGraph, networkState);
  }
  // A network can come back without some of its scopes. Each one is listed by name, so the list
  // may have entries even though the network is in use.
  if (parts.metabolicNetwork != nullptr)
    for (const std::string &scope : parts.metabolicNetwork->getUnrestoredScopes())
      notRestored << QObject::tr("the scope \"%1\"").arg(QString::fromStdString(scope));
}

void DocumentState::reportNotRestored(const tlp::DataSet &dataSet, QStringList &notRestored) const {
  if (notRestored.isEmpty())
    return;
  // The network joins a list that already has entries, for example "the working graph; the
  // metabolic network (...)". When it is the only loss, the list is empty, this method has
  // returned, and connectNetwork() tells the user.
  if (dataSet.exists("metabolicNetworkRoot") && parts.metabolicNetwork == nullptr)
    notRestored << QObject::tr("the metabolic network (import the network again to work on it)");
  vvplatform::CriticalMessage::show(
      parts.parentWidget(), QObject::tr("Project not fully restored"),
      QObject::tr("Parts of the state saved in this project name graphs the project does not "
                  "hold, and are not restored: %1. The rest of the project is opened.")
          .arg(notRestored.join("; ")));
}

// Three outcomes: a network is connected and its menu entries enabled; a network was saved but is
// lost, with nothing else reported, and gets a message; or none was saved, and nothing is said.
// The last two leave the user able to import one.
void DocumentState::connectNetwork(const tlp::DataSet &dataSet, bool allRestored) {
  MetabolicNetworkGraphRoot *network = parts.metabolicNetwork;
  if (network != nullptr) {
    if (parts.dockWidget != nullptr)
      parts.dockWidget->setMetabolicNetwork(network);
    parts.viewManager->reconnectNetworkToViews(network);
    // Views may show a scope and not the whole network, so each scope that can be found is
    // reconnected as well. The iterator is freed here, so the loop must not return early.
    tlp::Iterator<std::string> *scopes = network->getScopesList();
    while (scopes->hasNext())
      if (ScopeGraph *scope = network->getScope(scopes->next()))
        parts.viewManager->reconnectNetworkToViews(scope);
    delete scopes;
    menus.enableMetabolicNetworkGuiElements();
    return;
  }
  if (dataSet.exists("metabolicNetworkRoot") && allRestored) {
    // The rest of the document (data sets, collected information, views)
    // is still worth opening: the network can be imported again.
    std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__
              << " the saved metabolic network cannot be restored" << std::endl;
    vvplatform::CriticalMessage::show(
        parts.parentWidget(), QObject::tr("Metabolic network not restored"),
        QObject::tr("The metabolic network saved in this project is damaged and could not be "
                    "restored. The project is opened without it; import the network again to "
                    "work on it."));
  }
  // Also reached without a message, when no network was saved or when reportNotRestored() has
  // already named its loss.
  menus.enableMetabolicNetworkDataLoadingGuiElements();
}

void DocumentState::restorePanels(const tlp::DataSet &dataSet) {
  tlp::DataSet preferencesState;
  GraphMemento::readDataSet(dataSet, "preferencesDialog", preferencesState);
  if (parts.preferencesDialog != nullptr) {
    // The dialog gets the network before its saved state, and is left without one when none was
    // restored.
    if (parts.metabolicNetwork != nullptr)
      parts.preferencesDialog->setMetabolicGraph(parts.metabolicNetwork);
    parts.preferencesDialog->restoreState(parts.rootGraph, preferencesState);
  }

  tlp::DataSet dataSetsState;
  GraphMemento::readDataSet(dataSet, "dataSetsManager", dataSetsState);
  // The manager is restored before the dock receives it, and the dock's own state comes last, once
  // it has its root graph, any network and the data sets.
  parts.dataSetsManager->restoreState(parts.rootGraph, dataSetsState);
  if (parts.dockWidget != nullptr)
    parts.dockWidget->setDataSetManager(parts.dataSetsManager);

  tlp::DataSet tabState;
  GraphMemento::readDataSet(dataSet, "tabWidget", tabState);
  if (parts.dockWidget != nullptr)
    parts.dockWidget->restoreState(parts.rootGraph, tabState);
}
