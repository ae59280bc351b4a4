/*
 * Turns a search into a URL, sends it and blocks the caller in a local event loop until the answer
 * is complete. getUrl checks the one-page memory, starts the transfer with send, then processes
 * events until done is set. The reply's signals do the rest: the guards set in send abort a slow
 * or oversized transfer, and requestFinished either sends a redirected request or stores the page
 * and sets done. The fields reply, done, status and buffer are shared between the waiting loop and
 * these handlers, so one object runs one fetch at a time.
 */
#include "BiocycPageGetter.h"

#include <cctype>
#include <iostream>

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <tulip/PluginProgress.h>

// Transfer traces on the standard output stream; diagnostics on the error
// stream.  Both: signature, ':', line, a blank, the message.
#define BIOCYC_TRACE(message)                                                                \
  std::cout << __PRETTY_FUNCTION__ << ":" << __LINE__ << " " << message << std::endl
#define BIOCYC_ERROR(message)                                                                \
  std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " " << message << std::endl

const std::string BiocycPageGetter::substring = "substring-search";
const std::string BiocycPageGetter::newimage = "new-image";
const std::string BiocycPageGetter::ecoli = "ECOLI";
const std::string BiocycPageGetter::meta = "META";

namespace {
const int DEFAULT_PORT = 80;

// An unlisted type gives an empty word, so the request still carries the parameter, as in
// "?type=&object=...".
const char *typeWord(int type) {
  switch (type) {
  case 0:
    return "COMPOUND";
  case 1:
    return "REACTION";
  case 2:
    return "PATHWAY";
  default:
    return "";
  }
}

// Splits "name:port" (the port being all digits); a host without a port
// keeps port.
void splitHost(const std::string &text, std::string &name, int &port) {
  name = text;
  std::string::size_type colon = text.rfind(':');
  if (colon == std::string::npos || colon + 1 == text.size())
    return;
  for (std::string::size_type i = colon + 1; i < text.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(text[i])))
      return;
  name = text.substr(0, colon);
  // At most six digits reach stoi, so a long run of digits cannot overflow it. "localhost:8080"
  // gives "localhost" and 8080; "localhost:1234567" gives 123456, which getUrl refuses as above
  // 65535.
  port = std::stoi(text.substr(colon + 1).substr(0, 6));
}

// The code alone does not cause a second request: without a Location that can be followed, the
// answer is kept as the page with its 3xx status.
bool isRedirection(int code) {
  return (code >= 300 && code <= 304) || code == 307;
}

// Errors of the transfer itself (no complete answer), as opposed to the
// errors QNetworkReply derives from an answer's status code.
bool isTransferError(QNetworkReply::NetworkError error) {
  // Qt numbers connection and proxy errors below ContentAccessDenied (201). A 404 is reported as
  // ContentNotFoundError, above that bound, so its body still counts as a page; an aborted
  // transfer falls below it.
  return error != QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied;
}

// The page text: the bytes up to the first zero byte.
std::string pageText(const QByteArray &bytes) {
  return std::string(bytes.constData(), qstrnlen(bytes.constData(), bytes.size()));
}
} // namespace

// A null reply and done set to true mean that no fetch is running. The host starts empty and
// getUrl refuses an empty host, so it must be set before a search.
BiocycPageGetter::BiocycPageGetter()
    : manager(new QNetworkAccessManager()), reply(nullptr), done(true), status(0),
      redirections(0), lastStatus(0), transferTimeout(defaultTransferTimeout),
      maxPageSize(defaultMaxPageSize), progress(nullptr) {}

BiocycPageGetter::~BiocycPageGetter() {
  if (reply) {
    // Disconnecting comes first because abort emits finished, which would otherwise run
    // requestFinished on an object being destroyed. The reply is a child of the manager and is
    // deleted with it.
    reply->disconnect(this);
    reply->abort();
  }
  delete manager;
}

std::string BiocycPageGetter::buildRequest(bool substringSearch, int type,
                                           const std::string &object) const {
  // Encoding keeps '&', '=' and '#' in the object from ending the value. With the database "META",
  // an identifier search of type 0 for "a&b" gives "/META/new-image?type=COMPOUND&object=a%26b".
  QByteArray encoded = QUrl::toPercentEncoding(QString::fromStdString(object));
  return "/" + database + "/" + (substringSearch ? substring : newimage) + "?type=" +
         typeWord(type) + "&object=" + encoded.toStdString();
}

int BiocycPageGetter::idSearch(int type, const std::string &object, std::string &page) {
  std::string name;
  int port = DEFAULT_PORT;
  // The host field is cut anew for each search, so a change to it takes effect at the next call.
  splitHost(host, name, port);
  getUrl(name, port, buildRequest(false, type, object), page);
  return status;
}

