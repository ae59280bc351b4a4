/*
 * Shows a graph as a tree widget and keeps it current: setGraph or a batch of observer events
 * leads to updateTreeWidget, which empties the tree and builds every row again from the graph. The
 * building goes through virtual hooks that may refuse a graph or a node, or supply another kind of
 * item. Expanded graphs are remembered by pointer in expandedGraphs before the rows go, and return
 * only if expandGraphsItems is called after the rebuild. The rest turns rows into graph
 * selections, context menu actions and drag data, telling the two kinds of row apart by item type
 * before each cast.
 */
#include "TulipTreeWidget.h"

#include <iostream>

#include <QBuffer>
#include <QDataStream>
#include <QKeyEvent>
#include <QMenu>
#include <QMetaType>
#include <QMimeData>

#include <tulip/BooleanProperty.h>
#include <tulip/Graph.h>

#include "GraphTools.h"
#include "VelmoraVizConstants.h"

TulipTreeItem::~TulipTreeItem() {}
TulipGraphTreeItem::~TulipGraphTreeItem() {}
TulipNodeTreeItem::~TulipNodeTreeItem() {}

TulipTreeWidget::TulipTreeWidget(QWidget *parent) : QTreeWidget(parent), graph(nullptr) {
  setContextMenuPolicy(Qt::CustomContextMenu);
  connect(this, SIGNAL(customContextMenuRequested(const QPoint &)), this,
          SLOT(displayContextMenu(const QPoint &)));
}

// Only the graph's observer link is cut here. Calling removeObservers would not reach a subclass
// override, because the subclass part of the object is already gone when this body runs.
TulipTreeWidget::~TulipTreeWidget() {
  if (graph != nullptr)
    graph->removeObserver(this);
  // Whatever subclasses still observe is detached by tlp::Observable.
}

// Detaches from the old graph while the pointer still designates it, then rebuilds, and observes
// the new graph last, so the tree gets no events from it during this first build. With null, the
// rebuild leaves an empty tree and nothing is observed.
void TulipTreeWidget::setGraph(tlp::Graph *newGraph) {
  if (graph != nullptr)
    internalRemoveGraphObservers();
  graph = newGraph;
  updateTreeWidget();
  if (graph != nullptr)
    internalAddGraphObservers();
}

void TulipTreeWidget::internalAddGraphObservers() {
  if (graph == nullptr)
    return;
  graph->addObserver(this);
  addObservers();
}

void TulipTreeWidget::internalRemoveGraphObservers() {
  if (graph == nullptr)
    return;
  graph->removeObserver(this);
  removeObservers();
}

// The rebuild runs at most once per call, however many events the batch holds. Deletions reach
// observableDestroyed through the callback, which does its own rebuild when the shown graph is the
// one that goes.
void TulipTreeWidget::treatEvents(const std::vector<tlp::Event> &events) {
  if (forwardDeletions(events, [this](tlp::Observable *sender) { observableDestroyed(sender); }))
    updateTreeWidget();
}

void TulipTreeWidget::observableDestroyed(tlp::Observable *observable) {
  if (graph != nullptr && observable == graph) {
    // The graph is dying: it must not be touched any more.
    graph = nullptr;
    // With the pointer null, this rebuild only removes the rows; the old items' graph pointers are
    // compared or stored on the way, not followed.
    updateTreeWidget();
  }
}

void TulipTreeWidget::updateTreeWidget() {
  // The previous blocking state is kept and put back at the end, so a caller that had already
  // blocked the signals does not find them enabled again.
  const bool wasBlocked = blockSignals(true);
  clearTable();
  if (graph != nullptr) {
    const QStringList columns = getColumnList();
    setColumnCount(columns.size());
    setHeaderLabels(columns);
    for (tlp::Graph *sub : graph->subGraphs())
      addGraphItem(nullptr, graph, sub);
    for (tlp::node n : graph->nodes())
      addNodeItem(nullptr, graph, n);
  }
  blockSignals(wasBlocked);
}

void TulipTreeWidget::clearTable() {
  // Must come before the clear, which deletes the items being read. The set is replaced each time:
  // two rebuilds in a row without expandGraphsItems between them lose the expansion, since the new
  // items start collapsed.
  fillExpandedGraphs();
  QTreeWidget::clear();
}

// Builds the whole subtree first and attaches it last, so the item belongs to no tree widget while
// its children are added. A refused graph hides its sub-graphs and nodes too, as the recursion
// stops there. A node has a row under each shown graph that holds it: with nodes 1, 2, 3 and one
// sub-graph holding 1 and 2, the tree has six items.
bool TulipTreeWidget::addGraphItem(QTreeWidgetItem *parentItem, tlp::Graph *parent,
                                   tlp::Graph *g) {
  if (!displayGraph(parent, g))
    return false;
  QTreeWidgetItem *item = createGraphTreeItem(parent, g);
  if (item == nullptr)
    return false;
  for (tlp::Graph *sub : g->subGraphs())
    addGraphItem(item, g, sub);
  for (tlp::node n : g->nodes())
    addNodeItem(item, g, n);
  if (parentItem != nullptr)
    parentItem->addChild(item);
  else
    addTopLevelItem(item);
  return true;
}

