// The controller with real views in the workspace: the Information View and
// its collected answers, the molecule of a compound, the network view that
// follows the active window and the zoom on a selected scope, and the Data
// Player recorded frame by frame.
#include "ControllerTestSupport.h"

#include "DrawableNetworkWizardPage.h"
#include "LayoutFactoriesManagerWidget.h"
#include "FindSelectionWidget.h"
#include "DialogAnswerer.h"
#include "CaptureVideoWidget.h"
#include "DataSetWidget.h"
#include "DataSetsManager.h"
#include "DynamicGraphController.h"
#include "MainWidgetSnapshotMaker.h"
#include "MorphingConfigurationWidget.h"

#include "InformationQuerrierWrapper.h"
#include "MetabolicNetworkGraphRoot.h"
#include "MetabolicScopesTreeWidget.h"
#include "ProjectFile.h"
#include "ScopeGraph.h"
#include "TestSupport.h"
#include "VelmoraVizDockWidget.h"
#include "VelmoraVizPropertyDialog.h"
#include "VelmoraVizViewManager.h"
#include "ViewMargins.h"
#include "QtGlSceneZoomAndPanAnimator.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QGraphicsView>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QWizard>

#include <tulip/BooleanProperty.h>
#include <tulip/Camera.h>
#include <tulip/GlScene.h>
#include <tulip/StlIterator.h>
#include <tulip/DoubleProperty.h>
#include <tulip/GlMainView.h>
#include <tulip/GlMainWidget.h>
#include <tulip/GraphProperty.h>
#include <tulip/LayoutProperty.h>
#include <tulip/StringProperty.h>
#include <tulip/StringsListSelectionWidget.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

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
  ASSERT_TRUE(doc.import(modelFile("central_metabolism.xml")));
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
  ASSERT_TRUE(doc.import(modelFile("central_metabolism.xml")));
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
  ASSERT_TRUE(doc.import(modelFile("central_metabolism.xml")));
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
    ASSERT_TRUE(doc.import(modelFile("central_metabolism.xml")));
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

namespace {

// Answers the network-view wizard with one layout and the "Select pathways"
// chooser with the first pathways it offers, and records what they showed.
struct LayoutAnswers {
  QString layout;
  size_t pathwaysToGroup = 2;
  int wizards = 0;
  std::vector<std::vector<std::string>> offered;
  DialogAnswerer dialogs;
  explicit LayoutAnswers(const QString &layout) : layout(layout) {
    dialogs.always<QWizard>([this](QWizard *wizard) {
      auto *page = dynamic_cast<DrawableNetworkWizardPage *>(wizard->currentPage());
      if (page == nullptr) {
        ADD_FAILURE() << "The wizard shows no layout page";
        wizard->reject();
        return;
      }
      ++wizards;
      page->getFactoriesWidget()->setCurrentSelectedFactory(this->layout.toStdString());
      if (page->getFactoriesWidget()->selectedFactoryName() != this->layout.toStdString()) {
        wizard->reject();
        return;
      }
      // Finished from the wizard's own loop, where the chooser opens.
      QTimer::singleShot(0, wizard->button(QWizard::FinishButton), &QAbstractButton::click);
    });
    dialogs.always<QDialog>(
        [this](QDialog *dialog) {
          auto *chooser = dialog->findChild<tlp::StringsListSelectionWidget *>();
          if (chooser == nullptr) {
            ADD_FAILURE() << "The pathway chooser shows no list";
            dialog->reject();
            return;
          }
          std::vector<std::string> names = chooser->getUnselectedStringsList();
          offered.push_back(names);
          names.resize(std::min(names.size(), pathwaysToGroup));
          chooser->setSelectedStringsList(names);
          dialog->accept();
        },
        "Select pathways");
  }
};

} // namespace

