#include <algorithm>
#include <set>

#include <tulip/BooleanProperty.h>
#include <tulip/Graph.h>
#include <tulip/PluginProgress.h>
#include <tulip/PropertyAlgorithm.h>

#include "MetabolicReactions.h"

namespace {
const char *const SEEDS_PARAMETER = "seeds";
}

/**
 * "Scope selection": the metabolic scope of the seed compounds (the selected
 * compounds of the property "seeds", by default "viewSelection"): every
 * compound that the network can make from them, with the reactions that make
 * it.  A reaction fires once all its reactants are available (a reversible
 * one also once all its products are), and then makes the compounds of its
 * other side available, until nothing more fires; a reaction without
 * reactants on the firing side makes nothing from nothing.  The selection
 * holds the seeds, the available compounds, the fired reactions and the
 * edges between selected nodes.
 */
class ScopeSelection : public tlp::BooleanAlgorithm {
public:
  PLUGININFORMATION("Scope selection", "Brevant Team", "21/11/2008",
                    "Selects the compounds and reactions the selected seed compounds can reach.", "1.0",
                    "Metabolic network")

  ScopeSelection(const tlp::PluginContext *context) : tlp::BooleanAlgorithm(context) {
    addInParameter<tlp::BooleanProperty>(SEEDS_PARAMETER, "The seed compounds of the scope.",
                                         "viewSelection", false);
  }

  bool check(std::string &error) override {
    if (!reactions.read(graph, error))
      return false;
    tlp::BooleanProperty *seeds = nullptr;
    if (dataSet != nullptr)
      dataSet->get(SEEDS_PARAMETER, seeds);
    if (seeds == nullptr && graph->existProperty("viewSelection"))
      seeds = dynamic_cast<tlp::BooleanProperty *>(graph->getProperty("viewSelection"));
    seedCompounds.clear();
    if (seeds != nullptr)
      for (const tlp::node &c : reactions.compounds())
        if (seeds->getNodeValue(c))
          seedCompounds.insert(c);
    if (seedCompounds.empty()) {
      error = "No seed compound is selected: select the compounds the scope starts from.";
      return false;
    }
    return true;
  }

  bool run() override {
    std::set<tlp::node> available(seedCompounds);
    const std::vector<MetabolicReaction> &all = reactions.reactions();
    std::vector<bool> fired(all.size(), false);
    const auto allAvailable = [&available](const std::vector<tlp::node> &side) {
      if (side.empty())
        return false;
      for (const tlp::node &c : side)
        if (available.count(c) == 0)
          return false;
      return true;
    };
    bool changed = true;
    // Each round fires at least one reaction, so there are at most as many
    // rounds as reactions, plus the last one that fires nothing.
    const int rounds = int(all.size()) + 1;
    int round = 0;
    while (changed) {
      changed = false;
      if (pluginProgress != nullptr &&
          pluginProgress->progress(std::min(++round, rounds), rounds) != tlp::TLP_CONTINUE) {
        // Stopped: the scope reached so far is the answer.
        if (pluginProgress->state() == tlp::TLP_CANCEL)
          return false;
        break;
      }
      for (unsigned int r = 0; r < all.size(); ++r) {
        if (fired[r])
          continue;
        const MetabolicReaction &reaction = all[r];
        if (allAvailable(reaction.reactants) ||
            (reaction.reversible && allAvailable(reaction.products))) {
          fired[r] = true;
          changed = true;
          available.insert(reaction.reactants.begin(), reaction.reactants.end());
          available.insert(reaction.products.begin(), reaction.products.end());
        }
      }
    }
    result->setAllNodeValue(false);
    result->setAllEdgeValue(false);
    for (const tlp::node &c : available)
      result->setNodeValue(c, true);
    for (unsigned int r = 0; r < all.size(); ++r)
      if (fired[r])
        result->setNodeValue(all[r].node, true);
    for (const tlp::edge &e : graph->edges()) {
      const std::pair<tlp::node, tlp::node> &ends = graph->ends(e);
      if (result->getNodeValue(ends.first) && result->getNodeValue(ends.second))
        result->setEdgeValue(e, true);
    }
    return true;
  }

private:
  MetabolicReactions reactions;
  std::set<tlp::node> seedCompounds;
};

PLUGIN(ScopeSelection)
