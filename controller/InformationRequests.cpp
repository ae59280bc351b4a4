/*
 * Fetches information about network nodes from the queriers, keeps it on the information graph and
 * shows it in the Information View. Membership in the information graph serves as the cache:
 * display and requestAll ask the queriers only about nodes that are not in it yet. A request
 * passes through canRequest, requestElement and storeAnswer, while failures and notices pile up
 * until reportMessages shows and clears them. The requestsRunning counter holds that report back
 * while a progress dialog lets other events run.
 */
#include "InformationRequests.h"

#include <algorithm>
#include <iostream>
#include <set>
#include <type_traits>

#include <QCoreApplication>
#include <QRect>
#include <QStringList>
#include <QTimer>
#include <QUrl>

#include <tulip/BooleanProperty.h>
#include <tulip/DoubleProperty.h>
#include <tulip/Graph.h>
#include <tulip/GraphProperty.h>
#include <tulip/IntegerProperty.h>
#include <tulip/StringProperty.h>

#include "CriticalMessage.h"
#include "DocumentParts.h"
#include "GraphMemento.h"
#include "InformationQuerrierWrapper.h"
#include "MetabolicNetworkGraphRoot.h"
#include "NodeUrl.h"
#include "QtProgress.h"
#include "VelmoraVizController.h"
#include "VelmoraVizDockWidget.h"
#include "VelmoraVizPropertyDialog.h"
#include "VelmoraVizViewManager.h"

namespace {

// Windows of the information and molecule views: placed by the workspace.
const QRect INFORMATION_WINDOW_RECT;

// The node's value of the graph's property of that type (a missing property
// is created on the graph and reads as the type's default).
template <typename PROPERTY>
typename std::decay<decltype(std::declval<PROPERTY>().getNodeValue(tlp::node()))>::type
elementValue(tlp::Graph *graph, const std::string &name, tlp::node n) {
  // decay strips const and reference from what getNodeValue returns, so the function hands back a
  // copy and can also return a default value that belongs to no property.
  typedef
      typename std::decay<decltype(std::declval<PROPERTY>().getNodeValue(tlp::node()))>::type Value;
  PROPERTY *property = graph->getProperty<PROPERTY>(name);
  if (property == nullptr)
    return Value();
  return property->getNodeValue(n);
}

} // namespace

InformationRequests::InformationRequests(DocumentParts &parts, VelmoraVizController &controller)
    : parts(parts), controller(controller) {}

// ---------------------------------------------------------------------------
// Requests
// ---------------------------------------------------------------------------

bool InformationRequests::criteria(tlp::node n, tlp::DataSet &criteria,
                                   VelmoraViz::ElementType &elementType) const {
  tlp::Graph *elements = parts.elementsGraph;
  if (elements == nullptr || parts.rootGraph == nullptr)
    return false;
  const int type = elementValue<tlp::IntegerProperty>(elements, ELEMENT_TYPE_PROPERTY, n);
  // The outputs are filled before the type is checked: on an unknown type, elementType and "org"
  // are already set although the method returns false. Callers must test the result before they
  // use either.
  elementType = static_cast<VelmoraViz::ElementType>(type);
  std::string organism;
  if (parts.rootGraph->existAttribute(GRAPHNAMEATTRIBUTE))
    parts.rootGraph->getAttribute(GRAPHNAMEATTRIBUTE, organism);
  // A document's root graph has no name of its own: the organism is then
  // the one the network's model names (an empty one would find nothing).
  if (organism.empty() && parts.metabolicNetwork != nullptr)
    organism = parts.metabolicNetwork->getName();
  criteria.set("org", organism);
  switch (type) {
  case VelmoraViz::COMPOUND:
    // A DataSet keeps the type of what is put in, so a reader must ask for the same one:
    // "initialAmount" is a double and "subSystem" a vector of strings, while "name" and "id" are
    // strings.
    criteria.set("name", elementValue<tlp::StringProperty>(elements, NAMEPROPERTY, n));
    criteria.set("id", elementValue<tlp::StringProperty>(elements, IDPROPERTY, n));
    criteria.set("compartment", elementValue<tlp::StringProperty>(elements, "compartment", n));
    criteria.set("initialAmount", elementValue<tlp::DoubleProperty>(elements, "initialAmount", n));
    criteria.set("subSystem",
                 elementValue<tlp::StringVectorProperty>(elements, PATHWAYLISTPROPERTY, n));
    break;
  case VelmoraViz::REACTION:
    criteria.set("name", elementValue<tlp::StringProperty>(elements, NAMEPROPERTY, n));
    criteria.set("id", elementValue<tlp::StringProperty>(elements, IDPROPERTY, n));
    criteria.set("ecNumber", elementValue<tlp::StringProperty>(elements, "ecNumber", n));
    criteria.set("geneAssociation",
                 elementValue<tlp::StringProperty>(elements, "geneAssociation", n));
    criteria.set("proteinAssociation",
                 elementValue<tlp::StringProperty>(elements, "proteinAssociation", n));
    criteria.set("reversible",
                 elementValue<tlp::BooleanProperty>(elements, ISREVERSIBLEPROPERTY, n));
    break;
  // A pathway is asked for by name and organism only; no id is sent.
  case VelmoraViz::PATHWAY:
    criteria.set("name", elementValue<tlp::StringProperty>(elements, NAMEPROPERTY, n));
    break;
  default:
    std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " Bad element type" << std::endl;
    return false;
  }
  return true;
}