namespace {

// Answers the network-view wizard with one layout, cancels the "Select
// pathways" chooser that layout opens, then cancels the wizard, as a user
// who changed their mind does.
struct ChooserThenWizardCancelled {
  QString layout;
  int choosersCancelled = 0;
  bool wizardCancelled = false;
  DialogAnswerer dialogs;
  explicit ChooserThenWizardCancelled(const QString &layout) : layout(layout) {
    dialogs.always<QWizard>([this](QWizard *wizard) {
      auto *page = dynamic_cast<DrawableNetworkWizardPage *>(wizard->currentPage());
      if (page == nullptr) {
        ADD_FAILURE() << "The wizard shows no layout page";
        wizard->reject();
        return;
      }
      page->getFactoriesWidget()->setCurrentSelectedFactory(this->layout.toStdString());
      // Finished from the wizard's own loop, where the chooser opens (and is
      // cancelled); then the wizard, still up, is cancelled too.
      QPointer<QWizard> shown(wizard);
      QTimer::singleShot(0, wizard, [this, shown]() {
        shown->button(QWizard::FinishButton)->click();
        if (shown && shown->isVisible() && choosersCancelled > 0) {
          wizardCancelled = true;
          shown->reject();
        }
      });
    });
    dialogs.always<QDialog>(
        [this](QDialog *dialog) {
          ++choosersCancelled;
          dialog->reject();
        },
        "Select pathways");
  }
};

} // namespace

// Cancel in the pathway chooser, then in the wizard: the drawing, and what
// the network's window shows, stay exactly as they were.
TEST_F(ControllerViewsTest, ACancelledPathwayChooserLeavesTheDrawingAsItWas) {
  struct Case {
    const char *before;
    const char *cancelled;
  };
  for (const Case &c : {Case{"FM3 Layout (fast)", "Metabolic network layout"},
                        Case{"FM3 Layout (fast)", "Ungrouped metabolic network layout"},
                        Case{"Metabolic network layout", "Metabolic network layout"},
                        Case{"Metabolic network layout", "Ungrouped metabolic network layout"}}) {
    SCOPED_TRACE(std::string(c.before) + ", then " + c.cancelled);
    Document doc;
    ASSERT_TRUE(doc.import(vvtest::shippedModel()));
    MetabolicNetworkGraphRoot *network = doc.controller->getMetabolicNetwork();
    VelmoraVizViewManager *views = doc.controller->getViewManager();
    QAction *redrawNetwork = doc.action("&Metabolic Network", "&Redraw network");
    ASSERT_NE(redrawNetwork, nullptr);
    {
      LayoutAnswers first(c.before);
      redrawNetwork->trigger();
      ASSERT_EQ(first.wizards, 1);
    }
    tlp::View *view = views->retrieveViewForNetwork(network);
    ASSERT_NE(view, nullptr);
    tlp::Graph *drawing = network->getDrawingGraph();
    tlp::Graph *shown = view->graph();
    ASSERT_NE(shown, nullptr);
    const std::vector<tlp::Graph *> subGraphs(drawing->subGraphs().begin(),
                                              drawing->subGraphs().end());
    const std::vector<tlp::node> shownNodes = shown->nodes();
    tlp::LayoutProperty *layout = drawing->getProperty<tlp::LayoutProperty>("viewLayout");
    std::vector<tlp::Coord> positions;
    for (tlp::node n : shownNodes)
      positions.push_back(layout->getNodeValue(n));
    ASSERT_GT(std::set<tlp::Coord>(positions.begin(), positions.end()).size(), 1u);

    ChooserThenWizardCancelled answers(c.cancelled);
    redrawNetwork->trigger();
    EXPECT_EQ(answers.choosersCancelled, 1);
    EXPECT_TRUE(answers.wizardCancelled);
    ASSERT_EQ(views->retrieveViewForNetwork(network), view);
    EXPECT_EQ(view->graph(), shown);
    EXPECT_EQ(std::vector<tlp::Graph *>(drawing->subGraphs().begin(), drawing->subGraphs().end()),
              subGraphs);
    EXPECT_EQ(shown->nodes(), shownNodes);
    for (size_t i = 0; i < shownNodes.size(); ++i)
      EXPECT_EQ(layout->getNodeValue(shownNodes[i]), positions[i]) << "node " << shownNodes[i].id;
  }
}

