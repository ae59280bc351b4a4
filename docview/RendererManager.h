#ifndef DOCVIEW_RENDERERMANAGER_H
#define DOCVIEW_RENDERERMANAGER_H

#include "DataWithMimeType.h"

#include <QUrl>

#include <map>
#include <set>

class DataRenderer;
class QWidget;

// Chooses the renderer of a document by its media type: an exact type and
// subtype, else a "*" subtype of the same type, else the text renderer.
class RendererManager {
public:
  RendererManager();
  virtual ~RendererManager();

  // A new widget showing the document (owned by the caller), or null.
  QWidget *getRender(const DataWithMimeType &data, const QUrl &url);
  // The same for a tile's picture (DataRenderer::getPreviewWidget).
  QWidget *getPreviewRender(const DataWithMimeType &data, const QUrl &url);

private:
  DataRenderer *chooseRenderer(const MIMEType &type) const;

  std::map<std::set<MIMEType>, DataRenderer *> renderers;
  DataRenderer *defaultRenderer;
};

#endif
