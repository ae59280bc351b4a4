// The controller "Velmora Viz" as the host drives it: registration, main
// window attachment, new documents, imports and what they tell, saved state
// through a project file and back, followed links, data sets and the
// preferences.  The dock panel and the trees are in ControllerDockTest.cpp,
// the menus of the network and of the information sources in
// ControllerMenusTest.cpp.
#include "ControllerScenario.h"
#include "ControllerTestSupport.h"
#include "DialogAnswerer.h"

#include "ControllerRegistry.h"
#include "DataSetWidget.h"
#include "DataSetsManager.h"
#include "DynamicGraphController.h"
#include "MorphingConfigurationWidget.h"
#include "TimeStampSlider.h"
#include "GraphMemento.h"
#include "MetabolicNetworkGraphRoot.h"
#include "ProjectFile.h"
#include "PublicHouseQuerrier.h"
#include "ScopeGraph.h"
#include "TestSupport.h"
#include "VelmoraVizDockWidget.h"
#include "FindSelectionWidget.h"
#include "QtHelpers.h"
#include "VelmoraVizElementPropertiesWidget.h"
#include "InformationQuerrierWrapper.h"
#include "InformationSourcesDialog.h"
#include "InformationSourcesSettings.h"
#include "KeggDataBaseQuerrier.h"
#include "ParameterDialog.h"
#include "MetabolicScopesTreeWidget.h"
#include "MetabolicTreeWidget.h"
#include "VelmoraVizPropertyDialog.h"

#include <QApplication>
#include <QDataStream>
#include <QDialog>
#include <QDockWidget>
#include <QPointer>
#include <QTabWidget>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QSpinBox>
#include <QCheckBox>
#include <QLabel>
#include <QLayout>
#include <QRadioButton>
#include <QTreeWidgetItemIterator>
#include <QTest>
#include <QWizard>

#include <tulip/StringsListSelectionWidget.h>

#include <tulip/BooleanProperty.h>
#include <tulip/ColorProperty.h>
#include <tulip/DoubleProperty.h>
#include <tulip/SizeProperty.h>
#include <tulip/TulipViewSettings.h>
#include <tulip/GraphProperty.h>
#include <tulip/IntegerProperty.h>
#include <tulip/StringProperty.h>

#include <gtest/gtest.h>

#include <functional>
#include <set>

using namespace vvtest;

namespace {

// Returns the keys in the order in which the data set lists them, without sorting. The tests
// compare that order with a fixed list and index into it, so a change in the order the controller
// writes its entries shows up here.
std::vector<std::string> keysOf(const tlp::DataSet &dataSet) {
  std::vector<std::string> keys;
  for (const std::pair<std::string, tlp::DataType *> &entry : dataSet.getValues())
    keys.push_back(entry.first);
  return keys;
}

using Document = ControllerDocument;

// Tests that read the recorded `messages` use this fixture. The one test that wants real message
// boxes is a plain TEST under another suite name, because googletest does not allow TEST and
// TEST_F in the same suite.
class ControllerTest : public ControllerScenario {};

} // namespace

TEST_F(ControllerTest, RegisteredWithItsInformationAndSeventeenDependencies) {
  tlp::ControllerInformation info;
  // Must hold before any field is read: when the name is not registered, the comparisons below
  // would only report an empty structure.
  ASSERT_TRUE(tlp::ControllerRegistry::information("Velmora Viz", info));
  EXPECT_EQ(info.info, "Velmora Viz");
  EXPECT_EQ(info.author, "Brevant Team");
  EXPECT_EQ(info.date, "21/11/2008");
  EXPECT_EQ(info.release, "1.0");
  EXPECT_EQ(info.tulipRelease, "3.3.1");
  EXPECT_EQ(info.group, "");
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"SBML", "1.0"},
      {"Velmora Viz CSV Data Loader", "1.0"},
      {"Metabolic Network View", "1.0"},
      {"MolecularView", "1.0"},
      {"Document View", "1.0"},
      {"Histogram view", "1.0"},
      {"Parallel Coordinates view", "1.0"},
      {"Table view", "1.0"},
      {"Metabolic Network Layout", "0"},
      {"FM^3 (OGDF)", "1.0"},
      {"GEM (Frick)", "1.0"},
      {"Fast Overlap Removal", "1.1"},
      {"Circular", "1.0"},
      {"Hierarchical Tree (R-T Extended)", "1.0"},
      {"Choke Points Computation", "1.0"},
      {"Scope selection", "1.0"},
      {"2D - HeatMapGlyph", "1.0"}};
  // Name and release are flattened into pairs so that a single vector comparison checks the count,
  // the order and each entry. A dependency moved within the list fails the test just as a missing
  // one does.
  std::vector<std::pair<std::string, std::string>> declared;
  for (const tlp::ControllerDependency &dependency : info.dependencies)
    declared.emplace_back(dependency.name, dependency.release);
  EXPECT_EQ(declared, expected);
  // The kind is left out of the pairs above, so it is sampled at both ends: the list starts with
  // an import module and ends with a glyph.
  EXPECT_EQ(info.dependencies.front().kind, "tlp::ImportModule");
  EXPECT_EQ(info.dependencies.back().kind, "tlp::Glyph");
}

// The three menus go in as one block in front of the last "&Windows" entry, or at the end when the
// host has none. In the third host "&Windows" stands at positions 0 and 2, and the block lands at
// position 2, after "&File".
TEST_F(ControllerTest, AttachedMenusGoBeforeTheLastWindowsMenuAndStartDisabled) {
  struct Case {
    std::vector<QString> hostMenus;
    QStringList expected;
  };
  const std::vector<Case> cases = {
      {{"&File", "&Windows", "&Help"},
       {"&File", "&Edit", "&Metabolic Network", "&Information", "&Windows", "&Help"}},
      {{"&File", "&Help"}, {"&File", "&Help", "&Edit", "&Metabolic Network", "&Information"}},
      {{"&Windows", "&File", "&Windows"},
       {"&Windows", "&File", "&Edit", "&Metabolic Network", "&Information", "&Windows"}},
  };
  for (const Case &c : cases) {
    // Each case builds its own host window and controller, so menus added for one host cannot show
    // up in the next.
    Document doc(c.hostMenus);
    EXPECT_EQ(doc.host.menuTitles(), c.expected);
    // Attached, no document yet: nothing to do but wait.
    EXPECT_FALSE(doc.action("&Metabolic Network", "&Import Network")->isEnabled());
    EXPECT_FALSE(menuOf(doc.host, "&Edit")->isEnabled());
    EXPECT_FALSE(menuOf(doc.host, "&Information")->isEnabled());
  }
}

