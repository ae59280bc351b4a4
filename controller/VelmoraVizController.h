#ifndef VELMORAVIZCONTROLLER_H
#define VELMORAVIZCONTROLLER_H

#include <memory>
#include <set>
#include <string>
#include <vector>

#include <QObject>
#include <QStringList>

#include <tulip/Color.h>
#include <tulip/ColorProperty.h>
#include <tulip/DataSet.h>
#include <tulip/Iterator.h>
#include <tulip/Node.h>
#include <tulip/Observable.h>
#include <tulip/Size.h>

#include "Controller.h"
#include "DocumentParts.h"
#include "PropertySynchronizer.h"
#include "VelmoraVizConstants.h"

class QAction;
class QEvent;

namespace tlp {
class Graph;
class PluginProgress;
class View;
} // namespace tlp

class ControllerMenus;
class DataSetsManager;
class DocumentState;
class DrawableNetworkImpl;
class InformationQuerrierWrapper;
class InformationRequests;
class InformationSourcesEditor;
class MetabolicNetworkGraphRoot;
class NetworkImporter;
class NetworkSearch;
class NetworkStyler;
class PropertyAlgorithmRunner;
class ScopeGreying;
class VelmoraVizDockWidget;
class VelmoraVizPropertyDialog;
class VelmoraVizViewManager;
class WorkspaceDrops;

/**
 * The controller "Velmora Viz": drives one metabolic network document in the
 * host's main window.
 *
 * The host creates it through its registered factory, hands it the main
 * window (attachMainWindow: menus, tool-bar entries, the dock panel "Info
 * Editor"), then the document's root graph and the DataSet saved in the
 * project (setData: a new document, or the saved state restored), asks for
 * that DataSet again on each save (getData) and deletes it when the document
 * closes.  The document graphs are the root's sub-graphs "elements" (every
 * imported network lies under it), an unnamed temporary graph, "DataSets" and
 * "elementsInformation" (the graph the Information View shows).
 *
 * The controller owns the preferences dialog, the dock panel, the current
 * network model, the view manager, the data-set manager and the information
 * querier wrapper (DocumentParts names them for its collaborators), and
 * wires the collaborators that do its work, one road each:
 * - ControllerMenus: the menus and tool-bar entries, their enabling, the
 *   mode switch, the record action;
 * - DocumentState: a new document's graphs, the saved state and its restore;
 * - NetworkImporter and NetworkStyler: the SBML import and the network's
 *   look from the preferences;
 * - ScopeGreying and NetworkSearch: the selected scope greyed around and
 *   zoomed on, colours kept, the search dialogs;
 * - WorkspaceDrops: drops of the tree panels' drags on the workspace;
 * - InformationRequests and InformationSourcesEditor: information about the
 *   elements, and the editors of its sources;
 * - PropertyAlgorithmRunner: the property algorithms of the menus.
 * It observes the selected scope (as a Tulip observer) to keep everything
 * outside it greyed.
 */
class VelmoraVizController : public tlp::Controller, public tlp::Observable {
  Q_OBJECT

public:
  VelmoraVizController();
  ~VelmoraVizController() override;

  /** Drops of "QStringList" drags on the workspace. */
  bool eventFilter(QObject *watched, QEvent *event) override;

  void attachMainWindow(tlp::MainWindowFacade facade) override;
  void setData(tlp::Graph *graph = nullptr, tlp::DataSet dataSet = tlp::DataSet()) override;
  void getData(tlp::Graph **graph, tlp::DataSet *dataSet) override;
  tlp::Graph *getGraph() override;

  /** The current network model, null before an import or a restore with a network. */
  MetabolicNetworkGraphRoot *getMetabolicNetwork() const {
    return parts.metabolicNetwork;
  }

  /** Called by the view manager when another window becomes active (null: none). */
  void currentViewChanged(tlp::View *view);
  /** Called by the view manager when another interactor is chosen, with its widget. */
  void changeInteractorWidget(QWidget *widget);
  /** Whether "&Advanced Mode" is checked. */
  bool isAdvancedMode() const;

  /**
   * The import road without its file dialog: reads the SBML file through the
   * import plug-in "SBML" into a new network under "elements", which replaces
   * the current network model.  On failure the document is left as it was, a
   * message tells the user, and the result is false.
   */
  bool importNetworkFile(const QString &path);

  /** Handles the groups of one drop (tag, operand); always true. */
  bool dropElements(const std::vector<QStringList> &groups);

