#ifndef DOCVIEW_NETWORKDATALOADER_H
#define DOCVIEW_NETWORKDATALOADER_H

#include "DataLoader.h"

#include <QList>
#include <QNetworkReply>
#include <QSslError>

class QNetworkAccessManager;

// Loads "http" and "ftp" URLs through Qt's network access; the load ends
// later, from the event loop.  Redirections are followed to http, https and
// ftp addresses only, for a bounded number of hops; every transfer has a
// time-out, so that a stalled server ends in a failed load.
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

  QNetworkAccessManager *manager;
  QNetworkReply *reply;
  int redirections;
  static int timeoutMs;
};

#endif
