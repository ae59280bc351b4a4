#ifndef DRAWABLENETWORKIMPL_H
#define DRAWABLENETWORKIMPL_H

#include <string>

#include "ClusteredGraphDecorator.h"
#include "DrawableNetwork.h"
#include "GraphSynchronizer.h"

namespace tlp {
class StringProperty;
}

// A cluster facade over a network graph, with a drawing graph that a
// synchronizer keeps equal to the network graph's content and sub-graph
// tree.  Saved state: the facade's, plus "drawingGraph" (int) and
// "drawingGraphSynchronizer" (DataSet).
class DrawableNetworkImpl : public ClusteredGraphDecorator, public DrawableNetwork {
public:
  DrawableNetworkImpl(tlp::Graph *network, tlp::Graph *drawing);
  DrawableNetworkImpl(tlp::Graph *root, const tlp::DataSet &state);
  ~DrawableNetworkImpl() override;

  void restoreState(tlp::Graph *root, const tlp::DataSet &state) override;
  tlp::DataSet getState() const override;

  // Null once the drawing graph was destroyed, or when the saved state named
  // none.
  tlp::Graph *getDrawingGraph() const override;
  // Removes from the drawing graph what layouts added (nodes, meta-nodes
  // with their graphs, edges, sub-graphs that mirror no cluster), adds back
  // what it lost, then resets its local "viewLayout" for the network's
  // elements.  No element of the network is ever deleted.
  void cleanDrawingGraph() override;

  // The network graph's "name" attribute ("" when missing).
  virtual std::string getName() const;
  // The first node of the network graph whose "id" is id; invalid when none.
  virtual tlp::node findNetworkElementFromId(const std::string &id) const;

  // "name" and "id" as seen from the network graph (created locally when
  // missing); null when a property of that name has another type.
  tlp::StringProperty *getNameProperty() const;
  tlp::StringProperty *getIdProperty() const;

  // The synchronizer that keeps the drawing graph in step.
  const GraphSynchronizer &getDrawingSynchronizer() const {
    return synchronizer;
  }

protected:
  void treatEvent(const tlp::Event &event) override;
  // The cleaning step of one drawing graph against the graph it mirrors.
  void cleanGraph(tlp::Graph *reference, tlp::Graph *drawing);

private:
  tlp::Graph *drawingGraph;
  GraphSynchronizer synchronizer;
};

#endif
