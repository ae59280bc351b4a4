#ifndef VELMORAVIZDOCKWIDGET_H
#define VELMORAVIZDOCKWIDGET_H

#include <string>
#include <vector>

#include <QPointer>
#include <QWidget>

#include <tulip/DataSet.h>
#include <tulip/Node.h>

#include "GraphMemento.h"
#include "SimpleAdvancedModeSwicthable.h"
#include "ui_VelmoraVizDockWidget.h"

class QLabel;
class DataSetsManager;
class MetabolicNetworkGraphRoot;
class VelmoraVizPropertyDialog;

namespace vvplatform {
class ViewWindow;
}

namespace tlp {
class Graph;
class View;
} // namespace tlp

/**
 * The content of the controller's dock "Info Editor": a tab widget (tabs at
 * the bottom) with the network navigation (name and counts, a button that
 * opens a network view, the pathway and scopes trees and their filters), the
 * element properties of the current compound or reaction, the data sets and,
 * in advanced mode only, the advanced options (the active interactor's and
 * the active view's configuration widgets and the video recorder).
 *
 * The tab widget is disabled while there is no network.  The panel is a Qt
 * child of the host's dock widget and outlives the controller, which empties
 * it when it is destroyed.  Its saved state holds the scopes tree's and the
 * data-set panel's states.
 */
class VelmoraVizDockWidget : public QWidget,
                             public Ui::MNDockWidget,
                             public SimpleAdvancedModeSwicthable,
                             public GraphMemento {
  Q_OBJECT

public:
  explicit VelmoraVizDockWidget(QWidget *parent = nullptr);
  ~VelmoraVizDockWidget() override;

  void setPreferences(VelmoraVizPropertyDialog *dialog);
  void setDataSetManager(DataSetsManager *manager);
  void setRootGraph(tlp::Graph *graph);
  void setMetabolicNetwork(MetabolicNetworkGraphRoot *network);

  /** Name of the scope selected in the scopes tree; empty when the network is. */
  std::string currentScopeName() const;

  /** The label shown in the "Interactor" page when an interactor has no widget. */
  QLabel *noInteractorConfigurationLabel() const {
    return noConfigurationWidgetLabel;
  }

  void restoreState(tlp::Graph *root, const tlp::DataSet &state) override;
  tlp::DataSet getState() const override;

public slots:
  void displayPropertiesForNode(tlp::node n);
  void setInteractorConfigurationWidget(QWidget *widget);
  void setViewConfigurationWidgets(tlp::View *view);
  void filterTrigerred(bool on);
  void elementsFilterTrigerred(bool on);

protected:
  void switchToSimpleModeActions() override;
  void switchToAdvancedModeActions() override;

private:
  QLabel *noConfigurationWidgetLabel;
  // The active view's configuration widgets shown in the "Advanced options"
  // pages, each with the window it is given back to.
  struct ShownConfigurationWidget {
    QPointer<QWidget> widget;
    QPointer<vvplatform::ViewWindow> window;
  };
  std::vector<ShownConfigurationWidget> viewConfigurationWidgets;
  VelmoraVizPropertyDialog *preferences;
};

#endif // VELMORAVIZDOCKWIDGET_H
