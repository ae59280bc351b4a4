// Algorithm menus and property algorithm runs.
#include <QAction>
#include <QMenu>

#include <tulip/BooleanProperty.h>
#include <tulip/ColorProperty.h>
#include <tulip/DoubleProperty.h>
#include <tulip/Graph.h>
#include <tulip/IntegerProperty.h>

#include "ParameterDialog.h"
#include "PreferencesTestSupport.h"
#include "VelmoraVizAlgorithmTools.h"

using namespace VelmoraVizAlgorithmTools;

namespace {

// Lists one level of a menu in order, with sub-menus in brackets, so that "[Top]" cannot be taken
// for an action named "Top". It does not go down into them.
QStringList actionTexts(QMenu *menu) {
  QStringList texts;
  for (QAction *action : menu->actions())
    texts << (action->menu() != nullptr ? QStringLiteral("[") + action->text() + QStringLiteral("]")
                                        : action->text());
  return texts;
}

// Counts the entries that can be chosen at any depth: a sub-menu adds what it contains, not
// itself, and an empty one adds 0.
int countActions(QMenu *menu) {
  int count = 0;
  for (QAction *action : menu->actions())
    count += action->menu() != nullptr ? countActions(action->menu()) : 1;
  return count;
}

TEST(AlgorithmMenus, aGroupLevelReusesTheSubMenuOfThatNameWhereverItWasMade) {
  QMenu menu;
  // Shared by the three insertions below: the sub-menus made so far are remembered here, which is
  // how a later call finds one again wherever it hangs.
  std::vector<QMenu *> groupMenus;
  unsigned int count = 0;
  // "::" separates the levels, so this makes "Top" in the menu, "Inner" inside it, and puts the
  // action there.
  insertInMenu(menu, "first", "Top::Inner", groupMenus, count);
  // "Inner" alone names no parent, yet the one below "Top" is reused instead of a second one being
  // made in the menu itself.
  insertInMenu(menu, "second", "Inner", groupMenus, count);
  insertInMenu(menu, "plain", "", groupMenus, count);
  // Two is the number of sub-menus made, "Top" and "Inner", not that of the three entries
  // inserted.
  EXPECT_EQ(count, 2u);
  EXPECT_EQ(actionTexts(&menu), (QStringList{"[Top]", "plain"}));
  QMenu *top = menu.actions()[0]->menu();
  ASSERT_EQ(top->actions().size(), 1);
  QMenu *inner = top->actions()[0]->menu();
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(inner->objectName(), QStringLiteral("Inner"));
  EXPECT_EQ(actionTexts(inner), (QStringList{"first", "second"}));
}

TEST(AlgorithmMenus, aListGivesItsKnownNamesInItsOrderWithoutGroups) {
  QMenu menu;
  // "Circular" is registered, but as a layout, so it is left out like the unknown name. The other
  // two keep the order given, where sorting would put "Degree" first.
  buildPropertyMenuFromAlgorithmList<tlp::DoubleType, tlp::DoubleType, tlp::DoubleAlgorithm>(
      menu, {"Eccentricity", "No Such Measure", "Circular", "Degree"}, false);
  EXPECT_EQ(actionTexts(&menu), (QStringList{"Eccentricity", "Degree"}));

  QMenu empty;
  buildPropertyMenuFromAlgorithmList<tlp::SizeType, tlp::SizeType, tlp::SizeAlgorithm>(empty, {}, true);
  EXPECT_TRUE(empty.actions().isEmpty());

  ScopedPlugin grouped("Test Grouped Measure", "measure");
  QMenu withGroups;
  // With groups asked for, the action goes into a sub-menu named after its group, and the top
  // level shows just that sub-menu.
  buildPropertyMenuFromAlgorithmList<tlp::DoubleType, tlp::DoubleType, tlp::DoubleAlgorithm>(
      withGroups, {"Test Grouped Measure"}, true);
  EXPECT_EQ(actionTexts(&withGroups), (QStringList{"[Test]"}));
}

TEST(AlgorithmMenus, aKindMenuOffersEveryRegisteredPluginOnce) {
  QMenu menu;
  fillPropertyMenu<tlp::DoubleType, tlp::DoubleType, tlp::DoubleAlgorithm>(menu);
  // The names the menu must offer, taken from the registry for the same kind. The integer
  // algorithm looked for below must be absent, although it computes numbers too.
  const std::vector<std::string> all = algorithmList<tlp::DoubleType, tlp::DoubleType, tlp::DoubleAlgorithm>();
  EXPECT_TRUE(std::is_sorted(all.begin(), all.end()));
  EXPECT_NE(std::find(all.begin(), all.end(), "Degree"), all.end());
  EXPECT_EQ(std::find(all.begin(), all.end(), "Choke Points Computation"), all.end());
  // Actions are counted through all the group sub-menus, so a plug-in offered twice or left out
  // would break the equality.
  EXPECT_EQ(countActions(&menu), int(all.size()));
}

// Each test gets a star: nodes[0] is joined to the three other nodes, which have no edges between
// them. The degrees are therefore 3 in the centre and 1 elsewhere.
class PropertyRun : public ::testing::Test {
protected:
  void SetUp() override {
    graph = tlp::newGraph();
    for (int i = 0; i < 4; ++i)
      nodes.push_back(graph->addNode());
    graph->addEdge(nodes[0], nodes[1]);
    graph->addEdge(nodes[0], nodes[2]);
    graph->addEdge(nodes[0], nodes[3]);
  }
  // Deleting the root graph also deletes its properties and sub-graphs, so the tests free none of
  // those they make.
  void TearDown() override {
    delete graph;
  }
  tlp::Graph *graph = nullptr;
  std::vector<tlp::node> nodes;
  // Collects the title and text of each message during a test. The counts add up over all the runs
  // of one test, and an empty list means that nothing was reported.
  RecordedMessages messages;
};

TEST_F(PropertyRun, aMeasureIsComputedIntoANewLocalPropertyAsOneUndoStep) {
  ASSERT_FALSE(graph->existProperty("degree"));
  // The first of the two flags asks for the parameter dialog; with false the run starts at once.
  EXPECT_TRUE(changeProperty<tlp::DoubleProperty>(graph, nullptr, "Degree", "degree", false, true));
  ASSERT_TRUE(graph->existLocalProperty("degree"));
  tlp::DoubleProperty *metric = graph->getProperty<tlp::DoubleProperty>("degree");
  EXPECT_EQ(metric->getNodeValue(nodes[0]), 3);
  EXPECT_EQ(metric->getNodeValue(nodes[1]), 1);
  EXPECT_TRUE(messages.titles.empty());
  // A single pop takes back the values and the property itself, since the run created it.
  graph->pop();
  EXPECT_FALSE(graph->existProperty("degree"));
}

TEST_F(PropertyRun, aFailingRunShowsTheErrorAndLeavesTheGraphAsItWas) {
  ScopedPlugin failing("Test Failing Measure", "failing measure");
  EXPECT_FALSE(changeProperty<tlp::DoubleProperty>(graph, nullptr, "Test Failing Measure", "viewInt2",
                                                   false, true));
  ASSERT_EQ(messages.titles.size(), 1u);
  EXPECT_EQ(messages.titles[0], QStringLiteral("Tulip Algorithm Check Failed"));
  EXPECT_EQ(messages.texts[0], QStringLiteral("Test Failing Measure:\nbroken on purpose"));
  EXPECT_FALSE(graph->existProperty("viewInt2"));
  // The undo step of the failed run is gone too; otherwise the user's next undo would appear to do
  // nothing.
  EXPECT_FALSE(graph->canPop());

  // The integer stand-in needs a metabolic network: this graph is none.
  EXPECT_FALSE(changeProperty<tlp::IntegerProperty>(graph, nullptr, "Choke Points Computation", "viewInt",
                                                    false, true));
  EXPECT_EQ(messages.titles.size(), 2u);
  EXPECT_FALSE(graph->existProperty("viewInt"));
}

TEST_F(PropertyRun, aRunOnASubGraphWritesOnlyItsOwnElements) {
  ScopedPlugin red("Test Red", "color");
  const tlp::Color blue(0, 0, 255, 255), green(0, 255, 0, 255), red_(255, 0, 0, 255);
  tlp::ColorProperty *color = graph->getLocalProperty<tlp::ColorProperty>("viewColor");
  color->setAllNodeValue(blue);
  color->setAllEdgeValue(blue);
  // Nodes 2 and 3 both lie outside the scope but store their colours differently: nodes[2] has
  // just the default blue, nodes[3] a value of its own. A run that reset the whole property would
  // lose one or the other.
  color->setNodeValue(nodes[3], green);
  // This edge ends at nodes[3], which the scope lacks, so the run must not touch it.
  const tlp::edge outside = graph->existEdge(nodes[0], nodes[3]);
  color->setEdgeValue(outside, green);
  tlp::Graph *scope = graph->addSubGraph("scope");
  scope->addNode(nodes[0]);
  scope->addNode(nodes[1]);
  // The edge goes in after both its ends, as a sub-graph can only take an edge whose nodes it
  // already holds.
  scope->addEdge(graph->existEdge(nodes[0], nodes[1]));
  EXPECT_TRUE(changeProperty<tlp::ColorProperty>(scope, nullptr, "Test Red", "viewColor", false, true));
  // The scope inherits the root's property, and the run writes through it: no local copy appears
  // that would hide the root's colours from the scope.
  EXPECT_FALSE(scope->existLocalProperty("viewColor"));
  EXPECT_EQ(color->getNodeValue(nodes[0]), red_);
  EXPECT_EQ(color->getNodeValue(nodes[1]), red_);
  // Outside the scope every value stays: colours set one by one and the default alike.
  EXPECT_EQ(color->getNodeValue(nodes[3]), green);
  EXPECT_EQ(color->getNodeValue(nodes[2]), blue);
  EXPECT_EQ(color->getEdgeValue(outside), green);
  EXPECT_EQ(color->getEdgeValue(graph->existEdge(nodes[0], nodes[2])), blue);
}

TEST_F(PropertyRun, cancelledRunsAndRefusedTargetsChangeNothing) {
  tlp::IntegerProperty *ints = graph->getLocalProperty<tlp::IntegerProperty>("viewInt");
  // A value set beforehand shows that the cancelled run leaves an existing property as it was, not
  // merely that it creates none.
  ints->setAllNodeValue(3);
  {
    ScopedPlugin cancelling("Test Cancelling", "cancelling integer");
    EXPECT_FALSE(
        changeProperty<tlp::IntegerProperty>(graph, nullptr, "Test Cancelling", "viewInt", false, true));
  }
  EXPECT_EQ(ints->getNodeValue(nodes[0]), 3);
  // Cancelling is the user's choice and no error: the run returns false as a failure does, but
  // shows no message.
  EXPECT_TRUE(messages.titles.empty());

  // The parameter dialog cancelled: no undo step, no property.
  tlp::ParameterDialog::ExecHook previous =
      tlp::ParameterDialog::setExecHook([](tlp::ParameterDialog &) { return int(QDialog::Rejected); });
  // With the dialog flag true the run asks for parameters first; the hook answers "rejected" in
  // place of a user.
  EXPECT_FALSE(changeProperty<tlp::DoubleProperty>(graph, nullptr, "Degree", "degree", true, true));
  // The hook is shared by all dialogs, so the previous one is put back before anything else runs.
  // The check above is an EXPECT, which lets the test reach this line even when it fails.
  tlp::ParameterDialog::setExecHook(previous);
  EXPECT_FALSE(graph->existProperty("degree"));
  EXPECT_TRUE(messages.titles.empty());

  // A property of that name holding values of another kind is not overwritten.
  graph->getLocalProperty<tlp::DoubleProperty>("viewSize2")->setAllNodeValue(5);
  EXPECT_FALSE(changeProperty<tlp::IntegerProperty>(graph, nullptr, "Choke Points Computation", "viewSize2", false,
                                                    true));
  // Exactly one message, because the two cancelled runs before it added none.
  EXPECT_EQ(messages.titles.size(), 1u);
  EXPECT_EQ(graph->getProperty<tlp::DoubleProperty>("viewSize2")->getNodeValue(nodes[0]), 5);
}

} // namespace
