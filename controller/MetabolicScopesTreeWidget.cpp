/*
 * Lists the network's scopes as top-level items and keeps one of them current, known by its name
 * because the items are thrown away and built anew. A rebuild runs from updateTreeWidget() through
 * addScopeGraphItem(), which puts the mark back from currentSelectedScope. Menu entries, double
 * clicks and drops find their scope through the item's top-level ancestor and then act on the
 * network or on that scope. selectScope() sets the current name and pointer together and
 * clearCurrentScope() clears both. Changes made of several steps run between holdObservers() and
 * unholdObservers(), so listeners see the finished result.
 */
#include "MetabolicScopesTreeWidget.h"

#include <iostream>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QStyle>

#include <tulip/Graph.h>

#include "MetabolicNetworkGraphRoot.h"
#include "QtHelpers.h"
#include "ScopeGraph.h"

MetabolicScopesTreeWidget::MetabolicScopesTreeWidget(QWidget *parent)
    : MetabolicTreeWidget(parent), createNewViewAction(new QAction(tr("Create new view"), this)),
      createNewViewFromSelectionAction(new QAction(tr("Create new view from selection"), this)),
      currentScope(nullptr) {
  // The string form of connect() matches signal and slot by signature at run time, so renaming the
  // slot or changing its argument has to be repeated here; the compiler does not notice a
  // mismatch.
  connect(this, SIGNAL(doubleClicked(const QModelIndex &)), this,
          SLOT(modelIndexDoubleClicked(const QModelIndex &)));
  // Double clicks are handled by modelIndexDoubleClicked(), which opens and closes the items
  // itself; Qt's own toggle would undo that.
  setExpandsOnDoubleClick(false);
}

MetabolicScopesTreeWidget::~MetabolicScopesTreeWidget() {}

QIcon MetabolicScopesTreeWidget::currentScopeIcon() {
  static const QString resource = QStringLiteral(":/go-next.png");
  // Tested first because building a QIcon from a missing file reports no error.
  if (QFile::exists(resource))
    return QIcon(resource);
  // Without the picture the current scope still shows a mark.
  return QIcon(QApplication::style()->standardIcon(QStyle::SP_ArrowRight));
}

//=== items ===================================================================

bool MetabolicScopesTreeWidget::isScopeItem(QTreeWidgetItem *item) const {
  // Pathway items have the same type as scope items, so only the missing parent tells the two
  // apart.
  return item != nullptr && item->type() == TulipGraphTreeItem::ItemType && item->parent() == nullptr;
}

// Searches the top-level items by the text of column 0, where addScopeGraphItem() writes the
// scope's name; the comparison is case-sensitive.
QTreeWidgetItem *MetabolicScopesTreeWidget::findScopeItem(const std::string &name) const {
  const QString text = QString::fromStdString(name);
  for (int i = 0; i < topLevelItemCount(); ++i)
    if (topLevelItem(i)->text(0) == text)
      return topLevelItem(i);
  return nullptr;
}

ScopeGraph *MetabolicScopesTreeWidget::findParentScope(QTreeWidgetItem *item) const {
  if (item == nullptr || network == nullptr)
    return nullptr;
  // Climbs to the root of the branch: a node below pathway "P" of scope "A" leads over "P" to the
  // item "A", and a scope item is its own root.
  while (item->parent() != nullptr)
    item = item->parent();
  if (item->type() != TulipGraphTreeItem::ItemType)
    return nullptr;
  // A scope item shows its scope's name: the scope is found again by name.
  return network->getScope(item->text(0).toStdString());
}

void MetabolicScopesTreeWidget::selectAndShowItem(QTreeWidgetItem *item) {
  // The base method would take the name of a scope item for a pathway's name, as both kinds of
  // item share one type.
  if (!isScopeItem(item))
    MetabolicTreeWidget::selectAndShowItem(item);
}

ClusteredGraphDecorator *
MetabolicScopesTreeWidget::findParentClusteredGraphForItem(QTreeWidgetItem *item) {
  // Here the clustered graph is the scope around the item, where the base class answers with the
  // whole network; null if the item lies in no scope.
  return findParentScope(item);
}

//=== rebuild =================================================================

