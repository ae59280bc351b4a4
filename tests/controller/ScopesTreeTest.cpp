// The scopes tree over a small network and an imported model.
#include "TreeTestNetwork.h"

#include "MetabolicScopesTreeWidget.h"
#include "ScopeGraph.h"

#include <QSignalSpy>
#include <QtTest/QTest>

using namespace treetest;

namespace {

std::string savedScope(const MetabolicScopesTreeWidget &tree) {
  // The start value tells a missing key from an empty name: get() leaves the variable as it is
  // when the key is not found.
  std::string name = "(absent)";
  tree.getState().get("currentSelectedScope", name);
  return name;
}

// Fixture with two scopes on the small network, one filled and one empty. The scopes are created
// after the tree has its network, so the tree has to pick them up by itself.
class ScopesTree : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_NE(net.network, nullptr);
    tree.setNetwork(net.network.get());
    // S1: pathway P and the element c; S2: empty.
    ScopeGraph *s1 = net.network->createScope("S1");
    ASSERT_NE(s1, nullptr);
    // Adding the cluster brings its nested R and its elements a, b and d; c is added on its own
    // and belongs to no pathway of the scope.
    s1->addCluster("P");
    s1->addNode(net.c, s1);
    ASSERT_NE(net.network->createScope("S2"), nullptr);
  }

  void doubleClick(QTreeWidgetItem *item) {
    // The index of an item, as the view reports a double click on it.
    QModelIndex index;
    // Builds the model index for a top-level item or a direct child of one; deeper items would
    // need the whole chain of parents.
    if (item->parent() == nullptr) {
      index = tree.model()->index(tree.indexOfTopLevelItem(item), 0);
    } else {
      QModelIndex parent = tree.model()->index(tree.indexOfTopLevelItem(item->parent()), 0);
      index = tree.model()->index(item->parent()->indexOfChild(item), 0, parent);
    }
    // Emits the view's own signal, so the tree's reaction is tested without a window or mouse
    // events.
    emit tree.doubleClicked(index);
  }
  bool marked(const char *scope) {
    // The current scope is marked by an icon in its first column, so a non-null icon means marked.
    return !top(tree, scope)->icon(0).isNull();
  }
  QString id(tlp::node n) {
    return QString::number(n.id);
  }
  ScopeGraph *scope(const char *name) {
    return net.network->getScope(name);
  }

  // Declared before the tree so that it is destroyed after it.
  SmallNetwork net;
  MetabolicScopesTreeWidget tree;
};

TEST_F(ScopesTree, ListsScopesWithTheirPathwaysAndElements) {
  EXPECT_EQ(topTexts(tree), QStringList({"S1", "S2"}));
  QTreeWidgetItem *s1 = top(tree, "S1");
  EXPECT_EQ(s1->type(), +TulipGraphTreeItem::ItemType);
  EXPECT_EQ(s1->text(2), "View");
  EXPECT_EQ(s1->text(3), "4"); // a, b, d of P and c
  EXPECT_EQ(texts(s1), QStringList({"P", "Unclassified elements"}));
  EXPECT_EQ(texts(child(s1, "P")), QStringList({"R", "a", "b"}));
  EXPECT_EQ(texts(child(s1, "Unclassified elements")), QStringList({"c"}));
  // An empty scope shows neither pathways nor a group for unclassified elements.
  EXPECT_EQ(top(tree, "S2")->childCount(), 0);

  // Scopes and their content follow the network.
  net.network->createScope("S0");
  // S0 was created last but comes first: scopes are listed by name.
  EXPECT_EQ(topTexts(tree), QStringList({"S0", "S1", "S2"}));
  scope("S0")->addNode(net.a, scope("S0"));
  // A scope without pathways lists its elements directly, without a group around them.
  EXPECT_EQ(texts(top(tree, "S0")), QStringList({"a"}));
  net.network->deleteScope("S0");
  EXPECT_EQ(topTexts(tree), QStringList({"S1", "S2"}));
}

