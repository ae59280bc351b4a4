/*
 * Opens, reuses, observes, saves and restores the application's view windows. Windows of every
 * kind go through createView(), which starts observing the shown graph and its properties; network
 * windows are also mapped to their network, while the information and molecule views are kept as
 * single instances. Graph and property changes arrive in treatEvents() and lead to a redraw or to
 * closing the views of a deleted graph, whereas networks report deletion and renaming through
 * treatEvent(). Operations that exchange a view's graph or close a window drop the observers first
 * and set them up again afterwards.
 */
#include "VelmoraVizViewManager.h"

#include <iostream>
#include <sstream>

#include <QMdiSubWindow>
#include <QStringList>
#include <QWidget>

#include <tulip/ColorProperty.h>
#include <tulip/ForEach.h>
#include <tulip/GlGraphComposite.h>
#include <tulip/GlGraphInputData.h>
#include <tulip/GlGraphRenderingParameters.h>
#include <tulip/GlMainView.h>
#include <tulip/GlMainWidget.h>
#include <tulip/GlScene.h>
#include <tulip/Graph.h>
#include <tulip/LayoutProperty.h>
#include <tulip/PropertyInterface.h>
#include <tulip/SizeProperty.h>
#include <tulip/View.h>

#include "AlgorithmList.h"
#include "ColorButton.h"
#include "CriticalMessage.h"
#include "DatasetViewCreationWizard.h"
#include "DrawableNetworkImpl.h"
#include "GraphTools.h"
#include "NetworkViewCreationWizard.h"
#include "SceneXmlCheck.h"
#include "VelmoraVizConstants.h"
#include "VelmoraVizController.h"
#include "VelmoraVizPropertyDialog.h"

namespace {
// No rectangle: the workspace places a new window.
const QRect defaultViewRect;

// The graph's string attribute, "" when it is missing or not a string.
std::string stringAttribute(tlp::Graph *graph, const std::string &name) {
  std::string value;
  if (graph != nullptr)
    GraphMemento::readString(graph->getAttributes(), name, value);
  return value;
}

// Adds key with value unless the DataSet already has it.
template <typename T>
void setDefault(tlp::DataSet &dataSet, const std::string &key, const T &value) {
  if (!dataSet.exists(key))
    dataSet.set(key, value);
}
} // namespace

VelmoraVizViewManager::VelmoraVizViewManager(VelmoraVizController *controller)
    : controller(controller), informationView(nullptr), molecularView(nullptr),
      placeholderGraph(tlp::newGraph()) {
  // Views of a deleted graph are switched to this empty graph before they are closed, so it
  // carries a layout and a size property of its own.
  placeholderGraph->getLocalProperty<tlp::LayoutProperty>(VIEWLAYOUT);
  placeholderGraph->getLocalProperty<tlp::SizeProperty>(VIEWSIZE);
  // Properties of no graph's (the placeholder only gives them one to refer
  // to): every node and edge has their single colour.
  lightLabels.reset(new tlp::ColorProperty(placeholderGraph));
  lightLabels->setAllNodeValue(tlp::Color(255, 255, 255, 255));
  lightLabels->setAllEdgeValue(tlp::Color(255, 255, 255, 255));
  darkLabels.reset(new tlp::ColorProperty(placeholderGraph));
  darkLabels->setAllNodeValue(tlp::Color(0, 0, 0, 255));
  darkLabels->setAllEdgeValue(tlp::Color(0, 0, 0, 255));
}

VelmoraVizViewManager::~VelmoraVizViewManager() {
  // The controller has closed every view by now; a view still open goes
  // first so that none outlives the placeholder graph.
  closeAllViews();
  // The label colours refer to the placeholder graph and therefore go before it.
  lightLabels.reset();
  darkLabels.reset();
  delete placeholderGraph;
  placeholderGraph = nullptr;
}

void VelmoraVizViewManager::setData(tlp::Graph *, tlp::DataSet) {}

void VelmoraVizViewManager::getData(tlp::Graph **, tlp::DataSet *) {}

