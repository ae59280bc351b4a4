/*
 * Keeps a network's named scopes in a map from name to owned ScopeGraph pointer, in step with the
 * children of the scopes graph. Creating a scope first makes its graph, then has the subclass
 * build the object on it, and deleting goes the other way. Saving nests each scope's state under
 * its name, and restoreScopes later checks those states against the graph hierarchy before it
 * accepts them. The static functions ask the user for a name and then hand over to the member
 * functions, which test the name again.
 */
#include "NetworkGraph.h"

#include "CopyStlIterator.h"
#include "QtHelpers.h"
#include "ScopeGraph.h"
#include "VelmoraVizConstants.h"

#include <QLineEdit>
#include <QMessageBox>

#include <tulip/Observable.h>

#include <iostream>
#include <memory>
#include <vector>

NetworkGraph::NetworkGraph(tlp::Graph *networkGraph, tlp::Graph *drawingGraph,
                           tlp::Graph *scopesGraph)
    : DrawableNetworkImpl(networkGraph, drawingGraph), scopesGraph(scopesGraph) {}

NetworkGraph::NetworkGraph(tlp::Graph *root, const tlp::DataSet &state)
    : DrawableNetworkImpl(root, state), scopesGraph(nullptr) {
  // The scopes graph's id is the one graph id saved unsigned.
  unsigned int id = 0;
  // The root is compared by itself because getDescendantGraph searches only below it. When the id
  // is absent or unknown, scopesGraph stays null and createScope refuses every name.
  if (GraphMemento::readUnsignedInt(state, "scopesGraph", id) && root != nullptr)
    scopesGraph = root->getId() == id ? root : root->getDescendantGraph(id);
  tlp::DataSet synchronizerState;
  GraphMemento::readDataSet(state, "scopesSynchronizer", synchronizerState);
  scopesSynchronizer.restoreState(root, synchronizerState);
}

NetworkGraph::~NetworkGraph() {
  // The scopes must go while this object's synchronizer and the base class are still alive, since
  // members and bases are destroyed after this body.
  clearAllScopes();
}

void NetworkGraph::restoreState(tlp::Graph *, const tlp::DataSet &) {}

tlp::DataSet NetworkGraph::getState() const {
  tlp::DataSet state = DrawableNetworkImpl::getState();
  if (scopesGraph != nullptr)
    state.set("scopesGraph", scopesGraph->getId());
  state.set("scopesSynchronizer", scopesSynchronizer.getState());
  tlp::DataSet scopeStates;
  // The map key becomes the key in the saved set, which is where restoreScopes gets the scope's
  // name from.
  for (const auto &entry : scopes)
    scopeStates.set(entry.first, entry.second->getState());
  state.set("scopes", scopeStates);
  return state;
}

ScopeGraph *NetworkGraph::getScope(const std::string &name) {
  // The test comes first because operator[] on a missing name would insert a null entry, and
  // getState follows every pointer in the map.
  return existScope(name) ? scopes[name] : nullptr;
}

bool NetworkGraph::existScope(const std::string &name) const {
  return scopes.find(name) != scopes.end();
}

ScopeGraph *NetworkGraph::createScope(const std::string &name) {
  // A second scope of one name would leave the first one unreachable.
  if (name.empty() || existScope(name) || scopesGraph == nullptr) {
    std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " scope \"" << name
              << "\" refused: empty or already in use" << std::endl;
    return nullptr;
  }
  tlp::Graph *scopeGraph = scopesGraph->addSubGraph();
  scopeGraph->setAttribute(GRAPHNAMEATTRIBUTE, name);
  ScopeGraph *scope = createNewScope(scopeGraph);
  // A subclass that makes no scope leaves no trace: the new graph is removed again with anything
  // built below it, and observers are not told.
  if (scope == nullptr) {
    scopesGraph->delAllSubGraphs(scopeGraph);
    return nullptr;
  }
  scopes[name] = scope;
  notifyObservers();
  return scope;
}

void NetworkGraph::deleteScope(const std::string &name) {
  auto found = scopes.find(name);
  if (found == scopes.end())
    return;
  ScopeGraph *scope = found->second;
  scopes.erase(found);
  // The graph pointer must be read before the scope is deleted. Afterwards it is used only if the
  // scopes graph still counts it as a child, which covers a graph that went together with its
  // scope.
  tlp::Graph *scopeGraph = scope->getScopeGraph();
  delete scope;
  if (scopeGraph != nullptr && scopesGraph != nullptr && scopesGraph->isSubGraph(scopeGraph))
    scopesGraph->delAllSubGraphs(scopeGraph);
  notifyObservers();
}

