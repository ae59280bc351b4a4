/*
 * Loads an HTML document into a new web view and returns the view only once its page has loaded.
 * Both entry points share render, which runs a nested event loop until the loadFinished slot sets
 * the two flags, the time-out passes or the view is destroyed.
 */
#include "HtmlDataRenderer.h"

#include "MyWebView.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWebPage>

#include <iostream>

unsigned int HtmlDataRenderer::nom = 0;
int HtmlDataRenderer::pageTimeoutMs = 60000;

HtmlDataRenderer::HtmlDataRenderer() : webView(nullptr), ok(false), loaded(false) {}

void HtmlDataRenderer::setPageTimeout(int milliseconds) {
  pageTimeoutMs = milliseconds;
}

void HtmlDataRenderer::newFrameCreated(QWebFrame *) {}

void HtmlDataRenderer::pageLoadFinnished(bool result) {
  loaded = true;
  ok = result;
}

QWidget *HtmlDataRenderer::getWidget(const DataWithMimeType &data, const QUrl &url) {
  return render(data, url, true);
}

QWidget *HtmlDataRenderer::getPreviewWidget(const DataWithMimeType &data, const QUrl &url) {
  return render(data, url, false);
}

QWidget *HtmlDataRenderer::render(const DataWithMimeType &data, const QUrl &url, bool scripts) {
  webView = new MyWebView();
  webView->setScriptsEnabled(scripts);
  webView->setObjectName(QString::number(nom));
  // Advanced for each view created, so a failed load uses up a number too.
  ++nom;
  webView->page()->setLinkDelegationPolicy(QWebPage::DelegateAllLinks);
  webView->setDocumentOrigin(url);
  // Connected, with both flags reset, before setHtml, so that an early end of the load is not
  // missed.
  connect(webView, SIGNAL(loadFinished(bool)), this, SLOT(pageLoadFinnished(bool)));
  loaded = false;
  ok = false;
  // Events handled while waiting may delete the view; the guarded pointer then becomes null and
  // ends the loop.
  QPointer<MyWebView> view(webView);
  view->setHtml(documentText(data.data), url);

  // Wake up regularly, so that the time-out is seen even when nothing else
  // happens.
  QTimer wakeUp;
  wakeUp.start(50);
  QElapsedTimer elapsed;
  elapsed.start();
  while (!loaded && !view.isNull()) {
    if (elapsed.elapsed() > pageTimeoutMs) {
      std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " "
                << "page not loaded after " << pageTimeoutMs << " ms: "
                << url.toString().toStdString() << std::endl;
      view->stop();
      // Set after the stop, so that a loadFinished emitted by stopping cannot turn the time-out
      // into a success.
      ok = false;
      break;
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  }
  if (view.isNull())
    return nullptr;
  // Later loads in the returned view must not change the flags of this renderer's next render.
  disconnect(view, SIGNAL(loadFinished(bool)), this, SLOT(pageLoadFinnished(bool)));
  if (!ok) {
    view->deleteLater();
    return nullptr;
  }
  return view;
}
