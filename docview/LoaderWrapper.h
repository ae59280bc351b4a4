#ifndef DOCVIEW_LOADERWRAPPER_H
#define DOCVIEW_LOADERWRAPPER_H

#include "DataLoader.h"

#include <tulip/Node.h>

// One slot of the Document View's loader pool: holds the loader of the
// request in progress with the node and URL it serves, and relays the end
// of the load.
class LoaderWrapper : public DataLoader {
  Q_OBJECT
public:
  LoaderWrapper();
  ~LoaderWrapper() override;

  // Starts a request with the given loader, which the wrapper takes over.
  bool load(DataLoader *newLoader, tlp::node n, const QUrl &url);
  void lock() {
    locked = true;
  }
  // Releases the wrapper and disposes of the loader it holds.
  void unlock();

  void load(const QUrl &) override {}
  bool getData(DataWithMimeType &data) override;
  DataLoader *clone() override {
    return nullptr;
  }
  void stop() override;

  DataLoader *loader;
  tlp::node node;
  QUrl url;
  bool locked;
  bool loading;
  bool ok;
  // The owner's number for the request in progress (the Document View's
  // load of a tile).
  unsigned int ticket;

protected slots:
  void internalLoadFinnished(bool ok);

private:
  void releaseLoader();
};

#endif
