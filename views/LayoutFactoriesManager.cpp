/*
 * Turns two lists of plug-in names into a map from display name to factory, and answers look-ups
 * by name or through a dialog. The constructor and setPluginsList fill the map the same way: a
 * build method makes the factories of one name, and insert moves them into the map, which then
 * owns them. A pointer from getFactory is valid only until clear, setPluginsList or the destructor
 * runs.
 */
#include "LayoutFactoriesManager.h"

#include "FM3GraphFactory.h"
#include "GemFrickGraphFactory.h"
#include "LayoutFactoriesManagerWidget.h"
#include "LumivarMetabolicNetworkGraphFactory.h"
#include "LumivarUngroupMetabolicNetworkGraphFactory.h"
#include "QtHelpers.h"
#include "SimpleTulipLayoutPluginGraphFactory.h"

#include <QObject>

LayoutFactoriesManager::LayoutFactoriesManager(const std::vector<std::string> &layoutPlugins,
                                               const std::vector<std::string> &generalPlugins) {
  initGraphFactories(layoutPlugins, generalPlugins);
}

LayoutFactoriesManager::~LayoutFactoriesManager() {
  clear();
}

void LayoutFactoriesManager::initGraphFactories(const std::vector<std::string> &layoutPlugins,
                                                const std::vector<std::string> &generalPlugins) {
  for (const std::string &name : layoutPlugins)
    insert(buildFactoriesForLayoutPlugin(name));
  // The general plug-ins come second, so a display name found in both lists ends with the general
  // plug-in's factory.
  for (const std::string &name : generalPlugins)
    insert(buildFactoriesForGeneralPlugin(name));
}

void LayoutFactoriesManager::insert(const FactoryList &list) {
  // Of several plug-ins giving one display name, the last one wins.
  for (const auto &entry : list) {
    auto it = factories.find(entry.first);
    if (it != factories.end()) {
      // The replaced factory is deleted unless it is the same object, which would then stay in the
      // map as a dead pointer. With "GEM (Frick)" listed twice, the second pair of factories takes
      // the place of the first and the map still has two entries for it.
      if (it->second != entry.second)
        delete it->second;
      it->second = entry.second;
    } else {
      factories.insert(entry);
    }
  }
}

LayoutFactoriesManager::FactoryList
LayoutFactoriesManager::buildFactoriesForLayoutPlugin(const std::string &pluginName) {
  FactoryList list;
  if (pluginName == "GEM (Frick)") {
    list.emplace_back("Gem Frick 2D Layout", new GemFrickGraphFactory(false));
    list.emplace_back("Gem Frick 3D Layout", new GemFrickGraphFactory(true));
  } else if (pluginName == "Hierarchical Tree (R-T Extended)") {
    // The factory gets the plug-in's own name to run; "Hierarchical" is only the key under which
    // it is shown and found.
    list.emplace_back("Hierarchical", new SimpleTulipLayoutPluginGraphFactory(pluginName, false));
  } else if (pluginName == "FM^3 (OGDF)") {
    list.emplace_back("FM3 Layout (fast)", new FM3GraphFactory());
  } else {
    list.emplace_back(pluginName, new SimpleTulipLayoutPluginGraphFactory(pluginName, false));
  }
  return list;
}

LayoutFactoriesManager::FactoryList
LayoutFactoriesManager::buildFactoriesForGeneralPlugin(const std::string &pluginName) {
  FactoryList list;
  if (pluginName == METABOLIC_NETWORK_LAYOUT_PLUGIN) {
    list.emplace_back("Metabolic network layout", new LumivarMetabolicNetworkGraphFactory());
    list.emplace_back("Ungrouped metabolic network layout",
                      new LumivarUngroupMetabolicNetworkGraphFactory());
  }
  return list;
}

LayoutFactory *LayoutFactoriesManager::getFactory(const std::string &displayName) {
  // Uses find and not operator[], which would add a null factory for an unknown name.
  auto it = factories.find(displayName);
  return it == factories.end() ? nullptr : it->second;
}

LayoutFactory *LayoutFactoriesManager::getFactory(QWidget *parent) {
  LayoutFactoriesManagerWidget *chooser = new LayoutFactoriesManagerWidget(this, ":layoutPreviews/");
  LayoutFactory *factory = nullptr;
  if (showDialog(QObject::tr("Select a graph layout."), chooser, parent))
    factory = chooser->selectedFactory();
  // The selection has been read by now, and the factory belongs to the manager, so it outlives the
  // chooser.
  delete chooser;
  return factory;
}

std::vector<std::string> LayoutFactoriesManager::availableFactories() const {
  std::vector<std::string> names;
  names.reserve(factories.size());
  for (const auto &entry : factories)
    names.push_back(entry.first);
  return names;
}

void LayoutFactoriesManager::clear() {
  for (auto &entry : factories)
    delete entry.second;
  // Emptied along with the deletes, so that a later clear, such as the destructor's, does not
  // delete the factories twice.
  factories.clear();
}

void LayoutFactoriesManager::setPluginsList(const std::vector<std::string> &layoutPlugins,
                                            const std::vector<std::string> &generalPlugins) {
  clear();
  initGraphFactories(layoutPlugins, generalPlugins);
}
