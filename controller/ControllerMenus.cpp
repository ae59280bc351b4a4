/*
 * Builds the menus and tool bar actions of the window held in parts, and keeps their state in step
 * with the loaded network, the mode and the current view. The actions mostly call slots of one
 * receiver, so the work happens there, while this class keeps the handles it later enables, checks
 * or refills. build() has to come first, as it creates those handles; the methods that change them
 * test them for null. Whether a recording runs is not stored here: the dock widget's video panel
 * is asked each time.
 */
#include "ControllerMenus.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include <tulip/GlMainView.h>
#include <tulip/View.h>

#include "DataSetWidget.h"
#include "DocumentParts.h"
#include "DynamicGraphController.h"
#include "InformationQuerrierWrapper.h"
#include "InformationSourcesEditor.h"
#include "VelmoraVizAlgorithmTools.h"
#include "VelmoraVizDockWidget.h"
#include "VelmoraVizPropertyDialog.h"
#include "VelmoraVizViewManager.h"

namespace {

// A submenu of every registered algorithm of the kind, its actions sent to the slot.
template <typename TYPE, typename ALGO>
void addRegisteredAlgorithmsMenu(QMenu *menu, const QString &title, QObject *receiver,
                                 const char *slot) {
  QMenu *sub = menu->addMenu(title);
  VelmoraVizAlgorithmTools::fillPropertyMenu<TYPE, TYPE, ALGO>(*sub);
  // One connection serves the whole submenu: QMenu::triggered passes the chosen action on to the
  // slot.
  QObject::connect(sub, SIGNAL(triggered(QAction *)), receiver, slot);
}

// A submenu of the named algorithms of the kind, its actions sent to the
// slot; no submenu when there is no name.
template <typename TYPE, typename ALGO>
void addListedAlgorithmsMenu(QMenu *menu, const QString &title,
                             const std::vector<std::string> &names, QObject *receiver,
                             const char *slot) {
  if (names.empty())
    return;
  QMenu *sub = menu->addMenu(title);
  VelmoraVizAlgorithmTools::buildPropertyMenuFromAlgorithmList<TYPE, TYPE, ALGO>(*sub, names,
                                                                                 false);
  QObject::connect(sub, SIGNAL(triggered(QAction *)), receiver, slot);
}

} // namespace

// The receiver is known only as a QObject, so the names in the SLOT() strings are looked up at run
// time. A slot renamed in the receiver still compiles here, but its action then does nothing
// beyond a warning from Qt. Spellings such as seachInAllElements must therefore match the
// receiver's exactly.
ControllerMenus::ControllerMenus(DocumentParts &parts, QObject *receiver,
                                 InformationSourcesEditor &sources)
    : parts(parts), receiver(receiver), sources(sources) {}

// These four menus are made without a parent, and QMenuBar::insertMenu does not take ownership, so
// they are deleted here. analysisMenu is not in the list because addMenu made it a child of
// metabolicNetworkMenu, which deletes it.
ControllerMenus::~ControllerMenus() {
  delete metabolicNetworkMenu;
  delete editMenu;
  delete informationMenu;
  delete algorithmsMenu;
}

void ControllerMenus::build() {
  QMenuBar *menuBar = parts.window.getMenuBar();
  // Each menu is inserted just before the Windows entry, so they read Edit, Metabolic Network,
  // Information, in the order they are built. If no action has exactly this text, ampersand
  // included, the pointer stays null and insertMenu appends at the end.
  QAction *insertionPoint = nullptr;
  if (menuBar != nullptr)
    for (QAction *action : menuBar->actions())
      if (action->text() == "&Windows")
        insertionPoint = action;

  editMenu = new QMenu(QObject::tr("&Edit"));
  if (menuBar != nullptr)
    menuBar->insertMenu(insertionPoint, editMenu);
  buildEditionMenu(editMenu);
  // Agrees with the Advanced Mode action, which buildEditionMenu has just left unchecked.
  if (parts.dockWidget != nullptr)
    parts.dockWidget->switchToSimpleMode();

  metabolicNetworkMenu = new QMenu(QObject::tr("&Metabolic Network"));
  if (menuBar != nullptr)
    menuBar->insertMenu(insertionPoint, metabolicNetworkMenu);
  buildMetabolicNetworkMenu(metabolicNetworkMenu);

  // Built and filled but not put in the menu bar: switchMode inserts it for the advanced mode and
  // takes it out for the simple one.
  algorithmsMenu = new QMenu(QObject::tr("&Algorithms"));
  buildAdvancedAlgorithmsMenu(algorithmsMenu);

  informationMenu = new QMenu(QObject::tr("&Information"));
  if (menuBar != nullptr)
    menuBar->insertMenu(insertionPoint, informationMenu);
  buildInformationMenu(informationMenu);

  buildRecordAction();
}

