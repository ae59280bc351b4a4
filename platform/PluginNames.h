#ifndef VV_PLUGIN_NAMES_H
#define VV_PLUGIN_NAMES_H

#include <string>

namespace vvplatform {

// The system names some outside plug-ins as Tulip 3.3 registered them; Tulip
// 5.4 registers a few of them under another name.  Gives the name to ask
// Tulip 5.4 for (the name itself when it is not one of those).
std::string tulipPluginName(const std::string &name);

} // namespace vvplatform

#endif
