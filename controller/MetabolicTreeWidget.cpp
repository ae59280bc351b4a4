/*
 * Shows a network as a tree of pathways and nodes, and turns clicks, menu entries and drops into
 * changes of the network. updateTreeWidget() empties the tree and fills it again through
 * addClusteredGraphDecoratorWidgetItem(), while the filters decide which elements get a row. Since
 * a change can cause a rebuild, methods that change something copy ids and names out of the items
 * first and then work on the graphs. The shared menu and pathway methods take the clustered graph
 * as a parameter, so a subclass can pass another one than the network. The cached property
 * pointers serve a single rebuild.
 */
#include "MetabolicTreeWidget.h"

#include <climits>
#include <iostream>
#include <vector>

#include <QAction>
#include <QBrush>
#include <QDropEvent>
#include <QMenu>
#include <QRegularExpression>
#include <QScrollBar>

#include <tulip/BooleanProperty.h>
#include <tulip/ColorProperty.h>
#include <tulip/Graph.h>
#include <tulip/IntegerProperty.h>
#include <tulip/StringProperty.h>

#include "ClusteredGraphDecorator.h"
#include "MetabolicNetworkGraphRoot.h"
#include "QtHelpers.h"

// Two actions carry the text "Select" and are told apart by their pointers: one acts on all
// selected rows, the other on the row under the menu.
MetabolicTreeWidget::MetabolicTreeWidget(QWidget *parent)
    : TulipTreeWidget(parent), network(nullptr),
      deleteSelectedElementsAction(new QAction(tr("Delete selected elements"), this)),
      deleteAction(new QAction(tr("Delete"), this)),
      showPropertiesAction(new QAction(tr("Show properties"), this)),
      selectSelectedElementsAction(new QAction(tr("Select"), this)),
      selectAction(new QAction(tr("Select"), this)), renameAction(new QAction(tr("Rename"), this)),
      createNewPathwayAction(new QAction(tr("Create new pathway"), this)),
      createNewPathwayFromSelectionAction(new QAction(tr("Create new pathway from selection"), this)),
      nodeFilter(ALL_ELEMENTS), displayClusters(true), propertiesValid(false) {
  // Makes hidden the default for every element type, so a type that nobody switches on stays out
  // of the tree.
  displayedElementTypes.setAll(false);
  displayedElementTypes.set(VelmoraViz::COMPOUND, true);
  displayedElementTypes.set(VelmoraViz::REACTION, true);
  // The lambda drops the column number; selectAndShowItem() is virtual, so a subclass's version
  // answers the click.
  connect(this, &QTreeWidget::itemClicked, this,
          [this](QTreeWidgetItem *item, int) { selectAndShowItem(item); });
}

MetabolicTreeWidget::~MetabolicTreeWidget() {}

void MetabolicTreeWidget::setNetwork(MetabolicNetworkGraphRoot *newNetwork) {
  // Set before setGraph(), so that overrides called from there and testing the network already
  // find the new one.
  network = newNetwork;
  setGraph(newNetwork);
}

void MetabolicTreeWidget::setNodeFilter(NodeFilter filter) {
  // Rebuilds even if the filter stays the same, unlike the two setters below, which return early
  // when nothing changes.
  nodeFilter = filter;
  updateTreeWidget();
}

void MetabolicTreeWidget::setDisplayClusters(bool display) {
  if (display == displayClusters)
    return;
  displayClusters = display;
  updateTreeWidget();
}

void MetabolicTreeWidget::setDisplayElementType(VelmoraViz::ElementType type, bool shown) {
  if (displayedElementTypes.get(static_cast<unsigned int>(type)) == shown)
    return;
  displayedElementTypes.set(static_cast<unsigned int>(type), shown);
  updateTreeWidget();
}

bool MetabolicTreeWidget::isElementTypeDisplayed(VelmoraViz::ElementType type) const {
  return displayedElementTypes.get(static_cast<unsigned int>(type));
}

std::string MetabolicTreeWidget::graphName(tlp::Graph *g) {
  // Stays empty for a null graph and for one without the name attribute.
  std::string name;
  if (g != nullptr)
    g->getAttribute<std::string>(GRAPHNAMEATTRIBUTE, name);
  return name;
}

