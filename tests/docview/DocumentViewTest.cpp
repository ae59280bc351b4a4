#include "DocumentViewNavigateInteractor.h"
#include "DocumentViewPropertiesWidget.h"
#include "GraphBooleanPropertyFilter.h"
#include "HtmlDataRenderer.h"
#include "NetworkDataLoader.h"
#include "TestHttpServer.h"
#include "ToolTipInteractorComponent.h"
#include "TestSupport.h"
#include "ViewTestSupport.h"

#include <QAction>
#include <QDir>
#include <QGraphicsView>
#include <QHelpEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>
#include <QWebElement>
#include <QWebFrame>
#include <QWebView>

#include <tulip/BooleanProperty.h>
#include <tulip/GlGraphComposite.h>
#include <tulip/GlGraphInputData.h>
#include <tulip/DoubleProperty.h>
#include <tulip/GlTextureManager.h>
#include <tulip/Graph.h>
#include <tulip/Observable.h>
#include <tulip/SimplePluginProgressWidget.h>
#include <tulip/StringProperty.h>

#include <gtest/gtest.h>

#include <memory>

Q_DECLARE_METATYPE(std::string)

namespace {

template <typename T>
T valueOf(const tlp::DataSet &ds, const std::string &key) {
  T value{};
  ds.get(key, value);
  return value;
}

class DocumentViewTest : public ::testing::Test {
protected:
  void SetUp() override {
    qRegisterMetaType<std::string>("std::string");
    server.route("/red.html", 200, "Content-Type: text/html\r\n", colouredPage("#ff0000"));
    server.route("/yellow.html", 200, "Content-Type: text/html\r\n", colouredPage("#ffff00"));
    server.route("/links.html", 200, "Content-Type: text/html\r\n",
                 "<html><body><a id='l' href='next.html' style='font-size:60px'>next</a></body></html>");
    TestHttpServer::Route stall;
    stall.stall = true;
    server.route("/stall", stall);

    QString greenFile = QDir(vvtest::tempDir()).filePath("green.html");
    QFile file(greenFile);
    file.open(QIODevice::WriteOnly);
    file.write(colouredPage("#00ff00"));
    file.close();

    graph.reset(tlp::newGraph());
    for (int i = 0; i < 6; ++i)
      nodes.push_back(graph->addNode());
    url = graph->getProperty<tlp::StringProperty>("url");
    html = graph->getProperty<tlp::StringProperty>("htmlPage");
    selection = graph->getProperty<tlp::BooleanProperty>("viewSelection");
    url->setNodeValue(nodes[0], QUrl::fromLocalFile(greenFile).toString().toStdString());
    html->setNodeValue(nodes[1], colouredPage("#0000ff").toStdString());
    url->setNodeValue(nodes[1], "node://" + std::to_string(nodes[1].id) + "/htmlPage");
    url->setNodeValue(nodes[2], server.url("/red.html").toStdString());
    url->setNodeValue(nodes[3], server.url("/yellow.html").toStdString());
    url->setNodeValue(nodes[4], server.url("/links.html").toStdString());
    url->setNodeValue(nodes[5], "gopher://127.0.0.1/x");

    view = new DocumentView(nullptr);
    view->setupUi();
    panel = view->graphicsView();
    panel->resize(900, 700);
    panel->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(panel));
    view->getConfigurationWidget()->animationCheckBox->setChecked(false);
  }

  void TearDown() override {
    delete view;
    delete panel;
    NetworkDataLoader::setTransferTimeout(30000);
  }

  void bind(const std::string &source = "url", int policy = 1) {
    view->setGraph(graph.get());
    tlp::DataSet settings;
    settings.set("sourceProperty", source);
    settings.set("linkDelegationPolicy", policy);
    settings.set("textureSize", 512);
    view->setState(settings);
  }

  bool textured(tlp::node n) {
    return view->tileTexture(n) == "documentView" + std::to_string(n.id);
  }

  bool waitTextured(std::initializer_list<int> which) {
    return vvtest::waitFor(
        [&]() {
          for (int i : which)
            if (!textured(nodes[i]))
              return false;
          return view->busyLoaders() == 0;
        },
        8000);
  }

  QImage picture() {
    return view->getPreviewWidget()->createPicture(900, 700, true);
  }

