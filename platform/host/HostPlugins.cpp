#include "HostPlugins.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <tulip/PluginLibraryLoader.h>
#include <tulip/PluginLoader.h>
#include <tulip/TlpQtTools.h>
#include <tulip/TlpTools.h>
#include <tulip/TulipRelease.h>

#include <iostream>

namespace {
// Reports libraries that fail to load on the error stream.
class ReportingLoader : public tlp::PluginLoader {
public:
  // Libraries loaded by path only record their error: Tulip also calls a
  // library that registers no Tulip plug-in (only a controller) aborted,
  // yet loads it.
  bool quiet = false;
  std::string lastError;
  void start(const std::string &) override {}
  void loading(const std::string &) override {}
  void loaded(const tlp::Plugin *, const std::list<tlp::Dependency> &) override {}
  void aborted(const std::string &filename, const std::string &errormsg) override {
    lastError = errormsg;
    // Tulip's folder loading also tries the deliverables, loaded by path next.
    bool suffixed = QString::fromStdString(filename).endsWith(QStringLiteral("-" TULIP_VERSION ".so"));
    if (quiet || !suffixed)
      return;
    std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " " << filename << ": " << errormsg
              << std::endl;
  }
  void finished(bool, const std::string &) override {}
};
} // namespace

QString HostPlugins::pluginDir() {
  QByteArray env = qgetenv("VV_PLUGIN_DIR");
  if (!env.isEmpty())
    return QString::fromLocal8Bit(env);
  return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath("../plugins");
}

void HostPlugins::loadAll(QStringList *failed) {
  // Debian's merged /usr makes Tulip look for its share folder in /share.
  if (qEnvironmentVariableIsEmpty("TLP_DIR"))
    qputenv("TLP_DIR", "/usr/lib/x86_64-linux-gnu/");
  QString folder = pluginDir();
  std::string nativeFolder = QFile::encodeName(folder).toStdString();

  // The stand-ins carry Tulip's version suffix and load with Tulip's own
  // plug-ins, before Tulip lists its glyphs.
  tlp::initTulipLib();
  ReportingLoader loader;
  if (QDir(folder).exists())
    tlp::PluginLibraryLoader::loadPluginsFromDir(nativeFolder, &loader);
  tlp::initTulipSoftware();

  // The other libraries of the folder (the deliverables) are loaded by path.
  loader.quiet = true;
  QDir dir(folder);
  for (const QString &file : dir.entryList({"*.so"}, QDir::Files, QDir::Name)) {
    if (file.endsWith(QStringLiteral("-" TULIP_VERSION ".so")))
      continue;
    std::string path = QFile::encodeName(dir.filePath(file)).toStdString();
    loader.lastError.clear();
    if (!tlp::PluginLibraryLoader::loadPluginLibrary(path, &loader)) {
      std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " cannot load the plug-in library "
                << path << ": " << loader.lastError << std::endl;
      if (failed)
        *failed << file;
    }
  }
}
