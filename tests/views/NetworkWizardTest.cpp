// The network-view wizard: the layout chooser, the layout run with its
// progress panel, and the network's window before, during and after it.
#include "ViewManagerTestSupport.h"

#include "AlgorithmList.h"
#include "DrawableNetworkWizardPage.h"
#include "LayoutFactoriesManagerWidget.h"
#include "NetworkViewCreationWizard.h"
#include "TestSupport.h"
#include "VelmoraVizConstants.h"
#include "VelmoraVizViewManager.h"
#include "ViewMargins.h"
#include "WorkerThread.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QDeadlineTimer>
#include <QSettings>
#include <QThread>

#include <tulip/LayoutProperty.h>
#include <tulip/PluginProgress.h>
#include <tulip/PropertyAlgorithm.h>
#include <tulip/GlMainView.h>
#include <tulip/GlMainWidget.h>
#include <tulip/View.h>

#include <gtest/gtest.h>

using tlp::DataSet;

namespace {

// What the probe layout saw while it ran.
struct ProbeRecord {
  bool ran = false;
  tlp::Graph *shownDuringRun = nullptr;
  unsigned int shownNodes = 0;
  bool buttonsLocked = false;
  bool chooserHidden = false;
  bool progressShown = false;
  tlp::ProgressState stateAfterCancel = tlp::TLP_CONTINUE;
  int stepsDone = 0;
  // With countSetUps: how often the network's window was given the drawing
  // graph, and how often its scene was drawn, from the layout run on.
  int drawingGraphSets = 0;
  int sceneDraws = 0;
};
ProbeRecord probe;
VelmoraVizViewManager *probedManager = nullptr;
DrawableNetworkImpl *probedNetwork = nullptr;
NetworkViewCreationWizard *probedWizard = nullptr;
bool pressCancel = false;
bool countSetUps = false;

// A layout that looks around while it runs, may press "Cancel" of the
// progress panel, and lays the nodes on a line.
class WizardProbeLayout : public tlp::LayoutAlgorithm {
public:
  PLUGININFORMATION("Wizard Probe Layout", "Velmora Viz", "2026", "Test layout", "1.0", "")
  explicit WizardProbeLayout(const tlp::PluginContext *context) : tlp::LayoutAlgorithm(context) {}
  bool run() override {
    probe.ran = true;
    if (probedManager && probedNetwork)
      if (tlp::View *view = probedManager->retrieveViewForNetwork(probedNetwork)) {
        probe.shownDuringRun = view->graph();
        probe.shownNodes = view->graph() ? view->graph()->numberOfNodes() : 0;
        if (countSetUps) {
          tlp::Graph *drawing = probedNetwork->getDrawingGraph();
          QObject::connect(view, &tlp::View::graphSet, [drawing](tlp::Graph *g) {
            if (g == drawing)
              ++probe.drawingGraphSets;
          });
          if (auto *glView = dynamic_cast<tlp::GlMainView *>(view))
            QObject::connect(glView->getGlMainWidget(), &tlp::GlMainWidget::viewDrawn,
                             [] { ++probe.sceneDraws; });
        }
      }
    if (probedWizard) {
      probe.buttonsLocked = !probedWizard->button(QWizard::FinishButton)->isEnabled() &&
                            !probedWizard->button(QWizard::CancelButton)->isEnabled();
      auto *page = dynamic_cast<DrawableNetworkWizardPage *>(probedWizard->getConfigurationPage());
      if (page) {
        probe.chooserHidden = page->getFactoriesWidget()->isHidden();
        probe.progressShown = page->getProgressWidget() != nullptr;
        if (pressCancel && page->getProgressWidget()) {
          // Layouts run off the GUI thread: the press is queued to the
          // panel and reaches the run at one of its next reports.
          QMetaObject::invokeMethod(page->getProgressWidget()->getCancelButton(), "click",
                                    Qt::QueuedConnection);
          // This thread has no events of its own to handle: it looks at the
          // state until the press reached it.
          QDeadlineTimer deadline(vvtest::WAIT_LIMIT_MS);
          while (pluginProgress->state() == tlp::TLP_CONTINUE && !deadline.hasExpired())
            QThread::yieldCurrentThread();
        }
      }
    }
    int x = 0;
    for (const tlp::node &n : graph->nodes())
      result->setNodeValue(n, tlp::Coord(10.f * ++x, 5.f, 0.f));
    for (int step = 0; step < 4; ++step) {
      tlp::ProgressState state = pluginProgress->progress(step, 4);
      if (step == 0)
        probe.stateAfterCancel = state;
      probe.stepsDone = step + 1;
      if (state != tlp::TLP_CONTINUE)
        break;
    }
    return true;
  }
};
PLUGIN(WizardProbeLayout)

// Registered before the stand-in plug-ins are loaded, so that this binary's
// "Metabolic Network Layout" always fails.
int failingLayoutRuns = 0;
class FailingNetworkLayout : public tlp::Algorithm {
public:
  PLUGININFORMATION("Metabolic Network Layout", "Velmora Viz", "2026", "Fails", "0", "")
  explicit FailingNetworkLayout(const tlp::PluginContext *context) : tlp::Algorithm(context) {}
  bool run() override {
    ++failingLayoutRuns;
    return false;
  }
};
PLUGIN(FailingNetworkLayout)

class NetworkWizardTest : public ::testing::Test {
protected:
  NetworkWizardTest() : manager(new VelmoraVizViewManager(nullptr)) {
    manager->attachMainWindow(workspace.facade());
    net.drawingGraph->setAttribute(GRAPHNAMEATTRIBUTE, std::string("central metabolism"));
    probe = ProbeRecord();
    probedManager = manager.get();
    probedNetwork = net.network.get();
    pressCancel = false;
    countSetUps = false;
  }
  ~NetworkWizardTest() override {
    probedWizard = nullptr;
    probedManager = nullptr;
    manager->closeAllViews();
    EXPECT_TRUE(vvtest::settle());
  }
  // Shows the wizard on the network without its modal loop, as the user sees it.
  std::unique_ptr<NetworkViewCreationWizard> openWizard(const std::vector<std::string> &layouts) {
    std::unique_ptr<NetworkViewCreationWizard> wizard(
        new NetworkViewCreationWizard(manager.get(), layouts, {}, nullptr));
    wizard->prepareNetworkWizard(net.network.get());
    wizard->show();
    probedWizard = wizard.get();
    return wizard;
  }
  // Without a preferences dialog the lists come from the user's settings:
  // a private settings folder naming the probe layout only.
  static void settingsWithTheProbeLayoutOnly() {
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, vvtest::tempDir());
    AlgorithmList lists;
    lists.setLayoutPlugins({"Wizard Probe Layout"});
    lists.setGeneralPlugins({});
    lists.save();
  }
  static DrawableNetworkWizardPage *pageOf(NetworkViewCreationWizard &wizard) {
    return dynamic_cast<DrawableNetworkWizardPage *>(wizard.getConfigurationPage());
  }