int BiocycPageGetter::substringSearch(int type, const std::string &object, std::string &page) {
  std::string name;
  int port = DEFAULT_PORT;
  splitHost(host, name, port);
  getUrl(name, port, buildRequest(true, type, object), page);
  return status;
}

void BiocycPageGetter::getUrl(const std::string &hostName, int port, const std::string &path,
                              std::string &page) {
  page.clear();
  // The wait below processes events, and one of them may call this object again. Such a nested
  // call is turned away with an empty page, as a second reply would replace the one being waited
  // for.
  if (reply) {
    BIOCYC_ERROR("a fetch is already waiting");
    status = 0;
    return;
  }
  if (port < 0)
    port = DEFAULT_PORT;

  QUrl url;
  url.setScheme(QStringLiteral("http"));
  url.setHost(QString::fromStdString(hostName), QUrl::StrictMode);
  url.setPort(port);
  QString request = QString::fromStdString(path);
  // Path and query are set separately because setPath would take a '?' as part of the path and
  // encode it as %3F.
  int question = request.indexOf(QLatin1Char('?'));
  url.setPath(question < 0 ? request : request.left(question), QUrl::TolerantMode);
  if (question >= 0)
    url.setQuery(request.mid(question + 1), QUrl::TolerantMode);
  if (hostName.empty() || !url.isValid() || url.host().isEmpty() || port > 65535 ||
      !url.path().startsWith(QLatin1Char('/'))) {
    BIOCYC_ERROR("no valid BioCyc address for host \"" << hostName << "\" and path \"" << path
                                                       << "\"");
    status = 0;
    return;
  }

  // The key is the whole URL, host and port included, so changing the server misses the memory. It
  // is the URL first asked for, even when the page came through redirections.
  std::string key = url.toString(QUrl::FullyEncoded).toStdString();
  if (key == lastRequest && !lastPage.isEmpty()) {
    page = pageText(lastPage);
    status = lastStatus;
    return;
  }
  // Tested after the memory lookup, so a remembered page is still served once the work is
  // cancelled, and before the memory is emptied, so a cancelled call leaves it intact.
  if (progressEnded()) {
    BIOCYC_TRACE("cancelled");
    status = 0;
    return;
  }
  // The memory is emptied before sending. If the transfer fails, lastPage stays empty and the same
  // request goes out again instead of matching a page that never came.
  lastRequest = key;
  lastPage.clear();
  lastStatus = 0;

  status = 0;
  buffer.clear();
  redirections = 0;
  // Must precede send, which sets done back to true when no request could be started.
  done = false;
  if (!send(url))
    return;
  // The user's input goes to the progress only, which handles it when it is
  // run; a cancel there abandons the transfer.
  QTimer watch;
  if (progress) {
    connect(&watch, &QTimer::timeout, this, [this]() {
      if (done)
        return;
      progress->progress(0, 0);
      // The progress may process events itself, so the transfer can end during the call above;
      // done and reply are therefore tested again before the abort.
      if (!done && reply && progressEnded()) {
        BIOCYC_TRACE("cancelled");
        reply->abort();
      }
    });
    watch.start(100);
  }
  // Each pass sleeps until an event arrives. The reply's signals and the timers wake it, and done
  // becomes true in requestFinished.
  while (!done)
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents |
                                    QEventLoop::WaitForMoreEvents);
  watch.stop();
  page = pageText(buffer);
}

bool BiocycPageGetter::progressEnded() const {
  return progress && progress->state() != tlp::TLP_CONTINUE;
}