TEST_F(ControllerTest, NewDocumentGetsItsGraphsAndPropertiesAndKeepsShownColours) {
  Document doc;
  const tlp::node a = doc.root->addNode(), b = doc.root->addNode();
  // Set before the document is opened, to tell apart what opening keeps and what it resets: the
  // colour (1, 2, 3) must survive, while the element type 2 given on the next line must come back
  // as 0.
  doc.root->getLocalProperty<tlp::ColorProperty>("viewColor")->setNodeValue(a, tlp::Color(1, 2, 3));
  doc.root->getLocalProperty<tlp::IntegerProperty>("elementType")->setAllNodeValue(2);
  // Keys other than the version mark are not a saved state.
  tlp::DataSet stray;
  // This is the key under which a saved network would be stored. Without "VelmoraVizVersion"
  // beside it, the data set must be treated as that of a new document, so no network is looked for
  // and no message is needed.
  stray.set("metabolicNetworkRoot", tlp::DataSet());
  doc.open(stray);

  EXPECT_EQ(doc.controller->getGraph(), doc.root.get());
  EXPECT_EQ(doc.controller->getMetabolicNetwork(), nullptr);
  std::vector<std::string> names;
  for (tlp::Graph *sub : doc.root->subGraphs())
    names.push_back(sub->getName());
  // The order counts as well as the names: the temporary graph is the one called "unnamed", and it
  // is recognised further down by its index 1 in this list.
  EXPECT_EQ(names, std::vector<std::string>({"elements", "unnamed", "DataSets",
                                             "elementsInformation"}));
  EXPECT_EQ(doc.controller->getElementsGraph()->getName(), "elements");
  EXPECT_EQ(doc.controller->getInformationGraph()->getName(), "elementsInformation");
  EXPECT_EQ(doc.controller->getTemporaryGraph(), doc.root->subGraphs()[1]);

  for (const char *name :
       {"viewColor", "viewBorderColor", "viewBorderWidth", "viewLabel", "viewLabelPosition",
        "viewRotation", "viewSelection", "viewShape", "viewSize", "viewSrcAnchorSize",
        "viewTgtAnchorSize", "viewSrcAnchorShape", "viewTgtAnchorShape", "viewMetaGraph",
        "viewMetric", "elementType", "name", "id", "viewColorReal", "viewBorderColorReal"})
    EXPECT_TRUE(doc.root->existLocalProperty(name)) << name;
  // Every node had type 2 before opening, so reading 0 here proves that opening resets the element
  // types even when the property already exists in the graph.
  EXPECT_EQ(doc.root->getProperty<tlp::IntegerProperty>("elementType")->getNodeValue(b), 0);
  // "viewColorReal" starts as a copy of the colours that were shown when the document was opened,
  // not as a property filled with a default.
  EXPECT_EQ(doc.root->getProperty<tlp::ColorProperty>("viewColorReal")->getNodeValue(a),
            tlp::Color(1, 2, 3));
  // The kept colours follow the shown ones from now on.
  doc.root->getProperty<tlp::ColorProperty>("viewColor")->setNodeValue(b, tlp::Color(9, 9, 9));
  // Only "viewColor" was written, and it was written after opening, so this value can get here
  // only through the controller's reaction to the change.
  EXPECT_EQ(doc.root->getProperty<tlp::ColorProperty>("viewColorReal")->getNodeValue(b),
            tlp::Color(9, 9, 9));

  // The information graph needs these properties as local ones. A property inherited from the root
  // would be shared with the elements of the network.
  tlp::Graph *info = doc.controller->getInformationGraph();
  for (const char *name : {"url", "htmlPage", "molecule", "viewSelection"})
    EXPECT_TRUE(info->existLocalProperty(name)) << name;
  EXPECT_EQ(info->getProperty<tlp::StringProperty>("url")->getNodeDefaultValue(), "");
  EXPECT_EQ(info->getProperty<tlp::GraphProperty>("molecule")->getNodeDefaultValue(), nullptr);

  // An open document without a network allows the import and nothing that works on a network: the
  // edit menu, the parameter reset and the dock's tabs all wait for one.
  EXPECT_TRUE(doc.action("&Metabolic Network", "&Import Network")->isEnabled());
  EXPECT_FALSE(menuOf(doc.host, "&Edit")->isEnabled());
  EXPECT_FALSE(doc.action("&Metabolic Network", "Restore default parameters")->isEnabled());
  EXPECT_FALSE(doc.controller->getDockWidget()->tabWidget->isEnabled());
}

