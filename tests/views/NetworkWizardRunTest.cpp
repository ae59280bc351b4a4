// The network-view wizard while its layout runs: it cannot be dismissed
// (Escape and its close button cancel the run), "Stop" answers while the
// plug-in still runs and leaves a drawing, and the progress panel moves
// while a plug-in that reports nothing runs.
#include "RunProbes.h"
#include "ViewManagerTestSupport.h"

#include "BlockingLayout.h"
#include "DrawableNetworkWizardPage.h"
#include "LayoutFactoriesManagerWidget.h"
#include "LayoutOnCopy.h"
#include "LayoutRun.h"
#include "NetworkViewCreationWizard.h"
#include "TestSupport.h"
#include "VelmoraVizConstants.h"
#include "VelmoraVizViewManager.h"

#include <QAbstractButton>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include <tulip/LayoutProperty.h>

#include <gtest/gtest.h>

#include <cmath>

using vvtest::BlockingLayout;
using vvtest::Every;

namespace {

// Counts the Paint events delivered to the widgets it is installed on as an event filter, as one
// sum: six paints of the label and four of the bar make ten.
struct PaintCounter : QObject {
  int paints = 0;
  bool eventFilter(QObject *, QEvent *event) override {
    if (event->type() == QEvent::Paint)
      ++paints;
    // False lets the event go on to the widget, which still paints; true would swallow it.
    return false;
  }
};

// Drives the real wizard through a manager attached to a test workspace. The state of
// BlockingLayout is static and outlives a test, so the constructor resets it and the destructor
// lets a blocked plug-in go.
class NetworkWizardRunTest : public ::testing::Test {
protected:
  NetworkWizardRunTest() : manager(new VelmoraVizViewManager(nullptr)) {
    manager->attachMainWindow(workspace.facade());
    BlockingLayout::reset();
  }
  ~NetworkWizardRunTest() override {
    // Comes before the views are closed, and also runs when an ASSERT left the test early with the
    // plug-in still blocked.
    BlockingLayout::releaseAndWait();
    manager->closeAllViews();
  }
  std::unique_ptr<NetworkViewCreationWizard> openWizard() {
    std::unique_ptr<NetworkViewCreationWizard> wizard(
        new NetworkViewCreationWizard(manager.get(), {BlockingLayout::NAME}, {}, nullptr));
    wizard->prepareNetworkWizard(net.network.get());
    wizard->show();
    return wizard;
  }
  // The cast gives null for a page of another type, and the tests use the result unchecked: the
  // configuration page has to be a DrawableNetworkWizardPage.
  static DrawableNetworkWizardPage *pageOf(NetworkViewCreationWizard &wizard) {
    return dynamic_cast<DrawableNetworkWizardPage *>(wizard.getConfigurationPage());
  }
  tlp::LayoutProperty *layout() const {
    return net.drawingGraph->getLocalProperty<tlp::LayoutProperty>(VIEWLAYOUT);
  }
  // The order is that of nodes(), so two results compare node by node as long as the graph keeps
  // its nodes.
  std::vector<tlp::Coord> positions() const {
    std::vector<tlp::Coord> result;
    for (tlp::node n : net.drawingGraph->nodes())
      result.push_back(layout()->getNodeValue(n));
    return result;
  }
  // A drawing the user had before: the nodes on a circle.
  void drawOnACircle() const {
    const std::vector<tlp::node> &nodes = net.drawingGraph->nodes();
    // Each node gets a point of its own: of four nodes, node 1 has the angle pi/2 and lies at
    // about (0, 50).
    for (size_t i = 0; i < nodes.size(); ++i) {
      const double angle = 2 * M_PI * i / nodes.size();
      layout()->setNodeValue(nodes[i], tlp::Coord(50 * std::cos(angle), 50 * std::sin(angle), 0));
    }
  }
  std::string statusMessage() {
    return workspace.window.statusBar()->currentMessage().toStdString();
  }

  // Members are destroyed in reverse order: the manager goes first, while the workspace it is
  // attached to and the network still exist.
  TestNetwork net;
  TestWorkspace workspace;
  std::unique_ptr<VelmoraVizViewManager> manager;
};

} // namespace