//=== rebuild =================================================================

void MetabolicTreeWidget::clearTable() {
  // The cached pointers belong to the graph shown so far, which may be another one at the next
  // rebuild.
  propertiesValid = false;
  TulipTreeWidget::clearTable();
}

const MetabolicTreeWidget::ItemProperties &MetabolicTreeWidget::itemProperties() {
  // Looks the properties up once per rebuild instead of once per row: createNodeTreeItem() reads
  // four of them, which would make 20000 searches by name for 5000 nodes. Users still test each
  // pointer for null.
  if (!propertiesValid) {
    properties = ItemProperties();
    if (graph != nullptr) {
      properties.selection = graph->getProperty<tlp::BooleanProperty>(VIEWSELECTION);
      properties.color = graph->getProperty<tlp::ColorProperty>(VIEWCOLOR);
      properties.id = graph->getProperty<tlp::StringProperty>(IDPROPERTY);
      properties.name = graph->getProperty<tlp::StringProperty>(NAMEPROPERTY);
      properties.reaction = graph->getProperty<tlp::BooleanProperty>(ISREACTIONPROPERTY);
      properties.elementType = graph->getProperty<tlp::IntegerProperty>(ELEMENT_TYPE_PROPERTY);
    }
    propertiesValid = true;
  }
  return properties;
}

void MetabolicTreeWidget::updateTreeWidget() {
  // Keeps the clearing and filling of the tree from being reported as if the user had changed the
  // selection.
  const bool wasBlocked = blockSignals(true);
  // A rebuild (after every selection change) keeps the rows where they were.
  const int scrolled = verticalScrollBar()->value();
  clearTable();
  if (network != nullptr && graph != nullptr) {
    const QStringList columns = getColumnList();
    setColumnCount(columns.size());
    setHeaderLabels(columns);
    addClusteredGraphDecoratorWidgetItem(nullptr, network, displayClusters);
    expandGraphsItems();
    // Restored only after the items are open again, because the range of the scroll bar depends on
    // the visible rows; Qt limits a value that is now too large.
    verticalScrollBar()->setValue(scrolled);
  }
  // A property may be deleted before the next rebuild, so the pointers are not kept beyond this
  // one.
  propertiesValid = false;
  blockSignals(wasBlocked);
}

QStringList MetabolicTreeWidget::getColumnList() {
  // The order fixes the column numbers used with setText(), from 0 for the id to 4 for the edges.
  // Column 0 is also the key by which a pathway is found again from its item.
  return QStringList() << tr("Id") << tr("Name") << tr("Type") << tr("Nodes") << tr("Edges");
}

