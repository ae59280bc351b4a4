#include "NetworkDataLoader.h"

#include <QNetworkAccessManager>
#include <QNetworkRequest>

#include <iostream>

int NetworkDataLoader::timeoutMs = 30000;

NetworkDataLoader::NetworkDataLoader()
    : manager(new QNetworkAccessManager()), reply(nullptr), redirections(0) {}

NetworkDataLoader::~NetworkDataLoader() {
  if (reply != nullptr) {
    reply->disconnect(this);
    reply->abort();
    delete reply;
    reply = nullptr;
  }
  delete manager;
}

void NetworkDataLoader::setTransferTimeout(int milliseconds) {
  timeoutMs = milliseconds;
}

int NetworkDataLoader::transferTimeout() {
  return timeoutMs;
}

void NetworkDataLoader::disposeReply() {
  if (reply == nullptr)
    return;
  reply->disconnect(this);
  reply->abort();
  // load may run inside that reply's own finished signal.
  reply->deleteLater();
  reply = nullptr;
}

void NetworkDataLoader::load(const QUrl &url) {
  redirections = 0;
  request(url);
}

void NetworkDataLoader::request(const QUrl &url) {
  disposeReply();
  QNetworkRequest networkRequest(url);
  // Redirections are followed here, where their targets are checked.
  networkRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                              QNetworkRequest::ManualRedirectPolicy);
  networkRequest.setTransferTimeout(timeoutMs);
  reply = manager->get(networkRequest);
  connect(reply, SIGNAL(finished()), this, SLOT(finished()), Qt::DirectConnection);
  connect(reply, SIGNAL(errorOccurred(QNetworkReply::NetworkError)), this,
          SLOT(error(QNetworkReply::NetworkError)), Qt::DirectConnection);
  connect(reply, SIGNAL(sslErrors(QList<QSslError>)), this, SLOT(sslErrors(QList<QSslError>)),
          Qt::DirectConnection);
}

void NetworkDataLoader::fail() {
  if (reply != nullptr) {
    reply->blockSignals(true);
    reply->abort();
  }
  emit loadFinnished(false);
}

void NetworkDataLoader::finished() {
  if (reply == nullptr)
    return;
  if (reply->error() != QNetworkReply::NoError) {
    emit loadFinnished(false);
    return;
  }
  QVariant target = reply->attribute(QNetworkRequest::RedirectionTargetAttribute);
  if (target.isValid() && !target.toUrl().isEmpty()) {
    QUrl next = reply->url().resolved(target.toUrl());
    QString scheme = next.scheme().toLower();
    if (scheme != "http" && scheme != "https" && scheme != "ftp") {
      std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " "
                << "redirection to " << next.toString().toStdString() << " refused" << std::endl;
      emit loadFinnished(false);
      return;
    }
    if (++redirections > maxRedirections) {
      std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " "
                << "too many redirections, last to " << next.toString().toStdString()
                << std::endl;
      emit loadFinnished(false);
      return;
    }
    request(next);
    return;
  }
  emit loadFinnished(true);
}

void NetworkDataLoader::error(QNetworkReply::NetworkError) {
  // The reply ends by itself after an error; its finished signal must not
  // report a second end.
  if (reply != nullptr)
    reply->blockSignals(true);
  emit loadFinnished(false);
}

void NetworkDataLoader::sslErrors(const QList<QSslError> &) {
  fail();
}

void NetworkDataLoader::stop() {
  if (reply != nullptr)
    reply->abort();
}

bool NetworkDataLoader::getData(DataWithMimeType &data) {
  if (reply == nullptr)
    return false;
  data.data = reply->readAll();
  MIMEType type = MIMEType::fromString(
      reply->header(QNetworkRequest::ContentTypeHeader).toString().toLatin1().toStdString());
  if (type.type.empty() || type.subType.empty())
    type = MIMEType::guessMimeType(reply->url(), data.data);
  data.mimeType = type;
  return true;
}
