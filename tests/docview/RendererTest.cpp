/*
 * Feeds in-memory documents to the renderers and inspects the widgets that come back. The first
 * test goes through RendererManager, which chooses by MIME type; the others call one renderer
 * directly and look at text, pixels, settings or signals. The tests own the returned widgets and
 * delete them through unique_ptr. Failure differs by renderer: the HTML and graph ones return
 * null, while the image one returns a label with an error text.
 */
#include "GraphDataRenderer.h"
#include "HtmlDataRenderer.h"
#include "ImageDataRenderer.h"
#include "MyGlMainWidget.h"
#include "MyWebView.h"
#include "RendererManager.h"
#include "TestSupport.h"
#include "TextDataRenderer.h"

#include <QBuffer>
#include <QTcpServer>
#include <QLabel>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QTextBrowser>
#include <QWebElement>
#include <QWebFrame>

#include <tulip/GlGraphComposite.h>
#include <tulip/GlScene.h>
#include <tulip/Graph.h>
#include <tulip/LayoutProperty.h>
#include <tulip/TlpTools.h>

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

namespace {

QByteArray pngBytes(const QColor &color) {
  QImage image(40, 30, QImage::Format_ARGB32);
  image.fill(color);
  QByteArray bytes;
  // The buffer writes straight into bytes, so the encoded picture is there once save returns, with
  // no file involved.
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

// Builds a small graph without edges and serialises it through Tulip's own exporter, so the graph
// renderer gets a document that parses.
QByteArray tulipDocument() {
  std::unique_ptr<tlp::Graph> g(tlp::newGraph());
  tlp::LayoutProperty *layout = g->getProperty<tlp::LayoutProperty>("viewLayout");
  // The nodes zigzag through (0,0), (3,3), (6,0) and (9,3), so they do not overlap at one point
  // when drawn.
  for (int i = 0; i < 4; ++i)
    layout->setNodeValue(g->addNode(), tlp::Coord(i * 3, i % 2 * 3, 0));
  std::ostringstream out;
  tlp::DataSet none;
  tlp::exportGraph(g.get(), out, "TLP Export", none, nullptr);
  return QByteArray::fromStdString(out.str());
}

// Turns a widget's class into a word the table can hold. Null gets a word too, so a renderer that
// failed shows up as a readable mismatch.
const char *kindOf(QWidget *w) {
  if (w == nullptr)
    return "null";
  if (qobject_cast<MyWebView *>(w))
    return "html";
  if (dynamic_cast<MyGlMainWidget *>(w))
    return "graph";
  if (qobject_cast<QTextBrowser *>(w))
    return "text";
  if (qobject_cast<QLabel *>(w))
    return "image";
  return "other";
}

} // namespace

// Types are matched exactly: "Text/HTML" and "html " with a trailing space both land on the text
// renderer, as do unknown and empty types.
TEST(RendererChoice, RendererForEachMediaType) {
  RendererManager manager;
  struct Case {
    const char *type;
    const char *subType;
    const char *kind;
  } cases[] = {
      {"text", "html", "html"},      {"text", "plain", "text"},   {"text", "xml", "text"},
      {"text", "rtf", "text"},       {"text", "csv", "text"},     {"image", "png", "image"},
      {"image", "bmp", "image"},     {"application", "tulip", "graph"},
      {"video", "mpeg", "text"},     {"application", "octet-stream", "text"},
      {"", "", "text"},              {"Text", "HTML", "text"},    {"text", "html ", "text"},
  };
  for (const Case &c : cases) {
    // The graph row needs a real document, because the graph renderer returns null for one that
    // does not parse. The image rows can do with markup, since a picture that fails to load still
    // gives a QLabel.
    QByteArray bytes = c.type == std::string("application") && c.subType == std::string("tulip")
                           ? tulipDocument()
                           : QByteArray("<p>x</p>");
    std::unique_ptr<QWidget> widget(
        manager.getRender(DataWithMimeType(bytes, MIMEType(c.type, c.subType)), QUrl()));
    EXPECT_STREQ(kindOf(widget.get()), c.kind) << c.type << "/" << c.subType;
  }
}

TEST(TextRenderer, MarkupPlainTextAndNul) {
  TextDataRenderer renderer;
  // Markup is interpreted even under text/plain, so the tags vanish from the plain text.
  std::unique_ptr<QTextBrowser> rich(static_cast<QTextBrowser *>(renderer.getWidget(
      DataWithMimeType("<b>bold</b> words", MIMEType("text", "plain")), QUrl())));
  EXPECT_EQ(rich->toPlainText(), "bold words");
  EXPECT_EQ(rich->size(), QSize(512, 512));
  std::unique_ptr<QTextBrowser> plain(static_cast<QTextBrowser *>(renderer.getWidget(
      DataWithMimeType("line one\nline two", MIMEType("text", "plain")), QUrl())));
  EXPECT_EQ(plain->toPlainText(), "line one\nline two");
  // The array holds 12 bytes, 6 + 1 + 5, but the shown text ends at the NUL.
  QByteArray withNul("before");
  withNul.append('\0').append("after");
  std::unique_ptr<QTextBrowser> cut(static_cast<QTextBrowser *>(
      renderer.getWidget(DataWithMimeType(withNul, MIMEType("text", "plain")), QUrl())));
  EXPECT_EQ(cut->toPlainText(), "before");
}

TEST(ImageRenderer, FormatFromTheBytesAndCorruptData) {
  ImageDataRenderer renderer;
  // PNG bytes are labelled as GIF in both the MIME type and the URL, yet they load, so neither
  // label decides the decoder.
  std::unique_ptr<QLabel> label(static_cast<QLabel *>(renderer.getWidget(
      DataWithMimeType(pngBytes(Qt::red), MIMEType("image", "gif")), QUrl("file:///a.gif"))));
  ASSERT_NE(label->pixmap(), nullptr);
  EXPECT_EQ(label->pixmap()->toImage().pixelColor(5, 5), QColor(Qt::red));

  std::unique_ptr<QLabel> broken(static_cast<QLabel *>(renderer.getWidget(
      DataWithMimeType("not a picture", MIMEType("image", "png")), QUrl("http://h/x.png"))));
  EXPECT_EQ(broken->text(), "Error while loading image http://h/x.png");
}

TEST(HtmlRenderer, RendersPagesAndHandsOutClickedLinks) {
  // The counter is static and may already have moved on in earlier tests, so it is read before the
  // first getWidget and names are compared relative to it.
  unsigned int first = HtmlDataRenderer::nom;
  HtmlDataRenderer renderer;
  QString page = "<html><body style='background:white'>"
                 "<div style='background:#2050c0;width:300px;height:200px'></div>"
                 "<a id='l' href='other.html' style='font-size:40px'>a link</a></body></html>";
  std::unique_ptr<QWidget> widget(renderer.getWidget(
      DataWithMimeType(page.toUtf8(), MIMEType("text", "html")), QUrl("http://127.0.0.1:1/dir/p.html")));
  MyWebView *view = qobject_cast<MyWebView *>(widget.get());
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->objectName(), QString::number(first));
  std::unique_ptr<QWidget> second(renderer.getWidget(
      DataWithMimeType("<p>b</p>", MIMEType("text", "html")), QUrl()));
  EXPECT_EQ(second->objectName(), QString::number(first + 1));