void MetabolicScopesTreeWidget::updateTreeWidget() {
  // The former state is kept and put back later, so a caller that had blocked the signals itself
  // still finds them blocked.
  const bool wasBlocked = blockSignals(true);
  clearTable();
  if (network == nullptr || graph == nullptr) {
    // Released before resetScopeSelection() runs, because the block would also swallow its
    // scopeSelectionChanged().
    blockSignals(wasBlocked);
    expandGraphsItems();
    // No network, no current scope.
    resetScopeSelection();
    return;
  }
  const QStringList columns = getColumnList();
  setColumnCount(columns.size());
  setHeaderLabels(columns);
  // The iterator belongs to this method, which deletes it after the loop.
  tlp::Iterator<std::string> *names = network->getScopesList();
  while (names->hasNext()) {
    const std::string name = names->next();
    ScopeGraph *scope = network->getScope(name);
    if (scope != nullptr)
      addScopeGraphItem(nullptr, scope, name, displayClusters);
  }
  delete names;
  blockSignals(wasBlocked);
  expandGraphsItems();
}

void MetabolicScopesTreeWidget::addScopeGraphItem(QTreeWidgetItem *parentItem, ScopeGraph *scope,
                                                  const std::string &name, bool withClusters) {
  // The base method fills the row as for a pathway, element counts included, and columns 0 to 2
  // are then replaced. Column 0 must hold the network's name for the scope, since findScopeItem()
  // and findParentScope() read it back as a key.
  QTreeWidgetItem *item = createGraphTreeItem(nullptr, scope);
  // The scope's name as the network knows it, whatever its graph says.
  item->setText(0, QString::fromStdString(name));
  item->setText(1, QString::fromStdString(name));
  item->setText(2, tr("View"));
  // Each rebuild makes new items, so the mark has to be set again; an empty current name means
  // that no scope is current.
  if (!currentSelectedScope.empty() && name == currentSelectedScope)
    item->setIcon(0, currentScopeIcon());
  if (parentItem != nullptr)
    parentItem->addChild(item);
  else
    addTopLevelItem(item);
  // The item has no children yet, so the callee makes a group for unclassified elements only if
  // the scope itself brings pathway items.
  addClusteredGraphDecoratorWidgetItem(item, scope, withClusters);
}

//=== observation =============================================================

void MetabolicScopesTreeWidget::addObservers() {
  if (network == nullptr)
    return;
  MetabolicTreeWidget::addObservers();
  // The base class observes properties of the whole network; the scopes are observed in addition,
  // so that their own events arrive here too.
  observeScopes();
}

void MetabolicScopesTreeWidget::removeObservers() {
  MetabolicTreeWidget::removeObservers();
  // Works on the stored pointers without asking the network. The set may hold living scopes only,
  // which is why observableDestroyed() erases a scope as it goes.
  for (tlp::Observable *scope : observedScopes)
    scope->removeObserver(this);
  observedScopes.clear();
}

void MetabolicScopesTreeWidget::observeScopes() {
  // Lets go of all former scopes before reading the present list, so a repeated call neither
  // registers a scope twice nor keeps one that left the network.
  for (tlp::Observable *scope : observedScopes)
    scope->removeObserver(this);
  observedScopes.clear();
  if (network == nullptr)
    return;
  tlp::Iterator<std::string> *names = network->getScopesList();
  while (names->hasNext()) {
    ScopeGraph *scope = network->getScope(names->next());
    if (scope != nullptr) {
      scope->addObserver(this);
      observedScopes.insert(scope);
    }
  }
  delete names;
}

void MetabolicScopesTreeWidget::treatEvents(const std::vector<tlp::Event> &events) {
  bool networkChanged = false;
  tlp::Observable *shown = graph;
  // Scopes come and go with the network's finished changes (plain
  // notices, not the graph events it passes on): observe the current ones.
  for (const tlp::Event &event : events)
    if (shown != nullptr && event.sender() == shown &&
        event.type() == tlp::Event::TLP_MODIFICATION &&
        dynamic_cast<const tlp::GraphEvent *>(&event) == nullptr)
      networkChanged = true;
  // One flag serves the whole batch: ten notices from the network lead to a single new round of
  // observation.
  if (networkChanged && network != nullptr)
    observeScopes();
  MetabolicTreeWidget::treatEvents(events);
  // A current scope that the network no longer knows is no selection.
  if (!currentSelectedScope.empty() && (network == nullptr || !network->existScope(currentSelectedScope)))
    resetScopeSelection();
}

