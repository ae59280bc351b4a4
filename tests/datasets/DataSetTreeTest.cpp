// The data-set tab and tree over a real manager: the current data set and
// the player, the context menu, the selections, removal, drag data and the
// tab's saved state.
#include "DataSetsTestSupport.h"

#include "DataSetElementsTreeWidget.h"
#include "DataSetWidget.h"
#include "DialogAnswerer.h"
#include "DataSetsManager.h"
#include "DynamicGraphController.h"
#include "ParameterDialog.h"
#include "TestSupport.h"
#include "TimeStampSlider.h"

#include <tulip/BooleanProperty.h>
#include <tulip/DoubleProperty.h>
#include <tulip/Graph.h>
#include <tulip/IntegerProperty.h>

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Fixture on a ten-node document with two data sets, "small" and "big". The tests drive the tab's
// widgets and actions directly, without showing a window, and compare what the tab shows with what
// the manager holds.
class DataSetTab : public ::testing::Test {
protected:
  // The order matters: the manager needs its graph before data sets can be made in it, and both
  // data sets exist before the tab is bound, so the tab has to list data sets that were there
  // first.
  void SetUp() override {
    document = dstest::makeDocument(10);
    manager.reset(new DataSetsManager());
    manager->setDataSetGraph(document.dataSets);
    // Data set "small": nodes 1, 2, 3 with variations 1, 5, 9; "big": 0 .. 8.
    addDataSet("small", {1, 2, 3});
    addDataSet("big", {0, 1, 2, 3, 4, 5, 6, 7, 8});
    tab.reset(new DataSetWidget());
    tab->setDataSetsManager(manager.get());
    tree = tab->dataSetsTreeWidget;
    player = tab->dynamicGraphControllerWidget;
    player->setUseTimeLineForAnimation(false); // steps are applied at once
  }
  // The tab goes before the manager because it was given the manager's raw pointer. The document
  // outlives both, as it is a member and is destroyed after TearDown.
  void TearDown() override {
    tab.reset();
    manager.reset();
  }
  // Every node goes from 0 at t1 to id * 4 - 3 at t2. So node 2 ends at 5 and node 8 at 29, while
  // node 0 falls to -3, a change of 3. In "big" the higher of two ids from 1 up changes more,
  // which fixes the order the most-changing test relies on.
  void addDataSet(const std::string &name, std::vector<unsigned int> nodes) {
    tlp::DoubleProperty first(document.root.get()), second(document.root.get());
    std::set<tlp::node> set;
    for (unsigned int id : nodes) {
      set.insert(tlp::node(id));
      first.setNodeValue(tlp::node(id), 0);
      second.setNodeValue(tlp::node(id), id * 4.0 - 3);
    }
    // Both properties live on this function's stack, so the data set must not depend on them once
    // the call has returned.
    manager->createDataSet(name, set, {{"t1", &first}, {"t2", &second}});
  }
  // Looks the item up afresh by its name in column 0 and returns null when there is none. Tests
  // call it again for each step instead of keeping an item, since the tree may replace or delete
  // its items when the data sets change.
  QTreeWidgetItem *dataSetItem(const QString &name) {
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
      if (tree->topLevelItem(i)->text(0) == name)
        return tree->topLevelItem(i);
    return nullptr;
  }
  // Fills a menu for the item, or for empty space when item is null, without opening it.
  // Separators are left out and a submenu counts by its title, so "Glyphs" stands for the whole
  // submenu.
  QStringList menuTexts(QTreeWidgetItem *item) {
    QMenu menu;
    tree->buildMenu(item, &menu);
    QStringList texts;
    for (QAction *action : menu.actions())
      if (!action->isSeparator())
        texts << (action->menu() != nullptr ? action->menu()->title() : action->text());
    return texts;
  }
  // Builds the column 0 index from the item's position, parent first. The first node of "big"
  // becomes row 0 under the index of row 1, provided "big" is the second data set in the tree.
  QModelIndex indexOf(QTreeWidgetItem *item) {
    QTreeWidgetItem *parent = item->parent();
    if (parent == nullptr)
      return tree->model()->index(tree->indexOfTopLevelItem(item), 0);
    return tree->model()->index(parent->indexOfChild(item), 0, indexOf(parent));
  }
  // The model hands over a new object, or null when the item can't be dragged; the caller owns it.
  QMimeData *dragData(QTreeWidgetItem *item) {
    return tree->model()->mimeData(QModelIndexList{indexOf(item)});
  }
  // Emits the view's signal itself, so no mouse event, visible window or item geometry is needed.
  void doubleClick(QTreeWidgetItem *item) {
    emit tree->doubleClicked(indexOf(item));
  }
  // The selection is read on the root graph, so nodes outside the data sets can be checked too.
  tlp::BooleanProperty *selection() {
    return document.root->getProperty<tlp::BooleanProperty>("viewSelection");
  }

