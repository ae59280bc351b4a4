#ifndef DOCVIEW_MYWEBVIEW_H
#define DOCVIEW_MYWEBVIEW_H

#include <QUrl>
#include <QWebView>

class QWebFrame;

// A web view that never follows links itself: a clicked link leaves it
// through urlRequest, and the page's own context menu is never shown.
class MyWebView : public QWebView {
  Q_OBJECT
public:
  MyWebView();

  // Sets what the page may do for a document read from this address: local
  // files are reachable only from local documents; Java, plug-ins and the
  // developer tools stay off.
  void setDocumentOrigin(const QUrl &url);
  // Whether the page's scripts run (they do unless told otherwise).
  void setScriptsEnabled(bool enabled);

signals:
  void urlRequest(QString url);

protected slots:
  void linkClick(const QUrl &urlClicked);
  void showContextMenu(const QPoint &point);
};

#endif
