#ifndef METABOLICREACTIONS_H
#define METABOLICREACTIONS_H

#include <map>
#include <string>
#include <vector>

#include <tulip/Node.h>

namespace tlp {
class Graph;
class PluginProgress;
} // namespace tlp

/**
 * The reactions of a metabolic network graph as the SBML import leaves it:
 * nodes whose boolean property "reaction" is true are reactions, the others
 * compounds; an edge from a compound to a reaction makes the compound a
 * reactant, an edge from a reaction to a compound a product; the boolean
 * property "reversible" (when there is one) marks reversible reactions.
 * Only the graph's own nodes and edges count, so a scope is a network too.
 */
struct MetabolicReaction {
  tlp::node node;
  std::vector<tlp::node> reactants;
  std::vector<tlp::node> products;
  bool reversible = false;
};

// The reactions and compounds read from one graph, and their choke points.
class MetabolicReactions {
public:
  /** Reads the graph's reactions; false (with a message in error) when the
   * graph is not a metabolic network (no boolean property "reaction"). */
  bool read(tlp::Graph *graph, std::string &error);

  const std::vector<MetabolicReaction> &reactions() const {
    return all;
  }
  const std::vector<tlp::node> &compounds() const {
    return compoundNodes;
  }

  /**
   * For each reaction (in the order of reactions()), the number of compounds
   * it alone consumes or it alone produces in the graph: its choke points
   * count (0 for a reaction that is no choke point).  A reversible reaction
   * consumes and produces the compounds of both its sides; a compound is
   * counted once per reaction.
   */
  std::vector<unsigned int> chokePointCounts() const;

private:
  std::vector<MetabolicReaction> all;
  std::vector<tlp::node> compoundNodes;
};

#endif // METABOLICREACTIONS_H
