#ifndef DOCVIEW_HTMLDATARENDERER_H
#define DOCVIEW_HTMLDATARENDERER_H

#include "DataRenderer.h"

#include <QObject>

class MyWebView;
class QWebFrame;

// Shows an HTML document in a web view, returned once the page and what it
// loads at once have finished loading (null when the load failed or did
// not end within the page time-out).  Events are processed meanwhile.
class HtmlDataRenderer : public QObject, public DataRenderer {
  Q_OBJECT
public:
  HtmlDataRenderer();

  QWidget *getWidget(const DataWithMimeType &data, const QUrl &url) override;
  // A tile's picture of the page: its scripts do not run.
  QWidget *getPreviewWidget(const DataWithMimeType &data, const QUrl &url) override;
  DataRenderer *clone() override {
    return new HtmlDataRenderer();
  }

  // Milliseconds a page may take to load (60 s unless changed).
  static void setPageTimeout(int milliseconds);

  // Numbers the web views (their object names "0", "1", ...).
  static unsigned int nom;

protected slots:
  void pageLoadFinnished(bool ok);
  void repaintRequest() {}
  void unsuportedContent() {}
  void newFrameCreated(QWebFrame *frame);
  void frameLayoutCompleted() {}

private:
  QWidget *render(const DataWithMimeType &data, const QUrl &url, bool scripts);

  MyWebView *webView;
  bool ok;
  bool loaded;
  static int pageTimeoutMs;
};

#endif
