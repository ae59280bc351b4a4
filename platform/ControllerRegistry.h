#ifndef VV_CONTROLLERREGISTRY_H
#define VV_CONTROLLERREGISTRY_H

#include "ControllerDependency.h"

#include <list>
#include <string>

namespace tlp {

class Controller;
class ControllerFactory;

// What the registry tells about a registered controller.
struct ControllerInformation {
  std::string name;
  std::string info;
  std::string author;
  std::string date;
  std::string release;
  std::string tulipRelease;
  std::string group;
  std::list<ControllerDependency> dependencies;
};

// The process-wide registry of controller factories (one per process: it
// lives in the platform library, which every plug-in library links).
class ControllerRegistry {
public:
  // Registers a factory under its getName(); a second factory of the same
  // name is refused (false).  The factory is not owned.
  static bool registerFactory(ControllerFactory *factory);
  static void unregisterFactory(ControllerFactory *factory);

  static bool controllerExists(const std::string &name);
  // Registered names, in ascending order.
  static std::list<std::string> availableControllers();
  static ControllerFactory *factory(const std::string &name);
  // Plug-in information and declared dependencies (the dependencies are read
  // from a controller made and deleted for the purpose).  False for an
  // unknown name.
  static bool information(const std::string &name, ControllerInformation &info);

  // Creates the controller `name`.  Null, with a message for the user in
  // *errorMessage, when no such controller is registered or when one of its
  // declared dependencies is not loaded (the message names each missing one).
  static Controller *createController(const std::string &name,
                                      std::string *errorMessage = nullptr);

  // Declared dependencies of the controller that no loaded plug-in satisfies.
  static std::list<ControllerDependency> missingDependencies(const Controller *controller);
};

} // namespace tlp

#endif
