#ifndef VELMORAVIZCONTROLLER_H
#define VELMORAVIZCONTROLLER_H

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
#include "PropertySynchronizer.h"
#include "VelmoraVizConstants.h"

class QAction;
class QEvent;
class QMenu;

namespace tlp {
class Graph;
class IntegerProperty;
class PluginProgress;
class SizeProperty;
class StringProperty;
class View;
} // namespace tlp

class DataSetsManager;
class DrawableNetworkImpl;
class InformationQuerrierWrapper;
class MetabolicNetworkGraphRoot;
class VelmoraVizDockWidget;
class VelmoraVizPropertyDialog;
class VelmoraVizViewManager;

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
 * The controller owns the preferences dialog, its menus and the current
 * network model; the view manager, the data-set manager and the information
 * querier wrapper are its members (held through pointers it owns, so that
 * this header does not pull in theirs).  It observes the selected scope (as a
 * Tulip observer) to keep everything outside it greyed.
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
    return metabolicNetwork;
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
    return dockWidget;
  }
  VelmoraVizPropertyDialog *getPreferencesDialog() const {
    return preferencesDialog;
  }
  VelmoraVizViewManager *getViewManager() const {
    return viewManager;
  }
  DataSetsManager *getDataSetsManager() const {
    return dataSetsManager;
  }
  InformationQuerrierWrapper *getInformationQuerrierWrapper() const {
    return informationQuerrier;
  }
  tlp::Graph *getTemporaryGraph() const {
    return tempGraph;
  }
  tlp::Graph *getElementsGraph() const {
    return elementsGraph;
  }
  tlp::Graph *getInformationGraph() const {
    return informationGraph;
  }
  const std::set<tlp::node> &getAddedPages() const {
    return addedPages;
  }
  const PropertySynchronizer<tlp::ColorProperty> &getColorSynchronizer() const {
    return viewColorSynchronizer;
  }
  const PropertySynchronizer<tlp::ColorProperty> &getBorderColorSynchronizer() const {
    return viewBorderColorSynchronizer;
  }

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
  void controllerWillBeClosed();
  void initGraphStructure();
  void initRootGraphHierachy();
  void initRootGraphProperties();
  // The properties of the information graph, with their defaults.
  void initInformationGraphProperties();

  void buildMenu();
  void buildEditionMenu(QMenu *menu);
  void buildMetabolicNetworkMenu(QMenu *menu);
  void buildInformationMenu(QMenu *menu);
  void buildDatabaseMenu(QMenu *menu);
  // "Database Properties" > "Information source hosts...": the hosts in the
  // user's settings, handed to the queriers when changed.
  void editInformationSourceHosts();
  void buildAdvancedAlgorithmsMenu(QMenu *menu);
  void buildMetabolicNetworkAlgorithms(QMenu *menu);

  void enableMetabolicNetworkGuiElements();
  void disableMetabolicNetworkGuiElements();
  void enableMetabolicNetworkDataLoadingGuiElements();
  void disableMetabolicNetworkDataLoadingGuiElements();
  void setMetabolicNetworkGuiElementsEnabled(bool enabled);
  /** False (the reason noted) when the current request cannot reach any source. */
  bool canRequestInformation();
  void noteInformationMessage(std::vector<std::string> &messages, const std::string &text);
  void scheduleInformationReport();
  /** Stops observing the scope observed so far, renamed or not. */
  void stopObservingScope();
  /** Whether the capture panel records: the one state "Record widget" shows. */
  bool isRecordingVideo() const;
  void updateRecordWidgetAction();

  /** The search dialog over the network's elements of that type. */
  void seachInElementsOfType(VelmoraViz::ElementType type);

  /** Runs the property algorithm named by the action's text into propertyName. */
  template <typename PROPERTY>
  bool runPropertyAlgorithm(QAction *action, const std::string &propertyName);

  void setLabelInternal(tlp::Iterator<tlp::node> *it, tlp::StringProperty *target,
                        tlp::StringProperty *source);

  QMenu *metabolicNetworkMenu;
  QMenu *analysisMenu;
  QMenu *algorithmsMenu;
  QAction *importNetworkAction;
  QAction *redrawCurrentViewAction;
  QAction *redrawNetworkAction;
  QAction *searchAllElementsAction;
  QAction *searchReactionsAction;
  QAction *searchCompoundsAction;
  QAction *searchPathwaysAction;
  QAction *recordWidgetAction;
  QAction *restoreDefaultParametersAction;
  QMenu *editMenu;
  QAction *advancedModeAction;
  QMenu *informationMenu;
  VelmoraVizDockWidget *dockWidget;
  VelmoraVizPropertyDialog *preferencesDialog;
  VelmoraVizViewManager *viewManager;
  PropertySynchronizer<tlp::ColorProperty> viewColorSynchronizer;
  PropertySynchronizer<tlp::ColorProperty> viewBorderColorSynchronizer;
  tlp::Graph *rootGraph;
  tlp::Graph *tempGraph;
  tlp::Graph *elementsGraph;
  tlp::Graph *informationGraph;
  MetabolicNetworkGraphRoot *metabolicNetwork;
  // The capture's start and stop, which set the view manager's recorded view.
  QMetaObject::Connection recordingConnection;
  // The capture panel's recording state, which the action and animations follow.
  QMetaObject::Connection panelRecordingConnection;
  DataSetsManager *dataSetsManager;
  std::string observedScopeName;
  // The scope observed (only compared, never followed: it may be gone).
  DrawableNetworkImpl *observedScope = nullptr;
  InformationQuerrierWrapper *informationQuerrier;
  std::set<tlp::node> addedPages;
  // The information request under way: its failures and notices (each text
  // once), whether it found that no source can answer, whether its report
  // is scheduled and how many of its element requests run.
  std::vector<std::string> informationFailures;
  std::vector<std::string> informationNotices;
  bool informationUnavailable = false;
  bool informationReportScheduled = false;
  int informationRequestsRunning = 0;
  // Whether the active view can be recorded: "Record widget" is offered
  // then, and while a recording runs.
  bool recordableView = false;
};

#endif // VELMORAVIZCONTROLLER_H
