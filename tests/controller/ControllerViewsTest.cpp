// The controller with real views in the workspace: the Information View and
// its collected answers, the molecule of a compound, the network view that
// follows the active window and the zoom on a selected scope, and the Data
// Player recorded frame by frame.
#include "ControllerTestSupport.h"

#include "../propertytable/ModalDriver.h"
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

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGraphicsView>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QMessageBox>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QWizard>

#include <tulip/BooleanProperty.h>
#include <tulip/DoubleProperty.h>
#include <tulip/GlMainView.h>
#include <tulip/GlMainWidget.h>
#include <tulip/GraphProperty.h>
#include <tulip/LayoutProperty.h>
#include <tulip/StringProperty.h>

#include <gtest/gtest.h>

using namespace vvtest;

namespace {

struct Document {
  HostWindow host;
  std::unique_ptr<tlp::Graph> root;
  std::unique_ptr<VelmoraVizController> controller;
  Document() : root(tlp::newGraph()), controller(new VelmoraVizController()) {
    controller->attachMainWindow(host.facade());
    host.window.show();
    controller->setData(root.get(), tlp::DataSet());
  }
  ~Document() {
    controller.reset();
    root.reset();
  }
  // Imports a model; the network-view wizard that follows is cancelled.
  bool import(const QString &file) {
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, []() {
      if (QWizard *wizard = qobject_cast<QWizard *>(QApplication::activeModalWidget()))
        wizard->reject();
    });
    timer.start();
    return controller->importNetworkFile(file);
  }
  QAction *action(const QString &menu, const QString &text) const {
    return findAction(menuOf(host, menu), text);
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

TEST_F(ControllerViewsTest, TableViewOpensADataSetAndSharesTheSettingsPanelWithANetworkView) {
  Document doc;
  ASSERT_TRUE(doc.import(sbmlFile("mini_cobra.xml")));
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
  ModalDriver::onNext<QWizard>([](QWizard *wizard) { wizard->accept(); });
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
  for (int round = 0; round < 2; ++round) {
    workspace->setActiveSubWindow(tableWindow);
    vvtest::processEventsFor(50);
    EXPECT_EQ(views->getCurrentView(), table);
    checkHeld(table, true);
    checkHeld(networkView, false);
    tableWindow->resize(450 + 50 * round, 350);
    vvtest::processEventsFor(100);
    workspace->setActiveSubWindow(networkWindow);
    vvtest::processEventsFor(50);
    EXPECT_EQ(views->getCurrentView(), networkView);
    checkHeld(table, false);
    checkHeld(networkView, true);
    tableWindow->resize(300, 250 + 50 * round);
    vvtest::processEventsFor(100);
  }

  // Closed while its settings are in the panel: they leave with the view.
  workspace->setActiveSubWindow(tableWindow);
  vvtest::processEventsFor(50);
  QPointer<QWidget> tableSettings(table->configurationWidgets().first());
  tableWindow->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(tableSettings.isNull());
  EXPECT_EQ(views->getViews().size(), 1u);
  workspace->setActiveSubWindow(networkWindow);
  vvtest::processEventsFor(50);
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
  ASSERT_TRUE(doc.import(sbmlFile("mini_cobra.xml")));
  MetabolicNetworkGraphRoot *network = doc.controller->getMetabolicNetwork();
  tlp::View *view = doc.controller->getViewManager()->getNetworkView(
      network->getDrawingGraph(), tlp::DataSet(), network, QRect(0, 0, 240, 180));
  ASSERT_NE(view, nullptr);
  doc.controller->currentViewChanged(view);
  view->centerView();
  vvtest::processEventsFor(200);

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
  vvtest::processEventsFor(100);

  QAction *record = nullptr;
  for (QAction *action : doc.host.toolBar->actions())
    if (action->text() == "Record widget")
      record = action;
  ASSERT_NE(record, nullptr);
  ModalDriver::onNext<QMessageBox>([](QMessageBox *box) { box->accept(); });
  record->trigger();
  MainWidgetSnapshotMaker *capture =
      doc.controller->getDockWidget()->captureVideoWidget->snapshotMaker();
  ASSERT_TRUE(capture->isCapturing());
  player->play();
  // The user stops the recording a moment later.
  vvtest::processEventsFor(300);
  // The frames stay when no video file is chosen.
  ModalDriver::onNext<QFileDialog>([](QFileDialog *dialog) { dialog->reject(); });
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
