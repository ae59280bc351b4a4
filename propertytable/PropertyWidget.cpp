/*
 * Lists the nodes or edges of a graph with their values of one property, and writes edited values
 * back. changeProperty() picks the graph and property, and update() rebuilds the rows from
 * listedElements(). Tulip events and our own writes go through scheduleRefresh(), which queues a
 * single refreshIfPending(). The refilling flag mutes cellChanged while rows are rebuilt, and
 * writingValue mutes the events of our own write. Pointers to observed objects are dropped as soon
 * as their delete event arrives.
 */
#include "PropertyWidget.h"
#include "TulipTableWidgetItem.h"
#include "TulipText.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QMenu>
#include <QMetaMethod>
#include <QScrollBar>
#include <QVBoxLayout>

#include <tulip/BooleanProperty.h>
#include <tulip/Graph.h>
#include <tulip/PropertyInterface.h>

namespace tlpInt {

namespace {
const char *const SELECTION_PROPERTY = "viewSelection";

void setHeaderText(QTableWidget *table, int column, const QString &text) {
  QTableWidgetItem *header = table->horizontalHeaderItem(column);

  if (header)
    header->setData(Qt::DisplayRole, text);
  else
    table->setHorizontalHeaderItem(column, new QTableWidgetItem(text));
}

// Accepts ASCII digits only: "12" passes, while "", "-1" and "1e3" do not.
bool isDecimal(const QString &text) {
  if (text.isEmpty())
    return false;

  for (const QChar &c : text) {
    if (c < '0' || c > '9')
      return false;
  }

  return true;
}
} // namespace

PropertyWidget::PropertyWidget(QWidget *parent, const char *name)
    : TulipTableWidget(parent, name), boundGraph(nullptr), scrollRow(0), showNodes(true),
      selectionOnly(false), propertiesEntryConnected(false), elementCount(0),
      shownProperty(nullptr), refilling(false), observedGraph(nullptr),
      observedProperty(nullptr), observedSelection(nullptr), refreshPending(false),
      writingValue(false) {
  resetBackColor1();
  resetBackColor2();
  setRowCount(0);
  setColumnCount(2);
  setHorizontalHeaderItem(0, new QTableWidgetItem("Id"));
  setHorizontalHeaderItem(1, new QTableWidgetItem(""));
  horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  horizontalHeader()->setStretchLastSection(true);
  connect(verticalScrollBar(), SIGNAL(valueChanged(int)), this, SLOT(scroll(int)));
  connect(this, SIGNAL(cellChanged(int, int)), this, SLOT(changePropertyValue(int, int)));
  setContextMenuPolicy(Qt::CustomContextMenu);
  connect(this, SIGNAL(customContextMenuRequested(const QPoint &)), this,
          SLOT(showContextMenu(const QPoint &)));
}

PropertyWidget::~PropertyWidget() {
  stopObserving();
}

// Replaces the whole set of observed objects. The old ones are released first, so observing the
// same graph or property again does not register the listener twice. The selection is listened to
// only while it decides which rows are shown.
void PropertyWidget::observe(tlp::Graph *graph, tlp::PropertyInterface *property) {
  stopObserving();
  observedGraph = graph;
  observedProperty = property;

  if (observedGraph)
    observedGraph->addListener(this);

  if (observedProperty)
    observedProperty->addListener(this);

  if (graph && property && selectionOnly && graph->existProperty(SELECTION_PROPERTY)) {
    observedSelection = graph->getProperty(SELECTION_PROPERTY);

    // When viewSelection is itself the shown property, it is already listened to; the null pointer
    // keeps stopObserving() from removing the listener twice.
    if (observedSelection != observedProperty)
      observedSelection->addListener(this);
    else
      observedSelection = nullptr;
  }
}

// Calls into the observed objects, so they must still exist. treatEvent() clears the pointer of a
// deleted object, and the null tests then skip it.
void PropertyWidget::stopObserving() {
  if (observedGraph)
    observedGraph->removeListener(this);

  if (observedProperty)
    observedProperty->removeListener(this);

  if (observedSelection)
    observedSelection->removeListener(this);

  observedGraph = nullptr;
  observedProperty = nullptr;
  observedSelection = nullptr;
}

// Goes back to observing the graph alone. The test avoids registering again when that is already
// the case.
void PropertyWidget::forgetProperty() {
  shownProperty = nullptr;

  if (observedGraph != boundGraph || observedProperty)
    observe(boundGraph, nullptr);
}

void PropertyWidget::setGraph(tlp::Graph *graph) {
  // Cleared before the table is touched: a cellChanged raised meanwhile then stores nothing, and
  // update() below adds no rows.
  shownProperty = nullptr;
  clearContents();
  setRowCount(0);
  setColumnCount(2);
  setHeaderText(this, 0, "Id");
  setHeaderText(this, 1, "Property");
  scrollRow = 0;
  boundGraph = graph;
  // Only the graph's destruction matters while no property is shown.
  observe(boundGraph, nullptr);
  update();
}

void PropertyWidget::changeProperty(tlp::Graph *graph, const std::string &name) {
  boundGraph = graph;
  shownProperty = nullptr;
  shownPropertyName = name;

  // A name the graph does not know leaves shownProperty null: the header shows the name over an
  // empty table.
  if (graph && graph->existProperty(name))
    shownProperty = graph->getProperty(name);

  observe(boundGraph, shownProperty);
  scrollRow = 0;
  refilling = true;
  clearContents();
  setRowCount(0);
  setColumnCount(2);
  refilling = false;
  setHeaderText(this, 0, "Id");
  setHeaderText(this, 1, fromTulipText(name));
  updateNbElements();
  update();
}

// Only records the choice; the rows follow at the next refill.
void PropertyWidget::selectNodeOrEdge(bool nodes) {
  showNodes = nodes;
}

void PropertyWidget::filterSelection(bool only) {
  selectionOnly = only;

  if (!only)
    updateNbElements();

  if (shownProperty) {
    // selectionOnly decides whether viewSelection is listened to, so a change of the filter needs
    // a new observe().
    observe(boundGraph, shownProperty);
    scheduleRefresh();
  }
}

void PropertyWidget::scroll(int value) {
  if (!shownProperty)
    return;

  // Every listed element has its row: only the position is kept.
  scrollRow = value;
}

void PropertyWidget::update() {
  if (!boundGraph)
    return;

  // Tested by name before the pointer is used, since the property may have left the graph since
  // the last refill.
  if (shownProperty && !boundGraph->existProperty(shownPropertyName))
    forgetProperty();

  // The former value is restored at the end, not false, so that an update() inside a caller's own
  // refill does not unmute cellChanged too early.
  bool saved = refilling;
  refilling = true;
  clearContents();

  if (showNodes)
    updateNodes();
  else
    updateEdges();

  refilling = saved;
  resizeRowsToContents();
  horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  repaint();
}

// Returns the ids in the graph's order, which becomes the row order; the first one also supplies
// the starting value in askValueForAll(). Under selectionOnly, a missing or non-boolean
// viewSelection leaves selection null, and the list is then empty, not full.
std::vector<unsigned int> PropertyWidget::listedElements() const {
  std::vector<unsigned int> ids;

  if (!boundGraph)
    return ids;

  tlp::BooleanProperty *selection = nullptr;

  if (selectionOnly && boundGraph->existProperty(SELECTION_PROPERTY))
    selection = dynamic_cast<tlp::BooleanProperty *>(boundGraph->getProperty(SELECTION_PROPERTY));

  if (showNodes) {
    for (tlp::node n : boundGraph->nodes()) {
      if (!selectionOnly || (selection && selection->getNodeValue(n)))
        ids.push_back(n.id);
    }
  } else {
    for (tlp::edge e : boundGraph->edges()) {
      if (!selectionOnly || (selection && selection->getEdgeValue(e)))
        ids.push_back(e.id);
    }
  }

  return ids;
}

void PropertyWidget::fillRows(bool nodes) {
  if (!shownProperty)
    return;

  std::vector<unsigned int> ids = listedElements();
  elementCount = unsigned(ids.size());
  setRowCount(int(ids.size()));

  for (size_t row = 0; row < ids.size(); ++row) {
    // The id text is what ties a row to its element: storeEditedValue() and showContextMenu() read
    // it back from column 0.
    QTableWidgetItem *id = new QTableWidgetItem(QString::number(ids[row]));
    // Not editable, because a changed id would send the row's next value to another element.
    id->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    setItem(int(row), 0, id);

    if (nodes)
      setTulipNodeItem(shownProperty, shownPropertyName, tlp::node(ids[row]), int(row), 1);
    else
      setTulipEdgeItem(shownProperty, shownPropertyName, tlp::edge(ids[row]), int(row), 1);
  }
}

void PropertyWidget::updateNodes() {
  fillRows(true);
}

void PropertyWidget::updateEdges() {
  fillRows(false);
}

// Counts without building rows. With 10 nodes of which 3 are selected, a node table gets 10, or 3
// under selectionOnly; without a boolean viewSelection the filtered count is 0, in line with
// listedElements().
void PropertyWidget::updateNbElements() {
  if (!boundGraph)
    return;

  unsigned int nodes = boundGraph->numberOfNodes();
  unsigned int edges = boundGraph->numberOfEdges();

  if (selectionOnly) {
    nodes = edges = 0;

    if (boundGraph->existProperty(SELECTION_PROPERTY)) {
      tlp::BooleanProperty *selection =
          dynamic_cast<tlp::BooleanProperty *>(boundGraph->getProperty(SELECTION_PROPERTY));

      if (selection) {
        for (tlp::node n : boundGraph->nodes())
          nodes += selection->getNodeValue(n) ? 1 : 0;

        for (tlp::edge e : boundGraph->edges())
          edges += selection->getEdgeValue(e) ? 1 : 0;
      }
    }
  }

  elementCount = showNodes ? nodes : edges;
}

void PropertyWidget::changePropertyValue(int row, int column) {
  // Without this test, each cell set during a refill would be written back to the property.
  if (refilling)
    return;

  if (showNodes)
    changePropertyNodeValue(row, column);
  else
    changePropertyEdgeValue(row, column);
}

void PropertyWidget::changePropertyNodeValue(int row, int column) {
  unsigned int id = 0;
  QString value;

  if (storeEditedValue(row, column, true, id, value))
    emit tulipNodePropertyChanged(boundGraph, tlp::node(id), fromTulipText(shownPropertyName), value);
}

void PropertyWidget::changePropertyEdgeValue(int row, int column) {
  unsigned int id = 0;
  QString value;

  if (storeEditedValue(row, column, false, id, value))
    emit tulipEdgePropertyChanged(boundGraph, tlp::edge(id), fromTulipText(shownPropertyName), value);
}

// Writes one edited cell to the property and tells whether Tulip accepted the text. It fills id
// and value for the signal the caller then emits. Edits outside the value column, and rows lacking
// an id item or a Tulip cell, are refused.
bool PropertyWidget::storeEditedValue(int row, int column, bool nodes, unsigned int &id, QString &value) {
  if (!shownProperty || column != 1)
    return false;

  QTableWidgetItem *idItem = item(row, 0);
  TulipTableWidgetItem *cell = dynamic_cast<TulipTableWidgetItem *>(item(row, column));

  if (!idItem || !cell)
    return false;

  bool ok = false;
  id = idItem->text().toUInt(&ok);

  // The element may have been deleted after its row was filled, while the refresh was still
  // waiting.
  if (!ok || !(nodes ? boundGraph->isElement(tlp::node(id)) : boundGraph->isElement(tlp::edge(id))))
    return false;

  // Tulip's text can differ from the one on screen: a glyph cell shows a name but gives its id
  // here.
  value = cell->textForTulip();
  const std::string text = toTulipText(value);
  // Tulip informs listeners during the call itself, so the flag covers just that call.
  writingValue = true;
  bool stored = nodes ? shownProperty->setNodeStringValue(tlp::node(id), text)
                      : shownProperty->setEdgeStringValue(tlp::edge(id), text);
  writingValue = false;

  // The cell shows what the property holds: Tulip's form of the new value,
  // or the old value when Tulip refused the text.
  scheduleRefresh();
  return stored;
}

// Lets the user edit a scratch cell and returns its Tulip text; the property is written later by
// setAllValues(). Returns false and leaves value alone when no element is listed, the dialog is
// cancelled or the cell holds no Tulip item.
bool PropertyWidget::askValueForAll(std::string &value) {
  std::vector<unsigned int> ids = listedElements();

  if (ids.empty())
    return false;

  QDialog dialog(this);
  dialog.setWindowTitle("Set all...");
  QVBoxLayout *layout = new QVBoxLayout(&dialog);
  // A one-cell table of the same kind, started from the first element.
  TulipTableWidget *cell = new TulipTableWidget(&dialog);
  cell->setRowCount(1);
  cell->setColumnCount(1);
  cell->horizontalHeader()->hide();
  cell->verticalHeader()->hide();
  cell->horizontalHeader()->setStretchLastSection(true);

  if (showNodes)
    cell->setTulipNodeItem(shownProperty, shownPropertyName, tlp::node(ids.front()), 0, 0);
  else
    cell->setTulipEdgeItem(shownProperty, shownPropertyName, tlp::edge(ids.front()), 0, 0);

  cell->setEditTriggers(QAbstractItemView::AllEditTriggers);
  layout->addWidget(cell);
  QDialogButtonBox *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel,
                                                   Qt::Horizontal, &dialog);
  connect(buttons, SIGNAL(accepted()), &dialog, SLOT(accept()));
  connect(buttons, SIGNAL(rejected()), &dialog, SLOT(reject()));
  layout->addWidget(buttons);

