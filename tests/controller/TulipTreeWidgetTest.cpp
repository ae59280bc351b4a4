/*
 * Exercises a tree widget that mirrors a graph hierarchy and writes back to it. The fixture builds
 * a small hierarchy and gives it to a ProbeTree, whose hooks count calls and keep their arguments
 * instead of acting on them. Graph changes reach the tree through Tulip's observers and lead to a
 * rebuild; the outcome is read from the item texts, the viewSelection property or the probe's
 * counters. The drag format tests need no graph, as they call static functions on plain strings
 * and bytes.
 */
#include "TulipTreeWidget.h"

#include <memory>

#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QtTest/QTest>

#include <tulip/BooleanProperty.h>
#include <tulip/Graph.h>

#include <gtest/gtest.h>

namespace {

// A tree that keeps its expanded graph items, names its items and records
// what its hooks receive.
class ProbeTree : public TulipTreeWidget {
public:
  using TulipTreeWidget::dropMimeData;
  using TulipTreeWidget::mimeData;
  using TulipTreeWidget::selectElements;

  QStringList getColumnList() override {
    return {"Name"};
  }
  // Expansion is restored after the base class has rebuilt the items, which is what lets an open
  // sub-graph stay open across a graph change.
  void updateTreeWidget() override {
    ++rebuilds;
    TulipTreeWidget::updateTreeWidget();
    expandGraphsItems();
  }
  // The base class makes the item with its type and graph; only the text is added, because
  // describe and topItem go by it.
  QTreeWidgetItem *createGraphTreeItem(tlp::Graph *parent, tlp::Graph *g) override {
    QTreeWidgetItem *item = TulipTreeWidget::createGraphTreeItem(parent, g);
    item->setText(0, QString::fromStdString(g->getName()));
    return item;
  }
  QTreeWidgetItem *createNodeTreeItem(tlp::Graph *g, tlp::node n) override {
    QTreeWidgetItem *item = TulipTreeWidget::createNodeTreeItem(g, n);
    item->setText(0, QString("n%1").arg(n.id));
    return item;
  }
  // Target, position and action are ignored: the tests check which groups arrive, not what a drop
  // does to the graph.
  void treatMimeData(const QList<QStringList> &groups, QTreeWidgetItem *, int,
                     Qt::DropAction) override {
    ++drops;
    droppedGroups = groups;
  }
  // The items are recorded but stay in the tree, so a test can still compare the pointers
  // afterwards.
  void deleteItems(const QList<QTreeWidgetItem *> &items) override {
    deleted.append(items);
  }
  void buildMenu(QTreeWidgetItem *, QMenu *) override {
    ++menusBuilt;
  }

  int rebuilds = 0;
  int drops = 0;
  int menusBuilt = 0;
  QList<QStringList> droppedGroups;
  QList<QTreeWidgetItem *> deleted;
};

// Root with nodes n0..n4 and edges n0-n1, n1-n2, n2-n3, n3-n4; sub-graph
// "s1" (n0, n1, edge n0-n1) holding "s1a" (n0); sub-graph "s2" (n2, n3 and
// their edge).
class TulipTreeWidgetTest : public ::testing::Test {
protected:
  void SetUp() override {
    root.reset(tlp::newGraph());
    root->setName("root");
    for (int i = 0; i < 5; ++i)
      n.push_back(root->addNode());
    // e[i] joins n[i] and n[i + 1], so s1 receives e[0] and s2 receives e[2] together with both
    // end nodes.
    for (int i = 0; i < 4; ++i)
      e.push_back(root->addEdge(n[i], n[i + 1]));
    s1 = root->addSubGraph("s1");
    s1->addNode(n[0]);
    s1->addNode(n[1]);
    s1->addEdge(e[0]);
    s1a = s1->addSubGraph("s1a");
    s1a->addNode(n[0]);
    s2 = root->addSubGraph("s2");
    s2->addNode(n[2]);
    s2->addNode(n[3]);
    s2->addEdge(e[2]);
    tree = std::make_unique<ProbeTree>();
    tree->setGraph(root.get());
    // Forgets what the set-up counted, so a test sees only the rebuilds it causes itself.
    tree->rebuilds = 0;
  }
  void TearDown() override {
    // The tree goes first, while the graph it observes still exists; the opposite order has a test
    // of its own.
    tree.reset();
    root.reset();
  }

