#include "NodeUrl.h"

#include <sstream>

#include <QStringList>

const std::string NodeUrl::nodeScheme = "node";

NodeUrl::NodeUrl(tlp::node n, const std::string &propertyName) : node(n), propertyName(propertyName) {}

NodeUrl::~NodeUrl() {}

std::string NodeUrl::toUrl() const {
  if (!node.isValid())
    return std::string();
  std::ostringstream oss;
  oss << nodeScheme << "://" << node.id;
  if (!propertyName.empty())
    oss << "/" << propertyName;
  return oss.str();
}

QUrl NodeUrl::toQUrl() const {
  return QUrl(QString::fromStdString(toUrl()));
}

namespace {

// The node id held by a URL host: plain decimal, or the dotted IPv4 form
// QUrl turns a numeric host into (a.b.c.d is the 32-bit number).
bool hostToNodeId(const QString &host, unsigned int &id) {
  if (host.isEmpty())
    return false;
  bool ok = false;
  bool allDigits = true;
  for (QChar c : host)
    if (!c.isDigit() || c.unicode() > 127) {
      allDigits = false;
      break;
    }
  if (allDigits) {
    id = host.toUInt(&ok, 10);
    return ok;
  }
  const QStringList parts = host.split(QLatin1Char('.'));
  if (parts.size() != 4)
    return false;
  quint64 value = 0;
  for (const QString &part : parts) {
    if (part.isEmpty() || part.size() > 3)
      return false;
    for (QChar c : part)
      if (!c.isDigit() || c.unicode() > 127)
        return false;
    const unsigned int byte = part.toUInt(&ok, 10);
    if (!ok || byte > 255)
      return false;
    value = (value << 8) | byte;
  }
  id = static_cast<unsigned int>(value);
  return true;
}

} // namespace

NodeUrl NodeUrl::parseNodeUrl(const QUrl &url) {
  // Only URLs of our own scheme name nodes: a web address whose host is a
  // number (http://42/x) is a web address.
  if (url.scheme().compare(QString::fromStdString(nodeScheme), Qt::CaseInsensitive) != 0)
    return NodeUrl();
  unsigned int id = 0;
  if (!hostToNodeId(url.host(QUrl::FullyDecoded), id) || id == tlp::node().id)
    return NodeUrl();
  const QString path = url.path(QUrl::FullyDecoded);
  return NodeUrl(tlp::node(id), path.isEmpty() ? std::string() : path.mid(1).toStdString());
}

NodeUrl NodeUrl::parseNodeUrl(const QString &url) {
  return parseNodeUrl(QUrl(url));
}
