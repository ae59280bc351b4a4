/*
 * Runs a request for information on a compound, reaction or pathway and keeps the queriers that
 * answer it. getInformation drives the path: findHits asks the sources in search order, chooseHit
 * settles on one composite id, get returns to the querier that id names, and storePage and
 * addMolecule complete the same result record in place. search leaves its outcome in
 * lastSearchAnswered and lastSearchRefusals, which findHits reads right afterwards to word a
 * failure. The search order and the queriers' parameters travel through getState and restoreState,
 * which leave out passwords and keep the server addresses in effect.
 */
#include "InformationQuerrierWrapper.h"

#include <iostream>
#include <memory>
#include <sstream>

#include <QCoreApplication>
#include <QEventLoop>
#include <QListWidget>

// Open Babel's shared registries must stay the library's own (see
// MolecularCreator.cpp).
#pragma GCC visibility push(default)
#include <openbabel/mol.h>
#pragma GCC visibility pop

#include <tulip/Graph.h>
#include <tulip/PluginProgress.h>

#include "DrawableNetworkImpl.h"
#include "GraphTools.h"
#include "InformationPageWriter.h"
#include "KeggDataBaseQuerrier.h"
#include "MetabolicNetworkGraphRoot.h"
#include "MolecularCreator.h"
#include "MolecularGraphBuilder.h"
#include "PublicHouseQuerrier.h"
#include "QueryResult.h"
#include "SingleListSelectionDialog.h"
#include "VelmoraVizController.h"

namespace {
// getState writes these two keys and restoreState looks them up. Renaming one makes that part of
// an already saved document be skipped on opening, with the current settings left in place.
const std::string SEARCH_LIST_SAVE_ATTRIBUTE = "searchList";
const std::string DATABASES_PREFERENCES_SAVE_ATTRIBUTE = "databasesPreferences";
const std::string PASSWORD_PARAMETER = "password";
// The parameters that say which server is contacted and as whom.
const char *const ADDRESS_PARAMETERS[] = {"host", "port", "user"};

// The saved address parameters that differ from those in effect, as text
// ("host \"a\" (yours: \"b\")"), empty when none differs.
std::string addressDifferences(const tlp::DataSet &saved, const tlp::DataSet &current) {
  // With host "a" and port 80 saved, against host "b" and port 80 in effect, the text is: host "a"
  // (yours: "b"). The equal port adds nothing.
  std::string text;
  for (const char *key : ADDRESS_PARAMETERS) {
    std::string savedValue, currentValue;
    int savedNumber = 0, currentNumber = 0;
    // The type of the saved value picks the branch: it is tried as a number, then as text. A key
    // the saved set does not hold reaches the last branch and counts as no difference.
    if (QueryResult::read(saved, key, savedNumber)) {
      QueryResult::read(current, key, currentNumber);
      if (savedNumber == currentNumber)
        continue;
      savedValue = std::to_string(savedNumber);
      currentValue = std::to_string(currentNumber);
    } else if (QueryResult::read(saved, key, savedValue)) {
      QueryResult::read(current, key, currentValue);
      if (savedValue == currentValue)
        continue;
    } else {
      continue;
    }
    // The separator goes before each entry except the first, so the text has none at its end and
    // stays empty when nothing differs, which restoreState tests.
    text += std::string(text.empty() ? "" : ", ") + key + " \"" + savedValue + "\" (yours: \"" +
            currentValue + "\")";
  }
  return text;
}
} // namespace

const char *const InformationQuerrierWrapper::NO_SOURCE_CONFIGURED =
    "No information source is configured: set the hosts of the information sources in "
    "\"Information\" > \"Database Properties\".";
const char *const InformationQuerrierWrapper::NO_SOURCE_REACHED =
    "No information source could be reached: check the hosts of the information sources in "
    "\"Information\" > \"Database Properties\" and the network.";

InformationQuerrierWrapper::InformationQuerrierWrapper(VelmoraVizController *controller)
    : controller(controller) {
  // The order of these two calls is the initial search order, kept until setSearchOrder or
  // restoreState changes it.
  registerQuerrier(new PublicHouseQuerrier());
  registerQuerrier(new KeggDataBaseQuerrier());
}

// Asked again for each page or list written, not stored, so the links follow the controller's
// network of that moment. Being virtual, it also lets a subclass supply another network.
DrawableNetworkImpl *InformationQuerrierWrapper::getCurrentNetwork() const {
  return controller ? controller->getMetabolicNetwork() : nullptr;
}