void MetabolicScopesTreeWidget::observableDestroyed(tlp::Observable *observable) {
  // Erased first, so that a later removeObservers() does not call into a destroyed scope.
  observedScopes.erase(observable);
  // Only addresses are compared; the object being destroyed is not used as a scope any more.
  if (currentScope != nullptr && observable == currentScope) {
    currentScope = nullptr;
    resetScopeSelection();
  } else if (graph != nullptr && observable == static_cast<tlp::Observable *>(graph)) {
    // Without the shown graph no scope can stay current, whichever it was.
    currentScope = nullptr;
    resetScopeSelection();
  }
  MetabolicTreeWidget::observableDestroyed(observable);
}

//=== selection ===============================================================

void MetabolicScopesTreeWidget::clearCurrentScope() {
  QTreeWidgetItem *item = findScopeItem(currentSelectedScope);
  if (item != nullptr) {
    item->setIcon(0, QIcon());
    item->setExpanded(false);
  }
  // Cleared after the look-up above, which needs the name to find the item.
  currentSelectedScope.clear();
  currentScope = nullptr;
}

// The name is taken by value: a caller may pass getCurrentSelectedScope(), whose string
// clearCurrentScope() empties before the name is used again below.
void MetabolicScopesTreeWidget::selectScope(std::string scopeName) {
  // A name the network does not know changes nothing and emits nothing; the scope current so far
  // stays current.
  if (network == nullptr || !network->existScope(scopeName))
    return;
  // clearCurrentScope() is used instead of resetScopeSelection() because it is silent: going from
  // "A" to "B" emits one signal, not two.
  if (!currentSelectedScope.empty())
    clearCurrentScope();
  currentSelectedScope = scopeName;
  currentScope = network->getScope(scopeName);
  QTreeWidgetItem *item = findScopeItem(scopeName);
  if (item != nullptr) {
    item->setIcon(0, currentScopeIcon());
    item->setExpanded(true);
  }
  emit scopeSelectionChanged();
}

void MetabolicScopesTreeWidget::resetScopeSelection() {
  // Emits only if a scope was current, so repeated calls from rebuilds and event handling stay
  // quiet.
  if (currentSelectedScope.empty())
    return;
  clearCurrentScope();
  emit scopeSelectionChanged();
}

void MetabolicScopesTreeWidget::modelIndexDoubleClicked(const QModelIndex &index) {
  QTreeWidgetItem *item = itemFromIndex(index);
  if (item == nullptr)
    return;
  if (isScopeItem(item)) {
    const std::string name = item->text(0).toStdString();
    if (name == currentSelectedScope)
      resetScopeSelection();
    else
      selectScope(name);
  } else {
    item->setExpanded(!item->isExpanded());
  }
}

//=== context menu ============================================================

void MetabolicScopesTreeWidget::buildMenu(QTreeWidgetItem *item, QMenu *menu) {
  if (network == nullptr || menu == nullptr)
    return;
  // Gives null for a null item, which the first branch below takes before any code reads the item.
  ScopeGraph *scope = findParentScope(item);
  if (item == nullptr) {
    menu->addSeparator();
  } else if (!isScopeItem(item) && scope != nullptr) {
    buildClusteredGraphDecoratorMenu(scope, item, menu);
    menu->addSeparator();
  } else {
    // Reached by scope items, and by items whose scope is no longer found; the item is not null
    // here.
    buildStandardElementMenu(menu, item->text(0));
    menu->addAction(renameAction);
    menu->addAction(deleteAction);
    menu->addSeparator();
    buildNewClusterMenu(menu);
    menu->addSeparator();
  }
  // Offered wherever the menu was opened, since a new scope needs no item.
  menu->addAction(createNewViewAction);
  menu->addAction(createNewViewFromSelectionAction);
}

