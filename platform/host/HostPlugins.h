#ifndef VV_HOSTPLUGINS_H
#define VV_HOSTPLUGINS_H

#include <QString>
#include <QStringList>

// Start-up of Tulip for the host: Tulip's own plug-ins and every plug-in
// library of our plug-in folder (the stand-ins and the two deliverables).
class HostPlugins {
public:
  // Our plug-in folder: $VV_PLUGIN_DIR, else <folder of the program>/../plugins.
  static QString pluginDir();

  // Initialises Tulip (TLP_DIR defaults to Debian's library folder) and loads
  // the plug-ins.  Libraries that failed to load are listed in *failed.
  // Call once, after the QApplication exists.
  static void loadAll(QStringList *failed = nullptr);
};

#endif
