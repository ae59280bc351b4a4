// The data-set manager and the CSV data loader: a real CSV file read by the
// real loader plug-in on a built network, data sets as sub-graphs, the
// name-clash answers, glyphs and the kept node shapes, the most changing
// nodes, and the manager's state through a project save and reopen.
#include "DataSetsTestSupport.h"

#include "CriticalMessage.h"
#include "DataSetTimePoints.h"
#include "DialogAnswerer.h"
#include "DataSetsManager.h"
#include "GraphDoublePropertyTimeStamp.h"
#include "HeatMapGlyphConfigurationStrategy.h"
#include "CurveGlyphConfigurationStrategy.h"
#include "ParameterDialog.h"
#include "ProjectFile.h"
#include "TestSupport.h"

#include <tulip/DoubleProperty.h>
#include <tulip/Graph.h>
#include <tulip/IntegerProperty.h>
#include <tulip/SimplePluginProgress.h>
#include <tulip/StringProperty.h>

#include <QDir>
#include <QMessageBox>

#include <gtest/gtest.h>

#include <memory>

using dstest::Document;

namespace {

// Lists the properties held by this graph itself, without those it inherits. Taken before and
// after an operation, two lists show whether it left properties behind.
std::vector<std::string> localProperties(tlp::Graph *graph) {
  std::vector<std::string> names;
  for (const std::string &name : graph->getLocalProperties())
    names.push_back(name);
  return names;
}

// More than 9 on purpose: sorted by name, t10 to t12 come before t2, so an order taken from the
// names instead of the file shows up.
const int TIME_POINTS = 12;

// The value of node row at time point column in the files of these tests.
double sampleValue(int row, int column) {
  // The row is the node's position in the file, not its id. Row 2 at column 9 gives 200 + 9 * 2 +
  // 0.25 = 218.25. Rows divisible by 3 keep one value over time.
  return row * 100 + column * (row % 3) + 0.25;
}

// Turns node ids into the names used in the CSV files, such as 5 into "C5".
std::vector<std::string> ids(std::initializer_list<int> rows) {
  std::vector<std::string> result;
  for (int row : rows)
    result.push_back("C" + std::to_string(row));
  return result;
}

// Keeps the last error a plug-in reports, so a test can look into its wording, and still passes it
// on to Tulip's own progress handling.
class ProgressProbe : public tlp::SimplePluginProgress {
public:
  std::string lastError;
  void setError(const std::string &error) override {
    lastError = error;
    tlp::SimplePluginProgress::setError(error);
  }
};

// Records the critical messages instead of showing a modal box.
struct CriticalMessages {
  std::vector<QString> texts;
  vvplatform::CriticalMessage::Hook previous;
  // The hook captures this, so the object must stay where it was built for as long as the hook is
  // installed.
  CriticalMessages() {
    previous = vvplatform::CriticalMessage::setHook(
        [this](QWidget *, const QString &, const QString &text) { texts.push_back(text); });
  }
  // Puts back the hook found at construction, so a test that ends early doesn't leave one pointing
  // to a dead object.
  ~CriticalMessages() {
    vvplatform::CriticalMessage::setHook(previous);
  }
};

// Fixture with a manager bound to an empty data-sets graph over a network of 14 nodes, ids 0 to
// 13. Data sets are made by importing files or directly through the manager.
class DataSetImport : public ::testing::Test {
protected:
  void SetUp() override {
    document = dstest::makeDocument(14);
    manager.reset(new DataSetsManager());
    manager->setDataSetGraph(document.dataSets);
  }
  // Runs after a failed ASSERT too, so the static dialog hook can't reach the next test. The
  // manager goes while the document's graphs still exist.
  void TearDown() override {
    tlp::ParameterDialog::setExecHook(nullptr);
    manager.reset();
  }
  // Runs the whole import as a user would, with the file dialog answered by the path; an empty
  // path means cancel. Returns the name the data set finally got, or an empty string when none was
  // made. The hook stays installed until TearDown or the next answer.
  std::string import(const QString &path) {
    dstest::answerParameterDialog(path);
    return DataSetsManager::showCreateDataSetDialog(nullptr, *manager);
  }
  // Writes t1 to t12 for the given nodes. Values follow the position in the list: in {2, 5, 7,
  // 11}, node 7 is row 2.
  QString seriesFile(const QString &name, std::initializer_list<int> rows) {
    return dstest::writeCsv(name, dstest::timePointNames(TIME_POINTS), ids(rows), sampleValue);
  }
  std::vector<std::string> names(const std::vector<tlp::DoubleProperty *> &properties) {
    std::vector<std::string> result;
    for (tlp::DoubleProperty *p : properties)
      result.push_back(p->getName());
    return result;
  }
  // Picks the root's own properties named "t" and a digit, such as "t10" but not "type". The
  // loader puts its columns on the root graph first, so an empty result shows that the import has
  // cleared those series away.
  std::vector<std::string> rootTimePoints() {
    std::vector<std::string> result;
    for (const std::string &name : localProperties(document.root.get()))
      if (name.size() > 1 && name[0] == 't' && std::isdigit(name[1]))
        result.push_back(name);
    return result;
  }