TEST_F(ControllerViewsTest, RedrawNetworkOpensTheWizardWhenNoViewShowsTheNetwork) {
  Document doc;
  ASSERT_TRUE(doc.import(vvtest::shippedModel()));
  MetabolicNetworkGraphRoot *network = doc.controller->getMetabolicNetwork();
  VelmoraVizViewManager *views = doc.controller->getViewManager();
  ASSERT_FALSE(views->existViewForNetwork(network));
  QAction *redrawNetwork = doc.action("&Metabolic Network", "&Redraw network");
  ASSERT_NE(redrawNetwork, nullptr);
  ASSERT_TRUE(redrawNetwork->isEnabled());

  LayoutAnswers answers("FM3 Layout (fast)");
  redrawNetwork->trigger();
  EXPECT_EQ(answers.wizards, 1);
  tlp::View *view = views->retrieveViewForNetwork(network);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->graph(), network->getDrawingGraph());
  // Its window is sized to the workspace: two thirds of it, 500 at least.
  QMdiSubWindow *frame = views->getSubWindowOfView(view);
  ASSERT_NE(frame, nullptr);
  const QSize area = doc.host.workspace->viewport()->size();
  EXPECT_EQ(frame->size(), QSize(std::max(area.width() * 2 / 3, std::min(500, area.width())),
                                 std::max(area.height() * 2 / 3, std::min(500, area.height()))));
  EXPECT_NE(frame->size(), QSize(500, 500));
}

// "Metabolic network layout" run again and again on the same network, then
// the document closed.
TEST_F(ControllerViewsTest, MetabolicLayoutsRunAgainOnTheirNetwork) {
  std::unique_ptr<Document> doc(new Document());
  ASSERT_TRUE(doc->import(vvtest::shippedModel()));
  MetabolicNetworkGraphRoot *network = doc->controller->getMetabolicNetwork();
  VelmoraVizViewManager *views = doc->controller->getViewManager();
  QAction *redrawNetwork = doc->action("&Metabolic Network", "&Redraw network");
  ASSERT_NE(redrawNetwork, nullptr);
  // The first view of the network.
  ASSERT_NE(views->getNetworkView(network->getDrawingGraph(), tlp::DataSet(), network,
                                  QRect(0, 0, 500, 500)),
            nullptr);
  const size_t pathways = network->getDrawingGraph()->numberOfSubGraphs();
  ASSERT_GE(pathways, 3u);

  // Every pathway grouped: the drawing of the first run holds them all.
  LayoutAnswers answers("Metabolic network layout");
  answers.pathwaysToGroup = pathways;
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    redrawNetwork->trigger();
    ASSERT_EQ(answers.wizards, run);
    ASSERT_EQ(answers.offered.size(), size_t(run));
    EXPECT_EQ(answers.offered.back().size(), pathways);
    tlp::View *view = views->retrieveViewForNetwork(network);
    ASSERT_NE(view, nullptr);
    tlp::Graph *shown = view->graph();
    ASSERT_NE(shown, nullptr);
    int metaNodes = 0;
    for (tlp::node n : shown->nodes())
      metaNodes += shown->isMetaNode(n);
    EXPECT_EQ(metaNodes, int(pathways));
    // The pathways and one quotient graph.
    EXPECT_EQ(network->getDrawingGraph()->numberOfSubGraphs(), pathways + 1);
  }
  // Closing the document.
  doc.reset();
}

TEST_F(ControllerViewsTest, ASelectedScopeIsZoomedOntoWithAMargin) {
  Document doc;
  ASSERT_TRUE(doc.import(vvtest::shippedModel()));
  MetabolicNetworkGraphRoot *network = doc.controller->getMetabolicNetwork();
  VelmoraVizViewManager *views = doc.controller->getViewManager();
  ASSERT_NE(views->getNetworkView(network->getDrawingGraph(), tlp::DataSet(), network,
                                  QRect(0, 0, 600, 500)),
            nullptr);
  tlp::GlMainView *view = views->retrieveViewForNetwork(network);
  ASSERT_NE(view, nullptr);
  // Nodes on a grid; the scope holds a block of them away from the centre.
  tlp::LayoutProperty *layout = doc.root->getProperty<tlp::LayoutProperty>("viewLayout");
  const std::vector<tlp::node> nodes = network->nodes();
  ScopeGraph *scope = network->createScope("block");
  for (unsigned int i = 0; i < nodes.size(); ++i) {
    layout->setNodeValue(nodes[i], tlp::Coord(10.f * (i % 8), 10.f * (i / 8), 0));
    if (i % 8 >= 5 && i / 8 <= 2)
      scope->addNode(nodes[i], scope);
  }
  view->centerView();
  doc.controller->getDockWidget()->scopesTreeWidget->selectScope("block");
  view->getGlMainWidget()->draw();
  const tlp::BoundingBox box =
      VelmoraViz::computeBoundingBoxForNodes(view->getGlMainWidget(), scope->getNodes());
  ASSERT_TRUE(box.isValid());
  const double margin = vvtest::smallestMargin(view->getGlMainWidget(), box);
  EXPECT_GE(margin, 0.05);
  EXPECT_LE(margin, 0.3);
}