  dstest::Document document;
  std::unique_ptr<DataSetsManager> manager;
  std::unique_ptr<DataSetWidget> tab;
  // Borrowed from the tab's own widgets: both pointers are invalid once the tab is reset.
  DataSetElementsTreeWidget *tree = nullptr;
  DynamicGraphController *player = nullptr;
};

} // namespace

TEST_F(DataSetTab, TreeShowsDataSetsWithTheirNodesOnly) {
  EXPECT_TRUE(tab->isEnabled());
  // No data set is current after binding, so the player has nothing to play although the tab is
  // usable.
  EXPECT_FALSE(player->isEnabled());
  ASSERT_EQ(tree->topLevelItemCount(), 2);
  QTreeWidgetItem *small = dataSetItem("small");
  ASSERT_NE(small, nullptr);
  ASSERT_EQ(small->childCount(), 3);
  // The children are the data set's nodes in id order, so child 0 is node 1 and child 1 is node 2.
  EXPECT_EQ(small->child(0)->text(0), "C1");
  EXPECT_EQ(small->child(0)->text(1), "compound 1");
  EXPECT_EQ(small->child(0)->text(2), "Reaction");
  EXPECT_EQ(small->child(1)->text(2), "Compound");
  EXPECT_EQ(tree->headerItem()->text(2), "Type");

  // Selecting a node lists its data set's properties; nothing selected empties it.
  small->child(1)->setSelected(true);
  ASSERT_EQ(tab->dataSetPropertiesListWidget->count(), 2);
  EXPECT_EQ(tab->dataSetPropertiesListWidget->item(0)->text(), "t1");
  tree->clearSelection();
  EXPECT_EQ(tab->dataSetPropertiesListWidget->count(), 0);

  // Unbinding must empty the tree as well, or its items would go on naming data sets of a manager
  // the tab no longer has.
  tab->setDataSetsManager(nullptr);
  EXPECT_FALSE(tab->isEnabled());
  EXPECT_EQ(tree->topLevelItemCount(), 0);
}

TEST_F(DataSetTab, DoubleClickTogglesTheCurrentDataSetAndThePlayerFollows) {
  doubleClick(dataSetItem("small"));
  EXPECT_EQ(tree->getCurrentDataSetName(), "small");
  EXPECT_EQ(player->getGraph(), manager->getDataSetGraph("small"));
  EXPECT_TRUE(player->isEnabled());
  // The icon in column 0 marks the current data set, so exactly one of the two items may carry it.
  EXPECT_FALSE(dataSetItem("small")->icon(0).isNull());
  EXPECT_TRUE(dataSetItem("big")->icon(0).isNull());

  // The same gesture on the current data set clears it, and both the icon and the player's graph
  // go with it.
  doubleClick(dataSetItem("small"));
  EXPECT_EQ(tree->getCurrentDataSetName(), "");
  EXPECT_EQ(player->getGraph(), nullptr);
  EXPECT_TRUE(dataSetItem("small")->icon(0).isNull());

  doubleClick(dataSetItem("small"));
  EXPECT_EQ(tree->getCurrentDataSetName(), "small");
  // A double click on a node does nothing.
  doubleClick(dataSetItem("big")->child(0));
  EXPECT_EQ(tree->getCurrentDataSetName(), "small");
}

