/*
 * Shows the data sets as a tree and turns double clicks and menu actions into calls on the
 * DataSetsManager. setDataSetManager supplies both the manager and the graph shown. The current
 * data set is kept as a name, and selectDataset changes it: it checks the name with the manager,
 * rebuilds the tree and then emits dataSetSelectionChanged. Work on the graph is bracketed by
 * holdObservers and unholdObservers, so that observers are told after the last change.
 */
#include "DataSetElementsTreeWidget.h"

#include "CurveGlyphConfigurationStrategy.h"
#include "DataSetsManager.h"
#include "HeatMapGlyphConfigurationStrategy.h"
#include "QtHelpers.h"
#include "VelmoraVizConstants.h"

#include <tulip/BooleanProperty.h>
#include <tulip/ColorProperty.h>
#include <tulip/Graph.h>
#include <tulip/StringProperty.h>

#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QSpinBox>
#include <QVBoxLayout>

#include <iostream>

namespace {
const char *SELECTED_DATASET_KEY = "selectedDatasetName";
} // namespace

DataSetElementsTreeWidget::DataSetElementsTreeWidget(QWidget *parent)
    : TulipTreeWidget(parent), dataSetManager(nullptr) {
  // The actions are made once and reused by every context menu, which lets
  // computeContextMenuAction recognise the choice by comparing pointers.
  selectAllElementsAction = new QAction(tr("Select all elements"), this);
  selectMostChangingElementsAction = new QAction(tr("Select most changing elements"), this);
  importDataSetAction = new QAction(tr("Import new data set"), this);
  removeDataSetAction = new QAction(tr("Remove dataset"), this);
  removeAllDataSetsAction = new QAction(tr("Remove all data sets"), this);
  glyphsMenu = new QMenu(tr("Glyphs"), this);
  restoreGlyphsAction = new QAction(tr("Restore original glyphs"), this);
  heatMapsAction = new QAction(tr("Display heat maps"), this);
  curvesAction = new QAction(tr("Display curves"), this);
  glyphsMenu->addAction(restoreGlyphsAction);
  glyphsMenu->addAction(heatMapsAction);
  glyphsMenu->addAction(curvesAction);
  connect(this, SIGNAL(doubleClicked(const QModelIndex &)), this,
          SLOT(modelIndexDoubleClicked(const QModelIndex &)));
  // A double click chooses the current data set, so it must not also open or close the item.
  setExpandsOnDoubleClick(false);
  header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
}

DataSetElementsTreeWidget::~DataSetElementsTreeWidget() {}

void DataSetElementsTreeWidget::setDataSetManager(DataSetsManager *manager) {
  dataSetManager = manager;
  setGraph(manager != nullptr ? manager->getDataSetsGraph() : nullptr);
}

QStringList DataSetElementsTreeWidget::getColumnList() {
  return QStringList() << tr("Id") << tr("Name") << tr("Type");
}

bool DataSetElementsTreeWidget::displayNode(tlp::Graph *g, tlp::node) {
  // Nodes appear only under their data sets.
  return g != graph;
}

static QString dataSetName(tlp::Graph *g) {
  std::string name;
  if (g != nullptr) {
    const tlp::DataSet &attributes = g->getAttributes();
    // The stored type is compared before the read, so an attribute of another type, like a null
    // graph, gives an empty name.
    if (attributes.getTypeName(GRAPHNAMEATTRIBUTE) == attributes.getTypeName<std::string>())
      attributes.get(GRAPHNAMEATTRIBUTE, name);
  }
  return QString::fromStdString(name);
}

QTreeWidgetItem *DataSetElementsTreeWidget::createGraphTreeItem(tlp::Graph *, tlp::Graph *g) {
  TulipGraphTreeItem *item = new TulipGraphTreeItem(g);
  const QString name = dataSetName(g);
  // This text is more than display: the double click, the menu actions, deleteItems and
  // encodeMimeData read it back as the data set's name. Another text here would break those
  // lookups.
  item->setText(0, name);
  // An empty current name means that none is current, so a data set without a name must not match
  // it and get the arrow.
  if (!currentDataSetName.empty() && name.toStdString() == currentDataSetName)
    item->setIcon(0, QIcon(":/go-next.png"));
  return item;
}

QTreeWidgetItem *DataSetElementsTreeWidget::createNodeTreeItem(tlp::Graph *, tlp::node n) {
  TulipNodeTreeItem *item = new TulipNodeTreeItem(n);
  if (graph == nullptr)
    return item;
  // Read through the "DataSets" graph: the root's properties unless it has
  // its own.
  if (tlp::StringProperty *ids = graph->getProperty<tlp::StringProperty>(IDPROPERTY))
    item->setText(0, QString::fromStdString(ids->getNodeValue(n)));
  if (tlp::ColorProperty *colors = graph->getProperty<tlp::ColorProperty>(VIEWCOLOR))
    item->setBackground(0, toQColor(colors->getNodeValue(n)));
  if (tlp::StringProperty *names = graph->getProperty<tlp::StringProperty>(NAMEPROPERTY))
    item->setText(1, QString::fromStdString(names->getNodeValue(n)));
  tlp::BooleanProperty *reactions = graph->getProperty<tlp::BooleanProperty>(ISREACTIONPROPERTY);
  // && binds tighter than ?:, so a missing property gives "Compound" as a false value does.
  item->setText(2, reactions != nullptr && reactions->getNodeValue(n) ? tr("Reaction")
                                                                       : tr("Compound"));
  return item;
}