// A look-up of one element (a search with one hit) brings it into view with
// its neighbours around it, never so close that it fills the view.
TEST_F(ControllerViewsTest, AZoomOntoOneElementKeepsItsNeighboursInView) {
  Document doc;
  ASSERT_TRUE(doc.import(vvtest::shippedModel()));
  MetabolicNetworkGraphRoot *network = doc.controller->getMetabolicNetwork();
  {
    LayoutAnswers answers("FM3 Layout (fast)");
    doc.action("&Metabolic Network", "&Redraw network")->trigger();
    ASSERT_EQ(answers.wizards, 1);
  }
  tlp::GlMainView *view = doc.controller->getViewManager()->retrieveViewForNetwork(network);
  ASSERT_NE(view, nullptr);
  tlp::GlMainWidget *widget = view->getGlMainWidget();
  tlp::Graph *drawing = network->getDrawingGraph();
  tlp::LayoutProperty *layout = drawing->getProperty<tlp::LayoutProperty>("viewLayout");
  const std::vector<tlp::node> nodes = drawing->nodes();
  ASSERT_GE(nodes.size(), 10u);
  // Several look-ups one after the other, as a user makes them.
  for (size_t k : {size_t(3), nodes.size() / 2, nodes.size() - 2, size_t(3)}) {
    const tlp::node hit = nodes[k];
    SCOPED_TRACE(k);
    std::set<tlp::node> one{hit};
    doc.controller->zoomNetworkViewOn(tlp::stlIterator(one));
    widget->draw();
    const tlp::BoundingBox box =
        VelmoraViz::computeBoundingBoxForNodes(widget, tlp::stlIterator(one));
    ASSERT_TRUE(box.isValid());
    tlp::Camera &camera = widget->getScene()->getGraphCamera();
    const tlp::Vector<int, 4> &viewport = widget->getScene()->getViewport();
    const tlp::Coord low = camera.worldTo2DScreen(box[0]), high = camera.worldTo2DScreen(box[1]);
    EXPECT_GE(vvtest::smallestMargin(widget, box), 0.05);
    EXPECT_LE(std::fabs(high[0] - low[0]), 0.5 * std::min(viewport[2], viewport[3]));
    int neighboursInView = 0;
    for (tlp::node neighbour : drawing->getInOutNodes(hit)) {
      const tlp::Coord p = camera.worldTo2DScreen(layout->getNodeValue(neighbour));
      neighboursInView += p[0] > 0 && p[0] < viewport[2] && p[1] > 0 && p[1] < viewport[3];
    }
    EXPECT_GE(neighboursInView, 1);
  }
}

TEST_F(ControllerViewsTest, SearchZoomsOntoItsHitsAndSaysWhenNothingMatches) {
  Document doc;
  ASSERT_TRUE(doc.import(vvtest::shippedModel()));
  MetabolicNetworkGraphRoot *network = doc.controller->getMetabolicNetwork();
  VelmoraVizViewManager *views = doc.controller->getViewManager();
  ASSERT_NE(views->getNetworkView(network->getDrawingGraph(), tlp::DataSet(), network,
                                  QRect(0, 0, 400, 400)),
            nullptr);
  tlp::LayoutProperty *layout = doc.root->getProperty<tlp::LayoutProperty>("viewLayout");
  const std::vector<tlp::node> nodes = network->nodes();
  for (unsigned int i = 0; i < nodes.size(); ++i)
    layout->setNodeValue(nodes[i], tlp::Coord(10.f * i, 0, 0));
  layout->setNodeValue(nodes[0], tlp::Coord(400, 300, 0));
  tlp::GlMainView *glView = views->retrieveViewForNetwork(network);
  ASSERT_NE(glView, nullptr);
  glView->centerView();
  glView->getGlMainWidget()->draw();
  auto center = [glView]() {
    return glView->getGlMainWidget()->getScene()->getGraphCamera().getCenter();
  };
  const tlp::Coord before = center();
  const std::string id = doc.root->getProperty<tlp::StringProperty>("id")->getNodeValue(nodes[0]);
  QString told;
  DialogAnswerer dialogs;
  // A message, if any, comes once the search dialog is gone.
  dialogs.always<QMessageBox>([&told](QMessageBox *box) {
    told = box->text();
    box->accept();
  });
  auto search = [&](const std::string &value) {
    told.clear();
    dialogs.expect<tlp::FindSelectionWidget>([value](tlp::FindSelectionWidget *dialog) {
      dialog->setPropertyName("id");
      dialog->setOperator(tlp::FindSelectionWidget::EQUAL);
      dialog->setValue(QString::fromStdString(value));
      dialog->accept();
    });
    doc.action("&Edit", "All elements")->trigger();
  };

  // The hit is brought into view.
  search(id);
  EXPECT_TRUE(told.isEmpty()) << told.toStdString();
  EXPECT_TRUE(doc.root->getProperty<tlp::BooleanProperty>("viewSelection")->getNodeValue(nodes[0]));
  const tlp::Coord onHit = center();
  EXPECT_NE(onHit, before);
  EXPECT_NEAR(onHit[0], 400.f, 20.f);
  EXPECT_NEAR(onHit[1], 300.f, 20.f);

  // Nothing found: the user is told, and the view stays where it was.
  search("no such element");
  EXPECT_EQ(told, "No element matches the search.");
  EXPECT_EQ(center(), onHit);
}

