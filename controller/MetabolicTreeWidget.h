#ifndef METABOLICTREEWIDGET_H
#define METABOLICTREEWIDGET_H

#include <functional>
#include <string>
#include <vector>

#include <tulip/MutableContainer.h>

#include "TulipTreeWidget.h"
#include "VelmoraVizConstants.h"

class QAction;
class QDropEvent;
class ClusteredGraphDecorator;
class MetabolicNetworkGraphRoot;

namespace tlp {
class BooleanProperty;
class ColorProperty;
class IntegerProperty;
class StringProperty;
class PropertyInterface;
} // namespace tlp

/**
 * The pathway tree of the dock panel: the pathways (clusters) of a network
 * with their compounds and reactions, the elements of no pathway under the
 * group item "Unclassified elements", and for every pathway and for the group
 * the number of nodes and edges with how many of them are selected.
 *
 * Columns: "Id", "Name", "Type", "Nodes", "Edges". Its context menu creates,
 * renames and deletes pathways, removes elements, selects the elements of an
 * item and hands an element on as selected ("Show properties"); dropping
 * node items on a pathway adds the nodes to it.
 *
 * Every operation that takes a clustered graph works for the network and for
 * one of its scopes alike: the scopes tree reuses them for each scope.
 */
class MetabolicTreeWidget : public TulipTreeWidget {
  Q_OBJECT

public:
  enum NodeFilter { ALL_ELEMENTS = 0, SELECTED_ELEMENTS = 1 };
  Q_ENUM(NodeFilter)

  explicit MetabolicTreeWidget(QWidget *parent = nullptr);
  ~MetabolicTreeWidget() override;

  /** Shows another network (null empties the tree). */
  void setNetwork(MetabolicNetworkGraphRoot *network);
  MetabolicNetworkGraphRoot *getNetwork() const {
    return network;
  }

  /** Whether pathways get items of their own (rebuilds on a change). */
  void setDisplayClusters(bool display);
  bool getDisplayClusters() const {
    return displayClusters;
  }
  /** Whether nodes of that element type are listed (rebuilds on a change). */
  void setDisplayElementType(VelmoraViz::ElementType type, bool shown);
  bool isElementTypeDisplayed(VelmoraViz::ElementType type) const;
  NodeFilter getNodeFilter() const {
    return nodeFilter;
  }

  void updateTreeWidget() override;

  /**
   * The clustered graph's pathway of the item (the nearest pathway item at or
   * above it, found again by name in the clustered graph), else the
   * clustered graph itself.
   */
  tlp::Graph *findParentCluster(QTreeWidgetItem *item, ClusteredGraphDecorator *clustered);
  /** Lists the pathways and elements of a clustered graph under the parent item. */
  void addClusteredGraphDecoratorWidgetItem(QTreeWidgetItem *parentItem,
                                            ClusteredGraphDecorator *clustered,
                                            bool withClusters);
  /** Asks the new name of the pathway of the item and renames it. */
  void renameCluster(ClusteredGraphDecorator *clustered, TulipGraphTreeItem *item);
  /** A new empty pathway right under the clustered graph, named by the user; null when cancelled. */
  tlp::Graph *createNewCluster(ClusteredGraphDecorator *clustered, QTreeWidgetItem *item);
  /** A new pathway holding the selected nodes and the selected edges between them. */
  tlp::Graph *createNewClusterFromSelection(ClusteredGraphDecorator *clustered,
                                            QTreeWidgetItem *item);

  /** The node a dropped "Node" group names, invalid when it names no node of the network. */
  tlp::node droppedNode(const QStringList &group) const;
  /** False for a drag that comes from a tree of another document. */
  bool acceptsDropSource(const QObject *source) const;

  // The context menu's actions (the menu hands the chosen one back).
  QAction *getDeleteSelectedElementsAction() const {
    return deleteSelectedElementsAction;
  }
  QAction *getDeleteAction() const {
    return deleteAction;
  }
  QAction *getShowPropertiesAction() const {
    return showPropertiesAction;
  }
  QAction *getSelectSelectedElementsAction() const {
    return selectSelectedElementsAction;
  }
  QAction *getSelectAction() const {
    return selectAction;
  }
  QAction *getRenameAction() const {
    return renameAction;
  }
  QAction *getCreateNewPathwayAction() const {
    return createNewPathwayAction;
  }
  QAction *getCreateNewPathwayFromSelectionAction() const {
    return createNewPathwayFromSelectionAction;
  }

