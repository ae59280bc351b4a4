// The data-set view wizard: its configuration pages and the settings each
// of the three views receives.
#include "DatasetViewCreationWizard.h"
#include "ViewConfigurationWizardPage.h"
#include "ViewSelectionWizardPage.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCoreApplication>

#include <tulip/DoubleProperty.h>
#include <tulip/Graph.h>
#include <tulip/GraphPropertiesSelectionWidget.h>
#include <tulip/IntegerProperty.h>
#include <tulip/StringProperty.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A data set: "double" samples plus properties of other types.
std::unique_ptr<tlp::Graph> dataSetGraph(const std::vector<std::string> &samples) {
  std::unique_ptr<tlp::Graph> graph(tlp::newGraph());
  // The nodes only make the graph non-empty; the tests look at property names and never at node
  // values.
  graph->addNodes(3);
  for (const std::string &name : samples)
    graph->getLocalProperty<tlp::DoubleProperty>(name);
  // These two have types the views do not offer, so neither name may turn up in any selection
  // checked below.
  graph->getLocalProperty<tlp::StringProperty>("label");
  graph->getLocalProperty<tlp::IntegerProperty>("count");
  // Tulip's selector also offers "viewMetric" among the doubles: the fixture
  // holds the samples only.
  if (graph->existLocalProperty("viewMetric"))
    graph->delLocalProperty("viewMetric");
  return graph;
}

// Returns the widget of the current configuration page, or null when the page or its widget is of
// another type; a non-null result thus also proves which view is active. Fetch it again after each
// choose(), because switching views replaces the page.
template <typename Widget>
Widget *configurationWidget(DatasetViewCreationWizard &wizard) {
  auto *page = dynamic_cast<ViewConfigurationWizardPage *>(wizard.getConfigurationPage());
  return page ? dynamic_cast<Widget *>(page->getConfigurationWidget()) : nullptr;
}

// Clicks the button whose text equals the view name. A name that matches no button clicks nothing
// and leaves the current view in place, so the spelling matters.
void choose(DatasetViewCreationWizard &wizard, const QString &view) {
  for (QAbstractButton *b : wizard.getViewSelectionPage()->getButtonGroup()->buttons())
    if (b->text() == view)
      b->click();
  // Objects released with deleteLater() are destroyed only when their DeferredDelete event is
  // delivered. No event loop runs between the steps of a test, so those events are delivered here,
  // for all objects.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The marker tells an absent key from one that holds an empty string.
std::string stringIn(const tlp::DataSet &ds, const std::string &key) {
  std::string value = "<missing>";
  if (ds.exists(key))
    ds.get(key, value);
  return value;
}

// Keeps the order of the data set, so comparing with a literal list checks the names, their number
// and their order at once.
std::vector<std::string> keysOf(const tlp::DataSet &ds) {
  std::vector<std::string> keys;
  for (const std::pair<std::string, tlp::DataType *> &entry : ds.getValues())
    keys.push_back(entry.first);
  return keys;
}

} // namespace

TEST(DatasetViewWizard, StartsOnTheTableViewWithEveryDoublePropertySelected) {
  auto graph = dataSetGraph({"t1", "t2"});
  DatasetViewCreationWizard wizard;
  // Comes before any other use of the wizard: it hands over the graph whose properties the pages
  // offer.
  wizard.prepareDatasetWizard(graph.get());
  EXPECT_EQ("Dataset view creation wizard", wizard.windowTitle());
  EXPECT_EQ("Table view", wizard.getViewName());
  auto *table = configurationWidget<TableViewConfigurationWidget>(wizard);
  ASSERT_NE(nullptr, table);
  EXPECT_EQ((std::vector<std::string>{"t1", "t2"}),
            table->getPropertiesSelector()->getSelectedProperties());
  EXPECT_EQ(graph.get(), wizard.getGraph());
  tlp::DataSet data;
  ASSERT_TRUE(wizard.getDataSet().get("data", data));
  // The table settings sit in a nested "data" set as one string, each name followed by a
  // semicolon. The entry "name" comes last and is added by the view, as it is not among the
  // selected properties.
  EXPECT_EQ("t1;t2;name;", stringIn(data, "displayedProperties"));
}

TEST(DatasetViewWizard, HistogramAndParallelCoordinatesSettingsFollowTheSelectionOrder) {
  auto graph = dataSetGraph({"t1", "t2"});
  DatasetViewCreationWizard wizard;
  wizard.prepareDatasetWizard(graph.get());

  choose(wizard, "Histogram view");
  ASSERT_NE(nullptr, configurationWidget<HistogramViewConfigurationWidget>(wizard));
  tlp::DataSet histo = wizard.getDataSet();
  // One nested set per selected property, keyed "histo" plus its position from 0: t1 goes to
  // histo0 and t2 to histo1.
  EXPECT_EQ((std::vector<std::string>{"histo0", "histo1"}), keysOf(histo));
  tlp::DataSet first, second;
  ASSERT_TRUE(histo.get("histo0", first));
  ASSERT_TRUE(histo.get("histo1", second));
  EXPECT_EQ((std::vector<std::string>{"property name"}), keysOf(first));
  EXPECT_EQ("t1", stringIn(first, "property name"));
  EXPECT_EQ("t2", stringIn(second, "property name"));
  EXPECT_EQ(graph.get(), wizard.getGraph());

  choose(wizard, "Parallel Coordinates view");
  ASSERT_NE(nullptr, configurationWidget<ParallelCoordinateConfigurationWidget>(wizard));
  tlp::DataSet parallel = wizard.getDataSet();
  // This view uses a single nested set instead, whose keys are the bare positions and whose values
  // are the property names.
  EXPECT_EQ((std::vector<std::string>{"selectedProperties"}), keysOf(parallel));
  tlp::DataSet selected;
  ASSERT_TRUE(parallel.get("selectedProperties", selected));
  EXPECT_EQ((std::vector<std::string>{"0", "1"}), keysOf(selected));
  EXPECT_EQ("t1", stringIn(selected, "0"));
  EXPECT_EQ("t2", stringIn(selected, "1"));
}