  // The item texts as "text[children...]".
  static QString describe(QTreeWidgetItem *item) {
    // Walks depth first: s1 with the child s1a (holding n0) and the nodes n0 and n1 gives
    // "s1[s1a[n0] n0 n1]".
    QString text = item->text(0);
    if (item->childCount() > 0) {
      QStringList children;
      for (int i = 0; i < item->childCount(); ++i)
        children << describe(item->child(i));
      text += "[" + children.join(" ") + "]";
    }
    return text;
  }
  QString describeTree() const {
    QStringList top;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
      top << describe(tree->topLevelItem(i));
    return top.join(" ");
  }
  // Searches the top level only and gives null when no text matches. Tests call it again after a
  // rebuild rather than keep an item pointer across it.
  QTreeWidgetItem *topItem(const QString &text) const {
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
      if (tree->topLevelItem(i)->text(0) == text)
        return tree->topLevelItem(i);
    return nullptr;
  }

  std::unique_ptr<tlp::Graph> root;
  // Owned by root, so these pointers dangle once root is reset.
  tlp::Graph *s1 = nullptr, *s1a = nullptr, *s2 = nullptr;
  std::vector<tlp::node> n;
  std::vector<tlp::edge> e;
  std::unique_ptr<ProbeTree> tree;
};

TEST_F(TulipTreeWidgetTest, ShowsSubGraphsThenNodesAndFollowsTheGraph) {
  // n0 shows up three times, once for each graph that holds it: s1a, s1 and root. Edges get no
  // item.
  EXPECT_EQ(describeTree(), "s1[s1a[n0] n0 n1] s2[n2 n3] n0 n1 n2 n3 n4");
  EXPECT_EQ(topItem("s1")->type(), 1000);
  EXPECT_EQ(topItem("n4")->type(), 1001);
  EXPECT_EQ(static_cast<TulipGraphTreeItem *>(topItem("s2"))->getGraph(), s2);

  root->addNode();
  EXPECT_EQ(tree->rebuilds, 1);
  // Two sub-graphs and six nodes.
  EXPECT_EQ(tree->topLevelItemCount(), 8);

  tree->setGraph(nullptr);
  EXPECT_EQ(tree->topLevelItemCount(), 0);
  tree->rebuilds = 0;
  root->addNode(); // no longer observed
  EXPECT_EQ(tree->rebuilds, 0);
  tree->setGraph(root.get());
  // The node added while the tree was detached is shown too: seven nodes and two sub-graphs.
  EXPECT_EQ(tree->topLevelItemCount(), 9);
}

TEST_F(TulipTreeWidgetTest, ABulkEditUnderHeldObserversRebuildsOnce) {
  // Tulip queues events while observers are held and delivers them on release. The hold is global
  // and counted, so it needs its matching unhold, or later tests would receive no events.
  tlp::Observable::holdObservers();
  for (int i = 0; i < 20; ++i)
    root->addNode();
  root->addEdge(n[0], n[4]);
  s2->addNode(n[4]);
  EXPECT_EQ(tree->rebuilds, 0);
  tlp::Observable::unholdObservers();
  EXPECT_EQ(tree->rebuilds, 1);
  // The five nodes of the set-up and twenty new ones, beside s1 and s2.
  EXPECT_EQ(tree->topLevelItemCount(), 2 + 25);
}

TEST_F(TulipTreeWidgetTest, ExpandedGraphItemsSurviveARebuild) {
  topItem("s2")->setExpanded(true);
  topItem("s1")->setExpanded(false);
  // Only graph items get their expansion back, so n0 is expected to be folded after the rebuild.
  topItem("n0")->setExpanded(true);
  root->addNode();
  ASSERT_EQ(tree->rebuilds, 1);
  EXPECT_TRUE(topItem("s2")->isExpanded());
  EXPECT_FALSE(topItem("s1")->isExpanded());
  EXPECT_FALSE(topItem("n0")->isExpanded());
}

TEST_F(TulipTreeWidgetTest, TheShownGraphsDeletionEmptiesTheTree) {
  // Here the tree outlives its graph and has to drop the pointer by itself. TearDown then resets
  // an already empty root, which does nothing.
  root.reset();
  EXPECT_EQ(tree->getGraph(), nullptr);
  EXPECT_EQ(tree->topLevelItemCount(), 0);
}

TEST_F(TulipTreeWidgetTest, SelectionWritesViewSelection) {
  tlp::BooleanProperty *selection = root->getProperty<tlp::BooleanProperty>("viewSelection");
  // Marks every edge and n4 beforehand, so that a later clearing shows on edges as well as on
  // nodes.
  selection->setAllEdgeValue(true);
  selection->setNodeValue(n[4], true);

  // An empty list changes nothing, even when clearing first.
  tree->selectElements({}, true, true);
  EXPECT_TRUE(selection->getNodeValue(n[4]));

  tree->rebuilds = 0;
  // With the last argument true the old selection goes first: n4 and the edges are dropped and n2
  // alone remains.
  tree->selectElements({topItem("n2")}, true, true);
  for (tlp::node x : n)
    EXPECT_EQ(selection->getNodeValue(x), x == n[2]) << x.id;
  for (tlp::edge x : e)
    EXPECT_FALSE(selection->getEdgeValue(x));

  // A graph item adds all its nodes and edges, those of its sub-graphs included.
  tree->selectElements({topItem("s1")}, true, false);
  EXPECT_TRUE(selection->getNodeValue(n[0]));
  EXPECT_TRUE(selection->getNodeValue(n[1]));
  // Left from the previous call, since nothing is cleared this time.
  EXPECT_TRUE(selection->getNodeValue(n[2]));
  EXPECT_FALSE(selection->getNodeValue(n[3]));
  EXPECT_TRUE(selection->getEdgeValue(e[0]));
  // e[1] joins n1 and n2, which are both selected, but it is no element of s1 and so stays out.
  EXPECT_FALSE(selection->getEdgeValue(e[1]));
  // Items of other types are skipped.
  QTreeWidgetItem plain;
  tree->selectElements({&plain}, true, false);
  EXPECT_FALSE(selection->getNodeValue(n[3]));
}

TEST_F(TulipTreeWidgetTest, DraggedItemsGiveTheStringListFormat) {
  EXPECT_EQ(tree->mimeTypes(), QStringList("QStringList"));

  std::unique_ptr<QMimeData> data(tree->mimeData({topItem("n3"), topItem("s2")}));
  ASSERT_NE(data, nullptr);
  const QStringList strings = TulipTreeWidget::decodeStringList(data->data("QStringList"));
  // An item gives its kind, its id and an empty string that ends its group, in the order the items
  // were passed.
  EXPECT_EQ(strings, (QStringList{"Node", "3", "", "Graph", QString::number(s2->getId()), ""}));

  // Items without an encoding start no drag.
  QTreeWidgetItem plain;
  EXPECT_EQ(tree->mimeData({&plain}), nullptr);
  EXPECT_EQ(tree->mimeData({}), nullptr);
}

TEST(TulipTreeDragFormat, WritesQtsStreamFormByteByByte) {
  const QByteArray bytes = TulipTreeWidget::encodeStringList({"Node", "42", ""});
  // The string count 3 comes first, then each string as its length in bytes and its UTF-16 units,
  // high byte first. "Node" takes 8 bytes, "42" takes 4, and the empty string is a bare length of
  // 0.
  const QByteArray expected = QByteArray::fromHex(
      "00000003" "00000008" "004e006f00640065" "00000004" "00340032" "00000000");
  EXPECT_EQ(bytes.toHex(), expected.toHex());
  EXPECT_EQ(TulipTreeWidget::decodeStringList(bytes), (QStringList{"Node", "42", ""}));
}

struct DecodeCase {
  const char *name;
  QByteArray bytes;
  QStringList strings;
};

TEST(TulipTreeDragFormat, ReadsShortAndForgedPayloadsSafely) {
  // Dropping the four bytes of the count leaves the bare strings, so a case can put a count of its
  // own before them.
  const QByteArray node3 = TulipTreeWidget::encodeStringList({"Node", "3", ""}).mid(4);
  const QByteArray count5 = QByteArray::fromHex("00000005");
  const QByteArray huge = QByteArray::fromHex("7fffffff");
  // Strings read whole before the data runs out are kept and a partial one is dropped: the cut
  // string announces 8 bytes but only 3 follow. A count that is negative as a signed number gives
  // nothing, even with strings behind it.
  const DecodeCase cases[] = {
      {"empty payload", QByteArray(), {}},
      {"count only", QByteArray::fromHex("00000000"), {}},
      {"short count", QByteArray::fromHex("0000"), {}},
      {"fewer strings than announced", count5 + node3, {"Node", "3", ""}},
      {"forged huge count", huge + node3, {"Node", "3", ""}},
      {"negative count", QByteArray::fromHex("ffffffff") + node3, {}},
      {"string cut short", count5 + node3 + QByteArray::fromHex("00000008004e00"),
       {"Node", "3", ""}},
      {"forged huge string", count5 + node3 + QByteArray::fromHex("7ffffffe0041"),
       {"Node", "3", ""}},
  };
  for (const DecodeCase &c : cases)
    EXPECT_EQ(TulipTreeWidget::decodeStringList(c.bytes), c.strings) << c.name;
}

TEST(TulipTreeDragFormat, EmptyStringsCutTheListIntoGroups) {
  using Groups = QList<QStringList>;
  // An empty string closes a group, so the last "Node", which has none after it, is dropped.
  EXPECT_EQ(TulipTreeWidget::splitGroups({"Node", "3", "", "Node"}), (Groups{{"Node", "3"}}));
  // Two closing strings with nothing before them make two empty groups, not an empty list.
  EXPECT_EQ(TulipTreeWidget::splitGroups({"", ""}), (Groups{{}, {}}));
  EXPECT_EQ(TulipTreeWidget::splitGroups({}), Groups{});
  EXPECT_EQ(TulipTreeWidget::splitGroups({"Cluster", "Glycolysis", "", "Node", "7", ""}),
            (Groups{{"Cluster", "Glycolysis"}, {"Node", "7"}}));
}

TEST_F(TulipTreeWidgetTest, DropsReachTheHookAsGroups) {
  QMimeData data;
  data.setData("QStringList", TulipTreeWidget::encodeStringList({"Node", "3", "", "Node"}));
  EXPECT_TRUE(tree->dropMimeData(nullptr, 0, &data, Qt::CopyAction));
  EXPECT_EQ(tree->drops, 1);
  EXPECT_EQ(tree->droppedGroups, (QList<QStringList>{{"Node", "3"}}));

  // No string at all still reaches the hook, with no group.
  QMimeData none;
  none.setData("QStringList", TulipTreeWidget::encodeStringList({}));
  EXPECT_TRUE(tree->dropMimeData(nullptr, 0, &none, Qt::CopyAction));
  EXPECT_EQ(tree->drops, 2);
  EXPECT_TRUE(tree->droppedGroups.isEmpty());

  // Other formats are accepted but reach no hook.
  QMimeData text;
  text.setText("Node");
  EXPECT_TRUE(tree->dropMimeData(nullptr, 0, &text, Qt::CopyAction));
  EXPECT_EQ(tree->drops, 2);
  EXPECT_TRUE(TulipTreeWidget::groupsFromMimeData(&text).isEmpty());
  EXPECT_EQ(TulipTreeWidget::groupsFromMimeData(&data).size(), 1);
}

TEST_F(TulipTreeWidgetTest, DeleteKeysDeleteTheSelectionOtherKeysDoNothing) {
  tree->show();
  tree->setCurrentItem(nullptr);
  QTest::keyClick(tree.get(), Qt::Key_Delete);
  EXPECT_TRUE(tree->deleted.isEmpty());

  tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
  topItem("n1")->setSelected(true);
  tree->setCurrentItem(topItem("n1"));
  // setCurrentItem can alter the selection as well, so the starting point is checked before the
  // key is sent.
  ASSERT_EQ(tree->selectedItems().size(), 1);
  QTest::keyClick(tree.get(), Qt::Key_Backspace);
  EXPECT_EQ(tree->deleted, (QList<QTreeWidgetItem *>{topItem("n1")}));

  // Qt's own handling of the Down key would move from n1 to n2; the current item must stay, so the
  // tree keeps such keys from the base view.
  QTest::keyClick(tree.get(), Qt::Key_Down);
  QTest::keyClick(tree.get(), Qt::Key_N);
  EXPECT_EQ(tree->currentItem(), topItem("n1"));
  EXPECT_EQ(tree->deleted.size(), 1);
}

TEST_F(TulipTreeWidgetTest, AnEmptyContextMenuIsNotShown) {
  // buildMenu adds nothing: the request returns at once instead of opening a menu.
  EXPECT_TRUE(QMetaObject::invokeMethod(tree.get(), "displayContextMenu",
                                        Q_ARG(QPoint, QPoint(2, 2))));
  // buildMenu is still asked once; it is the empty result that decides against opening.
  EXPECT_EQ(tree->menusBuilt, 1);
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

} // namespace
