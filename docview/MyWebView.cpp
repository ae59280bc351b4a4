/*
 * Configures a QtWebKit view whose link clicks and context-menu requests are handled here instead
 * of by the page. The constructor sets the fixed permissions and starts with the rights of a
 * non-local document; setDocumentOrigin and setScriptsEnabled then adapt them to the document
 * shown.
 */
#include "MyWebView.h"

#include <QMenu>
#include <QWebPage>
#include <QWebSettings>

MyWebView::MyWebView() : QWebView(nullptr) {
  // Without delegation the page would follow clicks itself and linkClicked would not be emitted.
  page()->setLinkDelegationPolicy(QWebPage::DelegateAllLinks);
  setContextMenuPolicy(Qt::CustomContextMenu);
  QWebSettings *webSettings = settings();
  webSettings->setAttribute(QWebSettings::JavascriptEnabled, true);
  webSettings->setAttribute(QWebSettings::JavaEnabled, false);
  webSettings->setAttribute(QWebSettings::PluginsEnabled, false);
  // No web inspector: it would offer every page, remote ones included, a
  // way around the settings below.
  webSettings->setAttribute(QWebSettings::DeveloperExtrasEnabled, false);
  webSettings->setAttribute(QWebSettings::JavascriptCanOpenWindows, false);
  webSettings->setAttribute(QWebSettings::AutoLoadImages, true);
  webSettings->setAttribute(QWebSettings::LinksIncludedInFocusChain, true);
  // An empty address is not a local file, so access to files starts off.
  setDocumentOrigin(QUrl());
  connect(this, SIGNAL(linkClicked(const QUrl &)), this, SLOT(linkClick(const QUrl &)));
  connect(this, SIGNAL(customContextMenuRequested(const QPoint &)), this,
          SLOT(showContextMenu(const QPoint &)));
}

void MyWebView::setDocumentOrigin(const QUrl &url) {
  bool local = url.isLocalFile();
  QWebSettings *webSettings = settings();
  // Stays in force until the next call, so a view going from a local file to a web page needs a
  // new call to lose file access.
  webSettings->setAttribute(QWebSettings::LocalContentCanAccessFileUrls, local);
  webSettings->setAttribute(QWebSettings::LocalContentCanAccessRemoteUrls, false);
  webSettings->setAttribute(QWebSettings::LocalStorageEnabled, false);
  webSettings->setAttribute(QWebSettings::OfflineStorageDatabaseEnabled, false);
  webSettings->setAttribute(QWebSettings::OfflineWebApplicationCacheEnabled, false);
}

void MyWebView::setScriptsEnabled(bool enabled) {
  settings()->setAttribute(QWebSettings::JavascriptEnabled, enabled);
}

void MyWebView::linkClick(const QUrl &urlClicked) {
  emit urlRequest(urlClicked.toString());
}

void MyWebView::showContextMenu(const QPoint &point) {
  QMenu menu(this);
  menu.addSeparator();
  menu.exec(mapToGlobal(point));
}