TEST_F(DataSetTab, ContextMenuOffersWhatTheItemAllows) {
  const QStringList onDataSet = menuTexts(dataSetItem("big"));
  EXPECT_EQ(onDataSet, QStringList({"DataSet : big", "Select...", "Glyphs", "Import new data set",
                                    "Remove dataset", "Remove all data sets"}));
  // Building a menu also sets the enabled state of actions that belong to the tree and are shared
  // by its menus. These checks therefore hold for the menu built last and must stay directly after
  // it.
  EXPECT_TRUE(tree->heatMapsAction->isEnabled());
  EXPECT_TRUE(tree->curvesAction->isEnabled());

  const QStringList onEmptySpace = menuTexts(nullptr);
  EXPECT_EQ(onEmptySpace, QStringList({"Glyphs", "Import new data set", "Remove all data sets"}));
  EXPECT_TRUE(tree->restoreGlyphsAction->isEnabled());
  EXPECT_FALSE(tree->heatMapsAction->isEnabled());
  EXPECT_FALSE(tree->curvesAction->isEnabled());

  // With no data set left, the entry that removes them all is no longer offered.
  manager->removeAllDataSet();
  EXPECT_EQ(menuTexts(nullptr), QStringList({"Glyphs", "Import new data set"}));
}

TEST_F(DataSetTab, SelectionsOfAllAndOfTheMostChangingElements) {
  // Node 9 belongs to neither data set. Selecting it beforehand shows that the action replaces the
  // selection and does not add to it.
  selection()->setNodeValue(tlp::node(9), true);
  dataSetItem("small")->setSelected(true);
  tree->computeContextMenuAction(dataSetItem("small"), tree->selectAllElementsAction);
  for (unsigned int id = 0; id < 10; ++id)
    EXPECT_EQ(selection()->getNodeValue(tlp::node(id)), id >= 1 && id <= 3) << id;

  // At most 5 of a data set of 3 nodes: those 3 and no other.
  selection()->setNodeValue(tlp::node(9), true);
  // The dialog runs inside computeContextMenuAction, so each answer has to be registered before
  // the action is started.
  vvtest::DialogAnswerer dialogs;
  // The dialog asking how many, answered through its spin box.
  auto answerCount = [&dialogs](std::function<void(QDialog *, QSpinBox *)> answer) {
    // The callback is captured by value because it runs later, when answerCount has already
    // returned.
    dialogs.expect<QDialog>([answer](QDialog *dialog) {
      QSpinBox *box = dialog->findChild<QSpinBox *>();
      // Without a spin box the dialog is still closed, so the action can return and the test fails
      // with a message instead of waiting.
      if (box == nullptr) {
        ADD_FAILURE() << vvtest::DialogAnswerer::describe(dialog) << " has no spin box";
        dialog->reject();
        return;
      }
      answer(dialog, box);
    });
  };
  answerCount([](QDialog *dialog, QSpinBox *box) {
    // The suggested count is left as it is: 5 exceeds the 3 nodes of "small", which is the case to
    // be tested.
    EXPECT_EQ(box->value(), 5);
    QMetaObject::invokeMethod(dialog, "accept");
  });
  tree->computeContextMenuAction(dataSetItem("small"), tree->selectMostChangingElementsAction);
  for (unsigned int id = 0; id < 10; ++id)
    EXPECT_EQ(selection()->getNodeValue(tlp::node(id)), id >= 1 && id <= 3) << id;

  // The two most changing of "big": nodes 8 and 7.
  answerCount([](QDialog *dialog, QSpinBox *box) {
    box->setValue(2);
    QMetaObject::invokeMethod(dialog, "accept");
  });
  // Nodes 8, 7 and 6 change by 29, 25 and 21, so a count of 2 takes 8 and 7. "small" is still the
  // selected item here: the item passed in decides, not the tree's selection.
  tree->computeContextMenuAction(dataSetItem("big"), tree->selectMostChangingElementsAction);
  for (unsigned int id = 0; id < 10; ++id)
    EXPECT_EQ(selection()->getNodeValue(tlp::node(id)), id == 7 || id == 8) << id;

  // Cancelled: unchanged.
  answerCount([](QDialog *dialog, QSpinBox *) { QMetaObject::invokeMethod(dialog, "reject"); });
  tree->computeContextMenuAction(dataSetItem("small"), tree->selectMostChangingElementsAction);
  // Node 8 is not in "small", so it could not still be selected if the cancelled dialog had been
  // carried out.
  EXPECT_TRUE(selection()->getNodeValue(tlp::node(8)));
}

