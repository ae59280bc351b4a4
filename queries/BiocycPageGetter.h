#ifndef BIOCYCPAGEGETTER_H
#define BIOCYCPAGEGETTER_H

#include <string>

#include <QByteArray>
#include <QObject>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;
namespace tlp {
class PluginProgress;
}

// Fetches pages of the BioCyc web site over HTTP and hands them back as text.
//
// Request paths are "/<database>/new-image?type=<TYPE>&object=<object>" for
// an identifier search and ".../substring-search?..." for a substring search,
// TYPE being COMPOUND (0), REACTION (1), PATHWAY (2) or nothing for any other
// type.  The object text is percent-encoded, so that it always stays one
// query value.
//
// A fetch sends a plain GET to the host field ("name" or "name:port", port 80
// by default) and waits, processing pending events other than user input,
// until the transfer ends or its time limit is reached; an answer longer than
// the largest page size stops the transfer, and one whose Content-Length
// announces more is refused as soon as its headers arrive.  Pages are asked
// for as they are ("Accept-Encoding: identity"): Qt would inflate a
// compressed answer whole before any size could be looked at, so an answer
// in another content encoding is refused.  With a progress given, the wait
// lets that progress run every tenth of a second (the user can cancel there:
// the transfer is then abandoned, and no further fetch is sent while the
// progress stays cancelled or stopped).  Redirections (300 to
// 304, 307, with a "Location") are followed on the same host and port with
// the path and query of the Location resolved against the answering URL; only
// http and https Locations are followed, and at most maxRedirections of them
// per fetch.  The last complete, non-empty page is remembered: the same
// request again is answered from memory with its status.
//
// The transfer traces go to the standard output stream.
class BiocycPageGetter : public QObject {
  Q_OBJECT

public:
  static const std::string substring;
  static const std::string newimage;
  static const std::string ecoli;
  static const std::string meta;

  static constexpr int maxRedirections = 5;
  static constexpr int defaultTransferTimeout = 30000; // milliseconds
  static constexpr qint64 defaultMaxPageSize = qint64(4) << 20; // bytes

  BiocycPageGetter();
  ~BiocycPageGetter() override;

  // Host of the web server ("name" or "name:port"); set by the querier.
  std::string host;
  // BioCyc organism database placed first in every path: "META" or "ECOLI".
  std::string database;

  // The request path of a substring (true) or identifier search.
  std::string buildRequest(bool substringSearch, int type, const std::string &object) const;

  // Fetches path from host:port (-1 means 80) into page.  A transfer that got
  // no answer leaves the status 0 and the page empty.
  void getUrl(const std::string &host, int port, const std::string &path, std::string &page);

  // Identifier and substring searches on the host field; both return the
  // status of the last answer (200 for a page found, 0 for no answer).
  int idSearch(int type, const std::string &object, std::string &page);
  int substringSearch(int type, const std::string &object, std::string &page);

  int getStatus() const {
    return status;
  }

  // The time limit of one transfer (each redirection has its own), in ms.
  void setTransferTimeout(int milliseconds) {
    transferTimeout = milliseconds;
  }
  int getTransferTimeout() const {
    return transferTimeout;
  }

  // The largest answer a transfer takes, in bytes: a longer one is stopped
  // and gives no status and no page.
  void setMaxPageSize(qint64 bytes) {
    maxPageSize = bytes;
  }
  qint64 getMaxPageSize() const {
    return maxPageSize;
  }

  // The progress of the work the fetches belong to, or null (the default):
  // not owned, and it must outlive the fetches made while it is set.
  void setProgress(tlp::PluginProgress *progress) {
    this->progress = progress;
  }
  tlp::PluginProgress *getProgress() const {
    return progress;
  }

private slots:
  void requestFinished();

private:
  // Sends the GET for url; false when it could not be sent.
  bool send(const QUrl &url);
  // Whether the progress asks to end the work (cancelled or stopped).
  bool progressEnded() const;
  // The URL to follow for the answer of the current reply, or an empty URL.
  QUrl redirection(QNetworkReply *reply);

  QNetworkAccessManager *manager;
  QNetworkReply *reply;
  QByteArray buffer;
  bool done;
  int status;
  int redirections;
  // The one-page memory: the full URL of the last complete fetch, its page
  // and its status.
  std::string lastRequest;
  QByteArray lastPage;
  int lastStatus;
  int transferTimeout;
  qint64 maxPageSize;
  tlp::PluginProgress *progress;
};

#endif