  view->resize(600, 500);
  QImage picture = view->grab().toImage();
  // The blue block alone covers 300 x 200 = 60000 pixels; asking for more than half leaves room
  // for differences in rendering.
  EXPECT_GT(vvtest::nonBackgroundPixels(picture), 300 * 200 / 2);

  // Pages from the network cannot reach local files; Java, plug-ins and the
  // developer tools are off; scripts run.
  QWebSettings *s = view->settings();
  EXPECT_FALSE(s->testAttribute(QWebSettings::LocalContentCanAccessFileUrls));
  EXPECT_FALSE(s->testAttribute(QWebSettings::JavaEnabled));
  EXPECT_FALSE(s->testAttribute(QWebSettings::PluginsEnabled));
  EXPECT_FALSE(s->testAttribute(QWebSettings::DeveloperExtrasEnabled));
  EXPECT_TRUE(s->testAttribute(QWebSettings::JavascriptEnabled));

  // The window has to be exposed before the click, so that the page is laid out and the event
  // reaches it.
  view->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
  // The spy records only what is emitted after it is made, so it comes before the click.
  QSignalSpy spy(view, SIGNAL(urlRequest(QString)));
  QWebElement link = view->page()->mainFrame()->findFirstElement("#l");
  QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, link.geometry().center());
  ASSERT_TRUE(vvtest::waitForSignals(spy));
  // Settling after the first signal gives a second one time to arrive, so the count of exactly one
  // means something.
  ASSERT_TRUE(vvtest::settle());
  ASSERT_EQ(spy.count(), 1);
  EXPECT_EQ(spy.at(0).at(0).toString(), "http://127.0.0.1:1/dir/other.html");
  // The page did not navigate.
  EXPECT_TRUE(view->page()->mainFrame()->findFirstElement("#l").geometry().isValid());
}

TEST(HtmlRenderer, FailedPageGivesNull) {
  // The timeout is static and outlives this test. The checks below are EXPECT, not ASSERT, so that
  // a failure still reaches the last line, which sets 60000 for later tests.
  HtmlDataRenderer::setPageTimeout(300);
  HtmlDataRenderer renderer;
  // A frame that never finishes loading keeps the page from ending.
  QTcpServer silent;
  // Port 0 lets the system pick a free one. The server listens but nothing here reads or answers,
  // so the iframe's request stays open.
  silent.listen(QHostAddress("127.0.0.1"), 0);
  QString page = QString("<iframe src='http://127.0.0.1:%1/x'></iframe>").arg(silent.serverPort());
  QWidget *widget = renderer.getWidget(DataWithMimeType(page.toUtf8(), MIMEType("text", "html")),
                                       QUrl("http://127.0.0.1/"));
  EXPECT_EQ(widget, nullptr);
  HtmlDataRenderer::setPageTimeout(60000);
}

TEST(GraphRenderer, DrawsTulipDocumentsOnly) {
  GraphDataRenderer renderer;
  // A different media type is refused with null.
  EXPECT_EQ(renderer.getWidget(DataWithMimeType("<p>x</p>", MIMEType("text", "html")), QUrl()),
            nullptr);
  std::unique_ptr<QWidget> widget(renderer.getWidget(
      DataWithMimeType(tulipDocument(), MIMEType("application", "tulip")), QUrl()));
  MyGlMainWidget *gl = dynamic_cast<MyGlMainWidget *>(widget.get());
  ASSERT_NE(gl, nullptr);
  // Four nodes, as many as tulipDocument adds, show that the document was loaded in full.
  EXPECT_EQ(gl->getScene()->getGlGraphComposite()->getGraph()->numberOfNodes(), 4u);
  QImage picture = gl->createPicture(200, 200, true);
  EXPECT_GT(vvtest::nonBackgroundPixels(picture), 100);

  // A document that does not parse is a failure, not an empty graph.
  EXPECT_EQ(renderer.getWidget(DataWithMimeType("(tlp broken", MIMEType("application", "tulip")),
                               QUrl()),
            nullptr);
}