void MetabolicScopesTreeWidget::computeContextMenuAction(QTreeWidgetItem *item, QAction *action) {
  if (network == nullptr || action == nullptr)
    return;
  // The two creating actions work without an item and so come before the null test.
  if (action == createNewViewAction) {
    createNewScope();
    return;
  }
  if (action == createNewViewFromSelectionAction) {
    createNewScopeFromSelection();
    return;
  }
  if (item == nullptr)
    return;
  if (isScopeItem(item)) {
    if (action == renameAction) {
      renameItem(item);
      return;
    }
    if (action == deleteAction) {
      deleteItems(QList<QTreeWidgetItem *>() << item);
      return;
    }
  }
  // The scope takes the network's place in the shared handler, so that "Create new pathway", for
  // example, makes the pathway in the scope around the item.
  ScopeGraph *scope = findParentScope(item);
  if (scope != nullptr)
    computeClusteredGraphDecoratorMenuAction(scope, item, action);
}

//=== scopes ==================================================================

ScopeGraph *MetabolicScopesTreeWidget::createNewScope() {
  if (network == nullptr)
    return nullptr;
  QLineEdit edit(tr("New view"));
  if (!showDialog(tr("Choose the name for the new view"), &edit, this))
    return nullptr;
  // Checked once and not trimmed here: an empty name or one in use is reported and ends the method
  // with null instead of a second question, while a single blank passes as a name.
  const std::string name = edit.text().toStdString();
  if (name.empty()) {
    QMessageBox::critical(this, tr("Bad view name"), tr("A view must have a name"),
                          QMessageBox::Ok);
    return nullptr;
  }
  if (network->existScope(name)) {
    QMessageBox::critical(this, tr("View already exist"), tr("The view name selected already exist"),
                          QMessageBox::Ok);
    return nullptr;
  }
  return network->createScope(name);
}

ScopeGraph *MetabolicScopesTreeWidget::createNewScopeFromSelection() {
  if (network == nullptr || graph == nullptr)
    return nullptr;
  // Holds are counted, so both ways out below need their own unholdObservers(); a missing one
  // would leave the observers silent for good.
  tlp::Observable::holdObservers();
  ScopeGraph *scope = createNewScope();
  if (scope == nullptr) {
    tlp::Observable::unholdObservers();
    return nullptr;
  }
  // The scope is given twice: as the clustered graph that does the adding and as the target that
  // receives the elements.
  addSelectedElements(graph, scope, scope);
  tlp::Observable::unholdObservers();
  return scope;
}

void MetabolicScopesTreeWidget::renameItem(QTreeWidgetItem *item) {
  if (item == nullptr)
    return;
  if (isScopeItem(item)) {
    if (network == nullptr)
      return;
    const std::string former = item->text(0).toStdString();
    if (!network->existScope(former))
      return;
    std::string name = former;
    // The dialog refuses empty names and names in use.
    if (!NetworkGraph::getScopeName(this, network, name))
      return;
    // One rebuild, after the current scope's name follows the new one.
    tlp::Observable::holdObservers();
    network->renameScope(former, name);
    // The network is asked whether the renaming took effect: the new name must exist and the
    // former one be gone, or the current name stays as it was.
    const bool currentRenamed = currentSelectedScope == former && network->existScope(name) &&
                                !network->existScope(former);
    // Has to happen before the unhold, which lets treatEvents() run and drop a current name the
    // network no longer knows. When the current "A" becomes "B", the name already reads "B" by
    // then.
    if (currentRenamed)
      currentSelectedScope = name;
    tlp::Observable::unholdObservers();
    // Whoever follows the current scope by its name follows the new one.
    if (currentRenamed)
      emit scopeSelectionChanged();
    return;
  }
  if (item->type() == TulipGraphTreeItem::ItemType) {
    // The pathway is renamed in its own scope; the base method would look for it in the whole
    // network.
    ScopeGraph *scope = findParentScope(item);
    if (scope != nullptr)
      renameCluster(scope, static_cast<TulipGraphTreeItem *>(item));
    return;
  }
  MetabolicTreeWidget::renameItem(item);
}

