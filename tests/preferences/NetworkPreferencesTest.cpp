// Preferences and algorithm runs on an imported network (the shipped model),
// through the network model that the controller hands them.
#include <tulip/BooleanProperty.h>
#include <tulip/DoubleProperty.h>

#include "../graphmodel/NetworkTestDocument.h"
#include "PreferencesTestSupport.h"
#include "VelmoraVizAlgorithmTools.h"
#include "VelmoraVizPropertyDialog.h"

namespace {

// Deriving from SettingsTest makes these runs start from an empty settings store.
class NetworkPreferences : public SettingsTest {};

TEST_F(NetworkPreferences, runsAndResetOnTheNetworkModel) {
  nettest::Document document;
  std::unique_ptr<MetabolicNetworkGraphRoot> network = document.network();
  ASSERT_NE(network, nullptr);
  // The unique_ptr keeps ownership; this is a plain view of the same graph. The dialog declared
  // further down is destroyed before the network, as locals go in reverse order.
  tlp::Graph *graph = network.get();
  RecordedMessages messages;

  EXPECT_TRUE(VelmoraVizAlgorithmTools::changeProperty<tlp::DoubleProperty>(graph, nullptr, "Degree",
                                                                            "viewMetric", false, true));
  tlp::DoubleProperty *metric = graph->getProperty<tlp::DoubleProperty>("viewMetric");
  const tlp::node first = graph->getOneNode();
  // One node is enough to show that the measure was written to "viewMetric": its value must equal
  // the degree the graph itself reports.
  EXPECT_EQ(metric->getNodeValue(first), graph->deg(first));

  EXPECT_TRUE(VelmoraVizAlgorithmTools::changeProperty<tlp::BooleanProperty>(
      graph, nullptr, "Choke points selection", "viewSelection", false, true));
  tlp::BooleanProperty *selection = graph->getProperty<tlp::BooleanProperty>("viewSelection");
  tlp::BooleanProperty *isReaction = graph->getProperty<tlp::BooleanProperty>("reaction");
  unsigned int selected = 0;
  for (const tlp::node &n : graph->nodes())
    if (selection->getNodeValue(n)) {
      ++selected;
      EXPECT_TRUE(isReaction->getNodeValue(n));
    }
  // Without this check an empty selection would pass the loop above unnoticed.
  EXPECT_GT(selected, 0u);
  EXPECT_TRUE(messages.titles.empty());

  VelmoraVizPropertyDialog dialog;
  dialog.setMetabolicGraph(graph);
  EXPECT_EQ(dialog.getCompoundLabelPropertyName(), "name");
  // The comparison includes the order of the names. As a reset drops names that a graph lacks, it
  // also shows that the imported network has these properties.
  EXPECT_EQ(dialog.getCompoundProperties(), MetabolicNetworkGraph::CompoundsPropertiesNames);
  EXPECT_EQ(dialog.getReactionProperties(), MetabolicNetworkGraph::ReactionsPropertiesNames);
}

} // namespace
