#include "FileDataLoader.h"

#include <QFileInfo>

#include <iostream>

void FileDataLoader::load(const QUrl &url) {
  if (url.scheme().toLower() != "file") {
    emit loadFinnished(false);
    return;
  }
  if (!url.host().isEmpty())
    std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " "
              << "We don't handle host : try to use localHost" << std::endl;
  QString path = url.path();
  // A folder is no document.
  if (QFile::exists(path) && !QFileInfo(path).isDir()) {
    file.setFileName(path);
    emit loadFinnished(true);
  } else {
    emit loadFinnished(false);
  }
}

bool FileDataLoader::getData(DataWithMimeType &data) {
  if (file.fileName().isEmpty() || !file.open(QIODevice::ReadOnly))
    return false;
  QByteArray bytes = file.readAll();
  bool readOk = file.error() == QFileDevice::NoError;
  file.close();
  if (!readOk)
    return false;
  data.data = bytes;
  data.mimeType = MIMEType::guessMimeType(QUrl::fromLocalFile(file.fileName()), bytes);
  return true;
}
