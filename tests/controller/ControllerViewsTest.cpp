// The controller with real views in the workspace: the Information View and
// its collected answers, the molecule of a compound, the network view that
// follows the active window and the zoom on a selected scope.
#include "ControllerTestSupport.h"

#include "InformationQuerrierWrapper.h"
#include "MetabolicNetworkGraphRoot.h"
#include "MetabolicScopesTreeWidget.h"
#include "ProjectFile.h"
#include "ScopeGraph.h"
#include "TestSupport.h"
#include "VelmoraVizDockWidget.h"
#include "VelmoraVizPropertyDialog.h"
#include "VelmoraVizViewManager.h"

#include <QApplication>
#include <QDir>
#include <QTabWidget>
#include <QTimer>
#include <QWizard>

#include <tulip/BooleanProperty.h>
#include <tulip/GlMainView.h>
#include <tulip/GlMainWidget.h>
#include <tulip/GraphProperty.h>
#include <tulip/LayoutProperty.h>
#include <tulip/StringProperty.h>

#include <gtest/gtest.h>

using namespace vvtest;

namespace {

// A document shown in its host window, opened new.
struct Document : ControllerDocument {
  Document() {
    host.window.show();
    open();
  }
};

class ControllerViewsTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    ASSERT_TRUE(loadDeliverable("docview"));
  }
  RecordedMessages messages;
};

} // namespace

TEST_F(ControllerViewsTest, InformationRequestsOpenTheViewAndReportEachFailure) {
  Document doc;
  ASSERT_TRUE(doc.import(sbmlFile("mini_cobra.xml")));
  // No querier asked: every request fails, with its message.
  doc.controller->getInformationQuerrierWrapper()->setSearchOrder({});
  tlp::Graph *elements = doc.controller->getElementsGraph();
  tlp::Graph *info = doc.controller->getInformationGraph();
  MetabolicNetworkGraphRoot *network = doc.controller->getMetabolicNetwork();
  const std::vector<tlp::node> nodes = network->nodes();
  auto *selected = elements->getProperty<tlp::BooleanProperty>("viewSelection");
  selected->setAllNodeValue(false);
  selected->setNodeValue(nodes[0], true);
  selected->setNodeValue(nodes[1], true);
  // An answer already collected is shown again without a request.
  info->addNode(nodes[1]);
  info->getProperty<tlp::StringProperty>("url")->setNodeValue(nodes[1], "http://example.org/a");

  doc.action("&Information", "Display information for selected nodes")->trigger();
  tlp::View *informationView = doc.controller->getViewManager()->getInformationViewIfAny();
  ASSERT_NE(informationView, nullptr);
  ASSERT_EQ(messages.messages.size(), 1u);
  EXPECT_EQ(messages.messages[0].first, "Error when getting distant information!");
  EXPECT_FALSE(info->isElement(nodes[0]));
  auto *shown = info->getProperty<tlp::BooleanProperty>("viewSelection");
  EXPECT_TRUE(shown->getNodeValue(nodes[1]));

  // "Clean information view" keeps the answers.
  doc.action("&Information", "Clean information view")->trigger();
  EXPECT_FALSE(shown->getNodeValue(nodes[1]));
  EXPECT_TRUE(info->isElement(nodes[1]));

  // Selecting an element with the query switch off only shows its properties.
  doc.controller->getPreferencesDialog()->setQueryInformation(false);
  messages.messages.clear();
  doc.controller->elementSelected(nodes[0].id, true);
  EXPECT_TRUE(messages.messages.empty());
  EXPECT_EQ(doc.controller->getDockWidget()->tabWidget->currentWidget(),
            doc.controller->getDockWidget()->elementPropertiesTabWidget);
  // A node link of a page behaves like that selection; an unknown id does nothing.
  doc.controller->getPreferencesDialog()->setQueryInformation(true);
  doc.controller->informationGraphLinkClicked("node://" + std::to_string(nodes[1].id) + "/");
  EXPECT_TRUE(shown->getNodeValue(nodes[1]));
  doc.controller->informationGraphLinkClicked("node://4000000/");
  EXPECT_TRUE(messages.messages.empty());
}

TEST_F(ControllerViewsTest, ClearingCollectedInformationClosesTheViewAndDeletesPagesAndMolecules) {
  Document doc;
  ASSERT_TRUE(doc.import(sbmlFile("mini_cobra.xml")));
  tlp::Graph *info = doc.controller->getInformationGraph();
  MetabolicNetworkGraphRoot *network = doc.controller->getMetabolicNetwork();
  const tlp::node compound = *doc.controller->getElementsOfType(VelmoraViz::COMPOUND).begin();
  // An answer with a molecule, as a request leaves it.
  tlp::Graph *molecule = doc.root->addSubGraph("molecule");
  const tlp::node atom1 = molecule->addNode(), atom2 = molecule->addNode();
  molecule->addEdge(atom1, atom2);
  info->addNode(compound);
  info->getProperty<tlp::GraphProperty>("molecule")->setNodeValue(compound, molecule);
  // The molecule is shown when the compound is selected.
  doc.controller->elementSelected(compound.id, true);
  tlp::View *molecular = doc.controller->getViewManager()->getMolecularViewIfAny();
  ASSERT_NE(molecular, nullptr);
  EXPECT_EQ(molecular->graph(), molecule);
  doc.controller->informationGraphLinkClicked("http://example.org/page");
  ASSERT_EQ(doc.controller->getAddedPages().size(), 1u);
  const tlp::node page = *doc.controller->getAddedPages().begin();
  doc.controller->getViewManager()->getInformationView(info, QRect(0, 0, 500, 500));
  ASSERT_NE(doc.controller->getViewManager()->getInformationViewIfAny(), nullptr);

  const unsigned int subGraphs = doc.root->numberOfSubGraphs();
  doc.action("&Information", "Clear collected information")->trigger();
  EXPECT_EQ(doc.controller->getViewManager()->getInformationViewIfAny(), nullptr);
  EXPECT_TRUE(doc.controller->getAddedPages().empty());
  EXPECT_FALSE(doc.root->isElement(page));
  EXPECT_FALSE(doc.root->isElement(atom1));
  EXPECT_EQ(doc.root->numberOfSubGraphs(), subGraphs - 1);
  EXPECT_EQ(info->numberOfNodes(), 0u);
  // The network keeps its elements.
  EXPECT_TRUE(network->isElement(compound));
}