// Notes failures and notices but schedules no report, which is left to the caller. It neither
// checks the cache nor calls canRequest, so a direct call asks the queriers again even for a node
// that already has an answer.
bool InformationRequests::requestElement(tlp::node n, tlp::PluginProgress *progress) {
  if (parts.elementsGraph == nullptr || parts.informationGraph == nullptr ||
      parts.rootGraph == nullptr || progress == nullptr)
    return false;
  tlp::DataSet request;
  VelmoraViz::ElementType type = VelmoraViz::UNDEFINED;
  if (!criteria(n, request, type))
    return false;

  InformationQuerrierWrapper *wrapper = parts.informationQuerrier;
  tlp::DataSet result;
  if (!wrapper->getInformation(type, request, result, parts.rootGraph, progress)) {
    const std::string &error = wrapper->getLastError();
    std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__
              << " problem when getting distant information " << error << std::endl;
    // Only this kind of failure stops the rest of the burst, through canRequest. After any other
    // failure the next node is still asked.
    if (wrapper->lastFailureIsUnavailableSources())
      unavailable = true;
    noteMessage(failures, error);
    return false;
  }
  // A refused molecule does not fail the request: the text goes to the notices, the rest of the
  // answer is stored and the method returns true.
  std::string refused;
  if (GraphMemento::readString(result, "moleculeRefused", refused))
    noteMessage(notices, refused);
  storeAnswer(n, type, result);
  return true;
}

void InformationRequests::storeAnswer(tlp::node n, VelmoraViz::ElementType type,
                                      const tlp::DataSet &result) {
  tlp::Graph *information = parts.informationGraph;
  // This marks the node as fetched, so it must happen only after a successful request. The node
  // keeps its id, which lets the same n be used on the elements graph and on the information
  // graph.
  information->addNode(n);
  tlp::StringProperty *urls =
      information->getProperty<tlp::StringProperty>(INFORMATION_GRAPH_URL_PROPERTY);
  tlp::StringProperty *pages =
      information->getProperty<tlp::StringProperty>(INFORMATION_GRAPH_GENERATED_PAGES_PROPERTY);
  std::string url;
  // An answer with its own address is shown from there. Otherwise the page text, if there is one,
  // is kept on the node, and the url becomes a node link naming the property that holds it, so a
  // reader of the url property finds both kinds in one place.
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
    // The answer carries the molecule as a subgraph id, not as a pointer. If the id finds no
    // subgraph, the molecule is left out and the rest of the answer stays.
    tlp::Graph *molecule = parts.rootGraph->getSubGraph(moleculeId);
    tlp::GraphProperty *molecules =
        information->getProperty<tlp::GraphProperty>(INFORMATION_GRAPH_MOLECULAR_GRAPH_PROPERTY);
    if (molecule != nullptr && molecules != nullptr)
      molecules->setNodeValue(n, molecule);
  }
}

// To be called before each request of a burst. With five uncached nodes and no source configured,
// the first call notes the reason and sets unavailable, and the other four return at the first
// test without adding anything.
bool InformationRequests::canRequest() {
  // The same request already found that no source can answer: the other
  // elements are not asked again, the one report says it.
  if (unavailable)
    return false;
  if (parts.informationQuerrier->noSourceConfigured()) {
    unavailable = true;
    noteMessage(failures, InformationQuerrierWrapper::NO_SOURCE_CONFIGURED);
    return false;
  }
  return true;
}

