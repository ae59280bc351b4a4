#include <tulip/BooleanProperty.h>
#include <tulip/PropertyAlgorithm.h>

#include "MetabolicReactions.h"

/**
 * "Choke points selection": selects the reactions of a metabolic network that
 * alone consume or alone produce at least one compound; nothing else is
 * selected.
 */
class ChokePointsSelection : public tlp::BooleanAlgorithm {
public:
  PLUGININFORMATION("Choke points selection", "Brevant Team", "21/11/2008",
                    "Selects the reactions that alone consume or produce a compound.", "1.0",
                    "Metabolic network")

  ChokePointsSelection(const tlp::PluginContext *context) : tlp::BooleanAlgorithm(context) {}

  bool check(std::string &error) override {
    return reactions.read(graph, error);
  }

  bool run() override {
    result->setAllNodeValue(false);
    result->setAllEdgeValue(false);
    const std::vector<unsigned int> counts = reactions.chokePointCounts();
    for (unsigned int r = 0; r < counts.size(); ++r)
      if (counts[r] > 0)
        result->setNodeValue(reactions.reactions()[r].node, true);
    return true;
  }

private:
  MetabolicReactions reactions;
};

PLUGIN(ChokePointsSelection)
