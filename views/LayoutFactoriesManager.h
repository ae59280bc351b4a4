#ifndef LAYOUTFACTORIESMANAGER_H
#define LAYOUTFACTORIESMANAGER_H

#include <map>
#include <string>
#include <utility>
#include <vector>

class LayoutFactory;
class QWidget;

// The layout factories offered to the user, keyed by display name (in byte
// order of the names), built from the layout plug-in list and the general
// algorithm list of the preferences.  Owns its factories.
//
// Layout plug-ins: "GEM (Frick)" gives "Gem Frick 2D Layout" and
// "Gem Frick 3D Layout", "Hierarchical Tree (R-T Extended)" gives
// "Hierarchical", "FM^3 (OGDF)" gives "FM3 Layout (fast)", any other name is
// listed under itself and run with its default parameters.  General
// plug-ins: "Metabolic Network Layout" gives "Metabolic network layout" and
// "Ungrouped metabolic network layout"; others give nothing.  Whether a
// plug-in is registered shows only when its factory runs.
class LayoutFactoriesManager {
public:
  typedef std::vector<std::pair<std::string, LayoutFactory *>> FactoryList;

  LayoutFactoriesManager(const std::vector<std::string> &layoutPlugins,
                         const std::vector<std::string> &generalPlugins);
  virtual ~LayoutFactoriesManager();

  // The factory of a display name (kept by the manager), or null.
  LayoutFactory *getFactory(const std::string &displayName);
  // Asks the user in a modal chooser; null when cancelled or when empty.
  LayoutFactory *getFactory(QWidget *parent);
  std::vector<std::string> availableFactories() const;

  void clear();
  void setPluginsList(const std::vector<std::string> &layoutPlugins,
                      const std::vector<std::string> &generalPlugins);

  // The display names and new factories one plug-in name gives (the caller
  // owns the factories).
  FactoryList buildFactoriesForLayoutPlugin(const std::string &pluginName);
  FactoryList buildFactoriesForGeneralPlugin(const std::string &pluginName);

private:
  LayoutFactoriesManager(const LayoutFactoriesManager &) = delete;
  LayoutFactoriesManager &operator=(const LayoutFactoriesManager &) = delete;

  void initGraphFactories(const std::vector<std::string> &layoutPlugins,
                          const std::vector<std::string> &generalPlugins);
  void insert(const FactoryList &factories);

  std::map<std::string, LayoutFactory *> factories;
};

#endif