  // Declared before the manager, so it is destroyed after it even without TearDown.
  Document document;
  std::unique_ptr<DataSetsManager> manager;
  vvtest::DialogAnswerer dialogs;
};

} // namespace

TEST(CsvDataLoader, CreatesOnePropertyPerTimePointInFileOrderForTheNamedNodes) {
  Document document = dstest::makeDocument(5);
  // Quoted fields, blanks, a comment, an empty line, ';' and an unknown id.
  const QString path = dstest::writeText(
      "quoted.csv", "# measured on day 3\n\n\"id\" ; late ; early\n \"C1\" ; 1.5 ; -2e-1\n"
                    "C9;7;8\nC3;\"4\";5\n");
  tlp::DataSet parameters;
  parameters.set("file::filename", path.toStdString());
  std::string error;
  ASSERT_TRUE(document.root->applyAlgorithm("Velmora Viz CSV Data Loader", error, &parameters))
      << error;
  // getLocalProperty creates a property that is missing, so a column the loader skipped would show
  // up as wrong values below, not as a null pointer.
  tlp::DoubleProperty *late = document.root->getLocalProperty<tlp::DoubleProperty>("late");
  tlp::DoubleProperty *early = document.root->getLocalProperty<tlp::DoubleProperty>("early");
  EXPECT_DOUBLE_EQ(late->getNodeValue(tlp::node(1)), 1.5);
  // The columns follow the header's order, late before early, and the exponent form -2e-1 is read
  // as -0.2.
  EXPECT_DOUBLE_EQ(early->getNodeValue(tlp::node(1)), -0.2);
  EXPECT_DOUBLE_EQ(late->getNodeValue(tlp::node(3)), 4);
  EXPECT_DOUBLE_EQ(early->getNodeValue(tlp::node(3)), 5);
  // Node values are set one by one: only the named nodes differ from the default.
  EXPECT_EQ(late->numberOfNonDefaultValuatedNodes(), 2u);
}