TEST_F(ScopesTree, DoubleClicksSelectAndDeselectScopes) {
  // Counts the announcements, so that each change of the current scope can be shown to give
  // exactly one.
  QSignalSpy spy(&tree, SIGNAL(scopeSelectionChanged()));
  doubleClick(top(tree, "S1"));
  EXPECT_EQ(tree.getCurrentSelectedScope(), "S1");
  EXPECT_TRUE(marked("S1"));
  EXPECT_TRUE(top(tree, "S1")->isExpanded());
  EXPECT_EQ(spy.count(), 1);

  doubleClick(top(tree, "S2"));
  EXPECT_EQ(tree.getCurrentSelectedScope(), "S2");
  EXPECT_FALSE(marked("S1"));
  // Choosing another scope moves both the mark and the expansion; S1 is folded again.
  EXPECT_FALSE(top(tree, "S1")->isExpanded());
  EXPECT_TRUE(marked("S2"));
  // Going from S1 to S2 is one change and not a deselection followed by a selection.
  EXPECT_EQ(spy.count(), 2);

  doubleClick(top(tree, "S2"));
  // A double click on the current scope deselects it, which is stored as the empty name.
  EXPECT_EQ(tree.getCurrentSelectedScope(), "");
  EXPECT_FALSE(marked("S2"));
  EXPECT_EQ(spy.count(), 3);

  // Inside a scope a double click only opens or closes the item.
  QTreeWidgetItem *p = child(top(tree, "S1"), "P");
  doubleClick(p);
  EXPECT_TRUE(p->isExpanded());
  doubleClick(p);
  EXPECT_FALSE(p->isExpanded());
  EXPECT_EQ(spy.count(), 3);
  EXPECT_EQ(tree.getCurrentSelectedScope(), "");

  // The mark stays on the current scope through rebuilds.
  tree.selectScope("S1");
  // A change of selection alters the counts and so updates the tree; mark and expansion have to be
  // set again on the new rows.
  net.selection()->setNodeValue(net.c, true);
  EXPECT_TRUE(marked("S1"));
  EXPECT_TRUE(top(tree, "S1")->isExpanded());
  // Unknown names select nothing.
  spy.clear();
  tree.selectScope("nothing");
  // An unknown name is ignored: the former scope stays current and nothing is emitted.
  EXPECT_EQ(tree.getCurrentSelectedScope(), "S1");
  EXPECT_EQ(spy.count(), 0);
}

TEST_F(ScopesTree, ARealDoubleClickSelectsAScope) {
  tree.resize(400, 300);
  tree.show();
  // Positions of items and delivery of mouse events depend on the window being on screen, so the
  // test waits for that.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&tree));
  QSignalSpy spy(&tree, SIGNAL(scopeSelectionChanged()));
  const QRect rect = tree.visualItemRect(top(tree, "S2"));
  // A real double click starts with an ordinary click, which has to be sent first so that the view
  // sees the usual series of events.
  QTest::mouseClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
  QTest::mouseDClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
  EXPECT_EQ(tree.getCurrentSelectedScope(), "S2");
  // One signal shows that the scope was toggled once; handling the double click twice would select
  // and at once deselect it.
  EXPECT_EQ(spy.count(), 1);
}

TEST_F(ScopesTree, DeletingTheCurrentScopeClearsTheSelection) {
  tree.selectScope("S1");
  QSignalSpy spy(&tree, SIGNAL(scopeSelectionChanged()));
  tree.computeContextMenuAction(top(tree, "S1"), tree.getDeleteAction());
  EXPECT_FALSE(net.network->existScope("S1"));
  // The name of a deleted scope must not stay current, as a lookup by it would find nothing.
  EXPECT_EQ(tree.getCurrentSelectedScope(), "");
  EXPECT_EQ(spy.count(), 1);
  EXPECT_EQ(topTexts(tree), QStringList({"S2"}));
  // Deleting another scope leaves the selection alone.
  tree.selectScope("S2");
  net.network->createScope("S3");
  spy.clear();
  // S2 stays current, so the deletion of S3 must not be announced as a change of selection.
  tree.deleteItems({top(tree, "S3")});
  EXPECT_EQ(tree.getCurrentSelectedScope(), "S2");
  EXPECT_EQ(spy.count(), 0);
}

