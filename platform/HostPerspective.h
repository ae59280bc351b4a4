#ifndef VV_HOST_PERSPECTIVE_H
#define VV_HOST_PERSPECTIVE_H

#include <tulip/Perspective.h>

class QMainWindow;

namespace vvplatform {

/**
 * Some of Tulip's own views (the histogram and spreadsheet views among them)
 * reach the application's main window through tlp::Perspective::instance()
 * and crash when there is none.  Our host is no Tulip perspective, so this
 * minimal one stands for it: it only names the main window.
 */
class HostPerspective : public tlp::Perspective {
  Q_OBJECT
public:
  PLUGININFORMATION("Velmora Viz host", "Velmora Viz", "2026", "The host's main window", "1.0",
                    "")

  explicit HostPerspective(QMainWindow *mainWindow);
  ~HostPerspective() override;

  void start(tlp::PluginProgress *) override {}
  void redrawPanels(bool = false) override {}

  // Makes a perspective of that main window the instance when there is none
  // yet (or when the previous one's window is gone).
  static void installFor(QMainWindow *mainWindow);
};

} // namespace vvplatform

#endif
