/*
 * Runs one download at a time over Qt's network access and reports its outcome through
 * loadFinnished. load arms the overall deadline and calls request, which asks for a single
 * address; finished either calls request again for a redirection or ends the load. The checks on
 * headers, progress and time stop a load through fail, and outcomes are reported by end alone. The
 * reply is kept after that, so getData can read it until the next load replaces it.
 */
#include "NetworkDataLoader.h"

#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QTimer>

#include <iostream>

int NetworkDataLoader::timeoutMs = 30000;
int NetworkDataLoader::timeLimitMs = 120000;
// 32 << 20 is 33,554,432 bytes. The limit is read at each check, so a change also applies to a
// load already running.
qint64 NetworkDataLoader::maxSize = qint64(32) << 20;

NetworkDataLoader::NetworkDataLoader()
    : manager(new QNetworkAccessManager()), reply(nullptr), deadline(new QTimer(this)),
      redirections(0) {
  deadline->setSingleShot(true);
  connect(deadline, &QTimer::timeout, this, [this]() { timeLimitReached(); });
}

NetworkDataLoader::~NetworkDataLoader() {
  if (reply != nullptr) {
    // Disconnected first, since abort emits signals at once and would report an end from a loader
    // being destroyed. The reply goes before the manager, which is its parent.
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

void NetworkDataLoader::setTransferTimeLimit(int milliseconds) {
  timeLimitMs = milliseconds;
}

int NetworkDataLoader::transferTimeLimit() {
  return timeLimitMs;
}

void NetworkDataLoader::setMaxDocumentSize(qint64 bytes) {
  maxSize = bytes;
}

qint64 NetworkDataLoader::maxDocumentSize() {
  return maxSize;
}

void NetworkDataLoader::disposeReply() {
  if (reply == nullptr)
    return;
  // Cut off before abort, or the old reply would report a failed end for the load that replaces
  // it.
  reply->disconnect(this);
  reply->abort();
  // load may run inside that reply's own finished signal.
  reply->deleteLater();
  reply = nullptr;
}

void NetworkDataLoader::load(const QUrl &url) {
  // Reset here and not in request, so that the count runs across all hops of one load.
  redirections = 0;
  // The whole load, redirections included, is bounded in time: a server
  // that trickles its answer does not hold the loader for ever.
  deadline->start(timeLimitMs);
  request(url);
}

void NetworkDataLoader::request(const QUrl &url) {
  disposeReply();
  QNetworkRequest networkRequest(url);
  // Redirections are followed here, where their targets are checked.
  networkRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                              QNetworkRequest::ManualRedirectPolicy);
  networkRequest.setTransferTimeout(timeoutMs);
  // Only bytes counted as they arrive are held: no compressed answer.
  networkRequest.setRawHeader("Accept-Encoding", "identity");
  reply = manager->get(networkRequest);
  // Direct connections run the handlers inside the reply's own signals, so error can still block
  // the finished signal that follows it.
  connect(reply, SIGNAL(finished()), this, SLOT(finished()), Qt::DirectConnection);
  connect(reply, SIGNAL(errorOccurred(QNetworkReply::NetworkError)), this,
          SLOT(error(QNetworkReply::NetworkError)), Qt::DirectConnection);
  connect(reply, SIGNAL(sslErrors(QList<QSslError>)), this, SLOT(sslErrors(QList<QSslError>)),
          Qt::DirectConnection);
  connect(reply, &QNetworkReply::metaDataChanged, this, [this]() { headersReceived(); },
          Qt::DirectConnection);
  connect(
      reply, &QNetworkReply::downloadProgress, this,
      [this](qint64 received, qint64 total) { progress(received, total); }, Qt::DirectConnection);
}

void NetworkDataLoader::end(bool ok) {
  // The timer stops before the signal, since a receiver may start the next load from it and arm
  // the timer anew. For the same reason callers touch nothing after end.
  deadline->stop();
  emit loadFinnished(ok);
}

void NetworkDataLoader::progress(qint64 received, qint64 total) {
  // An unknown total arrives as -1 and passes, which leaves the received count to catch the
  // excess. Exactly maxSize bytes are accepted.
  if (reply == nullptr || (received <= maxSize && total <= maxSize))
    return;
  std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " "
            << "the document at " << reply->url().toString().toStdString()
            << " is larger than the largest accepted (" << maxSize << " bytes): load stopped"
            << std::endl;
  fail();
}

void NetworkDataLoader::headersReceived() {
  if (reply == nullptr)
    return;
  bool known = false;
  const qint64 length = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
  if (known && length > maxSize) {
    std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " "
              << "the document at " << reply->url().toString().toStdString() << " announces "
              << length << " bytes, more than the largest accepted (" << maxSize
              << " bytes): load stopped" << std::endl;
    fail();
    // Going on to the encoding check could call fail again and report two ends.
    return;
  }
  const QByteArray encoding = reply->rawHeader("Content-Encoding").trimmed().toLower();
  if (!encoding.isEmpty() && encoding != "identity") {
    std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " "
              << "the document at " << reply->url().toString().toStdString()
              << " came in the content encoding \"" << encoding.constData()
              << "\", though it was asked for as is: load stopped" << std::endl;
    fail();
  }
}

void NetworkDataLoader::timeLimitReached() {
  if (reply == nullptr)
    return;
  std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " "
            << "the load of " << reply->url().toString().toStdString() << " took longer than "
            << timeLimitMs << " ms: stopped" << std::endl;
  fail();
}

void NetworkDataLoader::fail() {
  if (reply != nullptr) {
    // Blocked so that abort's own signals do not reach error and finished; the end below stays the
    // only one reported.
    reply->blockSignals(true);
    reply->abort();
  }
  end(false);
}

void NetworkDataLoader::finished() {
  if (reply == nullptr)
    return;
  if (reply->error() != QNetworkReply::NoError) {
    end(false);
    return;
  }
  QVariant target = reply->attribute(QNetworkRequest::RedirectionTargetAttribute);
  if (target.isValid() && !target.toUrl().isEmpty()) {
    // The target may be relative: /b sent in answer to /a becomes /b on the same host, with the
    // same scheme.
    QUrl next = reply->url().resolved(target.toUrl());
    QString scheme = next.scheme().toLower();
    bool secure = reply->url().scheme().toLower() == "https";
    // From https, a move to http or ftp is refused; from http or ftp, all three schemes pass.
    if ((scheme != "http" && scheme != "https" && scheme != "ftp") ||
        (secure && scheme != "https")) {
      std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " "
                << "redirection from " << reply->url().toString().toStdString() << " to "
                << next.toString().toStdString() << " refused" << std::endl;
      end(false);
      return;
    }
    // With a limit of 10, the tenth redirection is followed and the eleventh ends the load.
    if (++redirections > maxRedirections) {
      std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " "
                << "too many redirections, last to " << next.toString().toStdString()
                << std::endl;
      end(false);
      return;
    }
    request(next);
    return;
  }
  end(true);
}

void NetworkDataLoader::error(QNetworkReply::NetworkError) {
  // The reply ends by itself after an error; its finished signal must not
  // report a second end.
  if (reply != nullptr)
    reply->blockSignals(true);
  end(false);
}

void NetworkDataLoader::sslErrors(const QList<QSslError> &) {
  fail();
}

void NetworkDataLoader::stop() {
  // The connections stay in place here, so aborting a running load ends it through error with
  // loadFinnished(false).
  if (reply != nullptr)
    reply->abort();
}

bool NetworkDataLoader::getData(DataWithMimeType &data) {
  if (reply == nullptr)
    return false;
  // Reading drains the reply, so a second call for the same load gets no bytes.
  data.data = reply->readAll();
  MIMEType type = MIMEType::fromString(
      reply->header(QNetworkRequest::ContentTypeHeader).toString().toLatin1().toStdString());
  if (type.type.empty() || type.subType.empty())
    type = MIMEType::guessMimeType(reply->url(), data.data);
  data.mimeType = type;
  return true;
}