TEST_F(ControllerTest, NewDocumentSavedBeforeImportReopensWithoutNetwork) {
  const QString path = QDir(tempDir()).filePath("empty.vvz");
  {
    // The block destroys the first document and its controller before the project is read back, so
    // the reopened one can rely only on what the file holds.
    Document doc;
    doc.open();
    tlp::DataSet state;
    tlp::Graph *graph = nullptr;
    doc.controller->getData(&graph, &state);
    EXPECT_EQ(graph, doc.root.get());
    // Ten entries and no "metabolicNetworkRoot": a document without a network leaves that key out
    // instead of writing an empty one. With a network it goes in between "viewManager" and
    // "dataSetsManager".
    EXPECT_EQ(keysOf(state),
              std::vector<std::string>({"VelmoraVizVersion", "tempGraph", "elementsGraph",
                                        "informationGraph", "preferencesDialog",
                                        "informationQuerrier", "viewManager", "dataSetsManager",
                                        "tabWidget", "addedPages"}));
    std::string pages;
    ASSERT_TRUE(GraphMemento::readString(state, "addedPages", pages));
    // The followed pages are saved as text, a list of node ids between parentheses. With no page
    // followed, the entry is still written, as an empty list.
    EXPECT_EQ(pages, "()");
    QString error;
    ASSERT_TRUE(vvplatform::ProjectFile::save(path, doc.root.get(), "Velmora Viz", state, &error))
        << error.toStdString();
  }
  vvplatform::ProjectContents contents;
  ASSERT_TRUE(vvplatform::ProjectFile::open(path, contents));
  Document reopened;
  // The loaded graph has to be in place before open(), because the graph held by `root` is the one
  // the controller works on. The Document's pointer owns it from here on.
  reopened.root.reset(contents.graph);
  reopened.open(contents.controllerData);
  EXPECT_EQ(reopened.controller->getMetabolicNetwork(), nullptr);
  ASSERT_NE(reopened.controller->getElementsGraph(), nullptr);
  EXPECT_EQ(reopened.controller->getElementsGraph()->getName(), "elements");
  EXPECT_EQ(reopened.controller->getInformationGraph()->getName(), "elementsInformation");
  EXPECT_TRUE(reopened.controller->getAddedPages().empty());
  EXPECT_TRUE(reopened.action("&Metabolic Network", "&Import Network")->isEnabled());
  EXPECT_FALSE(menuOf(reopened.host, "&Edit")->isEnabled());
  // Nothing was added to the restored document.
  EXPECT_EQ(reopened.root->numberOfSubGraphs(), 4u);
}

namespace {

// Imports the model through the controller, saves the project and reopens
// it: the same network, the entries of a document with a network, and the
// followed pages.
void importSaveAndReopen(const QString &model, unsigned int compounds, unsigned int reactions,
                         const RecordedMessages &messages) {
  // The project is named after the model, so "central_metabolism.xml" gives
  // "central_metabolism.vvz". A failed ASSERT in this helper returns from the helper only, so a
  // caller that adds steps after the call has to check for failure itself.
  const QString path = QDir(tempDir()).filePath(QFileInfo(model).baseName() + ".vvz");
  std::string webLink = "http://example.org/page";
  {
    Document doc;
    doc.open();
    ASSERT_TRUE(doc.import(model));
    MetabolicNetworkGraphRoot *network = doc.controller->getMetabolicNetwork();
    ASSERT_NE(network, nullptr);
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_EQ(doc.controller->getElementsOfType(VelmoraViz::COMPOUND).size(), compounds);
    EXPECT_EQ(doc.controller->getElementsOfType(VelmoraViz::REACTION).size(), reactions);
    // A type value that no element carries gives an empty list, not an error and not the whole
    // network.
    EXPECT_TRUE(doc.controller->getElementsOfType(static_cast<VelmoraViz::ElementType>(7)).empty());
    // One network per document: the import entry gives way to the network entries.
    EXPECT_FALSE(doc.action("&Metabolic Network", "&Import Network")->isEnabled());
    EXPECT_TRUE(menuOf(doc.host, "&Edit")->isEnabled());
    EXPECT_TRUE(doc.action("&Metabolic Network", "Restore default parameters")->isEnabled());
    EXPECT_TRUE(doc.controller->getDockWidget()->tabWidget->isEnabled());

    doc.controller->informationGraphLinkClicked(webLink);
    // The second click on the same link must find the page added by the first one: pages are
    // recognised by their url, so the count stays at 1.
    doc.controller->informationGraphLinkClicked(webLink);
    EXPECT_EQ(doc.controller->getAddedPages().size(), 1u);

    tlp::DataSet state;
    tlp::Graph *graph = nullptr;
    doc.controller->getData(&graph, &state);
    const std::vector<std::string> keys = keysOf(state);
    // Asserted before the list is indexed. The eleven entries are the ten of a document without a
    // network plus "metabolicNetworkRoot" at index 7, which moves "dataSetsManager" from 7 to 8.
    ASSERT_EQ(keys.size(), 11u);
    EXPECT_EQ(keys[7], "metabolicNetworkRoot");
    EXPECT_EQ(keys[8], "dataSetsManager");
    ASSERT_TRUE(vvplatform::ProjectFile::save(path, doc.root.get(), "Velmora Viz", state));
  }
  vvplatform::ProjectContents contents;
  ASSERT_TRUE(vvplatform::ProjectFile::open(path, contents));
  Document reopened;
  reopened.root.reset(contents.graph);
  reopened.open(contents.controllerData);
  // The network comes from the saved state here, as no import runs on this document. Equal
  // compound and reaction counts show that the element types were restored along with the graph.
  MetabolicNetworkGraphRoot *network = reopened.controller->getMetabolicNetwork();
  ASSERT_NE(network, nullptr);
  EXPECT_EQ(reopened.controller->getElementsOfType(VelmoraViz::COMPOUND).size(), compounds);
  EXPECT_EQ(reopened.controller->getElementsOfType(VelmoraViz::REACTION).size(), reactions);
  EXPECT_FALSE(reopened.action("&Metabolic Network", "&Import Network")->isEnabled());
  EXPECT_TRUE(menuOf(reopened.host, "&Edit")->isEnabled());
  // Has to stop the helper on failure, because the next line dereferences the first element of the
  // set.
  ASSERT_EQ(reopened.controller->getAddedPages().size(), 1u);
  const tlp::node page = *reopened.controller->getAddedPages().begin();
  tlp::Graph *info = reopened.controller->getInformationGraph();
  // A followed page is a node of the information graph that carries its link in "url". Checking
  // the url shows that the saved node id still leads to the right node after reloading.
  EXPECT_EQ(info->getProperty<tlp::StringProperty>("url")->getNodeValue(page), webLink);
  // The followed page is found again, not added twice.
  reopened.controller->informationGraphLinkClicked(webLink);
  EXPECT_EQ(reopened.controller->getAddedPages().size(), 1u);
}

} // namespace

