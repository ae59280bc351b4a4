#ifndef DOCUMENTPARTS_H
#define DOCUMENTPARTS_H

#include <set>

#include <tulip/Node.h>

#include "MainWindowFacade.h"
#include "VelmoraVizConstants.h"

class QWidget;

namespace tlp {
class Graph;
}

class DataSetsManager;
class InformationQuerrierWrapper;
class MetabolicNetworkGraphRoot;
class VelmoraVizDockWidget;
class VelmoraVizPropertyDialog;
class VelmoraVizViewManager;

/**
 * What the controller's collaborators share of one document: the host's
 * window, the document's graphs, its network model, the followed pages of the
 * information graph, and the panels and managers the controller owns.
 *
 * The controller fills it and owns every part it names; its collaborators
 * read and change it in place.
 */
struct DocumentParts {
  explicit DocumentParts(const tlp::MainWindowFacade &window) : window(window) {}

  /** The controller's own facade: empty until the host attaches its window. */
  const tlp::MainWindowFacade &window;

  tlp::Graph *rootGraph = nullptr;
  tlp::Graph *tempGraph = nullptr;
  tlp::Graph *elementsGraph = nullptr;
  tlp::Graph *informationGraph = nullptr;
  /** The current network model, null before an import or a restore with a network. */
  MetabolicNetworkGraphRoot *metabolicNetwork = nullptr;
  /** Nodes of the information graph added for the links followed in its pages. */
  std::set<tlp::node> addedPages;

  VelmoraVizDockWidget *dockWidget = nullptr;
  VelmoraVizPropertyDialog *preferencesDialog = nullptr;
  VelmoraVizViewManager *viewManager = nullptr;
  DataSetsManager *dataSetsManager = nullptr;
  InformationQuerrierWrapper *informationQuerrier = nullptr;

  /** The parent of the messages and dialogs the controller shows. */
  QWidget *parentWidget() const { return window.getParentWidget(); }
  /** Every node of the root graph whose "elementType" is type. */
  std::set<tlp::node> elementsOfType(VelmoraViz::ElementType type) const;
};

#endif // DOCUMENTPARTS_H