// Keeps the texts in order of first appearance. Only identical texts are merged: ten nodes failing
// with the same error give one line, but an error that contained the node's name would give ten.
void InformationRequests::noteMessage(std::vector<std::string> &messages, const std::string &text) {
  if (std::find(messages.begin(), messages.end(), text) == messages.end())
    messages.push_back(text);
}

// ---------------------------------------------------------------------------
// The report of one burst of requests
// ---------------------------------------------------------------------------

void InformationRequests::scheduleReport() {
  if (reportScheduled)
    return;
  reportScheduled = true;
  // Selecting several elements at once (a rectangle in the network view)
  // makes one request per element within one turn of the event loop: they
  // are reported together once that turn ends.
  QTimer::singleShot(0, &controller, SLOT(reportInformationMessages()));
}

void InformationRequests::reportMessages() {
  // Must be cleared before the test below, because scheduleReport returns without starting a timer
  // while the flag is set, and the postponed report would then never come.
  reportScheduled = false;
  if (requestsRunning > 0) {
    // A request of the same burst is still running (its progress dialog
    // lets timers run): report after it.
    scheduleReport();
    return;
  }
  // The burst is over, so the next one may try the sources again.
  unavailable = false;
  const std::pair<std::vector<std::string> *, QString> reports[] = {
      {&failures, QObject::tr("Error when getting distant information!")},
      {&notices, QObject::tr("Molecule not drawn")}};
  for (const auto &report : reports) {
    if (report.first->empty())
      continue;
    QStringList lines;
    for (const std::string &text : *report.first)
      lines << QString::fromStdString(text);
    // The texts are already copied into lines. Emptying the list before the message is shown keeps
    // a text noted during that call for a later report instead of wiping it out.
    report.first->clear();
    vvplatform::CriticalMessage::show(parts.parentWidget(), report.second, lines.join("\n"));
  }
}

// ---------------------------------------------------------------------------
// Showing the information
// ---------------------------------------------------------------------------

bool InformationRequests::requestWithProgress(tlp::node n) {
  tlp::StringProperty *names = parts.elementsGraph->getProperty<tlp::StringProperty>(NAMEPROPERTY);
  const std::string name = names != nullptr ? names->getNodeValue(n) : std::string();
  // A counter rather than a flag, because processEvents below can deliver a selection that starts
  // another request inside this one. Each increment needs its decrement, or reportMessages would
  // postpone itself for ever.
  ++requestsRunning;
  bool found = false;
  {
    tlp::QtProgress progress(nullptr, "search information for : " + name, nullptr);
    progress.progress(0, 1);
    progress.setPreviewMode(false);
    progress.showStops(false);
    // Gives the dialog a chance to appear before the request, which may keep this thread busy.
    QCoreApplication::processEvents();
    found = requestElement(n, &progress);
    progress.progress(1, 1);
    progress.close();
  }
  --requestsRunning;
  return found;
}

void InformationRequests::display(tlp::node n) {
  tlp::Graph *information = parts.informationGraph;
  if (information == nullptr)
    return;
  // A node already in the information graph is shown at once, without a request and without a
  // report.
  if (!information->isElement(n)) {
    if (!canRequest()) {
      scheduleReport();
      return;
    }
    const bool found = requestWithProgress(n);
    // Scheduled on success too, since a found element may have left a notice about its molecule.
    scheduleReport();
    if (!found)
      return;
  }
  // The Information View is raised only with something to show.
  parts.viewManager->getInformationView(information, INFORMATION_WINDOW_RECT);
  // Adds n to the selection and leaves the nodes selected earlier as they are. Selecting a
  // rectangle calls this once per element, and all of them end up shown together.
  if (tlp::BooleanProperty *selection =
          information->getProperty<tlp::BooleanProperty>(VIEWSELECTION))
    selection->setNodeValue(n, true);
}