InformationQuerrierWrapper::~InformationQuerrierWrapper() {
  // Goes through the registry, not the search order: the order may leave a registered querier out,
  // or name one twice, which would delete it twice.
  for (DataBaseQuerrier *querrier : table.all())
    delete querrier;
}

bool InformationQuerrierWrapper::noSourceConfigured() const {
  // One configured source is enough for false. An empty search order gives false as well, so a
  // request then goes on and ends in "No result", not in NO_SOURCE_CONFIGURED.
  for (DataBaseQuerrier *querrier : table.searchOrder())
    if (querrier->isConfigured())
      return false;
  return !table.searchOrder().empty();
}

// When a name is registered again, pointers obtained earlier for that name through getQuerrier or
// getAllQuerriers no longer point at a living querier.
void InformationQuerrierWrapper::registerQuerrier(DataBaseQuerrier *querrier) {
  // A querier registered under the same name is replaced and goes away.
  delete table.replace(querrier);
}

DataBaseQuerrier *InformationQuerrierWrapper::getQuerrier(const std::string &name) {
  return table.find(name);
}

std::vector<DataBaseQuerrier *> InformationQuerrierWrapper::getAllQuerriers() {
  return table.all();
}

std::vector<std::string> InformationQuerrierWrapper::getAllQuerrierNames() const {
  return table.names();
}

std::vector<std::string> InformationQuerrierWrapper::getSearchOrder() const {
  return table.searchOrderNames();
}

void InformationQuerrierWrapper::setSearchOrder(const std::vector<std::string> &names) {
  table.setSearchOrder(names);
}

std::string InformationQuerrierWrapper::generateId(DataBaseQuerrier *querrier,
                                                   const std::string &localId) const {
  return DataBaseQuerrier::compositeId(querrier, localId);
}

// The first "::" is the one that splits: "Q::a::b" gives the name "Q" and the local id "a::b". A
// querier's name must therefore not hold "::", while a local id may.
bool InformationQuerrierWrapper::decryptId(const std::string &id, std::string &name,
                                           std::string &localId) const {
  return DataBaseQuerrier::splitCompositeId(id, name, localId);
}

tlp::DataSet InformationQuerrierWrapper::getState() const {
  tlp::DataSet state;
  std::string searchList;
  // Each name is followed by the separator, the last one too: searching A then B is saved as
  // "A;B;". A querier searched twice appears twice, so the order is restored as it was.
  for (const std::string &name : getSearchOrder())
    searchList += name + DataBaseQuerrier::separator;
  state.set(SEARCH_LIST_SAVE_ATTRIBUTE, searchList);
  tlp::DataSet preferences;
  // Covers each registered querier, also those outside the search order, so a source that is not
  // searched keeps its settings in the document.
  for (const auto &entry : table.byName()) {
    tlp::DataSet parameters = entry.second->getCurrentParameters();
    // Removed from the local copy only; the querier keeps its password for the running session.
    parameters.remove(PASSWORD_PARAMETER);
    preferences.set(entry.first, parameters);
  }
  state.set(DATABASES_PREFERENCES_SAVE_ATTRIBUTE, preferences);
  return state;
}

void InformationQuerrierWrapper::restoreState(tlp::Graph *, const tlp::DataSet &state) {
  std::string searchList;
  // A state without this key leaves the current search order as it is.
  if (readString(state, SEARCH_LIST_SAVE_ATTRIBUTE, searchList)) {
    std::vector<std::string> names;
    tokenize(searchList, names, DataBaseQuerrier::separator);
    setSearchOrder(names);
  }
  // Cleared even when the state holds no preferences, so the notice speaks only of the latest
  // restore.
  restoreNotice.clear();
  tlp::DataSet preferences;
  if (readDataSet(state, DATABASES_PREFERENCES_SAVE_ATTRIBUTE, preferences)) {
    // The loop runs over the registered queriers, so preferences saved under a name that is not
    // registered are ignored.
    for (const auto &entry : table.byName()) {
      tlp::DataSet parameters;
      if (readDataSet(preferences, entry.first, parameters)) {
        // A saved document never carries a password: keep the one in effect.
        parameters.remove(PASSWORD_PARAMETER);
        // Which server is contacted, and as whom, is the user's choice alone:
        // a received document must not point the application elsewhere.
        const std::string differences =
            addressDifferences(parameters, entry.second->getCurrentParameters());
        if (!differences.empty())
          restoreNotice += (restoreNotice.empty() ? "" : "\n") + entry.first + ": " + differences;
        // These keys may go only after the comparison above, which needs them. If a querier's
        // saved set holds host, password and one other key, setParameters receives just that other
        // key.
        for (const char *key : ADDRESS_PARAMETERS)
          parameters.remove(key);
        entry.second->setParameters(parameters);
      }
    }
  }
  // The introduction is put in front once, after the loop, and only when at least one querier
  // differed. The lines below it are one per differing querier, each starting with its name.
  if (!restoreNotice.empty())
    restoreNotice = "This project was saved with other information source addresses; it "
                    "is opened with your own settings (\"Information\" > \"Database "
                    "Properties\").\n" +
                    restoreNotice;
}

