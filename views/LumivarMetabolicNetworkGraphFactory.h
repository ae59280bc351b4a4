#ifndef LUMIVARMETABOLICNETWORKGRAPHFACTORY_H
#define LUMIVARMETABOLICNETWORKGRAPHFACTORY_H

#include "LayoutFactory.h"

#include <string>
#include <utility>
#include <vector>

#include <tulip/Edge.h>

namespace tlp {
class IntegerProperty;
}

// "Metabolic network layout": lets the user pick pathways of the network,
// runs "Metabolic Network Layout" with them and shows the quotient graph the
// plug-in leaves (one meta-node per grouped pathway), its meta-edges carrying
// the arrow shapes of the edges they stand for, with view settings suited to
// meta-nodes.  The positions are written by the plug-in itself.
class LumivarMetabolicNetworkGraphFactory : public LayoutFactory {
public:
  LumivarMetabolicNetworkGraphFactory();

  // The quotient graph, or null when the chooser was cancelled, the run
  // failed or left none.
  tlp::Graph *draw(tlp::Graph *graph, tlp::DataSet &viewSettings, tlp::LayoutProperty *layout,
                   tlp::PluginProgress *progress) override;

  // The first direct sub-graph of graph named "quotientgraph", or null.
  static tlp::Graph *getQuotientGraph(tlp::Graph *graph);

  // Gives the meta-edge the last non-zero source and target shapes of the
  // edges it stands for (meta-edges among them treated first); returns the
  // (source, target) shapes given, 0 where none was.
  std::pair<int, int> treatMetaEdge(tlp::edge metaEdge, tlp::Graph *graph,
                                    tlp::IntegerProperty *sourceShapes,
                                    tlp::IntegerProperty *targetShapes);

  // The pathway chooser shared with the ungrouped layout: the names of the
  // graph's direct sub-graphs, each once, in byte order; the names the user
  // selects, joined with "_" into pathways (empty when none).  False when
  // the user cancelled.
  static bool choosePathways(tlp::Graph *graph, std::string &pathways);
  // The parameters of "Metabolic Network Layout" for the chosen pathways.
  static tlp::DataSet layoutParameters(const std::string &pathways);
  // The run shared with the ungrouped layout: the chooser, then "Metabolic
  // Network Layout" on graph with the chosen pathways; the quotient graph it
  // left, or null when the chooser was cancelled (nothing runs), the run
  // failed or left none.
  static tlp::Graph *runPathwayLayout(tlp::Graph *graph, tlp::PluginProgress *progress);
  // The edges the meta-edge stands for, in Tulip's order.
  static std::vector<tlp::edge> metaEdgeContents(tlp::Graph *graph, tlp::edge metaEdge);
};

// Name of the outside plug-in both pathway layouts run.
extern const char *const METABOLIC_NETWORK_LAYOUT_PLUGIN;
// Name of the sub-graph it leaves under the laid-out graph.
extern const char *const QUOTIENT_GRAPH_NAME;

#endif