void ControllerMenus::buildEditionMenu(QMenu *menu) {
  QMenu *searchMenu = menu->addMenu("Search in...");
  searchMenu->setToolTip(QObject::tr("This menu allow for user to search elements in the graph."));
  searchAllElementsAction =
      searchMenu->addAction(QIcon(":/edit-find.png"), QObject::tr("All elements"), receiver,
                            SLOT(seachInAllElements()), QKeySequence(QObject::tr("Ctrl+F")));
  searchAllElementsAction->setToolTip(QObject::tr("Search for elements in the full graph."));
  // The tool bar shares the menu's own action, so enabling or disabling it acts on both places at
  // once.
  if (QToolBar *toolBar = parts.window.getToolBar())
    toolBar->addAction(searchAllElementsAction);
  searchCompoundsAction =
      searchMenu->addAction(QObject::tr("Compounds"), receiver, SLOT(seachInCompounds()));
  searchReactionsAction =
      searchMenu->addAction(QObject::tr("Reactions"), receiver, SLOT(seachInReactions()));
  searchPathwaysAction =
      searchMenu->addAction(QObject::tr("Pathways"), receiver, SLOT(seachInPathways()));
  menu->addAction(QObject::tr("&Preferences"), receiver, SLOT(showPreferencesDialog()));
  advancedModeAction = menu->addAction(QObject::tr("&Advanced Mode"));
  advancedModeAction->setCheckable(true);
  advancedModeAction->setChecked(false);
  // toggled fires whenever the check changes, by a click or from code, so the slot runs in both
  // cases.
  QObject::connect(advancedModeAction, SIGNAL(toggled(bool)), receiver, SLOT(switchMode(bool)));
}

void ControllerMenus::buildMetabolicNetworkMenu(QMenu *menu) {
  QToolBar *toolBar = parts.window.getToolBar();
  importNetworkAction =
      menu->addAction(QIcon(":/document-open.png"), QObject::tr("&Import Network"), receiver,
                      SLOT(importSBML()), QKeySequence(QObject::tr("Ctrl+I")));
  if (toolBar != nullptr)
    toolBar->addAction(importNetworkAction);
  redrawCurrentViewAction =
      menu->addAction(QIcon(":/view-refresh.png"), QObject::tr("&Redraw current view"), receiver,
                      SLOT(drawCurrentScope()), QKeySequence(QObject::tr("Ctrl+R")));
  if (toolBar != nullptr)
    toolBar->addAction(redrawCurrentViewAction);
  // Calls the same slot as the action above, but followCurrentView does not touch this one: its
  // enabled state does not depend on the kind of view shown.
  redrawNetworkAction =
      menu->addAction(QObject::tr("&Redraw network"), receiver, SLOT(drawCurrentScope()));
  restoreDefaultParametersAction =
      menu->addAction(QObject::tr("Restore default parameters"), receiver,
                      SLOT(updateGraphWithDefaultVisualProperties()));
  // The menu object stays for good and only its content is replaced by rebuildAnalysisMenu, so the
  // pointer and the menu's enabled state survive a rebuild.
  analysisMenu = menu->addMenu(QObject::tr("Analysis"));
  rebuildAnalysisMenu();
}

