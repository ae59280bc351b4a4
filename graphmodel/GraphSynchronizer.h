#ifndef GRAPHSYNCHRONIZER_H
#define GRAPHSYNCHRONIZER_H

#include <list>
#include <map>
#include <set>
#include <string>

#include <tulip/Graph.h>
#include <tulip/Observable.h>

#include "GraphMemento.h"

// Keeps mirror graphs in step with their source graph, one way and at once:
// nodes and edges added or removed (one by one or in bulk), new sub-graphs
// (mirrored by new sub-graphs of the mirror), attributes set or removed.  A
// source deleted as a sub-graph takes its mirrors along; a mirror deleted by
// other code is only forgotten.  When a whole hierarchy is torn down, links
// are only dropped.  Source and mirrors belong to one hierarchy.
//
// It listens to its graphs (events arrive at once, also while observers are
// held), so a mirror never lags behind its source.
class GraphSynchronizer : private tlp::Observable, public GraphMemento {
public:
  GraphSynchronizer();
  ~GraphSynchronizer() override;

  // Copies source into mirror (attributes, nodes, edges, and each sub-graph
  // into a new linked sub-graph) and makes mirror follow source.  Linking a
  // linked pair again does nothing.
  void linkGraph(tlp::Graph *source, tlp::Graph *mirror);
  // Mirror follows no source any more; nothing is deleted.
  void unlinkGraph(tlp::Graph *mirror);
  // Drops every link; no graph is changed.
  void unlinkAll();
  // The copying step of linkGraph.
  void initGraph(tlp::Graph *source, tlp::Graph *mirror);

  // One entry per source (its id in decimal), holding a DataSet "0", "1", ...
  // of its mirrors' ids (int), the mirror linked last first.
  tlp::DataSet getState() const override;
  // Adds the saved links (nothing is copied).  An entry whose key is not a
  // number, or whose id names no graph under root, is skipped with a
  // diagnostic; links already present are not duplicated.
  void restoreState(tlp::Graph *root, const tlp::DataSet &state) override;

  // The first direct sub-graph of parent named name; null when none.
  tlp::Graph *findSubGraph(const std::string &name, tlp::Graph *parent);

  // The mirrors of source, the one linked last first (empty when source is
  // not in the table).
  std::list<tlp::Graph *> getMirrors(tlp::Graph *source) const;
  // The source mirror follows; null when it is no mirror here.
  tlp::Graph *getSource(tlp::Graph *mirror) const;
  bool isSource(tlp::Graph *graph) const;

protected:
  void treatEvent(const tlp::Event &event) override;

private:
  GraphSynchronizer(const GraphSynchronizer &) = delete;
  GraphSynchronizer &operator=(const GraphSynchronizer &) = delete;

  void addMirror(tlp::Graph *source, tlp::Graph *mirror);
  void sourceDestroyed(tlp::Graph *source);
  void graphEvent(tlp::Graph *source, const tlp::GraphEvent &event);
  void rootEvent(tlp::Graph *root, const tlp::Event &event);
  bool isMirror(tlp::Graph *graph) const;
  // Listens to graph exactly while it is a source or a mirror.
  void updateListening(tlp::Graph *graph);
  void markDying(tlp::Graph *graph);

  std::map<tlp::Graph *, std::list<tlp::Graph *>> links;
  std::set<tlp::Graph *> listened;
  // Roots of the sources' hierarchies: they announce the deletion of a
  // sub-graph before it happens, which a teardown of the hierarchy does not.
  std::set<tlp::Graph *> roots;
  std::set<tlp::Graph *> dying;
};

#endif
