/*
 * Exercises the Document View as a plug-in created by name through a views manager attached to a
 * real main window, rather than by calling its class. The fixture loads the library once, then
 * gives each test a new window and manager. The tests check the registered information, then the
 * colours in snapshots of the view, then a state that travels through a saved project. Nodes are
 * selected before a view is created, so creation has to pick up an existing selection.
 */
#include "ControllerViewsManager.h"
#include "MainWindowFacade.h"
#include "ProjectFile.h"
#include "TestHttpServer.h"
#include "TestSupport.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QMdiArea>
#include <QSignalSpy>
#include <QToolBar>
#include <QUrl>

#include <tulip/BooleanProperty.h>
#include <tulip/Graph.h>
#include <tulip/Interactor.h>
#include <tulip/PluginLister.h>
#include <tulip/StringProperty.h>
#include <tulip/View.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A pixel counts when its red, green and blue each differ from the wanted colour by less than the
// tolerance. With 40 and a wanted red of 255, a red of 216 counts and 215 does not.
int pixelsLike(const QImage &image, const QColor &color, int tolerance = 40) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      QColor c = image.pixelColor(x, y);
      if (std::abs(c.red() - color.red()) < tolerance &&
          std::abs(c.green() - color.green()) < tolerance &&
          std::abs(c.blue() - color.blue()) < tolerance)
        ++count;
    }
  return count;
}

// The tall block stretches the body and the zero margin removes the border, so the colour fills
// the picture and tells which document is shown.
QByteArray colouredPage(const char *color) {
  return QByteArray("<html><body style='margin:0;background:") + color +
         "'><div style='height:2000px'></div></body></html>";
}

// DataSet::get leaves value alone when the key is absent, so the result is then T{}, such as 0 or
// an empty string.
template <typename T>
T valueOf(const tlp::DataSet &ds, const std::string &key) {
  T value{};
  ds.get(key, value);
  return value;
}

class DocumentViewPlugin : public ::testing::Test {
protected:
  // Registration is global to the process, so the library is loaded once and before any test asks
  // the plug-in lister.
  static void SetUpTestSuite() {
    ASSERT_TRUE(vvtest::loadDeliverable("docview"));
  }
  void SetUp() override {
    workspace = new QMdiArea();
    window.setCentralWidget(workspace);
    toolBar = window.addToolBar("tools");
    interactorsBar = window.addToolBar("interactors");
    window.resize(1200, 900);
    window.show();
    manager.attachMainWindow(tlp::MainWindowFacade(&window, toolBar, interactorsBar, workspace));
  }
  // Runs while the window still exists. The tests close their own views earlier, before their
  // local graph is destroyed.
  void TearDown() override {
    manager.closeAllViews();
  }

  QMainWindow window;
  QMdiArea *workspace = nullptr;
  QToolBar *toolBar = nullptr, *interactorsBar = nullptr;
  // Declared after the window and so destroyed before it.
  tlp::ControllerViewsManager manager;
};

} // namespace

TEST_F(DocumentViewPlugin, RegisteredWithItsInformation) {
  ASSERT_TRUE(tlp::PluginLister::pluginExists("Document View"));
  const tlp::Plugin &view = tlp::PluginLister::pluginInformation("Document View");
  EXPECT_EQ(view.info(), "Multi Document view");
  EXPECT_EQ(view.author(), "Brevant Team");
  EXPECT_EQ(view.date(), "01/04/2009");
  EXPECT_EQ(view.release(), "1.0");
  EXPECT_EQ(view.group(), "");
  ASSERT_TRUE(tlp::PluginLister::pluginExists("DocumentViewNavigateInteractor"));
  const tlp::Plugin &interactor = tlp::PluginLister::pluginInformation("DocumentViewNavigateInteractor");
  EXPECT_EQ(interactor.info(), "Zoom On Preview Interactor");
  EXPECT_EQ(interactor.date(), "02/04/2009");

  // compatibleInteractors answers from the table that this call builds, so the order matters.
  tlp::InteractorLister::initInteractorsDependencies();
  QList<std::string> forDocuments = tlp::InteractorLister::compatibleInteractors("Document View");
  EXPECT_EQ(std::count(forDocuments.begin(), forDocuments.end(), "DocumentViewNavigateInteractor"), 1);
  for (const std::string &other : {"Node Link Diagram view", "Spreadsheet view", "Histogram view"}) {
    QList<std::string> offered = tlp::InteractorLister::compatibleInteractors(other);
    EXPECT_EQ(std::count(offered.begin(), offered.end(), "DocumentViewNavigateInteractor"), 0) << other;
  }
}