void ControllerMenus::buildInformationMenu(QMenu *menu) {
  menu->addAction(QObject::tr("Display information for selected nodes"), receiver,
                  SLOT(displayInfoForSelectedNodes()));
  menu->addAction(QObject::tr("Clean information view"), receiver, SLOT(cleanInfoSelection()));
  menu->addAction(QObject::tr("Clear collected information"), receiver,
                  SLOT(cleanInformationGraph()));
  menu->addSeparator();
  menu->addAction(QObject::tr("Edit database priority"), receiver, SLOT(editDatabasesQueryOrder()));
  QMenu *databases = menu->addMenu(QObject::tr("Database Properties"));
  QObject::connect(databases, SIGNAL(triggered(QAction *)), receiver,
                   SLOT(showDatabaseProperties(QAction *)));
  buildDatabaseMenu(databases);
}

void ControllerMenus::buildDatabaseMenu(QMenu *menu) {
  // An entry carries the querrier's name as its text and no other data, so that text is what tells
  // the receiving slot which source was chosen.
  for (DataBaseQuerrier *querrier : parts.informationQuerrier->getAllQuerriers())
    menu->addAction(QString::fromStdString(querrier->querrierName()));
  // Where the sources live, beside their logins.
  menu->addSeparator();
  QAction *hosts = menu->addAction(QObject::tr("Information source hosts..."));
  // The lambda copies a pointer to the editor instead of capturing this. The editor must outlive
  // the action, and the connection ends when the receiver is destroyed.
  InformationSourcesEditor *editor = &sources;
  QObject::connect(hosts, &QAction::triggered, receiver, [editor]() { editor->editHosts(); });
}

// Offers every registered algorithm of each kind, where rebuildAnalysisMenu offers only those
// named in the preferences; both send their actions to the same slots. It runs once, from build(),
// so plug-ins registered later do not appear.
void ControllerMenus::buildAdvancedAlgorithmsMenu(QMenu *menu) {
  addRegisteredAlgorithmsMenu<tlp::ColorType, tlp::ColorAlgorithm>(menu, "&Color", receiver,
                                                                   SLOT(changeColor(QAction *)));
  addRegisteredAlgorithmsMenu<tlp::IntegerType, tlp::IntegerAlgorithm>(
      menu, QObject::tr("&Integer"), receiver, SLOT(changeInteger(QAction *)));
  addRegisteredAlgorithmsMenu<tlp::DoubleType, tlp::DoubleAlgorithm>(
      menu, "&Measure", receiver, SLOT(changeMeasure(QAction *)));
  addRegisteredAlgorithmsMenu<tlp::BooleanType, tlp::BooleanAlgorithm>(
      menu, "&Selection", receiver, SLOT(changeSelection(QAction *)));
  addRegisteredAlgorithmsMenu<tlp::SizeType, tlp::SizeAlgorithm>(
      menu, QObject::tr("Si&ze"), receiver, SLOT(changeSize(QAction *)));
}

void ControllerMenus::rebuildAnalysisMenu() {
  using namespace VelmoraVizAlgorithmTools;
  QMenu *menu = analysisMenu;
  if (menu == nullptr)
    return;
  // clear() only removes the actions: the sub-menus of the last build go too.
  const QList<QMenu *> previous =
      menu->findChildren<QMenu *>(QString(), Qt::FindDirectChildrenOnly);
  menu->clear();
  // Only direct children were collected: a nested submenu is deleted with its parent, and listing
  // it too would delete it twice.
  qDeleteAll(previous);
  // The old entries are already gone at this point, so without a preferences dialog the menu is
  // left empty.
  if (parts.preferencesDialog == nullptr)
    return;
  const AlgorithmList lists(parts.preferencesDialog->getAlgorithmList());
  addListedAlgorithmsMenu<tlp::ColorType, tlp::ColorAlgorithm>(
      menu, QObject::tr("&Color"), lists.colorPlugins(), receiver, SLOT(changeColor(QAction *)));
  addListedAlgorithmsMenu<tlp::IntegerType, tlp::IntegerAlgorithm>(menu, QObject::tr("&Integer"),
                                                                   lists.integerPlugins(), receiver,
                                                                   SLOT(changeInteger(QAction *)));
  addListedAlgorithmsMenu<tlp::DoubleType, tlp::DoubleAlgorithm>(
      menu, QObject::tr("Graph &measure"), lists.doublePlugins(), receiver,
      SLOT(changeMeasure(QAction *)));
  addListedAlgorithmsMenu<tlp::BooleanType, tlp::BooleanAlgorithm>(
      menu, QObject::tr("Biological &selection"), lists.booleanPlugins(), receiver,
      SLOT(changeSelection(QAction *)));
  addListedAlgorithmsMenu<tlp::SizeType, tlp::SizeAlgorithm>(
      menu, QObject::tr("Si&ze"), lists.sizePlugins(), receiver, SLOT(changeSize(QAction *)));
}

