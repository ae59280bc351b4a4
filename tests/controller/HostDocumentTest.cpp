// The controller "Velmora Viz" in the host's own main window: a document
// saved or reopened there is not taken for modified.
#include "ControllerTestSupport.h"
#include "DataSetsManager.h"
#include "GenomeScaleModel.h"
#include "../platform/GraphComparison.h"
#include "HostMainWindow.h"
#include "ProjectFile.h"
#include "ScopeGraph.h"
#include "VelmoraVizConstants.h"
#include "TestSupport.h"
#include "MetabolicNetworkGraphRoot.h"
#include "VelmoraVizController.h"
#include "VelmoraVizViewManager.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QTest>
#include <QWizard>

#include <tulip/DoubleProperty.h>
#include <tulip/Graph.h>
#include <tulip/View.h>

#include <QGraphicsView>
#include <QMdiArea>

#include <tulip/GlMainView.h>
#include <tulip/GlMainWidget.h>

#include <map>
#include <set>

#include <gtest/gtest.h>

namespace {

// A host window whose "save before closing?" question is counted and refused.
class CountingWindow : public HostMainWindow {
public:
  int asked = 0;
  QString saveName;

protected:
  int askSaveChanges() override {
    ++asked;
    return QMessageBox::Cancel;
  }
  QString askSaveFileName() override {
    return saveName;
  }
};

} // namespace

TEST(HostDocument, QuittingRightAfterSaveAsOrAfterReopeningAsksNothing) {
  ASSERT_TRUE(vvtest::loadDeliverable("docview"));
  vvtest::RecordedMessages messages;
  CountingWindow window;
  window.show();
  ASSERT_TRUE(window.newDocument());
  auto *controller = dynamic_cast<VelmoraVizController *>(window.documentController());
  ASSERT_NE(controller, nullptr);
  {
    // The network-view wizard after the import is cancelled.
    vvtest::CancelModalDialogs wizards;
    ASSERT_TRUE(controller->importNetworkFile(vvtest::shippedModel()));
  }
  // With the network shown in a view, whose window is saved too.
  MetabolicNetworkGraphRoot *network = controller->getMetabolicNetwork();
  ASSERT_NE(network, nullptr);
  tlp::View *view = controller->getViewManager()->getNetworkView(
      network->getDrawingGraph(), tlp::DataSet(), network, QRect(0, 0, 400, 300));
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(vvtest::waitForPaint(view));
  ASSERT_TRUE(vvtest::settle());
  window.saveName = QDir(vvtest::tempDir()).filePath("imported.vvz");
  ASSERT_TRUE(window.saveAs());
  // What the save left to the event loop (redraws) does not count as a change.
  ASSERT_TRUE(vvtest::settle());
  EXPECT_FALSE(window.isModified());
  EXPECT_TRUE(window.close());
  EXPECT_EQ(window.asked, 0);

  window.show();
  ASSERT_TRUE(window.openProject(window.saveName));
  ASSERT_TRUE(vvtest::settle());
  controller = dynamic_cast<VelmoraVizController *>(window.documentController());
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(controller->getViewManager()->getViews().size(), 1u);
  EXPECT_FALSE(window.isModified());
  EXPECT_TRUE(window.close());
  EXPECT_EQ(window.asked, 0);
  EXPECT_TRUE(messages.messages.empty());
}

namespace {

// The network-view wizard that follows an import, cancelled.
bool importCancellingTheWizard(VelmoraVizController *controller, const QString &model) {
  vvtest::CancelModalDialogs wizards;
  return controller->importNetworkFile(model);
}

// The windows of the document, as view name and graph id, in creation order.
std::vector<std::pair<std::string, unsigned int>> windowsOf(VelmoraVizController *controller) {
  std::vector<std::pair<std::string, unsigned int>> windows;
  VelmoraVizViewManager *views = controller->getViewManager();
  for (tlp::View *view : views->getViews())
    windows.emplace_back(views->getNameOfView(view), view->graph()->getId());
  return windows;
}

} // namespace

