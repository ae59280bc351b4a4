/*
 * Holds the registry of fuzz targets and the helpers they share: one-time set-up, input files and
 * the abort on failure.
 */
#include "FuzzTarget.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <tulip/TlpTools.h>

#include <cstdlib>
#include <iostream>
#include <memory>

namespace vvfuzz {

std::map<std::string, Entry> &targets() {
  // Built on first use, since Registration objects in other source files may be constructed before
  // this file's own statics.
  static std::map<std::string, Entry> all;
  return all;
}

void initialise() {
  static bool done = false;
  if (done)
    return;
  done = true;
  if (QCoreApplication::instance() == nullptr) {
    // Debian's merged /usr makes Tulip look for its share folder in /share.
    if (qEnvironmentVariableIsEmpty("TLP_DIR"))
      qputenv("TLP_DIR", "/usr/lib/x86_64-linux-gnu/");
    // Static because QCoreApplication keeps referring to argc and argv for as long as it lives.
    static int argc = 1;
    static char name[] = "velmoraviz-fuzz";
    static char *argv[] = {name, nullptr};
    new QCoreApplication(argc, argv); // lives as long as the process
    tlp::initTulipLib();
  }
}

QString writeInput(const QString &name, const uint8_t *data, size_t size) {
  static QTemporaryDir folder;
  QString path = QDir(folder.path()).filePath(name);
  QFile file(path);
  // Truncation drops the tail of a longer earlier input written under the same name.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
      file.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
    fail("cannot write the input file " + path.toStdString());
  return path;
}

void fail(const std::string &what) {
  std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " " << what << std::endl;
  std::abort();
}

} // namespace vvfuzz