void ControllerMenus::buildRecordAction() {
  if (QToolBar *toolBar = parts.window.getToolBar()) {
    recordWidgetAction = toolBar->addAction(QIcon(":/rec.png"), QObject::tr("Record widget"),
                                            receiver, SLOT(startStopRecordingVideo()));
  } else {
    // Without a tool bar the action is still made, so the later updates have something to act on.
    // The receiver is its parent and deletes it.
    recordWidgetAction = new QAction(QIcon(":/rec.png"), QObject::tr("Record widget"), receiver);
    QObject::connect(recordWidgetAction, SIGNAL(triggered()), receiver,
                     SLOT(startStopRecordingVideo()));
  }
  recordWidgetAction->setCheckable(true);
  recordWidgetAction->setChecked(false);
}

void ControllerMenus::enableMetabolicNetworkGuiElements() {
  setMetabolicNetworkGuiElementsEnabled(true);
}

void ControllerMenus::disableMetabolicNetworkGuiElements() {
  setMetabolicNetworkGuiElementsEnabled(false);
}

void ControllerMenus::enableMetabolicNetworkDataLoadingGuiElements() {
  setMetabolicNetworkDataLoadingGuiElementsEnabled(true);
}

void ControllerMenus::disableMetabolicNetworkDataLoadingGuiElements() {
  setMetabolicNetworkDataLoadingGuiElementsEnabled(false);
}

// metabolicNetworkMenu is not disabled as a whole, because that would put the import entry out of
// reach; importNetworkAction has its own switch below. Importing can thus stay possible while the
// rest is disabled.
void ControllerMenus::setMetabolicNetworkGuiElementsEnabled(bool enabled) {
  for (QMenu *menu : {analysisMenu, algorithmsMenu})
    if (menu != nullptr)
      menu->setEnabled(enabled);
  for (QAction *action : {redrawCurrentViewAction, redrawNetworkAction})
    if (action != nullptr)
      action->setEnabled(enabled);
  for (QMenu *menu : {informationMenu, editMenu})
    if (menu != nullptr)
      menu->setEnabled(enabled);
  // These need their own switch: the search action also sits on the tool bar, which disabling
  // editMenu does not grey, and the restore action is in a menu that stays enabled.
  for (QAction *action : {searchAllElementsAction, restoreDefaultParametersAction})
    if (action != nullptr)
      action->setEnabled(enabled);
  // The record action does not follow the flag: its state is worked out again from the panel and
  // the current view.
  updateRecordWidgetAction();
}

void ControllerMenus::setMetabolicNetworkDataLoadingGuiElementsEnabled(bool enabled) {
  if (importNetworkAction != nullptr)
    importNetworkAction->setEnabled(enabled);
}

bool ControllerMenus::isAdvancedMode() const {
  // False until build() has made the action, so the mode counts as simple before that.
  return advancedModeAction != nullptr && advancedModeAction->isChecked();
}