  TestNetwork net;
  TestWorkspace workspace;
  std::unique_ptr<VelmoraVizViewManager> manager;
};

} // namespace

TEST_F(NetworkWizardTest, TheChooserStartsOnFm3WhenItIsListed) {
  auto withFm3 = openWizard({"Circular", "FM^3 (OGDF)", "Wizard Probe Layout"});
  EXPECT_EQ("Metabolic network view wizard", withFm3->windowTitle());
  EXPECT_EQ(METABOLICNETWORKVIEW, withFm3->getViewName());
  EXPECT_EQ(1, withFm3->pageIds().size());
  ASSERT_NE(nullptr, pageOf(*withFm3));
  EXPECT_EQ("Choose the layout to use", pageOf(*withFm3)->title());
  EXPECT_EQ("FM3 Layout (fast)", pageOf(*withFm3)->getFactoriesWidget()->selectedFactoryName());

  auto without = openWizard({"Wizard Probe Layout", "Circular"});
  EXPECT_EQ("Circular", pageOf(*without)->getFactoriesWidget()->selectedFactoryName());
}

TEST_F(NetworkWizardTest, FinishLaysTheNetworkOutAndShowsItInANewWindow) {
  auto wizard = openWizard({"Wizard Probe Layout"});
  EXPECT_FALSE(manager->existViewForNetwork(net.network.get()));
  wizard->button(QWizard::FinishButton)->click();
  EXPECT_EQ(QDialog::Accepted, wizard->result());
  ASSERT_TRUE(probe.ran);

  // During the run: an empty graph in the new window, the buttons locked,
  // the progress panel in place of the chooser.
  EXPECT_NE(nullptr, probe.shownDuringRun);
  EXPECT_NE(net.drawingGraph, probe.shownDuringRun);
  EXPECT_EQ(0u, probe.shownNodes);
  EXPECT_TRUE(probe.buttonsLocked);
  EXPECT_TRUE(probe.chooserHidden);
  EXPECT_TRUE(probe.progressShown);
  EXPECT_EQ(4, probe.stepsDone);

  // After it: the drawing graph laid out, titled by its name, and the page
  // back to its chooser.
  tlp::View *view = manager->retrieveViewForNetwork(net.network.get());
  ASSERT_NE(nullptr, view);
  EXPECT_EQ(net.drawingGraph, view->graph());
  EXPECT_EQ(net.drawingGraph, wizard->getGraph());
  EXPECT_EQ("central metabolism", manager->getSubWindowOfView(view)->windowTitle());
  tlp::LayoutProperty *layout = net.drawingGraph->getLocalProperty<tlp::LayoutProperty>(VIEWLAYOUT);
  EXPECT_EQ(tlp::Coord(10, 5, 0), layout->getNodeValue(net.drawingGraph->nodes().front()));
  EXPECT_EQ(nullptr, pageOf(*wizard)->getProgressWidget());
  EXPECT_FALSE(pageOf(*wizard)->getFactoriesWidget()->isHidden());
  EXPECT_TRUE(wizard->button(QWizard::CancelButton)->isEnabled());
  // The view shows the network-view defaults.
  EXPECT_TRUE(view->state().exists("Display"));
}

