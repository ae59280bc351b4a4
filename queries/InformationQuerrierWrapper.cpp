#include "InformationQuerrierWrapper.h"

#include <algorithm>
#include <iostream>
#include <memory>
#include <sstream>

#include <QCoreApplication>
#include <QEventLoop>
#include <QListWidget>

// Open Babel's shared registries must stay the library's own (see
// MolecularCreator.cpp).
#pragma GCC visibility push(default)
#include <openbabel/atom.h>
#include <openbabel/bond.h>
#include <openbabel/mol.h>
#include <openbabel/obiter.h>
#pragma GCC visibility pop

#include <tulip/ColorProperty.h>
#include <tulip/Graph.h>
#include <tulip/IntegerProperty.h>
#include <tulip/LayoutProperty.h>
#include <tulip/PluginProgress.h>
#include <tulip/SizeProperty.h>
#include <tulip/StringProperty.h>
#include <tulip/TulipViewSettings.h>

#include "DrawableNetworkImpl.h"
#include "GraphTools.h"
#include "KeggDataBaseQuerrier.h"
#include "MetabolicNetworkGraphRoot.h"
#include "MolecularCreator.h"
#include "OutputGenerator.h"
#include "PathwayReaction.h"
#include "PublicHouseQuerrier.h"
#include "QueryResult.h"
#include "SingleListSelectionDialog.h"
#include "VelmoraVizConstants.h"
#include "VelmoraVizController.h"

namespace {
const std::string SEARCH_LIST_SAVE_ATTRIBUTE = "searchList";
const std::string DATABASES_PREFERENCES_SAVE_ATTRIBUTE = "databasesPreferences";
const std::string PASSWORD_PARAMETER = "password";
// The parameters that say which server is contacted and as whom.
const char *const ADDRESS_PARAMETERS[] = {"host", "port", "user"};

// The saved address parameters that differ from those in effect, as text
// ("host \"a\" (yours: \"b\")"), empty when none differs.
std::string addressDifferences(const tlp::DataSet &saved, const tlp::DataSet &current) {
  std::string text;
  for (const char *key : ADDRESS_PARAMETERS) {
    std::string savedValue, currentValue;
    int savedNumber = 0, currentNumber = 0;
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
    text += std::string(text.empty() ? "" : ", ") + key + " \"" + savedValue + "\" (yours: \"" +
            currentValue + "\")";
  }
  return text;
}

// Atoms are drawn as spheres of this width, bonds as edges a tenth of it.
const float ATOM_SIZE = 0.5f;
const float BOND_SIZE = ATOM_SIZE / 10.f;
} // namespace

const char *const InformationQuerrierWrapper::NO_SOURCE_CONFIGURED =
    "No information source is configured: set the hosts of the information sources in "
    "\"Information\" > \"Database Properties\".";
const char *const InformationQuerrierWrapper::NO_SOURCE_REACHED =
    "No information source could be reached: check the hosts of the information sources in "
    "\"Information\" > \"Database Properties\" and the network.";

InformationQuerrierWrapper::InformationQuerrierWrapper(VelmoraVizController *controller)
    : controller(controller) {
  registerQuerrier(new PublicHouseQuerrier());
  registerQuerrier(new KeggDataBaseQuerrier());
}

DrawableNetworkImpl *InformationQuerrierWrapper::getCurrentNetwork() const {
  return controller ? controller->getMetabolicNetwork() : nullptr;
}

InformationQuerrierWrapper::~InformationQuerrierWrapper() {
  for (auto &entry : querriers)
    delete entry.second;
}

bool InformationQuerrierWrapper::noSourceConfigured() const {
  for (DataBaseQuerrier *querrier : searchOrder)
    if (querrier->isConfigured())
      return false;
  return !searchOrder.empty();
}