TEST(CsvDataLoader, RefusesBadFilesWithAMessageAndLeavesTheGraphAsItWas) {
  struct Case {
    const char *name;
    QByteArray text;
    const char *expected;
  };
  const std::vector<Case> cases = {
      {"no time point", "id\nC1\n", "no time point"},
      {"empty file", "", "no header"},
      {"missing field", "id,a,b\nC1,1\n", "2 fields instead of 3"},
      {"extra field", "id,a\nC1,1,2\n", "3 fields instead of 2"},
      {"not a number", "id,a\nC1,x\n", "not a number"},
      {"infinite", "id,a\nC1,1e999\n", "not a number"},
      {"same node twice", "id,a\nC1,1\nC1,2\n", "already given on line 2"},
      {"same time point twice", "id,a,a\nC1,1,2\n", "named twice"},
      {"unnamed time point", "id,,b\nC1,1,2\n", "has no name"},
      {"rendering name", "id,viewSize\nC1,1\n", "rendering properties"},
      {"existing property", "id,name\nC1,1\n", "already a property"},
      {"unclosed quote", "id,a\n\"C1,1\n", "not closed"},
      {"no known node", "id,a\nX1,1\n", "no node of the network"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a network of its own, so nothing left by one file can decide the result of
    // the next.
    Document document = dstest::makeDocument(3);
    // Taken before the load: a refused file must leave no property behind, even if the fault comes
    // after the header was read.
    const std::vector<std::string> before = localProperties(document.root.get());
    tlp::DataSet parameters;
    parameters.set("file::filename", dstest::writeText("bad.csv", c.text).toStdString());
    ProgressProbe progress;
    std::string error;
    EXPECT_FALSE(document.root->applyAlgorithm("Velmora Viz CSV Data Loader", error, &parameters,
                                               &progress));
    // The wording is read from the progress object, which is where the loader reports its reason.
    EXPECT_NE(progress.lastError.find(c.expected), std::string::npos) << progress.lastError;
    EXPECT_EQ(localProperties(document.root.get()), before);
  }
  // An unreadable file: missing, or a folder.
  for (const QString &path : {QDir(vvtest::tempDir()).filePath("missing.csv"), vvtest::tempDir()}) {
    Document document = dstest::makeDocument(3);
    tlp::DataSet parameters;
    parameters.set("file::filename", path.toStdString());
    ProgressProbe progress;
    std::string error;
    EXPECT_FALSE(document.root->applyAlgorithm("Velmora Viz CSV Data Loader", error, &parameters,
                                               &progress));
    EXPECT_NE(progress.lastError.find("Cannot read"), std::string::npos) << progress.lastError;
  }
}

TEST_F(DataSetImport, ImportMakesADataSetOfTheFileInTheDataOrder) {
  const QString path = seriesFile("series1.csv", {2, 5, 7, 11});
  EXPECT_EQ(import(path), "series1.csv");
  ASSERT_TRUE(manager->isDataSet("series1.csv"));
  EXPECT_EQ(manager->numberOfDataSets(), 1u);
  tlp::Graph *dataSet = manager->getDataSetGraph("series1.csv");
  ASSERT_NE(dataSet, nullptr);
  // A data set is a direct sub-graph of the data-sets graph, not of the root.
  EXPECT_EQ(dataSet->getSuperGraph(), document.dataSets);
  EXPECT_EQ(dataSet->numberOfNodes(), 4u);
  for (int row : {2, 5, 7, 11})
    EXPECT_TRUE(dataSet->isElement(tlp::node(row)));

  // The samples and the time points keep the file's order, not Tulip's
  // order of names (t10 before t2).
  const std::vector<std::string> expected = dstest::timePointNames(TIME_POINTS);
  EXPECT_EQ(names(manager->getDatasetProperties(dataSet)), expected);
  std::vector<std::string> recorded;
  // The order of the time points is recorded as an attribute of the data set, as Tulip lists
  // properties by name and the file's order would otherwise be lost.
  dataSet->getAttribute(DATASET_TIME_POINTS_ATTRIBUTE, recorded);
  EXPECT_EQ(recorded, expected);
  GraphDoublePropertyTimeStamp timeStamps(dataSet);
  ASSERT_EQ(timeStamps.getTimestampNumber(), unsigned(TIME_POINTS));
  // Time stamps count from 0, so stamp 9 is t10. Node 7 is row 2 of the file, which makes its
  // value 218.25.
  EXPECT_EQ(timeStamps.getPropertyForTimeStamp(9)->getName(), "t10");
  EXPECT_DOUBLE_EQ(timeStamps.getPropertyForTimeStamp(9)->getNodeValue(tlp::node(7)),
                   sampleValue(2, 9));

  // The loader's temporaries are gone from the root graph.
  EXPECT_TRUE(rootTimePoints().empty());
}

TEST_F(DataSetImport, CancelledOrFailedImportsMakeNothing) {
  // Installed before the failing import, which would otherwise open a modal box that nobody
  // answers.
  CriticalMessages messages;
  // Cancelling is the user's choice and must stay silent, while the broken file below gives
  // exactly one message.
  EXPECT_EQ(import(QString()), "");
  EXPECT_TRUE(messages.texts.empty());
  EXPECT_EQ(import(dstest::writeText("broken.csv", "id,a\nC1,oops\n")), "");
  ASSERT_EQ(messages.texts.size(), 1u);
  EXPECT_TRUE(messages.texts[0].contains("not a number")) << messages.texts[0].toStdString();
  EXPECT_EQ(manager->numberOfDataSets(), 0u);
  // The manager's count alone would miss a sub-graph that was created and then left unlisted.
  EXPECT_TRUE(document.dataSets->subGraphs().empty());
  EXPECT_TRUE(rootTimePoints().empty());

  // Without a bound graph nothing is asked.
  DataSetsManager unbound;
  // The hook fails the test if a dialog is run at all, and answers it as rejected so that the call
  // can still return.
  tlp::ParameterDialog::setExecHook([](tlp::ParameterDialog &) -> int {
    ADD_FAILURE() << "no dialog expected";
    return QDialog::Rejected;
  });
  EXPECT_EQ(DataSetsManager::showCreateDataSetDialog(nullptr, unbound), "");
}

TEST_F(DataSetImport, NameClashIsReplacedRenamedOrCancelled) {
  ASSERT_EQ(import(seriesFile("set.csv", {1, 2, 3})), "set.csv");

  // Cancel: nothing changes, the temporaries are dropped.
  dialogs.expect<QMessageBox>(vvtest::clickButton("Cancel"));
  EXPECT_EQ(import(seriesFile("set.csv", {4, 5})), "");
  // Still the three nodes of the first file, not the two of the second.
  EXPECT_EQ(manager->getDataSetGraph("set.csv")->numberOfNodes(), 3u);
  EXPECT_TRUE(rootTimePoints().empty());

  // Rename, then cancel the rename: the question comes back; rename again.
  dialogs.expect<QMessageBox>(vvtest::clickButton("Rename"));
  // The second argument of typeText decides how the dialog is left: false cancels it, true accepts
  // the text.
  dialogs.expect<QDialog>(vvtest::typeText("ignored", false));
  dialogs.expect<QMessageBox>(vvtest::clickButton("Rename"));
  dialogs.expect<QDialog>(vvtest::typeText("set (2)", true));
  // The import returns the new name, not the file's, so the caller can find the data set that was
  // really made.
  EXPECT_EQ(import(seriesFile("set.csv", {4, 5})), "set (2)");
  EXPECT_EQ(manager->getDataSetGraph("set (2)")->numberOfNodes(), 2u);
  EXPECT_EQ(manager->getDataSetGraph("set.csv")->numberOfNodes(), 3u);

  // Replace: one data set of that name, holding the new file.
  dialogs.expect<QMessageBox>(vvtest::clickButton("Replace"));
  EXPECT_EQ(import(seriesFile("set.csv", {6, 8, 9, 10})), "set.csv");
  EXPECT_EQ(manager->numberOfDataSets(), 2u);
  // Counts the sub-graphs as well as the list: the replaced data set's graph has to be deleted,
  // not just dropped from the list.
  EXPECT_EQ(document.dataSets->numberOfSubGraphs(), 2u);
  tlp::Graph *replaced = manager->getDataSetGraph("set.csv");
  EXPECT_EQ(replaced->numberOfNodes(), 4u);
  EXPECT_TRUE(replaced->isElement(tlp::node(10)));
  EXPECT_TRUE(rootTimePoints().empty());
}

TEST_F(DataSetImport, ListFollowsTheDataSetsGraphAndItsNames) {
  std::vector<std::pair<std::string, tlp::DoubleProperty *>> values;
  // A property without a name that lives on the stack; only node 1 gets a value, though node 2
  // goes into the data set as well.
  tlp::DoubleProperty source(document.root.get());
  source.setNodeValue(tlp::node(1), 3);
  values.push_back({"a", &source});
  manager->createDataSet("first", {tlp::node(1), tlp::node(2)}, values);
  // Refusals: a taken name, no node, no value.
  manager->createDataSet("first", {tlp::node(3)}, values);
  manager->createDataSet("empty", {}, values);
  manager->createDataSet("novalue", {tlp::node(3)}, {});
  EXPECT_EQ(manager->dataSetList(), std::set<std::string>({"first"}));
  // Two nodes show that the refused second call with the same name neither replaced nor extended
  // the data set.
  EXPECT_EQ(manager->getDataSetGraph("first")->numberOfNodes(), 2u);
  EXPECT_DOUBLE_EQ(
      manager->getDataSetGraph("first")->getLocalProperty<tlp::DoubleProperty>("a")->getNodeValue(
          tlp::node(1)),
      3);

  // Two sub-graphs of one name: the later one is the data set; one name listed.
  tlp::Graph *twin = document.dataSets->addSubGraph("first");
  manager->initDataSetList();
  EXPECT_EQ(manager->getDataSetGraph("first"), twin);
  EXPECT_EQ(manager->dataSetList(), std::set<std::string>({"first"}));
  EXPECT_EQ(manager->numberOfDataSets(), 1u);

  // Every data set goes, the twin left out of the list included.
  manager->removeAllDataSet();
  EXPECT_EQ(manager->numberOfDataSets(), 0u);
  // The list names one data set but there are two sub-graphs, so the removal can't go by the list
  // alone.
  EXPECT_EQ(document.dataSets->numberOfSubGraphs(), 0u);
  EXPECT_TRUE(manager->dataSetList().empty());
}

TEST_F(DataSetImport, EmptyOrBlankNamesAreRefusedBeforeAnythingIsMade) {
  tlp::DoubleProperty source(document.root.get());
  // Blanks and a tab count as no name, just like the empty string.
  for (const std::string &blank : {std::string(), std::string("  \t ")}) {
    manager->createDataSet(blank, {tlp::node(1)}, {{"a", &source}});
    EXPECT_FALSE(manager->isDataSet(blank));
  }
  EXPECT_TRUE(document.dataSets->subGraphs().empty());

  // The import asks for a name again after a blank one, with a message.
  ASSERT_EQ(import(seriesFile("set.csv", {1, 2, 3})), "set.csv");
  CriticalMessages messages;
  dialogs.expect<QMessageBox>(vvtest::clickButton("Rename"));
  // A blank name brings a message and then the name dialog again, without going back to the
  // question about the clash.
  dialogs.expect<QDialog>(vvtest::typeText("   ", true));
  dialogs.expect<QDialog>(vvtest::typeText("set b", true));
  EXPECT_EQ(import(seriesFile("set.csv", {4, 5})), "set b");
  ASSERT_EQ(messages.texts.size(), 1u);
  EXPECT_TRUE(messages.texts[0].contains("empty or blank")) << messages.texts[0].toStdString();
  EXPECT_EQ(manager->dataSetList(), std::set<std::string>({"set b", "set.csv"}));

  // Giving up then makes nothing and leaves no temporaries.
  dialogs.expect<QMessageBox>(vvtest::clickButton("Rename"));
  // The name dialog is accepted empty, then cancelled when it returns. No further question is
  // expected after that, whereas cancelling the first name dialog brings the clash question back.
  dialogs.expect<QDialog>(vvtest::typeText("", true));
  dialogs.expect<QDialog>(vvtest::typeText("", false));
  EXPECT_EQ(import(seriesFile("set.csv", {6})), "");
  // The same recorder has been in place since the first blank name, so the count covers both.
  EXPECT_EQ(messages.texts.size(), 2u);
  EXPECT_EQ(document.dataSets->numberOfSubGraphs(), 2u);
  EXPECT_TRUE(rootTimePoints().empty());
}

TEST_F(DataSetImport, MostChangingNodesComeFirstLowestIdOnTies) {
  tlp::Graph *dataSet = document.dataSets->addSubGraph("d");
  tlp::DoubleProperty *a = dataSet->getLocalProperty<tlp::DoubleProperty>("a");
  tlp::DoubleProperty *b = dataSet->getLocalProperty<tlp::DoubleProperty>("b");
  // Not samples: a double named "view...", an integer.
  dataSet->getLocalProperty<tlp::DoubleProperty>("viewDepth")->setNodeValue(tlp::node(4), 100);
  // The values of 100 sit on node 4 so that counting either property as a sample would disturb the
  // expected order.
  dataSet->getLocalProperty<tlp::IntegerProperty>("count")->setNodeValue(tlp::node(4), 100);
  // Variations 3, 7, 7, 0 on nodes 4, 9, 2, 6.
  const std::vector<std::pair<int, double>> deltas = {{4, 3}, {9, -7}, {2, 7}, {6, 0}};
  for (const auto &d : deltas) {
    dataSet->addNode(tlp::node(d.first));
    // Starting from 1, each node moves by its delta, so the variation is the delta's absolute
    // value: node 9 goes from 1 to -6 and counts as 7, level with node 2.
    a->setNodeValue(tlp::node(d.first), 1);
    b->setNodeValue(tlp::node(d.first), 1 + d.second);
  }
  // The sub-graph was filled by hand, so the manager has to read the list anew to take it in.
  manager->initDataSetList();
  EXPECT_EQ(manager->getDatasetProperties(dataSet).size(), 2u);
  EXPECT_DOUBLE_EQ(manager->computePropertiesVariationForNode(tlp::node(9),
                                                              manager->getDatasetProperties(dataSet)),
                   7);
  struct Case {
    unsigned int count;
    std::vector<unsigned int> expected;
  };
  // Nodes 2 and 9 tie at 7 and come out by id, although 9 was added first. A count of 0 gives
  // nothing, and 10 gives all four nodes, with node 6 last because it did not change.
  for (const Case &c : std::vector<Case>{{2, {2, 9}}, {0, {}}, {10, {2, 9, 4, 6}}}) {
    std::vector<unsigned int> got;
    for (tlp::node n : manager->getMostChangingNodes(dataSet, c.count))
      got.push_back(n.id);
    EXPECT_EQ(got, c.expected) << "count " << c.count;
  }
  // One sample: every variation is 0, lowest ids first.
  dataSet->delLocalProperty("b");
  // With "b" gone there is nothing to compare, so all nodes tie and the three lowest of 2, 4, 6
  // and 9 are taken.
  std::vector<unsigned int> got;
  for (tlp::node n : manager->getMostChangingNodes(dataSet, 3))
    got.push_back(n.id);
  EXPECT_EQ(got, std::vector<unsigned int>({2, 4, 6}));
}

TEST_F(DataSetImport, GlyphsShowOneDataSetAndTheOwnShapesComeBack) {
  ASSERT_EQ(import(seriesFile("A.csv", {1, 2, 3})), "A.csv");
  ASSERT_EQ(import(seriesFile("B.csv", {3, 4, 5})), "B.csv");
  // Two properties are watched: the shape that is drawn, on the root, and the kept own shape, on
  // the data-sets graph. The document gives every node 100 plus its id as its own shape.
  tlp::IntegerProperty *shapes = document.root->getProperty<tlp::IntegerProperty>("viewShape");
  tlp::IntegerProperty *saved =
      document.dataSets->getProperty<tlp::IntegerProperty>(DataSetsManager::viewShapeSave);
  HeatMapGlyphConfigurationStrategy heatMap;
  CurveGlyphConfigurationStrategy curves;
  const int heatMapGlyph = heatMap.getGlyphId();
  // Without a valid glyph id the shape checks below would prove nothing.
  ASSERT_GT(heatMapGlyph, 0);

  manager->showHeatMapGlyph("A.csv", &heatMap);
  for (int row : {1, 2, 3})
    EXPECT_EQ(shapes->getNodeValue(tlp::node(row)), heatMapGlyph);
  // Node 4 is not in A, so it keeps its own shape.
  EXPECT_EQ(shapes->getNodeValue(tlp::node(4)), 104);
  EXPECT_EQ(saved->getNodeValue(tlp::node(1)), 101);

  // B replaces A: A's own shapes come back first.
  manager->showHeatMapGlyph("B.csv", &curves);
  EXPECT_EQ(shapes->getNodeValue(tlp::node(1)), 101);
  for (int row : {3, 4, 5})
    EXPECT_EQ(shapes->getNodeValue(tlp::node(row)), curves.getGlyphId());
  // Node 3 is in both data sets. If A's shapes were not put back before B's glyphs went on, A's
  // glyph could be kept as the own shape of node 3.
  for (int row = 1; row <= 5; ++row)
    EXPECT_EQ(saved->getNodeValue(tlp::node(row)), 100 + row);

  // A shape the user gives while glyphs show becomes the node's own shape.
  shapes->setNodeValue(tlp::node(4), 7);
  // An unknown name must not cost node 4 the shape it has just been given.
  manager->showHeatMapGlyph("unknown", &heatMap);
  EXPECT_EQ(shapes->getNodeValue(tlp::node(4)), 7);
  // Hiding takes the kept shapes, so node 4 returns to the user's 7 and not to its first shape,
  // 104.
  manager->hideHeatMapGlyph();
  EXPECT_EQ(shapes->getNodeValue(tlp::node(3)), 103);
  EXPECT_EQ(shapes->getNodeValue(tlp::node(4)), 7);
  EXPECT_EQ(shapes->getNodeValue(tlp::node(5)), 105);

  // Removing the shown data set gives its nodes their shapes back.
  manager->showHeatMapGlyph("A.csv", &heatMap);
  manager->removeDataSet("A.csv", true);
  EXPECT_FALSE(manager->isDataSet("A.csv"));
  EXPECT_EQ(shapes->getNodeValue(tlp::node(2)), 102);
  // After glyphs were shown, switched, hidden and removed, the kept shapes must still be in step
  // with the drawn ones.
  EXPECT_TRUE(manager->shapeMirror().isSynchronized());
}

TEST_F(DataSetImport, StateSurvivesAProjectSaveAndReopenWithGlyphsShown) {
  ASSERT_EQ(import(seriesFile("kept.csv", {0, 6, 12})), "kept.csv");
  HeatMapGlyphConfigurationStrategy heatMap;
  manager->showHeatMapGlyph("kept.csv", &heatMap);
  const tlp::DataSet state = manager->getState();
  // Starts at an id no graph has, so a value that was not read can't pass for the right one.
  int graphId = -1;
  ASSERT_TRUE(state.get("graph", graphId));
  EXPECT_EQ(graphId, int(document.dataSets->getId()));

  const QString path = QDir(vvtest::tempDir()).filePath("datasets.vvz");
  QString message;
  // The project is saved while the glyphs are drawn, so the file holds glyph ids as node shapes
  // and the own shapes only in the kept property.
  ASSERT_TRUE(vvplatform::ProjectFile::save(path, document.root.get(), "Velmora Viz", state,
                                            &message))
      << message.toStdString();
  vvplatform::ProjectContents contents;
  ASSERT_TRUE(vvplatform::ProjectFile::open(path, contents, &message)) << message.toStdString();
  // The opened graph belongs to the test from here on. It is declared before the managers bound to
  // it, so it is destroyed after them.
  std::unique_ptr<tlp::Graph> reopened(contents.graph);

  DataSetsManager restored;
  // The saved graph id is looked up under the reopened root, so this manager works on the new
  // graphs and not on the fixture's.
  restored.restoreState(reopened.get(), contents.controllerData);
  ASSERT_NE(restored.getDataSetsGraph(), nullptr);
  EXPECT_EQ(restored.dataSetList(), std::set<std::string>({"kept.csv"}));
  tlp::Graph *dataSet = restored.getDataSetGraph("kept.csv");
  ASSERT_NE(dataSet, nullptr);
  EXPECT_EQ(names(restored.getDatasetProperties(dataSet)), dstest::timePointNames(TIME_POINTS));
  // t11 is column 10 and node 6 is row 1 of the file, which gives 100 + 10 + 0.25 = 110.25.
  EXPECT_DOUBLE_EQ(dataSet->getLocalProperty<tlp::DoubleProperty>("t11")->getNodeValue(tlp::node(6)),
                   sampleValue(1, 10));

  // The glyphs are still shown; the kept shapes were not overwritten by them.
  tlp::IntegerProperty *shapes = reopened->getProperty<tlp::IntegerProperty>("viewShape");
  EXPECT_EQ(shapes->getNodeValue(tlp::node(6)), heatMap.getGlyphId());
  restored.hideHeatMapGlyph();
  // If restoring had taken the drawn shapes for the nodes' own, hiding would leave the glyph's id
  // here instead of 106.
  EXPECT_EQ(shapes->getNodeValue(tlp::node(6)), 106);
  EXPECT_EQ(shapes->getNodeValue(tlp::node(12)), 112);
  EXPECT_TRUE(restored.shapeMirror().isSynchronized());

  // A state without "graph" changes nothing; one naming no graph unbinds.
  DataSetsManager other;
  other.restoreState(reopened.get(), tlp::DataSet());
  EXPECT_EQ(other.getDataSetsGraph(), nullptr);
  // An unbound manager has no graph id to save, so its state stays empty.
  EXPECT_TRUE(other.getState().empty());
  tlp::DataSet wrong;
  wrong.set("graph", 9999);
  // This manager was bound until now, so the call must let go of the old graph, its list and its
  // shape mirror, and not just fail to find a new one.
  restored.restoreState(reopened.get(), wrong);
  EXPECT_EQ(restored.getDataSetsGraph(), nullptr);
  EXPECT_EQ(restored.numberOfDataSets(), 0u);
  EXPECT_FALSE(restored.shapeMirror().isSynchronized());
}
