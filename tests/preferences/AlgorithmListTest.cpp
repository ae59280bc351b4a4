// The per-kind algorithm lists: filtering by Tulip's registries, built-in
// defaults, the user's settings and copies.
#include <algorithm>

#include "AlgorithmList.h"
#include "PreferencesTestSupport.h"

namespace {

// The eight keys under which the lists are saved, one per kind. The tests loop over them to write
// every list, or to check that each one is present or gone, so a new kind needs its key here.
const char *const KEYS[] = {"booleanPlugins", "doublePlugins", "colorPlugins",  "integerPlugins",
                            "layoutPlugins",  "sizePlugins",   "stringPlugins", "generalPlugins"};

// Builds expected values from the plug-ins registered in this run: unknown names are dropped from
// the by-value copy and the rest sorted, as AlgorithmList does. Duplicates are kept here, so
// callers pass each name once.
std::vector<std::string> registeredOnly(std::vector<std::string> names) {
  names.erase(std::remove_if(names.begin(), names.end(), [](const std::string &n) { return !registered(n); }),
              names.end());
  std::sort(names.begin(), names.end());
  return names;
}

class AlgorithmListTest : public SettingsTest {};

TEST_F(AlgorithmListTest, withoutSavedListsTheBuiltInDefaultsAreFilteredAndSorted) {
  AlgorithmList list;
  EXPECT_EQ(list.doublePlugins(),
            registeredOnly({"Betweenness Centrality", "Cluster", "Degree", "Eccentricity", "Strahler",
                            "Strength", "Biconnected Component", "Connected Component",
                            "Strongly Connected Component"}));
  // A floor for the comparison above, which would also hold if no measure were registered and both
  // sides were empty.
  EXPECT_GE(list.doublePlugins().size(), 5u);
  EXPECT_EQ(list.layoutPlugins(), (std::vector<std::string>{"Circular", "FM^3 (OGDF)", "GEM (Frick)",
                                                            "Hierarchical Tree (R-T Extended)"}));
  // Our stand-ins, and Tulip 5.4's spelling of "Reachable Sub-Graph".
  EXPECT_EQ(list.booleanPlugins(),
            (std::vector<std::string>{"Choke points selection", "Reachable SubGraph", "Scope selection"}));
  EXPECT_TRUE(list.colorPlugins().empty());
  EXPECT_TRUE(list.integerPlugins().empty());
  EXPECT_TRUE(list.sizePlugins().empty());
  EXPECT_TRUE(list.stringPlugins().empty());
  EXPECT_EQ(list.generalPlugins(), registeredOnly({"Metabolic Network Layout"}));
}

// Seven of the eight keys are written, each with "Degree" alone. If they were read, the measures
// would shrink to one name and the layouts to none, since "Degree" is no layout; the built-in
// sizes show that the incomplete set is ignored as a whole.
TEST_F(AlgorithmListTest, settingsLackingOneKeyCountAsNeverSaved) {
  for (const char *key : KEYS)
    if (std::string(key) != "generalPlugins")
      writeSetting(key, {"Degree"});
  AlgorithmList list;
  EXPECT_EQ(list.doublePlugins().size(), registeredOnly(AlgorithmList::defaultDoublePlugins).size());
  EXPECT_EQ(list.layoutPlugins().size(), 4u);
}

TEST_F(AlgorithmListTest, savedListsWinWholeAndAreFilteredAgain) {
  // Every key is written first, even with nothing in it, because a single missing key would bring
  // all the built-in defaults back.
  for (const char *key : KEYS)
    writeSetting(key, {});
  // Loading drops the second "Degree" and the unregistered name, then sorts: four saved names
  // become "Degree", "Strahler".
  writeSetting("doublePlugins", {"Strahler", "Degree", "Degree", "No Such Measure"});
  writeSetting("layoutPlugins", {"Circular", "Degree"}); // a measure is no layout
  AlgorithmList list;
  EXPECT_EQ(list.doublePlugins(), (std::vector<std::string>{"Degree", "Strahler"}));
  EXPECT_EQ(list.layoutPlugins(), (std::vector<std::string>{"Circular"}));
  EXPECT_TRUE(list.booleanPlugins().empty()); // an empty saved list stays empty
}

TEST_F(AlgorithmListTest, saveThenLoadGivesEqualListsAndWritesEveryKey) {
  AlgorithmList saved;
  saved.setDoublePlugins({"Degree"});
  saved.setBooleanPlugins({});
  saved.setColorPlugins({"Color Mapping"});
  // The setters change only the object; nothing reaches the settings before this call. The kinds
  // left untouched are written too, with their defaults.
  saved.save();
  for (const char *key : KEYS)
    EXPECT_TRUE(hasSetting(key)) << key;
  EXPECT_EQ(readSetting("doublePlugins"), (std::vector<std::string>{"Degree"}));
  AlgorithmList loaded;
  EXPECT_TRUE(loaded == saved);
  EXPECT_EQ(loaded.colorPlugins(), (std::vector<std::string>{"Color Mapping"}));

  // Clearing removes all the keys, not just the three lists set above, so the settings count as
  // never saved again.
  saved.clearSavedData();
  for (const char *key : KEYS)
    EXPECT_FALSE(hasSetting(key)) << key;
}

TEST_F(AlgorithmListTest, aCopyDropsAPluginUnregisteredMeanwhile) {
  ScopedPlugin plugin("Test Measure A", "measure");
  AlgorithmList list;
  list.setDoublePlugins({"Test Measure A", "Degree"});
  ASSERT_EQ(list.doublePlugins(), (std::vector<std::string>{"Degree", "Test Measure A"}));
  // The plug-in has to go after the setter ran, since the setter filters too and would have
  // refused an unregistered name.
  plugin.remove();
  AlgorithmList copy(list);
  EXPECT_EQ(copy.doublePlugins(), (std::vector<std::string>{"Degree"}));
  // Filtering happens when a list is set, loaded or copied, not when it is read, so the source
  // still names the plug-in that is gone.
  EXPECT_EQ(list.doublePlugins(), (std::vector<std::string>{"Degree", "Test Measure A"}));
}

TEST_F(AlgorithmListTest, eachKindKeepsOnlyItsOwnPlugins) {
  AlgorithmList list;
  // One name for each of five kinds: a measure, an integer algorithm, a layout, a selection and a
  // colour algorithm. Each setter below gets all five and must keep its own one.
  const std::vector<std::string> mixed{"Degree", "Choke Points Computation", "Circular",
                                       "Choke points selection", "Color Mapping"};
  list.setDoublePlugins(mixed);
  list.setIntegerPlugins(mixed);
  list.setLayoutPlugins(mixed);
  list.setBooleanPlugins(mixed);
  list.setColorPlugins(mixed);
  list.setGeneralPlugins(mixed);
  EXPECT_EQ(list.doublePlugins(), (std::vector<std::string>{"Degree"}));
  EXPECT_EQ(list.integerPlugins(), (std::vector<std::string>{"Choke Points Computation"}));
  EXPECT_EQ(list.layoutPlugins(), (std::vector<std::string>{"Circular"}));
  EXPECT_EQ(list.booleanPlugins(), (std::vector<std::string>{"Choke points selection"}));
  EXPECT_EQ(list.colorPlugins(), (std::vector<std::string>{"Color Mapping"}));
  // Property algorithms are no general algorithms.
  EXPECT_TRUE(list.generalPlugins().empty());
  // The system's own name of a renamed plug-in is kept under Tulip's name.
  list.setColorPlugins({"Metric Mapping"});
  EXPECT_EQ(list.colorPlugins(), (std::vector<std::string>{"Color Mapping"}));
}

} // namespace
