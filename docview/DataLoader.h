#ifndef DOCVIEW_DATALOADER_H
#define DOCVIEW_DATALOADER_H

#include "DataWithMimeType.h"

#include <QObject>
#include <QUrl>

// The fetch of one document by URL: load, hear loadFinnished, then getData.
class DataLoader : public QObject {
  Q_OBJECT
public:
  DataLoader() : QObject(nullptr) {}
  ~DataLoader() override {}

  // Starts fetching the URL; loadFinnished(bool) is emitted exactly once.
  virtual void load(const QUrl &url) = 0;
  // Fills the document after a successful load.
  virtual bool getData(DataWithMimeType &data) = 0;
  // A new loader of the same kind, without load state, owned by the caller.
  virtual DataLoader *clone() = 0;
  // Abandons the load in progress.
  virtual void stop() {}

signals:
  void loadFinnished(bool ok);
};

#endif
