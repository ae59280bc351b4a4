/*
 * Rebuilds a two-column property table for one node or edge and keeps it current by listening to
 * the graph and to the properties shown. setCurrentNode and setCurrentEdge choose the element and
 * call updateTable, which drops the old property listeners and lets fillRow write each row and
 * register its property. treatEvent turns later changes into one delayed refresh through
 * scheduleRefresh, and the deletion of the element or graph into setGraphInternal, which forgets
 * the element. An entry in watchedProperties stands for a registered listener, so the two must
 * change together.
 */
#include "VelmoraVizElementPropertiesWidget.h"

#include "TulipTableItemDelegateAdvanced.h"
#include "TulipText.h"
#include "VelmoraVizConstants.h"
#include "VelmoraVizTableWidget.h"

#include <QHeaderView>
#include <QTimer>

#include <tulip/Graph.h>
#include <tulip/PropertyInterface.h>

#include <memory>
#include <string>
#include <vector>

namespace {

const char *const NO_ELEMENT_TEXT = "No element selected";

bool isNodeListProperty(const std::string &name) {
  return name == LISTOFREACTANTSPROPERTY || name == LISTOFPRODUCTSPROPERTY;
}

// Takes ownership of the iterator and drains it into a vector, so that no iteration over the
// graph's properties is still open while the rows are filled.
std::vector<std::string> propertyNames(tlp::Iterator<std::string> *it) {
  std::unique_ptr<tlp::Iterator<std::string>> owned(it);
  std::vector<std::string> names;

  while (owned->hasNext())
    names.push_back(owned->next());

  return names;
}

} // namespace