void MetabolicTreeWidget::addClusteredGraphDecoratorWidgetItem(QTreeWidgetItem *parentItem,
                                                               ClusteredGraphDecorator *clustered,
                                                               bool withClusters) {
  if (clustered == nullptr)
    return;
  tlp::Graph *c = clustered;
  // A copy, so that the list stays fixed while items are built and can be walked again for the
  // marks below.
  const std::vector<tlp::Graph *> subGraphs(c->subGraphs().begin(), c->subGraphs().end());
  for (tlp::Graph *sub : subGraphs)
    addGraphItem(parentItem, c, sub);

  QTreeWidgetItem *group = nullptr;
  // Looks at what the loop above has added. If no pathway item appeared, there is nothing to set
  // the remaining nodes apart from, and they go directly under the parent without a group.
  const bool levelHasChildren =
      parentItem != nullptr ? parentItem->childCount() > 0 : topLevelItemCount() > 0;
  if (withClusters && levelHasChildren) {
    group = new QTreeWidgetItem();
    group->setText(0, tr("Unclassified elements"));
  }
  QTreeWidgetItem *target = group != nullptr ? group : parentItem;

  tlp::BooleanProperty *selection = c->getProperty<tlp::BooleanProperty>(VIEWSELECTION);
  unsigned int listed = 0, listedSelected = 0;
  // Top-level node items go in one batch: inserting thousands of rows one by
  // one into a shown tree costs far more than the items themselves.
  QList<QTreeWidgetItem *> topLevel;
  // What the sub-graphs hold, marked once: asking each sub-graph about each
  // element costs the elements times the pathways.
  tlp::MutableContainer<bool> inSubGraph;
  inSubGraph.setAll(false);
  tlp::MutableContainer<bool> edgeInSubGraph;
  edgeInSubGraph.setAll(false);
  // The marks serve two purposes: leaving out nodes that appear below a pathway, and counting the
  // group's edges. With clusters hidden and no group, neither is needed and the loop ends at once.
  for (tlp::Graph *sub : subGraphs) {
    if (!displayClusters && group == nullptr)
      break;
    for (tlp::node n : sub->nodes())
      inSubGraph.set(n.id, true);
    for (tlp::edge e : sub->edges())
      edgeInSubGraph.set(e.id, true);
  }
  for (tlp::node n : c->nodes()) {
    // Gives the same answer as displayNode(), with the marks in place of its question to each
    // sub-graph. A node held by pathway "P" is left out here and listed below "P"; with clusters
    // hidden it is listed here.
    if (!displayNodeKind(c, n) || (displayClusters && inSubGraph.get(n.id)))
      continue;
    QTreeWidgetItem *item = createNodeTreeItem(c, n);
    if (item == nullptr)
      continue;
    if (target != nullptr)
      target->addChild(item);
    else
      topLevel.append(item);
    // Counts rows, not all nodes of the graph, so the group's numbers agree with what the filters
    // let through.
    ++listed;
    if (selection != nullptr && selection->getNodeValue(n))
      ++listedSelected;
  }
  if (!topLevel.isEmpty())
    addTopLevelItems(topLevel);

  if (group == nullptr)
    return;
  unsigned int edges = 0, edgesSelected = 0;
  // Edges get no rows and are counted for the group's columns only. Each edge outside the
  // sub-graphs counts, whatever the node filter says.
  for (tlp::edge e : c->edges()) {
    if (edgeInSubGraph.get(e.id))
      continue;
    ++edges;
    if (selection != nullptr && selection->getEdgeValue(e))
      ++edgesSelected;
  }
  group->setText(3, createElementNumberQString(listed, listedSelected));
  group->setText(4, createElementNumberQString(edges, edgesSelected));
  // An empty group has not been given to the tree yet, so it still belongs to this method and has
  // to be deleted here.
  if (group->childCount() == 0) {
    delete group;
    return;
  }
  // Handed over last, with its children already inside, so the tree takes in one row instead of
  // one per node.
  if (parentItem != nullptr)
    parentItem->addChild(group);
  else
    addTopLevelItem(group);
}

bool MetabolicTreeWidget::displayGraph(tlp::Graph *, tlp::Graph *g) {
  if (!displayClusters)
    return false;
  // Any other filter value is treated as "selected elements only" below.
  if (nodeFilter == ALL_ELEMENTS)
    return true;
  tlp::BooleanProperty *selection = g->getProperty<tlp::BooleanProperty>(VIEWSELECTION);
  if (selection == nullptr)
    return false;
  // Stops at the first selected node. Selected edges do not count, so a pathway in which only
  // edges are selected stays hidden.
  for (tlp::node n : g->nodes())
    if (selection->getNodeValue(n))
      return true;
  return false;
}

bool MetabolicTreeWidget::displayNode(tlp::Graph *g, tlp::node n) {
  if (!displayNodeKind(g, n))
    return false;
  if (!displayClusters)
    return true;
  // Only direct sub-graphs need asking, because a node held deeper down is also an element of the
  // sub-graph above it.
  for (tlp::Graph *sub : g->subGraphs())
    if (sub->isElement(n))
      return false;
  return true;
}