// Changes the dock and the menu bar but not advancedModeAction, so isAdvancedMode() reports the
// action's check and not the last call made here.
void ControllerMenus::switchMode(bool advanced) {
  QMenuBar *menuBar = parts.window.getMenuBar();
  VelmoraVizDockWidget *dock = parts.dockWidget;
  if (advanced) {
    if (dock != nullptr)
      dock->switchToAdvancedMode();
    if (menuBar != nullptr && algorithmsMenu != nullptr && informationMenu != nullptr) {
      // Taken out before it is inserted ahead of Information, so two calls in a row still leave
      // one entry. removeAction does not delete the menu, which keeps its content for the next
      // switch.
      menuBar->removeAction(algorithmsMenu->menuAction());
      menuBar->insertMenu(informationMenu->menuAction(), algorithmsMenu);
    }
  } else {
    if (dock != nullptr)
      dock->switchToSimpleMode();
    if (menuBar != nullptr && algorithmsMenu != nullptr)
      menuBar->removeAction(algorithmsMenu->menuAction());
  }
}

void ControllerMenus::followCurrentView(tlp::View *view) {
  VelmoraVizDockWidget *dock = parts.dockWidget;
  if (view != nullptr) {
    if (dock != nullptr)
      dock->setViewConfigurationWidgets(view);
    // Null for a view that is not drawn with OpenGL; the panel then gets no widget to capture and
    // the view does not count as recordable.
    tlp::GlMainView *glView = qobject_cast<tlp::GlMainView *>(view);
    if (dock != nullptr)
      dock->captureVideoWidget->setNewGlMainWidget(glView != nullptr ? glView->getGlMainWidget()
                                                                     : nullptr);
    // Set before updateRecordWidgetAction, which reads it. The panel has its new widget by then
    // too, so its answer about a running recording is current.
    recordableView = glView != nullptr;
    updateRecordWidgetAction();
    // A network view enables the redraw and returns here. Another kind of view, or none, falls
    // through to the end, where the redraw is disabled.
    if (parts.viewManager->isNetworkView(view)) {
      if (redrawCurrentViewAction != nullptr)
        redrawCurrentViewAction->setEnabled(true);
      return;
    }
  } else {
    if (dock != nullptr)
      dock->captureVideoWidget->setNewGlMainWidget(nullptr);
    recordableView = false;
    updateRecordWidgetAction();
  }
  if (redrawCurrentViewAction != nullptr)
    redrawCurrentViewAction->setEnabled(false);
}

bool ControllerMenus::isRecordingVideo() const {
  // Without a dock there is no panel, and so no recording.
  return parts.dockWidget != nullptr && parts.dockWidget->captureVideoWidget->isRecording();
}

void ControllerMenus::updateRecordWidgetAction() {
  if (recordWidgetAction == nullptr)
    return;
  // The panel says whether a recording runs; a running recording can always
  // be stopped from here.
  const bool recording = isRecordingVideo();
  // setChecked can emit toggled but not triggered, the signal that starts or stops a recording, so
  // updating the check here does not set off another start or stop.
  recordWidgetAction->setChecked(recording);
  recordWidgetAction->setEnabled(recording || recordableView);
}

void ControllerMenus::startStopRecording() {
  if (parts.dockWidget == nullptr)
    return;
  // The panel decides (it may refuse or stop on its own): the action only
  // asks it, then shows what it says.
  parts.dockWidget->captureVideoWidget->startStop();
  // A click flips the action's check before the slot runs. If the panel refused to start, this
  // puts the check back to the panel's real state.
  recordingChanged();
}

// Takes no argument and asks the panel itself, so it can be called after a change from whatever
// source. With a recording running the time line is switched off; once it has stopped, the time
// line is switched on again.
void ControllerMenus::recordingChanged() {
  if (parts.dockWidget == nullptr)
    return;
  // While recording, animations run frame by frame so that each is captured.
  parts.dockWidget->dataSetsWidget->dynamicGraphControllerWidget->setUseTimeLineForAnimation(
      !isRecordingVideo());
  updateRecordWidgetAction();
}