TEST_F(DataSetTab, RemovingTheCurrentDataSetLeavesThePlayerWithoutGraph) {
  tlp::IntegerProperty *shapes = document.root->getProperty<tlp::IntegerProperty>("viewShape");
  doubleClick(dataSetItem("small"));
  tree->computeContextMenuAction(dataSetItem("small"), tree->heatMapsAction);
  // Node 2's own shape is 102; while the heat map shows, a glyph's id stands in its place.
  EXPECT_NE(shapes->getNodeValue(tlp::node(2)), 102);

  dataSetItem("small")->setSelected(true);
  tree->computeContextMenuAction(dataSetItem("small"), tree->removeDataSetAction);
  EXPECT_EQ(tree->getCurrentDataSetName(), "");
  EXPECT_EQ(player->getGraph(), nullptr);
  EXPECT_FALSE(manager->isDataSet("small"));
  EXPECT_EQ(shapes->getNodeValue(tlp::node(2)), 102);
  // The manager, the player and the shapes are checked right after the action, the tree's rows
  // only once the application has settled, so the rows need not go within the call itself.
  ASSERT_TRUE(vvtest::settle());
  ASSERT_EQ(tree->topLevelItemCount(), 1);

  doubleClick(dataSetItem("big"));
  // A null item stands for a click on empty space; this action needs no data set under the mouse.
  tree->computeContextMenuAction(nullptr, tree->removeAllDataSetsAction);
  EXPECT_EQ(player->getGraph(), nullptr);
  EXPECT_EQ(manager->numberOfDataSets(), 0u);
  ASSERT_TRUE(vvtest::settle());
  EXPECT_EQ(tree->topLevelItemCount(), 0);
}

TEST_F(DataSetTab, DataSetsAreDraggedByNameNodesAreNot) {
  std::unique_ptr<QMimeData> data(dragData(dataSetItem("big")));
  ASSERT_NE(data, nullptr);
  // A dragged item travels as a group of strings, its kind followed by its name, which is what a
  // drop target has to read.
  const QList<QStringList> groups = TulipTreeWidget::groupsFromMimeData(data.get());
  ASSERT_EQ(groups.size(), 1);
  EXPECT_EQ(groups[0], QStringList({"DataSet", "big"}));
  std::unique_ptr<QMimeData> none(dragData(dataSetItem("big")->child(0)));
  // With null data Qt's item views start no drag at all.
  EXPECT_EQ(none, nullptr);
}

TEST_F(DataSetTab, StateKeepsTheCurrentDataSet) {
  doubleClick(dataSetItem("big"));
  const tlp::DataSet state = tab->getState();
  std::string saved;
  ASSERT_TRUE(state.get("selectedDatasetName", saved));
  EXPECT_EQ(saved, "big");

  DataSetWidget reopened;
  // Each new tab has its own player, so the animation has to be switched off here again for steps
  // to apply at once.
  reopened.dynamicGraphControllerWidget->setUseTimeLineForAnimation(false);
  // The manager is bound before the state is restored, because the state only names the data set
  // and the manager holds the graph of that name.
  reopened.setDataSetsManager(manager.get());
  reopened.restoreState(document.root.get(), state);
  EXPECT_EQ(reopened.dataSetsTreeWidget->getCurrentDataSetName(), "big");
  EXPECT_EQ(reopened.dynamicGraphControllerWidget->getGraph(), manager->getDataSetGraph("big"));

  // No key, or an unknown name: none current.
  reopened.restoreState(document.root.get(), tlp::DataSet());
  // "big" was current until this call, so a state without the key has to clear it and not leave it
  // alone.
  EXPECT_EQ(reopened.dataSetsTreeWidget->getCurrentDataSetName(), "");
  tlp::DataSet unknown;
  unknown.set("selectedDatasetName", std::string("gone"));
  reopened.restoreState(document.root.get(), unknown);
  EXPECT_EQ(reopened.dynamicGraphControllerWidget->getGraph(), nullptr);
}