TEST_F(DocumentViewPlugin, CreatedByNameShowsFileNodeAndHttpDocuments) {
  TestHttpServer server;
  server.route("/red.html", 200, "Content-Type: text/html\r\n", colouredPage("#ff0000"));
  QString greenFile = QDir(vvtest::tempDir()).filePath("plugin-green.html");
  QFile file(greenFile);
  file.open(QIODevice::WriteOnly);
  file.write(colouredPage("#00ff00"));
  // Closing flushes the page to disk before the view loads it by its file URL.
  file.close();

  std::unique_ptr<tlp::Graph> graph(tlp::newGraph());
  tlp::node fileNode = graph->addNode(), pageNode = graph->addNode(), httpNode = graph->addNode();
  tlp::StringProperty *url = graph->getProperty<tlp::StringProperty>("url");
  url->setNodeValue(fileNode, QUrl::fromLocalFile(greenFile).toString().toStdString());
  graph->getProperty<tlp::StringProperty>("htmlPage")
      ->setNodeValue(pageNode, colouredPage("#0000ff").toStdString());
  url->setNodeValue(pageNode, "node://" + std::to_string(pageNode.id) + "/htmlPage");
  url->setNodeValue(httpNode, server.url("/red.html").toStdString());
  tlp::BooleanProperty *selection = graph->getProperty<tlp::BooleanProperty>("viewSelection");
  selection->setNodeValue(fileNode, true);
  selection->setNodeValue(pageNode, true);
  selection->setNodeValue(httpNode, true);

  tlp::DataSet settings;
  settings.set("sourceProperty", std::string("url"));
  settings.set("linkDelegationPolicy", 1);
  settings.set("textureSize", 512);
  tlp::View *view = manager.createView("Document View", graph.get(), settings);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->name(), "Document View");
  ASSERT_EQ(view->interactors().size(), 1);
  EXPECT_EQ(view->interactors().front()->name(), "DocumentViewNavigateInteractor");
  EXPECT_FALSE(view->interactors().front()->action()->icon().isNull());
  EXPECT_EQ(view->interactors().front()->action()->text(), "Navigate");

  // A fresh snapshot is taken at each call. It has 630000 pixels, so a colour must cover about 0.3
  // percent of it to count as shown.
  auto shows = [&](const QColor &color) {
    return pixelsLike(view->snapshot(QSize(900, 700)).toImage(), color) > 2000;
  };
  // The http page is fetched and rendered by a web view: on a loaded
  // machine that can take long, and the wait ends as soon as all three show.
  EXPECT_TRUE(vvtest::waitFor(
      [&]() { return shows(QColor(0, 255, 0)) && shows(QColor(0, 0, 255)) && shows(QColor(255, 0, 0)); }));

  // The deselected node's tile goes; the others stay.
  selection->setNodeValue(httpNode, false);
  EXPECT_TRUE(vvtest::waitFor([&]() { return !shows(QColor(255, 0, 0)); }));
  EXPECT_TRUE(shows(QColor(0, 255, 0)));
  manager.closeView(view);
}

TEST_F(DocumentViewPlugin, StateSurvivesProjectSaveAndReopen) {
  std::unique_ptr<tlp::Graph> graph(tlp::newGraph());
  for (int i = 0; i < 4; ++i)
    graph->addNode();
  graph->delNode(tlp::node(1)); // ids of the saved file differ from these
  // Ids 0, 2 and 3 remain after the removal, so the page node is the last of three.
  tlp::node page(3);
  graph->getProperty<tlp::StringProperty>("htmlPage")->setNodeValue(page, "<p>a page</p>");
  graph->getProperty<tlp::BooleanProperty>("viewSelection")->setNodeValue(page, true);

  tlp::DataSet settings;
  settings.set("sourceProperty", std::string("htmlPage"));
  settings.set("isUrl", false);
  settings.set("linkDelegationPolicy", 1);
  settings.set("textureSize", 256);
  // Creates the view with this node's document already open, and state() then reports the same id.
  settings.set("detailledNode", page.id);
  tlp::View *view = manager.createView("Document View", graph.get(), settings);
  ASSERT_NE(view, nullptr);
  tlp::DataSet saved = view->state();
  EXPECT_EQ(valueOf<unsigned int>(saved, "detailledNode"), page.id);

  tlp::DataSet controllerData;
  // The view's state is nested as a data set of its own under one key, and is read back from that
  // key after reopening.
  controllerData.set("informationView", saved);
  QString path = QDir(vvtest::tempDir()).filePath("documents.vvz");
  QString error;
  ASSERT_TRUE(vvplatform::ProjectFile::save(path, graph.get(), "Velmora Viz", controllerData, &error))
      << error.toStdString();
  manager.closeView(view);

  vvplatform::ProjectContents contents;
  ASSERT_TRUE(vvplatform::ProjectFile::open(path, contents, &error)) << error.toStdString();
  // Takes ownership of the opened graph, which has to outlive the view created on it below.
  std::unique_ptr<tlp::Graph> reopened(contents.graph);
  tlp::DataSet restored;
  ASSERT_TRUE(contents.controllerData.get("informationView", restored));
  tlp::View *again = manager.createView("Document View", reopened.get(), restored);
  ASSERT_NE(again, nullptr);
  tlp::DataSet state = again->state();
  EXPECT_EQ(valueOf<std::string>(state, "sourceProperty"), "htmlPage");
  EXPECT_FALSE(valueOf<bool>(state, "isUrl"));
  EXPECT_EQ(valueOf<int>(state, "linkDelegationPolicy"), 1);
  EXPECT_EQ(valueOf<int>(state, "textureSize"), 256);
  EXPECT_EQ(valueOf<unsigned int>(state, "detailledNode"), page.id);
  manager.closeView(again);
}