bool MetabolicTreeWidget::displayNodeKind(tlp::Graph *g, tlp::node n) {
  if (nodeFilter == SELECTED_ELEMENTS) {
    tlp::BooleanProperty *selection = g->getProperty<tlp::BooleanProperty>(VIEWSELECTION);
    if (selection == nullptr || !selection->getNodeValue(n))
      return false;
  }
  tlp::IntegerProperty *types = g->getProperty<tlp::IntegerProperty>(ELEMENT_TYPE_PROPERTY);
  // Without the property each node counts as type 0.
  const int type = types != nullptr ? types->getNodeValue(n) : 0;
  // The sign is tested before the conversion: -1 would turn into 4294967295, which is an index
  // like any other.
  return type >= 0 && displayedElementTypes.get(static_cast<unsigned int>(type));
}

QTreeWidgetItem *MetabolicTreeWidget::createGraphTreeItem(tlp::Graph *parent, tlp::Graph *g) {
  QTreeWidgetItem *item = TulipTreeWidget::createGraphTreeItem(parent, g);
  const QString name = QString::fromStdString(graphName(g));
  // Must be the pathway's name, because findParentCluster(), showProperties() and deleteItems()
  // read it back to find the pathway.
  item->setText(0, name);
  item->setText(1, name);
  item->setText(2, tr("Pathway"));
  const ItemProperties &p = itemProperties();
  // The counts cover all elements of the graph, whatever the filters hide: with 12 nodes, 3 of
  // them selected, column 3 is made from 12 and 3.
  unsigned int selectedNodes = 0, selectedEdges = 0;
  if (p.selection != nullptr) {
    for (tlp::node n : g->nodes())
      if (p.selection->getNodeValue(n))
        ++selectedNodes;
    for (tlp::edge e : g->edges())
      if (p.selection->getEdgeValue(e))
        ++selectedEdges;
  }
  item->setText(3, createElementNumberQString(g->numberOfNodes(), selectedNodes));
  item->setText(4, createElementNumberQString(g->numberOfEdges(), selectedEdges));
  return item;
}

QTreeWidgetItem *MetabolicTreeWidget::createNodeTreeItem(tlp::Graph *g, tlp::node n) {
  QTreeWidgetItem *item = TulipTreeWidget::createNodeTreeItem(g, n);
  const ItemProperties &p = itemProperties();
  if (p.id != nullptr)
    item->setText(0, QString::fromStdString(p.id->getNodeValue(n)));
  if (p.color != nullptr)
    item->setBackground(0, QBrush(toQColor(p.color->getNodeValue(n))));
  if (p.name != nullptr)
    item->setText(1, QString::fromStdString(p.name->getNodeValue(n)));
  // There are just two labels: whatever is not marked as a reaction is called a compound, even if
  // its element type is another one.
  const bool reaction = p.reaction != nullptr && p.reaction->getNodeValue(n);
  item->setText(2, reaction ? tr("Reaction") : tr("Compound"));
  return item;
}

//=== observation =============================================================

void MetabolicTreeWidget::addObservers() {
  if (graph == nullptr)
    return;
  // Kept so that stopping needs no look-up: a look-up could create a
  // property (and send events) on a network that is being destroyed.
  observedProperties = {graph->getProperty<tlp::BooleanProperty>(VIEWSELECTION),
                        graph->getProperty<tlp::ColorProperty>(VIEWCOLOR),
                        graph->getProperty<tlp::StringProperty>(NAMEPROPERTY),
                        graph->getProperty<tlp::StringProperty>(IDPROPERTY)};
  // These are the properties whose changes alter a row's text, colour or selection count. The
  // reaction and element type properties are read for the rows too but are not in this list.
  for (tlp::PropertyInterface *property : observedProperties)
    if (property != nullptr)
      property->addObserver(this);
}

void MetabolicTreeWidget::removeObservers() {
  for (tlp::PropertyInterface *property : observedProperties)
    if (property != nullptr)
      property->removeObserver(this);
  observedProperties.clear();
}

void MetabolicTreeWidget::observableDestroyed(tlp::Observable *observable) {
  // The entry is set to null rather than erased, which would break the running loop;
  // removeObservers() skips null entries and so does not touch a destroyed property.
  for (tlp::PropertyInterface *&property : observedProperties)
    if (property != nullptr && static_cast<tlp::Observable *>(property) == observable)
      property = nullptr;
  // The network is the shown graph: once it is gone nothing may use it.
  if (graph != nullptr && observable == static_cast<tlp::Observable *>(graph))
    network = nullptr;
  // Called last, since the test above still needs the graph pointer that the base class looks
  // after.
  TulipTreeWidget::observableDestroyed(observable);
}