TEST_F(ControllerTest, ImportOfAModelThenProjectSaveAndReopenKeepsTheNetwork) {
  // 38 compounds and 24 reactions are the contents of this model. The test of the import messages
  // expects the same two numbers, so a change to the model file has to be made in both places.
  importSaveAndReopen(modelFile("central_metabolism.xml"), 38, 24, messages);
}

TEST_F(ControllerTest, ImportOfARealModelThenProjectSaveAndReopenKeepsTheNetwork) {
  VV_SKIP_WITHOUT_REAL_MODEL("e_coli_core.xml");
  importSaveAndReopen(sbmlFile("e_coli_core.xml"), 72, 95, messages);
}

// What an import tells: nothing for a clean model; for a model with libSBML
// errors that did not stop its reading, its problems once, the network
// opened like any other and the note the import left gone from the
// document; for a file that is no model, or none at all, the failure, the
// document left as it was.
TEST_F(ControllerTest, AnImportTellsOnceWhatWentWrongAndAFailedOneLeavesTheDocumentAsItWas) {
  const QString notSbml = QDir(tempDir()).filePath("not-a-model.xml");
  {
    // The file object lives in its own block so that its destructor flushes and closes the file
    // before the import reads it.
    QFile file(notSbml);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("this is not SBML");
  }
  // One import and what must follow from it. `told` holds fragments that the message has to
  // contain, in any position. The two counts are read only for a model that imports, as the
  // failing cases leave the loop body earlier.
  struct Case {
    const char *name;
    QString file;
    bool imports;
    QString title; // of the one message, empty when none comes
    QStringList told;
    size_t compounds, reactions;
  };
  const QString problems = modelFile("bad_formula.xml");
  const std::vector<Case> cases = {
      {"a clean model", modelFile("central_metabolism.xml"), true, "", {}, 38, 24},
      {"a model with problems", problems, true, "Imported with problems",
       {problems, "2 problems", "line 10: ", "line 12: "}, 3, 1},
      {"a file that is no model", notSbml, false, "Import failed", {}, 0, 0},
      {"a missing file", QDir(tempDir()).filePath("missing.xml"), false, "Import failed", {}, 0, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    Document doc;
    doc.open();
    // Cleared after opening, so the count below covers the import alone.
    messages.messages.clear();
    EXPECT_EQ(doc.import(c.file), c.imports);
    if (c.title.isEmpty()) {
      EXPECT_TRUE(messages.messages.empty());
    } else {
      // Exactly one message, however many problems the file has. The assertion also guards the
      // accesses to the first message that follow.
      ASSERT_EQ(messages.messages.size(), 1u);
      EXPECT_EQ(messages.messages[0].first, c.title);
      for (const QString &part : c.told)
        EXPECT_TRUE(messages.messages[0].second.contains(part))
            << messages.messages[0].second.toStdString();
    }
    // One network per document: once imported, the import entry gives way.
    EXPECT_EQ(doc.action("&Metabolic Network", "&Import Network")->isEnabled(), !c.imports);
    // A failed import must leave nothing half built: no network, and no subgraph under the
    // elements graph. A good import into the same document then shows that it is still usable, and
    // the checks meant for successful cases are skipped.
    if (!c.imports) {
      EXPECT_EQ(doc.controller->getMetabolicNetwork(), nullptr);
      EXPECT_EQ(doc.controller->getElementsGraph()->numberOfSubGraphs(), 0u);
      // The document takes the next import as a new one would.
      EXPECT_TRUE(doc.import(modelFile("central_metabolism.xml")));
      EXPECT_NE(doc.controller->getMetabolicNetwork(), nullptr);
      continue;
    }
    ASSERT_NE(doc.controller->getMetabolicNetwork(), nullptr);
    EXPECT_EQ(doc.controller->getElementsOfType(VelmoraViz::COMPOUND).size(), c.compounds);
    EXPECT_EQ(doc.controller->getElementsOfType(VelmoraViz::REACTION).size(), c.reactions);
    // The attribute is looked for at every depth below the root, not just on the direct subgraphs,
    // since the network's graphs are nested.
    for (const tlp::Graph *g : doc.root->getDescendantGraphs())
      EXPECT_FALSE(g->existAttribute("importWarnings")) << g->getName();
  }
}

// On a real display: one warning box, once the network view has been set
// up.
TEST(ControllerImport, ProblemsComeInOneWarningBoxAfterTheNetworkIsShown) {
  Document doc;
  doc.open();
  // The contents of a box are copied while it is open, because the box may no longer exist once
  // the import has returned. `wizardsBefore` records how many dialogs had been cancelled by then,
  // which gives the order of events.
  struct Box {
    QString title, text;
    QMessageBox::Icon icon;
    int wizardsBefore;
  };
  std::vector<Box> boxes;
  // Declared before the answerer whose handler reads its counter. Locals are destroyed in reverse
  // order, so the handler goes first and never refers to a counter or a list of boxes that is
  // already gone.
  CancelModalDialogs wizards;
  DialogAnswerer dialogs;
  dialogs.always<QMessageBox>([&](QMessageBox *box) {
    boxes.push_back({box->windowTitle(), box->text(), box->icon(), wizards.cancelled});
    // Closing the box is what lets the import continue: a modal box that nobody answers would
    // block the test.
    box->accept();
  });
  ASSERT_TRUE(doc.controller->importNetworkFile(modelFile("empty_containers.xml")));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].icon, QMessageBox::Warning);
  EXPECT_EQ(boxes[0].title, "Imported with problems");
  // The text gives the full number of problems but lists only some of them: of 4 problems, the
  // last is summed up as "(and 1 more)".
  for (const char *part : {"4 problems", "line 4: ", "line 20: ", "(and 1 more)"})
    EXPECT_TRUE(boxes[0].text.contains(part)) << boxes[0].text.toStdString();
  // One dialog had already been cancelled when the box appeared. A box shown before the network
  // view was set up would have recorded 0.
  EXPECT_EQ(boxes[0].wizardsBefore, 1);
  // The reactions without participants and the species no reaction uses
  // are in the network.
  EXPECT_EQ(doc.controller->getElementsOfType(VelmoraViz::REACTION).size(), 3u);
  EXPECT_EQ(doc.controller->getElementsOfType(VelmoraViz::COMPOUND).size(), 3u);
}

