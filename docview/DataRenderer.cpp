#include "DataRenderer.h"

#include <QString>

#include <cstring>

QString documentText(const QByteArray &data) {
  // Our pages and most of the web are UTF-8; Tulip strings are too.
  return QString::fromUtf8(data.constData(), static_cast<int>(qstrnlen(data.constData(), data.size())));
}
