#ifndef DOCVIEW_DATARENDERER_H
#define DOCVIEW_DATARENDERER_H

#include "DataWithMimeType.h"

#include <QUrl>

class QWidget;

// Turns a loaded document into a new top-level widget owned by the caller.
// A widget may offer the signal "urlRequest(QString)" for links followed in
// it.  getWidget may run a local event loop before it returns.
class DataRenderer {
public:
  virtual ~DataRenderer() {}
  // Null when the renderer cannot show the document.
  virtual QWidget *getWidget(const DataWithMimeType &data, const QUrl &url) = 0;
  // The widget pictured on a tile, never shown to the user: by default the
  // same as getWidget.
  virtual QWidget *getPreviewWidget(const DataWithMimeType &data, const QUrl &url) {
    return getWidget(data, url);
  }
  virtual DataRenderer *clone() = 0;
};

// The document's bytes as text, up to the first NUL byte.
QString documentText(const QByteArray &data);

#endif