TEST_F(ControllerTest, ClosingTheControllerEmptiesTheDockThatStaysWithTheWindow) {
  HostWindow host;
  std::unique_ptr<tlp::Graph> root(tlp::newGraph());
  // Held by a plain pointer because the test deletes the controller itself while the window and
  // the graph are still alive, which is the order under test.
  VelmoraVizController *controller = new VelmoraVizController();
  controller->attachMainWindow(host.facade());
  controller->setData(root.get(), tlp::DataSet());
  {
    // Answers the dialogs that the import opens. It is limited to this block so that nothing
    // cancels dialogs during the deletion checked below.
    CancelModalDialogs cancel;
    ASSERT_TRUE(controller->importNetworkFile(modelFile("central_metabolism.xml")));
  }
  VelmoraVizDockWidget *dock = controller->getDockWidget();
  EXPECT_TRUE(dock->tabWidget->isEnabled());
  // A QPointer becomes null when its object is destroyed, so it can tell whether the dock outlived
  // the controller. The plain `dock` pointer may be used afterwards only because of the assertion
  // on it.
  QPointer<VelmoraVizDockWidget> alive(dock);
  delete controller;
  ASSERT_FALSE(alive.isNull());
  EXPECT_FALSE(dock->tabWidget->isEnabled());
  // The controller takes its three menus out of the host again, which leaves the titles the window
  // had before it was attached.
  EXPECT_EQ(host.menuTitles(), QStringList({"&File", "&Windows", "&Help"}));
  // A controller never attached is deleted safely too.
  delete new VelmoraVizController();
}

TEST_F(ControllerTest, DamagedNetworkStateOpensTheRestOfTheProjectAndSaysSo) {
  const QString path = QDir(tempDir()).filePath("damaged-network.vvz");
  const std::string webLink = "http://example.org/kept";
  {
    Document doc;
    doc.open();
    ASSERT_TRUE(doc.import(vvtest::shippedModel()));
    doc.controller->informationGraphLinkClicked(webLink);
    tlp::DataSet state = doc.state();
    // The network's state names no graph of the document any more.
    state.set("metabolicNetworkRoot", tlp::DataSet());
    ASSERT_TRUE(doc.save(path, state));
  }
  Document reopened;
  // The import above had its own chance to report, so the list is emptied to count only what
  // reopening says.
  messages.messages.clear();
  ASSERT_TRUE(reopened.openProject(path));
  EXPECT_EQ(reopened.controller->getMetabolicNetwork(), nullptr);
  ASSERT_EQ(messages.messages.size(), 1u);
  EXPECT_EQ(messages.messages[0].first, "Metabolic network not restored");
  // The rest of the document is there; the network can be imported again.
  ASSERT_EQ(reopened.controller->getAddedPages().size(), 1u);
  const tlp::node page = *reopened.controller->getAddedPages().begin();
  EXPECT_EQ(reopened.controller->getInformationGraph()
                ->getProperty<tlp::StringProperty>("url")
                ->getNodeValue(page),
            webLink);
  EXPECT_TRUE(reopened.action("&Metabolic Network", "&Import Network")->isEnabled());
  EXPECT_FALSE(menuOf(reopened.host, "&Edit")->isEnabled());
  // The network that could not be restored is not carried along: saving this document again writes
  // no entry for it, so the next opening has nothing to complain about.
  EXPECT_FALSE(reopened.state().exists("metabolicNetworkRoot"));
}

// Played to its second time point, saved, reopened: the Data Player shows
// the time point whose sizes the nodes kept.
TEST_F(ControllerTest, AReopenedProjectShowsTheDataPlayerOnTheTimePointItsNodesShow) {
  const QString path = QDir(tempDir()).filePath("played.vvz");
  // Both lists outlive the first document: played[i] is the size of nodes[i]. The same node
  // handles are looked up in the reopened graph, so the comparison also relies on node ids
  // surviving the save.
  std::vector<tlp::Size> played;
  std::vector<tlp::node> nodes;
  {
    Document doc;
    doc.open();
    ASSERT_TRUE(doc.import(vvtest::shippedModel()));
    MetabolicNetworkGraphRoot *network = doc.controller->getMetabolicNetwork();
    // Unnamed properties built on the document's root graph. They are declared after `doc`, so
    // they are destroyed before the graph they refer to.
    tlp::DoubleProperty first(doc.root.get()), second(doc.root.get());
    std::set<tlp::node> members;
    double value = 0;
    for (tlp::node n : network->nodes()) {
      members.insert(n);
      first.setNodeValue(n, 0);
      // At "t1" every node has the value 0, at "t2" the nodes have 1, 2, 3 and so on. Sizes
      // derived from the second time point therefore differ from node to node, while the first
      // would give one size for all.
      second.setNodeValue(n, ++value);
    }
    doc.controller->getDataSetsManager()->createDataSet("series", members,
                                                        {{"t1", &first}, {"t2", &second}});
    DataSetWidget *tab = doc.controller->getDockWidget()->dataSetsWidget;
    tab->dataSetsTreeWidget->selectDataset("series");
    DynamicGraphController *player = tab->dynamicGraphControllerWidget;
    ASSERT_NE(player->getGraph(), nullptr);
    // The result is read as soon as goForward() returns, with no wait for an animation to run, so
    // the time line is switched off first.
    player->setUseTimeLineForAnimation(false);
    player->AnimationTimeSpinBox->setValue(1000);
    player->globalMinMaxRadioButton->setChecked(true);
    player->morphingConfigurationWidget()->kindComboBox()->setCurrentText("Size");
    player->morphingConfigurationWidget()->addMorphingConfigurationWidget();
    player->goForward();
    ASSERT_EQ(player->currentPropertyNameLabel->text(), "t2");
    tlp::SizeProperty *sizes = doc.root->getProperty<tlp::SizeProperty>("viewSize");
    nodes = network->nodes();
    for (tlp::node n : nodes)
      played.push_back(sizes->getNodeValue(n));
    // Without this guard the test could pass for the wrong reason: if playing had changed nothing
    // and all nodes had kept one size, the comparison after reopening would still succeed.
    ASSERT_NE(played.front(), played.back());
    ASSERT_TRUE(doc.save(path, doc.state()));
  }
  Document reopened;
  ASSERT_TRUE(reopened.openProject(path));
  DynamicGraphController *player =
      reopened.controller->getDockWidget()->dataSetsWidget->dynamicGraphControllerWidget;
  ASSERT_NE(player->getGraph(), nullptr);
  EXPECT_EQ(player->currentPropertyNameLabel->text(), "t2");
  // Slider positions count from 0, so "t1" is 0 and "t2" is 1. The label and the slider are
  // checked separately because a player put back to its start would contradict the sizes the nodes
  // kept.
  EXPECT_EQ(player->slider->value(), 1);
  tlp::SizeProperty *sizes = reopened.root->getProperty<tlp::SizeProperty>("viewSize");
  for (size_t i = 0; i < nodes.size(); ++i)
    EXPECT_EQ(sizes->getNodeValue(nodes[i]), played[i]) << "node " << nodes[i].id;
}