// The nodes of a saved document keep the sizes and colours of the time
// point the player showed: a reopened tab shows the player there too.
TEST_F(DataSetTab, StateKeepsTheTimePointThePlayerShows) {
  struct Case {
    const char *name;
    int steps;             // steps forward before the state is taken
    const char *overwrite; // a saved time point written over the state's, or null
    const char *expected;
    // Slider positions count from 0: t1 is at 0 and t2 at 1.
    int expectedPosition;
  };
  // The last two cases first step to t2, so ending on t1 can only come from the fallback to the
  // first time point, not from where the player stood.
  for (const Case &c : {Case{"first time point", 0, nullptr, "t1", 0},
                        Case{"second time point", 1, nullptr, "t2", 1},
                        Case{"a time point the data set lacks", 1, "t9", "t1", 0},
                        Case{"a state of an older release, without one", 1, "", "t1", 0}}) {
    SCOPED_TRACE(c.name);
    // A double click toggles. The tab is kept from case to case, so clicking again while "big" is
    // current would clear it.
    if (tree->getCurrentDataSetName() != "big")
      doubleClick(dataSetItem("big"));
    ASSERT_EQ(player->getGraph(), manager->getDataSetGraph("big"));
    for (int i = 0; i < c.steps; ++i)
      player->goForward();
    tlp::DataSet state = tab->getState();
    // Null keeps the state as taken. An empty string builds a new state with the data set's name
    // alone, so that the time point's key is missing and not merely empty.
    if (c.overwrite != nullptr) {
      if (*c.overwrite != '\0') {
        state.set("currentTimePoint", std::string(c.overwrite));
      } else {
        tlp::DataSet older;
        older.set("selectedDatasetName", std::string("big"));
        state = older;
      }
    }

    DataSetWidget reopened;
    reopened.dynamicGraphControllerWidget->setUseTimeLineForAnimation(false);
    reopened.setDataSetsManager(manager.get());
    reopened.restoreState(document.root.get(), state);
    DynamicGraphController *shown = reopened.dynamicGraphControllerWidget;
    ASSERT_EQ(shown->getGraph(), manager->getDataSetGraph("big"));
    EXPECT_EQ(shown->slider->value(), c.expectedPosition);
    EXPECT_EQ(shown->currentPropertyNameLabel->text().toStdString(), c.expected);
    // From there the player goes on as usual.
    EXPECT_EQ(shown->slider->haveNextTimestamp(), c.expectedPosition == 0);
    // Brings the shared player back to t1, since the next case counts its steps from there.
    player->goFirstTimestamp();
  }
}

TEST_F(DataSetTab, ImportButtonMakesTheNewDataSetCurrent) {
  const QString path = dstest::writeCsv("tab.csv", dstest::timePointNames(11),
                                        {"C4", "C5"}, [](int r, int c) { return r + c; });
  // The answer is installed before the button's signal, as the import dialog runs while that
  // signal is being handled.
  dstest::answerParameterDialog(path);
  emit tab->addDataSetPushButton->pressed();
  // The hook is static and would answer parameter dialogs of later tests too, so it is taken out
  // as soon as the import is over.
  tlp::ParameterDialog::setExecHook(nullptr);
  EXPECT_EQ(tree->getCurrentDataSetName(), "tab.csv");
  ASSERT_NE(player->getGraph(), nullptr);
  EXPECT_EQ(player->getGraph(), manager->getDataSetGraph("tab.csv"));
  // Eleven time points give positions 0 to 10.
  EXPECT_EQ(player->slider->getSlider()->maximum(), 10);
  EXPECT_EQ(player->currentPropertyNameLabel->text(), "t1");

  // A cancelled import clears the current data set.
  dstest::answerParameterDialog(QString());
  emit tab->addDataSetPushButton->pressed();
  tlp::ParameterDialog::setExecHook(nullptr);
  EXPECT_EQ(tree->getCurrentDataSetName(), "");
  EXPECT_EQ(player->getGraph(), nullptr);
}
