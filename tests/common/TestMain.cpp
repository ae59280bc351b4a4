// Shared main of every test binary: private user settings, one QApplication,
// Tulip initialised and Tulip's own plug-ins plus our stand-in plug-ins loaded
// once.
#include "DialogAnswerer.h"
#include "TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSurfaceFormat>
#include <QTemporaryDir>

#include <tulip/PluginLibraryLoader.h>
#include <tulip/TlpTools.h>
#include <tulip/TlpQtTools.h>

#include <gtest/gtest.h>

int main(int argc, char **argv) {
  // Debian's merged /usr makes Tulip look for its share folder in /share.
  if (qEnvironmentVariableIsEmpty("TLP_DIR"))
    qputenv("TLP_DIR", "/usr/lib/x86_64-linux-gnu/");
  // The user settings of a test run live in a folder of its own: tests
  // neither read nor change the settings of whoever runs them.
  QTemporaryDir settingsFolder;
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder.path());
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsFolder.path());
  QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  // Qt's own dialogs, which the tests answer through their show events (a
  // native dialog would be out of their reach), watched from the start.
  QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
  vvtest::watchDialogs();
  // Our stand-in plug-ins are loaded before Tulip's own ones, so that the
  // glyph list Tulip builds while it loads its plug-ins includes the stand-in
  // glyphs.  The deliverables are not among them (their names lack Tulip's
  // version suffix): the tests that exercise them load them on demand
  // (vvtest::loadDeliverable), so that tests linking the module libraries
  // directly never register a plug-in twice.
  tlp::initTulipLib();
  tlp::PluginLibraryLoader::loadPluginsFromDir(QFile::encodeName(vvtest::pluginDir()).toStdString());
  // Loads Tulip's plug-ins (glyphs, views and interactors included) and sets
  // up its Qt type serialisers and settings.
  tlp::initTulipSoftware();

  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
