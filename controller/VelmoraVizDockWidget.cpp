#include "VelmoraVizDockWidget.h"

#include <QCheckBox>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QRadioButton>

#include <tulip/Graph.h>
#include <tulip/IntegerProperty.h>
#include <tulip/StringProperty.h>
#include <tulip/View.h>

#include "MetabolicNetworkGraphRoot.h"
#include "QtHelpers.h"
#include "VelmoraVizConstants.h"
#include "VelmoraVizElementPropertiesWidget.h"
#include "VelmoraVizPropertyDialog.h"
#include "DataSetWidget.h"

VelmoraVizDockWidget::VelmoraVizDockWidget(QWidget *parent)
    : QWidget(parent), noConfigurationWidgetLabel(nullptr), preferences(nullptr) {
  setupUi(this);
  addChild(dataSetsWidget);
  addChild(captureVideoWidget);
  noConfigurationWidgetLabel =
      new QLabel(tr("No configuration widget for this interactor"), this);
  noConfigurationWidgetLabel->hide();
  propertiesWidget->setDisplayMode(tlp::NODE);
  propertiesWidget->setDisplayAllProperties(false);
  if (propertiesWidget->findChild<QAbstractItemView *>() != nullptr)
    propertiesWidget->findChild<QAbstractItemView *>()->setEditTriggers(
        QAbstractItemView::DoubleClicked);
  captureVideoWidget->setTimestampBetweenEachFrames(25);
}

VelmoraVizDockWidget::~VelmoraVizDockWidget() {}

void VelmoraVizDockWidget::setPreferences(VelmoraVizPropertyDialog *dialog) {
  preferences = dialog;
}

void VelmoraVizDockWidget::setDataSetManager(DataSetsManager *manager) {
  dataSetsWidget->setDataSetsManager(manager);
}

void VelmoraVizDockWidget::setRootGraph(tlp::Graph *graph) {
  propertiesWidget->setGraph(graph);
}

void VelmoraVizDockWidget::setMetabolicNetwork(MetabolicNetworkGraphRoot *network) {
  tabWidget->setEnabled(network != nullptr);
  networkElementNumberWidget->setNetwork(network);
}

std::string VelmoraVizDockWidget::currentScopeName() const {
  return std::string();
}

void VelmoraVizDockWidget::switchToSimpleModeActions() {
  const int index = tabWidget->indexOf(advancedEditorTab);
  if (index != -1)
    tabWidget->removeTab(index);
}

void VelmoraVizDockWidget::switchToAdvancedModeActions() {
  if (tabWidget->indexOf(advancedEditorTab) == -1)
    tabWidget->addTab(advancedEditorTab, tr("Advanced options"));
}

void VelmoraVizDockWidget::restoreState(tlp::Graph *root, const tlp::DataSet &state) {
  tlp::DataSet scopes;
  GraphMemento::readDataSet(state, "scopesTreeWidget", scopes);
  tlp::DataSet dataSets;
  GraphMemento::readDataSet(state, "dataSetsWidget", dataSets);
  dataSetsWidget->restoreState(root, dataSets);
}

tlp::DataSet VelmoraVizDockWidget::getState() const {
  tlp::DataSet state;
  state.set("scopesTreeWidget", tlp::DataSet());
  state.set("dataSetsWidget", dataSetsWidget->getState());
  return state;
}

void VelmoraVizDockWidget::filterTrigerred(bool on) {
  if (!on)
    return;
}

void VelmoraVizDockWidget::elementsFilterTrigerred(bool) {}

void VelmoraVizDockWidget::setInteractorConfigurationWidget(QWidget *widget) {
  QLayout *layout = interactorConfigurationWidgetTab->layout();
  while (layout->count() > 0) {
    QLayoutItem *item = layout->takeAt(0);
    if (item->widget() != nullptr)
      item->widget()->hide();
    delete item;
  }
  QWidget *shown = widget != nullptr ? widget : noConfigurationWidgetLabel;
  layout->addWidget(shown);
  shown->show();
}

void VelmoraVizDockWidget::setViewConfigurationWidgets(tlp::View *view) {
  for (QWidget *widget : viewConfigurationWidgets) {
    const int index = advancedEditorTabWidget->indexOf(widget);
    if (index != -1)
      advancedEditorTabWidget->removeTab(index);
  }
  viewConfigurationWidgets.clear();
  if (view == nullptr)
    return;
  for (QWidget *widget : view->configurationWidgets()) {
    if (widget == nullptr)
      continue;
    advancedEditorTabWidget->addTab(widget, widget->windowTitle());
    viewConfigurationWidgets.push_back(widget);
  }
}

void VelmoraVizDockWidget::displayPropertiesForNode(tlp::node n) {
  tlp::Graph *graph = propertiesWidget->getGraph();
  if (graph == nullptr)
    return;
  tlp::IntegerProperty *types = graph->getProperty<tlp::IntegerProperty>(ELEMENT_TYPE_PROPERTY);
  const int type = types != nullptr ? types->getNodeValue(n) : 0;
  QString title;
  if (type == VelmoraViz::COMPOUND) {
    if (preferences != nullptr)
      propertiesWidget->setCurrentListedProperties(
          vectorStringtoQStringList(preferences->getCompoundProperties()));
    title = "Compound : ";
  } else if (type == VelmoraViz::REACTION) {
    if (preferences != nullptr)
      propertiesWidget->setCurrentListedProperties(
          vectorStringtoQStringList(preferences->getReactionProperties()));
    title = "Reaction : ";
  }
  tabWidget->setCurrentWidget(elementPropertiesTabWidget);
  propertiesWidget->setCurrentNode(graph, n);
  tlp::StringProperty *names = graph->getProperty<tlp::StringProperty>(NAMEPROPERTY);
  if (names != nullptr)
    title += QString::fromStdString(names->getNodeStringValue(n));
  propertiesWidget->label->setText(title);
}
