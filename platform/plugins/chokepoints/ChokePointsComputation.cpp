#include <tulip/IntegerProperty.h>
#include <tulip/PropertyAlgorithm.h>

#include "MetabolicReactions.h"

/**
 * "Choke Points Computation": for each reaction of a metabolic network, the
 * number of compounds that it alone consumes or it alone produces; 0 for
 * the other reactions, the compounds and the edges.  A reaction with a
 * count above 0 is a choke point: blocking it cuts off the consumption or
 * the production of those compounds.
 */
class ChokePointsComputation : public tlp::IntegerAlgorithm {
public:
  PLUGININFORMATION("Choke Points Computation", "Brevant Team", "21/11/2008",
                    "For each reaction, the number of compounds it alone consumes or produces.", "1.0",
                    "Metabolic network")

  ChokePointsComputation(const tlp::PluginContext *context) : tlp::IntegerAlgorithm(context) {}

  bool check(std::string &error) override {
    return reactions.read(graph, error);
  }

  bool run() override {
    result->setAllNodeValue(0);
    result->setAllEdgeValue(0);
    const std::vector<unsigned int> counts = reactions.chokePointCounts();
    for (unsigned int r = 0; r < counts.size(); ++r)
      result->setNodeValue(reactions.reactions()[r].node, counts[r]);
    return true;
  }

private:
  MetabolicReactions reactions;
};

PLUGIN(ChokePointsComputation)
