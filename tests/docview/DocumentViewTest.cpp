/*
 * Drives a DocumentView directly, with pages from a local HTTP server, a file and node properties,
 * and judges the result largely by the colours in a rendered picture. SetUp builds a six-node
 * graph and a view that has no graph yet; each test calls bind to join them, selects nodes to
 * start loads, and waits until the tiles carry their own textures. Several tests act from inside
 * an event loop that the view itself runs, to reach it while it loads or renders. Tests that close
 * the view set the view pointer to null, which TearDown relies on.
 */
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
#include <QTimer>
#include <QTest>
#include <QToolTip>
#include <QWebElement>
#include <QWebFrame>
#include <QWebView>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QWebSettings>

#include <tulip/BooleanProperty.h>
#include <tulip/GlGraphComposite.h>
#include <tulip/GlGraphInputData.h>
#include <tulip/DoubleProperty.h>
#include <tulip/GlTextureManager.h>
#include <tulip/Graph.h>
#include <tulip/Observable.h>
#include <tulip/SimplePluginProgressWidget.h>
#include <tulip/StringProperty.h>
#include <tulip/GraphPropertiesSelectionWidget.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// Lets a QVariant hold a std::string, which QSignalSpy needs to record the argument of
// linkClicked.
Q_DECLARE_METATYPE(std::string)

namespace {

// Calls act once, from the event loop that runs meanwhile, as soon as the
// server has had one more request for path than when it was made.
class WhenRequested {
public:
  // Takes the current request count as the baseline, so earlier requests for the path do not
  // trigger act. The server is kept by reference and has to outlive this object; path and act are
  // copied.
  WhenRequested(const TestHttpServer &server, const QByteArray &path, std::function<void()> act)
      : asked(server.requests(path)) {
    QObject::connect(&poll, &QTimer::timeout, [this, &server, path, act]() {
      if (done || server.requests(path) == asked)
        return;
      // Set and stopped before act runs, because act may enter an event loop in which the timer
      // would fire again.
      done = true;
      poll.stop();
      act();
    });
    poll.start(10);
  }
  bool done = false;

private:
  int asked;
  QTimer poll;
};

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
    // A request to this route gets no finished answer, which keeps a loader busy until its time
    // limit or a cancel.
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
    // Node 0 is a green file, node 1 the blue page in its own htmlPage, node 2 red and node 3
    // yellow over http, node 4 a page with a link, and node 5 an address whose scheme has no
    // loader. The tests refer to nodes by these indices.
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

  // The view goes before its panel and, as the members are destroyed later, before the graph and
  // the server. Deleting a null view does nothing. The transfer timeout is static and one test
  // shortens it, so it is set again for the tests that follow.
  void TearDown() override {
    delete view;
    delete panel;
    NetworkDataLoader::setTransferTimeout(30000);
  }

  // Policy 1 is DelegateLinks. isUrl is not set here, and the view then takes the sources as
  // addresses; tests that want the property's text itself call setHtmlSourceProperty with false
  // afterwards.
  void bind(const std::string &source = "url", int policy = 1) {
    view->setGraph(graph.get());
    tlp::DataSet settings;
    settings.set("sourceProperty", source);
    settings.set("linkDelegationPolicy", policy);
    settings.set("textureSize", 512);
    view->setState(settings);
  }

  // The loading and error pictures have names shared by the tiles, so a tile that shows either of
  // them does not match the node's own name.
  bool textured(tlp::node n) {
    return view->tileTexture(n) == view->nodeTextureName(n);
  }

  // Takes indices into nodes. It also waits for an idle pool, so that no load still running can
  // change a tile after the caller has looked at it.
  bool waitTextured(std::initializer_list<int> which) {
    return vvtest::waitFor(
        [&]() {
          for (int i : which)
            if (!textured(nodes[i]))
              return false;
          return view->busyLoaders() == 0;
        });
  }

  QImage picture() {
    return view->getPreviewWidget()->createPicture(900, 700, true);
  }

  tlp::LayoutProperty *previewLayout() {
    return view->getPreviewWidget()->getScene()->getGlGraphComposite()->getInputData()->getElementLayout();
  }

  // sendEvent delivers the event before it returns, so callers can check the mode straight
  // afterwards.
  void doubleClick(tlp::node n, Qt::MouseButton button = Qt::LeftButton) {
    QPoint at = tileCenter(view, n, previewLayout());
    QMouseEvent event(QEvent::MouseButtonDblClick, at, button, button, Qt::NoModifier);
    QApplication::sendEvent(view->getPreviewWidget(), &event);
  }

