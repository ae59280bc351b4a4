#include "HostPerspective.h"

#include <QMainWindow>

namespace vvplatform {

namespace {

// Tulip's perspective reads its main window from its context when built.
const tlp::PluginContext *contextFor(QMainWindow *mainWindow) {
  static tlp::PerspectiveContext context;
  context.mainWindow = mainWindow;
  return &context;
}

} // namespace

HostPerspective::HostPerspective(QMainWindow *mainWindow)
    : tlp::Perspective(contextFor(mainWindow)) {
  // The perspective lives as long as its window.
  setParent(mainWindow);
}

HostPerspective::~HostPerspective() {
  if (tlp::Perspective::instance() == this)
    tlp::Perspective::setInstance(nullptr);
}

void HostPerspective::installFor(QMainWindow *mainWindow) {
  if (mainWindow == nullptr || tlp::Perspective::instance() != nullptr)
    return;
  tlp::Perspective::setInstance(new HostPerspective(mainWindow));
}

} // namespace vvplatform
