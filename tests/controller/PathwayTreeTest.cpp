// The pathway tree over a small network and over imported models.
#include "TreeTestNetwork.h"

#include "MetabolicTreeWidget.h"

#include <QSignalSpy>

#include <tulip/IntegerProperty.h>

using namespace treetest;

namespace {

// Fixture shared by the TEST_F cases: gtest builds a new one per test, so one test's edits to the
// network, its selection or the tree's filters never reach the next.
class PathwayTree : public ::testing::Test {
protected:
  void SetUp() override {
    // A fatal failure here makes gtest skip the test body, so the tests can use the network
    // without checking it again.
    ASSERT_NE(net.network, nullptr);
    tree.setNetwork(net.network.get());
  }

  // Looks the group up by its text at each call instead of keeping the pointer, because a change
  // in the network can replace the items. It gives nullptr when no group is listed, which the
  // filter tests rely on.
  QTreeWidgetItem *group() {
    return top(tree, "Unclassified elements");
  }
  // Drag data carries a node as the decimal text of its id, so node 0 travels as "0".
  QString id(tlp::node n) {
    return QString::number(n.id);
  }

  // Declared before the tree on purpose: members are destroyed in reverse order, so the tree goes
  // first, while the network it was given still exists.
  SmallNetwork net;
  MetabolicTreeWidget tree;
};

// Covers the first fill of the tree: which rows appear under which pathway, and what the five
// columns hold for a pathway, the group and a node.
TEST_F(PathwayTree, ListsPathwaysElementsAndCounts) {
  EXPECT_EQ(tree.columnCount(), 5);
  EXPECT_EQ(tree.headerItem()->text(3), "Nodes");
  EXPECT_EQ(topTexts(tree), QStringList({"P", "Q", "Unclassified elements"}));

  QTreeWidgetItem *p = top(tree, "P");
  // R holds d: d is listed under R only.
  EXPECT_EQ(texts(p), QStringList({"R", "a", "b"}));
  EXPECT_EQ(texts(child(p, "R")), QStringList({"d"}));
  EXPECT_EQ(texts(top(tree, "Q")), QStringList({"b"}));
  EXPECT_EQ(texts(group()), QStringList({"c"}));

  // The unary plus turns the constant into a plain value. EXPECT_EQ takes its arguments by
  // reference, and without the plus it could need the address of a constant that has no definition
  // of its own.
  EXPECT_EQ(p->type(), +TulipGraphTreeItem::ItemType);
  EXPECT_EQ(p->text(1), "P");
  EXPECT_EQ(p->text(2), "Pathway");
  // Counts the nodes of the pathway graph, not the rows: a, b and d make 3, although d is shown
  // one level down under R.
  EXPECT_EQ(p->text(3), "3");
  // The two edges are a-b and a-d; b-c is not counted because c lies outside P.
  EXPECT_EQ(p->text(4), "2");
  // Type 0 is the plain QTreeWidgetItem type, which sets the group apart from graph and node
  // items: it stands for no pathway of its own.
  EXPECT_EQ(group()->type(), 0);
  EXPECT_EQ(group()->text(3), "1");
  EXPECT_EQ(group()->text(4), "1"); // b-c lies in no pathway

  QTreeWidgetItem *b = child(p, "b");
  ASSERT_EQ(b->type(), +TulipNodeTreeItem::ItemType);
  EXPECT_EQ(b->text(1), "name of b");
  EXPECT_EQ(b->text(2), "Reaction");
  EXPECT_EQ(child(p, "a")->text(2), "Compound");
  // The colour is set on the document's root graph, which the network's graphs inherit from. The
  // item is then looked up again from the top, since the row seen before the change may have been
  // replaced.
  net.doc.root->getProperty<tlp::ColorProperty>(VIEWCOLOR)->setNodeValue(net.a,
                                                                          tlp::Color(10, 20, 30));
  EXPECT_EQ(child(top(tree, "P"), "a")->background(0).color(), QColor(10, 20, 30));
}

// No refresh is requested in this test: the tree has to notice changes of selection and names by
// itself. Expansion is set first, so that keeping it through those updates can be checked at the
// end.
TEST_F(PathwayTree, FollowsSelectionNamesAndKeepsExpandedPathways) {
  top(tree, "P")->setExpanded(true);
  net.selection()->setNodeValue(net.c, true);
  // A count reads as the total followed by the selected number in parentheses; the second part is
  // left out while nothing is selected, as in the plain "1" of the first test.
  EXPECT_EQ(group()->text(3), "1 (1)");
  net.selection()->setNodeValue(net.a, true);
  net.selection()->setEdgeValue(net.ab, true);
  // Selecting a and a-b adds one to the node count and one to the edge count of P. The selected c
  // does not show here because it is not in P.
  EXPECT_EQ(top(tree, "P")->text(3), "3 (1)");
  EXPECT_EQ(top(tree, "P")->text(4), "2 (1)");
  EXPECT_TRUE(top(tree, "P")->isExpanded());
  EXPECT_FALSE(top(tree, "Q")->isExpanded());

  // The first column shows the identifier property, not the name property, so this is the change
  // that must alter the row's text.
  net.doc.root->getProperty<tlp::StringProperty>(IDPROPERTY)->setNodeValue(net.c, "c2");
  EXPECT_EQ(texts(group()), QStringList({"c2"}));
}

// Each filter is put back before the next one is tried, so the expected rows show the effect of
// one setting at a time.
TEST_F(PathwayTree, Filters) {
  tree.setDisplayElementType(VelmoraViz::COMPOUND, false);
  EXPECT_EQ(texts(top(tree, "P")), QStringList({"R", "b"}));
  EXPECT_EQ(top(tree, "P")->text(3), "3"); // the pathway's count is the whole pathway's
  EXPECT_EQ(group(), nullptr);             // c was its only element
  tree.setDisplayElementType(VelmoraViz::COMPOUND, true);

  // Without clusters the tree is a flat list of elements. b belongs to both P and Q but appears
  // once, and d comes up from under R.
  tree.setDisplayClusters(false);
  EXPECT_EQ(topTexts(tree), QStringList({"a", "b", "c", "d"}));
  tree.setDisplayClusters(true);

  tree.setNodeFilter(MetabolicTreeWidget::SELECTED_ELEMENTS);
  // Nothing is selected yet, so even the pathways vanish: one without a matching element is not
  // listed.
  EXPECT_EQ(tree.topLevelItemCount(), 0);
  net.selection()->setNodeValue(net.a, true);
  // Selecting a brings back P alone, since Q holds only b. The row's count still covers the whole
  // pathway, 3 nodes with 1 selected.
  EXPECT_EQ(topTexts(tree), QStringList({"P"}));
  EXPECT_EQ(texts(top(tree, "P")), QStringList({"a"}));
  EXPECT_EQ(top(tree, "P")->text(3), "3 (1)");
  tree.setNodeFilter(MetabolicTreeWidget::ALL_ELEMENTS);

  // Nodes of an undefined type are not listed with the initial settings.
  net.doc.root->getProperty<tlp::IntegerProperty>(ELEMENT_TYPE_PROPERTY)
      ->setNodeValue(net.c, VelmoraViz::UNDEFINED);
  // The rebuild is asked for explicitly after the type change, so the check below does not depend
  // on the tree watching that property.
  tree.updateTreeWidget();
  EXPECT_EQ(group(), nullptr);
  tree.setDisplayElementType(VelmoraViz::UNDEFINED, true);
  EXPECT_EQ(texts(group()), QStringList({"c"}));
}

TEST_F(PathwayTree, NetworkWithoutPathwaysHasNoGroup) {
  // These locals are destroyed before the fixture's tree, which therefore still points at this
  // network when it goes and has to drop it by itself. Within the body the network goes before its
  // document, being declared later.
  nettest::Document doc;
  std::unique_ptr<MetabolicNetworkGraphRoot> plain = doc.network("fbc_v1.xml");
  ASSERT_NE(plain, nullptr);
  tree.setNetwork(plain.get());
  EXPECT_EQ(top(tree, "Unclassified elements"), nullptr);
  // With no pathways there is nothing to group by: the elements sit at the top level, one row per
  // node of the network.
  EXPECT_EQ(tree.topLevelItemCount(), static_cast<int>(plain->numberOfNodes()));
  for (int i = 0; i < tree.topLevelItemCount(); ++i)
    EXPECT_EQ(tree.topLevelItem(i)->type(), +TulipNodeTreeItem::ItemType);
}

TEST_F(PathwayTree, ContextMenus) {
  struct Case {
    QTreeWidgetItem *item;
    QStringList expected;
  };
  // The first entry is the title of the clicked item. Only a pathway can be renamed here, and the
  // group offers the same entries as empty space because it names no single element. The item
  // pointers stay usable since nothing in the loop changes the tree.
  const std::vector<Case> cases = {
      {top(tree, "P"),
       {"P", "Rename", "Show properties", "Select", "Delete", "Create new pathway",
        "Create new pathway from selection"}},
      {child(top(tree, "P"), "a"),
       {"a", "Show properties", "Select", "Delete", "Create new pathway",
        "Create new pathway from selection"}},
      {group(), {"Create new pathway", "Create new pathway from selection"}},
      {nullptr, {"Create new pathway", "Create new pathway from selection"}},
  };
  for (const Case &c : cases) {
    QMenu menu;
    tree.buildMenu(c.item, &menu);
    EXPECT_EQ(menuTexts(menu), c.expected);
  }
  // Several selected items add the entries acting on all of them.
  tree.setSelectionMode(QAbstractItemView::ExtendedSelection);
  // With a null item the two extra entries can come only from the selection, which tells them
  // apart from the entries of a clicked item.
  top(tree, "P")->setSelected(true);
  top(tree, "Q")->setSelected(true);
  QMenu menu;
  tree.buildMenu(nullptr, &menu);
  EXPECT_EQ(menuTexts(menu), QStringList({"Create new pathway", "Create new pathway from selection",
                                          "Select", "Delete selected elements"}));
  // Without a network no menu is built.
  tree.setNetwork(nullptr);
  // A fresh menu is needed: buildMenu adds to the menu it is given, so the earlier one would still
  // hold its entries.
  QMenu none;
  tree.buildMenu(nullptr, &none);
  EXPECT_TRUE(none.isEmpty());
}

TEST_F(PathwayTree, CreatesPathwaysFromTheMenu) {
  // The dialog is modal and blocks the call that opens it, so the answer must be queued before the
  // action runs.
  ModalAnswers answers;
  QString proposed;
  answers.add([&proposed](QWidget *dialog) {
    // The proposed name is read before the new one is typed, as typing replaces the text of the
    // line edit.
    proposed = dialog->findChild<QLineEdit *>()->text();
    ModalAnswers::type("New one")(dialog);
  });
  // Opened on a nested pathway, the new one still goes right under the network.
  tree.computeContextMenuAction(child(top(tree, "P"), "R"), tree.getCreateNewPathwayAction());
  EXPECT_EQ(proposed, "New pathway");
  ASSERT_TRUE(net.network->isCluster("New one"));
  // The parent is the imported graph itself and not P or R, although the menu was opened on R.
  EXPECT_EQ(net.network->getCluster("New one")->getSuperGraph(), net.doc.imported);
  // A pathway is two things that must be created together: a cluster graph and a node standing for
  // it in the network.
  EXPECT_TRUE(net.network->getPathway("New one").isValid());
  EXPECT_NE(top(tree, "New one"), nullptr);

  answers.add(ModalAnswers::cancel());
  // The count is taken after the first creation, so any cluster added despite the cancelled dialog
  // would show as a difference.
  const int before = net.network->numberOfCluster();
  tree.computeContextMenuAction(nullptr, tree.getCreateNewPathwayFromSelectionAction());
  EXPECT_EQ(net.network->numberOfCluster(), before);
}

TEST_F(PathwayTree, CreatesAPathwayFromTheSelection) {
  // x = a and y = d joined by the unselected edge a-d; the selected edge a-b
  // leads to the unselected b.
  tlp::BooleanProperty *sel = net.selection();
  sel->setNodeValue(net.a, true);
  sel->setNodeValue(net.d, true);
  sel->setEdgeValue(net.ab, true);
  ModalAnswers answers;
  answers.add(ModalAnswers::type("Chosen"));
  tree.computeContextMenuAction(nullptr, tree.getCreateNewPathwayFromSelectionAction());
  tlp::Graph *chosen = net.network->getCluster("Chosen");
  ASSERT_NE(chosen, nullptr);
  // The nodes are exactly the selected ones. Edges follow from the nodes: a-d comes in because
  // both ends are selected, a-b stays out although it is selected, since adding it would drag b
  // along.
  EXPECT_EQ(nettest::nodeIds(chosen), std::set<unsigned int>({net.a.id, net.d.id}));
  EXPECT_EQ(nettest::edgeIds(chosen), std::set<unsigned int>({net.ad.id}));
  // Both nodes of the new pathway are still selected, so total and selected count agree.
  EXPECT_EQ(top(tree, "Chosen")->text(3), "2 (2)");
}

TEST_F(PathwayTree, RenamesPathways) {
  ModalAnswers answers;
  answers.add(ModalAnswers::type("Glycolysis"));
  tree.computeContextMenuAction(top(tree, "Q"), tree.getRenameAction());
  EXPECT_FALSE(net.network->isCluster("Q"));
  // The same graph object carries the new name, so its content and pointers held to it survive a
  // rename.
  EXPECT_EQ(net.network->getCluster("Glycolysis"), net.Q);
  EXPECT_TRUE(net.network->getPathway("Glycolysis").isValid());
  // The rows keep the network's order: sorted by name, "Glycolysis" would come before "P".
  EXPECT_EQ(topTexts(tree), QStringList({"P", "Glycolysis", "Unclassified elements"}));
  // "Rename" on a node item asks nothing.
  tree.computeContextMenuAction(child(top(tree, "P"), "a"), tree.getRenameAction());
  EXPECT_TRUE(answers.messageTitles.empty());
}

TEST_F(PathwayTree, DeletesPathwaysAndElements) {
  // A node under P leaves P and R, not the network.
  tree.computeContextMenuAction(child(child(top(tree, "P"), "R"), "d"), tree.getDeleteAction());
  // Deletion acts on the pathway the item is listed under. d was taken from under R, so it leaves
  // R only; P and the network still hold it.
  EXPECT_FALSE(net.R->isElement(net.d));
  EXPECT_TRUE(net.P->isElement(net.d));
  EXPECT_TRUE(net.network->isElement(net.d));
  tree.computeContextMenuAction(child(top(tree, "P"), "a"), tree.getDeleteAction());
  EXPECT_FALSE(net.P->isElement(net.a));
  EXPECT_TRUE(net.network->isElement(net.a));
  // An unclassified node leaves the network.
  tree.computeContextMenuAction(child(group(), "c"), tree.getDeleteAction());
  // The parent item is the group here, which stands for the network, so the same action removes
  // the node itself.
  EXPECT_FALSE(net.network->isElement(net.c));
  // A pathway goes with its pathway node; its elements stay.
  tlp::node pathwayP = net.network->getPathway("P");
  ASSERT_TRUE(pathwayP.isValid());
  tree.computeContextMenuAction(top(tree, "P"), tree.getDeleteAction());
  EXPECT_FALSE(net.network->isCluster("P"));
  // R is a subgraph of P and goes with it.
  EXPECT_FALSE(net.network->isCluster("R"));
  EXPECT_FALSE(net.network->getPathway("P").isValid());
  EXPECT_TRUE(net.network->isElement(net.b));
  // The group remains because a and d are now in no pathway, while b is still listed under Q.
  EXPECT_EQ(topTexts(tree), QStringList({"Q", "Unclassified elements"}));
}

TEST_F(PathwayTree, DeletesAPathwayListedWithItsOwnItems) {
  // A list holding a pathway and items below it touches nothing deleted.
  QTreeWidgetItem *p = top(tree, "P");
  // Deleting P also ends R and can replace the rows below it, so the later entries of the list
  // refer to things that are already gone when their turn comes. The elements themselves must
  // survive, as they do when P is deleted alone.
  tree.deleteItems({p, child(p, "R"), child(child(p, "R"), "d"), child(p, "a")});
  EXPECT_FALSE(net.network->isCluster("P"));
  EXPECT_FALSE(net.network->isCluster("R"));
  EXPECT_TRUE(net.network->isElement(net.a));
  EXPECT_TRUE(net.network->isElement(net.d));
}

TEST_F(PathwayTree, SelectsAndShowsProperties) {
  // c lies outside P and is selected beforehand to show that the action replaces the selection
  // instead of adding to it.
  net.selection()->setNodeValue(net.c, true);
  tree.computeContextMenuAction(top(tree, "P"), tree.getSelectAction());
  tlp::BooleanProperty *sel = net.selection();
  for (tlp::node n : {net.a, net.b, net.d})
    EXPECT_TRUE(sel->getNodeValue(n));
  EXPECT_FALSE(sel->getNodeValue(net.c));
  EXPECT_TRUE(sel->getEdgeValue(net.ab));
  // d is reached through R and a-d joins two nodes of P, so both are selected with the pathway.
  EXPECT_TRUE(sel->getEdgeValue(net.ad));
  EXPECT_FALSE(sel->getEdgeValue(net.bc));

  QSignalSpy spy(&tree, SIGNAL(elementSelected(unsigned int, bool)));
  tree.computeContextMenuAction(child(top(tree, "Q"), "b"), tree.getShowPropertiesAction());
  tree.computeContextMenuAction(top(tree, "Q"), tree.getShowPropertiesAction());
  tree.computeContextMenuAction(group(), tree.getShowPropertiesAction());
  // Three requests give two signals: the group has no node to show and emits nothing. A pathway is
  // reported by the id of its pathway node.
  ASSERT_EQ(spy.count(), 2);
  EXPECT_EQ(spy.at(0).at(0).toUInt(), net.b.id);
  EXPECT_TRUE(spy.at(0).at(1).toBool());
  EXPECT_EQ(spy.at(1).at(0).toUInt(), net.network->getPathway("Q").id);
}

TEST_F(PathwayTree, DragsPathwaysAndNodes) {
  QTreeWidgetItem *p = top(tree, "P");
  // Each dragged item becomes a group of kind and key: a pathway travels by name, a node by id.
  // The "Unclassified elements" item adds none, and dragged alone it gives no data at all.
  EXPECT_EQ(dragGroups(tree, {p, child(p, "a"), group()}),
            QList<QStringList>({{"Cluster", "P"}, {"Node", id(net.a)}}));
  EXPECT_EQ(tree.mimeData({group()}), nullptr);
}

TEST_F(PathwayTree, DropsNodesOnPathways) {
  // On a pathway item, on a node item under a pathway, on the group (the
  // network itself); a dropped pathway and a drop on empty space do nothing.
  tree.dropMimeData(top(tree, "Q"), 0, dragData({"Node", id(net.c), ""}).get(), Qt::CopyAction);
  EXPECT_TRUE(net.Q->isElement(net.c));
  EXPECT_TRUE(net.Q->isElement(net.bc)); // it brings its edge to b
  // The temporary returned by dragData lives until the end of the full call, so the raw pointer
  // from get() is valid while the drop is handled.
  tree.dropMimeData(child(top(tree, "P"), "R"), 0, dragData({"Node", id(net.a), ""}).get(),
                    Qt::CopyAction);
  EXPECT_TRUE(net.R->isElement(net.a));
  // Fetched only now because the drops above changed Q and may have replaced its rows. A drop on a
  // node row goes to the pathway that holds the row.
  QTreeWidgetItem *underQ = child(top(tree, "Q"), "b");
  tree.dropMimeData(underQ, 0, dragData({"Node", id(net.d), ""}).get(), Qt::CopyAction);
  EXPECT_TRUE(net.Q->isElement(net.d));
  const int clusters = net.network->numberOfCluster();
  tree.dropMimeData(top(tree, "Q"), 0, dragData({"Cluster", "P", ""}).get(), Qt::CopyAction);
  tree.dropMimeData(nullptr, 0, dragData({"Node", id(net.a), ""}).get(), Qt::CopyAction);
  EXPECT_EQ(net.network->numberOfCluster(), clusters);
  // a would be in Q if the dropped P had been unpacked into it, or if the drop on empty space had
  // fallen back to some pathway.
  EXPECT_FALSE(net.Q->isElement(net.a));
}

TEST_F(PathwayTree, RefusesDroppedIdsOfNoNetworkNode) {
  // A node of the document that is not in the network, and a number no node bears.
  tlp::node outside = net.doc.root->addNode();
  // The list covers what lenient parsers let through: a sign, a leading blank, trailing letters, a
  // hexadecimal prefix. 4294967295 is the largest 32-bit value, which Tulip uses for an invalid
  // node, and 99999999999 does not fit in 32 bits.
  const std::vector<QString> refused = {"",   "abc", "-1",  "+1", " 1",         "1x",
                                        "0x1", "4294967295", "99999999999", QString::number(outside.id),
                                        "777"};
  // Because a has id 0, a conversion that fails and yields 0 would put a into Q; the check on a in
  // the loop depends on this.
  ASSERT_EQ(net.a.id, 0u); // what an unreadable id used to read as
  for (const QString &bad : refused) {
    SCOPED_TRACE(bad.toStdString());
    // Takes out what the previous round added, so each refused text starts from a Q without c and
    // d.
    for (tlp::node n : {net.c, net.d})
      if (net.Q->isElement(n))
        net.Q->delNode(n);
    // The groups before the refused one stay applied, those after it are dropped.
    tree.dropMimeData(top(tree, "Q"), 0,
                      dragData({"Node", id(net.d), "", "Node", bad, "", "Node", id(net.c), ""}).get(),
                      Qt::CopyAction);
    EXPECT_TRUE(net.Q->isElement(net.d));
    EXPECT_FALSE(net.Q->isElement(net.c));
    EXPECT_FALSE(net.Q->isElement(net.a));
    EXPECT_FALSE(net.Q->isElement(outside));
  }
  // A group without an id ends the drop too.
  tree.dropMimeData(top(tree, "Q"), 0, dragData({"Node", "", "Node", id(net.c), ""}).get(),
                    Qt::CopyAction);
  EXPECT_FALSE(net.Q->isElement(net.c));
}

TEST_F(PathwayTree, RefusesDragsFromAnotherDocument) {
  SmallNetwork other;
  MetabolicTreeWidget otherTree;
  // Node ids are numbers local to a document: id 0 of the other network would name a different
  // element here, so the source is refused before any id is read.
  otherTree.setNetwork(other.network.get());
  EXPECT_FALSE(tree.acceptsDropSource(&otherTree));
  MetabolicTreeWidget sameDocument;
  sameDocument.setNetwork(net.network.get());
  EXPECT_TRUE(tree.acceptsDropSource(&sameDocument));
  // Qt reports a null source when a drag starts outside the application; the source check lets it
  // pass and leaves the decision to the data.
  EXPECT_TRUE(tree.acceptsDropSource(nullptr));
}

TEST_F(PathwayTree, EmptiesWhenTheNetworkGoes) {
  // The network is destroyed while the tree still points at it, with no setNetwork(nullptr)
  // beforehand, so the tree has to learn of it by itself.
  net.network.reset();
  EXPECT_EQ(tree.topLevelItemCount(), 0);
  EXPECT_EQ(tree.getNetwork(), nullptr);
  QMenu menu;
  tree.buildMenu(nullptr, &menu);
  EXPECT_TRUE(menu.isEmpty());
}

TEST(PathwayTreeModel, ListsAnImportedModel) {
  nettest::Document doc;
  std::unique_ptr<MetabolicNetworkGraphRoot> network = doc.network("central_metabolism.xml");
  ASSERT_NE(network, nullptr);
  MetabolicTreeWidget tree;
  tree.setNetwork(network.get());
  std::vector<std::string> pathways = nettest::names(network->clusterList());
  // Fatal on purpose: the loop below indexes the first five top-level items.
  ASSERT_EQ(pathways.size(), 5u);
  // One item per pathway, in the network's order, each with its whole count;
  // then the elements of no pathway.
  for (int i = 0; i < 5; ++i) {
    QTreeWidgetItem *item = tree.topLevelItem(i);
    tlp::Graph *cluster = network->getCluster(item->text(0).toStdString());
    ASSERT_NE(cluster, nullptr) << item->text(0).toStdString();
    EXPECT_EQ(item->text(3), QString::number(cluster->numberOfNodes()));
    EXPECT_EQ(item->text(4), QString::number(cluster->numberOfEdges()));
    // Rows and nodes agree because a pathway without nested ones lists each of its nodes directly.
    EXPECT_EQ(item->childCount(), static_cast<int>(cluster->numberOfNodes()));
  }
  // Every compound and reaction of the model is listed.
  std::set<unsigned int> listed;
  // Two levels are enough for unnested pathways. The set keeps one id for an element listed under
  // several of them, and the type test guards the cast, which is not checked at run time.
  for (int i = 0; i < tree.topLevelItemCount(); ++i) {
    QTreeWidgetItem *level = tree.topLevelItem(i);
    for (int j = 0; j < level->childCount(); ++j)
      if (level->child(j)->type() == TulipNodeTreeItem::ItemType)
        listed.insert(static_cast<TulipNodeTreeItem *>(level->child(j))->getNode().id);
  }
  EXPECT_EQ(listed, nettest::nodeIds(network.get()));

  tree.setDisplayElementType(VelmoraViz::REACTION, false);
  tree.setDisplayClusters(false);
  // The expected number is counted from the network itself. With reactions hidden and no clusters,
  // only the compounds remain, one row each.
  unsigned int compounds = 0;
  for (tlp::node n : network->nodes())
    compounds += network->isCompound(n) ? 1 : 0;
  EXPECT_EQ(tree.topLevelItemCount(), static_cast<int>(compounds));
}

TEST(PathwayTreeModel, EditsThePathwaysOfAnImportedModel) {
  nettest::Document doc;
  std::unique_ptr<MetabolicNetworkGraphRoot> network = doc.network("central_metabolism.xml");
  ASSERT_NE(network, nullptr);
  MetabolicTreeWidget tree;
  tree.setNetwork(network.get());
  QTreeWidgetItem *first = tree.topLevelItem(0);
  // Name and size are copied now because the item may be replaced by the first change that
  // rebuilds the tree.
  const std::string firstName = first->text(0).toStdString();
  const unsigned int size = network->getCluster(firstName)->numberOfNodes();

  // The first pathway's elements become a new pathway, renamed, filled by a
  // drop and deleted again.
  tree.computeContextMenuAction(first, tree.getSelectAction());
  ModalAnswers answers;
  answers.add(ModalAnswers::type("Copy"));
  tree.computeContextMenuAction(nullptr, tree.getCreateNewPathwayFromSelectionAction());
  ASSERT_TRUE(network->isCluster("Copy"));
  EXPECT_EQ(network->getCluster("Copy")->numberOfNodes(), size);
  // arg() fills both %1 markers with the same number, so a size of 7 gives "7 (7)": the copy was
  // made from the selection, and all of it is still selected.
  EXPECT_EQ(top(tree, "Copy")->text(3), QString("%1 (%1)").arg(size));

  answers.add(ModalAnswers::type("Renamed copy"));
  tree.computeContextMenuAction(top(tree, "Copy"), tree.getRenameAction());
  ASSERT_NE(top(tree, "Renamed copy"), nullptr);
  EXPECT_TRUE(network->getPathway("Renamed copy").isValid());

  // Starts out invalid and ends as the last node outside the copy, so the assertion below catches
  // a pathway that already holds the whole network.
  tlp::node outsider;
  for (tlp::node n : network->nodes())
    if (!network->getCluster("Renamed copy")->isElement(n))
      outsider = n;
  ASSERT_TRUE(outsider.isValid());
  tree.dropMimeData(top(tree, "Renamed copy"), 0,
                    dragData({"Node", QString::number(outsider.id), ""}).get(), Qt::CopyAction);
  EXPECT_EQ(network->getCluster("Renamed copy")->numberOfNodes(), size + 1);

  tree.computeContextMenuAction(top(tree, "Renamed copy"), tree.getDeleteAction());
  EXPECT_FALSE(network->isCluster("Renamed copy"));
  EXPECT_EQ(top(tree, "Renamed copy"), nullptr);
  // The copy shared its nodes with the first pathway but was a graph of its own, so neither the
  // drop nor the deletion changed the original.
  EXPECT_EQ(network->getCluster(firstName)->numberOfNodes(), size);
}

// The time the switch between both forms takes is shown by the benchmark
// (its "controller" step).
TEST(PathwayTreeModel, FillsALargeNetworkGroupedAndFlat) {
  // 6000 elements in 30 pathways, a third of them in none.
  nettest::Document doc;
  // Builds by hand the graph levels an import would give: a network root under the elements graph
  // and the imported graph below it.
  doc.networkRoot = doc.elements->addSubGraph();
  tlp::Graph *g = doc.imported = doc.networkRoot->addSubGraph();
  tlp::StringProperty *ids = doc.root->getProperty<tlp::StringProperty>(IDPROPERTY);
  tlp::BooleanProperty *reaction = doc.root->getLocalProperty<tlp::BooleanProperty>(ISREACTIONPROPERTY);
  std::vector<tlp::node> nodes;
  g->addNodes(6000, nodes);
  // The nodes form one chain of 5999 edges. Odd positions are reactions, so each edge joins a
  // compound and a reaction.
  for (unsigned int i = 0; i < nodes.size(); ++i) {
    ids->setNodeValue(nodes[i], "e" + std::to_string(i));
    reaction->setNodeValue(nodes[i], i % 2 == 1);
    if (i > 0)
      g->addEdge(nodes[i - 1], nodes[i]);
  }
  for (int p = 0; p < 30; ++p) {
    tlp::Graph *pathway = g->addSubGraph("pathway " + std::to_string(p));
    // Pathway p takes 133 nodes in a row without overlap: 0 to 132 for the first, 3857 to 3989 for
    // the last. Nodes 3990 to 5999 stay in none.
    for (unsigned int i = p * 133; i < p * 133 + 133; ++i)
      pathway->addNode(nodes[i]);
  }
  std::unique_ptr<MetabolicNetworkGraphRoot> network(
      MetabolicNetworkGraphRoot::createNewMetabolicGraphRoot(doc.networkRoot, g));
  ASSERT_NE(network, nullptr);
  MetabolicTreeWidget tree;
  tree.show();
  tree.setNetwork(network.get());
  // 30 pathways and the group of unclassified elements.
  EXPECT_EQ(tree.topLevelItemCount(), 31);
  tree.setDisplayClusters(false); // 6000 top-level items
  EXPECT_EQ(tree.topLevelItemCount(), 6000);
  tree.setDisplayClusters(true);
  EXPECT_EQ(tree.topLevelItemCount(), 31);
  // 30 times 133 is 3990, which leaves 2010 elements for the group after the switch to the flat
  // list and back.
  EXPECT_EQ(top(tree, "Unclassified elements")->childCount(), 6000 - 30 * 133);
}

} // namespace
