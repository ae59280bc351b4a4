#ifndef BIOCYCTESTSUPPORT_H
#define BIOCYCTESTSUPPORT_H

#include <QString>

#include "../docview/TestHttpServer.h"

namespace biocyctest {

// "127.0.0.1:<port>" of a test server, the form of the querier's "server".
inline std::string hostOf(const TestHttpServer &server) {
  QString url = server.url(QString());
  return url.mid(QStringLiteral("http://").size()).toStdString();
}

} // namespace biocyctest

#endif