// "Import new data set" says, in the dialog itself, what the file must hold;
// the example shipped beside the model follows it and loads whole.
TEST_F(ControllerTest, ImportingADataSetSaysWhatTheFileHoldsAndTheShippedExampleLoads) {
  Document doc;
  doc.open();
  ASSERT_TRUE(doc.import(vvtest::shippedModel()));
  const QString example = vvtest::shippedModel("central_metabolism_timecourse.csv");
  QFile file(example);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text)) << example.toStdString();
  // The file's own lines: a header, then one line per element.
  QStringList header;
  std::set<std::string> listed;
  // Blank lines and lines starting with '#' are skipped, the first remaining line is the header,
  // and each later one gives only its first column: "x,1,2" adds "x" to the set. This is a second
  // reading of the file, independent of the loader under test.
  for (const QString &line : QString::fromUtf8(file.readAll()).split('\n')) {
    if (line.trimmed().isEmpty() || line.trimmed().startsWith('#'))
      continue;
    if (header.isEmpty())
      header = line.trimmed().split(',');
    else
      listed.insert(line.section(',', 0, 0).trimmed().toStdString());
  }
  // One id column and at least two time points. Together with the check that follows, it keeps the
  // comparisons at the end from succeeding on empty lists.
  ASSERT_GE(header.size(), 3);
  ASSERT_FALSE(listed.empty());

  QString help;
  bool helpInView = false;
  // The hook stands in for running the dialog modally: it fills in the file name and returns the
  // answer. It captures local variables by reference, so the previous hook has to be put back
  // before this test ends.
  tlp::ParameterDialog::ExecHook previous =
      tlp::ParameterDialog::setExecHook([&](tlp::ParameterDialog &dialog) {
        // A child widget counts as visible only when its window is shown, so without this call
        // `helpInView` would stay false even for a correct help text.
        dialog.show();
        if (auto *label = dialog.findChild<QLabel *>("file::filename:help")) {
          help = label->text();
          helpInView = label->isVisible();
        }
        QWidget *editor = dialog.editor("file::filename");
        // The editor may be the line edit itself or a composite widget that holds one named
        // "path", so both forms are tried. When neither is found the dialog is rejected, and the
        // missing data set makes the test fail further down.
        QLineEdit *path = qobject_cast<QLineEdit *>(editor);
        if (path == nullptr && editor != nullptr)
          path = editor->findChild<QLineEdit *>("path");
        if (path == nullptr)
          return int(QDialog::Rejected);
        path->setText(example);
        return int(QDialog::Accepted);
      });
  // The "Import new data set" button of the "Data Sets" tab.
  doc.controller->getDockWidget()->dataSetsWidget->addDataSetPushButton->click();
  tlp::ParameterDialog::setExecHook(previous);

  EXPECT_TRUE(helpInView);
  for (const char *told : {"time point", "id", "M_glc__D_c", "central_metabolism_timecourse.csv"})
    EXPECT_NE(help.indexOf(told), -1) << told << " not in: " << help.toStdString();
  EXPECT_TRUE(messages.messages.empty());
  DataSetsManager *manager = doc.controller->getDataSetsManager();
  // The data set takes the name of the imported file, extension included and without its
  // directory.
  tlp::Graph *dataSet = manager->getDataSetGraph("central_metabolism_timecourse.csv");
  ASSERT_NE(dataSet, nullptr);
  // Every element of the file names an element of the shipped model.
  std::set<std::string> loaded;
  auto *ids = doc.root->getProperty<tlp::StringProperty>("id");
  for (tlp::node n : dataSet->nodes())
    loaded.insert(ids->getNodeValue(n));
  // Compared as sets, in both directions: an id in the file that matches no element of the model
  // fails, and so does a node in the data set that the file does not list.
  EXPECT_EQ(loaded, listed);
  std::vector<std::string> timePoints;
  for (tlp::DoubleProperty *property : manager->getDatasetProperties(dataSet))
    timePoints.push_back(property->getName());
  std::vector<std::string> named;
  // Starts at 1 to pass over the id column. The two lists are compared in order, so the time
  // points must come out in the sequence of the file's columns.
  for (int i = 1; i < header.size(); ++i)
    named.push_back(header[i].toStdString());
  EXPECT_EQ(timePoints, named);
}