TEST_F(NetworkWizardTest, AnOpenWindowIsReusedAndCancelInTheProgressPanelStillFinishes) {
  tlp::View *existing = manager->getNetworkView(net.drawingGraph, DataSet(), net.network.get(),
                                                QRect(0, 0, 500, 500));
  ASSERT_NE(nullptr, existing);
  pressCancel = true;
  auto wizard = openWizard({"Wizard Probe Layout"});
  wizard->button(QWizard::FinishButton)->click();
  // The run ended for the user at the press; the probe ends its own run
  // on the worker thread.
  ASSERT_TRUE(vvtest::waitFor([] { return !vvplatform::workerBusy(); }));
  EXPECT_EQ(QDialog::Accepted, wizard->result());
  EXPECT_EQ(tlp::TLP_CANCEL, probe.stateAfterCancel);
  EXPECT_EQ(1, probe.stepsDone);
  EXPECT_EQ(0u, probe.shownNodes);
  EXPECT_EQ(existing, static_cast<tlp::View *>(manager->retrieveViewForNetwork(net.network.get())));
  EXPECT_EQ(net.drawingGraph, existing->graph());
  EXPECT_EQ(1, workspace.mdi->subWindowList().size());
}

TEST_F(NetworkWizardTest, ALayoutThatGivesNoGraphLeavesTheDrawingShownAndTheWizardOpen) {
  // The pathway layouts give no graph when their algorithm fails.
  std::unique_ptr<NetworkViewCreationWizard> wizard(new NetworkViewCreationWizard(
      manager.get(), {}, {"Metabolic Network Layout"}, nullptr));
  wizard->prepareNetworkWizard(net.network.get());
  wizard->show();
  pageOf(*wizard)->getFactoriesWidget()->setCurrentSelectedFactory("Ungrouped metabolic network layout");
  ASSERT_EQ("Ungrouped metabolic network layout",
            pageOf(*wizard)->getFactoriesWidget()->selectedFactoryName());
  failingLayoutRuns = 0;
  // The factory asks for the pathways first.
  vvtest::DialogAnswerer dialogs;
  dialogs.expect<QDialog>([](QDialog *pathways) { pathways->accept(); });
  wizard->button(QWizard::FinishButton)->click();
  EXPECT_EQ(1, failingLayoutRuns);
  EXPECT_TRUE(wizard->isVisible());
  EXPECT_EQ(nullptr, wizard->getGraph());
  tlp::View *view = manager->retrieveViewForNetwork(net.network.get());
  ASSERT_NE(nullptr, view);
  EXPECT_EQ(net.drawingGraph, view->graph());
  EXPECT_TRUE(wizard->button(QWizard::FinishButton)->isEnabled());
  EXPECT_FALSE(pageOf(*wizard)->getFactoriesWidget()->isHidden());
  wizard->button(QWizard::CancelButton)->click();
  EXPECT_EQ(QDialog::Rejected, wizard->result());
}