TEST_F(ControllerViewsTest, TableViewOpensADataSetAndSharesTheSettingsPanelWithANetworkView) {
  Document doc;
  ASSERT_TRUE(doc.import(vvtest::shippedModel()));
  MetabolicNetworkGraphRoot *network = doc.controller->getMetabolicNetwork();
  VelmoraVizViewManager *views = doc.controller->getViewManager();
  doc.controller->switchMode(true);
  tlp::DoubleProperty values(doc.root.get());
  std::set<tlp::node> nodes;
  for (tlp::node n : network->nodes()) {
    nodes.insert(n);
    values.setNodeValue(n, n.id * 0.5);
  }
  doc.controller->getDataSetsManager()->createDataSet("series", nodes, {{"t1", &values}});
  tlp::Graph *series = doc.controller->getDataSetsManager()->getDataSetGraph("series");
  ASSERT_NE(series, nullptr);

  tlp::View *networkView =
      views->getNetworkView(network->getDrawingGraph(), tlp::DataSet(), network,
                            QRect(0, 0, 400, 300));
  ASSERT_NE(networkView, nullptr);
  // The wizard offers "Table view" first: accepted as it comes.
  DialogAnswerer dialogs;
  dialogs.expect<QWizard>(acceptDialog());
  tlp::View *table = views->showDataSet(series);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(views->getNameOfView(table), "Table view");
  EXPECT_EQ(table->graph(), series);
  EXPECT_TRUE(messages.messages.empty());

  QTabWidget *advanced = doc.controller->getDockWidget()->advancedEditorTabWidget;
  // Every configuration widget is two levels deep in a tab widget, in the
  // settings panel while its view is active, else in its own window.
  auto checkHeld = [advanced](tlp::View *view, bool inPanel) {
    QMdiSubWindow *window = qobject_cast<QMdiSubWindow *>(view->graphicsView()->parentWidget());
    ASSERT_NE(window, nullptr);
    for (QWidget *widget : view->configurationWidgets()) {
      ASSERT_NE(widget->parentWidget(), nullptr);
      ASSERT_NE(widget->parentWidget()->parentWidget(), nullptr);
      EXPECT_EQ(advanced->indexOf(widget) != -1, inPanel);
      EXPECT_EQ(window->isAncestorOf(widget), !inPanel);
    }
  };
  QMdiArea *workspace = doc.host.workspace;
  QMdiSubWindow *tableWindow = views->getSubWindowOfView(table);
  QMdiSubWindow *networkWindow = views->getSubWindowOfView(networkView);
  // The panel follows the active window once the activation's events are
  // handled.
  auto activate = [&](QMdiSubWindow *window) {
    workspace->setActiveSubWindow(window);
    EXPECT_TRUE(vvtest::settle());
  };
  for (int round = 0; round < 2; ++round) {
    activate(tableWindow);
    EXPECT_EQ(views->getCurrentView(), table);
    checkHeld(table, true);
    checkHeld(networkView, false);
    tableWindow->resize(450 + 50 * round, 350);
    ASSERT_TRUE(vvtest::settle());
    activate(networkWindow);
    EXPECT_EQ(views->getCurrentView(), networkView);
    checkHeld(table, false);
    checkHeld(networkView, true);
    tableWindow->resize(300, 250 + 50 * round);
    ASSERT_TRUE(vvtest::settle());
  }

  // Closed while its settings are in the panel: they leave with the view.
  activate(tableWindow);
  QPointer<QWidget> tableSettings(table->configurationWidgets().first());
  tableWindow->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(tableSettings.isNull());
  EXPECT_EQ(views->getViews().size(), 1u);
  activate(networkWindow);
  checkHeld(networkView, true);
  EXPECT_EQ(advanced->count(), 2 + networkView->configurationWidgets().size());
  networkWindow->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(views->getViews().empty());
}