VelmoraVizElementPropertiesWidget::VelmoraVizElementPropertiesWidget(QWidget *parent)
    : QWidget(parent), displayMode(tlp::NODE), currentNode(), currentEdge(), nodeDisplayed(false),
      edgeDisplayed(false), displayAllProperties(true), graph(nullptr), namesProperty(nullptr),
      refreshPending(false) {
  setupUi(this);
  // Must follow setupUi, because it writes to the label and the table that setupUi creates.
  setGraph(nullptr);
  setColumnTitles();
  displayAllProperties = true;
  propertyTable->setSelectionMode(QAbstractItemView::NoSelection);
  propertyTable->verticalHeader()->hide();
  // Rows fit their cells (one line per element of a list), not the style's
  // taller minimum row.
  propertyTable->verticalHeader()->setMinimumSectionSize(
      tlpInt::TulipTableItemDelegateAdvanced::LINE_HEIGHT);
  propertyTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

VelmoraVizElementPropertiesWidget::~VelmoraVizElementPropertiesWidget() {
  // The properties and the graph can outlive the panel, so both kinds of registration are undone
  // before it goes.
  unwatchProperties();

  if (graph)
    graph->removeListener(this);

  graph = nullptr;
}

void VelmoraVizElementPropertiesWidget::setColumnTitles() {
  const QString titles[2] = {"Property", "Value"};

  for (int column = 0; column < 2; ++column) {
    // An existing header item is reused and only its text changes, so this can be called again
    // after each change of graph.
    QTableWidgetItem *header = propertyTable->horizontalHeaderItem(column);

    if (header)
      header->setData(Qt::DisplayRole, titles[column]);
    else
      propertyTable->setHorizontalHeaderItem(column, new QTableWidgetItem(titles[column]));
  }
}

void VelmoraVizElementPropertiesWidget::setGraphInternal(tlp::Graph *newGraph) {
  // A graph kept (the shown node deleted) stays observed as it is.
  if (graph && graph != newGraph)
    graph->removeListener(this);

  unwatchProperties();
  nodeDisplayed = false;
  edgeDisplayed = false;
  // Remembered so that the test at the end can tell a new graph from a kept one: when both are the
  // same, the listener is neither removed above nor added a second time.
  tlp::Graph *previous = graph;
  graph = newGraph;
  label->setText(NO_ELEMENT_TEXT);
  // In list mode updateTable does not add rows, so after this the table stays empty until a
  // property list is set again.
  propertyTable->setRowCount(0);

  if (graph && graph != previous)
    graph->addListener(this);
}

void VelmoraVizElementPropertiesWidget::setGraph(tlp::Graph *newGraph) {
  setGraphInternal(newGraph);
  propertyTable->setGraph(newGraph);
  setColumnTitles();
  updateElementTable();
}

void VelmoraVizElementPropertiesWidget::setDisplayMode(tlp::ElementType mode) {
  if (mode != tlp::NODE && mode != tlp::EDGE)
    return;

  // Both flags are dropped, so a change of mode shows no element until setCurrentNode or
  // setCurrentEdge is called, even if the other mode had one before.
  nodeDisplayed = false;
  edgeDisplayed = false;
  displayMode = mode;
  updateTable();
}

void VelmoraVizElementPropertiesWidget::setCurrentNode(tlp::Graph *g, tlp::node n) {
  // Has to come before the assignments below, since setGraphInternal clears both displayed flags
  // and resets the label.
  if (g != graph)
    setGraphInternal(g);

  displayMode = tlp::NODE;
  nodeDisplayed = true;
  currentNode = n;
  label->setText(QString("Node %1").arg(n.id));
  updateTable();
}

void VelmoraVizElementPropertiesWidget::setCurrentEdge(tlp::Graph *g, tlp::edge e) {
  if (g != graph)
    setGraphInternal(g);

  displayMode = tlp::EDGE;
  edgeDisplayed = true;
  currentEdge = e;
  label->setText(QString("Edge %1").arg(e.id));
  updateTable();
}

void VelmoraVizElementPropertiesWidget::setCurrentListedProperties(QStringList properties) {
  // The list goes to the kind of element currently in displayMode, so the mode has to be chosen
  // first; the list of the other kind is kept.
  if (displayMode == tlp::NODE)
    setNodeListedProperties(properties);
  else
    setEdgeListedProperties(properties);
}

void VelmoraVizElementPropertiesWidget::setNodeListedProperties(QStringList properties) {
  nodeListedProperties = properties;
  // The row count is set here because updateTable fills only rows that exist in list mode. Going
  // from 6 names to 4 removes the last two rows; going from 4 to 6 adds two empty ones to fill.
  propertyTable->setRowCount(nodeListedProperties.size());
  updateTable();
}

void VelmoraVizElementPropertiesWidget::setEdgeListedProperties(QStringList properties) {
  edgeListedProperties = properties;
  propertyTable->setRowCount(edgeListedProperties.size());
  updateTable();
}

void VelmoraVizElementPropertiesWidget::setDisplayAllProperties(bool visible) {
  // Only stores the choice; the table follows at the next updateTable.
  displayAllProperties = visible;
}

void VelmoraVizElementPropertiesWidget::updateElementTable() {
  // A default-constructed node or edge is invalid, so an element that was never set leads to an
  // empty table.
  bool valid = displayMode == tlp::NODE ? currentNode.isValid() : currentEdge.isValid();

  if (isElementDisplayed() && valid)
    updateTable();
  else
    clearTable();
}

void VelmoraVizElementPropertiesWidget::clearTable() {
  propertyTable->setRowCount(0);
}

void VelmoraVizElementPropertiesWidget::nodePropertyChanged(tlp::Graph *g, tlp::node n, QString,
                                                            QString) {
  // Refreshes at once, without the delay of scheduleRefresh. The name and value arguments are not
  // needed because updateTable reads the values again from the graph.
  if (displayMode == tlp::NODE && g == graph && n == currentNode)
    updateTable();
}

void VelmoraVizElementPropertiesWidget::edgePropertyChanged(tlp::Graph *g, tlp::edge e, QString,
                                                            QString) {
  if (displayMode == tlp::EDGE && g == graph && e == currentEdge)
    updateTable();
}

void VelmoraVizElementPropertiesWidget::fillRow(int row, const std::string &name) {
  QTableWidgetItem *nameItem = new QTableWidgetItem(tlpInt::fromTulipText(name));
  // Enabled alone leaves out the selectable and editable flags, so the name cannot be changed in
  // place.
  nameItem->setFlags(Qt::ItemIsEnabled);
  propertyTable->setItem(row, 0, nameItem);

  if (!graph->existProperty(name)) {
    // No value: a cell left from an earlier element or list would show a
    // value of another property.
    delete propertyTable->takeItem(row, 1);
    return;
  }

  tlp::PropertyInterface *property = graph->getProperty(name);
  // Registered on every fill, because updateTable has emptied the watched set just before.
  watchProperty(property);

  if (displayMode == tlp::NODE) {
    propertyTable->setTulipNodeItem(property, name, currentNode, row, 1);

    if (isNodeListProperty(name)) {
      // These cells show node names instead of the ids stored in the property, so their text also
      // depends on the "name" property. Watching it as well lets a renamed node refresh the list
      // although the list itself did not change.
      tlp::Graph *names = propertyTable->namesGraph(property);

      if (names && names->existProperty(NAMEPROPERTY)) {
        namesProperty = names->getProperty(NAMEPROPERTY);
        watchProperty(namesProperty);
      }
    }
  } else {
    propertyTable->setTulipEdgeItem(property, name, currentEdge, row, 1);
  }
}

void VelmoraVizElementPropertiesWidget::updateTable() {
  if (!graph)
    return;

  if (displayAllProperties) {
    unwatchProperties();
    // Emptied before the test below, so that in this mode a panel without an element shows no
    // rows.
    propertyTable->setRowCount(0);

    if (!isElementDisplayed())
      return;

    std::vector<std::string> names = propertyNames(graph->getLocalProperties());
    std::vector<std::string> inherited = propertyNames(graph->getInheritedProperties());
    // Local properties come first, then inherited ones: with 3 local and 2 inherited names the
    // table gets 5 rows, the inherited ones in rows 3 and 4.
    names.insert(names.end(), inherited.begin(), inherited.end());
    propertyTable->setRowCount(int(names.size()));

    for (size_t row = 0; row < names.size(); ++row)
      fillRow(int(row), names[row]);
  } else {
    if (!isElementDisplayed())
      return;

    // fillRow registers the listed properties again, so those no longer in the list stop causing
    // refreshes.
    unwatchProperties();
    const QStringList &list =
        displayMode == tlp::NODE ? nodeListedProperties : edgeListedProperties;

    for (int row = 0; row < list.size(); ++row) {
      if (row >= propertyTable->rowCount())
        continue;

      fillRow(row, tlpInt::toTulipText(list.at(row)));
    }
  }

  if (propertyTable->isVisible()) {
    propertyTable->setColumnWidth(1, propertyTable->horizontalHeader()->length() - 5 -
                                         propertyTable->columnWidth(0));
    propertyTable->resizeRowsToCells();
  }
}

void VelmoraVizElementPropertiesWidget::watchProperty(tlp::PropertyInterface *property) {
  // insert reports true only for a new entry, so a property met twice, such as "name" having its
  // own row and also naming the reactants, is registered once and matches the single removal in
  // unwatchProperties.
  if (watchedProperties.insert(property).second)
    property->addListener(this);
}

void VelmoraVizElementPropertiesWidget::unwatchProperties() {
  for (tlp::PropertyInterface *property : watchedProperties)
    property->removeListener(this);

  watchedProperties.clear();
  // namesProperty points to a watched property, so it must not outlast the set.
  namesProperty = nullptr;
}

void VelmoraVizElementPropertiesWidget::scheduleRefresh() {
  // While a refresh is pending, further events add nothing: ten value changes before the event
  // loop runs again cause one rebuild.
  if (refreshPending || !isElementDisplayed())
    return;

  refreshPending = true;
  // After the batch of changes under way, once for all of them.
  QTimer::singleShot(0, this, [this]() {
    // Reset before the rebuild, so that events raised during it can schedule another refresh.
    refreshPending = false;
    // The element may have been deleted since the refresh was scheduled, so the displayed state is
    // tested again here and the table is cleared if nothing is shown.
    updateElementTable();
  });
}

void VelmoraVizElementPropertiesWidget::delNode(tlp::Graph *g, tlp::node n) {
  // treatEvent passes the current graph, so setGraphInternal forgets the node but keeps the graph
  // and its listener. Deleting another node changes nothing.
  if (displayMode == tlp::NODE && n == currentNode)
    setGraphInternal(g);
}

void VelmoraVizElementPropertiesWidget::delEdge(tlp::Graph *g, tlp::edge e) {
  if (displayMode == tlp::EDGE && e == currentEdge)
    setGraphInternal(g);
}

void VelmoraVizElementPropertiesWidget::destroy(tlp::Graph *) {
  setGraphInternal(nullptr);
}

void VelmoraVizElementPropertiesWidget::treatEvent(const tlp::Event &event) {
  tlp::Observable *sender = event.sender();

  if (graph && sender == graph) {
    if (event.type() == tlp::Event::TLP_DELETE) {
      // The dying graph is not told anything more.
      tlp::Graph *dying = graph;
      graph = nullptr;
      destroy(dying);
      return;
    }

    const tlp::GraphEvent *graphEvent = dynamic_cast<const tlp::GraphEvent *>(&event);

    if (!graphEvent)
      return;

    switch (graphEvent->getType()) {
    case tlp::GraphEvent::TLP_DEL_NODE:
      delNode(graph, graphEvent->getNode());
      break;

    case tlp::GraphEvent::TLP_DEL_EDGE:
      delEdge(graph, graphEvent->getEdge());
      break;

    case tlp::GraphEvent::TLP_ADD_LOCAL_PROPERTY:
    case tlp::GraphEvent::TLP_AFTER_DEL_LOCAL_PROPERTY:
    case tlp::GraphEvent::TLP_ADD_INHERITED_PROPERTY:
    case tlp::GraphEvent::TLP_AFTER_DEL_INHERITED_PROPERTY:
      // A new or removed property can change which rows exist or have a value, whichever element
      // is shown.
      scheduleRefresh();
      break;

    default:
      break;
    }

    return;
  }

  tlp::PropertyInterface *property = dynamic_cast<tlp::PropertyInterface *>(sender);

  // Also drops events from senders that are not properties, or that the table no longer shows.
  if (!property || watchedProperties.count(property) == 0)
    return;

  if (event.type() == tlp::Event::TLP_DELETE) {
    // The entry goes without removeListener, and must go now: otherwise the next unwatchProperties
    // would call a method on a deleted property.
    watchedProperties.erase(property);

    if (property == namesProperty)
      namesProperty = nullptr;

    return;
  }

  const tlp::PropertyEvent *propertyEvent = dynamic_cast<const tlp::PropertyEvent *>(&event);

  if (!propertyEvent)
    return;

  switch (propertyEvent->getType()) {
  case tlp::PropertyEvent::TLP_AFTER_SET_NODE_VALUE:
    // A renamed reactant or product shows in the lists of the shown node.
    if (displayMode == tlp::NODE &&
        (propertyEvent->getNode() == currentNode || property == namesProperty))
      scheduleRefresh();

    break;

  case tlp::PropertyEvent::TLP_AFTER_SET_ALL_NODE_VALUE:
    // Every node received the value, the shown one included, so there is no node to compare.
    if (displayMode == tlp::NODE)
      scheduleRefresh();

    break;

  case tlp::PropertyEvent::TLP_AFTER_SET_EDGE_VALUE:
    if (displayMode == tlp::EDGE && propertyEvent->getEdge() == currentEdge)
      scheduleRefresh();

    break;

  case tlp::PropertyEvent::TLP_AFTER_SET_ALL_EDGE_VALUE:
    if (displayMode == tlp::EDGE)
      scheduleRefresh();

    break;

  default:
    break;
  }
}