bool VelmoraVizViewManager::edgeSizeInterpolationPreference() const {
  // Without a controller or a preferences dialog, interpolation counts as off.
  if (controller != nullptr && controller->getPreferencesDialog() != nullptr)
    return controller->getPreferencesDialog()->edgeSizeInterpolation();
  return false;
}

tlp::DataSet
VelmoraVizViewManager::configurateDataSetForMetabolicNetworkView(const tlp::DataSet &dataSet) const {
  // Works on a copy in which the caller's values win over the defaults. A "Display" set with
  // "arrow" false keeps it and only gains the two interpolation entries it lacks.
  tlp::DataSet completed(dataSet);
  setDefault(completed, "backgroundColor", tlp::Color(0, 0, 0, 255));
  setDefault(completed, "labelsVisible", true);
  tlp::DataSet display;
  // Tells a "Display" that was read from one that is absent. If the key exists but could not be
  // read, the entry is left as it is and the defaults for it are not stored.
  bool hadDisplay = GraphMemento::readDataSet(completed, "Display", display);
  setDefault(display, "arrow", true);
  setDefault(display, "edgeSizeInterpolation", edgeSizeInterpolationPreference());
  setDefault(display, "edgeColorInterpolation", false);
  // DataSet::set replaces a value in place: "Display" keeps its position.
  if (hadDisplay || !completed.exists("Display"))
    completed.set("Display", display);
  return completed;
}

void VelmoraVizViewManager::contrastLabelsWithBackground(tlp::View *view) {
  // Views that are not drawn through Tulip's OpenGL widget have no such labels and are left alone.
  auto *glView = dynamic_cast<tlp::GlMainView *>(view);
  if (glView == nullptr || glView->getGlMainWidget() == nullptr)
    return;
  tlp::GlScene *scene = glView->getGlMainWidget()->getScene();
  tlp::GlGraphComposite *composite = scene != nullptr ? scene->getGlGraphComposite() : nullptr;
  if (composite == nullptr || composite->getInputData() == nullptr)
    return;
  const tlp::Color background = scene->getBackgroundColor();
  const QColor text = ColorButton::contrastingTextColor(
      QColor(background.getR(), background.getG(), background.getB()));
  // The two colour properties are shared by all network views, so switching a view's labels
  // changes a pointer and writes nothing into the user's graph. Any answer other than opaque white
  // selects the dark one.
  tlp::ColorProperty *labels =
      text == QColor(255, 255, 255, 255) ? lightLabels.get() : darkLabels.get();
  // The outline of the letters too: Tulip's default black one would eat
  // white letters.
  composite->getInputData()->setElementLabelColor(labels);
  composite->getInputData()->setElementLabelBorderColor(labels);
}

// ---------------------------------------------------------------- views by kind

tlp::View *VelmoraVizViewManager::getNetworkView(tlp::Graph *graph, const tlp::DataSet &dataSet,
                                                 DrawableNetworkImpl *network, const QRect &rect) {
  tlp::DataSet completed = configurateDataSetForMetabolicNetworkView(dataSet);
  // A network has one window at a time: an existing one receives the new graph and settings, and
  // rect is then ignored.
  auto it = networkViews.find(network);
  if (it != networkViews.end() && it->second != nullptr) {
    setDataForView(it->second, graph, completed);
    return it->second;
  }
  tlp::View *view = createView(METABOLICNETWORKVIEW, graph, completed, true, rect, false);
  if (view == nullptr)
    return nullptr;
  // The mapping is entered before the window is announced as active, so a lookup of its network
  // made by the controller during that call already succeeds.
  networkViews[network] = view;
  observeNetwork(network);
  setWindowTitleOfView(view, QString::fromStdString(stringAttribute(graph, GRAPHNAMEATTRIBUTE)));
  windowActivated(getWidgetOfView(view));
  connectNetworkView(view);
  return view;
}