  // Selects n with a page whose image comes slowly and runs act from inside
  // the event loop of the tile's render (once the page asks for the image),
  // as a user's click would; false when act had not returned long after
  // (the view is then closed, which ends any wait of the view).  Returns
  // once that render has ended.
  bool actWhileATileRenders(tlp::node n, const std::function<void()> &act) {
    // Only the delay of this image matters: it keeps the page unfinished for 1.5 seconds, long
    // enough for the poll below to act during the render.
    TestHttpServer::Route image;
    image.headers = "Content-Type: image/png\r\n";
    image.body = "not really a picture";
    image.delayMs = 1500;
    server.route("/slow.png", image);
    server.route("/slowpage.html", 200, "Content-Type: text/html\r\n",
                 "<html><body style='margin:0;background:#0000ff'><img src='slow.png'>"
                 "<div style='height:2000px'></div></body></html>");
    bool started = false, returned = false, hung = false;
    // The baseline is taken before the page is selected; the first request above it means that the
    // page is being rendered.
    const int asked = server.requests("/slow.png");
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&]() {
      if (started || server.requests("/slow.png") == asked)
        return;
      started = true;
      poll.stop();
      act();
      returned = true;
    });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    // Closing the view releases an act that is stuck, which then returns and sets returned. That
    // is why the result also depends on hung.
    QObject::connect(&watchdog, &QTimer::timeout, [&]() {
      if (started && !returned) {
        hung = true;
        delete view;
        view = nullptr;
      }
    });
    poll.start(10);
    watchdog.start(30000);
    // The address is set while the node is still unselected, so that the selection starts a load
    // of the slow page.
    url->setNodeValue(n, server.url("/slowpage.html").toStdString());
    selection->setNodeValue(n, true);
    // The outer loop sees `returned` only once the render below act is over.
    EXPECT_TRUE(vvtest::waitFor([&]() { return returned; }));
    return returned && !hung;
  }

  // Node i's tile shows the document of that colour, not the slow page
  // (blue) whose render ended later.
  void expectTheLastDocumentShown(int i, const QColor &color) {
    ASSERT_TRUE(waitTextured({i}));
    QImage shot = picture();
    EXPECT_GT(pixelsLike(shot, color), 2000);
    // A limit of 50 rather than zero leaves room for a few stray pixels of similar colour.
    EXPECT_LT(pixelsLike(shot, QColor(0, 0, 255)), 50);
  }

  // Tests that send double clicks or tooltip events call this first; the others reach the view
  // through its methods.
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
  // The size OpenGL gets can differ from the 512 asked for, so the expected width is computed
  // rather than written down.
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
  // Text needs no loader, so the tile is rendered before this call returns and the checks below do
  // not wait.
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
  // Once the view has done what the selection asked of it.
  ASSERT_TRUE(vvtest::waitFor([&]() { return view->busyLoaders() == 0; }));
  ASSERT_TRUE(vvtest::settle());
  EXPECT_FALSE(graph->existProperty("notThere"));

  // An empty source shows the "no source" text.
  view->setHtmlSourceProperty("", true);
  EXPECT_TRUE(view->getNoSourceLabel()->isVisible());
}

TEST_F(DocumentViewTest, SelectingManyNodesLaysTheTilesOutOnce) {
  bind();
  unsigned int before = view->layoutRuns();
  selection->setAllNodeValue(true);
  // Six values change in one call and the view lays out once, not six times.
  EXPECT_EQ(view->layoutRuns(), before + 1);
  // Node 5 is left out because it shows the error picture and would not count as textured.
  ASSERT_TRUE(waitTextured({0, 1, 2, 3, 4}));

  selection->setAllNodeValue(false);
  before = view->layoutRuns();
  // Held events are delivered together by unholdObservers, so three separate changes reach the
  // view as one batch.
  tlp::Observable::holdObservers();
  for (int i : {0, 1, 2})
    selection->setNodeValue(nodes[i], true);
  tlp::Observable::unholdObservers();
  EXPECT_EQ(view->layoutRuns(), before + 1);
}