// A layout run that gives nothing, then Cancel: the elements are where they
// were, not all at one place.
TEST_F(NetworkWizardTest, AFailedLayoutThenCancelLeavesTheElementsWhereTheyWere) {
  {
    auto first = openWizard({"Wizard Probe Layout"});
    first->button(QWizard::FinishButton)->click();
    ASSERT_EQ(QDialog::Accepted, first->result());
  }
  tlp::LayoutProperty *layout = net.drawingGraph->getLocalProperty<tlp::LayoutProperty>(VIEWLAYOUT);
  std::vector<tlp::Coord> before;
  for (tlp::node n : net.drawingGraph->nodes())
    before.push_back(layout->getNodeValue(n));
  ASSERT_EQ(tlp::Coord(10, 5, 0), before.front());

  std::unique_ptr<NetworkViewCreationWizard> wizard(new NetworkViewCreationWizard(
      manager.get(), {}, {"Metabolic Network Layout"}, nullptr));
  wizard->prepareNetworkWizard(net.network.get());
  wizard->show();
  pageOf(*wizard)->getFactoriesWidget()->setCurrentSelectedFactory("Metabolic network layout");
  failingLayoutRuns = 0;
  vvtest::DialogAnswerer dialogs;
  dialogs.expect<QDialog>([](QDialog *question) { question->accept(); });
  wizard->button(QWizard::FinishButton)->click();
  ASSERT_EQ(1, failingLayoutRuns);
  wizard->button(QWizard::CancelButton)->click();
  EXPECT_EQ(QDialog::Rejected, wizard->result());
  tlp::View *view = manager->retrieveViewForNetwork(net.network.get());
  ASSERT_NE(nullptr, view);
  EXPECT_EQ(net.drawingGraph, view->graph());
  std::vector<tlp::Coord> after;
  for (tlp::node n : net.drawingGraph->nodes())
    after.push_back(layout->getNodeValue(n));
  EXPECT_EQ(before, after);
}

TEST_F(NetworkWizardTest, WithoutAnyLayoutFinishDoesNothingAndCancelShowsNothing) {
  auto wizard = openWizard({});
  wizard->button(QWizard::FinishButton)->click();
  EXPECT_TRUE(wizard->isVisible());
  EXPECT_FALSE(manager->existViewForNetwork(net.network.get()));
  wizard->button(QWizard::CancelButton)->click();
  EXPECT_EQ(QDialog::Rejected, wizard->result());
  EXPECT_TRUE(manager->getViews().empty());
}