TEST_F(ScopesTree, ContextMenus) {
  QTreeWidgetItem *s1 = top(tree, "S1");
  struct Case {
    QTreeWidgetItem *item;
    QStringList expected;
  };
  // A scope has no node of its own, so its menu lacks "Show properties" and "Select". The two
  // entries for views close each list, whatever was clicked.
  const std::vector<Case> cases = {
      {nullptr, {"Create new view", "Create new view from selection"}},
      {s1,
       {"S1", "Rename", "Delete", "Create new pathway", "Create new pathway from selection",
        "Create new view", "Create new view from selection"}},
      {child(s1, "P"),
       {"P", "Rename", "Show properties", "Select", "Delete", "Create new pathway",
        "Create new pathway from selection", "Create new view", "Create new view from selection"}},
      {child(child(s1, "Unclassified elements"), "c"),
       {"c", "Show properties", "Select", "Delete", "Create new pathway",
        "Create new pathway from selection", "Create new view", "Create new view from selection"}},
  };
  for (const Case &c : cases) {
    QMenu menu;
    tree.buildMenu(c.item, &menu);
    EXPECT_EQ(menuTexts(menu), c.expected);
  }
}

TEST_F(ScopesTree, CreatesScopesAndRefusesBadNames) {
  ModalAnswers answers;
  QString proposed, title;
  answers.add([&](QWidget *dialog) {
    // Text and title are read before typing, which would replace the proposed name.
    proposed = dialog->findChild<QLineEdit *>()->text();
    title = dialog->windowTitle();
    ModalAnswers::type("V1")(dialog);
  });
  tree.computeContextMenuAction(nullptr, tree.getCreateNewViewAction());
  EXPECT_EQ(proposed, "New view");
  EXPECT_EQ(title, "Choose the name for the new view");
  EXPECT_TRUE(net.network->existScope("V1"));
  EXPECT_NE(top(tree, "V1"), nullptr);

  // An existing name and the empty name are refused with a message.
  answers.add(ModalAnswers::type("S1"));
  EXPECT_EQ(tree.createNewScope(), nullptr);
  answers.add(ModalAnswers::type(""));
  EXPECT_EQ(tree.createNewScope(), nullptr);
  answers.add(ModalAnswers::cancel());
  EXPECT_EQ(tree.createNewScope(), nullptr);
  // Two messages for three attempts: the used name and the empty one are explained, cancelling is
  // silent.
  EXPECT_EQ(answers.messageTitles, std::vector<QString>({"View already exist", "Bad view name"}));
  EXPECT_EQ(topTexts(tree), QStringList({"S1", "S2", "V1"}));
}

TEST_F(ScopesTree, CreatesAScopeFromTheSelection) {
  // a and d selected; the selected edge a-b leads to the unselected b.
  tlp::BooleanProperty *sel = net.selection();
  sel->setNodeValue(net.a, true);
  sel->setNodeValue(net.d, true);
  // This edge is selected to show that it does not pull b into the scope; edges come from the
  // selected nodes instead.
  sel->setEdgeValue(net.ab, true);
  ModalAnswers answers;
  answers.add(ModalAnswers::type("Picked"));
  // The action is run on S2, yet it must make a scope of its own and leave S2 out of it.
  tree.computeContextMenuAction(top(tree, "S2"), tree.getCreateNewViewFromSelectionAction());
  ScopeGraph *picked = scope("Picked");
  ASSERT_NE(picked, nullptr);
  EXPECT_EQ(nettest::nodeIds(picked), std::set<unsigned int>({net.a.id, net.d.id}));
  EXPECT_EQ(nettest::edgeIds(picked), std::set<unsigned int>({net.ad.id}));
  // The scope holds no pathway, so its two nodes are listed directly.
  EXPECT_EQ(texts(top(tree, "Picked")), QStringList({"a", "d"}));
}