  /** Every node of the root graph whose "elementType" is type. */
  std::set<tlp::node> getElementsOfType(VelmoraViz::ElementType type) const;
  /** The scope selected in the scopes tree, else the network itself. */
  DrawableNetworkImpl *getCurrentSelectedMetabolicScope() const;
  /** Greys every network element outside the current scope (kept colours first restored). */
  void applyShadowingFilter();
  /** Copies the kept colours back into "viewColor" and "viewBorderColor" over the network. */
  void restoreRealColor();
  /**
   * Zooms the network's view, animated, onto the drawn nodes among the given
   * ones (taking the iterator); nothing without such a view or node.
   */
  void zoomNetworkViewOn(tlp::Iterator<tlp::node> *nodes);

  /**
   * What an information request about node n sends ("org", "name", "id" and
   * the element's own properties); false when n is no compound, reaction or
   * pathway.
   */
  bool getInformationCriteria(tlp::node n, tlp::DataSet &criteria, VelmoraViz::ElementType &type);
  /** One information request for node n, its answer stored on the information graph. */
  bool getElementInformation(tlp::node n, tlp::PluginProgress *progress);
  /** Fetches (when needed) and shows the information of one element. */
  void displayInformation(tlp::node n);

  // Parts of the controller that the host, the other panels and tests reach.
  VelmoraVizDockWidget *getDockWidget() const {
    return parts.dockWidget;
  }
  VelmoraVizPropertyDialog *getPreferencesDialog() const {
    return parts.preferencesDialog;
  }
  VelmoraVizViewManager *getViewManager() const {
    return parts.viewManager;
  }
  DataSetsManager *getDataSetsManager() const {
    return parts.dataSetsManager;
  }
  InformationQuerrierWrapper *getInformationQuerrierWrapper() const {
    return parts.informationQuerrier;
  }
  tlp::Graph *getTemporaryGraph() const {
    return parts.tempGraph;
  }
  tlp::Graph *getElementsGraph() const {
    return parts.elementsGraph;
  }
  tlp::Graph *getInformationGraph() const {
    return parts.informationGraph;
  }
  const std::set<tlp::node> &getAddedPages() const {
    return parts.addedPages;
  }
  const PropertySynchronizer<tlp::ColorProperty> &getColorSynchronizer() const;
  const PropertySynchronizer<tlp::ColorProperty> &getBorderColorSynchronizer() const;

public slots:
  void scopeSelectionChanged();
  void importSBML();
  void drawCurrentScope();
  void showHideNetwork();
  void displayPathwayInfo(tlp::node n);
  void displayReactionInfo(tlp::node n);
  void displayCompoundInfo(tlp::node n);
  void elementSelected(unsigned int id, bool isNode);
  void showDatabaseProperties(QAction *databaseAction);
  void editDatabasesQueryOrder();
  void informationGraphLinkClicked(std::string url);
  void setEdgeExtremityVisible(bool visible);
  void updateGraphWithDefaultVisualProperties();
  void showPreferencesDialog();
  void updatePreferences();
  void showSearchDialog(tlp::Graph *graph);
  void seachInAllElements();
  void seachInReactions();
  void seachInCompounds();
  void seachInPathways();
  void displayInfoForSelectedNodes();
  void cleanInfoSelection();
  void cleanInformationGraph();
  void changeColor(QAction *action);
  void changeMeasure(QAction *action);
  void changeSelection(QAction *action = nullptr);
  void changeSize(QAction *action);
  void changeInteger(QAction *action);
  void switchMode(bool advanced);
  void startStopRecordingVideo();
  /** Shows the failures and notices of the last information request, once. */
  void reportInformationMessages();
  /** Follows the capture panel's recording state (action, animations). */
  void recordingChanged();
  /** Draws the recorded view after each batch while the capture runs. */
  void followRecordedView(bool capturing);

protected:
  /** Any notification of the observed scope greys again. */
  void treatEvents(const std::vector<tlp::Event> &events) override;

private:
  void loadGui();
  void buildMenu();
  void controllerWillBeClosed();

  DocumentParts parts;
  // The collaborators, each one road of the controller's work (built in
  // this order: each may use those before it).
  std::unique_ptr<ScopeGreying> greying;
  std::unique_ptr<InformationSourcesEditor> sourcesEditor;
  std::unique_ptr<ControllerMenus> menus;
  std::unique_ptr<DocumentState> state;
  std::unique_ptr<NetworkStyler> styler;
  std::unique_ptr<NetworkImporter> importer;
  std::unique_ptr<NetworkSearch> search;
  std::unique_ptr<WorkspaceDrops> drops;
  std::unique_ptr<InformationRequests> information;
  std::unique_ptr<PropertyAlgorithmRunner> algorithms;
  // The capture's start and stop, which set the view manager's recorded view.
  QMetaObject::Connection recordingConnection;
  // The capture panel's recording state, which the action and animations follow.
  QMetaObject::Connection panelRecordingConnection;
};

#endif // VELMORAVIZCONTROLLER_H