namespace {
// Mean red and blue of a picture: the nodes' colours, on a background that
// does not change.
std::pair<double, double> meanRedAndBlue(const QString &file) {
  QImage image(file);
  double red = 0, blue = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb pixel = image.pixel(x, y);
      red += qRed(pixel);
      blue += qBlue(pixel);
    }
  const double count = std::max(1, image.width() * image.height());
  return {red / count, blue / count};
}
} // namespace

TEST_F(ControllerViewsTest, RecordedDataPlayerStepShowsEveryFrameOfTheMorph) {
  QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
  Document doc;
  ASSERT_TRUE(doc.import(vvtest::shippedModel()));
  MetabolicNetworkGraphRoot *network = doc.controller->getMetabolicNetwork();
  tlp::View *view = doc.controller->getViewManager()->getNetworkView(
      network->getDrawingGraph(), tlp::DataSet(), network, QRect(0, 0, 240, 180));
  ASSERT_NE(view, nullptr);
  doc.controller->currentViewChanged(view);
  view->centerView();
  ASSERT_TRUE(vvtest::waitForPaint(view));

  // Two time points: every node 0 at "t1", 1 at "t2"; the colour scale runs
  // from red to blue.
  tlp::DoubleProperty first(doc.root.get()), second(doc.root.get());
  std::set<tlp::node> nodes;
  for (tlp::node n : network->nodes()) {
    nodes.insert(n);
    first.setNodeValue(n, 0);
    second.setNodeValue(n, 1);
  }
  doc.controller->getDataSetsManager()->createDataSet("series", nodes,
                                                      {{"t1", &first}, {"t2", &second}});
  tlp::Graph *series = doc.controller->getDataSetsManager()->getDataSetGraph("series");
  ASSERT_NE(series, nullptr);
  DynamicGraphController *player =
      doc.controller->getDockWidget()->dataSetsWidget->dynamicGraphControllerWidget;
  player->setUseTimeLineForAnimation(false);
  player->AnimationTimeSpinBox->setValue(1000);
  player->setGraph(series);
  player->morphingConfigurationWidget()->kindComboBox()->setCurrentText("Color");
  player->morphingConfigurationWidget()->addMorphingConfigurationWidget();
  // Red at "t1", where the recording starts.
  player->goForward();
  player->goBackward();
  // Its redraws are over before the recording starts.
  ASSERT_TRUE(vvtest::settle());

  QAction *record = nullptr;
  for (QAction *action : doc.host.toolBar->actions())
    if (action->text() == "Record widget")
      record = action;
  ASSERT_NE(record, nullptr);
  DialogAnswerer dialogs;
  dialogs.expect<QMessageBox>(acceptDialog());
  record->trigger();
  MainWidgetSnapshotMaker *capture =
      doc.controller->getDockWidget()->captureVideoWidget->snapshotMaker();
  ASSERT_TRUE(capture->isCapturing());
  player->play();
  // The user stops the recording once the events of the play are handled:
  // a redraw they still held would be recorded.
  ASSERT_TRUE(vvtest::settle());
  // The frames stay when no video file is chosen.
  dialogs.expect<QFileDialog>(rejectDialog());
  record->trigger();
  ASSERT_FALSE(capture->isCapturing());

  // One frame per frame of the morph (25 in one second), each drawn before
  // the next: red fades into blue, frame after frame, and no redraw of the
  // end state follows.
  const QStringList frames = capture->frames();
  EXPECT_EQ(frames.size(), 25);
  std::vector<double> blueness;
  for (const QString &frame : frames) {
    const std::pair<double, double> colour = meanRedAndBlue(frame);
    blueness.push_back(colour.second - colour.first);
  }
  for (size_t i = 1; i < blueness.size(); ++i)
    EXPECT_GT(blueness[i], blueness[i - 1] + 0.5) << "frame " << i;
}