void MetabolicScopesTreeWidget::deleteItems(const QList<QTreeWidgetItem *> &items) {
  if (network == nullptr)
    return;
  // Read everything before the first change (a change may rebuild the tree)
  // and find scopes and pathways again by name when acting: elements first,
  // then pathways, then scopes, so that nothing deleted is touched again.
  struct Element {
    std::string scope;
    tlp::node n;
  };
  struct Pathway {
    std::string scope;
    std::string name;
  };
  std::vector<Element> nodes;
  std::vector<Pathway> pathways;
  std::vector<std::string> scopes;
  for (QTreeWidgetItem *item : items) {
    if (item == nullptr)
      continue;
    if (isScopeItem(item)) {
      scopes.push_back(item->text(0).toStdString());
      continue;
    }
    QTreeWidgetItem *top = item;
    while (top->parent() != nullptr)
      top = top->parent();
    // Pathways and nodes are kept with their scope's name, since several scopes can hold a pathway
    // of the same name. The row "Unclassified elements" is neither kind and is passed over.
    const std::string scope = top->text(0).toStdString();
    if (item->type() == TulipGraphTreeItem::ItemType)
      pathways.push_back({scope, item->text(0).toStdString()});
    else if (item->type() == TulipNodeTreeItem::ItemType)
      nodes.push_back({scope, static_cast<TulipNodeTreeItem *>(item)->getNode()});
  }
  tlp::Observable::holdObservers();
  // delNode() gets the scope itself, even if the item lay below one of its pathways; the base
  // class passes the pathway in that case.
  for (const Element &element : nodes) {
    ScopeGraph *scope = network->getScope(element.scope);
    if (scope != nullptr)
      scope->delNode(element.n, scope);
  }
  for (const Pathway &pathway : pathways) {
    ScopeGraph *scope = network->getScope(pathway.scope);
    if (scope != nullptr && scope->isCluster(pathway.name))
      scope->deleteCluster(scope->getCluster(pathway.name), true);
  }
  for (const std::string &name : scopes)
    network->deleteScope(name);
  tlp::Observable::unholdObservers();
}

//=== drag and drop ===========================================================

QStringList MetabolicScopesTreeWidget::encodeMimeData(QTreeWidgetItem *item) const {
  // Without this a scope would be written as a "Cluster", since its item has the type of a pathway
  // item.
  if (item != nullptr && item->parent() == nullptr)
    return QStringList() << QStringLiteral("Scope") << item->text(0);
  return MetabolicTreeWidget::encodeMimeData(item);
}

void MetabolicScopesTreeWidget::treatMimeData(const QList<QStringList> &groups,
                                              QTreeWidgetItem *parentItem, int, Qt::DropAction) {
  if (network == nullptr)
    return;
  ScopeGraph *scope = nullptr;
  tlp::Graph *cluster = nullptr;
  if (parentItem == nullptr) {
    scope = createNewScope();
    cluster = scope;
  } else {
    scope = findParentScope(parentItem);
    // Either the pathway under the drop or, outside any pathway, the scope itself.
    cluster = findParentCluster(parentItem, scope);
  }
  // Null if the name dialog gave no scope or the item lies in none; the drop then changes nothing.
  if (scope == nullptr)
    return;
  readDroppedGroups(
      groups, [scope, cluster](tlp::node n) { scope->addNode(n, cluster); },
      [this, scope](const QStringList &group) {
        // Other kinds, such as a dragged "Scope", are ignored without a message.
        if (group.first() != QLatin1String("Cluster"))
          return;
        const std::string name = group.size() > 1 ? group.at(1).toStdString() : std::string();
        if (scope->isCluster(name))
          QMessageBox::critical(this, tr("Error when adding cluster."),
                                tr("A cluster with the same name already exist in the scope."),
                                QMessageBox::Ok);
        else
          scope->addCluster(name);
      });
}

//=== saved state =============================================================

tlp::DataSet MetabolicScopesTreeWidget::getState() const {
  tlp::DataSet state;
  state.set<std::string>("currentSelectedScope", currentSelectedScope);
  return state;
}

void MetabolicScopesTreeWidget::restoreState(tlp::Graph *, const tlp::DataSet &state) {
  std::string name;
  GraphMemento::readString(state, "currentSelectedScope", name);
  // Works only once the network is set, as selectScope() returns at once without one; a saved name
  // whose scope has since gone leaves the selection alone.
  selectScope(name);
}