//=== context menu ============================================================

void MetabolicTreeWidget::buildMenu(QTreeWidgetItem *item, QMenu *menu) {
  if (network == nullptr)
    return;
  buildClusteredGraphDecoratorMenu(network, item, menu);
}

void MetabolicTreeWidget::computeContextMenuAction(QTreeWidgetItem *item, QAction *action) {
  if (network == nullptr)
    return;
  computeClusteredGraphDecoratorMenuAction(network, item, action);
}

ClusteredGraphDecorator *MetabolicTreeWidget::findParentClusteredGraphForItem(QTreeWidgetItem *) {
  // This tree has one clustered graph for all its items, so the item does not matter; a tree with
  // several overrides this.
  return network;
}

void MetabolicTreeWidget::buildClusteredGraphDecoratorMenu(ClusteredGraphDecorator *clustered,
                                                           QTreeWidgetItem *item, QMenu *menu) {
  if (menu == nullptr)
    return;
  // Type 0 is the type of a plain QTreeWidgetItem, such as the row "Unclassified elements". It
  // stands for no graph or node, so it gets only the common entries below.
  if (item != nullptr && item->type() != 0) {
    buildStandardElementMenu(menu, item->text(0));
    if (item->type() == TulipGraphTreeItem::ItemType)
      buildClusterMenu(clustered, static_cast<TulipGraphTreeItem *>(item)->getGraph(), menu);
    else if (item->type() == TulipNodeTreeItem::ItemType)
      buildNodeMenu(clustered, findParentCluster(item, clustered),
                    static_cast<TulipNodeTreeItem *>(item)->getNode(), menu);
  }
  menu->addSeparator();
  buildNewClusterMenu(menu);
  menu->addSeparator();
  // Entries for many rows appear from two selected rows on; for a single one the entries of the
  // item do the same.
  if (selectedItems().size() > 1) {
    menu->addSeparator();
    menu->addAction(selectSelectedElementsAction);
    menu->addAction(deleteSelectedElementsAction);
  }
}

void MetabolicTreeWidget::buildClusterMenu(ClusteredGraphDecorator *, tlp::Graph *, QMenu *menu) {
  menu->addAction(renameAction);
  menu->addAction(showPropertiesAction);
  menu->addAction(selectAction);
  menu->addAction(deleteAction);
}

void MetabolicTreeWidget::buildNodeMenu(ClusteredGraphDecorator *, tlp::Graph *, tlp::node,
                                        QMenu *menu) {
  menu->addAction(showPropertiesAction);
  menu->addAction(selectAction);
  menu->addAction(deleteAction);
}

void MetabolicTreeWidget::buildNewClusterMenu(QMenu *menu) {
  menu->addAction(createNewPathwayAction);
  menu->addAction(createNewPathwayFromSelectionAction);
}

void MetabolicTreeWidget::computeClusteredGraphDecoratorMenuAction(
    ClusteredGraphDecorator *clustered, QTreeWidgetItem *item, QAction *action) {
  if (action == nullptr)
    return;
  // The first four actions need no item and are compared before the null test; the branches after
  // it can rely on an item.
  if (action == createNewPathwayAction) {
    createNewCluster(clustered, item);
  } else if (action == createNewPathwayFromSelectionAction) {
    createNewClusterFromSelection(clustered, item);
  } else if (action == deleteSelectedElementsAction) {
    // A virtual call, so in a subclass's tree that class decides what deleting its items means.
    deleteItems(selectedItems());
  } else if (action == selectSelectedElementsAction) {
    selectElements(selectedItems(), true, true);
  } else if (item == nullptr) {
    // The remaining entries act on the item under the menu.
    return;
  } else if (action == deleteAction) {
    deleteItems(QList<QTreeWidgetItem *>() << item);
  } else if (action == selectAction) {
    selectElements(QList<QTreeWidgetItem *>() << item, true, true);
  } else if (action == showPropertiesAction) {
    // The cast depends on this test, because a group row is a plain QTreeWidgetItem and no
    // TulipTreeItem.
    if (item->type() == TulipGraphTreeItem::ItemType || item->type() == TulipNodeTreeItem::ItemType)
      showProperties(static_cast<TulipTreeItem *>(item));
  } else if (action == renameAction) {
    renameItem(item);
  }
}