tlp::View *VelmoraVizViewManager::getInformationView(tlp::Graph *graph, const QRect &rect) {
  // An open Information View is returned as it is; graph and rect matter only when it has to be
  // created.
  if (informationView != nullptr)
    return informationView;
  tlp::DataSet settings;
  settings.set("sourceProperty", std::string("url"));
  settings.set("linkDelegationPolicy", 1);
  settings.set("textureSize", 512);
  tlp::View *view = createView(DOCUMENTVIEW, graph, settings, true, rect, false);
  if (view == nullptr)
    return nullptr;
  informationView = view;
  setWindowTitleOfView(view, QStringLiteral("Information View"));
  connectInformationView(view);
  return view;
}

tlp::View *VelmoraVizViewManager::getMolecularView(tlp::Graph *graph, const tlp::DataSet &dataSet,
                                                   const std::string &title, const QRect &rect) {
  clearObservers();
  // The existing molecule window is reused for the next molecule, and the title is set on both
  // paths so that it follows the content.
  if (molecularView == nullptr)
    molecularView = createView(MOLECULARVIEW, graph, dataSet, true, rect, false);
  else
    setDataForView(molecularView, graph, dataSet);
  if (molecularView != nullptr)
    setWindowTitleOfView(molecularView, QString::fromStdString(title));
  initObservers();
  return molecularView;
}

tlp::View *VelmoraVizViewManager::showNetwork(DrawableNetworkImpl *network) {
  if (network == nullptr)
    return nullptr;
  // The plug-in lists follow the user's preferences when a dialog exists, otherwise the default
  // lists are used.
  AlgorithmList lists = controller != nullptr && controller->getPreferencesDialog() != nullptr
                            ? AlgorithmList(controller->getPreferencesDialog()->getAlgorithmList())
                            : AlgorithmList();
  NetworkViewCreationWizard wizard(this, lists.layoutPlugins(), lists.generalPlugins(), nullptr);
  if (wizard.displayNetwork(network) != QDialog::Accepted)
    return nullptr;
  // The wizard's page has already shown its result in the network's window
  // with these settings: setting the same graph up again would only redraw it.
  auto shown = networkViews.find(network);
  // Both the window and the graph must match: a window still showing another graph is passed on to
  // getNetworkView(), which updates it.
  if (shown != networkViews.end() && shown->second != nullptr && wizard.getGraph() != nullptr &&
      shown->second->graph() == wizard.getGraph())
    return shown->second;
  return getNetworkView(wizard.getGraph(), wizard.getDataSet(), network, defaultViewRect);
}

tlp::View *VelmoraVizViewManager::showDataSet(tlp::Graph *dataSetGraph) {
  if (dataSetGraph == nullptr)
    return nullptr;
  DatasetViewCreationWizard wizard(nullptr);
  if (wizard.displayDatasetWizard(dataSetGraph) != QDialog::Accepted)
    return nullptr;
  // Nothing is looked up here, so each accepted wizard opens a further window, even for a graph
  // that is already shown.
  return createView(wizard.getViewName(), wizard.getGraph(), wizard.getDataSet(), true,
                    defaultViewRect, false);
}

void VelmoraVizViewManager::setDataForView(tlp::View *view, tlp::Graph *graph,
                                           const tlp::DataSet &dataSet) {
  if (view == nullptr || getWidgetOfView(view) == nullptr)
    return;
  // Observation stops before the graph is exchanged, so that the old graph is released and the
  // changes made here do not come back as redraw requests. The closing initObservers() then picks
  // up the new graph.
  clearObservers();
  // The graph comes before the state, since the settings are meant for the new graph. Label
  // contrast comes after both, because the state can change the background colour.
  view->setGraph(graph);
  view->setState(tlp::DataSet(dataSet));
  if (getNameOfView(view) == METABOLICNETWORKVIEW)
    contrastLabelsWithBackground(view);
  initObservers();
}

void VelmoraVizViewManager::setWindowTitleOfView(tlp::View *view, const QString &title) {
  // The title goes to the content widget as well as its frame: getState() saves the one of the
  // widget.
  if (QWidget *widget = getWidgetOfView(view))
    widget->setWindowTitle(title);
  if (QMdiSubWindow *frame = getSubWindowOfView(view))
    frame->setWindowTitle(title);
}