void InformationQuerrierWrapper::registerQuerrier(DataBaseQuerrier *querrier) {
  if (!querrier)
    return;
  std::string name = querrier->querrierName();
  auto known = querriers.find(name);
  if (known != querriers.end() && known->second != querrier) {
    // A querier registered under the same name is replaced and goes away.
    DataBaseQuerrier *previous = known->second;
    searchOrder.erase(std::remove(searchOrder.begin(), searchOrder.end(), previous),
                      searchOrder.end());
    delete previous;
  }
  querriers[name] = querrier;
  searchOrder.push_back(querrier);
}

DataBaseQuerrier *InformationQuerrierWrapper::getQuerrier(const std::string &name) {
  auto found = querriers.find(name);
  return found == querriers.end() ? nullptr : found->second;
}

std::vector<DataBaseQuerrier *> InformationQuerrierWrapper::getAllQuerriers() {
  std::vector<DataBaseQuerrier *> all;
  for (auto &entry : querriers)
    all.push_back(entry.second);
  return all;
}

std::vector<std::string> InformationQuerrierWrapper::getAllQuerrierNames() const {
  std::vector<std::string> names;
  for (auto &entry : querriers)
    names.push_back(entry.first);
  return names;
}

std::vector<std::string> InformationQuerrierWrapper::getSearchOrder() const {
  std::vector<std::string> names;
  for (DataBaseQuerrier *querrier : searchOrder)
    names.push_back(querrier->querrierName());
  return names;
}

void InformationQuerrierWrapper::setSearchOrder(const std::vector<std::string> &names) {
  searchOrder.clear();
  for (const std::string &name : names) {
    auto found = querriers.find(name);
    if (found != querriers.end())
      searchOrder.push_back(found->second);
  }
}

std::string InformationQuerrierWrapper::generateId(DataBaseQuerrier *querrier,
                                                   const std::string &localId) const {
  return DataBaseQuerrier::compositeId(querrier, localId);
}

bool InformationQuerrierWrapper::decryptId(const std::string &id, std::string &name,
                                           std::string &localId) const {
  return DataBaseQuerrier::splitCompositeId(id, name, localId);
}

tlp::DataSet InformationQuerrierWrapper::getState() const {
  tlp::DataSet state;
  std::string searchList;
  for (const std::string &name : getSearchOrder())
    searchList += name + DataBaseQuerrier::separator;
  state.set(SEARCH_LIST_SAVE_ATTRIBUTE, searchList);
  tlp::DataSet preferences;
  for (const auto &entry : querriers) {
    tlp::DataSet parameters = entry.second->getCurrentParameters();
    parameters.remove(PASSWORD_PARAMETER);
    preferences.set(entry.first, parameters);
  }
  state.set(DATABASES_PREFERENCES_SAVE_ATTRIBUTE, preferences);
  return state;
}

void InformationQuerrierWrapper::restoreState(tlp::Graph *, const tlp::DataSet &state) {
  std::string searchList;
  if (readString(state, SEARCH_LIST_SAVE_ATTRIBUTE, searchList)) {
    std::vector<std::string> names;
    tokenize(searchList, names, DataBaseQuerrier::separator);
    setSearchOrder(names);
  }
  restoreNotice.clear();
  tlp::DataSet preferences;
  if (readDataSet(state, DATABASES_PREFERENCES_SAVE_ATTRIBUTE, preferences)) {
    for (auto &entry : querriers) {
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
        for (const char *key : ADDRESS_PARAMETERS)
          parameters.remove(key);
        entry.second->setParameters(parameters);
      }
    }
  }
  if (!restoreNotice.empty())
    restoreNotice = "This project was saved with other information source addresses; it "
                    "is opened with your own settings (\"Information\" > \"Database "
                    "Properties\").\n" +
                    restoreNotice;
}

void InformationQuerrierWrapper::deleteMolecularGraph(tlp::Graph *molecule, tlp::Graph *root) {
  if (molecule == nullptr)
    return;
  tlp::Graph *parent = molecule->getSuperGraph();
  if (root == nullptr)
    root = molecule->getRoot();
  // The atoms and bonds leave the whole document, then the graph goes.
  const std::vector<tlp::node> atoms = molecule->nodes();
  for (tlp::node atom : atoms)
    if (root->isElement(atom))
      root->delNode(atom, true);
  const std::vector<tlp::edge> bonds = molecule->edges();
  for (tlp::edge bond : bonds)
    if (root->isElement(bond))
      root->delEdge(bond, true);
  if (parent != nullptr && parent != molecule)
    parent->delAllSubGraphs(molecule);
}