//=== pathways ================================================================

tlp::Graph *MetabolicTreeWidget::findParentCluster(QTreeWidgetItem *item,
                                                   ClusteredGraphDecorator *clustered) {
  // Starts at the item itself, so a pathway item gives its own pathway. A node below "P" leads to
  // "P", and a node in the unclassified group climbs past the group to whatever encloses it.
  while (item != nullptr && item->type() != TulipGraphTreeItem::ItemType)
    item = item->parent();
  if (item == nullptr || clustered == nullptr)
    return clustered;
  // A pathway item shows its pathway's name: the pathway is found again by
  // that name, so an item never stands for a graph that is gone.
  const std::string name = item->text(0).toStdString();
  // A name that is no pathway of the clustered graph falls through to the graph itself. That is
  // how an item directly below a scope leads to the scope.
  if (clustered->isCluster(name))
    return clustered->getCluster(name);
  return clustered;
}

tlp::Graph *MetabolicTreeWidget::createNewCluster(ClusteredGraphDecorator *clustered,
                                                  QTreeWidgetItem *) {
  // The item is not used: the pathway is created for the clustered graph, wherever the menu was
  // opened.
  if (clustered == nullptr)
    return nullptr;
  return ClusteredGraphDecorator::createCluster(this, clustered, clustered, "New pathway");
}

tlp::Graph *MetabolicTreeWidget::createNewClusterFromSelection(ClusteredGraphDecorator *clustered,
                                                               QTreeWidgetItem *item) {
  if (clustered == nullptr)
    return nullptr;
  // Creating and filling the pathway reach the observers together. Each hold needs its own unhold,
  // also when no pathway was created.
  tlp::Observable::holdObservers();
  tlp::Graph *pathway = createNewCluster(clustered, item);
  if (pathway == nullptr) {
    tlp::Observable::unholdObservers();
    return nullptr;
  }
  addSelectedElements(clustered, clustered, pathway);
  tlp::Observable::unholdObservers();
  return pathway;
}

void MetabolicTreeWidget::addSelectedElements(tlp::Graph *source, ClusteredGraphDecorator *clustered,
                                              tlp::Graph *target) {
  // Read from the source and not from the target: a newly made scope or pathway holds nothing yet
  // that could be selected.
  tlp::BooleanProperty *selection = source->getProperty<tlp::BooleanProperty>(VIEWSELECTION);
  if (selection == nullptr)
    return;
  // Collected first and added afterwards, because source and clustered may be the same graph and
  // adding could change the list being walked.
  std::vector<tlp::node> nodes;
  for (tlp::node n : source->nodes())
    if (selection->getNodeValue(n))
      nodes.push_back(n);
  for (tlp::node n : nodes)
    clustered->addNode(n, target);
  std::vector<tlp::edge> edges;
  for (tlp::edge e : source->edges())
    if (selection->getEdgeValue(e))
      edges.push_back(e);
  for (tlp::edge e : edges) {
    // An edge needs both ends in its graph, which is why the nodes went first. With nodes 1 and 2
    // and the edges 1-2 and 2-3 selected, a new pathway receives 1-2, while 2-3 is left out
    // because node 3 is not in it.
    const std::pair<tlp::node, tlp::node> ends = source->ends(e);
    if (target->isElement(ends.first) && target->isElement(ends.second))
      clustered->addEdge(e, target);
  }
}

