/*
 * Maps controller names to factories and makes controllers from them. Factories enter and leave
 * the map as their libraries load and unload, and it holds bare pointers to them. A controller
 * declares its dependencies itself, so it has to be built before they can be checked, and it is
 * deleted again when one is missing.
 */
#include "ControllerRegistry.h"

#include "Controller.h"
#include "ControllerFactory.h"
#include "PluginNames.h"

#include <tulip/PluginLister.h>

#include <iostream>
#include <map>

namespace tlp {

namespace {
// Built on first use, because factories register from static constructors whose order across
// libraries is not fixed. Being complete before the first such factory is, the map also outlives
// it and is still there when it unregisters.
std::map<std::string, ControllerFactory *> &factories() {
  static std::map<std::string, ControllerFactory *> registry;
  return registry;
}

// Controllers are looked up in this registry, other kinds in Tulip's plug-in list. Only the name
// is looked up; the release serves the message.
bool dependencySatisfied(const ControllerDependency &dependency) {
  if (dependency.kind == "tlp::Controller" || dependency.kind == "Controller")
    return ControllerRegistry::controllerExists(dependency.name);
  return PluginLister::pluginExists(vvplatform::tulipPluginName(dependency.name));
}
} // namespace

bool ControllerRegistry::registerFactory(ControllerFactory *factory) {
  if (!factory)
    return false;
  // This virtual call works from the constructor made by CONTROLLERPLUGIN, since that same class
  // defines getName.
  std::string name = factory->getName();
  auto it = factories().find(name);
  // Registering the same factory again is accepted and changes nothing.
  if (it != factories().end() && it->second != factory) {
    std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " a controller named \"" << name
              << "\" is already registered; the second one is ignored" << std::endl;
    return false;
  }
  factories()[name] = factory;
  return true;
}

void ControllerRegistry::unregisterFactory(ControllerFactory *factory) {
  // Searched by pointer, not by name: a factory refused as a duplicate must not remove the one
  // that holds the name.
  for (auto it = factories().begin(); it != factories().end(); ++it) {
    if (it->second == factory) {
      factories().erase(it);
      return;
    }
  }
}

bool ControllerRegistry::controllerExists(const std::string &name) {
  return factories().count(name) != 0;
}

std::list<std::string> ControllerRegistry::availableControllers() {
  std::list<std::string> names;
  for (const auto &entry : factories())
    names.push_back(entry.first);
  return names;
}

ControllerFactory *ControllerRegistry::factory(const std::string &name) {
  auto it = factories().find(name);
  return it == factories().end() ? nullptr : it->second;
}

bool ControllerRegistry::information(const std::string &name, ControllerInformation &info) {
  ControllerFactory *f = factory(name);
  if (!f)
    return false;
  info.name = f->getName();
  info.info = f->getInfo();
  info.author = f->getAuthor();
  info.date = f->getDate();
  info.release = f->getRelease();
  info.tulipRelease = f->getTulipRelease();
  info.group = f->getGroup();
  ControllerContext context;
  // This instance gets neither attachMainWindow nor setData, so a controller's constructor and
  // destructor must work without them.
  Controller *controller = f->createPluginObject(&context);
  // Cleared even when no controller is made, so a reused info keeps no old entries.
  info.dependencies.clear();
  if (controller) {
    info.dependencies = controller->getDependencies();
    delete controller;
  }
  return true;
}

std::list<ControllerDependency> ControllerRegistry::missingDependencies(const Controller *controller) {
  std::list<ControllerDependency> missing;
  if (!controller)
    return missing;
  for (const ControllerDependency &dependency : controller->getDependencies())
    if (!dependencySatisfied(dependency))
      missing.push_back(dependency);
  return missing;
}

Controller *ControllerRegistry::createController(const std::string &name,
                                                 std::string *errorMessage) {
  ControllerFactory *f = factory(name);
  if (!f) {
    if (errorMessage)
      *errorMessage = "No controller named \"" + name + "\" is registered.";
    return nullptr;
  }
  ControllerContext context;
  Controller *controller = f->createPluginObject(&context);
  if (!controller) {
    if (errorMessage)
      *errorMessage = "The controller \"" + name + "\" could not be created.";
    return nullptr;
  }
  std::list<ControllerDependency> missing = missingDependencies(controller);
  if (!missing.empty()) {
    std::string text = "The controller \"" + name + "\" cannot start: it needs ";
    bool first = true;
    for (const ControllerDependency &dependency : missing) {
      if (!first)
        text += ", ";
      first = false;
      text += "the plug-in \"" + dependency.name + "\" (release " + dependency.release + ")";
    }
    text += ", which is not loaded.";
    // With two missing, the text reads: it needs the plug-in "A" (release 1.0), the plug-in "B"
    // (release 2.0), which are not loaded. The length cut off comes from the singular ending, so
    // that literal must match the one appended above.
    if (missing.size() > 1)
      text.replace(text.size() - std::string(", which is not loaded.").size(),
                   std::string::npos, ", which are not loaded.");
    std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " " << text << std::endl;
    delete controller;
    if (errorMessage)
      *errorMessage = text;
    return nullptr;
  }
  // Empties a string the caller may be reusing, so no earlier error remains after a success.
  if (errorMessage)
    errorMessage->clear();
  return controller;
}

} // namespace tlp