// Returns the nodes that can be shown, which are those already stored plus those found now. The
// caller must have checked that the elements and information graphs are set.
std::vector<tlp::node> InformationRequests::requestAll(const std::vector<tlp::node> &nodes) {
  std::vector<tlp::node> found;
  ++requestsRunning;
  {
    tlp::QtProgress progress(nullptr, "Getting information for selected elements", nullptr);
    tlp::StringProperty *names =
        parts.elementsGraph->getProperty<tlp::StringProperty>(NAMEPROPERTY);
    const int count = static_cast<int>(nodes.size());
    for (int i = 0; i < count; ++i) {
      const tlp::node n = nodes[i];
      progress.progress(i, count);
      progress.setComment("Searching info for : " +
                          (names != nullptr ? names->getNodeValue(n) : std::string()));
      // Stopping the dialog ends the loop but keeps what was found so far, so the caller still
      // shows a partial result.
      if (progress.state() != tlp::TLP_CONTINUE)
        break;
      // Tested before canRequest, so stored nodes are returned even when no source answers. That
      // is also why a refusal below continues instead of breaking: with A and C stored, B not, and
      // no source, the result is A and C.
      if (parts.informationGraph->isElement(n)) {
        found.push_back(n);
        continue;
      }
      if (!canRequest())
        continue;
      QCoreApplication::processEvents();
      if (requestElement(n, &progress))
        found.push_back(n);
      else
        std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " Can't get information for node "
                  << n.id << std::endl;
    }
    progress.close();
  }
  --requestsRunning;
  return found;
}

// Replaces what the Information View had selected, whereas display adds to it. The old selection
// is cleared before the requests, so it stays empty when nothing is found.
void InformationRequests::displayForSelectedNodes() {
  tlp::Graph *elements = parts.elementsGraph;
  tlp::Graph *information = parts.informationGraph;
  if (elements == nullptr || information == nullptr)
    return;
  tlp::BooleanProperty *selected = elements->getProperty<tlp::BooleanProperty>(VIEWSELECTION);
  tlp::BooleanProperty *shown = information->getProperty<tlp::BooleanProperty>(VIEWSELECTION);
  if (selected == nullptr || shown == nullptr)
    return;
  tlp::Observable::holdObservers();
  shown->setAllNodeValue(false);
  tlp::Observable::unholdObservers();

  // The selection is copied first, because requestAll processes events and the user may change the
  // selection while it runs.
  std::vector<tlp::node> nodes;
  for (tlp::node n : elements->nodes())
    if (selected->getNodeValue(n))
      nodes.push_back(n);
  const std::vector<tlp::node> found = requestAll(nodes);
  if (!found.empty()) {
    parts.viewManager->getInformationView(information, INFORMATION_WINDOW_RECT);
    for (tlp::node n : found)
      shown->setNodeValue(n, true);
  }
  // One request, one report.
  reportMessages();
}

void InformationRequests::elementSelected(unsigned int id, bool isNode) {
  if (!isNode || parts.elementsGraph == nullptr || !parts.elementsGraph->isElement(tlp::node(id)))
    return;
  const tlp::node n(id);
  const bool pathway = parts.metabolicNetwork != nullptr && parts.metabolicNetwork->isPathway(n);
  // The properties are filled in before any request, so they do not wait for a source and appear
  // even when querying is switched off in the preferences.
  if (parts.dockWidget != nullptr)
    parts.dockWidget->displayPropertiesForNode(n);
  if (parts.preferencesDialog != nullptr && parts.preferencesDialog->queryInformation())
    display(n);
  if (pathway)
    controller.displayPathwayInfo(n);
  else if (parts.metabolicNetwork != nullptr && parts.metabolicNetwork->isReaction(n))
    controller.displayReactionInfo(n);
  else if (parts.metabolicNetwork != nullptr && parts.metabolicNetwork->isCompound(n))
    controller.displayCompoundInfo(n);
}

// Shows only a molecule that an earlier request has stored and starts no request itself. A node
// that was not fetched, or has no molecule, opens nothing.
void InformationRequests::displayMolecule(tlp::node n) {
  tlp::Graph *information = parts.informationGraph;
  if (parts.preferencesDialog == nullptr || !parts.preferencesDialog->queryInformation() ||
      information == nullptr || parts.metabolicNetwork == nullptr)
    return;
  // Each hold needs its unhold, or observers would stay without their notifications. Do not add a
  // return between the two.
  tlp::Observable::holdObservers();
  tlp::GraphProperty *molecules =
      information->getProperty<tlp::GraphProperty>(INFORMATION_GRAPH_MOLECULAR_GRAPH_PROPERTY);
  tlp::Graph *molecule =
      molecules != nullptr && information->isElement(n) ? molecules->getNodeValue(n) : nullptr;
  if (molecule != nullptr) {
    tlp::StringProperty *names = parts.metabolicNetwork->getNameProperty();
    parts.viewManager->getMolecularView(molecule, tlp::DataSet(),
                                        names != nullptr ? names->getNodeValue(n) : std::string(),
                                        INFORMATION_WINDOW_RECT);
  }
  tlp::Observable::unholdObservers();
}