void MetabolicTreeWidget::renameCluster(ClusteredGraphDecorator *clustered,
                                        TulipGraphTreeItem *item) {
  if (clustered == nullptr || item == nullptr)
    return;
  tlp::Graph *pathway = item->getGraph();
  // Only a graph that the clustered graph knows as one of its pathways is renamed.
  if (!clustered->isCluster(pathway))
    return;
  ClusteredGraphDecorator::renameCluster(this, clustered, pathway);
}

void MetabolicTreeWidget::renameItem(QTreeWidgetItem *item) {
  if (item != nullptr && item->type() == TulipGraphTreeItem::ItemType)
    renameCluster(network, static_cast<TulipGraphTreeItem *>(item));
}

void MetabolicTreeWidget::showProperties(TulipTreeItem *item) {
  if (item == nullptr)
    return;
  if (item->type() == TulipGraphTreeItem::ItemType) {
    if (network == nullptr)
      return;
    // elementSelected() carries a node id, so a pathway is reported through the node the network
    // keeps for its name; if there is no such node, nothing is emitted.
    tlp::node pathway = network->getPathway(item->text(0).toStdString());
    if (pathway.isValid())
      emit elementSelected(pathway.id, true);
  } else if (item->type() == TulipNodeTreeItem::ItemType) {
    emit elementSelected(static_cast<TulipNodeTreeItem *>(item)->getNode().id, true);
  }
}

void MetabolicTreeWidget::selectAndShowItem(QTreeWidgetItem *item) {
  if (item == nullptr || network == nullptr)
    return;
  // What the item stands for is read first: the selection rebuilds the tree.
  tlp::node element;
  if (item->type() == TulipNodeTreeItem::ItemType)
    element = static_cast<TulipNodeTreeItem *>(item)->getNode();
  else if (item->type() == TulipGraphTreeItem::ItemType)
    element = network->getPathway(item->text(0).toStdString());
  // A default-made node is invalid, so a click on a group row, or on a pathway without a node of
  // its own, ends here.
  if (!element.isValid())
    return;
  // The item must not be used after this call, so the signal below relies on the node copied
  // before.
  selectElements(QList<QTreeWidgetItem *>() << item, true, true);
  emit elementSelected(element.id, true);
}

void MetabolicTreeWidget::deleteItems(const QList<QTreeWidgetItem *> &items) {
  if (network == nullptr)
    return;
  // What the items stand for is read before the first change: the tree may
  // be rebuilt (its items deleted) by any of them.  Nodes go first, then the
  // pathways, each found again by name so that a pathway deleted with its
  // parent is not touched.
  std::vector<std::pair<tlp::node, std::string>> nodes;
  std::vector<std::string> pathways;
  for (QTreeWidgetItem *item : items) {
    if (item == nullptr)
      continue;
    if (item->type() == TulipNodeTreeItem::ItemType) {
      // Records the graph in which the node was listed, with an empty name for the network itself:
      // node 5 below "P" is kept as 5 and "P", node 9 among the unclassified elements as 9 and an
      // empty name.
      tlp::Graph *cluster = findParentCluster(item, network);
      nodes.emplace_back(static_cast<TulipNodeTreeItem *>(item)->getNode(),
                         cluster == static_cast<tlp::Graph *>(network) ? std::string()
                                                                       : graphName(cluster));
    } else if (item->type() == TulipGraphTreeItem::ItemType) {
      pathways.push_back(item->text(0).toStdString());
    }
  }
  tlp::Observable::holdObservers();
  for (const auto &removal : nodes) {
    // delNode() gets the graph in which the item lay, either the network or the pathway; if that
    // pathway is gone by now, the node is skipped.
    if (removal.second.empty()) {
      network->delNode(removal.first, network);
    } else if (network->isCluster(removal.second)) {
      network->delNode(removal.first, network->getCluster(removal.second));
    }
  }
  for (const std::string &name : pathways)
    if (network->isCluster(name))
      network->deleteCluster(network->getCluster(name));
  tlp::Observable::unholdObservers();
}

//=== drag and drop ===========================================================