// A genome-scale document with ten scopes, three data sets and every kind of
// window, saved in the host: the file holds the document with nothing lost,
// reopened it comes back with its network, scopes, data sets and windows,
// redrawing its windows leaves it unmodified, and a change makes it
// modified.
TEST(HostDocument, AGenomeScaleDocumentWithEveryKindOfWindowReopensAsItWas) {
  ASSERT_TRUE(vvtest::loadDeliverable("docview"));
  vvtest::RecordedMessages messages;
  const QString folder = vvtest::tempDir();
  const QString model = QDir(folder).filePath("genome_scale.xml");
  ASSERT_TRUE(vvtest::writeGenomeScaleModel(model, 2000, 2600, 37));
  CountingWindow window;
  window.show();
  ASSERT_TRUE(window.newDocument());
  auto *controller = dynamic_cast<VelmoraVizController *>(window.documentController());
  ASSERT_NE(controller, nullptr);
  ASSERT_TRUE(importCancellingTheWizard(controller, model));
  MetabolicNetworkGraphRoot *network = controller->getMetabolicNetwork();
  ASSERT_NE(network, nullptr);
  tlp::Graph *root = window.documentGraph();
  const std::vector<tlp::node> nodes = network->nodes();
  ASSERT_GT(nodes.size(), 4000u);

  for (int i = 0; i < 10; ++i) {
    ScopeGraph *scope = network->createScope("scope " + std::to_string(i));
    ASSERT_NE(scope, nullptr);
    for (size_t k = size_t(i); k < nodes.size(); k += nodes.size() / 40)
      scope->addNode(nodes[k], scope);
  }
  DataSetsManager *dataSets = controller->getDataSetsManager();
  for (int d = 0; d < 3; ++d) {
    tlp::DoubleProperty first(root), second(root);
    std::set<tlp::node> members;
    for (size_t k = size_t(d); k < nodes.size(); k += nodes.size() / 200) {
      members.insert(nodes[k]);
      first.setNodeValue(nodes[k], 0.5 * double(k));
      second.setNodeValue(nodes[k], double(d) - 0.25 * double(k));
    }
    dataSets->createDataSet("series " + std::to_string(d), members,
                            {{"t1", &first}, {"t2", &second}});
  }
  ASSERT_EQ(dataSets->numberOfDataSets(), 3u);

  VelmoraVizViewManager *views = controller->getViewManager();
  const QRect rect(0, 0, 400, 300);
  ScopeGraph *scope = network->getScope("scope 3");
  tlp::Graph *molecule = root->addSubGraph("ATP molecule");
  std::vector<tlp::node> atoms;
  for (int a = 0; a < 3; ++a)
    atoms.push_back(molecule->addNode());
  molecule->addEdge(atoms[0], atoms[1]);
  molecule->addEdge(atoms[1], atoms[2]);
  ASSERT_NE(views->getNetworkView(network->getDrawingGraph(), tlp::DataSet(), network, rect), nullptr);
  ASSERT_NE(views->getNetworkView(scope->getDrawingGraph(), tlp::DataSet(), scope, rect), nullptr);
  ASSERT_NE(views->getInformationView(controller->getInformationGraph(), rect), nullptr);
  ASSERT_NE(views->getMolecularView(molecule, tlp::DataSet(), "ATP", rect), nullptr);
  tlp::DataSet table, tableData, histogram, histogramOne, parallel, parallelProperties;
  tableData.set("displayedProperties", std::string("t1;t2;name;"));
  table.set("data", tableData);
  histogramOne.set("property name", std::string("t1"));
  histogram.set("histo0", histogramOne);
  parallelProperties.set("0", std::string("t1"));
  parallelProperties.set("1", std::string("t2"));
  parallel.set("selectedProperties", parallelProperties);
  ASSERT_NE(views->createView(TABLEVIEW, dataSets->getDataSetGraph("series 0"), table, true, rect),
            nullptr);
  ASSERT_NE(views->createView(HISTOGRAMVIEW, dataSets->getDataSetGraph("series 1"), histogram,
                              true, rect),
            nullptr);
  ASSERT_NE(views->createView(PARALLELCOORDVIEW, dataSets->getDataSetGraph("series 2"), parallel,
                              true, rect),
            nullptr);
  const auto windows = windowsOf(controller);
  ASSERT_EQ(windows.size(), 7u);

  window.saveName = QDir(folder).filePath("genome_scale.vvz");
  ASSERT_TRUE(window.saveAs());
  EXPECT_FALSE(window.isModified());
  // What the file holds is the document, by id, with nothing lost.
  {
    vvplatform::ProjectContents contents;
    QString error;
    ASSERT_TRUE(vvplatform::ProjectFile::open(window.saveName, contents, &error))
        << error.toStdString();
    std::unique_ptr<tlp::Graph> saved(contents.graph);
    EXPECT_EQ(vvtest::graphDifferences(root, saved.get()), "");
    tlp::DataSet state;
    tlp::Graph *graph = nullptr;
    controller->getData(&graph, &state);
    EXPECT_EQ(vvtest::dataSetDifferences(state, contents.controllerData), "");
  }
  EXPECT_TRUE(window.close());
  EXPECT_EQ(window.asked, 0);

  window.show();
  ASSERT_TRUE(window.openProject(window.saveName));
  controller = dynamic_cast<VelmoraVizController *>(window.documentController());
  ASSERT_NE(controller, nullptr);
  network = controller->getMetabolicNetwork();
  ASSERT_NE(network, nullptr);
  EXPECT_EQ(network->nodes().size(), nodes.size());
  for (int i = 0; i < 10; ++i)
    EXPECT_NE(network->getScope("scope " + std::to_string(i)), nullptr) << i;
  EXPECT_EQ(controller->getDataSetsManager()->numberOfDataSets(), 3u);
  EXPECT_EQ(windowsOf(controller), windows);
  EXPECT_TRUE(controller->getViewManager()->existViewForNetwork(network));
  EXPECT_FALSE(window.isModified());

  // Each window comes to the front and draws, as the user sees it: the
  // redraws change the views' scenes (the parallel coordinates lay their
  // axes out once shown), nothing the user would save.
  views = controller->getViewManager();
  auto scenes = [views]() {
    std::vector<std::string> all;
    for (tlp::View *view : views->getViews()) {
      std::string scene;
      tlp::DataSet state = view->state();
      if (state.exists("scene"))
        state.get("scene", scene);
      all.push_back(scene);
    }
    return all;
  };
  const std::vector<std::string> reopenedScenes = scenes();
  for (tlp::View *view : views->getViews()) {
    window.workspace()->setActiveSubWindow(views->getSubWindowOfView(view));
    auto *glView = dynamic_cast<tlp::GlMainView *>(view);
    if (glView == nullptr) {
      view->draw();
      continue;
    }
    int drawn = 0;
    QMetaObject::Connection counting =
        QObject::connect(glView->getGlMainWidget(), &tlp::GlMainWidget::viewDrawn,
                         [&drawn](tlp::GlMainWidget *, bool) { ++drawn; });
    view->draw();
    EXPECT_TRUE(vvtest::waitFor([&drawn]() { return drawn > 0; }))
        << views->getNameOfView(view);
    QObject::disconnect(counting);
  }
  EXPECT_TRUE(vvtest::waitFor([&]() { return scenes() != reopenedScenes; }));
  EXPECT_FALSE(window.isModified());
  for (const auto &m : messages.messages)
    ADD_FAILURE() << m.first.toStdString() << ": " << m.second.toStdString();

  // A change is worth asking about.
  network->getScope("scope 0")->addNode(nodes[1], network->getScope("scope 0"));
  EXPECT_TRUE(window.isModified());
  EXPECT_FALSE(window.close());
  EXPECT_EQ(window.asked, 1);
  window.closeDocument();
}

// The application's fresh untitled document, shown and closed right away:
// nothing is asked.
TEST(HostDocument, AFreshUntitledDocumentClosesWithoutAsking) {
  ASSERT_TRUE(vvtest::loadDeliverable("docview"));
  vvtest::RecordedMessages messages;
  CountingWindow window;
  window.show();
  ASSERT_TRUE(window.newDocument());
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  EXPECT_FALSE(window.isModified());
  EXPECT_TRUE(window.close());
  EXPECT_EQ(window.asked, 0);
  EXPECT_TRUE(messages.messages.empty());
}