TEST_F(DocumentViewTest, NodeDeselectedWhileWaitingGetsItsDocumentLater) {
  // Shortened so that the stalled loads fail soon and free the pool for node 2.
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
  // With five loaders busy, a sixth node has to wait and shows the loading picture.
  EXPECT_EQ(view->tileTexture(nodes[2]), DocumentView::loadingTextureName);
  // Leaving and rejoining the selection must still leave the node waiting for a loader.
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
  // Changed while the node is unselected: the next selection has to load this address, whatever
  // becomes of the abandoned load.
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
  // The page hands every clicked link over, whatever the view does with it.
  QSignalSpy handedOver(page, SIGNAL(linkClicked(QUrl)));
  QWebElement link = page->page()->mainFrame()->findFirstElement("#l");
  QTest::mouseClick(page, Qt::LeftButton, Qt::NoModifier, link.geometry().center());
  ASSERT_TRUE(vvtest::waitForSignals(spy));
  EXPECT_EQ(spy.count(), 1);
  // The page is /links.html and its href is next.html, so the resolved address is /next.html.
  EXPECT_EQ(spy.at(0).at(0).value<std::string>(), server.url("/next.html").toStdString());

  // Ignored: the page handed the link over, and the view said nothing.
  view->setLinkDelegationPolicy(DocumentView::IgnoreLinks);
  QTest::mouseClick(page, Qt::LeftButton, Qt::NoModifier, link.geometry().center());
  // handedOver was created before the first click, so two signals in total mean that the second
  // click has arrived.
  ASSERT_TRUE(vvtest::waitForSignals(handedOver, 2));
  // Lets pending events run, so that a signal wrongly passed on would be in the spy before it is
  // counted.
  ASSERT_TRUE(vvtest::settle());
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
  // Records the titles of the message boxes and closes them; without it the modal box would keep
  // the call below from returning.
  MessageBoxCloser closer;
  view->switchToDetailledMode(nodes[5]);
  EXPECT_FALSE(view->isInDetailMode());
  EXPECT_EQ(closer.titles, QStringList{"Error When loading data!"});

  // The server has no route for this path, so here it is the transfer that fails and not the
  // choice of a loader.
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
  // Once the document is being fetched, a second request is ignored, then
  // the view goes away.
  WhenRequested fetching(server, "/stall", [&]() {
    view->switchToDetailledMode(nodes[3]);
    // Queued so that the view is deleted from a later event and not within the timer callback that
    // is running.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [&]() {
          delete view;
          view = nullptr;
        },
        Qt::QueuedConnection);
  });
  // A copy, because view is set to null while the call on the next line is still running. That
  // call has to return normally although its object is gone.
  DocumentView *opening = view;
  opening->switchToDetailledMode(nodes[2]);
  EXPECT_TRUE(fetching.done);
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
  // Here the view may be gone before any request is made, so the method has to notice the deletion
  // after the first events it processes.
  opening->switchToDetailledMode(nodes[2]);
  EXPECT_EQ(view, nullptr);
  // What the closed view left behind goes with the pending events.
  EXPECT_TRUE(vvtest::settle());
}

// A render holds no loader: what waits for the pool meanwhile ends, and
// the tile then shows what was asked last, not the render's late result.
TEST_F(DocumentViewTest, WaitsForThePoolEndWhileATileRenders) {
  graph->getProperty<tlp::StringProperty>("url2")->setNodeValue(nodes[2],
                                                                server.url("/red.html").toStdString());
  bind();
  // The settings panel's Apply with another source property.
  ASSERT_TRUE(actWhileATileRenders(nodes[2], [&]() {
    tlp::GraphPropertiesSelectionWidget *chooser = view->getConfigurationWidget()->graphProperties;
    // The input list holds the properties on offer and the output list the one chosen, so Apply
    // switches the source to url2.
    std::vector<std::string> input{"htmlPage", "url"}, output{"url2"};
    chooser->clearLists();
    chooser->setInputPropertiesList(input);
    chooser->setOutputPropertiesList(output);
    view->getConfigurationWidget()->applyPushButton->click();
  }));
  EXPECT_EQ(view->getSourceProperty(), "url2");
  expectTheLastDocumentShown(2, QColor(255, 0, 0));
}

TEST_F(DocumentViewTest, ANewSourceValueWhileATileRenders) {
  bind();
  ASSERT_TRUE(actWhileATileRenders(
      nodes[2], [&]() { url->setNodeValue(nodes[2], server.url("/yellow.html").toStdString()); }));
  expectTheLastDocumentShown(2, QColor(255, 255, 0));
}

// A saved state that opens the node being rendered.
TEST_F(DocumentViewTest, AReopenWhileATileRenders) {
  bind();
  ASSERT_TRUE(actWhileATileRenders(nodes[3], [&]() {
    tlp::DataSet state;
    state.set("detailledNode", nodes[3].id);
    view->setState(state);
  }));
  // The mode is checked after the slow render has ended, so its late result must not have led back
  // to the preview.
  EXPECT_TRUE(view->isInDetailMode());
  EXPECT_EQ(view->getDetailledNode(), nodes[3]);
}

