#ifndef DOCVIEW_TEXTDATARENDERER_H
#define DOCVIEW_TEXTDATARENDERER_H

#include "DataRenderer.h"

// Shows a document as text in a QTextBrowser (rich text when it looks like
// markup); the renderer of every type no other renderer takes.
class TextDataRenderer : public DataRenderer {
public:
  QWidget *getWidget(const DataWithMimeType &data, const QUrl &url) override;
  DataRenderer *clone() override {
    return new TextDataRenderer();
  }
};

#endif