  // The context menu of an item (or of the empty area), and running one of
  // its actions; public so that the menus can be driven without a mouse.
  void buildMenu(QTreeWidgetItem *item, QMenu *menu) override;
  void computeContextMenuAction(QTreeWidgetItem *item, QAction *action) override;
  void deleteItems(const QList<QTreeWidgetItem *> &items) override;
  QStringList encodeMimeData(QTreeWidgetItem *item) const override;
  void treatMimeData(const QList<QStringList> &groups, QTreeWidgetItem *parentItem, int index,
                     Qt::DropAction action) override;
  using TulipTreeWidget::dropMimeData;
  using TulipTreeWidget::mimeData;

  virtual ClusteredGraphDecorator *findParentClusteredGraphForItem(QTreeWidgetItem *item);
  virtual void buildClusteredGraphDecoratorMenu(ClusteredGraphDecorator *clustered,
                                                QTreeWidgetItem *item, QMenu *menu);
  virtual void buildClusterMenu(ClusteredGraphDecorator *clustered, tlp::Graph *pathway,
                                QMenu *menu);
  virtual void buildNodeMenu(ClusteredGraphDecorator *clustered, tlp::Graph *pathway,
                             tlp::node n, QMenu *menu);
  virtual void buildNewClusterMenu(QMenu *menu);
  virtual void computeClusteredGraphDecoratorMenuAction(ClusteredGraphDecorator *clustered,
                                                        QTreeWidgetItem *item, QAction *action);
  virtual void showProperties(TulipTreeItem *item);
  virtual void renameItem(QTreeWidgetItem *item);
  /**
   * A click on an item: a compound, a reaction or a pathway becomes the
   * selection ("Select") and is handed on as selected ("Show properties").
   */
  virtual void selectAndShowItem(QTreeWidgetItem *item);

signals:
  void elementSelected(unsigned int eltId, bool isNode);

public slots:
  void setNodeFilter(NodeFilter filter);

protected:
  void dropEvent(QDropEvent *event) override;
  void clearTable() override;
  void addObservers() override;
  void removeObservers() override;
  void observableDestroyed(tlp::Observable *observable) override;
  QStringList getColumnList() override;
  bool displayGraph(tlp::Graph *parent, tlp::Graph *graph) override;
  bool displayNode(tlp::Graph *graph, tlp::node n) override;
  QTreeWidgetItem *createGraphTreeItem(tlp::Graph *parent, tlp::Graph *graph) override;
  QTreeWidgetItem *createNodeTreeItem(tlp::Graph *graph, tlp::node n) override;

  /**
   * Reads the groups of a drop in order, observers held (the tree is
   * rebuilt once, after the whole drop): each "Node" group naming a node of
   * the network goes to addNode, each other non-empty group to addOther
   * (when given).  A "Node" group that names no node of the network ends
   * the drop (said on std::cerr).
   */
  void readDroppedGroups(const QList<QStringList> &groups,
                         const std::function<void(tlp::node)> &addNode,
                         const std::function<void(const QStringList &)> &addOther = nullptr);
  /** The "name" attribute of a graph, empty when absent. */
  static std::string graphName(tlp::Graph *graph);
  /**
   * Adds to target, through clustered, the nodes selected in source, then the
   * selected edges whose two ends target then holds.
   */
  static void addSelectedElements(tlp::Graph *source, ClusteredGraphDecorator *clustered,
                                  tlp::Graph *target);

  MetabolicNetworkGraphRoot *network;
  QAction *deleteSelectedElementsAction;
  QAction *deleteAction;
  QAction *showPropertiesAction;
  QAction *selectSelectedElementsAction;
  QAction *selectAction;
  QAction *renameAction;
  QAction *createNewPathwayAction;
  QAction *createNewPathwayFromSelectionAction;
  NodeFilter nodeFilter;
  bool displayClusters;
  tlp::MutableContainer<bool> displayedElementTypes;
  // The properties of the shown graph the tree observes.
  std::vector<tlp::PropertyInterface *> observedProperties;

private:
  // Whether the node passes the tree's filter and element types, whatever
  // sub-graph holds it.
  bool displayNodeKind(tlp::Graph *graph, tlp::node n);
  // The shown graph's properties that items read, looked up once per rebuild.
  struct ItemProperties {
    tlp::BooleanProperty *selection = nullptr;
    tlp::ColorProperty *color = nullptr;
    tlp::StringProperty *id = nullptr;
    tlp::StringProperty *name = nullptr;
    tlp::BooleanProperty *reaction = nullptr;
    tlp::IntegerProperty *elementType = nullptr;
  };
  const ItemProperties &itemProperties();
  ItemProperties properties;
  bool propertiesValid;
};

#endif // METABOLICTREEWIDGET_H
