/*
 * Pairs a document's bytes with their media type in one copyable value, the form in which
 * DataLoader hands documents over and DataRenderer takes them.
 */
#ifndef DOCVIEW_DATAWITHMIMETYPE_H
#define DOCVIEW_DATAWITHMIMETYPE_H

#include "MIMEType.h"

#include <QByteArray>

// One loaded document: its bytes with their media type.
class DataWithMimeType {
public:
  DataWithMimeType(const QByteArray &data, const MIMEType &mimeType)
      : data(data), mimeType(mimeType) {}
  DataWithMimeType(const DataWithMimeType &other) = default;
  DataWithMimeType &operator=(const DataWithMimeType &other) = default;
  virtual ~DataWithMimeType() {}

  QByteArray data;
  MIMEType mimeType;
};

#endif
