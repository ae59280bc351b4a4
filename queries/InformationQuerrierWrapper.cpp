#include "InformationQuerrierWrapper.h"

#include <algorithm>
#include <iostream>

#include <openbabel/atom.h>
#include <openbabel/bond.h>
#include <openbabel/mol.h>
#include <openbabel/obiter.h>

#include <tulip/ColorProperty.h>
#include <tulip/Graph.h>
#include <tulip/IntegerProperty.h>
#include <tulip/LayoutProperty.h>
#include <tulip/SizeProperty.h>
#include <tulip/TulipViewSettings.h>

#include "GraphTools.h"
#include "VelmoraVizConstants.h"

namespace {
const std::string SEARCH_LIST_SAVE_ATTRIBUTE = "searchList";
const std::string DATABASES_PREFERENCES_SAVE_ATTRIBUTE = "databasesPreferences";
const std::string PASSWORD_PARAMETER = "password";
const std::string COMPOSITE_ID_SEPARATOR = "::";

// Atoms are drawn as spheres of this width, bonds as edges a tenth of it.
const float ATOM_SIZE = 0.5f;
const float BOND_SIZE = ATOM_SIZE / 10.f;
} // namespace

InformationQuerrierWrapper::InformationQuerrierWrapper(VelmoraVizController *controller)
    : controller(controller) {}

InformationQuerrierWrapper::~InformationQuerrierWrapper() {
  for (auto &entry : querriers)
    delete entry.second;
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
  return querrier->querrierName() + COMPOSITE_ID_SEPARATOR + localId;
}

bool InformationQuerrierWrapper::decryptId(const std::string &id, std::string &name,
                                           std::string &localId) const {
  std::string::size_type position = id.find(COMPOSITE_ID_SEPARATOR);
  if (position == std::string::npos)
    return false;
  name = id.substr(0, position);
  localId = id.substr(position + COMPOSITE_ID_SEPARATOR.size());
  return true;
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
  tlp::DataSet preferences;
  if (readDataSet(state, DATABASES_PREFERENCES_SAVE_ATTRIBUTE, preferences)) {
    for (auto &entry : querriers) {
      tlp::DataSet parameters;
      if (readDataSet(preferences, entry.first, parameters)) {
        // A saved document never carries a password: keep the one in effect.
        parameters.remove(PASSWORD_PARAMETER);
        entry.second->setParameters(parameters);
      }
    }
  }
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