void VelmoraVizViewManager::connectNetworkView(tlp::View *view) {
  if (controller == nullptr || view == nullptr)
    return;
  // The signal is looked up by its normalised signature, in which Qt writes "unsigned int" as
  // "uint". A view type without it is simply not connected.
  if (view->metaObject()->indexOfSignal("elementSelected(uint,bool)") < 0)
    return;
  // The unique connection matters because this can be called again for the same view, as
  // reconnectNetworkToViews() does; a second connection would report each selection twice.
  connect(view, SIGNAL(elementSelected(unsigned int, bool)), controller,
          SLOT(elementSelected(unsigned int, bool)), Qt::UniqueConnection);
}

void VelmoraVizViewManager::connectInformationView(tlp::View *view) {
  if (controller == nullptr || view == nullptr)
    return;
  // As for network views, a plug-in that lacks the signal is skipped, which avoids a failing
  // connect at run time.
  if (view->metaObject()->indexOfSignal("linkClicked(std::string)") < 0)
    return;
  connect(view, SIGNAL(linkClicked(std::string)), controller,
          SLOT(informationGraphLinkClicked(std::string)), Qt::UniqueConnection);
}

// -------------------------------------------------------------- network lookups

void VelmoraVizViewManager::observeNetwork(DrawableNetworkImpl *network) {
  // A listener gets each event at once through treatEvent(). The shown graphs are observed
  // instead, and their events arrive grouped in treatEvents().
  if (network != nullptr)
    network->addListener(this);
}

bool VelmoraVizViewManager::existViewForNetwork(DrawableNetworkImpl *network) const {
  return networkViews.find(network) != networkViews.end();
}

tlp::GlMainView *VelmoraVizViewManager::retrieveViewForNetwork(DrawableNetworkImpl *network) const {
  auto it = networkViews.find(network);
  if (it == networkViews.end() || it->second == nullptr)
    return nullptr;
  // Null is also the answer for a mapped view that is not an OpenGL one, so existViewForNetwork()
  // can be true where this finds nothing.
  return dynamic_cast<tlp::GlMainView *>(it->second);
}

DrawableNetworkImpl *VelmoraVizViewManager::getNetworkForView(tlp::View *view) const {
  // The map is keyed by network, so the reverse lookup compares the views one by one.
  for (const auto &entry : networkViews)
    if (entry.second == view)
      return entry.first;
  return nullptr;
}

bool VelmoraVizViewManager::isNetworkView(tlp::View *view) const {
  if (view == nullptr)
    return false;
  for (const auto &entry : networkViews)
    if (entry.second == view)
      return true;
  return false;
}

void VelmoraVizViewManager::reconnectNetworkToViews(DrawableNetworkImpl *network) {
  if (network == nullptr)
    return;
  tlp::Graph *drawing = network->getDrawingGraph();
  if (drawing == nullptr)
    return;
  for (QWidget *widget : getWindows()) {
    tlp::View *view = getViewOfWidget(widget);
    // Only network views take the network's settings: a Document View or a
    // histogram of the same graph is no network view.
    if (view == nullptr || getNameOfView(view) != METABOLICNETWORKVIEW)
      continue;
    tlp::Graph *shown = view->graph();
    // A window belongs to the network when it shows the drawing graph itself or a graph anywhere
    // below it, such as a quotient graph.
    if (shown == nullptr || (shown != drawing && !drawing->isDescendantGraph(shown)))
      continue;
    // If several windows qualify, the last one visited stays mapped.
    networkViews[network] = view;
    observeNetwork(network);
    // A restored network view reports its selections like a new one.
    connectNetworkView(view);
  }
}

// ----------------------------------------------------------- rendering switches