void DataSetElementsTreeWidget::updateTreeWidget() {
  TulipTreeWidget::updateTreeWidget();
  expandGraphsItems();
  // Emitted by hand so that listeners, such as the property list of DataSetWidget, look at the
  // selection again after the rebuild.
  emit itemSelectionChanged();
}

void DataSetElementsTreeWidget::selectDataset(const std::string &name) {
  // A name the manager does not list becomes the empty name, which makes no data set current.
  currentDataSetName =
      (dataSetManager != nullptr && dataSetManager->isDataSet(name)) ? name : std::string();
  // The name has to be set before the rebuild, because createGraphTreeItem compares with it to
  // place the arrow. The signal comes last, as its listeners ask for the new name.
  updateTreeWidget();
  emit dataSetSelectionChanged();
}

void DataSetElementsTreeWidget::modelIndexDoubleClicked(const QModelIndex &index) {
  QTreeWidgetItem *item = itemFromIndex(index);
  if (item == nullptr || item->type() != TulipGraphTreeItem::ItemType)
    return;
  const std::string name = item->text(0).toStdString();
  // With "a" current, a double click on "a" passes the empty name and clears the choice; one on
  // "b" makes "b" current.
  selectDataset(name != currentDataSetName ? name : std::string());
}

void DataSetElementsTreeWidget::addNewDataset() {
  if (dataSetManager == nullptr)
    return;
  selectDataset(DataSetsManager::showCreateDataSetDialog(this, *dataSetManager));
}

// The strategy is used during the call and not kept, so callers may pass a local object.
void DataSetElementsTreeWidget::displayDataSetGlyphs(const std::string &name,
                                                     DataSetsGlyphConfigurationStrategy *strategy) {
  if (dataSetManager == nullptr)
    return;
  tlp::Observable::holdObservers();
  dataSetManager->showHeatMapGlyph(name, strategy);
  tlp::Observable::unholdObservers();
}

// Returns null without a graph or when the property has another type; select and
// selectMostChangingElements accept that and do nothing.
tlp::BooleanProperty *DataSetElementsTreeWidget::selectionProperty() const {
  if (graph == nullptr)
    return nullptr;
  tlp::BooleanProperty *selection = graph->getProperty<tlp::BooleanProperty>(VIEWSELECTION);
  if (selection == nullptr)
    std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " \"" << VIEWSELECTION
              << "\" is not a boolean property" << std::endl;
  return selection;
}

void DataSetElementsTreeWidget::select(const QList<QTreeWidgetItem *> &items, tlp::Graph *,
                                       tlp::BooleanProperty *selection) {
  if (selection == nullptr)
    return;
  // The new selection replaces the old one. A data set item then stands for all its nodes, and a
  // node chosen both alone and through its data set is just set twice.
  selection->setAllNodeValue(false);
  for (QTreeWidgetItem *item : items) {
    if (item->type() == TulipGraphTreeItem::ItemType) {
      if (tlp::Graph *g = static_cast<TulipGraphTreeItem *>(item)->getGraph())
        for (tlp::node n : g->nodes())
          selection->setNodeValue(n, true);
    } else if (item->type() == TulipNodeTreeItem::ItemType) {
      selection->setNodeValue(static_cast<TulipNodeTreeItem *>(item)->getNode(), true);
    }
  }
}

void DataSetElementsTreeWidget::selectMostChangingElements(TulipGraphTreeItem *item,
                                                           tlp::BooleanProperty *selection) {
  if (item == nullptr || selection == nullptr || dataSetManager == nullptr)
    return;
  tlp::Graph *dataSet = item->getGraph();
  QWidget *widget = new QWidget();
  QVBoxLayout *layout = new QVBoxLayout(widget);
  layout->addWidget(new QLabel(tr("Choose the maximum number of elements to select."), widget));
  QSpinBox *count = new QSpinBox(widget);
  count->setMinimum(1);
  count->setMaximum(50);
  count->setValue(5);
  layout->addWidget(count);
  if (showDialog(tr("Select the maximum number of elements."), widget, this)) {
    // Cleared only once the dialog is accepted, so cancelling keeps the old selection. Asking for
    // 5 in a data set of 3 nodes selects those 3.
    selection->setAllNodeValue(false);
    for (tlp::node n : dataSetManager->getMostChangingNodes(dataSet, count->value()))
      selection->setNodeValue(n, true);
  }
  // The spin box is a child of this widget and goes with it, so the count has to be read before
  // this point.
  delete widget;
}

