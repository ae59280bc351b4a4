#ifndef DOCVIEW_IMAGEDATARENDERER_H
#define DOCVIEW_IMAGEDATARENDERER_H

#include "DataRenderer.h"

// Shows a picture in a QLabel (the format comes from the bytes), or an
// error text when the bytes do not decode.
class ImageDataRenderer : public DataRenderer {
public:
  QWidget *getWidget(const DataWithMimeType &data, const QUrl &url) override;
  DataRenderer *clone() override {
    return new ImageDataRenderer();
  }
};

#endif