namespace {

// The state with the value under the path of nested DataSets replaced.
tlp::DataSet withValue(const tlp::DataSet &state, const std::vector<std::string> &path,
                       const std::function<void(tlp::DataSet &)> &change) {
  // Works on copies all the way down, so the state passed in stays intact and can be damaged again
  // by the next case. For the path {"metabolicNetworkRoot", "NetworkGraph"} it descends two
  // levels, applies the change to the innermost set, then stores each changed set back into its
  // parent on the way out.
  tlp::DataSet copy = state;
  if (path.empty()) {
    change(copy);
    return copy;
  }
  tlp::DataSet inner;
  GraphMemento::readDataSet(copy, path.front(), inner);
  copy.set(path.front(),
           withValue(inner, std::vector<std::string>(path.begin() + 1, path.end()), change));
  return copy;
}

// One kind of damage and what must survive it. `damage` returns a changed copy of a good state,
// `title` and `mentions` describe the single message expected, and the two flags say whether the
// network and the followed page are still there afterwards.
struct DamagedIds {
  const char *name;
  std::function<tlp::DataSet(const tlp::DataSet &, const Document &)> damage;
  const char *title;
  const char *mentions;
  bool networkKept, pagesKept;
};

} // namespace

// Saved ids that name nothing, the document's root or another part of the
// document: the rest of the project opens, with one message saying what is
// not restored, and the document saves and reopens again without one.
TEST_F(ControllerTest, SavedIdsNamingNothingOpenTheRestWithOneMessage) {
  const QString path = QDir(tempDir()).filePath("ids.vvz");
  const std::string webLink = "http://example.org/kept";
  // This document stays open and unchanged for the whole test. Each case saves its graph again,
  // paired with a differently damaged state, so the cases differ in the saved ids alone.
  Document doc;
  doc.open();
  ASSERT_TRUE(doc.import(vvtest::shippedModel()));
  MetabolicNetworkGraphRoot *network = doc.controller->getMetabolicNetwork();
  ScopeGraph *scope = network->createScope("my scope");
  ASSERT_NE(scope, nullptr);
  scope->addNode(network->nodes()[0], scope);
  doc.controller->informationGraphLinkClicked(webLink);
  const tlp::DataSet state = doc.state();
  // Taken as a number beforehand so that the cases can write the id of a graph that does exist but
  // has another role.
  const int elements = int(doc.controller->getElementsGraph()->getId());
  const std::vector<std::string> networkPath = {"metabolicNetworkRoot", "NetworkGraph"};

  const std::vector<DamagedIds> cases = {
      {"elements graph naming nothing",
       [](const tlp::DataSet &st, const Document &) {
         // The network's own entry is untouched here, yet the network is lost with the elements
         // graph it belongs to. This still has to give one message, not one for each of the two.
         return withValue(st, {}, [](tlp::DataSet &d) { d.set("elementsGraph", 999999); });
       },
       "Project not fully restored", "metabolic network", false, true},
      {"elements graph naming the root",
       [](const tlp::DataSet &st, const Document &) {
         // Id 0 is the document's root, so looking it up succeeds. Finding a graph is therefore
         // not enough: it must also be a direct subgraph of the root.
         return withValue(st, {}, [](tlp::DataSet &d) { d.set("elementsGraph", 0); });
       },
       "Project not fully restored", "elements", false, true},
      {"information graph naming the elements graph",
       [elements](const tlp::DataSet &st, const Document &) {
         // The graph named exists and lies right under the root, but it already serves as the
         // elements graph. The followed page goes with the information graph it was stored in,
         // while the network is unaffected.
         return withValue(st, {}, [elements](tlp::DataSet &d) { d.set("informationGraph", elements); });
       },
       "Project not fully restored", "information", true, false},
      {"working graph naming nothing",
       [](const tlp::DataSet &st, const Document &) {
         // Losing the working graph costs the user nothing: both network and page are kept, and
         // the loop below checks that the document has a separate graph for that role again.
         return withValue(st, {}, [](tlp::DataSet &d) { d.set("tempGraph", -1); });
       },
       "Project not fully restored", "working graph", true, true},
      {"network root naming the document's root",
       [](const tlp::DataSet &st, const Document &) {
         return withValue(st, {"metabolicNetworkRoot"},
                          [](tlp::DataSet &d) { d.set("rootGraph", 0); });
       },
       "Metabolic network not restored", "", false, true},
      {"network drawing naming the elements graph",
       [elements, networkPath](const tlp::DataSet &st, const Document &) {
         return withValue(st, networkPath,
                          [elements](tlp::DataSet &d) { d.set("drawingGraph", elements); });
       },
       "Metabolic network not restored", "", false, true},
      {"scope naming nothing",
       [networkPath](const tlp::DataSet &st, const Document &) {
         // The full path becomes metabolicNetworkRoot, NetworkGraph, scopes, "my scope". Only the
         // innermost id is changed, so the loss must stay limited to that scope and the network
         // must open.
         std::vector<std::string> scopePath = networkPath;
         scopePath.push_back("scopes");
         scopePath.push_back("my scope");
         return withValue(st, scopePath, [](tlp::DataSet &d) { d.set("scope", 424242); });
       },
       "Project not fully restored", "my scope", true, true},
      {"followed page naming no page",
       [](const tlp::DataSet &st, const Document &) {
         // Uses the saved text form of the page list, with an id that is no node of the document.
         // The page node itself is still in the graph, but it no longer counts as followed.
         return withValue(st, {}, [](tlp::DataSet &d) { d.set("addedPages", std::string("(98765)")); });
       },
       "Project not fully restored", "followed pages", true, false},
  };
  for (const DamagedIds &c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(doc.save(path, c.damage(state, doc)));
    messages.messages.clear();
    Document reopened;
    ASSERT_TRUE(reopened.openProject(path));
    EXPECT_EQ(messages.messages.size(), 1u);
    // Leaves this case but not the test, so that the remaining kinds of damage are still tried. It
    // also protects the access to the first message below.
    if (messages.messages.size() != 1u)
      continue;
    EXPECT_EQ(messages.messages[0].first.toStdString(), c.title);
    EXPECT_TRUE(messages.messages[0].second.contains(c.mentions))
        << messages.messages[0].second.toStdString();
    VelmoraVizController *controller = reopened.controller.get();
    // The document's graphs are three distinct graphs right under its root.
    std::set<tlp::Graph *> parts = {controller->getElementsGraph(),
                                    controller->getInformationGraph(), controller->getTemporaryGraph()};
    // A set drops duplicates, so two roles sharing one graph give a size below 3. A single null
    // pointer would still count as an element, which is why the loop that follows tests each
    // parent as well.
    EXPECT_EQ(parts.size(), 3u);
    for (tlp::Graph *part : parts)
      EXPECT_EQ(part != nullptr ? part->getSuperGraph() : nullptr, reopened.root.get());
    EXPECT_EQ(controller->getMetabolicNetwork() != nullptr, c.networkKept);
    EXPECT_EQ(reopened.action("&Metabolic Network", "&Import Network")->isEnabled(), !c.networkKept);
    EXPECT_EQ(controller->getAddedPages().size(), c.pagesKept ? 1u : 0u);
    if (c.networkKept) {
      // The scope must be present in each case that keeps the network, except in the one that
      // damages the scope, recognised by the name its message mentions.
      EXPECT_EQ(controller->getMetabolicNetwork()->getScope("my scope") != nullptr,
                std::string(c.mentions) != "my scope");
    }

    // What opened saves and reopens without a word.
    const QString again = QDir(tempDir()).filePath("ids-again.vvz");
    ASSERT_TRUE(reopened.save(again, reopened.state()));
    messages.messages.clear();
    Document second;
    ASSERT_TRUE(second.openProject(again));
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_EQ(second.controller->getMetabolicNetwork() != nullptr, c.networkKept);
  }
}