  tlp::LayoutProperty *previewLayout() {
    return view->getPreviewWidget()->getScene()->getGlGraphComposite()->getInputData()->getElementLayout();
  }

  void doubleClick(tlp::node n, Qt::MouseButton button = Qt::LeftButton) {
    QPoint at = tileCenter(view, n, previewLayout());
    QMouseEvent event(QEvent::MouseButtonDblClick, at, button, button, Qt::NoModifier);
    QApplication::sendEvent(view->getPreviewWidget(), &event);
  }

  void installNavigation() {
    navigation = new DocumentViewNavigateInteractor(nullptr);
    navigation->construct();
    navigation->setView(view);
    view->setInteractors({navigation});
    view->setCurrentInteractor(navigation);
  }

  TestHttpServer server;
  std::unique_ptr<tlp::Graph> graph;
  std::vector<tlp::node> nodes;
  tlp::StringProperty *url = nullptr, *html = nullptr;
  tlp::BooleanProperty *selection = nullptr;
  DocumentView *view = nullptr;
  QGraphicsView *panel = nullptr;
  DocumentViewNavigateInteractor *navigation = nullptr;
};

} // namespace

TEST_F(DocumentViewTest, TilesShowTheDocumentsOfTheSelectedNodes) {
  bind();
  EXPECT_EQ(view->getSourceProperty(), "url");
  int realWidth = 0, realHeight = 0;
  tlp::GlMainWidget::getTextureRealSize(512, 512, realWidth, realHeight);
  EXPECT_EQ(view->getTextureWidth(), realWidth);
  for (int i : {0, 1, 2})
    selection->setNodeValue(nodes[i], true);
  ASSERT_TRUE(waitTextured({0, 1, 2}));
  EXPECT_EQ(view->getPreviewGraph()->numberOfNodes(), 3u);
  QImage shot = picture();
  EXPECT_GT(pixelsLike(shot, QColor(0, 255, 0)), 2000);
  EXPECT_GT(pixelsLike(shot, QColor(0, 0, 255)), 2000);
  EXPECT_GT(pixelsLike(shot, QColor(255, 0, 0)), 2000);

  // The selection changes: one tile goes, another comes.
  selection->setNodeValue(nodes[2], false);
  selection->setNodeValue(nodes[3], true);
  ASSERT_TRUE(waitTextured({3}));
  shot = picture();
  EXPECT_LT(pixelsLike(shot, QColor(255, 0, 0)), 50);
  EXPECT_GT(pixelsLike(shot, QColor(255, 255, 0)), 2000);

  // No loader for the scheme: the error picture at once, the pool is free.
  selection->setNodeValue(nodes[5], true);
  EXPECT_EQ(view->tileTexture(nodes[5]), DocumentView::errorTextureName);
  EXPECT_EQ(view->busyLoaders(), 0u);
}

TEST_F(DocumentViewTest, TextSourcesAndRefusedSourceProperties) {
  graph->getProperty<tlp::DoubleProperty>("weight");
  bind("htmlPage");
  selection->setNodeValue(nodes[1], true);
  view->setHtmlSourceProperty("htmlPage", false);
  EXPECT_FALSE(view->sourcesAreUrls());
  EXPECT_TRUE(textured(nodes[1]));
  EXPECT_EQ(view->busyLoaders(), 0u);
  EXPECT_GT(pixelsLike(picture(), QColor(0, 0, 255)), 2000);

  // A property of another type is refused; a missing one is never created.
  view->setHtmlSourceProperty("weight", true);
  EXPECT_EQ(view->getSourceProperty(), "htmlPage");
  view->setHtmlSourceProperty("notThere", true);
  selection->setNodeValue(nodes[2], true);
  vvtest::processEventsFor(50);
  EXPECT_FALSE(graph->existProperty("notThere"));

  // An empty source shows the "no source" text.
  view->setHtmlSourceProperty("", true);
  EXPECT_TRUE(view->getNoSourceLabel()->isVisible());
}

