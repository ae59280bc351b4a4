#ifndef LUMIVARUNGROUPMETABOLICNETWORKGRAPHFACTORY_H
#define LUMIVARUNGROUPMETABOLICNETWORKGRAPHFACTORY_H

#include "LayoutFactory.h"
#include "LumivarMetabolicNetworkGraphFactory.h"

#include <set>

#include <tulip/Coord.h>
#include <tulip/Edge.h>
#include <tulip/Node.h>
#include <tulip/Size.h>

// "Ungrouped metabolic network layout": the pathway chooser and the run of
// "Metabolic Network Layout" of the grouped layout, after which every
// meta-node of the quotient graph is opened in place: each pathway's nodes
// are fitted into the box their meta-node occupied, then the meta-nodes and
// the quotient graph are deleted.  Returns the laid-out graph itself.
class LumivarUngroupMetabolicNetworkGraphFactory : public LayoutFactory {
public:
  LumivarUngroupMetabolicNetworkGraphFactory();

  // Asks for the pathways of the next draw.
  bool prepare(tlp::Graph *graph) override;
  // The graph, or null when the chooser was cancelled, the run failed or
  // left no quotient graph.
  tlp::Graph *draw(tlp::Graph *graph, tlp::DataSet &viewSettings, tlp::LayoutProperty *layout,
                   tlp::PluginProgress *progress) override;

  // The first direct sub-graph of graph named "quotientgraph", or null.
  tlp::Graph *getQuotientGraph(tlp::Graph *graph);
  // Opens every meta-node of graph, nested ones first, adding each to opened.
  void openMNode(tlp::Graph *graph, std::set<tlp::node> &opened);
  // Moves the cluster's elements into parent and fits them into the box of
  // the meta-node (its position, size and rotation in parent).
  void updatePropertiesUngroup(tlp::Graph *parent, tlp::node metaNode, tlp::Graph *cluster);

  // Edge-bend tidying.
  void checkBends(tlp::Graph *graph);
  void updateMetaEdge(tlp::edge metaEdge, tlp::Graph *graph, tlp::LayoutProperty *layout);
  bool inside2DBox(const tlp::Coord &center, const tlp::Size &size, const tlp::Coord &point);
  void updateBend(const tlp::Coord &center, const tlp::Size &size, tlp::Coord &bend,
                  const tlp::Coord &towards);

private:
  PathwayChoice choice;
};

#endif