QStringList MetabolicTreeWidget::encodeMimeData(QTreeWidgetItem *item) const {
  // Each item becomes a word for its kind followed by its key, for example "Node" and "42". A null
  // item or a group row gives an empty list, which readDroppedGroups() passes over.
  QStringList strings;
  if (item == nullptr)
    return strings;
  if (item->type() == TulipGraphTreeItem::ItemType)
    strings << QStringLiteral("Cluster") << item->text(0);
  else if (item->type() == TulipNodeTreeItem::ItemType)
    strings << QStringLiteral("Node")
            << QString::number(static_cast<TulipNodeTreeItem *>(item)->getNode().id);
  return strings;
}

tlp::node MetabolicTreeWidget::droppedNode(const QStringList &group) const {
  if (network == nullptr || group.size() < 2)
    return tlp::node();
  // Digits only: no sign, blank or other base, so that no text reads as a
  // real node by accident.
  static const QRegularExpression digits(QStringLiteral("^[0-9]{1,10}$"));
  if (!digits.match(group.at(1)).hasMatch())
    return tlp::node();
  bool ok = false;
  const qulonglong id = group.at(1).toULongLong(&ok, 10);
  // Ten digits can go beyond 32 bits, so the number is read as 64 bits and compared before it is
  // narrowed: 4294967296 would otherwise become node 0. UINT_MAX itself is left out because Tulip
  // uses it as the id of an invalid node.
  if (!ok || id >= UINT_MAX)
    return tlp::node();
  const tlp::node n(static_cast<unsigned int>(id));
  // A well-formed number is not enough: the node must exist in this network.
  if (!network->isElement(n))
    return tlp::node();
  return n;
}

bool MetabolicTreeWidget::acceptsDropSource(const QObject *source) const {
  // Gives null for a drop from another program, where the source is null, and for one from another
  // kind of widget. Such drops are let through here, and droppedNode() still checks each id.
  const TulipTreeWidget *tree = qobject_cast<const TulipTreeWidget *>(source);
  if (tree == nullptr || tree->getGraph() == nullptr || graph == nullptr)
    return true;
  // Ids of another document's nodes name unrelated nodes here.
  return tree->getGraph()->getRoot() == graph->getRoot();
}

void MetabolicTreeWidget::dropEvent(QDropEvent *event) {
  if (event != nullptr && !acceptsDropSource(event->source())) {
    std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__
              << " drop from another document refused" << std::endl;
    // Tells the sender that the drop was not taken. The base handler is not called, so nothing in
    // the tree moves.
    event->ignore();
    return;
  }
  TulipTreeWidget::dropEvent(event);
}

void MetabolicTreeWidget::readDroppedGroups(
    const QList<QStringList> &groups, const std::function<void(tlp::node)> &addNode,
    const std::function<void(const QStringList &)> &addOther) {
  // The tree is rebuilt once, after the whole drop.
  tlp::Observable::holdObservers();
  for (const QStringList &group : groups) {
    if (group.isEmpty())
      continue;
    if (group.first() != QLatin1String("Node")) {
      // The handler is optional; calling an empty std::function would throw, so without one the
      // group is skipped.
      if (addOther)
        addOther(group);
      continue;
    }
    const tlp::node n = droppedNode(group);
    if (!n.isValid()) {
      std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " dropped node \""
                << (group.size() > 1 ? group.at(1).toStdString() : std::string())
                << "\" is no node of the network: drop ended" << std::endl;
      // Leaves the loop rather than the method, so that the unhold below still runs. What was
      // added before stays: for nodes 3, 99 and 5 with 99 unknown, 3 is added and 5 is not.
      break;
    }
    addNode(n);
  }
  tlp::Observable::unholdObservers();
}

void MetabolicTreeWidget::treatMimeData(const QList<QStringList> &groups,
                                        QTreeWidgetItem *parentItem, int, Qt::DropAction) {
  // A drop on empty space has no target here and does nothing.
  if (parentItem == nullptr || network == nullptr)
    return;
  // Found once before the first node is added, while the item under the drop is still valid; on an
  // unclassified row the target is the network itself.
  tlp::Graph *pathway = findParentCluster(parentItem, network);
  readDroppedGroups(groups, [this, pathway](tlp::node n) { network->addNode(n, pathway); });
}
