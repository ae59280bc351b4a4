#ifndef VELMORAVIZVIEWMANAGER_H
#define VELMORAVIZVIEWMANAGER_H

#include <map>
#include <memory>
#include <set>
#include <string>

#include <QPointer>
#include <QRect>
#include <QStringList>

#include <tulip/DataSet.h>
#include <tulip/Observable.h>

#include "ControllerViewsManager.h"
#include "GraphMemento.h"

namespace tlp {
class ColorProperty;
class GlMainView;
class Graph;
class View;
} // namespace tlp

class DrawableNetworkImpl;
class VelmoraVizController;

/**
 * The controller's keeper of view windows.
 *
 * Views are created by plug-in name in the host's workspace (through the
 * base class).  On top of that it keeps one "Metabolic Network View" per
 * drawable network (the whole network or one scope), a single Information
 * View ("Document View") and a single "MolecularView"; runs the network and
 * data-set view wizards; completes the settings of network views; observes
 * the graph and properties of every open view, so that views are redrawn
 * after each batch of changes and closed when their graph is destroyed;
 * follows the "name" of mapped networks in their window titles; tells the
 * controller when another window becomes active or another interactor is
 * chosen; and saves and restores the open windows ("viewManager" state).
 *
 * The controller may be null (no relays, no signal connections, no
 * preferences: edge size interpolation then defaults to false and the
 * network wizard uses the algorithm lists of the user's settings).
 */
class VelmoraVizViewManager : public tlp::ControllerViewsManager,
                              public tlp::Observable,
                              public GraphMemento {
  Q_OBJECT

public:
  explicit VelmoraVizViewManager(VelmoraVizController *controller);
  ~VelmoraVizViewManager() override;

  // Never a registered controller of its own: both do nothing.
  void setData(tlp::Graph *graph = nullptr, tlp::DataSet dataSet = tlp::DataSet()) override;
  void getData(tlp::Graph **graph, tlp::DataSet *dataSet) override;

  tlp::View *createView(const std::string &name, tlp::Graph *graph, tlp::DataSet dataSet,
                        bool forceWidgetSize = true, const QRect &rect = QRect(0, 0, 0, 0),
                        bool maximized = false) override;
  bool changeInteractor(QAction *action) override;
  using tlp::ControllerViewsManager::changeInteractor;

  // The network's "Metabolic Network View", created on first request (titled
  // by the graph's "name", connected to the controller's elementSelected),
  // else given the graph and settings.  Null when the view cannot be made.
  tlp::View *getNetworkView(tlp::Graph *graph, const tlp::DataSet &dataSet,
                            DrawableNetworkImpl *network, const QRect &rect);
  // The Information View, created on first request on graph.
  tlp::View *getInformationView(tlp::Graph *graph, const QRect &rect);
  // The molecule view, created on first request, else given graph and
  // settings; titled title.
  tlp::View *getMolecularView(tlp::Graph *graph, const tlp::DataSet &dataSet,
                              const std::string &title, const QRect &rect);
  tlp::View *getInformationViewIfAny() const {
    return informationView;
  }
  tlp::View *getMolecularViewIfAny() const {
    return molecularView;
  }

  // Runs the network-view wizard on the network; the view showing the
  // result, or null when cancelled.
  tlp::View *showNetwork(DrawableNetworkImpl *network);
  // Runs the data-set view wizard on the data-set graph; the new view, or
  // null when cancelled.
  tlp::View *showDataSet(tlp::Graph *dataSetGraph);

  // Gives the view the graph and settings (nothing for a view without window).
  void setDataForView(tlp::View *view, tlp::Graph *graph, const tlp::DataSet &dataSet);
  // A copy of dataSet with the network-view defaults added where missing.
  tlp::DataSet configurateDataSetForMetabolicNetworkView(const tlp::DataSet &dataSet) const;
  // Has the network view draw its labels (letters and their outline) white
  // on a dark background and black on a light one, as colour buttons write
  // their text (the labels' own colours are left in the graph).  Done
  // whenever a network view gets its graph and settings.
  void contrastLabelsWithBackground(tlp::View *view);

  bool existViewForNetwork(DrawableNetworkImpl *network) const;
  tlp::GlMainView *retrieveViewForNetwork(DrawableNetworkImpl *network) const;
  DrawableNetworkImpl *getNetworkForView(tlp::View *view) const;
  bool isNetworkView(tlp::View *view) const;
  // After a restore: maps the network to the (last) window showing its
  // drawing graph or one of its descendants.
  void reconnectNetworkToViews(DrawableNetworkImpl *network);

  // Edge colour / size interpolation in every OpenGL view (no redraw).
  void setUseEdgeColorInterpolation(bool interpolate);
  void setUseEdgeSizeInterpolation(bool interpolate);

  void initViewObserver(tlp::View *view);
  void clearViewObserver(tlp::View *view);
  void initObservers();
  void clearObservers();

  tlp::Graph *getPlaceholderGraph() const {
    return placeholderGraph;
  }

  // Saved window state: "view<i>" per window holding a view.
  void restoreState(tlp::Graph *root, const tlp::DataSet &state) override;
  tlp::DataSet getState() const override;

public slots:
  bool windowActivated(QWidget *widget) override;
  void widgetWillBeClosed(QObject *object) override;

protected:
  // Observer side: a batch of changes (redraw), or a destruction.
  void treatEvents(const std::vector<tlp::Event> &events) override;
  // Listener side: the mapped networks' attribute changes and destruction.
  void treatEvent(const tlp::Event &event) override;

  void update();
  void observableDestroyed(tlp::Observable *object);
  void afterSetAttribute(tlp::Graph *graph, const std::string &name);

private:
  // While restoreState recreates the saved windows, each one shown becomes
  // active in turn: the activations wait here, and only the last is
  // followed, once the windows are all there.
  bool restoringWindows = false;
  bool activationWaiting = false;
  QPointer<QWidget> waitingActivation;

  // The windows of restoreState, made one by one; returns the titles of
  // those whose saved scene was damaged and gave way to a fresh one.
  QStringList restoreWindows(tlp::Graph *root, const tlp::DataSet &state);

  void connectNetworkView(tlp::View *view);
  void connectInformationView(tlp::View *view);
  void setWindowTitleOfView(tlp::View *view, const QString &title);
  void observeNetwork(DrawableNetworkImpl *network);
  bool edgeSizeInterpolationPreference() const;

  std::map<DrawableNetworkImpl *, tlp::View *> networkViews;
  VelmoraVizController *controller;
  tlp::View *informationView;
  tlp::View *molecularView;
  tlp::Graph *placeholderGraph;
  // The label colours of network views: white for every element, and black.
  std::unique_ptr<tlp::ColorProperty> lightLabels, darkLabels;
  // What initViewObserver registered on (graphs and properties), and the
  // graph each view was observed through.
  std::set<tlp::Observable *> observedObjects;
  std::map<tlp::View *, tlp::Graph *> observedViewGraphs;
};

#endif
