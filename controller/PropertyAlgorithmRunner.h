#ifndef PROPERTYALGORITHMRUNNER_H
#define PROPERTYALGORITHMRUNNER_H

#include <string>

class ControllerMenus;
class QAction;
class ScopeGreying;
struct DocumentParts;

/**
 * Runs the property algorithm an entry of "Analysis" or "&Algorithms" names
 * on the current scope, its parameters asked in advanced mode only.
 */
class PropertyAlgorithmRunner {
public:
  PropertyAlgorithmRunner(DocumentParts &parts, ScopeGreying &greying,
                          const ControllerMenus &menus);

  /** Runs the algorithm named by the action's text into the property of that name and type. */
  template <typename PROPERTY> bool run(QAction *action, const std::string &propertyName);
  /** A measure into "viewMetric", then mapped onto the colours and border colours. */
  void runMeasure(QAction *action);

private:
  DocumentParts &parts;
  ScopeGreying &greying;
  const ControllerMenus &menus;
};

#endif // PROPERTYALGORITHMRUNNER_H