TEST_F(DocumentViewTest, SelectingManyNodesLaysTheTilesOutOnce) {
  bind();
  unsigned int before = view->layoutRuns();
  selection->setAllNodeValue(true);
  EXPECT_EQ(view->layoutRuns(), before + 1);
  ASSERT_TRUE(waitTextured({0, 1, 2, 3, 4}));

  selection->setAllNodeValue(false);
  before = view->layoutRuns();
  tlp::Observable::holdObservers();
  for (int i : {0, 1, 2})
    selection->setNodeValue(nodes[i], true);
  tlp::Observable::unholdObservers();
  EXPECT_EQ(view->layoutRuns(), before + 1);
}

TEST_F(DocumentViewTest, NodeDeselectedWhileWaitingGetsItsDocumentLater) {
  NetworkDataLoader::setTransferTimeout(800);
  for (int i = 0; i < 5; ++i) {
    tlp::node extra = graph->addNode();
    url->setNodeValue(extra, server.url("/stall").toStdString());
    nodes.push_back(extra); // nodes 6..10 keep the whole pool busy
  }
  bind();
  for (int i = 6; i < 11; ++i)
    selection->setNodeValue(nodes[i], true);
  EXPECT_EQ(view->busyLoaders(), 5u);
  selection->setNodeValue(nodes[2], true);
  EXPECT_EQ(view->tileTexture(nodes[2]), DocumentView::loadingTextureName);
  selection->setNodeValue(nodes[2], false);
  selection->setNodeValue(nodes[2], true);
  // The stalled loads end in the error picture; the waiting node then loads.
  ASSERT_TRUE(waitTextured({2}));
  for (int i = 6; i < 11; ++i)
    EXPECT_EQ(view->tileTexture(nodes[i]), DocumentView::errorTextureName);

  // Deselected while loading, then selected again: loaded again.
  url->setNodeValue(nodes[3], server.url("/stall").toStdString());
  selection->setNodeValue(nodes[3], true);
  selection->setNodeValue(nodes[3], false);
  url->setNodeValue(nodes[3], server.url("/yellow.html").toStdString());
  selection->setNodeValue(nodes[3], true);
  ASSERT_TRUE(waitTextured({3}));
}

TEST_F(DocumentViewTest, DoubleClickOpensTheDocumentAndLinksComeBack) {
  installNavigation();
  bind();
  selection->setNodeValue(nodes[4], true);
  selection->setNodeValue(nodes[2], true);
  ASSERT_TRUE(waitTextured({2, 4}));
  view->init();

  doubleClick(nodes[4], Qt::RightButton);
  EXPECT_FALSE(view->isInDetailMode());
  doubleClick(nodes[4]);
  ASSERT_TRUE(view->isInDetailMode());
  EXPECT_EQ(view->getDetailledNode(), nodes[4]);
  EXPECT_EQ(view->getGoBackButton()->text(), "Go Back");
  EXPECT_TRUE(view->getGoBackButton()->isVisible());
  EXPECT_FALSE(navigation->action()->isEnabled());
  EXPECT_EQ(valueOf<unsigned int>(view->state(), "detailledNode"), nodes[4].id);

  QWebView *page = qobject_cast<QWebView *>(view->getDetailWidget());
  ASSERT_NE(page, nullptr);
  QSignalSpy spy(view, SIGNAL(linkClicked(std::string)));
  QWebElement link = page->page()->mainFrame()->findFirstElement("#l");
  QTest::mouseClick(page, Qt::LeftButton, Qt::NoModifier, link.geometry().center());
  ASSERT_TRUE(vvtest::waitFor([&]() { return spy.count() == 1; }, 3000));
  EXPECT_EQ(spy.at(0).at(0).value<std::string>(), server.url("/next.html").toStdString());

  view->setLinkDelegationPolicy(DocumentView::IgnoreLinks);
  QTest::mouseClick(page, Qt::LeftButton, Qt::NoModifier, link.geometry().center());
  vvtest::processEventsFor(200);
  EXPECT_EQ(spy.count(), 1);

  view->getGoBackButton()->click();
  EXPECT_FALSE(view->isInDetailMode());
  EXPECT_TRUE(navigation->action()->isEnabled());

  // Selecting one more node while a document is open goes back to the preview.
  doubleClick(nodes[2]);
  ASSERT_TRUE(view->isInDetailMode());
  selection->setNodeValue(nodes[3], true);
  EXPECT_FALSE(view->isInDetailMode());
  ASSERT_TRUE(waitTextured({3}));

  doubleClick(nodes[2]);
  ASSERT_TRUE(view->isInDetailMode());
  // A new source value for the open node: back to the preview, tile reloaded.
  url->setNodeValue(nodes[2], server.url("/yellow.html").toStdString());
  EXPECT_FALSE(view->isInDetailMode());
  ASSERT_TRUE(waitTextured({2}));
}