void NetworkGraph::clearAllScopes() {
  // The links are cut before any scope or graph goes, so the synchronizer no longer ties pathways
  // to copies that are being removed.
  scopesSynchronizer.unlinkAll();
  std::map<std::string, ScopeGraph *> gone;
  // Swapping empties the map before the destructors run, so a lookup made meanwhile finds no scope
  // that is half destroyed.
  gone.swap(scopes);
  for (auto &entry : gone)
    delete entry.second;
  if (scopesGraph != nullptr)
    scopesGraph->clear();
  notifyObservers();
}

tlp::Iterator<std::string> *NetworkGraph::getScopesList() const {
  std::vector<std::string> names;
  for (const auto &entry : scopes)
    names.push_back(entry.first);
  return new CopyStlIterator<std::string, std::vector<std::string>>(names);
}

void NetworkGraph::renameScope(const std::string &oldName, const std::string &newName) {
  // Renaming a scope to its present name also ends here, because that name is in use, and so no
  // notification is sent.
  if (newName.empty() || !existScope(oldName) || existScope(newName))
    return;
  ScopeGraph *scope = scopes[oldName];
  scope->renameScope(newName);
  // A map key cannot be changed in place, so the same pointer is filed again under the new name
  // and pointers held elsewhere stay valid.
  scopes.erase(oldName);
  scopes[newName] = scope;
  notifyObservers();
}

void NetworkGraph::restoreScopes(tlp::Graph *root, const tlp::DataSet &state) {
  tlp::DataSet scopeStates;
  GraphMemento::readDataSet(state, "scopes", scopeStates);
  for (const auto &entry : scopeStates.getValues()) {
    // The stored type name is compared before the cast below, because the value is an untyped
    // pointer. Entries of another type are passed over without being reported.
    if (entry.second == nullptr ||
        entry.second->getTypeName() != std::string(typeid(tlp::DataSet).name()))
      continue;
    const tlp::DataSet &scopeState = *static_cast<tlp::DataSet *>(entry.second->value);
    // A scope's graph lies under the scopes graph, its network graph and
    // drawing under it: the scope deletes them when it goes.
    tlp::Graph *scopeGraph = GraphMemento::getGraphInDataSet(scopeState, "scope", root);
    tlp::Graph *component = GraphMemento::getGraphInDataSet(scopeState, "graph_component", root);
    tlp::Graph *drawing = GraphMemento::getGraphInDataSet(scopeState, "drawingGraph", root);
    // The order of the tests matters: the parent is checked before the graph is claimed in
    // restoredScopeGraphs. If two saved names point to one graph, the first claims it and the
    // second is refused, so no two scopes own the same graph.
    if (scopesGraph == nullptr || scopeGraph == nullptr ||
        scopeGraph->getSuperGraph() != scopesGraph || scopeGraph == scopesGraph ||
        !restoredScopeGraphs.insert(scopeGraph).second || component == nullptr ||
        drawing == nullptr || component == drawing || component->getSuperGraph() != scopeGraph ||
        drawing->getSuperGraph() != scopeGraph || existScope(entry.first)) {
      std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " the saved scope \"" << entry.first
                << "\" names graphs a scope does not have: not restored" << std::endl;
      unrestoredScopes.push_back(entry.first);
      continue;
    }
    ScopeGraph *scope = restoreScope(root, scopeState);
    // A null result is not stored, which keeps the map free of null pointers.
    if (scope != nullptr)
      scopes[entry.first] = scope;
  }
}

bool NetworkGraph::getScopeName(QWidget *parent, NetworkGraph *network, std::string &name) {
  if (network == nullptr)
    return false;
  // showDialog hands the field back without a parent, so the unique_ptr remains its sole owner and
  // frees it on every return.
  std::unique_ptr<QLineEdit> edit(new QLineEdit(QString::fromStdString(name)));
  if (!showDialog(QObject::tr("Choose the name for the scope"), edit.get(), parent))
    return false;
  // One conversion (UTF-8) for the check and for the name kept.
  const std::string chosen = edit->text().toStdString();
  if (chosen.empty()) {
    QMessageBox::critical(parent, QObject::tr("Bad scope name"),
                          QObject::tr("A scope must have a name"), QMessageBox::Ok);
    return false;
  }
  if (network->existScope(chosen)) {
    QMessageBox::critical(parent, QObject::tr("Scope already exist"),
                          QObject::tr("The scope name selected already exist"), QMessageBox::Ok);
    return false;
  }
  name = chosen;
  return true;
}

ScopeGraph *NetworkGraph::createScope(QWidget *parent, NetworkGraph *network,
                                      const std::string &proposedName) {
  // A working copy serves as both proposal and answer, as getScopeName overwrites it only on
  // success.
  std::string name = proposedName;
  if (network == nullptr || !getScopeName(parent, network, name))
    return nullptr;
  return network->createScope(name);
}

void NetworkGraph::renameScope(QWidget *parent, NetworkGraph *network, const std::string &name) {
  if (network == nullptr || !network->existScope(name))
    return;
  std::string newName = name;
  if (getScopeName(parent, network, newName))
    network->renameScope(name, newName);
}
