#ifndef DOCVIEW_MIMETYPE_H
#define DOCVIEW_MIMETYPE_H

#include <QByteArray>
#include <QUrl>
#include <string>

// The wildcard subtype: "text/*" stands for every text subtype.
static const std::string MIMETypeAllSubTypeCompatibility = "*";

// A media type as type and subtype ("text" / "html").  Empty type or subtype
// means no type is known.
class MIMEType {
public:
  MIMEType() {}
  MIMEType(const std::string &type, const std::string &subType) : type(type), subType(subType) {}

  // Ordered by type, then by subtype (byte-wise).
  bool operator<(const MIMEType &other) const {
    if (type != other.type)
      return type < other.type;
    return subType < other.subType;
  }

  bool isEmpty() const {
    return type.empty() || subType.empty();
  }

  // Parses a Content-Type value ("text/html; charset=UTF-8" gives text/html);
  // a value without "/" gives the empty type.  Nothing is trimmed.
  static MIMEType fromString(const std::string &value);
  // The type from the file extension of the URL's path, else text/plain.
  static MIMEType guessMimeType(const QUrl &url, const QByteArray &data);

  std::string type;
  std::string subType;
};

#endif