namespace {
// Applies one change to the rendering parameters of the OpenGL views in the list. The setter works
// on a local copy, so the change takes effect only when the copy is handed back to the composite.
template <typename Setter>
void changeRenderingOfGlViews(const std::vector<tlp::View *> &views, Setter setter) {
  for (tlp::View *view : views) {
    auto *glView = dynamic_cast<tlp::GlMainView *>(view);
    if (glView == nullptr || glView->getGlMainWidget() == nullptr)
      continue;
    tlp::GlScene *scene = glView->getGlMainWidget()->getScene();
    tlp::GlGraphComposite *composite = scene ? scene->getGlGraphComposite() : nullptr;
    if (composite == nullptr)
      continue;
    tlp::GlGraphRenderingParameters parameters = composite->getRenderingParameters();
    setter(parameters);
    composite->setRenderingParameters(parameters);
  }
}
} // namespace

void VelmoraVizViewManager::setUseEdgeColorInterpolation(bool interpolate) {
  // The switch reaches all open OpenGL views, not just network views, and leaves their other
  // rendering parameters untouched.
  changeRenderingOfGlViews(getViews(), [interpolate](tlp::GlGraphRenderingParameters &p) {
    p.setEdgeColorInterpolate(interpolate);
  });
}

void VelmoraVizViewManager::setUseEdgeSizeInterpolation(bool interpolate) {
  changeRenderingOfGlViews(getViews(), [interpolate](tlp::GlGraphRenderingParameters &p) {
    p.setEdgeSizeInterpolate(interpolate);
  });
}

// -------------------------------------------------------------------- observers

void VelmoraVizViewManager::initViewObserver(tlp::View *view) {
  if (view == nullptr)
    return;
  tlp::Graph *graph = view->graph();
  // The placeholder belongs to this manager and is not observed.
  if (graph == nullptr || graph == placeholderGraph)
    return;
  graph->addObserver(this);
  observedObjects.insert(graph);
  // Properties are observed one by one, because a changed value is reported by the property and
  // not by the graph.
  for (tlp::PropertyInterface *property : graph->getObjectProperties()) {
    property->addObserver(this);
    observedObjects.insert(property);
  }
  // Remembers which graph was observed for the view, since the view may show another one by the
  // time the observer is removed.
  observedViewGraphs[view] = graph;
}

void VelmoraVizViewManager::clearViewObserver(tlp::View *view) {
  if (view == nullptr)
    return;
  auto recorded = observedViewGraphs.find(view);
  // The recorded graph is preferred to the current one: that is where the observer was added.
  tlp::Graph *graph = recorded != observedViewGraphs.end() ? recorded->second : view->graph();
  if (recorded != observedViewGraphs.end())
    observedViewGraphs.erase(recorded);
  // Only what is known alive is touched: a destroyed graph or property has
  // left observedObjects already.
  if (graph == nullptr || graph == placeholderGraph || observedObjects.count(graph) == 0)
    return;
  // Only properties still listed as observed are released. When two views share a graph, the first
  // call releases everything and the second stops at the test above, as the graph is no longer in
  // the set.
  for (tlp::PropertyInterface *property : graph->getObjectProperties()) {
    if (observedObjects.erase(property) != 0)
      property->removeObserver(this);
  }
  observedObjects.erase(graph);
  graph->removeObserver(this);
}

void VelmoraVizViewManager::initObservers() {
  // Windows that hold no view are passed over.
  for (QWidget *widget : getWindows())
    if (tlp::View *view = getViewOfWidget(widget))
      initViewObserver(view);
}

void VelmoraVizViewManager::clearObservers() {
  for (QWidget *widget : getWindows())
    if (tlp::View *view = getViewOfWidget(widget))
      clearViewObserver(view);
  // Whatever is left (views forgotten meanwhile) is released too.
  for (tlp::Observable *object : observedObjects)
    object->removeObserver(this);
  // Both records are emptied together, so the next initObservers() starts from nothing.
  observedObjects.clear();
  observedViewGraphs.clear();
}

void VelmoraVizViewManager::treatEvents(const std::vector<tlp::Event> &events) {
  // Deletions are handed to observableDestroyed() one sender at a time; a true result asks for the
  // views to be redrawn.
  if (forwardDeletions(events, [this](tlp::Observable *sender) { observableDestroyed(sender); }))
    update();
}

