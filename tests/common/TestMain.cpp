// Shared main of every test binary: one QApplication, Tulip initialised and
// Tulip's own plug-ins plus our stand-in plug-ins loaded once.
#include "TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QSurfaceFormat>

#include <tulip/PluginLibraryLoader.h>
#include <tulip/TlpTools.h>
#include <tulip/TlpQtTools.h>

#include <gtest/gtest.h>

int main(int argc, char **argv) {
  // Debian's merged /usr makes Tulip look for its share folder in /share.
  if (qEnvironmentVariableIsEmpty("TLP_DIR"))
    qputenv("TLP_DIR", "/usr/lib/x86_64-linux-gnu/");
  QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  // Initialises Tulip, its Qt type serialisers and settings, and loads its
  // plug-ins (glyphs, views and interactors included).
  tlp::initTulipSoftware();

  // Stand-ins only: the deliverables are loaded on demand by the tests that
  // exercise them (vvtest::loadDeliverable), so that tests linking the module
  // libraries directly never register a plug-in twice.
  QDir plugins(vvtest::pluginDir());
  for (const QString &file : plugins.entryList({"*.so"}, QDir::Files)) {
    if (file == "libVelmoraViz-3.3.1.so" || file == "libdocview.so")
      continue;
    tlp::PluginLibraryLoader::loadPluginLibrary(
        QFile::encodeName(plugins.filePath(file)).toStdString());
  }

  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
