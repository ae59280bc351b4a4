/*
 * Connects the data set tree, the property list and the player. The tree holds the current data
 * set; its dataSetSelectionChanged signal makes this widget fetch the graph from the manager and
 * hand it to the player. The tree's item selection is separate and only decides whose properties
 * are listed.
 */
#include "DataSetWidget.h"

#include "DataSetTimePoints.h"
#include "DataSetsManager.h"

#include <tulip/Graph.h>

DataSetWidget::DataSetWidget(QWidget *parent) : QWidget(parent), dataSetManager(nullptr) {
  setupUi(this);
  currentDataSetElementExpandableGroupBox->setTitle(tr("Data set properties"));
  currentDataSetElementExpandableGroupBox->setWidget(currentDataSetElementWidget);
  connect(addDataSetPushButton, SIGNAL(pressed()), dataSetsTreeWidget, SLOT(addNewDataset()));
  connect(dataSetsTreeWidget, SIGNAL(dataSetSelectionChanged()), this,
          SLOT(datasetSelectionChanged()));
  connect(dataSetsTreeWidget, SIGNAL(itemSelectionChanged()), this,
          SLOT(dataSetItemSelectionChanged()));
  addChild(dynamicGraphControllerWidget);
  dynamicGraphControllerWidget->setGraph(nullptr);
}

DataSetWidget::~DataSetWidget() {}

void DataSetWidget::setDataSetsManager(DataSetsManager *manager) {
  // The player is detached first, so that it does not keep a data set of the former manager during
  // the exchange.
  dynamicGraphControllerWidget->setGraph(nullptr);
  dataSetManager = manager;
  setEnabled(manager != nullptr);
  dataSetsTreeWidget->setDataSetManager(manager);
}

void DataSetWidget::switchToSimpleModeActions() {}

void DataSetWidget::switchToAdvancedModeActions() {}

namespace {
// The time point the Data Player showed, whose sizes and colours the nodes
// keep in the saved document.
const char *const TIME_POINT_KEY = "currentTimePoint";
} // namespace

void DataSetWidget::restoreState(tlp::Graph *root, const tlp::DataSet &state) {
  // The tree goes first: restoring it emits the signal that gives the player its graph, without
  // which there is no time point to show.
  dataSetsTreeWidget->restoreState(root, state);
  // The player starts on the first time point; the drawing shows the one
  // saved, so the player is put there too.
  std::string timePoint;
  if (GraphMemento::readString(state, TIME_POINT_KEY, timePoint))
    dynamicGraphControllerWidget->showTimePoint(timePoint);
}

tlp::DataSet DataSetWidget::getState() const {
  tlp::DataSet state = dataSetsTreeWidget->getState();
  const std::string timePoint = dynamicGraphControllerWidget->currentTimePoint();
  // Added to the tree's own state, so both share one DataSet and their keys must stay different.
  if (!timePoint.empty())
    state.set(TIME_POINT_KEY, timePoint);
  return state;
}

void DataSetWidget::datasetSelectionChanged() {
  const std::string &name = dataSetsTreeWidget->getCurrentDataSetName();
  tlp::Graph *dataSet = nullptr;
  if (dataSetManager != nullptr && dataSetManager->isDataSet(name))
    dataSet = dataSetManager->getDataSetGraph(name);
  // A name the manager does not list leaves the player with a null graph.
  dynamicGraphControllerWidget->setGraph(dataSet);
}

void DataSetWidget::dataSetItemSelectionChanged() {
  const QList<QTreeWidgetItem *> selected = dataSetsTreeWidget->selectedItems();
  if (selected.isEmpty()) {
    updatePropertiesWidgetWithDatasetGraph(nullptr);
    return;
  }
  // Only the first selected item counts. The climb leads from a node item to its data set, so a
  // node under "a" lists the properties of "a".
  QTreeWidgetItem *item = selected.first();
  while (item->parent() != nullptr)
    item = item->parent();
  tlp::Graph *dataSet = dataSetManager != nullptr
                            ? dataSetManager->getDataSetGraph(item->text(0).toStdString())
                            : nullptr;
  updatePropertiesWidgetWithDatasetGraph(dataSet);
}

void DataSetWidget::updatePropertiesWidgetWithDatasetGraph(tlp::Graph *dataSet) {
  dataSetPropertiesListWidget->clear();
  if (dataSet == nullptr)
    return;
  // In the data's own order (Tulip lists properties by name).
  for (const std::string &name : orderedLocalPropertyNames(dataSet))
    dataSetPropertiesListWidget->addItem(QString::fromStdString(name));
}