TEST_F(NetworkWizardRunTest, EscapeAndTheCloseButtonCancelTheRunAndTheWizardStays) {
  ASSERT_FALSE(net.drawingGraph->isEmpty());
  drawOnACircle();
  const std::vector<tlp::Coord> before = positions();
  auto wizard = openWizard();
  bool pressed = false, visibleAfterEscape = false, closeRefused = false, visibleAfterClose = false;
  tlp::ProgressState stateAfter = tlp::TLP_CONTINUE;
  // Has to be running before "Finish" is clicked: click() returns only after the run, so the keys
  // are pressed from a timer that fires inside it.
  Every presser(10, [&]() {
    if (pressed || !BlockingLayout::blocked())
      return;
    // Set before the events are sent, so that a later tick cannot send them again.
    pressed = true;
    QTest::keyClick(wizard.get(), Qt::Key_Escape);
    visibleAfterEscape = wizard->isVisible();
    // QWidget::close() returns false when the widget ignores the close event, which is how the
    // wizard refuses.
    closeRefused = !wizard->close();
    visibleAfterClose = wizard->isVisible();
    stateAfter = pageOf(*wizard)->getProgressWidget()->state();
  });
  wizard->button(QWizard::FinishButton)->click();
  const bool endedWhileBlocked = BlockingLayout::endedWhileBlocked();

  ASSERT_TRUE(pressed);
  EXPECT_TRUE(visibleAfterEscape);
  EXPECT_TRUE(closeRefused);
  EXPECT_TRUE(visibleAfterClose);
  EXPECT_EQ(tlp::TLP_CANCEL, stateAfter);
  EXPECT_TRUE(endedWhileBlocked);
  // A cancelled run completes with what the factory returns: the drawing
  // graph with its drawing of before, and the wizard is accepted.
  EXPECT_EQ(QDialog::Accepted, wizard->result());
  EXPECT_EQ(net.drawingGraph, wizard->getGraph());
  EXPECT_EQ(before, positions());
  EXPECT_EQ(vvplatform::LAYOUT_CANCELLED_KEPT, statusMessage());
}

TEST_F(NetworkWizardRunTest, StopAnswersWhileThePluginRunsAndLeavesADrawing) {
  // The second case has no drawing to go back to, as all nodes share one point, so the stop has to
  // end on a grid.
  const struct {
    const char *name;
    bool drawnBefore;
    std::string said;
  } cases[] = {{"a drawing before", true, vvplatform::LAYOUT_STOPPED_KEPT},
               {"every node at one point before", false, LAYOUT_STOPPED_ON_GRID}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    // The constructor's reset served the first case only; the second needs its own.
    BlockingLayout::reset();
    // Clears what the case before left: without it the second case would start from the first
    // one's circle.
    layout()->setAllNodeValue(tlp::Coord(0, 0, 0));
    if (c.drawnBefore)
      drawOnACircle();
    const std::vector<tlp::Coord> before = positions();
    auto wizard = openWizard();
    bool pressed = false;
    Every presser(10, [&]() {
      if (pressed || !BlockingLayout::blocked())
        return;
      pressed = true;
      // Clicks the panel's button instead of calling stop() on the progress, so the button's
      // connection is tested too.
      pageOf(*wizard)->getProgressWidget()->getStopButton()->click();
    });
    wizard->button(QWizard::FinishButton)->click();
    EXPECT_TRUE(pressed);
    EXPECT_TRUE(BlockingLayout::endedWhileBlocked());
    EXPECT_EQ(QDialog::Accepted, wizard->result());
    EXPECT_EQ(c.said, statusMessage());
    EXPECT_TRUE(vvplatform::isUsableDrawing(net.drawingGraph, layout()));
    if (c.drawnBefore)
      EXPECT_EQ(before, positions());
    ASSERT_TRUE(BlockingLayout::releaseAndWait());
  }
}