void VelmoraVizViewManager::treatEvent(const tlp::Event &event) {
  if (event.type() == tlp::Event::TLP_DELETE) {
    // A mapped network went away: its window stays, unmapped.
    for (auto it = networkViews.begin(); it != networkViews.end();)
      it = static_cast<tlp::Observable *>(static_cast<tlp::Graph *>(it->first)) == event.sender()
               ? networkViews.erase(it)
               : std::next(it);
    return;
  }
  // Only the event sent after an attribute was set is of interest, as the new name has to be
  // readable by then.
  const auto *graphEvent = dynamic_cast<const tlp::GraphEvent *>(&event);
  if (graphEvent != nullptr && graphEvent->getType() == tlp::GraphEvent::TLP_AFTER_SET_ATTRIBUTE)
    afterSetAttribute(graphEvent->getGraph(), graphEvent->getAttributeName());
}

void VelmoraVizViewManager::update() {
  drawViews(false);
}

void VelmoraVizViewManager::observableDestroyed(tlp::Observable *object) {
  if (object == nullptr)
    return;
  // The object leaves the set before anything else happens. setDataForView() below calls
  // clearObservers(), which calls removeObserver() on all that remains in the set, and this object
  // must no longer be among it. An unknown object ends the call here.
  if (observedObjects.erase(object) == 0)
    return;
  // The views showing that graph, or observed through it (a view may have
  // moved to another graph on its own already).  The dying object is only
  // compared, never used: its properties are gone by now.  A property
  // matches no view.
  auto isIt = [object](tlp::Graph *graph) {
    return graph != nullptr && static_cast<tlp::Observable *>(graph) == object;
  };
  // Views are collected first and closed later, because closing changes the list of windows being
  // walked.
  std::vector<tlp::View *> toClose;
  for (QWidget *widget : getWindows()) {
    tlp::View *view = getViewOfWidget(widget);
    if (view == nullptr)
      continue;
    auto recorded = observedViewGraphs.find(view);
    if (isIt(view->graph()) || (recorded != observedViewGraphs.end() && isIt(recorded->second)))
      toClose.push_back(view);
  }
  // Records of the dying graph are dropped as well, so that clearViewObserver() cannot find it
  // through them.
  for (auto it = observedViewGraphs.begin(); it != observedViewGraphs.end();)
    it = isIt(it->second) ? observedViewGraphs.erase(it) : std::next(it);
  for (tlp::View *view : toClose) {
    // The view is moved to the placeholder and drawn once, so that it shows an empty graph by the
    // time it is closed.
    setDataForView(view, placeholderGraph, tlp::DataSet());
    view->draw();
    closeView(view);
  }
}

void VelmoraVizViewManager::afterSetAttribute(tlp::Graph *graph, const std::string &name) {
  if (name != GRAPHNAMEATTRIBUTE || graph == nullptr)
    return;
  // Renaming a network retitles its window. Changes of other attributes, and graphs without a
  // mapped window, have no effect here.
  for (const auto &entry : networkViews) {
    if (static_cast<tlp::Graph *>(entry.first) != graph || entry.second == nullptr)
      continue;
    setWindowTitleOfView(entry.second,
                         QString::fromStdString(stringAttribute(graph, GRAPHNAMEATTRIBUTE)));
  }
}

// ------------------------------------------------------------ base class hooks

tlp::View *VelmoraVizViewManager::createView(const std::string &name, tlp::Graph *graph,
                                             tlp::DataSet dataSet, bool forceWidgetSize,
                                             const QRect &rect, bool maximized) {
  // The base class creates the view and its window. Contrast and observation are added here, so
  // restored windows get them in the same way as new ones.
  tlp::View *view = tlp::ControllerViewsManager::createView(name, graph, dataSet, forceWidgetSize,
                                                            rect, maximized);
  if (view != nullptr) {
    if (name == METABOLICNETWORKVIEW)
      contrastLabelsWithBackground(view);
    initViewObserver(view);
  }
  return view;
}