bool TulipTreeWidget::addNodeItem(QTreeWidgetItem *parentItem, tlp::Graph *g, tlp::node n) {
  if (!displayNode(g, n))
    return false;
  QTreeWidgetItem *item = createNodeTreeItem(g, n);
  if (item == nullptr)
    return false;
  if (parentItem != nullptr)
    parentItem->addChild(item);
  else
    addTopLevelItem(item);
  return true;
}

// The item is returned without a parent; addGraphItem hands it to its parent or to the tree, which
// then owns it. An override may return null to leave the graph out.
QTreeWidgetItem *TulipTreeWidget::createGraphTreeItem(tlp::Graph *, tlp::Graph *g) {
  return new TulipGraphTreeItem(g);
}

QTreeWidgetItem *TulipTreeWidget::createNodeTreeItem(tlp::Graph *, tlp::node n) {
  return new TulipNodeTreeItem(n);
}

template <typename F>
void TulipTreeWidget::forEachItem(F f) const {
  // Breadth first: the top-level rows, then the rows under each visited item.
  QList<QTreeWidgetItem *> queue;
  for (int i = 0; i < topLevelItemCount(); ++i)
    queue.append(topLevelItem(i));
  while (!queue.isEmpty()) {
    QTreeWidgetItem *item = queue.takeFirst();
    f(item);
    // The children are read after the callback has run on their parent, so the callback must not
    // delete the item it is given.
    for (int i = 0; i < item->childCount(); ++i)
      queue.append(item->child(i));
  }
}

void TulipTreeWidget::fillExpandedGraphs() {
  expandedGraphs.clear();
  forEachItem([this](QTreeWidgetItem *item) {
    // The type test protects the static_cast that follows, and an item outside any tree widget has
    // no expansion state to read.
    if (item->type() == TulipGraphTreeItem::ItemType && item->treeWidget() != nullptr &&
        item->isExpanded())
      expandedGraphs.insert(static_cast<TulipGraphTreeItem *>(item)->getGraph());
  });
}

void TulipTreeWidget::expandGraphsItems() {
  forEachItem([this](QTreeWidgetItem *item) {
    if (item->type() == TulipGraphTreeItem::ItemType && item->treeWidget() != nullptr &&
        expandedGraphs.count(static_cast<TulipGraphTreeItem *>(item)->getGraph()) != 0)
      item->setExpanded(true);
  });
}

void TulipTreeWidget::selectElements(const QList<QTreeWidgetItem *> &items, bool,
                                     bool clearFirst) {
  if (items.isEmpty() || graph == nullptr)
    return;
  tlp::BooleanProperty *selection = graph->getProperty<tlp::BooleanProperty>(VIEWSELECTION);
  if (selection == nullptr) {
    std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " \"" << VIEWSELECTION
              << "\" is not a boolean property" << std::endl;
    return;
  }
  // Holding the observers turns the many single changes below into one batch. The early returns
  // all come before this line, so each hold is matched by its unhold.
  tlp::Observable::holdObservers();
  if (clearFirst) {
    selection->setAllNodeValue(false);
    selection->setAllEdgeValue(false);
  }
  for (QTreeWidgetItem *item : items)
    selectItem(item, selection);
  tlp::Observable::unholdObservers();
}

// Only ever sets values to true, so several items add up: a graph row and a node row together
// select the graph's nodes and edges plus that node.
void TulipTreeWidget::selectItem(QTreeWidgetItem *item, tlp::BooleanProperty *selection) {
  if (item == nullptr || selection == nullptr)
    return;
  if (item->type() == TulipNodeTreeItem::ItemType) {
    selection->setNodeValue(static_cast<TulipNodeTreeItem *>(item)->getNode(), true);
  } else if (item->type() == TulipGraphTreeItem::ItemType) {
    tlp::Graph *g = static_cast<TulipGraphTreeItem *>(item)->getGraph();
    if (g == nullptr)
      return;
    for (tlp::node n : g->nodes())
      selection->setNodeValue(n, true);
    for (tlp::edge e : g->edges())
      selection->setEdgeValue(e, true);
  }
}

void TulipTreeWidget::deleteSelectedItems() {
  deleteItems(selectedItems());
}

void TulipTreeWidget::keyPressEvent(QKeyEvent *event) {
  if (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) {
    const QList<QTreeWidgetItem *> selected = selectedItems();
    if (!selected.isEmpty())
      deleteItems(selected);
  }
  // Every other key is swallowed: no keyboard navigation nor type-ahead.
}