tlp::Color InformationQuerrierWrapper::getColorForAtom(unsigned int atomicNumber) const {
  switch (atomicNumber) {
  case 1:
    return tlp::Color(255, 255, 255, 255);
  case 6:
    return tlp::Color(50, 50, 50, 255);
  case 7:
    return tlp::Color(0, 0, 255, 255);
  case 8:
    return tlp::Color(255, 0, 0, 255);
  case 15:
    return tlp::Color(255, 125, 0, 255);
  case 16:
    return tlp::Color(255, 255, 0, 255);
  default:
    return tlp::Color(255, 0, 255, 255);
  }
}

tlp::Graph *InformationQuerrierWrapper::generateMolecularGraph(OpenBabel::OBMol *molecule,
                                                               tlp::Graph *parent) const {
  if (!molecule || !parent)
    return nullptr;

  tlp::Graph *graph = parent->addSubGraph();
  tlp::IntegerProperty *shape = graph->getLocalProperty<tlp::IntegerProperty>(VIEWSHAPE);
  tlp::SizeProperty *size = graph->getLocalProperty<tlp::SizeProperty>(VIEWSIZE);
  tlp::ColorProperty *color = graph->getLocalProperty<tlp::ColorProperty>(VIEWCOLOR);
  tlp::LayoutProperty *layout = graph->getLocalProperty<tlp::LayoutProperty>(VIEWLAYOUT);
  if (!shape || !size || !color || !layout) {
    std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__
              << " cannot create the view properties of the molecule graph" << std::endl;
    parent->delSubGraph(graph);
    return nullptr;
  }
  shape->setAllNodeValue(tlp::NodeShape::Sphere);
  shape->setAllEdgeValue(tlp::EdgeShape::Polyline);
  size->setAllNodeValue(tlp::Size(ATOM_SIZE, ATOM_SIZE, ATOM_SIZE));
  size->setAllEdgeValue(tlp::Size(BOND_SIZE, BOND_SIZE, BOND_SIZE));

  // Atoms are numbered from 1 in Open Babel.
  std::vector<tlp::node> atomNodes(molecule->NumAtoms() + 1);
  FOR_ATOMS_OF_MOL(atom, molecule) {
    tlp::node n = graph->addNode();
    layout->setNodeValue(n, tlp::Coord(static_cast<float>(atom->GetX()),
                                       static_cast<float>(atom->GetY()),
                                       static_cast<float>(atom->GetZ())));
    color->setNodeValue(n, getColorForAtom(atom->GetAtomicNum()));
    if (atom->GetIdx() < atomNodes.size())
      atomNodes[atom->GetIdx()] = n;
  }

  FOR_BONDS_OF_MOL(bond, molecule) {
    unsigned int begin = bond->GetBeginAtomIdx();
    unsigned int end = bond->GetEndAtomIdx();
    if (begin >= atomNodes.size() || end >= atomNodes.size() || !atomNodes[begin].isValid() ||
        !atomNodes[end].isValid())
      continue;
    tlp::node s = atomNodes[begin];
    tlp::node t = atomNodes[end];
    // Open Babel keeps a Kekulé order on aromatic bonds: test aromaticity
    // first, so that rings are not drawn as alternating single and double
    // bonds.
    bool aromatic = bond->IsAromatic();
    unsigned int order = bond->GetBondOrder();
    if (!aromatic && order == 1) {
      graph->addEdge(s, t);
      continue;
    }
    tlp::Coord a = layout->getNodeValue(s);
    tlp::Coord b = layout->getNodeValue(t);
    tlp::Coord d = b - a;
    // Across the bond, parallel to the x-z plane: (0, 1, 0) x d.
    tlp::Coord across(d[2], 0.f, -d[0]);
    float length = across.norm();
    if (length > 0.f)
      across /= length;
    bool isDouble = !aromatic && order == 2;
    tlp::Coord offset = across * (isDouble ? BOND_SIZE : ATOM_SIZE / 3.f);

    tlp::edge first = graph->addEdge(s, t);
    layout->setEdgeValue(first, {a + offset, b + offset});
    tlp::edge second = graph->addEdge(s, t);
    layout->setEdgeValue(second, {a - offset, b - offset});
    if (!aromatic && order == 3)
      graph->addEdge(s, t);
  }

  layout->center(graph);
  return graph;
}

