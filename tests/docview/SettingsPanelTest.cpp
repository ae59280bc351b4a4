/*
 * Drives the settings panel without showing it, by changing its child widgets and reading their
 * state back. One test covers the starting values, the animation switch and the Apply button; the
 * other covers the list of graph properties.
 */
#include "DocumentViewPropertiesWidget.h"

#include <QSignalSpy>

#include <tulip/DoubleProperty.h>
#include <tulip/Graph.h>
#include <tulip/StringProperty.h>

#include <gtest/gtest.h>

#include <memory>

TEST(SettingsPanel, InitialStateAndAnimationSwitch) {
  DocumentViewPropertiesWidget panel;
  EXPECT_EQ(panel.windowTitle(), "Document View Properties");
  EXPECT_TRUE(panel.isUrl->isChecked());
  EXPECT_TRUE(panel.animationCheckBox->isChecked());
  EXPECT_EQ(panel.animationStepsSpinBox->value(), 2);
  EXPECT_EQ(panel.applyPushButton->text(), "Apply");

  // 5 differs from the initial 2, so the last check can tell a kept value from one reset by
  // switching off and on.
  panel.animationStepsSpinBox->setValue(5);
  panel.animationCheckBox->setChecked(false);
  EXPECT_FALSE(panel.animationStepsLabel->isEnabled());
  EXPECT_FALSE(panel.animationStepsSpinBox->isEnabled());
  panel.animationCheckBox->setChecked(true);
  EXPECT_TRUE(panel.animationStepsSpinBox->isEnabled());
  EXPECT_EQ(panel.animationStepsSpinBox->value(), 5);

  // Nothing changes between the two clicks, yet each one is reported.
  QSignalSpy spy(&panel, SIGNAL(propertiesUpdated()));
  panel.applyPushButton->click();
  panel.applyPushButton->click();
  EXPECT_EQ(spy.count(), 2);
}

TEST(SettingsPanel, ListsStringPropertiesAndReportsTheChoice) {
  // The graph is declared before the panel and so is destroyed after it, which keeps the pointer
  // given to the panel valid.
  std::unique_ptr<tlp::Graph> graph(tlp::newGraph());
  graph->addNode();
  graph->getProperty<tlp::StringProperty>("url");
  graph->getProperty<tlp::StringProperty>("htmlPage");
  // A double property, there to be filtered out by the "string" type list.
  graph->getProperty<tlp::DoubleProperty>("weight");

  DocumentViewPropertiesWidget panel;
  panel.graphProperties->setWidgetParameters(graph.get(), {"string"}, false);
  std::vector<std::string> all = panel.graphProperties->getCompleteStringsList();
  EXPECT_NE(std::find(all.begin(), all.end(), "url"), all.end());
  EXPECT_NE(std::find(all.begin(), all.end(), "htmlPage"), all.end());
  EXPECT_EQ(std::find(all.begin(), all.end(), "weight"), all.end());
  EXPECT_TRUE(panel.graphProperties->getSelectedProperties().empty());

  std::vector<std::string> selected{"url"};
  panel.graphProperties->setOutputPropertiesList(selected);
  EXPECT_EQ(panel.graphProperties->getSelectedProperties(), selected);
}
