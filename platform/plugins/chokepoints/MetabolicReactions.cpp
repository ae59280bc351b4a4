/*
 * Sorts a graph's nodes into reactions and compounds, then finds the compounds that hang on a
 * single reaction. read fills the two lists, and chokePointCounts works from them alone, so read
 * must have succeeded first. Reactions are identified there by their index in the list, which ties
 * each count to its reaction.
 */
#include "MetabolicReactions.h"

#include <set>

#include <tulip/BooleanProperty.h>
#include <tulip/Graph.h>

bool MetabolicReactions::read(tlp::Graph *graph, std::string &error) {
  all.clear();
  compoundNodes.clear();
  // A property of another type makes the cast give null, so it is refused just like a missing one.
  tlp::BooleanProperty *isReaction =
      graph->existProperty("reaction") ? dynamic_cast<tlp::BooleanProperty *>(graph->getProperty("reaction"))
                                       : nullptr;
  if (isReaction == nullptr) {
    error = "The graph has no boolean property \"reaction\": it is not a metabolic network.";
    return false;
  }
  // This property is optional: when it is missing or not boolean, every reaction is taken as
  // one-way.
  tlp::BooleanProperty *reversible =
      graph->existProperty("reversible")
          ? dynamic_cast<tlp::BooleanProperty *>(graph->getProperty("reversible"))
          : nullptr;
  for (const tlp::node &n : graph->nodes()) {
    if (!isReaction->getNodeValue(n)) {
      compoundNodes.push_back(n);
      continue;
    }
    MetabolicReaction reaction;
    reaction.node = n;
    reaction.reversible = reversible != nullptr && reversible->getNodeValue(n);
    for (const tlp::edge &e : graph->getInOutEdges(n)) {
      const std::pair<tlp::node, tlp::node> &ends = graph->ends(e);
      // Self-loops and edges between two reactions match neither branch and are dropped.
      if (ends.first == n && ends.second != n && !isReaction->getNodeValue(ends.second))
        reaction.products.push_back(ends.second);
      else if (ends.second == n && ends.first != n && !isReaction->getNodeValue(ends.first))
        reaction.reactants.push_back(ends.first);
    }
    all.push_back(reaction);
  }
  return true;
}

std::vector<unsigned int> MetabolicReactions::chokePointCounts() const {
  // For each compound, the reactions that consume it and those that produce it.
  std::map<tlp::node, std::set<unsigned int>> consumers, producers;
  for (unsigned int r = 0; r < all.size(); ++r) {
    const MetabolicReaction &reaction = all[r];
    for (const tlp::node &c : reaction.reactants) {
      consumers[c].insert(r);
      if (reaction.reversible)
        producers[c].insert(r);
    }
    for (const tlp::node &c : reaction.products) {
      producers[c].insert(r);
      if (reaction.reversible)
        consumers[c].insert(r);
    }
  }
  // Sets merge the two passes below. A lone reversible reaction with A on one side and B on the
  // other is sole consumer and sole producer of both, yet counts 2, not 4.
  std::vector<std::set<tlp::node>> chokedCompounds(all.size());
  for (const auto &entry : consumers)
    if (entry.second.size() == 1)
      chokedCompounds[*entry.second.begin()].insert(entry.first);
  for (const auto &entry : producers)
    if (entry.second.size() == 1)
      chokedCompounds[*entry.second.begin()].insert(entry.first);
  std::vector<unsigned int> counts(all.size());
  for (unsigned int r = 0; r < all.size(); ++r)
    counts[r] = chokedCompounds[r].size();
  return counts;
}