void TulipTreeWidget::displayContextMenu(const QPoint &point) {
  // The item is null when the click falls on no row, so buildMenu and computeContextMenuAction
  // must both accept null.
  QTreeWidgetItem *item = itemAt(point);
  QMenu menu(this);
  buildMenu(item, &menu);
  if (menu.isEmpty())
    return;
  // The chosen action may belong to the menu, which is destroyed when this method returns; it is
  // therefore handled before that.
  QAction *chosen = menu.exec(mapToGlobal(point));
  if (chosen != nullptr)
    computeContextMenuAction(item, chosen);
}

QString TulipTreeWidget::mimeFormat() {
  return QString::fromLatin1(QMetaType::typeName(QMetaType::QStringList));
}

QStringList TulipTreeWidget::mimeTypes() const {
  return QStringList(mimeFormat());
}

// An item of another type, or a graph item without a graph, gives an empty list, which mimeData
// leaves out of the drag.
QStringList TulipTreeWidget::encodeMimeData(QTreeWidgetItem *item) const {
  QStringList strings;
  if (item == nullptr)
    return strings;
  if (item->type() == TulipGraphTreeItem::ItemType) {
    tlp::Graph *g = static_cast<TulipGraphTreeItem *>(item)->getGraph();
    if (g != nullptr)
      strings << QStringLiteral("Graph") << QString::number(g->getId());
  } else if (item->type() == TulipNodeTreeItem::ItemType) {
    strings << QStringLiteral("Node")
            << QString::number(static_cast<TulipNodeTreeItem *>(item)->getNode().id);
  }
  return strings;
}

QByteArray TulipTreeWidget::encodeStringList(const QStringList &strings) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QDataStream stream(&buffer);
  // The count is fixed at 32 bits to match the qint32 read in decodeStringList. Node 7 is dragged
  // as three strings: 4 bytes of count, 12 for "Node", 6 for "7" and 4 for the closing empty
  // string, 26 in all.
  stream << static_cast<qint32>(strings.size());
  for (const QString &s : strings)
    stream << s;
  return bytes;
}

QStringList TulipTreeWidget::decodeStringList(const QByteArray &bytes) {
  QStringList strings;
  QDataStream stream(bytes);
  qint32 count = 0;
  stream >> count;
  if (stream.status() != QDataStream::Ok || count <= 0)
    return strings;
  // Every string takes at least its 4-byte length: the count cannot exceed
  // what the payload can hold, whatever it announces.
  const qint64 possible = (bytes.size() - 4) / 4;
  // For that 26-byte payload, possible is (26 - 4) / 4 = 5: an announced 3 is kept, while an
  // announced 1000 is cut to 5. A payload under 4 bytes has already failed the status test, so
  // possible is not negative.
  const qint64 expected = qMin<qint64>(count, possible);
  strings.reserve(static_cast<int>(qMin<qint64>(expected, 1024)));
  for (qint64 i = 0; i < expected; ++i) {
    QString s;
    stream >> s;
    if (stream.status() != QDataStream::Ok)
      break;
    strings.append(s);
  }
  return strings;
}

// The strings "Node", "7", "", "Graph", "3" give the single group "Node", "7". Two empty strings
// in a row give an empty group, so a reader must check a group's size before indexing it.
QList<QStringList> TulipTreeWidget::splitGroups(const QStringList &strings) {
  QList<QStringList> groups;
  int start = 0;
  for (int i = 0; i < strings.size(); ++i) {
    if (strings.at(i).isEmpty()) {
      groups.append(strings.mid(start, i - start));
      start = i + 1;
    }
  }
  return groups;
}

QList<QStringList> TulipTreeWidget::groupsFromMimeData(const QMimeData *data) {
  if (data == nullptr || !data->hasFormat(mimeFormat()))
    return QList<QStringList>();
  return splitGroups(decodeStringList(data->data(mimeFormat())));
}

// Returns null when no item has anything to encode, and Qt then starts no drag. Otherwise the
// caller takes ownership of the new object.
QMimeData *TulipTreeWidget::mimeData(const QList<QTreeWidgetItem *> items) const {
  if (items.isEmpty())
    return nullptr;
  QStringList strings;
  for (QTreeWidgetItem *item : items) {
    const QStringList group = encodeMimeData(item);
    if (!group.isEmpty()) {
      strings.append(group);
      strings.append(QString(""));
    }
  }
  if (strings.isEmpty())
    return nullptr;
  QMimeData *data = new QMimeData();
  data->setData(mimeFormat(), encodeStringList(strings));
  return data;
}

// Answers true in every case, also when the data lacks the format and treatMimeData is not called.
bool TulipTreeWidget::dropMimeData(QTreeWidgetItem *parent, int index, const QMimeData *data,
                                   Qt::DropAction action) {
  if (data == nullptr)
    return true;
  const QString format = mimeFormat();
  for (const QString &f : data->formats()) {
    if (f == format)
      treatMimeData(splitGroups(decodeStringList(data->data(f))), parent, index, action);
  }
  return true;
}