TEST_F(ScopesTree, RenamingTheCurrentScopeKeepsItCurrent) {
  tree.selectScope("S1");
  QSignalSpy spy(&tree, SIGNAL(scopeSelectionChanged()));
  ModalAnswers answers;
  answers.add(ModalAnswers::type("Renamed"));
  tree.computeContextMenuAction(top(tree, "S1"), tree.getRenameAction());
  EXPECT_TRUE(net.network->existScope("Renamed"));
  // The current scope is known by its name, so a rename has to update that name or the selection
  // would be lost.
  EXPECT_EQ(tree.getCurrentSelectedScope(), "Renamed");
  EXPECT_TRUE(marked("Renamed"));
  // The current scope has a new name: its followers are told.
  EXPECT_EQ(spy.count(), 1);
  // The saved state must carry the new name too, or restoring it would look for a scope that no
  // longer exists.
  EXPECT_EQ(savedScope(tree), std::string("Renamed"));

  // Empty and used names are refused; the scope keeps its name.
  answers.add(ModalAnswers::type(""));
  tree.renameItem(top(tree, "Renamed"));
  answers.add(ModalAnswers::type("S2"));
  tree.renameItem(top(tree, "Renamed"));
  // One message per refused name; the current scope is untouched by both attempts.
  EXPECT_EQ(answers.messageTitles.size(), 2u);
  EXPECT_EQ(topTexts(tree), QStringList({"Renamed", "S2"}));
  EXPECT_EQ(tree.getCurrentSelectedScope(), "Renamed");

  // Renaming another scope leaves the current one as it is.
  answers.add(ModalAnswers::type("Other"));
  tree.renameItem(top(tree, "S2"));
  // S2 became "Other" and moved ahead of "Renamed", in line with the order by name.
  EXPECT_EQ(topTexts(tree), QStringList({"Other", "Renamed"}));
  EXPECT_EQ(tree.getCurrentSelectedScope(), "Renamed");
  EXPECT_EQ(spy.count(), 1);
}

TEST_F(ScopesTree, EditsTheContentOfAScope) {
  // A pathway of the scope is renamed in the scope only.
  ModalAnswers answers;
  answers.add(ModalAnswers::type("P in S1"));
  tree.computeContextMenuAction(child(top(tree, "S1"), "P"), tree.getRenameAction());
  EXPECT_TRUE(scope("S1")->isCluster("P in S1"));
  // The scope holds its own copy of the pathway, which is why the network's P keeps its name.
  EXPECT_TRUE(net.network->isCluster("P"));
  // An element leaves the scope, not the network.
  tree.computeContextMenuAction(child(child(top(tree, "S1"), "Unclassified elements"), "c"),
                                tree.getDeleteAction());
  EXPECT_FALSE(scope("S1")->isElement(net.c));
  EXPECT_TRUE(net.network->isElement(net.c));
  // A pathway leaves with its elements.
  tree.computeContextMenuAction(child(top(tree, "S1"), "P in S1"), tree.getDeleteAction());
  EXPECT_FALSE(scope("S1")->isCluster("P in S1"));
  // c left in the step before and the pathway took a, b and d with it, so nothing remains of the
  // four nodes.
  EXPECT_EQ(scope("S1")->numberOfNodes(), 0u);
  EXPECT_TRUE(net.network->isCluster("P"));
  // The network's P still has its three nodes, since only the scope's copy was removed.
  EXPECT_EQ(net.P->numberOfNodes(), 3u);
  // A new pathway of the scope.
  answers.add(ModalAnswers::type("Mine"));
  tree.computeContextMenuAction(top(tree, "S2"), tree.getCreateNewPathwayAction());
  EXPECT_TRUE(scope("S2")->isCluster("Mine"));
  // A pathway created on a scope belongs to that scope and is not added to the network.
  EXPECT_FALSE(net.network->isCluster("Mine"));
}

