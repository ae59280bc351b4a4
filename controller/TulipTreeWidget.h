#ifndef TULIPTREEWIDGET_H
#define TULIPTREEWIDGET_H

#include <set>
#include <vector>

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <QTreeWidget>
#include <QTreeWidgetItem>

#include <tulip/Node.h>
#include <tulip/Observable.h>

class QMenu;
class QAction;
class QMimeData;

namespace tlp {
class Graph;
class BooleanProperty;
} // namespace tlp

/** Base of the items of a TulipTreeWidget. */
class TulipTreeItem : public QTreeWidgetItem {
public:
  explicit TulipTreeItem(int type) : QTreeWidgetItem(type) {}
  ~TulipTreeItem() override;
};

/** The item of a graph (item type 1000). */
class TulipGraphTreeItem : public TulipTreeItem {
public:
  static const int ItemType = QTreeWidgetItem::UserType;
  explicit TulipGraphTreeItem(tlp::Graph *graph) : TulipTreeItem(ItemType), graph(graph) {}
  ~TulipGraphTreeItem() override;
  tlp::Graph *getGraph() const {
    return graph;
  }

private:
  tlp::Graph *graph;
};

/** The item of a node (item type 1001). */
class TulipNodeTreeItem : public TulipTreeItem {
public:
  static const int ItemType = QTreeWidgetItem::UserType + 1;
  explicit TulipNodeTreeItem(tlp::node n) : TulipTreeItem(ItemType), n(n) {}
  ~TulipNodeTreeItem() override;
  tlp::node getNode() const {
    return n;
  }

private:
  tlp::node n;
};

/**
 * A tree of one Tulip graph: an item per sub-graph (nested as the sub-graphs
 * nest) and an item per node. The tree observes its graph and rebuilds
 * completely once per batch of changes (Tulip observer events, so bulk edits
 * made while observers are held give one rebuild).
 *
 * Subclasses shape the tree through the virtual hooks (which items exist,
 * how they look, context menus, deletion, drops), observe more objects in
 * addObservers (their events rebuild the tree too) and call
 * expandGraphsItems at the end of their rebuild to keep expanded graph items.
 *
 * Items are dragged as the MIME format "QStringList": a QDataStream of a
 * 32-bit count and that many strings; each dragged item gives a group of
 * strings ("Graph" or "Node" and a decimal id by default) closed by an
 * empty string. The static helpers read and write that format for every
 * tree and for the workspace.
 */
class TulipTreeWidget : public QTreeWidget, public tlp::Observable {
  Q_OBJECT

public:
  explicit TulipTreeWidget(QWidget *parent = nullptr);
  ~TulipTreeWidget() override;

  /** Shows another graph (null empties the tree). */
  void setGraph(tlp::Graph *graph);
  tlp::Graph *getGraph() const {
    return graph;
  }

  QStringList mimeTypes() const override;

  /** The drag format: "QStringList". */
  static QString mimeFormat();
  /** The stream form of a list of strings (count, then each string). */
  static QByteArray encodeStringList(const QStringList &strings);
  /**
   * Reads the stream form of a list of strings. The announced count is never
   * trusted for allocation; a short or damaged payload gives the strings that
   * could be read completely.
   */
  static QStringList decodeStringList(const QByteArray &bytes);
  /** Cuts a list into the groups closed by empty strings; a trailing unclosed group is dropped. */
  static QList<QStringList> splitGroups(const QStringList &strings);
  /** The groups of drag data of the format "QStringList"; empty without that format. */
  static QList<QStringList> groupsFromMimeData(const QMimeData *data);

  /** Rebuilds the whole tree. */
  virtual void updateTreeWidget();

protected slots:
  void deleteSelectedItems();

private slots:
  void displayContextMenu(const QPoint &point);

protected:
  void keyPressEvent(QKeyEvent *event) override;
  QMimeData *mimeData(const QList<QTreeWidgetItem *> items) const override;
  bool dropMimeData(QTreeWidgetItem *parent, int index, const QMimeData *data,
                    Qt::DropAction action) override;

  // Tulip events of the observed objects: a deletion of the shown graph
  // goes to observableDestroyed, anything else rebuilds the tree once.
  void treatEvents(const std::vector<tlp::Event> &events) override;

  /** Remembers the expanded graph items, then removes every item. */
  virtual void clearTable();
  /** Hook run right after the tree starts observing its graph. */
  virtual void addObservers() {}
  /** Hook run right after the tree stops observing its graph. */
  virtual void removeObservers() {}
  virtual QStringList getColumnList() {
    return QStringList();
  }
  virtual bool displayGraph(tlp::Graph *, tlp::Graph *) {
    return true;
  }
  virtual bool displayNode(tlp::Graph *, tlp::node) {
    return true;
  }
  virtual bool addGraphItem(QTreeWidgetItem *parentItem, tlp::Graph *parent, tlp::Graph *graph);
  virtual bool addNodeItem(QTreeWidgetItem *parentItem, tlp::Graph *graph, tlp::node n);
  virtual QTreeWidgetItem *createGraphTreeItem(tlp::Graph *parent, tlp::Graph *graph);
  virtual QTreeWidgetItem *createNodeTreeItem(tlp::Graph *graph, tlp::node n);
  /** An observed object is being deleted; the default forgets the shown graph. */
  virtual void observableDestroyed(tlp::Observable *observable);
  /** Adds the elements of the items to the graph's "viewSelection". */
  virtual void selectElements(const QList<QTreeWidgetItem *> &items, bool, bool clearFirst);
  virtual void selectItem(QTreeWidgetItem *item, tlp::BooleanProperty *selection);
  virtual void buildMenu(QTreeWidgetItem *, QMenu *) {}
  virtual void computeContextMenuAction(QTreeWidgetItem *, QAction *) {}
  virtual void deleteItems(const QList<QTreeWidgetItem *> &) {}
  /** The drag group of an item, without its closing empty string. */
  virtual QStringList encodeMimeData(QTreeWidgetItem *item) const;
  virtual void treatMimeData(const QList<QStringList> &, QTreeWidgetItem *, int, Qt::DropAction) {}

  void internalAddGraphObservers();
  void internalRemoveGraphObservers();
  /** Expands every graph item whose graph was expanded at the last clearTable. */
  void expandGraphsItems();
  void fillExpandedGraphs();

  tlp::Graph *graph;
  std::set<tlp::Graph *> expandedGraphs;

private:
  template <typename F>
  void forEachItem(F f) const;
};

#endif // TULIPTREEWIDGET_H
