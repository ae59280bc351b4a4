#ifndef DOCVIEW_FILEDATALOADER_H
#define DOCVIEW_FILEDATALOADER_H

#include "DataLoader.h"

#include <QString>

// Loads "file" URLs: a local file, answered before load returns.  Only a
// regular file (or a link to one) of at most the largest document size of
// downloads is read; a folder, a device, a FIFO or a socket is refused, so
// that a node's address can neither block the view nor make it read without
// end.  The file is read by getData.
class FileDataLoader : public DataLoader {
public:
  FileDataLoader() {}
  ~FileDataLoader() override {}

  void load(const QUrl &url) override;
  bool getData(DataWithMimeType &data) override;
  DataLoader *clone() override {
    return new FileDataLoader();
  }

private:
  QString path;
};

#endif
