#ifndef METABOLICNETWORKGRAPH_H
#define METABOLICNETWORKGRAPH_H

#include <string>
#include <vector>

#include <tulip/Graph.h>

// Tells compounds from reactions among the nodes of one graph, by the
// boolean node property "reaction" (false, the default: a compound).  Mixed
// into the network of an imported model and into its scopes.
class MetabolicNetworkGraph {
public:
  explicit MetabolicNetworkGraph(tlp::Graph *graph);
  virtual ~MetabolicNetworkGraph();

  // New iterators (the caller deletes them) over the compounds, the
  // reactions of the graph.
  virtual tlp::Iterator<tlp::node> *getAllCompounds() const;
  virtual tlp::Iterator<tlp::node> *getAllReactions() const;
  virtual bool isReaction(tlp::node n) const;
  virtual bool isCompound(tlp::node n) const;

  // Node properties making up the metabolic data of a model, in the order
  // copies carry them, and their Tulip types.
  static const std::vector<std::string> MetabolicNetworkGraphPropertiesNames;
  static const std::vector<std::string> MetabolicNetworkGraphPropertiesTypes;
  // Default properties shown for a compound and for a reaction.
  static const std::vector<std::string> CompoundsPropertiesNames;
  static const std::vector<std::string> ReactionsPropertiesNames;

private:
  tlp::Iterator<tlp::node> *nodesOfKind(bool reaction) const;
  tlp::Graph *metabolicGraph;
};

// Copies the source's "name" attribute, its nodes and edges and its local
// metabolic properties (values through their text form) into target; both
// graphs belong to one hierarchy.  An existing local property of the target
// keeps its other values (a property of another type is left alone).
void copyMetabolicGraphInSameHierachy(tlp::Graph *source, tlp::Graph *target);

// Copies source into target, and each direct sub-graph of source (but target
// itself) into a new sub-graph of target; returns target.
tlp::Graph *cloneMetabolicNetworkGraph(tlp::Graph *source, tlp::Graph *target);

#endif
