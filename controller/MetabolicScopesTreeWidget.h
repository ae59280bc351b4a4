#ifndef METABOLICSCOPESTREEWIDGET_H
#define METABOLICSCOPESTREEWIDGET_H

#include <set>
#include <string>

#include <QModelIndex>

#include "GraphMemento.h"
#include "MetabolicTreeWidget.h"

class ScopeGraph;

/**
 * The tree of the network's scopes (shown to the user as "views"): every
 * scope with its pathways and elements, one of them marked as the current
 * scope. A double click on a scope selects it, a second one deselects it;
 * each change of the current scope emits scopeSelectionChanged().
 *
 * Scopes are created (empty or from the network's selection), renamed and
 * deleted from the context menu; pathways and nodes dropped on a scope join
 * it, dropped on empty space they make a new scope. The content of a scope is
 * edited with the pathway tree's menu.
 *
 * Saved state: "currentSelectedScope" (string), the current scope's name.
 */
class MetabolicScopesTreeWidget : public MetabolicTreeWidget, public GraphMemento {
  Q_OBJECT

public:
  explicit MetabolicScopesTreeWidget(QWidget *parent = nullptr);
  ~MetabolicScopesTreeWidget() override;

  /** The current scope's name; empty when the whole network is current. */
  const std::string &getCurrentSelectedScope() const {
    return currentSelectedScope;
  }

  bool isScopeItem(QTreeWidgetItem *item) const;
  /** The top-level item of the scope of that name, else null. */
  QTreeWidgetItem *findScopeItem(const std::string &name) const;
  /** The scope an item lies in (its top-level ancestor's), else null. */
  ScopeGraph *findParentScope(QTreeWidgetItem *item) const;
  ClusteredGraphDecorator *findParentClusteredGraphForItem(QTreeWidgetItem *item) override;

  /** Asks the name of a new, empty scope; null when nothing was created. */
  ScopeGraph *createNewScope();
  /** A new scope holding the selected nodes and the selected edges between them. */
  ScopeGraph *createNewScopeFromSelection();

  QAction *getCreateNewViewAction() const {
    return createNewViewAction;
  }
  QAction *getCreateNewViewFromSelectionAction() const {
    return createNewViewFromSelectionAction;
  }

  void updateTreeWidget() override;
  void buildMenu(QTreeWidgetItem *item, QMenu *menu) override;
  void computeContextMenuAction(QTreeWidgetItem *item, QAction *action) override;
  void deleteItems(const QList<QTreeWidgetItem *> &items) override;
  QStringList encodeMimeData(QTreeWidgetItem *item) const override;
  void treatMimeData(const QList<QStringList> &groups, QTreeWidgetItem *parentItem, int index,
                     Qt::DropAction action) override;
  void renameItem(QTreeWidgetItem *item) override;
  /** Scope items are chosen by a double click: a click on one does nothing. */
  void selectAndShowItem(QTreeWidgetItem *item) override;

  void restoreState(tlp::Graph *root, const tlp::DataSet &state) override;
  tlp::DataSet getState() const override;

signals:
  void scopeSelectionChanged();

public slots:
  void selectScope(std::string scopeName);
  void resetScopeSelection();

private slots:
  void modelIndexDoubleClicked(const QModelIndex &index);

protected:
  void addObservers() override;
  void removeObservers() override;
  void treatEvents(const std::vector<tlp::Event> &events) override;
  void observableDestroyed(tlp::Observable *observable) override;

private:
  void addScopeGraphItem(QTreeWidgetItem *parentItem, ScopeGraph *scope, const std::string &name,
                         bool withClusters);
  // The current scope's item loses its mark and closes; no scope is current.
  void clearCurrentScope();
  // Observes the network's current scopes (and no other).
  void observeScopes();
  static QIcon currentScopeIcon();

  QAction *createNewViewAction;
  QAction *createNewViewFromSelectionAction;
  std::string currentSelectedScope;
  // The current scope, told apart from the other observables being deleted.
  tlp::Observable *currentScope;
  std::set<tlp::Observable *> observedScopes;
};

#endif // METABOLICSCOPESTREEWIDGET_H