  if (dialog.exec() != QDialog::Accepted)
    return false;

  TulipTableWidgetItem *item = dynamic_cast<TulipTableWidgetItem *>(cell->item(0, 0));

  if (!item)
    return false;

  value = toTulipText(item->textForTulip());
  return true;
}

void PropertyWidget::setAllValues(bool nodes) {
  if (!shownProperty)
    return;

  std::string value;

  if (!askValueForAll(value))
    return;

  // Observers are notified after the loop instead of once per element. Each hold needs its unhold,
  // so nothing may return in between. Listeners such as this widget still hear each change, and
  // refreshPending folds those into one refresh.
  tlp::Observable::holdObservers();

  // The ids are collected once, before the first write. Setting viewSelection itself under
  // selectionOnly therefore still reaches all elements, even as they drop out of the selection.
  for (unsigned int id : listedElements()) {
    if (nodes)
      shownProperty->setNodeStringValue(tlp::node(id), value);
    else
      shownProperty->setEdgeStringValue(tlp::edge(id), value);
  }

  tlp::Observable::unholdObservers();
  scheduleRefresh();
}

void PropertyWidget::setAllNodeValue() {
  setAllValues(true);
}

void PropertyWidget::setAllEdgeValue() {
  setAllValues(false);
}

void PropertyWidget::setAll() {
  if (showNodes)
    setAllNodeValue();
  else
    setAllEdgeValue();

  // Qualified because it should only repaint; this class's update() would rebuild all rows.
  QWidget::update();
}

