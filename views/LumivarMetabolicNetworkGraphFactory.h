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

// The pathways the user chose for the next run of a pathway layout: asked
// before anything is changed for the run, used up by the run.
class PathwayChoice {
public:
  // Runs the chooser; false when the user cancelled (nothing is kept then).
  bool ask(tlp::Graph *graph);
  // The pathways chosen by the last ask, which are forgotten; when none is
  // kept, the chooser is run now.  False when the user cancelled.
  bool take(tlp::Graph *graph, std::string &pathways);

private:
  bool chosen = false;
  std::string pathways;
};

// "Metabolic network layout": lets the user pick pathways of the network,
// runs "Metabolic Network Layout" with them and shows the quotient graph the
// plug-in leaves (one meta-node per grouped pathway), its meta-edges carrying
// the arrow shapes of the edges they stand for, with view settings suited to
// meta-nodes.  The positions are written by the plug-in itself.
class LumivarMetabolicNetworkGraphFactory : public LayoutFactory {
public:
  LumivarMetabolicNetworkGraphFactory();

  // Asks for the pathways of the next draw.
  bool prepare(tlp::Graph *graph) override;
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
  // graph's direct sub-graphs, each once, in byte order (the quotient graph
  // of an earlier run left aside); the names the user selects, joined with
  // "_" into pathways (empty when none).  A graph without pathways gets a
  // message saying it will be laid out without groups instead, and pathways
  // stays empty.  False when the user cancelled.
  static bool choosePathways(tlp::Graph *graph, std::string &pathways);
  // The text of that message.
  static const char *const NO_PATHWAYS_MESSAGE;
  // The parameters of "Metabolic Network Layout" for the chosen pathways.
  static tlp::DataSet layoutParameters(const std::string &pathways);
  // The run shared with the ungrouped layout: "Metabolic Network Layout" on
  // graph with the pathways of the choice (the chooser is run now when the
  // choice holds none); the quotient graph it left, or null when the chooser
  // was cancelled (nothing runs), the run failed or left none.
  static tlp::Graph *runPathwayLayout(tlp::Graph *graph, PathwayChoice &choice,
                                      tlp::PluginProgress *progress);
  // The edges the meta-edge stands for, in Tulip's order.
  static std::vector<tlp::edge> metaEdgeContents(tlp::Graph *graph, tlp::edge metaEdge);

private:
  PathwayChoice choice;
};

// Name of the outside plug-in both pathway layouts run.
extern const char *const METABOLIC_NETWORK_LAYOUT_PLUGIN;
// Name of the sub-graph it leaves under the laid-out graph.
extern const char *const QUOTIENT_GRAPH_NAME;

#endif