TEST_F(NetworkWizardTest, ShowNetworkReturnsTheNetworksViewOnlyWhenAccepted) {
  settingsWithTheProbeLayoutOnly();
  vvtest::DialogAnswerer dialogs;
  dialogs.expect<TulipPluginWizard>([](TulipPluginWizard *wizard) { wizard->reject(); });
  EXPECT_EQ(nullptr, manager->showNetwork(net.network.get()));
  EXPECT_FALSE(manager->existViewForNetwork(net.network.get()));
  EXPECT_FALSE(probe.ran);

  std::string offered;
  dialogs.expect<TulipPluginWizard>([&offered](TulipPluginWizard *wizard) {
    auto *page = dynamic_cast<DrawableNetworkWizardPage *>(wizard->getConfigurationPage());
    offered = page->getFactoriesWidget()->selectedFactoryName();
    wizard->accept();
  });
  tlp::View *view = manager->showNetwork(net.network.get());
  EXPECT_EQ("Wizard Probe Layout", offered);
  ASSERT_NE(nullptr, view);
  EXPECT_TRUE(probe.ran);
  EXPECT_EQ(view, static_cast<tlp::View *>(manager->retrieveViewForNetwork(net.network.get())));
  EXPECT_EQ(net.drawingGraph, view->graph());
  EXPECT_EQ("central metabolism", manager->getSubWindowOfView(view)->windowTitle());
}

TEST_F(NetworkWizardTest, TheLaidOutNetworkIsFittedWithAMargin) {
  auto wizard = openWizard({"Wizard Probe Layout"});
  wizard->button(QWizard::FinishButton)->click();
  ASSERT_TRUE(probe.ran);
  auto *view = dynamic_cast<tlp::GlMainView *>(manager->retrieveViewForNetwork(net.network.get()));
  ASSERT_NE(nullptr, view);
  ASSERT_TRUE(vvtest::waitForPaint(view));
  view->draw();
  const double margin = vvtest::smallestMargin(view->getGlMainWidget(), vvtest::drawnBox(net.drawingGraph));
  EXPECT_GE(margin, 0.05);
  EXPECT_LE(margin, 0.25);
}

TEST_F(NetworkWizardTest, OneWizardRunGivesTheNetworksWindowItsGraphOnce) {
  settingsWithTheProbeLayoutOnly();
  countSetUps = true;
  vvtest::DialogAnswerer dialogs;
  dialogs.expect<TulipPluginWizard>(
      [](TulipPluginWizard *wizard) { wizard->button(QWizard::FinishButton)->click(); });
  tlp::View *view = manager->showNetwork(net.network.get());
  ASSERT_NE(nullptr, view);
  // The draws the run left to the event loop are counted too.
  ASSERT_TRUE(vvtest::settle());
  ASSERT_TRUE(probe.ran);
  EXPECT_EQ(net.drawingGraph, view->graph());
  // The page shows the result; showing the network afterwards does not set
  // the same graph and settings up again.
  EXPECT_EQ(1, probe.drawingGraphSets);
  EXPECT_GE(probe.sceneDraws, 1);
  // Tulip draws on setGraph and twice on setState; the page draws the
  // result, and the released notifications draw it once more.
  EXPECT_LE(probe.sceneDraws, 5);
  EXPECT_TRUE(view->state().exists("Display"));
}

TEST_F(NetworkWizardTest, AGemLayoutOfALargeNetworkIsAnnouncedAndGoBackKeepsTheChooser) {
  std::vector<tlp::node> added;
  net.root->addNodes(DrawableNetworkWizardPage::longLayoutNodeCount, added);
  net.networkGraph->addNodes(added);
  auto wizard = openWizard({"GEM (Frick)"});
  ASSERT_EQ("Gem Frick 2D Layout", pageOf(*wizard)->getFactoriesWidget()->selectedFactoryName());
  QString text;
  vvtest::DialogAnswerer dialogs;
  dialogs.expect<QMessageBox>([&text](QMessageBox *box) {
    text = box->text();
    for (QAbstractButton *button : box->buttons())
      if (button->text() == "Go back")
        button->click();
  });
  wizard->button(QWizard::FinishButton)->click();
  EXPECT_TRUE(text.contains("will take minutes")) << text.toStdString();
  EXPECT_TRUE(text.contains(QString::number(net.networkGraph->numberOfNodes())));
  // Nothing ran and nothing was shown: the user is back on the chooser.
  EXPECT_TRUE(wizard->isVisible());
  EXPECT_FALSE(manager->existViewForNetwork(net.network.get()));
  EXPECT_FALSE(pageOf(*wizard)->getFactoriesWidget()->isHidden());
}
