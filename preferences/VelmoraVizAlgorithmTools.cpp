/*
 * Resolves plug-in names against Tulip's registry, builds nested menus from plug-in groups and
 * runs a property algorithm into a named property of a graph. Lookups by name go through
 * registeredPlugin, which also tries a translated name, so callers should continue with the name
 * it yields. A run computes into a temporary property inside an undo state of its own, and the
 * values are copied to the target after that state is popped. Tulip's observers stay held
 * meanwhile.
 */
#include "VelmoraVizAlgorithmTools.h"

#include <iostream>

#include <QString>

#include <tulip/BooleanProperty.h>
#include <tulip/ColorProperty.h>
#include <tulip/DoubleProperty.h>
#include <tulip/Graph.h>
#include <tulip/IntegerProperty.h>
#include <tulip/LayoutProperty.h>
#include <tulip/Observable.h>
#include <tulip/PropertyAlgorithm.h>
#include <tulip/SizeProperty.h>
#include <tulip/StringProperty.h>

#include "CriticalMessage.h"
#include "GraphTools.h"
#include "ParameterDialog.h"
#include "PluginNames.h"
#include "QtProgress.h"
#include "WorkerThread.h"

namespace VelmoraVizAlgorithmTools {

// The name as given wins; the translated one is tried when that fails and it differs. The pointer
// refers to the plug-in object the lister hands out, so the caller must not delete it.
const tlp::Plugin *registeredPlugin(const std::string &name) {
  if (name.empty())
    return nullptr;
  if (tlp::PluginLister::pluginExists(name))
    return &tlp::PluginLister::pluginInformation(name);
  const std::string renamed = vvplatform::tulipPluginName(name);
  if (renamed != name && tlp::PluginLister::pluginExists(renamed))
    return &tlp::PluginLister::pluginInformation(renamed);
  return nullptr;
}

namespace {
// Null gives false: the first cast yields null and && stops before category() is called.
bool isGeneralAlgorithm(const tlp::Plugin *plugin) {
  // Property algorithms are algorithms too; general ones keep Tulip's
  // category "Algorithm".
  return dynamic_cast<const tlp::Algorithm *>(plugin) != nullptr &&
         dynamic_cast<const tlp::PropertyAlgorithm *>(plugin) == nullptr &&
         plugin->category() == tlp::ALGORITHM_CATEGORY;
}
} // namespace

// Returns the plug-in's own name, which differs from the argument when the lookup succeeded
// through the translated name.
std::string registeredGeneralAlgorithmName(const std::string &name) {
  const tlp::Plugin *plugin = registeredPlugin(name);
  return plugin != nullptr && isGeneralAlgorithm(plugin) ? plugin->name() : std::string();
}

std::string pluginGroup(const std::string &name) {
  const tlp::Plugin *plugin = registeredPlugin(name);
  return plugin != nullptr ? plugin->group() : std::string();
}

std::vector<std::string> generalAlgorithmList() {
  std::list<std::string> names;
  for (const std::string &name : tlp::PluginLister::availablePlugins<tlp::Algorithm>())
    if (isGeneralAlgorithm(&tlp::PluginLister::pluginInformation(name)))
      names.push_back(name);
  // unique() drops equal neighbours only, so the sort has to come first.
  names.sort();
  names.unique();
  return std::vector<std::string>(names.begin(), names.end());
}

// groupMenus and groupMenuCount carry the sub-menus from one call to the next; pass the same pair
// for one menu, starting empty and at 0. With "a::b" and then "a::c", the first call makes a and b
// (count 2), and the second reuses a and adds c beneath it (count 3). A group without levels puts
// the action directly into menu.
void insertInMenu(QMenu &menu, std::string name, std::string group, std::vector<QMenu *> &groupMenus,
                  unsigned int &groupMenuCount) {
  QMenu *current = &menu;
  for (const std::string &level : getItemGroupNames(group)) {
    QMenu *found = nullptr;
    for (unsigned int i = 0; i < groupMenuCount && i < groupMenus.size(); ++i) {
      if (groupMenus[i]->objectName().toStdString() == level) {
        found = groupMenus[i];
        break;
      }
    }
    if (found == nullptr) {
      found = new QMenu(QString::fromStdString(level), current);
      found->setObjectName(QString::fromStdString(level));
      current->addMenu(found);
      groupMenus.push_back(found);
      ++groupMenuCount;
    }
    current = found;
  }
  current->addAction(QString::fromStdString(name));
}

namespace {

// Left undefined on purpose for other classes: using changeProperty with a property class that has
// no specialization below fails to compile.
template <typename PROPERTY>
struct AlgorithmOf;
template <>
struct AlgorithmOf<tlp::BooleanProperty> {
  using type = tlp::BooleanAlgorithm;
};
template <>
struct AlgorithmOf<tlp::ColorProperty> {
  using type = tlp::ColorAlgorithm;
};
template <>
struct AlgorithmOf<tlp::DoubleProperty> {
  using type = tlp::DoubleAlgorithm;
};
template <>
struct AlgorithmOf<tlp::IntegerProperty> {
  using type = tlp::IntegerAlgorithm;
};
template <>
struct AlgorithmOf<tlp::SizeProperty> {
  using type = tlp::SizeAlgorithm;
};
template <>
struct AlgorithmOf<tlp::LayoutProperty> {
  using type = tlp::LayoutAlgorithm;
};
template <>
struct AlgorithmOf<tlp::StringProperty> {
  using type = tlp::StringAlgorithm;
};

void showFailure(QWidget *parent, const std::string &algorithm, const std::string &error) {
  vvplatform::CriticalMessage::show(parent, QStringLiteral("Tulip Algorithm Check Failed"),
                                    QString::fromStdString(algorithm + ":\n" + error));
}

// Holds Tulip's observers for the lifetime of the object.
struct ObserversHeld {
  ObserversHeld() {
    tlp::Observable::holdObservers();
  }
  ~ObserversHeld() {
    tlp::Observable::unholdObservers();
  }
};

} // namespace

template <typename PROPERTY>
bool changeProperty(tlp::Graph *graph, QWidget *parent, const std::string &algorithm,
                    const std::string &propertyName, bool askParameters, bool pushState) {
  if (graph == nullptr) {
    std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " no graph to run " << algorithm << " on"
              << std::endl;
    return false;
  }
  // Declared before the other locals, so it is destroyed last: on each later return, observers are
  // released after the temporary property and the progress object are gone.
  ObserversHeld held;
  const std::string name = registeredName<typename AlgorithmOf<PROPERTY>::type>(algorithm);
  if (name.empty()) {
    showFailure(parent, algorithm, "no such algorithm is available");
    return false;
  }

  tlp::QtProgress progress(parent, algorithm);
  tlp::DataSet parameters;
  std::string error;
  const tlp::ParameterDescriptionList &description = tlp::PluginLister::getPluginParameters(name);
  // Defaults go in first, so a run without the dialog has a full parameter set. Dismissing the
  // dialog returns before any undo state is pushed.
  description.buildDefaultDataSet(parameters, graph);
  if (askParameters &&
      !tlp::openDataSetDialog(parameters, &description, &description, &parameters,
                              "Tulip Parameter Editor", graph, parent))
    return false;

  // A property of the name but of another class is not ours to overwrite.
  if (graph->existProperty(propertyName) &&
      dynamic_cast<PROPERTY *>(graph->getProperty(propertyName)) == nullptr) {
    showFailure(parent, algorithm,
                "the property \"" + propertyName + "\" does not hold values of this kind");
    return false;
  }

  // Tulip's runner must not be entered while the worker has a job (a
  // stopped layout may still run there): the run waits behind its progress,
  // which says so; "Cancel" or "Stop" meanwhile give it up.
  if (!vvplatform::waitForFreeWorker(&progress))
    return false;

  PROPERTY result(graph);
  if (pushState)
    graph->push(true);
  // Fetched after the caller's undo state is pushed, so undoing also removes a property made here,
  // and before the inner push, so that the inner pop does not. The cast relies on the type check
  // above.
  PROPERTY *target = graph->existProperty(propertyName)
                         ? dynamic_cast<PROPERTY *>(graph->getProperty(propertyName))
                         : graph->getLocalProperty<PROPERTY>(propertyName);
  // Elements the algorithm leaves unassigned end up with the target's defaults.
  result.setAllNodeValue(target->getNodeDefaultValue());
  result.setAllEdgeValue(target->getEdgeDefaultValue());

  // This inner state lets the pop roll back what the algorithm changed in the graph, whether it
  // succeeded or not; its values are read from result afterwards.
  graph->push(false);
  const bool ran = graph->applyPropertyAlgorithm(name, &result, error, &parameters, &progress);
  graph->pop(true);

  if (!ran) {
    // A run the user cancelled is no failure to report.
    if (progress.state() != tlp::TLP_CANCEL)
      showFailure(parent, algorithm, error);
    // Takes back the state pushed for the caller, so a failed run leaves no empty undo step.
    if (pushState)
      graph->pop(true);
    return false;
  }
  if (progress.state() == tlp::TLP_CANCEL)
    return false;

  // Only the graph's own elements take the result: the values of the
  // elements outside it (a scope of a larger document) stay as they were.
  for (const tlp::node &n : graph->nodes())
    target->setNodeValue(n, result.getNodeValue(n));
  for (const tlp::edge &e : graph->edges())
    target->setEdgeValue(e, result.getEdgeValue(e));
  return true;
}

// The template's body is in this source file, so other sources can link just the instantiations
// listed here. A further property class needs both an AlgorithmOf specialization and a line here.
template bool changeProperty<tlp::BooleanProperty>(tlp::Graph *, QWidget *, const std::string &,
                                                   const std::string &, bool, bool);
template bool changeProperty<tlp::ColorProperty>(tlp::Graph *, QWidget *, const std::string &,
                                                 const std::string &, bool, bool);
template bool changeProperty<tlp::DoubleProperty>(tlp::Graph *, QWidget *, const std::string &,
                                                  const std::string &, bool, bool);
template bool changeProperty<tlp::IntegerProperty>(tlp::Graph *, QWidget *, const std::string &,
                                                   const std::string &, bool, bool);
template bool changeProperty<tlp::SizeProperty>(tlp::Graph *, QWidget *, const std::string &,
                                                const std::string &, bool, bool);
template bool changeProperty<tlp::LayoutProperty>(tlp::Graph *, QWidget *, const std::string &,
                                                  const std::string &, bool, bool);
template bool changeProperty<tlp::StringProperty>(tlp::Graph *, QWidget *, const std::string &,
                                                  const std::string &, bool, bool);

} // namespace VelmoraVizAlgorithmTools