bool BiocycPageGetter::send(const QUrl &url) {
  QNetworkRequest request(url);
  // Qt must not follow redirections by itself, or redirection could not hold them to the same host
  // and count them.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                       QNetworkRequest::ManualRedirectPolicy);
  request.setTransferTimeout(transferTimeout);
  // Only bytes counted as they arrive are held: no compressed answer.
  request.setRawHeader("Accept-Encoding", "identity");
  reply = manager->get(request);
  if (!reply) {
    BIOCYC_ERROR("request not sent");
    done = true;
    return false;
  }
  // A server that trickles its answer must not hold the fetch either.
  QNetworkReply *sent = reply;
  // setTransferTimeout restarts whenever bytes arrive, while this timer bounds the whole transfer.
  // The lambda holds its own reply, since the field may by then point to a redirected one; with
  // that reply as context, the timer is dropped when the reply is deleted.
  QTimer::singleShot(transferTimeout, sent, [sent]() {
    if (sent->isRunning()) {
      BIOCYC_TRACE("time-out");
      sent->abort();
    }
  });
  // Nor an endless answer fill the memory: neither one announced larger than
  // the bound, nor one in an encoding that Qt would inflate unbounded, nor
  // one that grows beyond the bound.
  const qint64 limit = maxPageSize;
  connect(reply, &QNetworkReply::metaDataChanged, sent, [sent, limit]() {
    if (!sent->isRunning())
      return;
    // Without a Content-Length, known stays false and the answer goes on, bounded by the
    // downloadProgress handler below.
    bool known = false;
    const qint64 length = sent->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
    const QByteArray encoding = sent->rawHeader("Content-Encoding").trimmed().toLower();
    if (known && length > limit) {
      BIOCYC_ERROR("the answer of " << sent->url().toString().toStdString() << " announces "
                                    << length << " bytes, more than the largest page accepted ("
                                    << limit << " bytes): transfer stopped");
      sent->abort();
    } else if (!encoding.isEmpty() && encoding != "identity") {
      BIOCYC_ERROR("the answer of " << sent->url().toString().toStdString()
                                    << " came in the content encoding \"" << encoding.constData()
                                    << "\", though it was asked for as is: transfer stopped");
      sent->abort();
    }
  });
  connect(reply, &QNetworkReply::downloadProgress, sent, [sent, limit](qint64 received, qint64 total) {
    // Qt gives a total of -1 when the size is unknown, so received decides then. The comparison is
    // strict: with the default bound, 4194304 bytes pass and 4194305 stop the transfer.
    if ((received > limit || total > limit) && sent->isRunning()) {
      BIOCYC_ERROR("the answer of " << sent->url().toString().toStdString()
                                    << " is larger than the largest page accepted (" << limit
                                    << " bytes): transfer stopped");
      sent->abort();
    }
  });
  connect(reply, &QNetworkReply::finished, this, &BiocycPageGetter::requestFinished);
  return true;
}

QUrl BiocycPageGetter::redirection(QNetworkReply *answer) {
  if (!isRedirection(status))
    return QUrl();
  QByteArray location = answer->rawHeader("Location");
  if (location.isEmpty())
    return QUrl();
  BIOCYC_TRACE(location.constData());
  // A relative Location is completed from the answering URL: "other?x=1" received from
  // "/META/new-image?..." becomes "/META/other?x=1".
  QUrl target = answer->url().resolved(QUrl::fromEncoded(location, QUrl::TolerantMode));
  QString scheme = target.scheme().toLower();
  if (!target.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
    BIOCYC_TRACE("redirection refused");
    return QUrl();
  }
  // Five redirections are followed, so a fetch sends at most six requests; a sixth redirection is
  // handed back as the page.
  if (redirections >= maxRedirections) {
    BIOCYC_TRACE("too many redirections");
    return QUrl();
  }
  // Followed on the host and port already asked: only the path and the
  // query of the Location are taken.
  QUrl next = answer->url();
  next.setFragment(QString());
  next.setPath(target.path(QUrl::FullyEncoded), QUrl::TolerantMode);
  // The copied URL still holds the old query, so it is replaced even when the Location has none;
  // an empty one is set then.
  next.setQuery(target.query(QUrl::FullyEncoded).isNull() ? QString("")
                                                         : target.query(QUrl::FullyEncoded),
                QUrl::TolerantMode);
  BIOCYC_TRACE((next.path(QUrl::FullyEncoded) + "?" + next.query(QUrl::FullyEncoded)).toStdString());
  return next;
}

void BiocycPageGetter::requestFinished() {
  QNetworkReply *answer = reply;
  // Cleared before anything else, so that send can store the next reply and later calls find the
  // object free.
  reply = nullptr;
  if (!answer)
    return;
  // The reply is still emitting its signal, so its deletion is left to the event loop.
  answer->deleteLater();

  QVariant code = answer->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  // An answer that ended before its progress could stop it.
  if (answer->bytesAvailable() > maxPageSize) {
    BIOCYC_ERROR("answer larger than " << maxPageSize << " bytes refused");
    status = 0;
    buffer.clear();
    done = true;
    return;
  }
  if (isTransferError(answer->error()) || !code.isValid()) {
    // No complete answer: nothing to hand back as a page.
    BIOCYC_TRACE("request 1 " << answer->errorString().toStdString());
    status = 0;
    buffer.clear();
    done = true;
    return;
  }

  status = code.toInt();
  BIOCYC_TRACE(status);
  QByteArray body = answer->readAll();
  QUrl next = redirection(answer);
  if (!next.isEmpty()) {
    // When the next request is sent, done stays false and the loop in getUrl goes on waiting, now
    // for the new reply.
    ++redirections;
    if (send(next))
      return;
    status = 0;
    buffer.clear();
    return;
  }
  BIOCYC_TRACE("request 0");
  buffer = body;
  // Pages are remembered whatever their status, a 404 included. An empty body is stored too, but
  // getUrl does not count it as a remembered page.
  lastPage = body;
  lastStatus = status;
  done = true;
}