void PropertyWidget::showContextMenu(const QPoint &pos) {
  QModelIndex index = indexAt(pos);
  int row = index.isValid() ? index.row() : -1;

  // A point outside the rows gives -1, which the cast turns into the largest unsigned value, so
  // this one test rejects it as well as rows past elementCount.
  if (static_cast<unsigned int>(row) >= elementCount)
    return;

  QTableWidgetItem *idItem = item(row, 0);
  QString text = idItem ? idItem->data(Qt::DisplayRole).toString() : QString();

  if (!isDecimal(text))
    return;

  unsigned int id = text.toUInt();
  QMenu menu(this);
  menu.addAction((showNodes ? "Node " : "Edge ") + text)->setEnabled(false);
  menu.addSeparator();
  QAction *properties = menu.addAction("Properties");
  // Enabled once connectNotify() has seen a receiver for showElementProperties; without one the
  // entry would do nothing.
  properties->setEnabled(propertiesEntryConnected);
  QAction *all = menu.addAction("Set all...");
  QAction *chosen = menu.exec(viewport()->mapToGlobal(pos));

  // A dismissed menu returns null, which matches neither action.
  if (chosen == properties)
    emit showElementProperties(id, showNodes);
  else if (chosen == all)
    setAll();
}

void PropertyWidget::connectNotify(const QMetaMethod &signal) {
  if (signal == QMetaMethod::fromSignal(&PropertyWidget::showElementProperties))
    propertiesEntryConnected = true;
}