TEST_F(NetworkWizardRunTest, TheProgressPanelMovesWhileAPluginThatReportsNothingRuns) {
  auto wizard = openWizard();
  PaintCounter counter;
  bool watching = false, busy = false;
  int paintsWhileBlocked = 0;
  QString comment;
  Every watcher(10, [&]() {
    if (!BlockingLayout::blocked())
      return;
    PluginProgressWidget *panel = pageOf(*wizard)->getProgressWidget();
    // The first tick that finds the plug-in blocked only installs the filters, so paints from
    // before the block are not counted.
    if (!watching) {
      watching = true;
      panel->getCommentLabel()->installEventFilter(&counter);
      panel->getProgressBar()->installEventFilter(&counter);
      return;
    }
    paintsWhileBlocked = counter.paints;
    if (paintsWhileBlocked >= 10) {
      // Text and range are read before the release, while the run is still busy; a bar from 0 to 0
      // is Qt's busy indicator.
      comment = panel->getCommentLabel()->text();
      busy = panel->getProgressBar()->minimum() == 0 && panel->getProgressBar()->maximum() == 0;
      BlockingLayout::release();
    }
  });
  wizard->button(QWizard::FinishButton)->click();
  EXPECT_GE(paintsWhileBlocked, 10);
  EXPECT_TRUE(busy);
  // The text has the form: Running "Blocking Test Layout" (3 s). The seconds vary, so only its
  // start and its end are compared.
  EXPECT_TRUE(comment.contains(QString("Running \"%1\" (").arg(BlockingLayout::NAME)))
      << comment.toStdString();
  EXPECT_TRUE(comment.endsWith(" s)")) << comment.toStdString();
  // The run went on to its end: the plug-in's line.
  EXPECT_EQ(QDialog::Accepted, wizard->result());
  EXPECT_EQ(tlp::Coord(10, 0, 0), layout()->getNodeValue(net.drawingGraph->nodes()[1]));
  // A run that was neither stopped nor cancelled leaves no message.
  EXPECT_EQ("", statusMessage());
}

TEST_F(NetworkWizardRunTest, AStoppedGemRunOfADisconnectedNetworkNeverLeavesEveryNodeAtOnePoint) {
  // One large part and forty parts of twenty nodes more in the network,
  // every node at one point, as after an import.
  for (int part = 0; part < 41; ++part) {
    // Each part is a chain without links to the others: 1500 nodes with 1499 edges, then forty
    // times 20 nodes with 19 edges, 2300 nodes added in all.
    std::vector<tlp::node> nodes;
    net.root->addNodes(part == 0 ? 1500 : 20, nodes);
    std::vector<tlp::edge> edges;
    for (size_t i = 1; i < nodes.size(); ++i)
      edges.push_back(net.root->addEdge(nodes[i - 1], nodes[i]));
    // The elements are made in the root and then added to the sub-graph, nodes before the edges
    // that join them.
    net.networkGraph->addNodes(nodes);
    net.networkGraph->addEdges(edges);
  }
  ASSERT_EQ(net.networkGraph->numberOfNodes(), net.drawingGraph->numberOfNodes());
  std::unique_ptr<NetworkViewCreationWizard> wizard(
      new NetworkViewCreationWizard(manager.get(), {"GEM (Frick)"}, {}, nullptr));
  wizard->prepareNetworkWizard(net.network.get());
  wizard->show();
  // The wizard is given "GEM (Frick)" but lists it under its factory's name; this makes sure that
  // "Finish" runs GEM.
  ASSERT_EQ("Gem Frick 2D Layout", pageOf(*wizard)->getFactoriesWidget()->selectedFactoryName());
  // "Stop" as soon as GEM reports a step.
  bool pressed = false;
  Every presser(1, [&]() {
    PluginProgressWidget *panel = pageOf(*wizard)->getProgressWidget();
    // A busy bar has the maximum 0, so the press waits for a bar with a real range.
    if (pressed || panel == nullptr || panel->getProgressBar()->maximum() <= 0)
      return;
    pressed = true;
    panel->getStopButton()->click();
  });
  wizard->button(QWizard::FinishButton)->click();
  ASSERT_TRUE(pressed);
  EXPECT_EQ(QDialog::Accepted, wizard->result());
  EXPECT_TRUE(vvplatform::isUsableDrawing(net.drawingGraph, layout()));
  // Whether GEM had reached a drawing or the grid was used depends on when the stop arrives, so
  // only the presence of a message is checked.
  EXPECT_NE("", statusMessage());
}