bool VelmoraVizViewManager::windowActivated(QWidget *widget) {
  if (restoringWindows) {
    // Following a window moves its view's settings into the panel, and
    // those of the window followed before back: done once, for the window
    // active at the end.
    activationWaiting = true;
    // Later activations overwrite earlier ones, so only the last window is followed when restoring
    // ends.
    waitingActivation = widget;
    return true;
  }
  // The base class is told first, so that the current view asked for next is the one of this
  // window. Without a widget the controller is told that no view is current.
  tlp::ControllerViewsManager::windowActivated(widget);
  if (controller != nullptr)
    controller->currentViewChanged(widget != nullptr ? getCurrentView() : nullptr);
  return true;
}

bool VelmoraVizViewManager::changeInteractor(QAction *action) {
  QWidget *configurationWidget = nullptr;
  // When the base class refuses the action, the controller's interactor panel keeps its present
  // widget.
  if (!tlp::ControllerViewsManager::changeInteractor(action, &configurationWidget))
    return false;
  if (controller != nullptr)
    controller->changeInteractorWidget(configurationWidget);
  return true;
}

void VelmoraVizViewManager::widgetWillBeClosed(QObject *object) {
  if (object == nullptr)
    return;
  // Observers are released while the view can still be found through its widget.
  clearObservers();
  tlp::View *view = getViewOfWidget(qobject_cast<QWidget *>(object));
  if (view != nullptr) {
    // The closed view is forgotten wherever it is kept, so a later request creates a new window
    // instead of using a dead pointer. The whole map is searched because several networks can lead
    // to the same view.
    if (view == informationView)
      informationView = nullptr;
    else if (view == molecularView)
      molecularView = nullptr;
    else
      for (auto it = networkViews.begin(); it != networkViews.end();)
        it = it->second == view ? networkViews.erase(it) : std::next(it);
  }
  tlp::ControllerViewsManager::widgetWillBeClosed(object);
  // The windows that remain are observed again, since clearObservers() released theirs too.
  initObservers();
}

// ---------------------------------------------------------- saved window state

tlp::DataSet VelmoraVizViewManager::getState() const {
  tlp::DataSet state;
  QList<QWidget *> windows = getWindows();
  for (int i = 0; i < windows.size(); ++i) {
    QWidget *widget = windows[i];
    tlp::View *view = getViewOfWidget(widget);
    if (view == nullptr)
      continue;
    // Position and size belong to the frame around the widget; a widget without a parent stands
    // for itself.
    QWidget *frame = widget->parentWidget() ? widget->parentWidget() : widget;
    QRect geometry = frame->geometry();
    tlp::DataSet window;
    // This entry must be the first one set: restoreWindows() takes the key of the first entry as
    // the name of the view plug-in.
    window.set(getNameOfView(view), view->state());
    tlp::Graph *graph = view->graph();
    // An id of 0 stands for a view without a graph.
    window.set("id", graph != nullptr ? graph->getId() : 0u);
    window.set("x", geometry.left());
    window.set("y", geometry.top());
    // QRect's right edge is left + width - 1, hence the added 1: a left of 10 and a right of 109
    // give a width of 100.
    window.set("width", geometry.right() - geometry.left() + 1);
    window.set("height", geometry.bottom() - geometry.top() + 1);
    window.set("maximized", frame->isMaximized());
    window.set("name", widget->windowTitle().toStdString());
    std::ostringstream key;
    // The number is the window's index, so windows without a view leave gaps, as in "view0",
    // "view2".
    key << "view" << i;
    state.set(key.str(), window);
  }
  return state;
}

void VelmoraVizViewManager::restoreState(tlp::Graph *root, const tlp::DataSet &state) {
  // While this is set, windowActivated() only notes the window. It is cleared before the noted
  // activation is replayed, which would otherwise be put off again.
  restoringWindows = true;
  activationWaiting = false;
  const QStringList freshScenes = restoreWindows(root, state);
  restoringWindows = false;
  if (activationWaiting) {
    activationWaiting = false;
    windowActivated(waitingActivation.data());
  }
  // Damaged drawings are gathered into one message after all windows are open, instead of a dialog
  // for each.
  if (!freshScenes.isEmpty())
    vvplatform::CriticalMessage::show(
        mainWindowFacade.getParentWidget(), tr("Saved drawings not used"),
        tr("The drawing saved for \"%1\" is damaged: it is opened with a fresh drawing of "
           "its graph.")
            .arg(freshScenes.join("\", \"")));
}

