#ifndef VELMORAVIZALGORITHMTOOLS_H
#define VELMORAVIZALGORITHMTOOLS_H

#include <string>
#include <vector>

#include <QMenu>

#include <tulip/Algorithm.h>
#include <tulip/Plugin.h>
#include <tulip/PluginLister.h>
#include <tulip/PropertyAlgorithm.h>
#include <tulip/PropertyTypes.h>

class QWidget;
namespace tlp {
class Graph;
}

/**
 * Algorithm menus and property algorithm runs: menus of Tulip algorithm
 * plug-ins (one action per plug-in, its text the plug-in's name, optionally
 * under nested sub-menus made from the plug-in's group path), the names of
 * all registered plug-ins of one kind, and one run of a property algorithm
 * by name into a named property of a graph.
 *
 * The menu and list templates take a kind as Tulip's property templates name
 * it: node value type, edge value type and algorithm class, for instance
 * <tlp::DoubleType, tlp::DoubleType, tlp::DoubleAlgorithm>.
 */
namespace VelmoraVizAlgorithmTools {

/** The plug-in Tulip registers under the name, or under the name the system
 * knows it by (see vvplatform::tulipPluginName); null when there is none. */
const tlp::Plugin *registeredPlugin(const std::string &name);

/** The name Tulip registers the plug-in under when it is an algorithm of
 * class ALGO; empty otherwise. */
template <typename ALGO>
std::string registeredName(const std::string &name) {
  const tlp::Plugin *plugin = registeredPlugin(name);
  return dynamic_cast<const ALGO *>(plugin) != nullptr ? plugin->name() : std::string();
}
/** The same for general algorithms (algorithms that are not property algorithms). */
std::string registeredGeneralAlgorithmName(const std::string &name);

/** The group path of a registered plug-in (empty when unknown). */
std::string pluginGroup(const std::string &name);

/** Adds an action named `name` to the menu, under the sub-menus of its
 * group path ("a::b" gives a sub-menu "a" holding a sub-menu "b").  A level
 * whose name is that of any sub-menu made so far for this menu (groupMenus)
 * reuses that sub-menu. */
void insertInMenu(QMenu &menu, std::string name, std::string group, std::vector<QMenu *> &groupMenus,
                  unsigned int &groupMenuCount);

/** Names of every registered algorithm of class ALGO, ascending. */
template <typename ALGO>
std::vector<std::string> registeredAlgorithms() {
  std::list<std::string> names = tlp::PluginLister::availablePlugins<ALGO>();
  names.sort();
  names.unique();
  return std::vector<std::string>(names.begin(), names.end());
}

template <typename TNODE, typename TEDGE, typename ALGO>
std::vector<std::string> algorithmList() {
  return registeredAlgorithms<ALGO>();
}
/** Names of every registered general algorithm, ascending. */
std::vector<std::string> generalAlgorithmList();

/** One action for every registered plug-in of the kind, grouped by the plug-in's group. */
template <typename TNODE, typename TEDGE, typename ALGO>
void fillPropertyMenu(QMenu &menu) {
  std::vector<QMenu *> groupMenus;
  unsigned int groupMenuCount = 0;
  for (const std::string &name : registeredAlgorithms<ALGO>())
    insertInMenu(menu, name, pluginGroup(name), groupMenus, groupMenuCount);
}

/** One action for each given name that is a registered plug-in of the kind,
 * in the given order; grouped by the plug-in's group only when useGroups. */
template <typename TNODE, typename TEDGE, typename ALGO>
void buildPropertyMenuFromAlgorithmList(QMenu &menu, const std::vector<std::string> &names,
                                        bool useGroups) {
  if (names.empty())
    return;
  std::vector<QMenu *> groupMenus;
  unsigned int groupMenuCount = 0;
  for (const std::string &name : names) {
    const std::string registered = registeredName<ALGO>(name);
    if (registered.empty())
      continue;
    insertInMenu(menu, name, useGroups ? pluginGroup(registered) : std::string(), groupMenus,
                 groupMenuCount);
  }
}

/**
 * Runs the property algorithm `algorithm` on the graph into its property
 * `propertyName` (the graph's property of that name, inherited or local;
 * made as a local property when there is none), with a progress dialog and,
 * when askParameters, Tulip's parameter dialog first.  When pushState, an
 * undo state is pushed before anything changes.  The algorithm computes into
 * a temporary property; on success every value of the target is reset to
 * its defaults, then the graph's nodes and edges get the computed values.
 * A failing run shows "Tulip Algorithm Check Failed" and leaves the graph as
 * it was (its own undo state popped again).  False when the run failed or
 * was cancelled (parameter dialog or progress dialog).  Tulip's observers
 * are held for the whole call.
 */
template <typename PROPERTY>
bool changeProperty(tlp::Graph *graph, QWidget *parent, const std::string &algorithm,
                    const std::string &propertyName, bool askParameters, bool pushState);

/** The same; the extra flag is not read (callers written for the older
 * signature pass it). */
template <typename PROPERTY>
bool changeProperty(tlp::Graph *graph, QWidget *parent, const std::string &algorithm,
                    const std::string &propertyName, bool askParameters, bool /*unused*/,
                    bool pushState) {
  return changeProperty<PROPERTY>(graph, parent, algorithm, propertyName, askParameters, pushState);
}

} // namespace VelmoraVizAlgorithmTools

#endif // VELMORAVIZALGORITHMTOOLS_H
