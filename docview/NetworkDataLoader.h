#ifndef DOCVIEW_NETWORKDATALOADER_H
#define DOCVIEW_NETWORKDATALOADER_H

#include "DataLoader.h"

#include <QList>
#include <QNetworkReply>
#include <QSslError>

class QNetworkAccessManager;
class QTimer;

// Loads "http", "https" and "ftp" URLs through Qt's network access; the load
// ends later, from the event loop.  Redirections are followed to http, https
// and ftp addresses only (from an https address to https only), for a
// bounded number of hops.  A load fails when the server stays silent for the
// transfer time-out, when the whole load takes longer than the transfer time
// limit, or when the document is larger than the largest document size: a
// Content-Length above it is refused as soon as the headers arrive.  The
// document is asked for as is ("Accept-Encoding: identity"): Qt would inflate
// a compressed answer whole, whatever its size, before handing any of it
// over, so an answer in another content encoding is refused.
class NetworkDataLoader : public DataLoader {
  Q_OBJECT
public:
  NetworkDataLoader();
  ~NetworkDataLoader() override;

  void load(const QUrl &url) override;
  bool getData(DataWithMimeType &data) override;
  DataLoader *clone() override {
    return new NetworkDataLoader();
  }
  void stop() override;

  // Milliseconds without any data after which a transfer is abandoned
  // (30 s unless changed); applies to the loads started afterwards.
  static void setTransferTimeout(int milliseconds);
  static int transferTimeout();
  // Milliseconds one whole load may take, redirections included (120 s
  // unless changed); applies to the loads started afterwards.
  static void setTransferTimeLimit(int milliseconds);
  static int transferTimeLimit();
  // Largest document a load accepts, in bytes (32 MB unless changed).
  static void setMaxDocumentSize(qint64 bytes);
  static qint64 maxDocumentSize();
  // Most redirections one load follows.
  static const int maxRedirections = 10;

private slots:
  void finished();
  void error(QNetworkReply::NetworkError code);
  void sslErrors(const QList<QSslError> &errors);

private:
  void request(const QUrl &url);
  void disposeReply();
  void fail();
  void end(bool ok);
  void progress(qint64 received, qint64 total);
  void headersReceived();
  void timeLimitReached();

  QNetworkAccessManager *manager;
  QNetworkReply *reply;
  QTimer *deadline;
  int redirections;
  static int timeoutMs;
  static int timeLimitMs;
  static qint64 maxSize;
};

#endif