// ---------------------------------------------------------------------------
// Links followed and what was collected
// ---------------------------------------------------------------------------

void InformationRequests::linkClicked(const std::string &url) {
  const NodeUrl nodeUrl = NodeUrl::parseNodeUrl(QString::fromStdString(url));
  // Node links are dealt with before the scheme test, which therefore applies only to the other
  // links.
  if (nodeUrl.isValid()) {
    controller.elementSelected(nodeUrl.getNode().id, true);
    return;
  }
  // Pages come from distant sources: only web pages are followed, never a
  // local file or any other scheme a page may link to.
  const QString scheme = QUrl(QString::fromStdString(url)).scheme().toLower();
  // A link without a scheme, such as "page.html", gives an empty string here and is refused as
  // well.
  if (scheme != "http" && scheme != "https" && scheme != "ftp") {
    std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " link not followed: " << url
              << std::endl;
    return;
  }
  tlp::Graph *information = parts.informationGraph;
  if (information == nullptr)
    return;
  tlp::StringProperty *urls =
      information->getProperty<tlp::StringProperty>(INFORMATION_GRAPH_URL_PROPERTY);
  tlp::BooleanProperty *selection = information->getProperty<tlp::BooleanProperty>(VIEWSELECTION);
  if (urls == nullptr || selection == nullptr)
    return;
  // Only pages added by earlier clicks are searched, not the urls of network elements. The
  // comparison is exact, so the same address with and without a final slash gives two pages.
  for (const tlp::node &page : parts.addedPages)
    if (information->isElement(page) && urls->getNodeValue(page) == url) {
      if (!selection->getNodeValue(page))
        selection->setNodeValue(page, true);
      return;
    }
  // A node created on a subgraph also enters its ancestor graphs. It is remembered in addedPages
  // so that cleanInformationGraph can later remove it from all of them.
  const tlp::node page = information->addNode();
  parts.addedPages.insert(page);
  urls->setNodeValue(page, url);
  selection->setNodeValue(page, true);
}

// Clears the selection but keeps the stored answers, so showing a node again needs no new request.
void InformationRequests::cleanSelection() {
  if (parts.informationGraph == nullptr)
    return;
  tlp::Observable::holdObservers();
  if (tlp::BooleanProperty *selection =
          parts.informationGraph->getProperty<tlp::BooleanProperty>(VIEWSELECTION))
    selection->setAllNodeValue(false);
  tlp::Observable::unholdObservers();
}

// The order matters: views of the graph are closed before its content goes, and deleteMolecules
// runs before clear because it finds the molecules through the graph's nodes. Afterwards the cache
// is empty, and the next display of a node asks the sources again.
void InformationRequests::cleanInformationGraph() {
  tlp::Graph *information = parts.informationGraph;
  if (information == nullptr || parts.rootGraph == nullptr)
    return;
  tlp::Observable::holdObservers();
  parts.viewManager->closeViewsRelatedToGraph(information);
  if (tlp::BooleanProperty *selection =
          information->getProperty<tlp::BooleanProperty>(VIEWSELECTION))
    selection->setAllNodeValue(false);
  // Followed pages stand for no network element, so they are deleted from the whole hierarchy. The
  // test skips a page that has already been deleted elsewhere.
  for (const tlp::node &page : parts.addedPages)
    if (parts.rootGraph->isElement(page))
      parts.rootGraph->delNode(page, true);
  parts.addedPages.clear();
  deleteMolecules();
  information->clear();
  tlp::Observable::unholdObservers();
}

void InformationRequests::deleteMolecules() {
  tlp::GraphProperty *molecules = parts.informationGraph->getProperty<tlp::GraphProperty>(
      INFORMATION_GRAPH_MOLECULAR_GRAPH_PROPERTY);
  if (molecules == nullptr)
    return;
  // A set, because two nodes may hold the same molecule graph, which must be deleted once only.
  std::set<tlp::Graph *> moleculeGraphs;
  for (tlp::node n : parts.informationGraph->nodes())
    if (tlp::Graph *molecule = molecules->getNodeValue(n))
      moleculeGraphs.insert(molecule);
  // The property must let go of the graphs before they are deleted, or its nodes would point to
  // freed memory.
  molecules->setAllNodeValue(nullptr);
  for (tlp::Graph *molecule : moleculeGraphs)
    InformationQuerrierWrapper::deleteMolecularGraph(molecule, parts.rootGraph);
}
