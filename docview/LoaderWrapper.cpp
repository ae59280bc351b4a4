/*
 * Holds one loader at a time for a request and passes on its end-of-load signal after recording
 * the result. The loader stays available to getData until unlock or the next load releases it.
 */
#include "LoaderWrapper.h"

LoaderWrapper::LoaderWrapper()
    : loader(nullptr), locked(false), loading(false), ok(false), ticket(0) {}

LoaderWrapper::~LoaderWrapper() {
  if (loader != nullptr) {
    DataLoader *held = loader;
    held->stop();
    disconnect(held, SIGNAL(loadFinnished(bool)), this, SLOT(internalLoadFinnished(bool)));
    loader = nullptr;
    delete held;
  }
}

void LoaderWrapper::releaseLoader() {
  if (loader == nullptr)
    return;
  // Without this, a late signal from the replaced loader would be taken for the end of the next
  // request.
  disconnect(loader, SIGNAL(loadFinnished(bool)), this, SLOT(internalLoadFinnished(bool)));
  // The loader may still be inside its own signal.
  loader->deleteLater();
  loader = nullptr;
}

bool LoaderWrapper::load(DataLoader *newLoader, tlp::node n, const QUrl &requestUrl) {
  releaseLoader();
  loader = newLoader;
  connect(loader, SIGNAL(loadFinnished(bool)), this, SLOT(internalLoadFinnished(bool)));
  node = n;
  url = requestUrl;
  ok = false;
  // All request state is set before the loader starts, because some loaders, such as
  // GraphDataLoader, signal the end from inside load.
  loading = true;
  loader->load(requestUrl);
  return true;
}

void LoaderWrapper::unlock() {
  locked = false;
  releaseLoader();
}

bool LoaderWrapper::getData(DataWithMimeType &data) {
  if (loader == nullptr)
    return false;
  return loader->getData(data);
}

void LoaderWrapper::stop() {
  if (loader != nullptr)
    loader->stop();
}

void LoaderWrapper::internalLoadFinnished(bool result) {
  loading = false;
  ok = result;
  emit loadFinnished(result);
}