// A compound deleted from a network with a data set (whose saved shapes
// keep values for every node): the document saves, and reopens with its
// network and data set.
TEST_F(ControllerTest, ADocumentWithADataSetSavesAndReopensAfterADeletion) {
  const QString path = QDir(tempDir()).filePath("deleted.vvz");
  Document doc;
  doc.open();
  ASSERT_TRUE(doc.import(vvtest::shippedModel()));
  MetabolicNetworkGraphRoot *network = doc.controller->getMetabolicNetwork();
  tlp::DoubleProperty values(doc.root.get());
  std::set<tlp::node> members;
  // A copy taken before the deletion. It still holds the removed node, which is why the reopened
  // network is expected to have one node fewer than this list.
  const std::vector<tlp::node> nodes = network->nodes();
  // Takes the nodes at 0, 2, 4 and so on, so the node at index 1, deleted below, belongs to the
  // network but not to the data set.
  for (size_t k = 0; k < nodes.size(); k += 2) {
    members.insert(nodes[k]);
    values.setNodeValue(nodes[k], double(k));
  }
  doc.controller->getDataSetsManager()->createDataSet("series", members, {{"t1", &values}});
  const tlp::node gone = nodes[1];
  network->delNode(gone, network);
  // Confirms that the deletion reached the root and did not just take the node out of the
  // network's graph. Otherwise the saved file would still contain it.
  ASSERT_FALSE(doc.root->isElement(gone));
  QString error;
  ASSERT_TRUE(vvplatform::ProjectFile::save(path, doc.root.get(), "Velmora Viz", doc.state(), &error))
      << error.toStdString();
  messages.messages.clear();
  Document reopened;
  ASSERT_TRUE(reopened.openProject(path));
  EXPECT_TRUE(messages.messages.empty());
  ASSERT_NE(reopened.controller->getMetabolicNetwork(), nullptr);
  EXPECT_EQ(reopened.controller->getMetabolicNetwork()->nodes().size(), nodes.size() - 1);
  // The ids of the remaining nodes are not closed up on reloading: the gap left by the deleted
  // node stays a gap, so ids stored in the saved state keep pointing at the right nodes.
  EXPECT_FALSE(reopened.root->isElement(gone));
  EXPECT_TRUE(reopened.controller->getDataSetsManager()->isDataSet("series"));
}

TEST_F(ControllerTest, AcceptedPreferencesRebuildTheAnalysisMenuAloneRejectedOnesChangeNothing) {
  Document doc;
  doc.open();
  ASSERT_TRUE(doc.import(vvtest::shippedModel()));
  // The pointer is used again after the preferences have been accepted, so the menu object has to
  // stay the same while its contents are replaced.
  QMenu *analysis = findAction(menuOf(doc.host, "&Metabolic Network"), "Analysis")->menu();
  ASSERT_NE(analysis, nullptr);
  // The number of submenus before any rebuild. Submenus left behind by a rebuild would still be
  // children of this menu and would raise the count.
  const int menus = analysis->findChildren<QMenu *>().size();
  ASSERT_GT(menus, 0);
  VelmoraVizPropertyDialog *preferences = doc.controller->getPreferencesDialog();
  auto *sizes = doc.root->getProperty<tlp::SizeProperty>("viewSize");
  const tlp::node first = doc.controller->getMetabolicNetwork()->nodes().front();

  // Accepted: the new default size reaches the network, the menu is built anew.
  preferences->setDefaultElementSize(tlp::Size(3, 3, 3));
  // Accepting three times makes leftovers add up, so a rebuild that adds to the old menu instead
  // of replacing it cannot go unnoticed.
  for (int i = 0; i < 3; ++i) {
    DialogAnswer accepted;
    // Has to be arranged before the action is triggered, because the trigger returns only after
    // the modal dialog has been answered.
    answerModalDialogs(&accepted, {true});
    doc.action("&Edit", "&Preferences")->trigger();
    EXPECT_EQ(accepted.shown, 1);
  }
  EXPECT_EQ(sizes->getNodeValue(first), tlp::Size(3, 3, 3));
  EXPECT_EQ(analysis->findChildren<QMenu *>().size(), menus);
  EXPECT_NE(findAction(analysis, "Degree"), nullptr);

  // Rejected: nothing is applied to the network.
  sizes->setNodeValue(first, tlp::Size(7, 7, 7));
  DialogAnswer rejected;
  answerModalDialogs(&rejected, {false});
  doc.action("&Edit", "&Preferences")->trigger();
  EXPECT_EQ(rejected.shown, 1);
  EXPECT_EQ(sizes->getNodeValue(first), tlp::Size(7, 7, 7));
  EXPECT_EQ(analysis->findChildren<QMenu *>().size(), menus);
}
