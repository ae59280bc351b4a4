// The search dialog: comparisons, selection modes.
#include "FindSelectionWidget.h"

#include <tulip/BooleanProperty.h>
#include <tulip/DoubleProperty.h>
#include <tulip/Graph.h>
#include <tulip/StringProperty.h>

#include <gtest/gtest.h>

#include <memory>

using namespace tlp;

namespace {
// Four named nodes, one edge and no selection yet. The position in n is what the expected vectors
// refer to: ATP, ADP, glucose, Glucose-6-P.
struct Network {
  std::unique_ptr<Graph> graph{newGraph()};
  std::vector<node> n;
  Network() {
    graph->addNodes(4, n);
    StringProperty *name = graph->getProperty<StringProperty>("name");
    DoubleProperty *mass = graph->getProperty<DoubleProperty>("mass");
    const char *names[] = {"ATP", "ADP", "glucose", "Glucose-6-P"};
    const double masses[] = {507.2, 427.2, 180.2, 260.1};
    for (int i = 0; i < 4; ++i) {
      name->setNodeValue(n[i], names[i]);
      mass->setNodeValue(n[i], masses[i]);
    }
    graph->addEdge(n[0], n[1]);
  }
  // Walks n and not the graph, so the flags keep the order of creation whatever order the graph
  // iterates in.
  std::vector<bool> selected() {
    BooleanProperty *s = graph->getProperty<BooleanProperty>("viewSelection");
    std::vector<bool> v;
    for (node x : n)
      v.push_back(s->getNodeValue(x));
    return v;
  }
};
} // namespace

TEST(FindSelectionWidget, SelectsWhatMatches) {
  struct Case {
    const char *property;
    FindSelectionWidget::Operator op;
    const char *value;
    bool regexp;
    std::vector<bool> expected;
  };
  using F = FindSelectionWidget;
  const std::vector<Case> cases = {
      {"name", F::EQUAL, "glucose", false, {false, false, true, false}}, // case-insensitive
      {"name", F::CONTAINS, "gluc", false, {false, false, true, true}},
      {"name", F::DIFFERENT, "ATP", false, {false, true, true, true}},
      {"name", F::EQUAL, "A.P", true, {true, true, false, false}},
      {"mass", F::GREATER, "300", false, {true, true, false, false}}, // numeric, not text
      {"mass", F::LESS_OR_EQUAL, "260.1", false, {false, false, true, true}},
  };
  // A new network for each case keeps the selection made by one search out of the next.
  for (const Case &c : cases) {
    Network net;
    FindSelectionWidget dialog(net.graph.get(), "name");
    EXPECT_EQ(dialog.propertyName(), "name");
    dialog.setPropertyName(c.property);
    dialog.setOperator(c.op);
    dialog.setValue(c.value);
    dialog.setRegularExpression(c.regexp);
    // accept() is expected to run the search itself; find() is not called here.
    dialog.accept();
    EXPECT_EQ(net.selected(), c.expected) << c.property << " " << c.value;
    // Counts the true flags, as each converts to 1. The edge must not be counted: for DIFFERENT
    // "ATP" the result is 3, although the edge's empty name differs too.
    int count = 0;
    for (bool b : c.expected)
      count += b;
    EXPECT_EQ(dialog.getNbItemsFound(), count) << c.value;
  }
}

// The selection starts as nodes 0 and 2. Adding the matches of "gluc", 2 and 3, gives 0, 2, 3;
// keeping only matches within it gives 2, 3; removing the last match leaves 3.
TEST(FindSelectionWidget, ModesCombineWithTheCurrentSelection) {
  Network net;
  BooleanProperty *s = net.graph->getProperty<BooleanProperty>("viewSelection");
  FindSelectionWidget dialog(net.graph.get(), "name");
  dialog.setOperator(FindSelectionWidget::CONTAINS);
  dialog.setValue("gluc");
  s->setNodeValue(net.n[0], true);
  s->setNodeValue(net.n[2], true);
  dialog.setMode(FindSelectionWidget::ADD_TO_SELECTION);
  dialog.find();
  EXPECT_EQ(net.selected(), (std::vector<bool>{true, false, true, true}));
  dialog.setMode(FindSelectionWidget::SELECT_IN_SELECTION);
  dialog.setValue("glucose");
  dialog.find();
  EXPECT_EQ(net.selected(), (std::vector<bool>{false, false, true, true}));
  dialog.setMode(FindSelectionWidget::REMOVE_FROM_SELECTION);
  // The operator is still CONTAINS, but "Glucose-6-P" with its capital G no longer matches
  // "glucose", so only node 2 is removed.
  dialog.setCaseSensitive(true);
  dialog.find();
  EXPECT_EQ(net.selected(), (std::vector<bool>{false, false, false, true}));
  // Without a graph the search finds nothing and returns 0.
  FindSelectionWidget none(nullptr, "name");
  EXPECT_EQ(none.find(), 0);
}
