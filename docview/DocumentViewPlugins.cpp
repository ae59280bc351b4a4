// Registers the "Document View" and its "DocumentViewNavigateInteractor"
// with Tulip when the library is loaded.
#include "DocumentView.h"
#include "DocumentViewNavigateInteractor.h"

#include <tulip/Plugin.h>

namespace tlp {

// The constructor passes the factory itself to Tulip, which calls createPluginObject when it needs
// a view; each call returns a new object.
class DocumentViewViewFactory : public PluginFactory {
public:
  DocumentViewViewFactory() {
    registerFactory(this);
  }
  Plugin *createPluginObject(PluginContext *context) override {
    return new DocumentView(context);
  }
};

class DocumentViewNavigateInteractorInteractorFactory : public PluginFactory {
public:
  DocumentViewNavigateInteractorInteractorFactory() {
    registerFactory(this);
  }
  Plugin *createPluginObject(PluginContext *context) override {
    return new DocumentViewNavigateInteractor(context);
  }
};

extern "C" {
// Being at namespace scope, both objects are constructed while the library loads, which is what
// triggers the registration, and they last until it is unloaded.
DocumentViewViewFactory DocumentViewViewFactoryInitializer;
DocumentViewNavigateInteractorInteractorFactory DocumentViewNavigateInteractorInteractorFactoryInitializer;
}

} // namespace tlp
