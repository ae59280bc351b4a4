// The preferences dialog: its form, the reset for a network, and its saved
// state under "preferencesDialog".
#include <QPushButton>

#include <tulip/BooleanProperty.h>
#include <tulip/Coord.h>
#include <tulip/Graph.h>
#include <tulip/IntegerProperty.h>
#include <tulip/StringProperty.h>
#include <tulip/StringProperty.h>
#include <tulip/IntegerProperty.h>

#include <QAbstractButton>
#include "PreferencesTestSupport.h"
#include "TestSupport.h"
#include "VelmoraVizPropertyDialog.h"

namespace {

using Names = std::vector<std::string>;

// A graph with the properties of an imported network (less what `without` names).
tlp::Graph *networkGraph(const Names &without = {}, const Names &extraStrings = {}) {
  // The caller owns the returned graph. The type of each property matters as much as its name,
  // since the dialog offers string properties as labels.
  tlp::Graph *graph = tlp::newGraph();
  graph->addNode();
  // The filter covers the three string properties and "subSystem"; the names in extraStrings and
  // the reaction properties below are created whatever `without` says.
  const auto wanted = [&without](const std::string &name) {
    return std::find(without.begin(), without.end(), name) == without.end();
  };
  for (const char *name : {"id", "name", "compartment"})
    if (wanted(name))
      graph->getLocalProperty<tlp::StringProperty>(name);
  for (const std::string &name : extraStrings)
    graph->getLocalProperty<tlp::StringProperty>(name);
  // A vector of strings is another property type than a string, so "subSystem" can be listed as
  // information but is not offered as a label.
  if (wanted("subSystem"))
    graph->getLocalProperty<tlp::StringVectorProperty>("subSystem");
  graph->getLocalProperty<tlp::BooleanProperty>("reaction");
  graph->getLocalProperty<tlp::BooleanProperty>("reversible");
  graph->getLocalProperty<tlp::IntegerVectorProperty>("listOfReactants");
  graph->getLocalProperty<tlp::IntegerVectorProperty>("listOfProducts");
  return graph;
}

// Keeps the order and the duplicates of the entries, so the tests can check both.
Names comboTexts(const QComboBox *combo) {
  Names texts;
  for (int i = 0; i < combo->count(); ++i)
    texts.push_back(combo->itemText(i).toStdString());
  return texts;
}

// A DataSet keeps its entries in the order they were set, so comparing these names also checks the
// order in which the dialog writes its state.
Names keys(const tlp::DataSet &state) {
  Names names;
  for (const std::pair<std::string, tlp::DataType *> &entry : state.getValues())
    names.push_back(entry.first);
  return names;
}

template <typename T>
T value(const tlp::DataSet &state, const std::string &key) {
  // The start value is empty or zero, which is also what some tests expect. The check on the read
  // makes a missing key, or a value of another type, fail instead of passing as an empty string.
  // It is an EXPECT because an ASSERT cannot be used in a function that returns a value.
  T v{};
  EXPECT_TRUE(GraphMemento::read(state, key, v)) << key;
  return v;
}

class PropertyDialogTest : public SettingsTest {
protected:
  void SetUp() override {
    SettingsTest::SetUp();
    graph = networkGraph();
  }
  void TearDown() override {
    delete graph;
    SettingsTest::TearDown();
  }
  tlp::Graph *graph = nullptr;
};

TEST_F(PropertyDialogTest, theFormAsBuilt) {
  VelmoraVizPropertyDialog dialog;
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Quentrix Properties"));
  EXPECT_EQ(dialog.objectName(), QStringLiteral("QuentrixPropertyDialog"));
  ASSERT_EQ(dialog.tabWidget->count(), 3);
  EXPECT_EQ(dialog.tabWidget->currentIndex(), 0);
  EXPECT_EQ(dialog.tabWidget->tabText(0), QStringLiteral("Display parameters"));
  EXPECT_EQ(dialog.tabWidget->tabText(1), QStringLiteral("Information Table"));
  EXPECT_EQ(dialog.tabWidget->tabText(2), QStringLiteral("Plugins parameters"));
  EXPECT_TRUE(dialog.edgeSizeInterpolationCheckBox->isChecked());
  EXPECT_TRUE(dialog.queryInformationCheckBox->isChecked());
  EXPECT_FALSE(dialog.queryInformationCheckBox->isTristate());
  EXPECT_EQ(dialog.queryInformationCheckBox->text(), QStringLiteral("Querry distant databases"));
  EXPECT_EQ(dialog.buttonBox->standardButtons(), QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  EXPECT_EQ(dialog.pluginsConfigurationWidget->objectName(), QStringLiteral("pluginsConfigurationWidget"));
  // Compares addresses: the widget edits the dialog's own algorithm list and not a copy, which
  // applying and reverting depend on.
  EXPECT_EQ(dialog.pluginsConfigurationWidget->algorithmListEdited(), &dialog.getAlgorithmList());
  // The interpolation switch does not enable or disable the edge sizes.
  dialog.edgeSizeInterpolationCheckBox->setChecked(false);
  EXPECT_TRUE(dialog.edgeSizeInterpolationWidget->isEnabled());
  EXPECT_FALSE(dialog.edgeSizeInterpolation());

  QDialog named;
  named.setObjectName(QStringLiteral("mine"));
  // A form set up on a dialog that already has an object name must keep that name; the form's own
  // name is for dialogs without one.
  Ui::QuentrixPropertyDialog form;
  form.setupUi(&named);
  EXPECT_EQ(named.objectName(), QStringLiteral("mine"));
}

TEST_F(PropertyDialogTest, everyButtonOfTheListPagesShowsWhatItDoes) {
  VelmoraVizPropertyDialog dialog;
  // Pages 1 and 2 are the information table and the plug-in parameters, the two pages with list
  // selections.
  for (int page : {1, 2}) {
    // The button search below also reaches nested widgets. Finding at least two "addButton"
    // children per page shows that the page really holds buttons, so an empty list of undescribed
    // ones means something.
    QWidget *widget = dialog.tabWidget->widget(page);
    EXPECT_EQ(vvtest::undescribedButtons(widget), "")
        << dialog.tabWidget->tabText(page).toStdString();
    // The arrows of the list selections are there to be found.
    EXPECT_GE(widget->findChildren<QAbstractButton *>("addButton").size(), 2);
  }
}

// No graph has been given to this dialog, so the state shows the values the form starts with and
// not those of a reset.
TEST_F(PropertyDialogTest, stateOfADialogNeverReset) {
  VelmoraVizPropertyDialog dialog;
  const tlp::DataSet state = dialog.getState();
  // The names and their order are both compared. "coumpoundProperties" is spelled this way for
  // saving and for restoring; under another spelling, states already saved would lose that list.
  EXPECT_EQ(keys(state), (Names{"compoundColorNode", "reactionColorNode", "reversibleReactionColorNode",
                                "compoundLabelPropertyName", "reactionLabelPropertyName",
                                "coumpoundProperties", "reactionProperties", "queryInformation",
                                "reactionsGlyph", "compoundsGlyph", "elementsSize",
                                "useEdgeSizeInterpolation", "edgeSize", "edgeExtremitySize"}));
  // These starting colors differ from the ones a reset sets, so the tests can tell a dialog that
  // was reset from one that was not.
  EXPECT_EQ(value<tlp::Color>(state, "compoundColorNode"), tlp::Color(255, 0, 0, 255));
  EXPECT_EQ(value<tlp::Color>(state, "reactionColorNode"), tlp::Color(0, 255, 0, 255));
  EXPECT_EQ(value<std::string>(state, "compoundLabelPropertyName"), "");
  EXPECT_EQ(value<std::string>(state, "coumpoundProperties"), "");
  EXPECT_EQ(value<std::string>(state, "reactionProperties"), "");
  EXPECT_TRUE(value<bool>(state, "queryInformation"));
  EXPECT_TRUE(value<bool>(state, "useEdgeSizeInterpolation"));
  // The glyph lists are filled without a graph. The ASSERT stops the test here if they are not,
  // since the next step reads entry 0.
  ASSERT_GT(dialog.compoundsGlyphComboBox->count(), 0);
  const int firstGlyph =
      VelmoraVizPropertyDialog::glyphId(dialog.compoundsGlyphComboBox->itemText(0).toStdString());
  // Both combo boxes start on their first entry, so compounds and reactions share one glyph id
  // until a reset tells them apart.
  EXPECT_EQ(value<int>(state, "compoundsGlyph"), firstGlyph);
  EXPECT_EQ(value<int>(state, "reactionsGlyph"), firstGlyph);
  // Sizes are written to the state as tlp::Coord, and the read asks for exactly that type; they
  // stay zero until a reset or a setter fills them.
  for (const char *key : {"elementsSize", "edgeSize", "edgeExtremitySize"})
    EXPECT_EQ(value<tlp::Coord>(state, key), tlp::Coord(0, 0, 0)) << key;
}

TEST_F(PropertyDialogTest, aResetForANetworkSetsEveryPreferenceButTheQuerySwitch) {
  VelmoraVizPropertyDialog dialog;
  // The switch is on in a new dialog, so turning it off first makes the check near the end
  // meaningful: a reset that touched it would turn it on again.
  dialog.setQueryInformation(false);
  dialog.setMetabolicGraph(graph);
  EXPECT_EQ(dialog.getCompoundProperties(), (Names{"id", "name", "subSystem"}));
  EXPECT_EQ(dialog.getReactionProperties(),
            (Names{"id", "name", "subSystem", "reversible", "listOfReactants", "listOfProducts"}));
  // A property outside the preset selection is not lost: "compartment" stays in the unselected
  // half, where the user can pick it.
  const Names offered = dialog.compoundGraphPropertiesSelector->getUnselectedStringsList();
  EXPECT_NE(std::find(offered.begin(), offered.end(), "compartment"), offered.end());
  // Every string property, and nothing else (Tulip's own view properties included).
  const Names labels = comboTexts(dialog.compoundLabelComboBox);
  EXPECT_EQ(labels, dialog.getFilteredGraphProperties(graph, "string"));
  // Compounds and reactions choose their label from the same entries in the same order.
  EXPECT_EQ(labels, comboTexts(dialog.reactionLabelComboBox));
  for (const char *name : {"compartment", "id", "name"})
    EXPECT_EQ(std::count(labels.begin(), labels.end(), name), 1) << name;
  // The network has "subSystem", but as a vector of strings, so it must not appear among the
  // labels.
  EXPECT_EQ(std::count(labels.begin(), labels.end(), "subSystem"), 0);
  EXPECT_EQ(dialog.getCompoundLabelPropertyName(), "name");
  EXPECT_EQ(dialog.getReactionLabelPropertyName(), "name");
  EXPECT_EQ(dialog.getCompoundColorNode(), tlp::Color(255, 125, 249, 255));
  EXPECT_EQ(dialog.getReactionColorNode(), tlp::Color(29, 150, 149, 255));
  // After a reset, reversible reactions have the same color as the others; they differ once the
  // user picks another one.
  EXPECT_EQ(dialog.getReversibleReactionColorNode(), tlp::Color(29, 150, 149, 255));
  EXPECT_EQ(dialog.compoundsGlyphComboBox->currentText(), QStringLiteral("3D - Sphere"));
  EXPECT_EQ(dialog.reactionsGlyphComboBox->currentText(), QStringLiteral("3D - Cube OutLined"));
  // The glyph is found by its name and turned into Tulip's id, so the position in the combo box
  // plays no part.
  EXPECT_EQ(dialog.getCompoundsGlyph(), VelmoraVizPropertyDialog::glyphId("3D - Sphere"));
  EXPECT_NE(dialog.getCompoundsGlyph(), dialog.getReactionsGlyph());
  EXPECT_EQ(dialog.getDefaultElementSize(), tlp::Size(1, 1, 1));
  EXPECT_EQ(dialog.getEdgeSize(), tlp::Size(0.125f, 0.125f, 0.5f));
  EXPECT_EQ(dialog.getEdgeExtremitySize(), tlp::Size(1, 1, 1));
  EXPECT_TRUE(dialog.edgeSizeInterpolation());
  EXPECT_FALSE(dialog.queryInformation());

  // A second network: only its string properties, each once.
  tlp::Graph *other = networkGraph({"compartment"}, {"formula"});
  dialog.setMetabolicGraph(other);
  const Names otherLabels = comboTexts(dialog.reactionLabelComboBox);
  EXPECT_EQ(otherLabels, dialog.getFilteredGraphProperties(other, "string"));
  EXPECT_EQ(std::count(otherLabels.begin(), otherLabels.end(), "formula"), 1);
  EXPECT_EQ(std::count(otherLabels.begin(), otherLabels.end(), "name"), 1);
  EXPECT_EQ(std::count(otherLabels.begin(), otherLabels.end(), "compartment"), 0);
  delete other;
}

TEST_F(PropertyDialogTest, aResetForAGraphLackingNameOrSubSystem) {
  // Without these two, the preset names "id", "name" and "subSystem" shrink to "id": a reset
  // selects just those properties the graph has.
  tlp::Graph *noName = networkGraph({"name", "subSystem"});
  VelmoraVizPropertyDialog dialog;
  dialog.setMetabolicGraph(noName);
  // The combo box is not empty here, as "id" and "compartment" are offered. With no "name" to
  // choose, it is left without a current entry instead of falling back to the first one.
  EXPECT_EQ(dialog.compoundLabelComboBox->currentIndex(), -1);
  EXPECT_EQ(dialog.getCompoundLabelPropertyName(), "");
  EXPECT_EQ(dialog.getReactionLabelPropertyName(), "");
  EXPECT_EQ(dialog.getCompoundProperties(), (Names{"id"}));
  const tlp::DataSet state = dialog.getState();
  EXPECT_EQ(value<std::string>(state, "compoundLabelPropertyName"), "");
  // A separator follows the last name too, so a single name is stored as "id;" and an empty
  // selection as an empty string.
  EXPECT_EQ(value<std::string>(state, "coumpoundProperties"), "id;");
  delete noName;
}

// A round trip through getState and restoreState. The values set here differ from those of a
// reset, so a preference that was not restored would show up as its reset value.
TEST_F(PropertyDialogTest, aSavedStateComesBackInAFreshDialog) {
  VelmoraVizPropertyDialog saved;
  saved.setMetabolicGraph(graph);
  saved.setCompoundColorNode(tlp::Color(1, 2, 3, 255));
  saved.setReactionColorNode(tlp::Color(5, 6, 7, 255));
  saved.setReversibleReactionColorNode(tlp::Color(9, 10, 11, 255));
  saved.setCompoundLabelPropertyName("id");
  saved.setReactionLabelPropertyName("compartment");
  // "name" before "id" is the reverse of the preset order, so the comparison after restoring also
  // proves that the user's order is kept.
  saved.setCompoundProperties({"name", "id"});
  saved.setReactionProperties({"listOfProducts"});
  saved.setQueryInformation(false);
  // Glyphs are set by id but checked by their text below, which covers both directions of the
  // mapping.
  saved.setCompoundsGlyph(VelmoraVizPropertyDialog::glyphId("3D - Cube OutLined"));
  saved.setReactionsGlyph(VelmoraVizPropertyDialog::glyphId("2D - Square"));
  saved.setDefaultElementSize(tlp::Size(2, 3, 4));
  saved.setEdgeSizeInterpolation(false);
  saved.setEdgeSize(tlp::Size(0.5f, 0.25f, 1));
  saved.setEdgeExtremitySize(tlp::Size(3, 3, 3));
  const tlp::DataSet state = saved.getState();
  EXPECT_EQ(value<std::string>(state, "coumpoundProperties"), "name;id;");

  VelmoraVizPropertyDialog restored;
  // The graph has to come before the state: it fills the lists of labels and properties, and
  // restored names are accepted if they are found there. In the other order the reset would
  // overwrite what was restored.
  restored.setMetabolicGraph(graph);
  restored.restoreState(nullptr, state);
  EXPECT_EQ(restored.getCompoundColorNode(), tlp::Color(1, 2, 3, 255));
  EXPECT_EQ(restored.getReactionColorNode(), tlp::Color(5, 6, 7, 255));
  EXPECT_EQ(restored.getReversibleReactionColorNode(), tlp::Color(9, 10, 11, 255));
  EXPECT_EQ(restored.getCompoundLabelPropertyName(), "id");
  EXPECT_EQ(restored.getReactionLabelPropertyName(), "compartment");
  EXPECT_EQ(restored.getCompoundProperties(), (Names{"name", "id"}));
  EXPECT_EQ(restored.getReactionProperties(), (Names{"listOfProducts"}));
  EXPECT_FALSE(restored.queryInformation());
  EXPECT_EQ(restored.compoundsGlyphComboBox->currentText(), QStringLiteral("3D - Cube OutLined"));
  EXPECT_EQ(restored.reactionsGlyphComboBox->currentText(), QStringLiteral("2D - Square"));
  EXPECT_EQ(restored.getDefaultElementSize(), tlp::Size(2, 3, 4));
  EXPECT_FALSE(restored.edgeSizeInterpolation());
  EXPECT_EQ(restored.getEdgeSize(), tlp::Size(0.5f, 0.25f, 1));
  EXPECT_EQ(restored.getEdgeExtremitySize(), tlp::Size(3, 3, 3));
}

TEST_F(PropertyDialogTest, partialAndUnusualStates) {
  // Each case fills a state by hand and checks the dialog after restoring it; `what` names the
  // case in a failure message.
  struct Case {
    const char *what;
    std::function<void(tlp::DataSet &)> fill;
    std::function<void(VelmoraVizPropertyDialog &)> check;
  };
  // The first case shows how a list is split: "name;;id" has an empty piece in the middle and no
  // separator at the end, and still gives "name" and "id".
  const std::vector<Case> cases = {
      {"doubled and missing separators", [](tlp::DataSet &s) { s.set("coumpoundProperties", std::string("name;;id")); },
       [](VelmoraVizPropertyDialog &d) { EXPECT_EQ(d.getCompoundProperties(), (Names{"name", "id"})); }},
      {"a name the network lacks is dropped",
       [](tlp::DataSet &s) { s.set("reactionProperties", std::string("ghost;id;")); },
       [](VelmoraVizPropertyDialog &d) { EXPECT_EQ(d.getReactionProperties(), (Names{"id"})); }},
      {"only the query switch",
       [](tlp::DataSet &s) { s.set("queryInformation", false); },
       [](VelmoraVizPropertyDialog &d) {
         // The key that is present takes effect, while preferences whose keys are missing keep the
         // values of the reset, as the next three checks show.
         EXPECT_FALSE(d.queryInformation());
         EXPECT_EQ(d.getCompoundProperties(), (Names{"id", "name", "subSystem"}));
         EXPECT_EQ(d.getCompoundColorNode(), tlp::Color(255, 125, 249, 255));
         EXPECT_EQ(d.getEdgeSize(), tlp::Size(0.125f, 0.125f, 0.5f));
       }},
      {"a size stored as a size",
       [](tlp::DataSet &s) { s.set("edgeSize", tlp::Size(7, 8, 9)); },
       [](VelmoraVizPropertyDialog &d) { EXPECT_EQ(d.getEdgeSize(), tlp::Size(7, 8, 9)); }},
      {"an unknown label name keeps the label",
       [](tlp::DataSet &s) { s.set("compoundLabelPropertyName", std::string("ghost")); },
       [](VelmoraVizPropertyDialog &d) { EXPECT_EQ(d.getCompoundLabelPropertyName(), "name"); }},
      {"an unknown glyph id leaves no current glyph",
       [](tlp::DataSet &s) { s.set("compoundsGlyph", 987654); },
       [](VelmoraVizPropertyDialog &d) {
         // An id without a matching entry clears the choice and does not keep the sphere set by
         // the reset. The current text is then empty, so the getter and the saved state both give
         // the id for an empty name.
         EXPECT_EQ(d.compoundsGlyphComboBox->currentIndex(), -1);
         EXPECT_EQ(d.getCompoundsGlyph(), VelmoraVizPropertyDialog::glyphId(""));
         EXPECT_EQ(value<int>(d.getState(), "compoundsGlyph"), VelmoraVizPropertyDialog::glyphId(""));
       }},
      {"a value of another type is ignored",
       [](tlp::DataSet &s) { s.set("queryInformation", std::string("no")); s.set("edgeSize", 3); },
       [](VelmoraVizPropertyDialog &d) {
         // Values are read by type: a string under a boolean key and an integer under a size key
         // do not match, so the switch stays on and the edge size stays at its reset value.
         EXPECT_TRUE(d.queryInformation());
         EXPECT_EQ(d.getEdgeSize(), tlp::Size(0.125f, 0.125f, 0.5f));
       }},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    // A new dialog per case, reset for the same network, gives the cases a common start and keeps
    // one from affecting the next.
    VelmoraVizPropertyDialog dialog;
    dialog.setMetabolicGraph(graph);
    tlp::DataSet state;
    c.fill(state);
    dialog.restoreState(nullptr, state);
    c.check(dialog);
  }
}

TEST_F(PropertyDialogTest, rejectingRevertsOnlyThePluginLists) {
  VelmoraVizPropertyDialog dialog;
  dialog.setMetabolicGraph(graph);
  // Copied before anything changes, so it can serve as the reference after the revert.
  const std::vector<std::string> measures = dialog.getAlgorithmList().doublePlugins();
  dialog.setCompoundColorNode(tlp::Color(10, 20, 30, 255));
  // This empties the selection in the widget; the dialog's algorithm list changes when the
  // modification is applied.
  dialog.pluginsConfigurationWidget->DoubleListWidget->clearSelectedStringsList();
  // Reverting refills the widget from the algorithm list, which still holds the old names. The
  // color was set directly in the form and is not covered, so it stays at 10, 20, 30.
  dialog.revertModification();
  EXPECT_EQ(dialog.getCompoundColorNode(), tlp::Color(10, 20, 30, 255));
  EXPECT_EQ(dialog.pluginsConfigurationWidget->DoubleListWidget->getSelectedStringsList(), measures);

  dialog.pluginsConfigurationWidget->DoubleListWidget->clearSelectedStringsList();
  // Applying takes the emptied selection over into the algorithm list.
  dialog.applyModification();
  EXPECT_TRUE(dialog.getAlgorithmList().doublePlugins().empty());
  // After applying, no entry for this list is expected in the settings store; the change shows in
  // the dialog's own list.
  EXPECT_FALSE(hasSetting("doublePlugins"));
}

} // namespace
