#ifndef CONTROLLERMENUS_H
#define CONTROLLERMENUS_H

class QAction;
class QMenu;
class QObject;

namespace tlp {
class View;
}

class InformationSourcesEditor;
struct DocumentParts;

/**
 * The controller's menus ("&Edit", "&Metabolic Network", "&Information",
 * "&Algorithms" in advanced mode) and tool-bar entries: builds them, their
 * actions sent to the controller's slots, and keeps them enabled as the
 * document, the active window and the video recording go.
 */
class ControllerMenus {
public:
  /** receiver: the controller, whose slots the entries trigger and which owns the loose actions. */
  ControllerMenus(DocumentParts &parts, QObject *receiver, InformationSourcesEditor &sources);
  ~ControllerMenus();

  /** Adds the menus to the host's menu bar (before "&Windows") and the entries to its tool bar. */
  void build();
  /** Refills "Analysis" from the preferences' algorithm lists. */
  void rebuildAnalysisMenu();

  /** The entries that need a network, switched on or off together. */
  void enableMetabolicNetworkGuiElements();
  void disableMetabolicNetworkGuiElements();
  /** "&Import Network" alone (menu and tool bar). */
  void enableMetabolicNetworkDataLoadingGuiElements();
  void disableMetabolicNetworkDataLoadingGuiElements();

  /** Whether "&Advanced Mode" is checked. */
  bool isAdvancedMode() const;
  /** The dock panel's mode, and "&Algorithms" shown in advanced mode only. */
  void switchMode(bool advanced);

  /** The dock and the video capture follow the active view; the entries that need one follow it. */
  void followCurrentView(tlp::View *view);
  /** Asks the capture panel to start or stop recording, then follows it. */
  void startStopRecording();
  /** Follows the capture panel's recording state (action, animations). */
  void recordingChanged();

private:
  void setMetabolicNetworkGuiElementsEnabled(bool enabled);
  void setMetabolicNetworkDataLoadingGuiElementsEnabled(bool enabled);
  void buildEditionMenu(QMenu *menu);
  void buildMetabolicNetworkMenu(QMenu *menu);
  void buildInformationMenu(QMenu *menu);
  void buildDatabaseMenu(QMenu *menu);
  void buildAdvancedAlgorithmsMenu(QMenu *menu);
  void buildRecordAction();
  /** Whether the capture panel records: the one state "Record widget" shows. */
  bool isRecordingVideo() const;
  void updateRecordWidgetAction();

  DocumentParts &parts;
  QObject *receiver;
  InformationSourcesEditor &sources;
  QMenu *metabolicNetworkMenu = nullptr;
  QMenu *analysisMenu = nullptr;
  QMenu *algorithmsMenu = nullptr;
  QMenu *editMenu = nullptr;
  QMenu *informationMenu = nullptr;
  QAction *importNetworkAction = nullptr;
  QAction *redrawCurrentViewAction = nullptr;
  QAction *redrawNetworkAction = nullptr;
  QAction *searchAllElementsAction = nullptr;
  QAction *searchReactionsAction = nullptr;
  QAction *searchCompoundsAction = nullptr;
  QAction *searchPathwaysAction = nullptr;
  QAction *recordWidgetAction = nullptr;
  QAction *restoreDefaultParametersAction = nullptr;
  QAction *advancedModeAction = nullptr;
  // Whether the active view can be recorded: "Record widget" is offered
  // then, and while a recording runs.
  bool recordableView = false;
};

#endif // CONTROLLERMENUS_H
