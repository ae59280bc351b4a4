#ifndef DOCVIEW_DOCUMENTVIEWNAVIGATEINTERACTOR_H
#define DOCVIEW_DOCUMENTVIEWNAVIGATEINTERACTOR_H

#include "DocumentViewInteractor.h"

// "Navigate" in the Document View: tooltips naming the tile under the
// mouse, a double click opening its document, and Tulip's mouse and
// keyboard navigation of the preview.
class DocumentViewNavigateInteractor : public DocumentViewInteractor {
  Q_OBJECT
public:
  explicit DocumentViewNavigateInteractor(const tlp::PluginContext *context = nullptr);

  std::string name() const override {
    return "DocumentViewNavigateInteractor";
  }
  std::string group() const override {
    return "";
  }
  std::string author() const override {
    return "Brevant Team";
  }
  std::string date() const override {
    return "02/04/2009";
  }
  std::string info() const override {
    return "Zoom On Preview Interactor";
  }
  std::string release() const override {
    return "1.0";
  }
  std::string tulipRelease() const override {
    return "3.3.1";
  }
  unsigned int priority() const override {
    return 0;
  }

  void construct() override;
};

#endif
