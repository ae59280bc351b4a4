#ifndef TLPINT_TULIPTEXT_H
#define TLPINT_TULIPTEXT_H

#include <QString>
#include <string>

namespace tlpInt {

// Texts pass between Tulip (std::string, UTF-8) and the table (QString)
// through these two functions only, so that names with accents and other
// non-ASCII characters show as they are and come back byte for byte.
inline QString fromTulipText(const std::string &text) {
  return QString::fromUtf8(text.data(), int(text.size()));
}

inline std::string toTulipText(const QString &text) {
  return text.toStdString();
}

} // namespace tlpInt

#endif