void DataSetElementsTreeWidget::buildMenu(QTreeWidgetItem *item, QMenu *menu) {
  if (menu == nullptr)
    return;
  // The actions are shared between menus and keep their state, so these two are switched off first
  // and on again only for a data set item.
  heatMapsAction->setEnabled(false);
  curvesAction->setEnabled(false);
  const bool onDataSet = item != nullptr && item->type() == TulipGraphTreeItem::ItemType;
  if (onDataSet) {
    buildStandardElementMenu(menu, tr("DataSet : ") + item->text(0));
    QMenu *selectMenu = menu->addMenu(tr("Select..."));
    selectMenu->addAction(selectAllElementsAction);
    selectMenu->addAction(selectMostChangingElementsAction);
    heatMapsAction->setEnabled(true);
    curvesAction->setEnabled(true);
  }
  restoreGlyphsAction->setEnabled(true);
  menu->addMenu(glyphsMenu);
  menu->addSeparator();
  menu->addAction(importDataSetAction);
  menu->addSeparator();
  if (onDataSet)
    menu->addAction(removeDataSetAction);
  // Offered on node items and empty space too, as long as the manager lists a data set.
  if (dataSetManager != nullptr && dataSetManager->numberOfDataSets() > 0)
    menu->addAction(removeAllDataSetsAction);
}

void DataSetElementsTreeWidget::computeContextMenuAction(QTreeWidgetItem *item, QAction *action) {
  if (action == nullptr)
    return;
  const bool onDataSet = item != nullptr && item->type() == TulipGraphTreeItem::ItemType;
  const std::string itemName = item != nullptr ? item->text(0).toStdString() : std::string();
  if (action == selectAllElementsAction) {
    tlp::BooleanProperty *selection = selectionProperty();
    tlp::Observable::holdObservers();
    // Works on everything selected in the tree, not only on the item the menu was opened for.
    select(selectedItems(), graph, selection);
    tlp::Observable::unholdObservers();
  } else if (action == selectMostChangingElementsAction) {
    if (!onDataSet)
      return;
    tlp::BooleanProperty *selection = selectionProperty();
    tlp::Observable::holdObservers();
    selectMostChangingElements(static_cast<TulipGraphTreeItem *>(item), selection);
    tlp::Observable::unholdObservers();
  } else if (action == heatMapsAction) {
    HeatMapGlyphConfigurationStrategy strategy;
    displayDataSetGlyphs(itemName, &strategy);
  } else if (action == curvesAction) {
    CurveGlyphConfigurationStrategy strategy;
    displayDataSetGlyphs(itemName, &strategy);
  } else if (action == restoreGlyphsAction) {
    if (dataSetManager == nullptr)
      return;
    tlp::Observable::holdObservers();
    dataSetManager->hideHeatMapGlyph();
    tlp::Observable::unholdObservers();
  } else if (action == importDataSetAction) {
    addNewDataset();
  } else if (action == removeDataSetAction) {
    deleteItems(selectedItems());
  } else if (action == removeAllDataSetsAction) {
    if (dataSetManager == nullptr)
      return;
    // Making none current first lets DataSetWidget take the graph away from the player before the
    // manager deletes it.
    selectDataset(std::string());
    tlp::Observable::holdObservers();
    dataSetManager->removeAllDataSet();
    tlp::Observable::unholdObservers();
  }
}

void DataSetElementsTreeWidget::deleteItems(const QList<QTreeWidgetItem *> &items) {
  if (dataSetManager == nullptr)
    return;
  // Names first: making none current rebuilds the tree and its items.
  std::vector<std::string> names;
  for (QTreeWidgetItem *item : items)
    if (item != nullptr && item->type() == TulipGraphTreeItem::ItemType)
      names.push_back(item->text(0).toStdString());
  tlp::Observable::holdObservers();
  for (const std::string &name : names) {
    // As when all are removed, the player must let go of the current data set before its graph is
    // deleted.
    if (name == currentDataSetName)
      selectDataset(std::string());
    dataSetManager->removeDataSet(name, true);
  }
  tlp::Observable::unholdObservers();
}

// Node items and null give an empty list, so only data sets are encoded for a drag.
QStringList DataSetElementsTreeWidget::encodeMimeData(QTreeWidgetItem *item) const {
  QStringList strings;
  if (item != nullptr && item->type() == TulipGraphTreeItem::ItemType)
    strings << QStringLiteral("DataSet") << item->text(0);
  return strings;
}

void DataSetElementsTreeWidget::restoreState(tlp::Graph *, const tlp::DataSet &state) {
  std::string name;
  GraphMemento::readString(state, SELECTED_DATASET_KEY, name);
  // The manager has to know its data sets by now, since selectDataset turns a name it does not
  // list into no current data set. A name that was not read stays empty and has the same effect.
  selectDataset(name);
}

tlp::DataSet DataSetElementsTreeWidget::getState() const {
  tlp::DataSet state;
  state.set(SELECTED_DATASET_KEY, currentDataSetName);
  return state;
}