// However many calls come before the event loop runs again, one refresh follows: 1000 changed
// nodes queue one call. The delay also keeps the table's items alive while a cellChanged or a
// Tulip event about them is still being handled.
void PropertyWidget::scheduleRefresh() {
  if (refreshPending)
    return;

  refreshPending = true;
  // Looked up by name at run time, so refreshIfPending() must stay invokable through Qt's
  // meta-object and a rename must be repeated here.
  QMetaObject::invokeMethod(this, "refreshIfPending", Qt::QueuedConnection);
}

void PropertyWidget::refreshIfPending() {
  if (!refreshPending)
    return;

  // Cleared before the refill, so a change that arrives during it can queue another refresh.
  refreshPending = false;

  // The property may have been deleted between the request and this call.
  if (shownProperty) {
    updateNbElements();
    update();
  }
}

// Deletions are handled at once, since the pointers become invalid; modifications only queue a
// refresh. A deleted sender is just compared by address, and no call is made on it.
void PropertyWidget::treatEvent(const tlp::Event &event) {
  tlp::Observable *sender = event.sender();

  if (event.type() == tlp::Event::TLP_DELETE) {
    // No property left to show: an empty table.
    auto emptyTable = [this]() {
      shownProperty = nullptr;
      elementCount = 0;
      refilling = true;
      clearContents();
      setRowCount(0);
      refilling = false;
    };

    if (sender == observedGraph) {
      // The graph and its properties are gone: forget them all.
      observedGraph = nullptr;
      observedProperty = nullptr;
      observedSelection = nullptr;
      boundGraph = nullptr;
      emptyTable();
    } else if (sender == observedProperty) {
      // The graph lives on and stays bound and observed; only the property is forgotten.
      observedProperty = nullptr;
      emptyTable();
    } else if (sender == observedSelection) {
      observedSelection = nullptr;
      // The row list depended on this selection, so it has to be worked out again.
      scheduleRefresh();
    }

    return;
  }

  // Our own write is refreshed by the writer.
  if (!shownProperty || writingValue)
    return;

  if (event.type() == tlp::Event::TLP_MODIFICATION)
    scheduleRefresh();
}

} // namespace tlpInt