void InformationQuerrierWrapper::deleteMolecularGraph(tlp::Graph *molecule, tlp::Graph *root) {
  MolecularGraphBuilder::remove(molecule, root);
}

tlp::Color InformationQuerrierWrapper::getColorForAtom(unsigned int atomicNumber) const {
  return MolecularGraphBuilder::atomColor(atomicNumber);
}

tlp::Graph *InformationQuerrierWrapper::generateMolecularGraph(OpenBabel::OBMol *molecule,
                                                               tlp::Graph *parent) const {
  return MolecularGraphBuilder::build(molecule, parent);
}

// ---------------------------------------------------------------------------
// Information requests
// ---------------------------------------------------------------------------

void InformationQuerrierWrapper::comment(tlp::PluginProgress *progress,
                                         const std::string &text) const {
  if (progress)
    progress->setComment(text);
  // Runs with or without a progress object. Input events are held back, not lost: Qt delivers them
  // later, so a click cannot start a second request in the middle of this one, while repaints go
  // through.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

bool InformationQuerrierWrapper::search(SearchKind kind, const tlp::DataSet &criteria,
                                        std::vector<DataBaseQuerrier::Hit> &hits,
                                        tlp::PluginProgress *progress) {
  // All three results are reset first, so that what findHits reads afterwards describes this
  // search alone.
  hits.clear();
  lastSearchAnswered = false;
  lastSearchRefusals.clear();
  // A copy: the search order may hold a querier twice.
  std::vector<DataBaseQuerrier *> order = table.searchOrder();
  for (DataBaseQuerrier *querrier : order) {
    // A source without an address is not asked (an empty host would mean
    // this machine).
    if (!querrier->isConfigured())
      continue;
    comment(progress, "Search information on distant database : " + querrier->querrierName());
    std::vector<DataBaseQuerrier::Hit> found;
    bool searched = false;
    switch (kind) {
    case COMPOUND_SEARCH:
      searched = querrier->searchCoumpound(criteria, found);
      break;
    case REACTION_SEARCH:
      searched = querrier->searchReaction(criteria, found);
      break;
    case PATHWAY_SEARCH:
      searched = querrier->searchPathway(criteria, found);
      break;
    }
    // A failed search passes the turn to the next source but leaves a trace for findHits. If one
    // source is unreachable and the next finds nothing, lastSearchAnswered is true and the request
    // ends in "No result"; if both are unreachable it stays false and the request ends in
    // NO_SOURCE_REACHED.
    if (!searched) {
      // A source that was reached but could not search (the request lacks
      // what it needs) still answered.
      if (!querrier->lastSearchUnreachable())
        lastSearchAnswered = true;
      const std::string refusal = querrier->lastSearchRefusal();
      if (!refusal.empty())
        lastSearchRefusals.push_back(refusal);
      continue;
    }
    lastSearchAnswered = true;
    // Finding nothing counts as an answer, yet the next source still gets its turn.
    if (found.empty())
      continue;
    // Local ids mean something only to their own querier, so each is prefixed before leaving here:
    // local id "12" of a querier named "Q" becomes "Q::12", which get can later send back to Q.
    for (DataBaseQuerrier::Hit &hit : found)
      hit.first = generateId(querrier, hit.first);
    // Hits of different sources are never mixed: the first source that finds any ends the loop,
    // and those after it are not asked.
    hits = found;
    break;
  }
  // Tells nothing about success; callers have to look at hits.
  return true;
}

bool InformationQuerrierWrapper::searchCoumpound(tlp::DataSet criteria,
                                                 std::vector<DataBaseQuerrier::Hit> &hits,
                                                 tlp::PluginProgress *progress) {
  return search(COMPOUND_SEARCH, criteria, hits, progress);
}

bool InformationQuerrierWrapper::searchReaction(tlp::DataSet criteria,
                                                std::vector<DataBaseQuerrier::Hit> &hits,
                                                tlp::PluginProgress *progress) {
  return search(REACTION_SEARCH, criteria, hits, progress);
}

bool InformationQuerrierWrapper::searchPathway(tlp::DataSet criteria,
                                               std::vector<DataBaseQuerrier::Hit> &hits,
                                               tlp::PluginProgress *progress) {
  return search(PATHWAY_SEARCH, criteria, hits, progress);
}

bool InformationQuerrierWrapper::get(SearchKind kind, const std::string &id,
                                     tlp::DataSet &result) {
  std::string localId;
  // The querier comes from the id, not from the search order, so the record is fetched from the
  // source that produced the hit.
  DataBaseQuerrier *querrier = table.findForId(id, localId);
  if (!querrier)
    return false;
  switch (kind) {
  case COMPOUND_SEARCH:
    return querrier->getCoumpound(localId, result);
  case REACTION_SEARCH:
    return querrier->getReaction(localId, result);
  case PATHWAY_SEARCH:
    return querrier->getPathway(localId, result);
  }
  // Reached only for a kind outside the three values above.
  return false;
}

bool InformationQuerrierWrapper::getCoumpound(const std::string &id, tlp::DataSet &result,
                                              tlp::PluginProgress *) {
  return get(COMPOUND_SEARCH, id, result);
}

bool InformationQuerrierWrapper::getReaction(const std::string &id, tlp::DataSet &result,
                                             tlp::PluginProgress *) {
  return get(REACTION_SEARCH, id, result);
}

bool InformationQuerrierWrapper::getPathway(const std::string &id, tlp::DataSet &result,
                                            tlp::PluginProgress *) {
  return get(PATHWAY_SEARCH, id, result);
}

namespace {
// How many progress steps a request of that kind takes: the search, the get,
// the page, and for a compound its molecule.
const int COMPOUND_STEPS = 4;
const int OTHER_STEPS = 3;

// A compound request reports 0 of 4 for the search, 1 for the get, 2 for the page, 3 for the
// molecule and 4 of 4 at the end. The other kinds go from 0 to 2 of 3, then 3 of 3. A null
// progress is accepted.
void setProgress(tlp::PluginProgress *progress, int step, int steps) {
  if (progress)
    progress->progress(step, steps);
}
} // namespace

// The constant false lets a caller record the reason and leave in one return statement. The flag
// is written on each call, so a plain "No result" also clears it.
bool InformationQuerrierWrapper::failRequest(const std::string &text, bool unavailable) {
  sourcesUnavailable = unavailable;
  lastError = text;
  std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " " << lastError << std::endl;
  return false;
}

bool InformationQuerrierWrapper::findHits(SearchKind kind, const tlp::DataSet &criteria,
                                          std::vector<DataBaseQuerrier::Hit> &hits,
                                          tlp::PluginProgress *progress) {
  // Tested before any search, so that a lack of addresses is reported as such and not as an empty
  // result.
  if (noSourceConfigured())
    return failRequest(NO_SOURCE_CONFIGURED, true);
  setProgress(progress, 0, kind == COMPOUND_SEARCH ? COMPOUND_STEPS : OTHER_STEPS);
  comment(progress, "Search information on distant database");
  search(kind, criteria, hits, progress);
  // Hits come before any complaint: if the first source refuses the login and the second finds
  // something, the request succeeds and the refusal is not reported.
  if (!hits.empty())
    return true;
  // A source that turned the login down says so, and where to type it: the
  // next requests would be refused alike.
  if (!lastSearchRefusals.empty()) {
    // Refusals also take precedence over the two outcomes below: with one source refusing and
    // another unreachable or finding nothing, the user reads the refusal. Several refusals are
    // given one per line.
    std::string refusals;
    for (const std::string &refusal : lastSearchRefusals)
      refusals += (refusals.empty() ? "" : "\n") + refusal;
    return failRequest(refusals, true);
  }
  // The test on the order keeps an empty one out of this case: no source was asked, so none can be
  // called unreachable. With a non-empty order, at least one source had an address, or the check
  // at the top would have returned.
  if (!table.searchOrder().empty() && !lastSearchAnswered)
    return failRequest(NO_SOURCE_REACHED, true);
  return failRequest("No result", false);
}

bool InformationQuerrierWrapper::chooseHit(const std::vector<DataBaseQuerrier::Hit> &hits,
                                           const tlp::DataSet &criteria, std::string &chosenId) {
  // getInformation calls this only after findHits succeeded, so there is at least one hit. A
  // single hit is taken without opening the dialog.
  if (hits.size() == 1) {
    chosenId = hits.front().first;
    return true;
  }
  SingleListSelectionDialog dialog("", "", nullptr);
  std::string value;
  if (QueryResult::read(criteria, "name", value))
    dialog.setSearchedObjectName(value);
  if (QueryResult::read(criteria, "id", value))
    dialog.setSearchedObjectId(value);
  // The list shows its entries sorted: each keeps the index of its hit, so
  // that the entry picked is the hit fetched, labels alike or not.
  for (size_t i = 0; i < hits.size(); ++i) {
    // The list widget takes ownership of the item in addItem, so nothing is deleted here.
    QListWidgetItem *item = new QListWidgetItem(QString::fromStdString(hits[i].second));
    item->setData(Qt::UserRole, static_cast<int>(i));
    dialog.listWidget->addItem(item);
  }
  // exec blocks until the dialog is closed. The dialog object lives until the end of the method,
  // so its selection can still be read afterwards.
  bool accepted = dialog.exec() == QDialog::Accepted;
  QList<QListWidgetItem *> selected = dialog.listWidget->selectedItems();
  bool isIndex = false;
  const int index = selected.isEmpty() ? -1 : selected.front()->data(Qt::UserRole).toInt(&isIndex);
  // Accepting the dialog with no entry selected counts as a cancel: the index is then -1 and
  // isIndex stays false. The range check protects the access to hits below.
  if (!accepted || !isIndex || index < 0 || static_cast<size_t>(index) >= hits.size()) {
    // Set directly and not through failRequest, so a cancel is not printed on std::cerr, and
    // sourcesUnavailable keeps the false that getInformation gave it.
    lastError = "User cancel";
    return false;
  }
  chosenId = hits[index].first;
  return true;
}

void InformationQuerrierWrapper::storePage(SearchKind kind, const tlp::DataSet &criteria,
                                           tlp::DataSet &result, tlp::PluginProgress *progress) {
  // A record that brings its own address or page is left untouched; only the progress text
  // changes.
  if (result.exists("url") || result.exists("htmlPage")) {
    comment(progress, "Store data");
    return;
  }
  comment(progress, "Generate html page");
  // The page is gathered in memory because it ends up as a string in the record, while the
  // generator writes to a stream.
  std::ostringstream page;
  htmlGenerator.setOstream(page);
  switch (kind) {
  case COMPOUND_SEARCH:
    createCompoundHtmlPage(htmlGenerator, result, criteria);
    break;
  case REACTION_SEARCH:
    createReactionHtmlPage(htmlGenerator, result, criteria);
    break;
  case PATHWAY_SEARCH:
    createPathwayHtmlPage(htmlGenerator, result, criteria);
    break;
  }
  // The generator must not keep pointing at the page stream once it is gone.
  std::ostringstream detached;
  htmlGenerator.setOstream(detached);
  result.set("htmlPage", page.str());
}

void InformationQuerrierWrapper::addMolecule(tlp::DataSet &result, tlp::Graph *root,
                                             tlp::PluginProgress *progress) {
  tlp::Graph *molecularGraph = nullptr;
  // The order of the entries matters: the later one replaces the molecule of the earlier one. With
  // both keys present and usable, the SMILES graph is built, then removed in favour of the MOL
  // file's. If the MOL file gives no molecule, the SMILES graph stays.
  const struct {
    const char *key;
    const char *format;
  } structures[] = {{"smiles", "SMI"}, {"molFile", "SDF"}};
  for (const auto &structure : structures) {
    std::string text;
    if (!QueryResult::read(result, structure.key, text))
      continue;
    setProgress(progress, 3, COMPOUND_STEPS);
    comment(progress, "Generate 3D molecule");
    MolecularCreator creator;
    // The molecule is owned here and freed at the end of each turn of the loop. That is possible
    // because building the graph only reads it.
    std::unique_ptr<OpenBabel::OBMol> molecule(creator.generateMol(structure.format, text));
    if (!molecule) {
      if (!creator.refusalMessage().empty())
        result.set("moleculeRefused", creator.refusalMessage());
      continue;
    }
    tlp::Graph *graph = generateMolecularGraph(molecule.get(), root);
    // The old graph goes only once the new one exists, so a failed build costs nothing. On the
    // first success there is no old graph, and deleteMolecularGraph does nothing for null.
    if (graph) {
      // The MOL file wins over the SMILES string: the first molecule goes,
      // its atoms and bonds with it.
      deleteMolecularGraph(molecularGraph, root);
      molecularGraph = graph;
      result.remove("moleculeRefused");
    }
  }
  // The record carries the graph's id, not a pointer; the graph itself stays in the document as a
  // sub-graph of root.
  if (molecularGraph)
    result.set("molecularGraph", molecularGraph->getId());
}

bool InformationQuerrierWrapper::getInformation(VelmoraViz::ElementType type,
                                                const tlp::DataSet &criteria,
                                                tlp::DataSet &result, tlp::Graph *root,
                                                tlp::PluginProgress *progress) {
  SearchKind kind;
  switch (type) {
  case VelmoraViz::COMPOUND:
    kind = COMPOUND_SEARCH;
    break;
  case VelmoraViz::REACTION:
    kind = REACTION_SEARCH;
    break;
  case VelmoraViz::PATHWAY:
    kind = PATHWAY_SEARCH;
    break;
  default:
    lastError = "Bad object type";
    return false;
  }
  const int steps = kind == COMPOUND_SEARCH ? COMPOUND_STEPS : OTHER_STEPS;

  // Cleared up front because chooseHit can fail without touching the flag; a cancel must not look
  // like unavailable sources left over from an earlier request.
  sourcesUnavailable = false;
  std::vector<DataBaseQuerrier::Hit> hits;
  std::string chosenId;
  // The order in the condition matters: chooseHit runs only when findHits returned true. Whichever
  // fails has already set lastError, so nothing is added here.
  if (!findHits(kind, criteria, hits, progress) || !chooseHit(hits, criteria, chosenId))
    return false;

  setProgress(progress, 1, steps);
  comment(progress, "Get information on distant database");
  if (!get(kind, chosenId, result))
    return failRequest("error during get", false);

  // The page is written before addMolecule adds its keys, so the page writer works from the record
  // as the source returned it.
  setProgress(progress, 2, steps);
  storePage(kind, criteria, result, progress);

  if (kind == COMPOUND_SEARCH)
    addMolecule(result, root, progress);
  // Jumps to the end whatever was done before: a compound without a structure goes from 2 of 4
  // straight to 4 of 4.
  setProgress(progress, steps, steps);
  comment(progress, "");
  return true;
}

// ---------------------------------------------------------------------------
// Information pages
// ---------------------------------------------------------------------------

void InformationQuerrierWrapper::writeSimpleList(const std::vector<std::string> &values,
                                                 OutputGenerator &generator) const {
  // As in the methods below, the writer is a temporary built around the current network; it lasts
  // for this one call.
  InformationPageWriter(getCurrentNetwork()).writeSimpleList(values, generator);
}

void InformationQuerrierWrapper::writeBioElementList(const std::vector<BioElement> &elements,
                                                     OutputGenerator &generator) const {
  InformationPageWriter(getCurrentNetwork()).writeBioElementList(elements, generator);
}

void InformationQuerrierWrapper::writeProductsReactantsList(
    const std::vector<ReactionElement> &elements, OutputGenerator &generator) const {
  InformationPageWriter(getCurrentNetwork()).writeProductsReactantsList(elements, generator);
}

void InformationQuerrierWrapper::writeBioElement(const BioElement &element,
                                                 OutputGenerator &generator) const {
  InformationPageWriter(getCurrentNetwork()).writeBioElement(element, generator);
}

void InformationQuerrierWrapper::createCompoundHtmlPage(OutputGenerator &generator,
                                                        const tlp::DataSet &result,
                                                        const tlp::DataSet &criteria) const {
  // storePage calls this with its own generator and stores the text in the record; as a public
  // method it can also write to a generator of the caller's.
  InformationPageWriter(getCurrentNetwork()).writeCompoundPage(generator, result, criteria);
}

void InformationQuerrierWrapper::createReactionHtmlPage(OutputGenerator &generator,
                                                        const tlp::DataSet &result,
                                                        const tlp::DataSet &criteria) const {
  InformationPageWriter(getCurrentNetwork()).writeReactionPage(generator, result, criteria);
}

void InformationQuerrierWrapper::createPathwayHtmlPage(OutputGenerator &generator,
                                                       const tlp::DataSet &result,
                                                       const tlp::DataSet &criteria) const {
  // Without a current network the page is still written, as are the two above, with names as plain
  // text in place of links.
  InformationPageWriter(getCurrentNetwork()).writePathwayPage(generator, result, criteria);
}