// Texture names are global to the process: each view has its own, and
// frees them when they are replaced and when it goes.
TEST_F(DocumentViewTest, TwoViewsOnTwoGraphsKeepAndFreeTheirOwnTextures) {
  bind("htmlPage");
  view->setHtmlSourceProperty("htmlPage", false);
  selection->setNodeValue(nodes[1], true);
  ASSERT_TRUE(textured(nodes[1]));

  std::unique_ptr<tlp::Graph> other(tlp::newGraph());
  tlp::node twin;
  // A default node has an invalid id, so the loop adds nodes until the ids agree: for id 1 it adds
  // two. Equal ids in two graphs would clash if texture names were built from the id alone.
  while (twin.id != nodes[1].id)
    twin = other->addNode();
  other->getProperty<tlp::StringProperty>("htmlPage")->setNodeValue(twin, colouredPage("#ff0000").toStdString());
  other->getProperty<tlp::BooleanProperty>("viewSelection")->setNodeValue(twin, true);
  DocumentView *second = new DocumentView(nullptr);
  second->setupUi();
  std::unique_ptr<QGraphicsView> secondPanel(second->graphicsView());
  secondPanel->resize(400, 300);
  secondPanel->show();
  second->setGraph(other.get());
  tlp::DataSet settings;
  settings.set("sourceProperty", std::string("htmlPage"));
  settings.set("isUrl", false);
  second->setState(settings);
  ASSERT_EQ(second->tileTexture(twin), second->nodeTextureName(twin));
  EXPECT_NE(second->tileTexture(twin), view->tileTexture(nodes[1]));
  // The first view is drawn after the second has made its red texture, so a shared name would show
  // red here.
  view->draw();
  QImage shot = picture();
  EXPECT_GT(pixelsLike(shot, QColor(0, 0, 255)), 2000);
  EXPECT_LT(pixelsLike(shot, QColor(255, 0, 0)), 50);

  // Rendered again (reselected, a new value): the texture it replaces is freed.
  const std::string name = view->nodeTextureName(nodes[1]);
  auto textureId = [&]() { return tlp::GlTextureManager::getTextureInfo(name).id[0]; };
  auto isTexture = [&](GLuint id) {
    // glIsTexture asks the current context, which has to be the preview's.
    view->getPreviewWidget()->makeCurrent();
    return QOpenGLContext::currentContext()->functions()->glIsTexture(id) == GL_TRUE;
  };
  for (int step = 0; step < 2; ++step) {
    SCOPED_TRACE(step);
    const GLuint before = textureId();
    if (step == 0) {
      selection->setNodeValue(nodes[1], false);
      selection->setNodeValue(nodes[1], true);
    } else {
      html->setNodeValue(nodes[1], colouredPage("#00ff00").toStdString());
    }
    ASSERT_TRUE(textured(nodes[1]));
    const GLuint after = textureId();
    // OpenGL may hand out a freed id again, so an unchanged id is accepted as well as one that is
    // no longer a texture.
    EXPECT_TRUE(after == before || !isTexture(before));
  }

  // A view that goes takes its textures along, and only its own.
  const std::string secondName = second->nodeTextureName(twin);
  delete second;
  secondPanel.reset();
  EXPECT_FALSE(tlp::GlTextureManager::existsTexture(secondName));
  EXPECT_TRUE(tlp::GlTextureManager::existsTexture(name));
  EXPECT_TRUE(tlp::GlTextureManager::existsTexture(DocumentView::loadingTextureName));
  EXPECT_TRUE(tlp::GlTextureManager::existsTexture(DocumentView::errorTextureName));
  delete view;
  view = nullptr;
  EXPECT_FALSE(tlp::GlTextureManager::existsTexture(name));
  // The loading picture is shared by the views, so it is freed with the last one.
  EXPECT_FALSE(tlp::GlTextureManager::existsTexture(DocumentView::loadingTextureName));
}

