/*
 * Passes the document's data to the dock's panels and routes their filter controls to the two
 * trees. A null network disables the whole tab widget, and the node display works on the graph
 * handed over by setRootGraph. Configuration widgets are only borrowed: interactor widgets are
 * swapped inside one layout, while view widgets become pages that go back to their windows at the
 * next change of view. A mode switch takes the advanced page out or puts it back without
 * destroying it.
 */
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
#include "ViewWindow.h"

VelmoraVizDockWidget::VelmoraVizDockWidget(QWidget *parent)
    : QWidget(parent), noConfigurationWidgetLabel(nullptr), preferences(nullptr) {
  // setupUi creates the child widgets that the rest of the class uses, so it must run before any
  // of them is touched.
  setupUi(this);
  addChild(dataSetsWidget);
  addChild(captureVideoWidget);
  noConfigurationWidgetLabel =
      new QLabel(tr("No configuration widget for this interactor"), this);
  // The label is in no layout yet, so unhidden it would appear over the panel's top left corner.
  noConfigurationWidgetLabel->hide();
  propertiesWidget->setDisplayMode(tlp::NODE);
  propertiesWidget->setDisplayAllProperties(false);
  // findChild returns null when there is no item view inside, and the edit triggers are then left
  // alone.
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

// Null is a valid argument: it is passed on to the three widgets too, so they also learn that the
// network is gone.
void VelmoraVizDockWidget::setMetabolicNetwork(MetabolicNetworkGraphRoot *network) {
  tabWidget->setEnabled(network != nullptr);
  networkElementNumberWidget->setNetwork(network);
  pathwayTreeWidget->setNetwork(network);
  scopesTreeWidget->setNetwork(network);
}

std::string VelmoraVizDockWidget::currentScopeName() const {
  return scopesTreeWidget->getCurrentSelectedScope();
}

void VelmoraVizDockWidget::switchToSimpleModeActions() {
  const int index = tabWidget->indexOf(advancedEditorTab);
  // removeTab does not delete the page, so advancedEditorTab stays valid and can be added again
  // later.
  if (index != -1)
    tabWidget->removeTab(index);
}

void VelmoraVizDockWidget::switchToAdvancedModeActions() {
  if (tabWidget->indexOf(advancedEditorTab) == -1)
    tabWidget->addTab(advancedEditorTab, tr("Advanced options"));
}

// The two keys must stay the same as those written by getState, or a saved project loses that part
// of its state.
void VelmoraVizDockWidget::restoreState(tlp::Graph *root, const tlp::DataSet &state) {
  tlp::DataSet scopes;
  GraphMemento::readDataSet(state, "scopesTreeWidget", scopes);
  tlp::DataSet dataSets;
  GraphMemento::readDataSet(state, "dataSetsWidget", dataSets);
  scopesTreeWidget->restoreState(root, scopes);
  dataSetsWidget->restoreState(root, dataSets);
}

tlp::DataSet VelmoraVizDockWidget::getState() const {
  tlp::DataSet state;
  state.set("scopesTreeWidget", scopesTreeWidget->getState());
  state.set("dataSetsWidget", dataSetsWidget->getState());
  return state;
}

void VelmoraVizDockWidget::filterTrigerred(bool on) {
  // A radio button switched off sends clicked too: only the one switched on acts.
  if (!on)
    return;
  // sender() is set only while a signal is being delivered, so a direct call of this slot matches
  // no button and changes nothing. Both trees get the same filter, which keeps them consistent.
  QRadioButton *button = qobject_cast<QRadioButton *>(sender());
  if (button == allElementsRadioButton) {
    pathwayTreeWidget->setNodeFilter(MetabolicTreeWidget::ALL_ELEMENTS);
    scopesTreeWidget->setNodeFilter(MetabolicTreeWidget::ALL_ELEMENTS);
  } else if (button == selectedElementsRadioButton) {
    pathwayTreeWidget->setNodeFilter(MetabolicTreeWidget::SELECTED_ELEMENTS);
    scopesTreeWidget->setNodeFilter(MetabolicTreeWidget::SELECTED_ELEMENTS);
  }
}

// Unlike the radio buttons, a check box acts on both switches: on is passed through, so unchecking
// hides what checking shows. The box is found through sender(), so this too works only as a
// connected slot.
void VelmoraVizDockWidget::elementsFilterTrigerred(bool on) {
  QCheckBox *box = qobject_cast<QCheckBox *>(sender());
  if (box == displayPathwayCheckBox) {
    pathwayTreeWidget->setDisplayClusters(on);
    scopesTreeWidget->setDisplayClusters(on);
  } else if (box == displayCompoundsCheckBox) {
    pathwayTreeWidget->setDisplayElementType(VelmoraViz::COMPOUND, on);
    scopesTreeWidget->setDisplayElementType(VelmoraViz::COMPOUND, on);
  } else if (box == displayReactionCheckBox) {
    pathwayTreeWidget->setDisplayElementType(VelmoraViz::REACTION, on);
    scopesTreeWidget->setDisplayElementType(VelmoraViz::REACTION, on);
  }
}

void VelmoraVizDockWidget::setInteractorConfigurationWidget(QWidget *widget) {
  QLayout *layout = interactorConfigurationWidgetTab->layout();
  // Deleting a layout item frees the item, not its widget. The former widget is therefore only
  // hidden and can be passed in again later.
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

// Gives back the pages of the former view first, then adds those of the new one. A null view stops
// after the first half and leaves no view page.
void VelmoraVizDockWidget::setViewConfigurationWidgets(tlp::View *view) {
  for (const ShownConfigurationWidget &shown : viewConfigurationWidgets) {
    // A widget its view deleted, or its window took back, has left the tab
    // widget already.
    QWidget *widget = shown.widget.data();
    if (widget == nullptr)
      continue;
    // The index is looked up afresh for each widget because every removeTab shifts the pages
    // behind it: with pages at 1 and 2, removing 1 moves the other to 1.
    const int index = advancedEditorTabWidget->indexOf(widget);
    if (index == -1)
      continue;
    advancedEditorTabWidget->removeTab(index);
    // Back to the window of its view, which holds it while no panel shows it.
    if (shown.window != nullptr) {
      shown.window->holdConfigurationWidget(widget);
    } else {
      // With no window to take it, the widget is hidden before it loses its parent, and it stays
      // alive without an owner here.
      widget->hide();
      widget->setParent(nullptr);
    }
  }
  viewConfigurationWidgets.clear();
  if (view == nullptr)
    return;
  vvplatform::ViewWindow *window = vvplatform::ViewWindow::ofView(view);
  for (QWidget *widget : view->configurationWidgets()) {
    if (widget == nullptr)
      continue;
    // Tulip 5.4 gives no page names: the widget's own title names its page.
    QString title = widget->windowTitle();
    if (title.isEmpty())
      title = widget->objectName();
    if (title.isEmpty())
      title = tr("View settings");
    advancedEditorTabWidget->addTab(widget, title);
    // The window is stored with the widget because the view itself may be gone when the page is
    // given back. Both are QPointers, which turn null if their object is deleted.
    viewConfigurationWidgets.push_back({widget, window});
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
    // Without preferences the property list from the previous call stays in place; only the title
    // prefix follows the new type.
    if (preferences != nullptr)
      propertiesWidget->setCurrentListedProperties(
          vectorStringtoQStringList(preferences->getCompoundProperties()));
    title = "Compound : ";
  } else if (type == VelmoraViz::REACTION) {
    if (preferences != nullptr)
      propertiesWidget->setCurrentListedProperties(
          vectorStringtoQStringList(preferences->getReactionProperties()));
    title = "Reaction : ";
  } else if (type == VelmoraViz::PATHWAY) {
    // A pathway node holds its name and id only.
    propertiesWidget->setCurrentListedProperties(
        QStringList() << QString::fromStdString(NAMEPROPERTY) << QString::fromStdString(IDPROPERTY));
    title = "Pathway : ";
  }
  tabWidget->setCurrentWidget(elementPropertiesTabWidget);
  propertiesWidget->setCurrentNode(graph, n);
  tlp::StringProperty *names = graph->getProperty<tlp::StringProperty>(NAMEPROPERTY);
  // The name is appended to the prefix, so a compound named "ATP" reads "Compound : ATP". A node
  // of none of the three types shows its name alone.
  if (names != nullptr)
    title += QString::fromStdString(names->getNodeStringValue(n));
  propertiesWidget->label->setText(title);
}
