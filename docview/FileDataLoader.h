#ifndef DOCVIEW_FILEDATALOADER_H
#define DOCVIEW_FILEDATALOADER_H

#include "DataLoader.h"

#include <QFile>

// Loads "file" URLs: a local file, answered before load returns.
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
  QFile file;
};

#endif