// Tiles are pictures: their pages run no script; the page a user opens does.
TEST_F(DocumentViewTest, TilesRunNoScriptsTheOpenedPageDoes) {
  // Shows blue with the title static, or red with the title scripted if its script runs, so both
  // the colour and the title tell.
  html->setNodeValue(nodes[1], "<html><head><title>static</title></head>"
                               "<body style='margin:0;background:#0000ff'><div style='height:2000px'></div>"
                               "<script>document.body.style.background='#ff0000';"
                               "document.title='scripted'</script></body></html>");
  bind("htmlPage");
  view->setHtmlSourceProperty("htmlPage", false);
  selection->setNodeValue(nodes[1], true);
  ASSERT_TRUE(textured(nodes[1]));
  QImage shot = picture();
  EXPECT_GT(pixelsLike(shot, QColor(0, 0, 255)), 2000);
  EXPECT_LT(pixelsLike(shot, QColor(255, 0, 0)), 50);

  view->switchToDetailledMode(nodes[1]);
  ASSERT_TRUE(view->isInDetailMode());
  QWebView *page = qobject_cast<QWebView *>(view->getDetailWidget());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->title(), "scripted");
  EXPECT_TRUE(page->settings()->testAttribute(QWebSettings::JavascriptEnabled));
  EXPECT_FALSE(page->settings()->testAttribute(QWebSettings::DeveloperExtrasEnabled));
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
  // For node 2 the text starts with Node:2 and goes on with the address. With text sources, below,
  // the Url part is left out and the space after the id remains.
  EXPECT_EQ(QToolTip::text(), QString("Node:%1 Url:%2").arg(nodes[2].id).arg(server.url("/red.html")));

  view->setHtmlSourceProperty("htmlPage", false);
  QHelpEvent again(QEvent::ToolTip, at, view->getPreviewWidget()->mapToGlobal(at));
  QApplication::sendEvent(view->getPreviewWidget(), &again);
  EXPECT_EQ(QToolTip::text(), QString("Node:%1 ").arg(nodes[2].id));

  // Three pixels from the left edge, at half height, where no tile lies.
  QPoint outside(3, view->getPreviewWidget()->height() / 2);
  QHelpEvent empty(QEvent::ToolTip, outside, view->getPreviewWidget()->mapToGlobal(outside));
  tlp::InteractorComponent *tooltips = nullptr;
  for (tlp::InteractorComponent *component : *navigation)
    if (dynamic_cast<ToolTipInteractorComponent *>(component))
      tooltips = component;
  ASSERT_NE(tooltips, nullptr);
  // The filter is called directly because sendEvent would mix its answer with that of the widget.
  // False means that the event was not consumed.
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
  // A value outside the known policies falls back to IgnoreLinks.
  bad.set("linkDelegationPolicy", 7);
  view->setState(bad);
  EXPECT_EQ(view->getLinkDelegationPolicy(), DocumentView::IgnoreLinks);
  tlp::DataSet legacy;
  // A DataSet keeps the type of a value, so an unsigned 1 has to be read apart from an int.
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
  // Checked with no wait: the texture kept from the first load is used again, and the request
  // count stays at 1.
  EXPECT_TRUE(textured(nodes[2]));
  // A load, had one started, would have reached the server before its
  // loader is free again.
  ASSERT_TRUE(vvtest::waitFor([&]() { return view->busyLoaders() == 0; }));
  ASSERT_TRUE(vvtest::settle());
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
  ASSERT_TRUE(vvtest::waitFor([&]() { return view->tileTexture(n) == view->nodeTextureName(n); }));
  // other is destroyed at the end of this test, before TearDown deletes the view, so the view is
  // moved off it first.
  view->setGraph(graph.get());
}

TEST_F(DocumentViewTest, TheViewedGraphGoesAway) {
  bind();
  selection->setNodeValue(nodes[2], true);
  selection->setNodeValue(nodes[0], true);
  ASSERT_TRUE(waitTextured({0, 2}));
  // The properties belong to the graph and go with it, so these pointers are cleared first.
  url = html = nullptr;
  selection = nullptr;
  graph.reset();
  ASSERT_TRUE(vvtest::settle());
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
  // Kept in the test's scope because a watcher local to the handler would be destroyed before it
  // could fire.
  std::unique_ptr<WhenRequested> whileLoading;
  closer.dialogs.expect<tlp::SimplePluginProgressDialog>(
      [&](tlp::SimplePluginProgressDialog *progress) {
        EXPECT_EQ(progress->windowTitle(), "Display Data");
        // The user cancels while the document is being fetched.
        QPointer<tlp::SimplePluginProgressDialog> shown(progress);
        // The handler runs when the dialog appears, which may be before the request, so the cancel
        // waits for the request. The QPointer turns null if the dialog has gone by then.
        whileLoading.reset(new WhenRequested(server, "/stall", [&, shown]() {
          if (shown) {
            shown->cancel();
            cancelled = true;
          }
        }));
      });
  view->switchToDetailledMode(nodes[2]);
  EXPECT_TRUE(cancelled);
  EXPECT_FALSE(view->isInDetailMode());
  // The fetch, which never ends by itself, was stopped by the cancel and
  // not by its time limit, which would have shown a failure.
  EXPECT_TRUE(closer.titles.isEmpty());
}
