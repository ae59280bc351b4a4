#include "NodeUrl.h"

#include <sstream>

#include <QByteArray>
#include <QStringList>

const std::string NodeUrl::nodeScheme = "node";

NodeUrl::NodeUrl(tlp::node n, const std::string &propertyName) : node(n), propertyName(propertyName) {}

NodeUrl::~NodeUrl() {}

std::string NodeUrl::toUrl() const {
  if (!node.isValid())
    return std::string();
  std::ostringstream oss;
  oss << nodeScheme << "://" << node.id;
  // Every byte but letters, digits and "-._~" is percent-encoded, so that
  // "?", "#", "%" and "/" stay part of the name.
  if (!propertyName.empty())
    oss << "/" << QByteArray::fromStdString(propertyName).toPercentEncoding().toStdString();
  return oss.str();
}

QUrl NodeUrl::toQUrl() const {
  return QUrl(QString::fromStdString(toUrl()));
}

namespace {

// A decimal number of 1 to maxDigits digits without a leading zero.
bool readDecimal(const QString &text, int maxDigits, quint64 &value) {
  if (text.isEmpty() || text.size() > maxDigits || (text.size() > 1 && text[0] == QLatin1Char('0')))
    return false;
  value = 0;
  for (QChar c : text) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9'))
      return false;
    value = value * 10 + (c.unicode() - '0');
  }
  return true;
}

// The node id held by a URL host: plain decimal, or the dotted IPv4 form
// in which QUrl writes a decimal host back (node://12 has the host
// 0.0.0.12).  Octal, hexadecimal and short dotted forms are no node ids.
bool hostToNodeId(const QString &host, unsigned int &id) {
  quint64 value = 0;
  if (readDecimal(host, 10, value)) {
    if (value >= tlp::node().id)
      return false;
    id = static_cast<unsigned int>(value);
    return true;
  }
  const QStringList parts = host.split(QLatin1Char('.'));
  if (parts.size() != 4)
    return false;
  quint64 dotted = 0;
  for (const QString &part : parts) {
    quint64 byte = 0;
    if (!readDecimal(part, 3, byte) || byte > 255)
      return false;
    dotted = (dotted << 8) | byte;
  }
  if (dotted >= tlp::node().id)
    return false;
  id = static_cast<unsigned int>(dotted);
  return true;
}

// The value of a hexadecimal digit; -1 for any other character.
int hexValue(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}

// The property name of the encoded text after the host's "/": each "%" and
// two hexadecimal digits give their byte; a "%" not followed by two of them
// is no escape and stays as it is ("100%", "a%zz").  Names we write encode
// every "%" they hold, so they read back whole either way.
std::string decodeName(const QString &encoded) {
  const QByteArray bytes = encoded.toUtf8();
  std::string name;
  name.reserve(bytes.size());
  for (int i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '%' && i + 2 < bytes.size() && hexValue(bytes[i + 1]) >= 0 &&
        hexValue(bytes[i + 2]) >= 0) {
      name += static_cast<char>(hexValue(bytes[i + 1]) * 16 + hexValue(bytes[i + 2]));
      i += 2;
    } else {
      name += bytes[i];
    }
  }
  return name;
}

bool isNodeScheme(const QString &scheme) {
  return scheme.compare(QString::fromStdString(NodeUrl::nodeScheme), Qt::CaseInsensitive) == 0;
}

} // namespace

NodeUrl NodeUrl::parseNodeUrl(const QUrl &url) {
  // A QUrl is read through its own text, where it has already written a
  // numeric host in the dotted form (node://12 as node://0.0.0.12).
  return parseNodeUrl(url.toString(QUrl::FullyEncoded));
}

NodeUrl NodeUrl::parseNodeUrl(const QString &url) {
  // Only URLs of our own scheme name nodes: a web address whose host is a
  // number (http://42/x) is a web address.  The host is read from the text
  // itself: QUrl would take it for an IPv4 address (node://012 would be
  // node 10 and node://1.2 node 16777218).  A user, a password or a port
  // make the host no node id.
  const QString separator = QStringLiteral("://");
  const int schemeEnd = url.indexOf(separator);
  if (schemeEnd <= 0 || !isNodeScheme(url.left(schemeEnd)))
    return NodeUrl();
  const int hostStart = schemeEnd + separator.size();
  int hostEnd = url.indexOf(QLatin1Char('/'), hostStart);
  if (hostEnd < 0)
    hostEnd = url.size();
  unsigned int id = 0;
  if (!hostToNodeId(url.mid(hostStart, hostEnd - hostStart), id))
    return NodeUrl();
  // The name is all that follows the host's "/": a name written before
  // names were encoded may hold a raw "?" or "#".
  const QString rest = url.mid(hostEnd);
  return NodeUrl(tlp::node(id), rest.isEmpty() ? std::string() : decodeName(rest.mid(1)));
}
