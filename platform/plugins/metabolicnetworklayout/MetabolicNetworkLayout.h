#ifndef METABOLICNETWORKLAYOUT_H
#define METABOLICNETWORKLAYOUT_H

#include <tulip/Algorithm.h>
#include <tulip/DoubleProperty.h>
#include <tulip/LayoutProperty.h>
#include <tulip/PluginLister.h>
#include <tulip/SizeProperty.h>

#include <chrono>
#include <string>
#include <vector>

// Lays a metabolic network out with its chosen pathways grouped.
//
// Parameters: "pathways" (the names of direct sub-graphs joined with "_"),
// "TimeLimit" (milliseconds the layout runs may take, at most: once they are
// spent, what is laid out stays and the parts left go on a grid, and the
// progress comment says so; "Stop" does the same at once), "Perform Fit
// to label" (widens nodes to their label), "Force node shape" (draws the
// grouped elements as circles).  Leaves a direct sub-graph "quotientgraph"
// of the graph that holds one meta-node per chosen pathway (its cluster is
// the pathway sub-graph), every node of no chosen pathway, the edges between
// those nodes and the meta-edges.  Each pathway is laid out on its own and
// then moved inside its meta-node (a node of several chosen pathways goes
// with the first one); the quotient graph is laid out with the meta-nodes at
// the size of their pathway, no two groups overlapping and no node of no
// group inside a group.  A quotient graph left by an earlier run is removed
// first.  Fails on an empty graph, on the root graph
// and on a pathway name that no direct sub-graph has.
class MetabolicNetworkLayout : public tlp::Algorithm {
public:
  PLUGININFORMATION("Metabolic Network Layout", "Velmora Viz", "2024",
                    "Lays a metabolic network out with chosen pathways grouped into meta-nodes "
                    "of a \"quotientgraph\" sub-graph.",
                    "0", "Velmora Viz")

  MetabolicNetworkLayout(const tlp::PluginContext *context);

  bool check(std::string &errorMessage) override;
  bool run() override;

  // The sub-graphs whose names, joined with "_", give the text, in the order
  // of the text; false when the text cannot be split so (names may hold "_").
  static bool splitPathways(const std::string &joined, const std::vector<tlp::Graph *> &candidates,
                            std::vector<tlp::Graph *> &chosen);

private:
  // The steps of run.
  struct Options;
  struct PathwayDrawings;
  void readOptions(Options &options) const;
  // The quotient graph of an earlier run goes, with its meta-nodes.
  void removeEarlierQuotient();
  void fitToLabels(tlp::SizeProperty *sizes);
  void forceGroupedShapes();
  // Each chosen pathway laid out on its own, its own nodes centred on the
  // origin; false on failure or "Cancel".
  bool layOutPathways(tlp::LayoutProperty *layout, tlp::SizeProperty *sizes,
                      tlp::DoubleProperty *rotations, PathwayDrawings &drawings);
  // The quotient graph and its meta-nodes, as large as their pathways.
  tlp::Graph *makeQuotient(const PathwayDrawings &drawings, tlp::LayoutProperty *layout,
                           tlp::SizeProperty *sizes, tlp::DoubleProperty *rotations,
                           std::vector<tlp::node> &metaNodes);
  // The quotient graph laid out, packed and its groups set apart; false on
  // failure or "Cancel".
  bool layOutQuotient(tlp::Graph *quotient, tlp::LayoutProperty *layout,
                      tlp::SizeProperty *sizes, const std::vector<tlp::node> &metaNodes);
  bool layOut(tlp::Graph *g, tlp::LayoutProperty *layout);
  // A pathway's own layout: one drawing, even of several pieces.
  bool layOutPathway(tlp::Graph *pathway, tlp::LayoutProperty *layout);
  // Moves the meta-nodes so that no two groups overlap, and the nodes of no
  // group out of the groups.
  static void separateGroups(tlp::Graph *quotient, tlp::LayoutProperty *layout,
                             tlp::SizeProperty *sizes, const std::vector<tlp::node> &metaNodes);
  // Whether the time limit has passed (said once in the progress comment).
  bool outOfTime();
  // Reports the step; false on "Cancel".  "Stop" ends the time at once.
  bool report(size_t step, size_t steps);
  // Reports the current step again; false on "Cancel".
  bool reportAgain();

  std::vector<tlp::Graph *> chosen;
  std::chrono::steady_clock::time_point deadline;
  bool timeIsUp = false;
  bool cancelled = false;
  size_t currentStep = 0, stepCount = 1;
};

#endif