TEST(DatasetViewWizard, ElevenPropertiesGiveDecimalKeysWithoutLeadingZeros) {
  // Positions 0 to 10 are the smallest range that reaches a two-digit key. The names run from "sa"
  // to "sk", so sorting them does not change their order.
  std::vector<std::string> samples;
  for (int i = 0; i <= 10; ++i)
    samples.push_back(std::string("s") + char('a' + i));
  auto graph = dataSetGraph(samples);
  DatasetViewCreationWizard wizard;
  wizard.prepareDatasetWizard(graph.get());

  choose(wizard, "Histogram view");
  // The histogram settings are taken before the switch below, since getDataSet() answers for the
  // current view only.
  tlp::DataSet histo = wizard.getDataSet();
  choose(wizard, "Parallel Coordinates view");
  tlp::DataSet selected;
  wizard.getDataSet().get("selectedProperties", selected);
  ASSERT_EQ(11u, keysOf(histo).size());
  ASSERT_EQ(11u, keysOf(selected).size());
  // For i = 10 the keys are "histo10" and "10", and both must lead to "sk". Padded keys such as
  // "histo00" would already fail at i = 0.
  for (int i = 0; i <= 10; ++i) {
    tlp::DataSet one;
    ASSERT_TRUE(histo.get("histo" + std::to_string(i), one)) << i;
    EXPECT_EQ(samples[i], stringIn(one, "property name"));
    EXPECT_EQ(samples[i], stringIn(selected, std::to_string(i)));
  }
}

TEST(DatasetViewWizard, NothingSelectedGivesTheEmptyForms) {
  auto graph = dataSetGraph({"t1", "t2"});
  DatasetViewCreationWizard wizard;
  wizard.prepareDatasetWizard(graph.get());

  configurationWidget<TableViewConfigurationWidget>(wizard)->getPropertiesSelector()->unselectAllStrings();
  tlp::DataSet data;
  wizard.getDataSet().get("data", data);
  // With nothing selected the fixed "name" entry remains, so the string is not empty.
  EXPECT_EQ("name;", stringIn(data, "displayedProperties"));

  choose(wizard, "Histogram view");
  configurationWidget<HistogramViewConfigurationWidget>(wizard)->getPropertiesSelector()->unselectAllStrings();
  // No selection leaves no key at all here, whereas the parallel coordinates below still write
  // "selectedProperties", with an empty set inside. Readers of the settings must handle both
  // forms.
  EXPECT_TRUE(keysOf(wizard.getDataSet()).empty());

  choose(wizard, "Parallel Coordinates view");
  configurationWidget<ParallelCoordinateConfigurationWidget>(wizard)->getPropertiesSelector()->unselectAllStrings();
  tlp::DataSet selected;
  ASSERT_TRUE(wizard.getDataSet().get("selectedProperties", selected));
  EXPECT_TRUE(keysOf(selected).empty());

  // A data set without samples: the same forms, nothing to choose.
  auto empty = dataSetGraph({});
  DatasetViewCreationWizard other;
  other.prepareDatasetWizard(empty.get());
  other.getDataSet().get("data", data);
  EXPECT_EQ("name;", stringIn(data, "displayedProperties"));
}

TEST(DatasetViewWizard, SwitchingViewsBuildsFreshPagesWithEverythingSelectedAgain) {
  auto graph = dataSetGraph({"t1", "t2"});
  DatasetViewCreationWizard wizard;
  wizard.prepareDatasetWizard(graph.get());
  // Emptying the selection first makes the check meaningful: a page that was kept would come back
  // with nothing selected.
  configurationWidget<TableViewConfigurationWidget>(wizard)->getPropertiesSelector()->unselectAllStrings();
  // Kept only to compare addresses; it must not be dereferenced once choose() has replaced the
  // page.
  PluginWizardPage *first = wizard.getConfigurationPage();
  choose(wizard, "Histogram view");
  choose(wizard, "Table view");
  auto *table = configurationWidget<TableViewConfigurationWidget>(wizard);
  ASSERT_NE(nullptr, table);
  EXPECT_NE(first, wizard.getConfigurationPage());
  // Two pages, the view selection and one configuration page: replaced pages are removed and do
  // not pile up in the wizard.
  EXPECT_EQ(2, wizard.pageIds().size());
  EXPECT_EQ((std::vector<std::string>{"t1", "t2"}),
            table->getPropertiesSelector()->getSelectedProperties());
}

TEST(DatasetViewWizard, AnUnknownViewNameGivesAnEmptyPage) {
  auto graph = dataSetGraph({"t1"});
  DatasetViewCreationWizard wizard;
  wizard.prepareDatasetWizard(graph.get());
  // The page is requested directly, without going through the buttons, and the test owns it.
  std::unique_ptr<PluginWizardPage> page(wizard.generateConfigurationPagesForView("Other view"));
  // An unknown view gives a real page with a null graph and no settings, so callers get an object
  // to query but must check the graph.
  EXPECT_EQ(nullptr, page->getResultGraph());
  EXPECT_TRUE(keysOf(page->getResultDataSet()).empty());
}
