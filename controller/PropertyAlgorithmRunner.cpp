/*
 * Runs the algorithm named by a menu entry on the current scope and stores its result in a given
 * property. The property type is a template parameter of run, which reports whether the algorithm
 * succeeded. A measure goes through run as well and, on success, is turned into node and border
 * colours by two further mapping runs.
 */
#include "PropertyAlgorithmRunner.h"

#include <QAction>

#include <tulip/BooleanProperty.h>
#include <tulip/ColorProperty.h>
#include <tulip/DoubleProperty.h>
#include <tulip/IntegerProperty.h>
#include <tulip/SizeProperty.h>

#include "ControllerMenus.h"
#include "DocumentParts.h"
#include "DrawableNetworkImpl.h"
#include "PluginNames.h"
#include "ScopeGreying.h"
#include "VelmoraVizAlgorithmTools.h"
#include "VelmoraVizViewManager.h"

PropertyAlgorithmRunner::PropertyAlgorithmRunner(DocumentParts &parts, ScopeGreying &greying,
                                                 const ControllerMenus &menus)
    : parts(parts), greying(greying), menus(menus) {}

template <typename PROPERTY>
bool PropertyAlgorithmRunner::run(QAction *action, const std::string &propertyName) {
  if (action == nullptr)
    return false;
  DrawableNetworkImpl *graph = greying.currentScope();
  if (graph == nullptr)
    return false;
  // The text of the action serves as the algorithm's name, so renaming the menu entry also changes
  // which algorithm is asked for.
  return VelmoraVizAlgorithmTools::changeProperty<PROPERTY>(
      graph, parts.parentWidget(), action->text().toStdString(), propertyName,
      menus.isAdvancedMode(), true);
}

// The template body is visible only in this source, so callers elsewhere link against these
// instantiations. Using run with a further type from another source needs a line here.
template bool PropertyAlgorithmRunner::run<tlp::ColorProperty>(QAction *, const std::string &);
template bool PropertyAlgorithmRunner::run<tlp::BooleanProperty>(QAction *, const std::string &);
template bool PropertyAlgorithmRunner::run<tlp::SizeProperty>(QAction *, const std::string &);
template bool PropertyAlgorithmRunner::run<tlp::IntegerProperty>(QAction *, const std::string &);

void PropertyAlgorithmRunner::runMeasure(QAction *action) {
  // Without a new measure there is nothing to map, so the present colours stay.
  if (!run<tlp::DoubleProperty>(action, VIEWMETRIC))
    return;
  parts.viewManager->setUseEdgeColorInterpolation(true);
  const std::string mapping = vvplatform::tulipPluginName("Metric Mapping");
  QWidget *parent = parts.parentWidget();
  // The mapping has to follow the measure, as it colours by the values just written. It is run
  // once for each colour property, because one run fills a single property.
  VelmoraVizAlgorithmTools::changeProperty<tlp::ColorProperty>(greying.currentScope(), parent,
                                                               mapping, VIEWCOLOR, false, false);
  VelmoraVizAlgorithmTools::changeProperty<tlp::ColorProperty>(
      greying.currentScope(), parent, mapping, VIEWBORDERCOLOR, false, false);
}
