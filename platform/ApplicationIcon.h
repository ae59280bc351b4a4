#ifndef VV_APPLICATIONICON_H
#define VV_APPLICATIONICON_H

#include <QIcon>

namespace vvplatform {

// The Velmora Viz icon, worn by the main window and every view window.
QIcon applicationIcon();

} // namespace vvplatform

#endif
