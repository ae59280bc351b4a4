#ifndef VV_CONTROLLERDEPENDENCY_H
#define VV_CONTROLLERDEPENDENCY_H

#include <string>

namespace tlp {

// A plug-in a controller needs: its kind (the demangled Tulip class, e.g.
// "tlp::View"), its registered name and the release asked for.
struct ControllerDependency {
  std::string kind;
  std::string name;
  std::string release;
};

} // namespace tlp

#endif
