#ifndef NETWORKGRAPH_H
#define NETWORKGRAPH_H

#include "DrawableNetworkImpl.h"
#include "GraphSynchronizer.h"

#include <map>
#include <set>
#include <string>
#include <vector>

class QWidget;
class ScopeGraph;

// A drawable network with named scopes: sub-views of the network that the
// user puts together from pathways and single elements.  Each scope has its
// own direct sub-graph of the scopes graph, named with the scope's name; the
// scopes' copies of the network's pathways follow them through the scope
// synchronizer.  Subclasses make the scope objects (createNewScope,
// restoreScope); the network owns them.
//
// Every operation that changes the scopes ends with one notification of the
// network's observers.
class NetworkGraph : public DrawableNetworkImpl {
public:
  NetworkGraph(tlp::Graph *networkGraph, tlp::Graph *drawingGraph, tlp::Graph *scopesGraph);
  // Rebuilds the network from its saved state; the scopes come back when the
  // subclass calls restoreScopes.
  NetworkGraph(tlp::Graph *root, const tlp::DataSet &state);
  ~NetworkGraph() override;

  void restoreState(tlp::Graph *root, const tlp::DataSet &state) override;
  tlp::DataSet getState() const override;

  // The scope of that name, null when there is none.
  virtual ScopeGraph *getScope(const std::string &name);
  // A new scope; null (nothing created) when the name is empty or a scope
  // bears it already.
  virtual ScopeGraph *createScope(const std::string &name);
  virtual bool existScope(const std::string &name) const;
  virtual void deleteScope(const std::string &name);
  virtual void clearAllScopes();
  // A new iterator (the caller deletes it) over the scope names in byte order.
  virtual tlp::Iterator<std::string> *getScopesList() const;
  // Does nothing when no scope bears oldName, when newName is in use or empty.
  virtual void renameScope(const std::string &oldName, const std::string &newName);
  virtual ScopeGraph *createNewScope(tlp::Graph *scopeGraph) = 0;
  virtual ScopeGraph *restoreScope(tlp::Graph *root, const tlp::DataSet &scopeState) = 0;

  // Brings back the scopes of a saved network state; called once by the
  // restoring constructor of the most derived class.
  void restoreScopes(tlp::Graph *root, const tlp::DataSet &state);
  // The saved scopes restoreScopes left out: their state named graphs a
  // scope does not have.
  const std::vector<std::string> &getUnrestoredScopes() const {
    return unrestoredScopes;
  }

  tlp::Graph *getScopesGraph() const {
    return scopesGraph;
  }
  // The synchronizer through which scopes follow the network's pathways.
  GraphSynchronizer &getScopesSynchronizer() {
    return scopesSynchronizer;
  }

  // Asks the user for a scope name not in use; name is the proposal and,
  // when true is returned, the answer.
  static bool getScopeName(QWidget *parent, NetworkGraph *network, std::string &name);
  static ScopeGraph *createScope(QWidget *parent, NetworkGraph *network,
                                 const std::string &proposedName);
  static void renameScope(QWidget *parent, NetworkGraph *network, const std::string &name);

private:
  tlp::Graph *scopesGraph;
  GraphSynchronizer scopesSynchronizer;
  std::map<std::string, ScopeGraph *> scopes;
  std::set<tlp::Graph *> restoredScopeGraphs;
  std::vector<std::string> unrestoredScopes;
};

#endif