TEST_F(ControllerViewsTest, ActiveWindowDecidesTheRedrawAndRecordEntries) {
  Document doc;
  ASSERT_TRUE(doc.import(sbmlFile("mini_cobra.xml")));
  MetabolicNetworkGraphRoot *network = doc.controller->getMetabolicNetwork();
  VelmoraVizViewManager *views = doc.controller->getViewManager();
  QAction *redraw = doc.action("&Metabolic Network", "&Redraw current view");
  QAction *record = nullptr;
  for (QAction *action : doc.host.toolBar->actions())
    if (action->text() == "Record widget")
      record = action;
  ASSERT_NE(record, nullptr);
  tlp::View *view = views->getNetworkView(network->getDrawingGraph(), tlp::DataSet(), network,
                                          QRect(0, 0, 400, 400));
  ASSERT_NE(view, nullptr);
  doc.controller->currentViewChanged(view);
  EXPECT_TRUE(redraw->isEnabled());
  EXPECT_TRUE(record->isEnabled());
  // The active view's settings follow the "Interactor" and "Video recorder" pages.
  QTabWidget *advanced = doc.controller->getDockWidget()->advancedEditorTabWidget;
  const int viewPages = view->configurationWidgets().size();
  EXPECT_EQ(advanced->count(), 2 + viewPages);
  EXPECT_EQ(advanced->tabText(0), "Interactor");
  EXPECT_EQ(advanced->tabText(1), "Video recorder");
  tlp::View *information = views->getInformationView(doc.controller->getInformationGraph(),
                                                     QRect(0, 0, 500, 500));
  ASSERT_NE(information, nullptr);
  doc.controller->currentViewChanged(information);
  EXPECT_FALSE(redraw->isEnabled());
  EXPECT_EQ(advanced->count(), 2 + information->configurationWidgets().size());
  for (QWidget *widget : view->configurationWidgets())
    EXPECT_EQ(advanced->indexOf(widget), -1);
  doc.controller->currentViewChanged(nullptr);
  EXPECT_FALSE(redraw->isEnabled());
  EXPECT_FALSE(record->isEnabled());

  // A selected scope is zoomed onto in the network's view.
  tlp::LayoutProperty *layout = doc.root->getProperty<tlp::LayoutProperty>("viewLayout");
  const std::vector<tlp::node> nodes = network->nodes();
  for (unsigned int i = 0; i < nodes.size(); ++i)
    layout->setNodeValue(nodes[i], tlp::Coord(10.f * i, 0, 0));
  layout->setNodeValue(nodes[0], tlp::Coord(400, 300, 0));
  ScopeGraph *scope = network->createScope("part");
  scope->addNode(nodes[0], scope);
  tlp::GlMainView *glView = views->retrieveViewForNetwork(network);
  ASSERT_NE(glView, nullptr);
  glView->centerView();
  glView->getGlMainWidget()->draw();
  const tlp::Coord before = glView->getGlMainWidget()->getScene()->getGraphCamera().getCenter();
  doc.controller->getDockWidget()->scopesTreeWidget->selectScope("part");
  const tlp::Coord after = glView->getGlMainWidget()->getScene()->getGraphCamera().getCenter();
  EXPECT_NE(before, after);
  EXPECT_NEAR(after[0], 400.f, 20.f);
  EXPECT_NEAR(after[1], 300.f, 20.f);
}

TEST_F(ControllerViewsTest, ReopenedProjectFindsTheNetworkViewAgain) {
  const QString path = QDir(tempDir()).filePath("with-view.vvz");
  {
    Document doc;
    ASSERT_TRUE(doc.import(sbmlFile("mini_cobra.xml")));
    MetabolicNetworkGraphRoot *network = doc.controller->getMetabolicNetwork();
    ASSERT_NE(doc.controller->getViewManager()->getNetworkView(
                  network->getDrawingGraph(), tlp::DataSet(), network, QRect(0, 0, 400, 300)),
              nullptr);
    tlp::DataSet state;
    tlp::Graph *graph = nullptr;
    doc.controller->getData(&graph, &state);
    ASSERT_TRUE(vvplatform::ProjectFile::save(path, doc.root.get(), "Velmora Viz", state));
  }
  vvplatform::ProjectContents contents;
  ASSERT_TRUE(vvplatform::ProjectFile::open(path, contents));
  Document reopened;
  // The document the host opens replaces the fresh one.
  reopened.controller.reset(new VelmoraVizController());
  reopened.root.reset(contents.graph);
  reopened.controller->attachMainWindow(reopened.host.facade());
  reopened.controller->setData(reopened.root.get(), contents.controllerData);
  MetabolicNetworkGraphRoot *network = reopened.controller->getMetabolicNetwork();
  ASSERT_NE(network, nullptr);
  EXPECT_EQ(reopened.controller->getViewManager()->getViews().size(), 1u);
  EXPECT_TRUE(reopened.controller->getViewManager()->existViewForNetwork(network));
}
