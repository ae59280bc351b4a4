/*
 * Derives media types from Content-Type text or from the file extension in a URL.
 */
#include "MIMEType.h"

#include "GraphTools.h"
#include "MIMETypeManager.h"

#include <vector>

MIMEType MIMEType::fromString(const std::string &value) {
  std::string::size_type slash = value.find('/');
  if (slash == std::string::npos)
    return MIMEType();
  std::vector<std::string> pieces;
  tokenize(value.substr(slash + 1), pieces, ";");
  if (pieces.empty())
    return MIMEType(value.substr(0, slash), "");
  return MIMEType(value.substr(0, slash), pieces.front());
}

MIMEType MIMEType::guessMimeType(const QUrl &url, const QByteArray &) {
  QString path = url.path();
  int dot = path.lastIndexOf('.');
  // Takes what follows the last dot: "/a/photo.JPG" gives "JPG", found as image/jpeg, while
  // "/v1.2/readme" gives "2/readme", which is unknown and falls back to text/plain.
  if (dot != -1) {
    MIMEType found = MIMETypeManager::getInstance()->getMimeTypeForExtension(
        path.mid(dot + 1).toLatin1().toStdString());
    if (!found.type.empty() && !found.subType.empty())
      return found;
  }
  return MIMEType("text", "plain");
}