TEST_F(ScopesTree, DragsScopesAndTheirElements) {
  QTreeWidgetItem *s1 = top(tree, "S1");
  // Scopes have a kind of their own in the drag data. A dragged item keeps its own group even when
  // its parent is dragged with it.
  EXPECT_EQ(dragGroups(tree, {s1, child(s1, "P"), child(child(s1, "P"), "a")}),
            QList<QStringList>({{"Scope", "S1"}, {"Cluster", "P"}, {"Node", id(net.a)}}));
}

TEST_F(ScopesTree, DropsPathwaysAndNodesOnScopes) {
  ModalAnswers answers;
  tree.dropMimeData(top(tree, "S2"), 0, dragData({"Cluster", "Q", "", "Node", id(net.c), ""}).get(),
                    Qt::CopyAction);
  EXPECT_TRUE(scope("S2")->isCluster("Q"));
  // b was not dropped by itself; it came with pathway Q.
  EXPECT_TRUE(scope("S2")->isElement(net.b));
  EXPECT_TRUE(scope("S2")->isElement(net.c));
  EXPECT_TRUE(scope("S2")->isElement(net.bc)); // c brings its edge to b
  EXPECT_TRUE(answers.messageTitles.empty());

  // A node dropped on a pathway of the scope joins that pathway copy.
  tree.dropMimeData(child(top(tree, "S2"), "Q"), 0, dragData({"Node", id(net.a), ""}).get(),
                    Qt::CopyAction);
  EXPECT_TRUE(scope("S2")->getCluster("Q")->isElement(net.a));
  // The scope's Q grows while the network's Q stays as it was, because they are separate graphs.
  EXPECT_FALSE(net.Q->isElement(net.a));

  // A pathway already in the scope is refused with a message.
  tree.dropMimeData(top(tree, "S2"), 0, dragData({"Cluster", "Q", ""}).get(), Qt::CopyAction);
  // Dropping the same pathway again leaves the first copy in place and tells the user.
  EXPECT_EQ(answers.messageTitles, std::vector<QString>({"Error when adding cluster."}));

  // Ids of no network node end the drop.
  tlp::node outside = net.doc.root->addNode();
  // Three ways to miss: text that is no number, no text, and the id of a node that exists in the
  // document but not in the network.
  for (const QString &bad : {QString("x"), QString(""), QString::number(outside.id)}) {
    tree.dropMimeData(top(tree, "S1"), 0,
                      dragData({"Node", bad, "", "Node", id(net.b), ""}).get(), Qt::CopyAction);
    EXPECT_FALSE(scope("S1")->getCluster("P")->isElement(outside));
    EXPECT_FALSE(scope("S1")->isElement(outside));
  }
  // S1 still has the four nodes it was set up with: a, b and d from P, and c.
  EXPECT_EQ(scope("S1")->numberOfNodes(), 4u);
}

TEST_F(ScopesTree, DropsOnEmptySpaceMakeANewScope) {
  ModalAnswers answers;
  // One answer is enough for a drop of two groups: the name is asked once and both go into the
  // same new scope.
  answers.add(ModalAnswers::type("Dropped"));
  tree.dropMimeData(nullptr, 0, dragData({"Cluster", "Q", "", "Node", id(net.c), ""}).get(),
                    Qt::CopyAction);
  ASSERT_TRUE(net.network->existScope("Dropped"));
  EXPECT_TRUE(scope("Dropped")->isCluster("Q"));
  EXPECT_TRUE(scope("Dropped")->isElement(net.c));
  // Cancelling the name drops nothing.
  answers.add(ModalAnswers::cancel());
  tree.dropMimeData(nullptr, 0, dragData({"Node", id(net.a), ""}).get(), Qt::CopyAction);
  EXPECT_EQ(topTexts(tree), QStringList({"Dropped", "S1", "S2"}));
}