QStringList VelmoraVizViewManager::restoreWindows(tlp::Graph *root, const tlp::DataSet &state) {
  tlp::Graph *graph = nullptr;
  QStringList freshScenes; // windows whose saved scene Tulip would not read back
  for (const std::pair<std::string, tlp::DataType *> &entry : state.getValues()) {
    // The type is checked before the cast below, which would read foreign memory as a DataSet if
    // the entry held another type. A wrong entry is logged and the remaining windows are still
    // restored.
    if (entry.second == nullptr ||
        entry.second->getTypeName() != std::string(typeid(tlp::DataSet).name())) {
      std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " the entry \"" << entry.first
                << "\" describes no window" << std::endl;
      continue;
    }
    const tlp::DataSet &window = *static_cast<tlp::DataSet *>(entry.second->value);
    std::string viewName;
    tlp::DataSet settings;
    // Only the first entry is looked at: its key names the view plug-in and its value holds the
    // settings. An empty window description leaves the name empty and is skipped.
    for (const std::pair<std::string, tlp::DataType *> &first : window.getValues()) {
      viewName = first.first;
      GraphMemento::readDataSet(window, viewName, settings);
      break;
    }
    if (viewName.empty())
      continue;

    // A non-zero id is searched below the root, and an unknown one falls back to the root. Without
    // a usable id the graph of the previous window is kept: after a window with a found id 5, one
    // with id 0 opens on graph 5 as well.
    unsigned int id = 0;
    if (GraphMemento::readUnsignedInt(window, "id", id) && id != 0) {
      graph = root != nullptr ? root->getDescendantGraph(id) : nullptr;
      if (graph == nullptr)
        graph = root;
    } else if (graph == nullptr) {
      // No usable id and no previous window: the document's root.
      graph = root;
    }

    int x = 0, y = 0, width = 0, height = 0;
    QRect rect(0, 0, 0, 0); // missing geometry: the default window size
    // All four values are needed; if one is missing, the rectangle stays empty and the others are
    // ignored.
    if (GraphMemento::readInt(window, "x", x) && GraphMemento::readInt(window, "y", y) &&
        GraphMemento::readInt(window, "width", width) &&
        GraphMemento::readInt(window, "height", height))
      rect = QRect(x, y, width, height);
    bool maximized = false;
    GraphMemento::readBool(window, "maximized", maximized);
    std::string title;
    GraphMemento::readString(window, "name", title);

    // Tulip's scene reader trusts its input: a damaged scene gives way to a
    // fresh one.
    std::string scene, why;
    // A scene is refused when it is not text or does not pass the check; settings without a scene
    // go through unchanged.
    if (settings.exists("scene") && (!GraphMemento::readString(settings, "scene", scene) ||
                                     !vvplatform::checkSceneXml(scene, &why))) {
      std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " the saved scene of \"" << title
                << "\" is not used: " << (why.empty() ? std::string("it is no text") : why)
                << std::endl;
      // Only the scene is taken out, so the view still receives its other saved settings.
      settings.remove("scene");
      freshScenes << QString::fromStdString(title.empty() ? viewName : title);
    }

    tlp::View *view = createView(viewName, graph, settings, true, rect, maximized);
    // A view that cannot be created, for instance because its plug-in is absent, does not stop the
    // windows after it.
    if (view == nullptr)
      continue;
    setWindowTitleOfView(view, QString::fromStdString(title));

    // The restored Information View and molecule view are the single ones
    // again, so that later requests reuse them.
    if (viewName == DOCUMENTVIEW && informationView == nullptr) {
      // Only the first restored view of each kind takes the single slot; further ones stay open as
      // ordinary windows. Network views are not mapped here: reconnectNetworkToViews() does that
      // for a given network.
      informationView = view;
      connectInformationView(view);
    } else if (viewName == MOLECULARVIEW && molecularView == nullptr) {
      molecularView = view;
    }
  }
  return freshScenes;
}
