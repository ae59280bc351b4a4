// The algorithm list editor: one kind shown at a time, edits applied or
// reverted, the saved default written and restored.
#include <tulip/StringsListSelectionWidget.h>

#include "AlgorithmList.h"
#include "AlgorithmListWidget.h"
#include "PreferencesTestSupport.h"

namespace {

bool contains(const std::vector<std::string> &names, const std::string &name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

class AlgorithmListWidgetTest : public SettingsTest {};

TEST_F(AlgorithmListWidgetTest, choosingAKindShowsItsBoxAlone) {
  AlgorithmListWidget page;
  // The boxes stand in the order of the combo box entries, because the loop below uses one index
  // for both: entry 2 is "Measure" and boxes[2] is the measures' box.
  QGroupBox *boxes[] = {page.booleanGroupBox, page.colorGroupBox,  page.doubleGroupBox,
                        page.integerGroupBox, page.layoutGroupBox, page.sizeGroupBox,
                        page.stringGroupBox,  page.generalGroupBox};
  EXPECT_EQ(page.comboBox->count(), 8);
  EXPECT_EQ(page.comboBox->itemText(2), QStringLiteral("Measure"));
  for (int shown = 0; shown < 8; ++shown) {
    // When index 0 is already current, setting it signals no change, so the first round also
    // checks how a new page starts.
    page.comboBox->setCurrentIndex(shown);
    // The page itself is never shown, so isVisible() would be false for every box; isHidden()
    // tells the boxes hidden explicitly from the others.
    for (int i = 0; i < 8; ++i)
      EXPECT_EQ(!boxes[i]->isHidden(), i == shown) << "kind " << shown << ", box " << i;
  }
  EXPECT_EQ(page.doubleGroupBox->title(), QStringLiteral("Measure algorithms"));
}

TEST_F(AlgorithmListWidgetTest, theSelectorsShowTheListAndTheOtherRegisteredPlugins) {
  AlgorithmList list;
  // Registered just long enough for the setter below to accept the name. Once removed, it is still
  // in the list but no longer in Tulip's registry, the state the page has to cope with.
  ScopedPlugin plugin("Test Measure B", "measure");
  list.setDoublePlugins({"Degree", "Test Measure B"});
  plugin.remove();
  AlgorithmListWidget page;
  page.setAlgorithmList(&list);
  // A listed plug-in that is gone is on neither side.
  EXPECT_EQ(page.DoubleListWidget->getSelectedStringsList(), (std::vector<std::string>{"Degree"}));
  // The other side holds the registered measures that the list lacks, sorted: neither "Degree",
  // which is selected, nor the plug-in that is gone.
  const std::vector<std::string> unselected = page.DoubleListWidget->getUnselectedStringsList();
  EXPECT_FALSE(contains(unselected, "Test Measure B"));
  EXPECT_FALSE(contains(unselected, "Degree"));
  EXPECT_TRUE(contains(unselected, "Strahler"));
  EXPECT_TRUE(std::is_sorted(unselected.begin(), unselected.end()));
  EXPECT_EQ(page.booleanListWidget->getSelectedStringsList(), list.booleanPlugins());
}

TEST_F(AlgorithmListWidgetTest, editsReachTheListOnlyWhenApplied) {
  AlgorithmList list;
  const std::vector<std::string> before = list.doublePlugins();
  AlgorithmListWidget page;
  page.setAlgorithmList(&list);
  page.DoubleListWidget->setSelectedStringsList({"Strahler", "Degree"});
  // Reverting fills the selectors from the list again, so the edit above is lost and both sides
  // show the earlier names.
  page.revertModifications();
  EXPECT_EQ(list.doublePlugins(), before);
  EXPECT_EQ(page.DoubleListWidget->getSelectedStringsList(), before);

  // The selector is emptied first so that exactly the two names below are selected, whatever was
  // there before.
  page.DoubleListWidget->clearSelectedStringsList();
  page.DoubleListWidget->setSelectedStringsList({"Strahler", "Degree"});
  page.applyModifications();
  EXPECT_EQ(list.doublePlugins(), (std::vector<std::string>{"Degree", "Strahler"}));
  // Applying is not saving: a new list still starts from the built-in defaults.
  EXPECT_EQ(AlgorithmList().doublePlugins(), before);
}

TEST_F(AlgorithmListWidgetTest, setAsDefaultSavesEveryKindAndRestoreBringsItBack) {
  AlgorithmList list;
  // Copied before any edit, while the list still holds the defaults, to compare with after the
  // restores below.
  const AlgorithmList builtIn(list);
  AlgorithmListWidget page;
  page.setAlgorithmList(&list);
  page.layouListWidget->clearSelectedStringsList();
  page.layouListWidget->setSelectedStringsList({"Circular"});
  // The button saves what the selectors show, although the edit was not applied beforehand. Kinds
  // that were not edited are written as well, which matters because a set lacking one key would be
  // ignored on loading.
  page.setAsDefaultPushButton->click();
  EXPECT_EQ(readSetting("layoutPlugins"), (std::vector<std::string>{"Circular"}));
  EXPECT_EQ(readSetting("booleanPlugins"), builtIn.booleanPlugins());
  EXPECT_TRUE(hasSetting("stringPlugins"));
  EXPECT_EQ(AlgorithmList().layoutPlugins(), (std::vector<std::string>{"Circular"}));

  // Edits, then "Restore default": the saved lists, at once, without applying.
  page.DoubleListWidget->clearSelectedStringsList();
  // Empties the measures in the list only; the saved default still holds the built-in ones, which
  // gives the restore something to bring back.
  page.applyModifications();
  ASSERT_TRUE(list.doublePlugins().empty());
  page.restoreDefaultPushButton->click();
  EXPECT_EQ(list.doublePlugins(), builtIn.doublePlugins());
  // The layouts come from the saved default, "Circular" alone, and not from the four built-in
  // ones.
  EXPECT_EQ(list.layoutPlugins(), (std::vector<std::string>{"Circular"}));
  EXPECT_EQ(page.layouListWidget->getSelectedStringsList(), (std::vector<std::string>{"Circular"}));
}

TEST_F(AlgorithmListWidgetTest, restoreWithoutASavedDefaultGivesTheBuiltInLists) {
  AlgorithmList list;
  const AlgorithmList builtIn(list);
  // Changes the list in memory and saves nothing, so the restore below finds no settings and falls
  // back to the built-in lists.
  list.setLayoutPlugins({});
  AlgorithmListWidget page;
  page.setAlgorithmList(&list);
  page.restoreDefaultPlugins();
  EXPECT_TRUE(list == builtIn);
  EXPECT_EQ(page.layouListWidget->getSelectedStringsList(), builtIn.layoutPlugins());
  // Restoring reads the default without writing it: the settings stay as if never saved.
  EXPECT_FALSE(hasSetting("layoutPlugins"));
}

} // namespace