// ---------------------------------------------------------------------------
// Information requests
// ---------------------------------------------------------------------------

void InformationQuerrierWrapper::comment(tlp::PluginProgress *progress,
                                         const std::string &text) const {
  if (progress)
    progress->setComment(text);
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

bool InformationQuerrierWrapper::search(SearchKind kind, const tlp::DataSet &criteria,
                                        std::vector<DataBaseQuerrier::Hit> &hits,
                                        tlp::PluginProgress *progress) {
  hits.clear();
  lastSearchAnswered = false;
  lastSearchRefusals.clear();
  // A copy: the search order may hold a querier twice.
  std::vector<DataBaseQuerrier *> order = searchOrder;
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
    if (found.empty())
      continue;
    for (DataBaseQuerrier::Hit &hit : found)
      hit.first = generateId(querrier, hit.first);
    hits = found;
    break;
  }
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
  std::string name, localId;
  if (!decryptId(id, name, localId))
    return false;
  DataBaseQuerrier *querrier = getQuerrier(name);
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

bool InformationQuerrierWrapper::getInformation(VelmoraViz::ElementType type,
                                                const tlp::DataSet &criteria,
                                                tlp::DataSet &result, tlp::Graph *root,
                                                tlp::PluginProgress *progress) {
  SearchKind kind;
  int steps;
  switch (type) {
  case VelmoraViz::COMPOUND:
    kind = COMPOUND_SEARCH;
    steps = 4;
    break;
  case VelmoraViz::REACTION:
    kind = REACTION_SEARCH;
    steps = 3;
    break;
  case VelmoraViz::PATHWAY:
    kind = PATHWAY_SEARCH;
    steps = 3;
    break;
  default:
    lastError = "Bad object type";
    return false;
  }

  sourcesUnavailable = false;
  if (noSourceConfigured()) {
    sourcesUnavailable = true;
    lastError = NO_SOURCE_CONFIGURED;
    std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " " << lastError << std::endl;
    return false;
  }

  if (progress)
    progress->progress(0, steps);
  comment(progress, "Search information on distant database");
  std::vector<DataBaseQuerrier::Hit> hits;
  search(kind, criteria, hits, progress);
  // A source that turned the login down says so, and where to type it: the
  // next requests would be refused alike.
  if (hits.empty() && !lastSearchRefusals.empty()) {
    sourcesUnavailable = true;
    lastError.clear();
    for (const std::string &refusal : lastSearchRefusals)
      lastError += (lastError.empty() ? "" : "\n") + refusal;
    std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " " << lastError << std::endl;
    return false;
  }
  if (hits.empty() && !searchOrder.empty() && !lastSearchAnswered) {
    sourcesUnavailable = true;
    lastError = NO_SOURCE_REACHED;
    std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " " << lastError << std::endl;
    return false;
  }
  if (hits.empty()) {
    std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " No result" << std::endl;
    lastError = "No result";
    return false;
  }

  std::string chosenId;
  if (hits.size() == 1) {
    chosenId = hits.front().first;
  } else {
    SingleListSelectionDialog dialog("", "", nullptr);
    std::string value;
    if (QueryResult::read(criteria, "name", value))
      dialog.setSearchedObjectName(value);
    if (QueryResult::read(criteria, "id", value))
      dialog.setSearchedObjectId(value);
    // The list shows its entries sorted: each keeps the index of its hit,
    // so that the entry picked is the hit fetched, labels alike or not.
    for (size_t i = 0; i < hits.size(); ++i) {
      QListWidgetItem *item = new QListWidgetItem(QString::fromStdString(hits[i].second));
      item->setData(Qt::UserRole, static_cast<int>(i));
      dialog.listWidget->addItem(item);
    }
    bool accepted = dialog.exec() == QDialog::Accepted;
    QList<QListWidgetItem *> selected = dialog.listWidget->selectedItems();
    if (!accepted || selected.isEmpty()) {
      lastError = "User cancel";
      return false;
    }
    bool isIndex = false;
    const int index = selected.front()->data(Qt::UserRole).toInt(&isIndex);
    if (!isIndex || index < 0 || static_cast<size_t>(index) >= hits.size()) {
      lastError = "User cancel";
      return false;
    }
    chosenId = hits[index].first;
  }

  if (progress)
    progress->progress(1, steps);
  comment(progress, "Get information on distant database");
  if (!get(kind, chosenId, result)) {
    std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " error during get" << std::endl;
    lastError = "error during get";
    return false;
  }

  if (progress)
    progress->progress(2, steps);
  if (result.exists("url") || result.exists("htmlPage")) {
    comment(progress, "Store data");
  } else {
    comment(progress, "Generate html page");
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

  if (kind != COMPOUND_SEARCH) {
    if (progress)
      progress->progress(3, steps);
    comment(progress, "");
    return true;
  }

  tlp::Graph *molecularGraph = nullptr;
  const struct {
    const char *key;
    const char *format;
  } structures[] = {{"smiles", "SMI"}, {"molFile", "SDF"}};
  for (const auto &structure : structures) {
    std::string text;
    if (!QueryResult::read(result, structure.key, text))
      continue;
    if (progress)
      progress->progress(3, steps);
    comment(progress, "Generate 3D molecule");
    MolecularCreator creator;
    std::unique_ptr<OpenBabel::OBMol> molecule(creator.generateMol(structure.format, text));
    if (!molecule) {
      if (!creator.refusalMessage().empty())
        result.set("moleculeRefused", creator.refusalMessage());
      continue;
    }
    tlp::Graph *graph = generateMolecularGraph(molecule.get(), root);
    if (graph) {
      // The MOL file wins over the SMILES string: the first molecule goes,
      // its atoms and bonds with it.
      deleteMolecularGraph(molecularGraph, root);
      molecularGraph = graph;
      result.remove("moleculeRefused");
    }
  }
  if (molecularGraph)
    result.set("molecularGraph", molecularGraph->getId());
  if (progress)
    progress->progress(4, steps);
  comment(progress, "");
  return true;
}

// ---------------------------------------------------------------------------
// Information pages
// ---------------------------------------------------------------------------

namespace {
void title(OutputGenerator &generator, const std::string &text) {
  generator.startTitle();
  generator.writeString(text);
  generator.endTitle();
}

void subTitle(OutputGenerator &generator, const std::string &text) {
  generator.startSubTitle();
  generator.writeString(text);
  generator.endSubTitle();
}

void subSubTitle(OutputGenerator &generator, const std::string &text) {
  generator.startSubSubTitle();
  generator.writeString(text);
  generator.endSubSubTitle();
}

void paragraph(OutputGenerator &generator, const std::string &text) {
  generator.startParagraph();
  generator.writeString(text);
  generator.endParagraph();
}

void sourceTitle(OutputGenerator &generator, const tlp::DataSet &result) {
  std::string source;
  if (QueryResult::read(result, "SourceQuerrier", source))
    title(generator, source);
}

std::string readText(const tlp::DataSet &set, const std::string &key) {
  std::string value;
  QueryResult::read(set, key, value);
  return value;
}
} // namespace

void InformationQuerrierWrapper::writeSimpleList(const std::vector<std::string> &values,
                                                 OutputGenerator &generator) const {
  generator.startList();
  for (const std::string &value : values) {
    generator.startListItem();
    generator.writeString(value);
    generator.endListItem();
  }
  generator.endList();
}

void InformationQuerrierWrapper::writeBioElementList(const std::vector<BioElement> &elements,
                                                     OutputGenerator &generator) const {
  generator.startList();
  for (const BioElement &element : elements) {
    generator.startListItem();
    writeBioElement(element, generator);
    generator.endListItem();
  }
  generator.endList();
}

void InformationQuerrierWrapper::writeProductsReactantsList(
    const std::vector<ReactionElement> &elements, OutputGenerator &generator) const {
  generator.startList();
  for (const ReactionElement &element : elements) {
    generator.startListItem();
    writeBioElement(element, generator);
    generator.writeString(" " + std::to_string(element.coefficient));
    generator.endListItem();
  }
  generator.endList();
}

void InformationQuerrierWrapper::writeBioElement(const BioElement &element,
                                                 OutputGenerator &generator) const {
  if (element.type == VelmoraViz::PATHWAY || element.id.empty()) {
    if (!element.name.empty())
      generator.writeString(element.name);
    return;
  }
  DrawableNetworkImpl *network = getCurrentNetwork();
  tlp::node n = network ? network->findNetworkElementFromId(element.id) : tlp::node();
  if (!n.isValid()) {
    generator.writeString(element.name.empty() ? element.id : element.name);
    return;
  }
  generator.startLink("node://" + std::to_string(n.id) + "/");
  std::string text = element.name;
  if (text.empty()) {
    if (tlp::StringProperty *names = network->getNameProperty())
      text = names->getNodeValue(n);
  }
  generator.writeString(text);
  generator.endLink();
}

void InformationQuerrierWrapper::createCompoundHtmlPage(OutputGenerator &generator,
                                                        const tlp::DataSet &result,
                                                        const tlp::DataSet &criteria) const {
  std::string name = readText(criteria, "name");
  generator.writeHeader("Coumpound : " + name, tlp::DataSet());
  sourceTitle(generator, result);
  title(generator, "Compound : " + name);

  std::vector<std::string> strings;
  if (QueryResult::read(result, "synonyms", strings)) {
    subTitle(generator, "Synonyms");
    writeSimpleList(strings, generator);
  }
  if (QueryResult::read(result, "systematicNames", strings)) {
    subTitle(generator, "Systematics Name");
    writeSimpleList(strings, generator);
  }
  const std::pair<const char *, const char *> paragraphs[] = {
      {"formula", "Formula"}, {"mass", "Mass"}, {"smiles", "Smiles string"}, {"comment", "Comment"}};
  for (const auto &block : paragraphs) {
    std::string value;
    if (QueryResult::read(result, block.first, value)) {
      subTitle(generator, block.second);
      paragraph(generator, value);
    }
  }
  std::vector<BioElement> pathways;
  if (QueryResult::read(result, "pathways", pathways)) {
    subTitle(generator, "Found in pathways");
    writeBioElementList(pathways, generator);
  }
  if (QueryResult::read(result, "citations", strings)) {
    subTitle(generator, "Citations");
    writeSimpleList(strings, generator);
  }
  generator.writeFooter();
}

void InformationQuerrierWrapper::createReactionHtmlPage(OutputGenerator &generator,
                                                        const tlp::DataSet &result,
                                                        const tlp::DataSet &criteria) const {
  std::string name;
  if (!QueryResult::read(result, "name", name))
    name = readText(criteria, "name");
  generator.writeHeader("Reaction : " + name, tlp::DataSet());
  sourceTitle(generator, result);
  title(generator, "Reaction : " + name);

  std::vector<std::string> strings;
  if (QueryResult::read(result, "synonyms", strings)) {
    subTitle(generator, "Synonyms");
    writeSimpleList(strings, generator);
  }
  double deltaG = 0;
  if (QueryResult::read(result, "deltaG", deltaG)) {
    subTitle(generator, "Delta G subzero prime value");
    std::ostringstream text;
    text << deltaG;
    paragraph(generator, text.str());
  }
  std::string ecNumber;
  if (QueryResult::read(result, "ECNumber", ecNumber)) {
    subTitle(generator, "Enzyme Commission number (EC number)");
    bool official = true;
    QueryResult::read(result, "ECNumberIsOfficial", official);
    generator.startParagraph();
    if (!official)
      generator.startBold();
    generator.writeString(ecNumber);
    if (!official)
      generator.endBold();
    generator.endParagraph();
  }
  bool spontaneous = false;
  if (QueryResult::read(result, "spontaneous", spontaneous)) {
    subTitle(generator, "Is the reaction Spontaneous");
    paragraph(generator, spontaneous ? "Yes" : "No");
  }
  std::string commentText;
  if (QueryResult::read(result, "comment", commentText)) {
    subTitle(generator, "Comment");
    paragraph(generator, commentText);
  }

  const struct {
    const char *heading;
    std::pair<const char *, const char *> lists[2];
  } sides[] = {
      {"Reactants",
       {{"compoundsReactants", "Chemicals Reactants"}, {"proteinsReactants", "Protein Reactants"}}},
      {"Products",
       {{"compoundsProducts", "Chemicals Products"}, {"proteinsProducts", "Protein Products"}}},
  };
  for (const auto &side : sides) {
    subTitle(generator, side.heading);
    for (const auto &list : side.lists) {
      std::vector<ReactionElement> elements;
      if (QueryResult::read(result, list.first, elements) && !elements.empty()) {
        subSubTitle(generator, list.second);
        writeProductsReactantsList(elements, generator);
      }
    }
  }

  std::vector<PathwayReaction> pathways;
  if (QueryResult::read(result, "pathways", pathways)) {
    subTitle(generator, "Found in pathways");
    generator.startList();
    for (const PathwayReaction &entry : pathways) {
      generator.startListItem();
      if (entry.hypothetical)
        generator.startBold();
      writeBioElement(entry, generator);
      if (entry.hypothetical)
        generator.endBold();
      generator.endListItem();
    }
    generator.endList();
  }
  if (QueryResult::read(result, "citations", strings)) {
    subTitle(generator, "Citations");
    writeSimpleList(strings, generator);
  }
  generator.writeFooter();
}

void InformationQuerrierWrapper::createPathwayHtmlPage(OutputGenerator &generator,
                                                       const tlp::DataSet &result,
                                                       const tlp::DataSet &criteria) const {
  std::string name;
  BioElement pathway;
  if (QueryResult::read(result, "pathway", pathway))
    name = pathway.name;
  else
    name = readText(criteria, "pathwayName");
  generator.writeHeader("Pathway : " + name, tlp::DataSet());
  sourceTitle(generator, result);
  title(generator, "Pathway : " + name);

  std::vector<std::string> strings;
  if (QueryResult::read(result, "synonyms", strings)) {
    subTitle(generator, "Synonyms");
    writeSimpleList(strings, generator);
  }
  std::vector<PathwayReaction> reactions;
  if (QueryResult::read(result, "reactions", reactions)) {
    subTitle(generator, "Reactions");
    generator.startList();
    for (const PathwayReaction &entry : reactions) {
      generator.startListItem();
      if (entry.hypothetical)
        generator.startBold();
      writeBioElement(entry.reaction, generator);
      if (entry.hypothetical)
        generator.endBold();
      generator.endListItem();
    }
    generator.endList();
  }
  std::vector<ReactionElement> compounds;
  if (QueryResult::read(result, "compounds", compounds)) {
    subTitle(generator, "Compounds");
    generator.startList();
    for (const ReactionElement &element : compounds) {
      generator.startListItem();
      writeBioElement(element, generator);
      generator.endListItem();
    }
    generator.endList();
  }
  const std::pair<const char *, const char *> pathwayLists[] = {
      {"superPathways", "Super Pathways"}, {"subPathways", "Sub Pathways"}};
  for (const auto &list : pathwayLists) {
    std::vector<BioElement> elements;
    if (QueryResult::read(result, list.first, elements)) {
      subTitle(generator, list.second);
      writeBioElementList(elements, generator);
    }
  }
  if (QueryResult::read(result, "citations", strings)) {
    subTitle(generator, "Citations");
    writeSimpleList(strings, generator);
  }
  generator.writeFooter();
}
