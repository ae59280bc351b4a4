#ifndef DOCVIEW_GRAPHDATARENDERER_H
#define DOCVIEW_GRAPHDATARENDERER_H

#include "DataRenderer.h"

// Shows a Tulip graph document (application/tulip) in an OpenGL widget;
// null for any other type and for a document that does not parse.
class GraphDataRenderer : public DataRenderer {
public:
  QWidget *getWidget(const DataWithMimeType &data, const QUrl &url) override;
  DataRenderer *clone() override {
    return new GraphDataRenderer();
  }
};

#endif