TEST_F(DocumentViewTest, FailuresWhileOpeningADocument) {
  bind();
  selection->setNodeValue(nodes[5], true); // no loader for its scheme
  MessageBoxCloser closer;
  view->switchToDetailledMode(nodes[5]);
  EXPECT_FALSE(view->isInDetailMode());
  EXPECT_EQ(closer.titles, QStringList{"Error When loading data!"});

  url->setNodeValue(nodes[5], server.url("/missing.html").toStdString());
  view->switchToDetailledMode(nodes[5]);
  EXPECT_FALSE(view->isInDetailMode());
  EXPECT_EQ(closer.titles.size(), 2);
}

TEST_F(DocumentViewTest, ClosingTheViewWhileADocumentOpens) {
  bind();
  url->setNodeValue(nodes[2], server.url("/stall").toStdString());
  selection->setNodeValue(nodes[2], true);
  selection->setNodeValue(nodes[3], true);
  // A second request meanwhile is ignored, then the view goes away.
  QTimer::singleShot(100, [&]() { view->switchToDetailledMode(nodes[3]); });
  QTimer::singleShot(300, [&]() {
    delete view;
    view = nullptr;
  });
  DocumentView *opening = view;
  opening->switchToDetailledMode(nodes[2]);
  EXPECT_EQ(view, nullptr);
}

TEST_F(DocumentViewTest, ClosingTheViewAsSoonAsADocumentStartsOpening) {
  bind();
  url->setNodeValue(nodes[2], server.url("/stall").toStdString());
  selection->setNodeValue(nodes[2], true);
  // Closed by the first event processed, wherever that happens.
  QTimer::singleShot(0, [&]() {
    delete view;
    view = nullptr;
  });
  DocumentView *opening = view;
  opening->switchToDetailledMode(nodes[2]);
  EXPECT_EQ(view, nullptr);
  vvtest::processEventsFor(100);
}

TEST_F(DocumentViewTest, TooltipsNameTheNodeAndItsUrl) {
  installNavigation();
  EXPECT_TRUE(navigation->isCompatible("Document View"));
  EXPECT_FALSE(navigation->isCompatible("document view"));
  EXPECT_FALSE(navigation->isCompatible("Spreadsheet view"));
  bind();
  selection->setNodeValue(nodes[2], true);
  ASSERT_TRUE(waitTextured({2}));
  view->init();
  QPoint at = tileCenter(view, nodes[2], previewLayout());
  QHelpEvent help(QEvent::ToolTip, at, view->getPreviewWidget()->mapToGlobal(at));
  EXPECT_TRUE(QApplication::sendEvent(view->getPreviewWidget(), &help));
  EXPECT_EQ(QToolTip::text(), QString("Node:%1 Url:%2").arg(nodes[2].id).arg(server.url("/red.html")));

  view->setHtmlSourceProperty("htmlPage", false);
  QHelpEvent again(QEvent::ToolTip, at, view->getPreviewWidget()->mapToGlobal(at));
  QApplication::sendEvent(view->getPreviewWidget(), &again);
  EXPECT_EQ(QToolTip::text(), QString("Node:%1 ").arg(nodes[2].id));

  QPoint outside(3, view->getPreviewWidget()->height() / 2);
  QHelpEvent empty(QEvent::ToolTip, outside, view->getPreviewWidget()->mapToGlobal(outside));
  tlp::InteractorComponent *tooltips = nullptr;
  for (tlp::InteractorComponent *component : *navigation)
    if (dynamic_cast<ToolTipInteractorComponent *>(component))
      tooltips = component;
  ASSERT_NE(tooltips, nullptr);
  EXPECT_FALSE(tooltips->eventFilter(view->getPreviewWidget(), &empty));
  EXPECT_TRUE(tooltips->eventFilter(view->getPreviewWidget(), &again));
}