TEST_F(ScopesTree, SavesAndRestoresTheCurrentScope) {
  // With no current scope the key is still saved, holding the empty name, so it does not read as
  // absent.
  EXPECT_EQ(savedScope(tree), std::string());
  tree.selectScope("S2");
  tlp::DataSet state = tree.getState();

  // A second tree on the same network stands for a reopened view: it shows the same scopes but has
  // no current one yet.
  MetabolicScopesTreeWidget restored;
  restored.setNetwork(net.network.get());
  QSignalSpy spy(&restored, SIGNAL(scopeSelectionChanged()));
  // Without the key, or naming no scope: nothing selected, nothing emitted.
  restored.restoreState(net.doc.root.get(), tlp::DataSet());
  tlp::DataSet unknown;
  unknown.set<std::string>("currentSelectedScope", "gone");
  restored.restoreState(net.doc.root.get(), unknown);
  tlp::DataSet wrongType;
  // The key exists but holds an integer, so it cannot be read as a name and must be treated like a
  // missing one.
  wrongType.set<int>("currentSelectedScope", 3);
  restored.restoreState(net.doc.root.get(), wrongType);
  EXPECT_EQ(restored.getCurrentSelectedScope(), "");
  EXPECT_EQ(spy.count(), 0);

  restored.restoreState(net.doc.root.get(), state);
  EXPECT_EQ(restored.getCurrentSelectedScope(), "S2");
  EXPECT_FALSE(top(restored, "S2")->icon(0).isNull());
  // Of the four restores only the one naming an existing scope changed the selection, hence a
  // single signal.
  EXPECT_EQ(spy.count(), 1);
}

TEST_F(ScopesTree, EmptyWithoutANetwork) {
  tree.selectScope("S1");
  QSignalSpy spy(&tree, SIGNAL(scopeSelectionChanged()));
  tree.setNetwork(nullptr);
  EXPECT_EQ(tree.topLevelItemCount(), 0);
  tree.selectScope("S2");
  // The one signal comes from dropping the network. Selecting S2 afterwards finds no scope and
  // adds none.
  EXPECT_EQ(spy.count(), 1); // the selection was forgotten with the network
  EXPECT_EQ(tree.getCurrentSelectedScope(), "");
  QMenu menu;
  tree.buildMenu(nullptr, &menu);
  EXPECT_TRUE(menu.isEmpty());
  // The network's destruction leaves the tree empty too.
  tree.setNetwork(net.network.get());
  tree.selectScope("S1");
  // Here the network ends on its own while S1 is current, so the tree must forget both its rows
  // and the selected name without being told through setNetwork.
  net.network.reset();
  EXPECT_EQ(tree.topLevelItemCount(), 0);
  EXPECT_EQ(tree.getCurrentSelectedScope(), "");
}

TEST(ScopesTreeModel, ScopesOfAnImportedModel) {
  nettest::Document doc;
  std::unique_ptr<MetabolicNetworkGraphRoot> network = doc.network("central_metabolism.xml");
  ASSERT_NE(network, nullptr);
  MetabolicScopesTreeWidget tree;
  tree.setNetwork(network.get());
  std::vector<std::string> pathways = nettest::names(network->clusterList());
  // Only rules out an empty list; the drop below reads the first two pathways.
  ASSERT_FALSE(pathways.empty());
  ModalAnswers answers;
  answers.add(ModalAnswers::type("Central"));
  // Two pathways dropped together on empty space end up in one new scope named by the queued
  // answer.
  tree.dropMimeData(nullptr, 0,
                    dragData({"Cluster", QString::fromStdString(pathways[0]), "", "Cluster",
                              QString::fromStdString(pathways[1]), ""})
                        .get(),
                    Qt::CopyAction);
  ScopeGraph *central = network->getScope("Central");
  ASSERT_NE(central, nullptr);
  QTreeWidgetItem *item = top(tree, "Central");
  ASSERT_NE(item, nullptr);
  // The count comes from the scope graph, where an element shared by both pathways is present
  // once.
  EXPECT_EQ(item->text(3), QString::number(central->numberOfNodes()));
  QStringList children = texts(item);
  EXPECT_TRUE(children.contains(QString::fromStdString(pathways[0])));
  EXPECT_TRUE(children.contains(QString::fromStdString(pathways[1])));
}

} // namespace