TEST_F(DocumentViewTest, SettingsAndState) {
  bind();
  tlp::DataSet state = view->state();
  EXPECT_EQ(valueOf<std::string>(state, "sourceProperty"), "url");
  EXPECT_TRUE(valueOf<bool>(state, "isUrl"));
  EXPECT_EQ(valueOf<int>(state, "linkDelegationPolicy"), 1);
  EXPECT_EQ(valueOf<int>(state, "textureSize"), 512);
  EXPECT_FALSE(state.exists("detailledNode"));

  tlp::DataSet bad;
  bad.set("linkDelegationPolicy", 7);
  view->setState(bad);
  EXPECT_EQ(view->getLinkDelegationPolicy(), DocumentView::IgnoreLinks);
  tlp::DataSet legacy;
  legacy.set("linkDelegationPolicy", 1u);
  view->setState(legacy);
  EXPECT_EQ(view->getLinkDelegationPolicy(), DocumentView::DelegateLinks);

  // The panel's Apply with nothing chosen hides the preview.
  view->getConfigurationWidget()->graphProperties->clearLists();
  view->getConfigurationWidget()->applyPushButton->click();
  EXPECT_EQ(view->getSourceProperty(), "");
  EXPECT_TRUE(view->getNoSourceLabel()->isVisible());
}

TEST_F(DocumentViewTest, ReselectedNodesKeepTheirTextureAndOtherGraphsKeepTheSettings) {
  bind();
  selection->setNodeValue(nodes[2], true);
  ASSERT_TRUE(waitTextured({2}));
  EXPECT_EQ(server.requests("/red.html"), 1);
  selection->setNodeValue(nodes[2], false);
  selection->setNodeValue(nodes[2], true);
  EXPECT_TRUE(textured(nodes[2]));
  vvtest::processEventsFor(100);
  EXPECT_EQ(server.requests("/red.html"), 1);

  // Another graph: same source, kind and policy, a preview of that graph.
  std::unique_ptr<tlp::Graph> other(tlp::newGraph());
  tlp::node n = other->addNode();
  other->getProperty<tlp::StringProperty>("url")->setNodeValue(n, server.url("/yellow.html").toStdString());
  other->getProperty<tlp::BooleanProperty>("viewSelection")->setNodeValue(n, true);
  view->setGraph(other.get());
  EXPECT_EQ(view->getSourceProperty(), "url");
  EXPECT_TRUE(view->sourcesAreUrls());
  EXPECT_EQ(view->getLinkDelegationPolicy(), DocumentView::DelegateLinks);
  EXPECT_EQ(view->getPreviewGraph()->numberOfNodes(), 1u);
  ASSERT_TRUE(vvtest::waitFor([&]() { return view->tileTexture(n) == "documentView" + std::to_string(n.id); }));
  view->setGraph(graph.get());
}

TEST_F(DocumentViewTest, TheViewedGraphGoesAway) {
  bind();
  selection->setNodeValue(nodes[2], true);
  selection->setNodeValue(nodes[0], true);
  ASSERT_TRUE(waitTextured({0, 2}));
  url = html = nullptr;
  selection = nullptr;
  graph.reset();
  vvtest::processEventsFor(50);
  EXPECT_EQ(view->getGraph(), nullptr);
  EXPECT_EQ(view->getPreviewGraph(), nullptr);
  view->draw();
}

TEST_F(DocumentViewTest, OpeningADocumentCanBeCancelled) {
  bind();
  url->setNodeValue(nodes[2], server.url("/stall").toStdString());
  selection->setNodeValue(nodes[2], true);
  MessageBoxCloser closer;
  bool cancelled = false;
  QTimer::singleShot(200, [&]() {
    for (QWidget *w : QApplication::topLevelWidgets())
      if (auto *progress = qobject_cast<tlp::SimplePluginProgressDialog *>(w)) {
        EXPECT_EQ(progress->windowTitle(), "Display Data");
        progress->cancel();
        cancelled = true;
      }
  });
  QElapsedTimer timer;
  timer.start();
  view->switchToDetailledMode(nodes[2]);
  EXPECT_TRUE(cancelled);
  EXPECT_LT(timer.elapsed(), 3000);
  EXPECT_FALSE(view->isInDetailMode());
  EXPECT_TRUE(closer.titles.isEmpty());
}
