// The controller "Velmora Viz" as the host drives it: registration, main
// window attachment, new documents, import of a real model, saved state
// through a project file and back, menus and modes, drops, followed links.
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

// What the dialogs answered through it showed: the text of the first one's
// line edit and how many showed.
struct DialogAnswer {
  QString proposed;
  int shown = 0;
  DialogAnswerer dialogs;
};

// Answers the next dialogs in turn, accepting or rejecting each as `answers`
// says; records the text of the first dialog's line edit.
void answerModalDialogs(DialogAnswer *answer, std::vector<bool> answers) {
  for (bool accept : answers)
    answer->dialogs.expect<QDialog>([answer, accept](QDialog *dialog) {
      if (answer->shown == 0)
        if (QLineEdit *edit = dialog->findChild<QLineEdit *>())
          answer->proposed = edit->text();
      ++answer->shown;
      if (accept)
        dialog->accept();
      else
        dialog->reject();
    });
}

QStringList tabTitles(QTabWidget *tabs) {
  QStringList titles;
  for (int i = 0; i < tabs->count(); ++i)
    titles << tabs->tabText(i);
  return titles;
}

std::vector<std::string> keysOf(const tlp::DataSet &dataSet) {
  std::vector<std::string> keys;
  for (const std::pair<std::string, tlp::DataType *> &entry : dataSet.getValues())
    keys.push_back(entry.first);
  return keys;
}

QByteArray dragBytes(const QStringList &strings) {
  QByteArray bytes;
  QDataStream stream(&bytes, QIODevice::WriteOnly);
  stream << strings;
  return bytes;
}

using Document = ControllerDocument;

class ControllerTest : public ::testing::Test {
protected:
  RecordedMessages messages;
};

} // namespace

TEST_F(ControllerTest, RegisteredWithItsInformationAndSeventeenDependencies) {
  tlp::ControllerInformation info;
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
  std::vector<std::pair<std::string, std::string>> declared;
  for (const tlp::ControllerDependency &dependency : info.dependencies)
    declared.emplace_back(dependency.name, dependency.release);
  EXPECT_EQ(declared, expected);
  EXPECT_EQ(info.dependencies.front().kind, "tlp::ImportModule");
  EXPECT_EQ(info.dependencies.back().kind, "tlp::Glyph");
}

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
    Document doc(c.hostMenus);
    EXPECT_EQ(doc.host.menuTitles(), c.expected);
    // Attached, no document yet: nothing to do but wait.
    EXPECT_FALSE(doc.action("&Metabolic Network", "&Import Network")->isEnabled());
    EXPECT_FALSE(menuOf(doc.host, "&Edit")->isEnabled());
    EXPECT_FALSE(menuOf(doc.host, "&Information")->isEnabled());
  }
}

TEST_F(ControllerTest, DockPanelStartsInSimpleModeAndAdvancedModeAddsAlgorithmsOnce) {
  Document doc;
  VelmoraVizDockWidget *dock = doc.controller->getDockWidget();
  ASSERT_NE(dock, nullptr);
  EXPECT_EQ(tabTitles(dock->tabWidget),
            QStringList({"Network Navigation", "Element properties", "Data Sets"}));
  EXPECT_FALSE(dock->tabWidget->isEnabled());
  QDockWidget *frame = qobject_cast<QDockWidget *>(dock->parentWidget());
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->windowTitle(), "Info Editor");

  QAction *advanced = doc.action("&Edit", "&Advanced Mode");
  ASSERT_NE(advanced, nullptr);
  EXPECT_FALSE(doc.controller->isAdvancedMode());
  for (int i = 0; i < 2; ++i) {
    advanced->setChecked(true);
    EXPECT_EQ(doc.host.menuTitles(),
              QStringList({"&File", "&Edit", "&Metabolic Network", "&Algorithms", "&Information",
                           "&Windows", "&Help"}));
    EXPECT_EQ(tabTitles(dock->tabWidget).last(), "Advanced options");
    advanced->setChecked(false);
    EXPECT_FALSE(doc.host.menuTitles().contains("&Algorithms"));
    EXPECT_EQ(dock->tabWidget->count(), 3);
  }
}

TEST_F(ControllerTest, NewDocumentGetsItsGraphsAndPropertiesAndKeepsShownColours) {
  Document doc;
  const tlp::node a = doc.root->addNode(), b = doc.root->addNode();
  doc.root->getLocalProperty<tlp::ColorProperty>("viewColor")->setNodeValue(a, tlp::Color(1, 2, 3));
  doc.root->getLocalProperty<tlp::IntegerProperty>("elementType")->setAllNodeValue(2);
  // Keys other than the version mark are not a saved state.
  tlp::DataSet stray;
  stray.set("metabolicNetworkRoot", tlp::DataSet());
  doc.open(stray);

  EXPECT_EQ(doc.controller->getGraph(), doc.root.get());
  EXPECT_EQ(doc.controller->getMetabolicNetwork(), nullptr);
  std::vector<std::string> names;
  for (tlp::Graph *sub : doc.root->subGraphs())
    names.push_back(sub->getName());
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
  EXPECT_EQ(doc.root->getProperty<tlp::IntegerProperty>("elementType")->getNodeValue(b), 0);
  EXPECT_EQ(doc.root->getProperty<tlp::ColorProperty>("viewColorReal")->getNodeValue(a),
            tlp::Color(1, 2, 3));
  // The kept colours follow the shown ones from now on.
  doc.root->getProperty<tlp::ColorProperty>("viewColor")->setNodeValue(b, tlp::Color(9, 9, 9));
  EXPECT_EQ(doc.root->getProperty<tlp::ColorProperty>("viewColorReal")->getNodeValue(b),
            tlp::Color(9, 9, 9));

  tlp::Graph *info = doc.controller->getInformationGraph();
  for (const char *name : {"url", "htmlPage", "molecule", "viewSelection"})
    EXPECT_TRUE(info->existLocalProperty(name)) << name;
  EXPECT_EQ(info->getProperty<tlp::StringProperty>("url")->getNodeDefaultValue(), "");
  EXPECT_EQ(info->getProperty<tlp::GraphProperty>("molecule")->getNodeDefaultValue(), nullptr);

  EXPECT_TRUE(doc.action("&Metabolic Network", "&Import Network")->isEnabled());
  EXPECT_FALSE(menuOf(doc.host, "&Edit")->isEnabled());
  EXPECT_FALSE(doc.action("&Metabolic Network", "Restore default parameters")->isEnabled());
  EXPECT_FALSE(doc.controller->getDockWidget()->tabWidget->isEnabled());
}

TEST_F(ControllerTest, NewDocumentSavedBeforeImportReopensWithoutNetwork) {
  const QString path = QDir(tempDir()).filePath("empty.vvz");
  {
    Document doc;
    doc.open();
    tlp::DataSet state;
    tlp::Graph *graph = nullptr;
    doc.controller->getData(&graph, &state);
    EXPECT_EQ(graph, doc.root.get());
    EXPECT_EQ(keysOf(state),
              std::vector<std::string>({"VelmoraVizVersion", "tempGraph", "elementsGraph",
                                        "informationGraph", "preferencesDialog",
                                        "informationQuerrier", "viewManager", "dataSetsManager",
                                        "tabWidget", "addedPages"}));
    std::string pages;
    ASSERT_TRUE(GraphMemento::readString(state, "addedPages", pages));
    EXPECT_EQ(pages, "()");
    QString error;
    ASSERT_TRUE(vvplatform::ProjectFile::save(path, doc.root.get(), "Velmora Viz", state, &error))
        << error.toStdString();
  }
  vvplatform::ProjectContents contents;
  ASSERT_TRUE(vvplatform::ProjectFile::open(path, contents));
  Document reopened;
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
    EXPECT_TRUE(doc.controller->getElementsOfType(static_cast<VelmoraViz::ElementType>(7)).empty());
    // One network per document: the import entry gives way to the network entries.
    EXPECT_FALSE(doc.action("&Metabolic Network", "&Import Network")->isEnabled());
    EXPECT_TRUE(menuOf(doc.host, "&Edit")->isEnabled());
    EXPECT_TRUE(doc.action("&Metabolic Network", "Restore default parameters")->isEnabled());
    EXPECT_TRUE(doc.controller->getDockWidget()->tabWidget->isEnabled());

    doc.controller->informationGraphLinkClicked(webLink);
    doc.controller->informationGraphLinkClicked(webLink);
    EXPECT_EQ(doc.controller->getAddedPages().size(), 1u);

    tlp::DataSet state;
    tlp::Graph *graph = nullptr;
    doc.controller->getData(&graph, &state);
    const std::vector<std::string> keys = keysOf(state);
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
  MetabolicNetworkGraphRoot *network = reopened.controller->getMetabolicNetwork();
  ASSERT_NE(network, nullptr);
  EXPECT_EQ(reopened.controller->getElementsOfType(VelmoraViz::COMPOUND).size(), compounds);
  EXPECT_EQ(reopened.controller->getElementsOfType(VelmoraViz::REACTION).size(), reactions);
  EXPECT_FALSE(reopened.action("&Metabolic Network", "&Import Network")->isEnabled());
  EXPECT_TRUE(menuOf(reopened.host, "&Edit")->isEnabled());
  ASSERT_EQ(reopened.controller->getAddedPages().size(), 1u);
  const tlp::node page = *reopened.controller->getAddedPages().begin();
  tlp::Graph *info = reopened.controller->getInformationGraph();
  EXPECT_EQ(info->getProperty<tlp::StringProperty>("url")->getNodeValue(page), webLink);
  // The followed page is found again, not added twice.
  reopened.controller->informationGraphLinkClicked(webLink);
  EXPECT_EQ(reopened.controller->getAddedPages().size(), 1u);
}

} // namespace

TEST_F(ControllerTest, ImportOfAModelThenProjectSaveAndReopenKeepsTheNetwork) {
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
    QFile file(notSbml);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("this is not SBML");
  }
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
    messages.messages.clear();
    EXPECT_EQ(doc.import(c.file), c.imports);
    if (c.title.isEmpty()) {
      EXPECT_TRUE(messages.messages.empty());
    } else {
      ASSERT_EQ(messages.messages.size(), 1u);
      EXPECT_EQ(messages.messages[0].first, c.title);
      for (const QString &part : c.told)
        EXPECT_TRUE(messages.messages[0].second.contains(part))
            << messages.messages[0].second.toStdString();
    }
    // One network per document: once imported, the import entry gives way.
    EXPECT_EQ(doc.action("&Metabolic Network", "&Import Network")->isEnabled(), !c.imports);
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
    for (const tlp::Graph *g : doc.root->getDescendantGraphs())
      EXPECT_FALSE(g->existAttribute("importWarnings")) << g->getName();
  }
}

// On a real display: one warning box, once the network view has been set
// up.
TEST(ControllerImport, ProblemsComeInOneWarningBoxAfterTheNetworkIsShown) {
  Document doc;
  doc.open();
  struct Box {
    QString title, text;
    QMessageBox::Icon icon;
    int wizardsBefore;
  };
  std::vector<Box> boxes;
  CancelModalDialogs wizards;
  DialogAnswerer dialogs;
  dialogs.always<QMessageBox>([&](QMessageBox *box) {
    boxes.push_back({box->windowTitle(), box->text(), box->icon(), wizards.cancelled});
    box->accept();
  });
  ASSERT_TRUE(doc.controller->importNetworkFile(modelFile("empty_containers.xml")));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].icon, QMessageBox::Warning);
  EXPECT_EQ(boxes[0].title, "Imported with problems");
  for (const char *part : {"4 problems", "line 4: ", "line 20: ", "(and 1 more)"})
    EXPECT_TRUE(boxes[0].text.contains(part)) << boxes[0].text.toStdString();
  EXPECT_EQ(boxes[0].wizardsBefore, 1);
  // The reactions without participants and the species no reaction uses
  // are in the network.
  EXPECT_EQ(doc.controller->getElementsOfType(VelmoraViz::REACTION).size(), 3u);
  EXPECT_EQ(doc.controller->getElementsOfType(VelmoraViz::COMPOUND).size(), 3u);
}

// Drags and drops onto the workspace, in turn on one document: what the
// workspace accepts, the dialogs a drop opens and the scopes it makes.
TEST_F(ControllerTest, WorkspaceAcceptsOnlyTreeDragsAndDroppedNodesMakeOneScope) {
  Document doc;
  doc.open();
  ASSERT_TRUE(doc.import(modelFile("central_metabolism.xml")));
  MetabolicNetworkGraphRoot *network = doc.controller->getMetabolicNetwork();
  QMdiArea *workspace = doc.host.workspace;
  const std::vector<tlp::node> &nodes = network->nodes();
  ASSERT_GE(nodes.size(), 2u);
  auto scopeNames = [network]() {
    std::vector<std::string> names;
    tlp::Iterator<std::string> *scopes = network->getScopesList();
    while (scopes->hasNext())
      names.push_back(scopes->next());
    delete scopes;
    return names;
  };
  auto treeDrag = [](const QByteArray &bytes) {
    auto *data = new QMimeData;
    data->setData("QStringList", bytes);
    return data;
  };
  QByteArray forged;
  {
    QDataStream stream(&forged, QIODevice::WriteOnly);
    stream << quint32(0x7fffffff);
  }

  struct Case {
    const char *name;
    QMimeData *data;
    bool enterAccepted;
    // Whether the drop is taken, and how its dialogs are answered in turn.
    bool dropTaken;
    std::vector<bool> answers;
    std::vector<std::string> scopesAfter;
  };
  auto *text = new QMimeData;
  text->setText("hello");
  const std::vector<Case> cases = {
      {"not a tree drag", text, false, false, {}, {}},
      // Bad node ids and unknown tags make no scope; no name is asked.
      {"nothing it knows",
       treeDrag(dragBytes({"Node", "not a number", "", "Node", "4294967295", "", "Graph", "1", "",
                           "Node"})),
       true, true, {}, {}},
      // The scope name is accepted, the network-view wizard that opens the
      // scope cancelled.
      {"two nodes",
       treeDrag(dragBytes({"Node", QString::number(nodes[0].id), "", "Node",
                           QString::number(nodes[1].id), ""})),
       true, true, {true, false}, {"New Scope"}},
      // A count far beyond the payload is not believed.
      {"a forged count", treeDrag(forged), true, true, {}, {"New Scope"}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<QMimeData> data(c.data);
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, data.get(), Qt::LeftButton,
                          Qt::NoModifier);
    EXPECT_EQ(doc.controller->eventFilter(workspace, &enter), c.enterAccepted);
    if (!c.enterAccepted)
      continue;
    DialogAnswer answer;
    answerModalDialogs(&answer, c.answers);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    EXPECT_EQ(doc.controller->eventFilter(workspace, &drop), c.dropTaken);
    EXPECT_EQ(answer.shown, int(c.answers.size()));
    if (!c.answers.empty())
      EXPECT_EQ(answer.proposed, "New Scope");
    EXPECT_EQ(scopeNames(), c.scopesAfter);
  }
  ScopeGraph *scope = network->getScope("New Scope");
  ASSERT_NE(scope, nullptr);
  EXPECT_TRUE(scope->isElement(nodes[0]));
  EXPECT_TRUE(scope->isElement(nodes[1]));
}

TEST_F(ControllerTest, ClosingTheControllerEmptiesTheDockThatStaysWithTheWindow) {
  HostWindow host;
  std::unique_ptr<tlp::Graph> root(tlp::newGraph());
  VelmoraVizController *controller = new VelmoraVizController();
  controller->attachMainWindow(host.facade());
  controller->setData(root.get(), tlp::DataSet());
  {
    CancelModalDialogs cancel;
    ASSERT_TRUE(controller->importNetworkFile(modelFile("central_metabolism.xml")));
  }
  VelmoraVizDockWidget *dock = controller->getDockWidget();
  EXPECT_TRUE(dock->tabWidget->isEnabled());
  QPointer<VelmoraVizDockWidget> alive(dock);
  delete controller;
  ASSERT_FALSE(alive.isNull());
  EXPECT_FALSE(dock->tabWidget->isEnabled());
  EXPECT_EQ(host.menuTitles(), QStringList({"&File", "&Windows", "&Help"}));
  // A controller never attached is deleted safely too.
  delete new VelmoraVizController();
}

TEST_F(ControllerTest, ImportStylesElementsAndReactionEdgesFromThePreferences) {
  Document doc;
  doc.open();
  ASSERT_TRUE(doc.import(modelFile("central_metabolism.xml")));
  MetabolicNetworkGraphRoot *network = doc.controller->getMetabolicNetwork();
  VelmoraVizPropertyDialog *preferences = doc.controller->getPreferencesDialog();
  ASSERT_NE(preferences, nullptr);
  tlp::Graph *root = doc.root.get();
  auto *colors = root->getProperty<tlp::ColorProperty>("viewColor");
  auto *borders = root->getProperty<tlp::ColorProperty>("viewBorderColor");
  auto *kept = root->getProperty<tlp::ColorProperty>("viewColorReal");
  auto *shapes = root->getProperty<tlp::IntegerProperty>("viewShape");
  auto *labels = root->getProperty<tlp::StringProperty>("viewLabel");
  auto *names = root->getProperty<tlp::StringProperty>("name");
  auto *sizes = root->getProperty<tlp::SizeProperty>("viewSize");
  auto *srcShape = root->getProperty<tlp::IntegerProperty>("viewSrcAnchorShape");
  auto *tgtShape = root->getProperty<tlp::IntegerProperty>("viewTgtAnchorShape");
  auto *reversible = root->getProperty<tlp::BooleanProperty>("reversible");
  const int cone = tlp::EdgeExtremityShape::Cone;

  for (const tlp::node &c : doc.controller->getElementsOfType(VelmoraViz::COMPOUND)) {
    EXPECT_EQ(colors->getNodeValue(c), tlp::Color(255, 125, 249, 255));
    EXPECT_EQ(kept->getNodeValue(c), tlp::Color(255, 125, 249, 255));
    EXPECT_EQ(shapes->getNodeValue(c), preferences->getCompoundsGlyph());
    EXPECT_EQ(labels->getNodeValue(c), names->getNodeValue(c));
    EXPECT_EQ(root->getProperty<tlp::IntegerProperty>("viewLabelPosition")->getNodeValue(c), 2);
  }
  bool sawReversible = false, sawIrreversible = false;
  for (const tlp::node &r : doc.controller->getElementsOfType(VelmoraViz::REACTION)) {
    EXPECT_EQ(colors->getNodeValue(r), tlp::Color(29, 150, 149, 255));
    EXPECT_EQ(shapes->getNodeValue(r), preferences->getReactionsGlyph());
    EXPECT_EQ(sizes->getNodeValue(r), preferences->getDefaultElementSize());
    const bool isReversible = reversible->getNodeValue(r);
    (isReversible ? sawReversible : sawIrreversible) = true;
    for (tlp::edge e : network->getInOutEdges(r)) {
      EXPECT_EQ(tgtShape->getEdgeValue(e), cone);
      if (isReversible)
        EXPECT_EQ(srcShape->getEdgeValue(e), cone);
      // Edges between two reactions do not exist: each edge has one reaction.
      const tlp::Color expected = network->target(e) == r ? tlp::Color(212, 58, 58, 255)
                                                          : tlp::Color(66, 231, 66, 255);
      EXPECT_EQ(colors->getEdgeValue(e), expected);
      EXPECT_EQ(borders->getEdgeValue(e), expected);
      EXPECT_EQ(sizes->getEdgeValue(e), preferences->getEdgeSize());
    }
  }
  EXPECT_TRUE(sawReversible);
  EXPECT_TRUE(sawIrreversible);

  // "Restore default parameters" puts back what an algorithm overwrote.
  const tlp::node someCompound = *doc.controller->getElementsOfType(VelmoraViz::COMPOUND).begin();
  sizes->setNodeValue(someCompound, tlp::Size(9, 9, 9));
  colors->setNodeValue(someCompound, tlp::Color(1, 1, 1));
  doc.action("&Metabolic Network", "Restore default parameters")->trigger();
  EXPECT_EQ(sizes->getNodeValue(someCompound), preferences->getDefaultElementSize());
  EXPECT_EQ(colors->getNodeValue(someCompound), tlp::Color(255, 125, 249, 255));
}

TEST_F(ControllerTest, AnalysisMenuOffersTheKnownPluginsOfThePreferenceLists) {
  Document doc;
  doc.open();
  ASSERT_TRUE(doc.import(modelFile("central_metabolism.xml")));
  QMenu *analysis = findAction(menuOf(doc.host, "&Metabolic Network"), "Analysis")->menu();
  ASSERT_NE(analysis, nullptr);
  QAction *measures = findAction(analysis, "Graph &measure");
  ASSERT_NE(measures, nullptr);
  QStringList entries;
  for (QAction *action : measures->menu()->actions())
    entries << action->text();
  // Tulip knows these default measures; the list order is kept.
  EXPECT_GE(entries.indexOf("Degree"), 0);
  EXPECT_LT(entries.indexOf("Betweenness Centrality"), entries.indexOf("Degree"));
  // The "&Algorithms" menu lists every registered measure.
  doc.action("&Edit", "&Advanced Mode")->setChecked(true);
  EXPECT_NE(findAction(menuOf(doc.host, "&Algorithms"), "Degree"), nullptr);
  doc.action("&Edit", "&Advanced Mode")->setChecked(false);

  // A measure lands in "viewMetric" and is mapped onto the colours.
  auto *metric = doc.root->getProperty<tlp::DoubleProperty>("viewMetric");
  auto *colors = doc.root->getProperty<tlp::ColorProperty>("viewColor");
  const tlp::node first = doc.controller->getMetabolicNetwork()->nodes().front();
  const tlp::Color before = colors->getNodeValue(first);
  findAction(measures->menu(), "Degree")->trigger();
  EXPECT_GT(metric->getNodeMax(doc.controller->getMetabolicNetwork()), 0.0);
  bool changed = false;
  for (tlp::node n : doc.controller->getMetabolicNetwork()->nodes())
    changed = changed || colors->getNodeValue(n) != before;
  EXPECT_TRUE(changed);
}

TEST_F(ControllerTest, SelectedScopeGreysTheRestAndRealColoursComeBack) {
  Document doc;
  doc.open();
  ASSERT_TRUE(doc.import(modelFile("central_metabolism.xml")));
  MetabolicNetworkGraphRoot *network = doc.controller->getMetabolicNetwork();
  MetabolicScopesTreeWidget *tree = doc.controller->getDockWidget()->scopesTreeWidget;
  auto *colors = doc.root->getProperty<tlp::ColorProperty>("viewColor");
  auto *borders = doc.root->getProperty<tlp::ColorProperty>("viewBorderColor");
  auto *kept = doc.root->getProperty<tlp::ColorProperty>("viewColorReal");
  const tlp::Color grey(192, 192, 192, 255);
  const std::vector<tlp::node> nodes = network->nodes();
  ScopeGraph *first = network->createScope("first");
  ScopeGraph *second = network->createScope("second");
  first->addNode(nodes[0], first);
  first->addNode(nodes[1], first);
  second->addNode(nodes[2], second);
  std::map<tlp::node, tlp::Color> real;
  for (tlp::node n : nodes)
    real[n] = colors->getNodeValue(n);

  auto greyOutside = [&](ScopeGraph *scope) {
    unsigned int wrong = 0;
    for (tlp::node n : nodes) {
      const bool inside = scope->isElement(n);
      if (colors->getNodeValue(n) != (inside ? real[n] : grey) || kept->getNodeValue(n) != real[n])
        ++wrong;
      if (!inside && borders->getNodeValue(n) != grey)
        ++wrong;
    }
    for (tlp::edge e : network->edges())
      if (!scope->isElement(e) && colors->getEdgeValue(e) != grey)
        ++wrong;
    return wrong;
  };

  tree->selectScope("first");
  EXPECT_EQ(doc.controller->getCurrentSelectedMetabolicScope(), first);
  EXPECT_EQ(greyOutside(first), 0u);
  tree->selectScope("second");
  EXPECT_EQ(greyOutside(second), 0u);
  EXPECT_EQ(colors->getNodeValue(nodes[0]), grey);

  // A node added to the selected scope takes its real colour at once.
  second->addNode(nodes[5], second);
  EXPECT_EQ(colors->getNodeValue(nodes[5]), real[nodes[5]]);
  // A colour set while greyed is kept.
  colors->setNodeValue(nodes[2], tlp::Color(10, 20, 30));
  EXPECT_EQ(kept->getNodeValue(nodes[2]), tlp::Color(10, 20, 30));
  real[nodes[2]] = tlp::Color(10, 20, 30);

  tree->resetScopeSelection();
  EXPECT_EQ(doc.controller->getCurrentSelectedMetabolicScope(), network);
  for (tlp::node n : nodes)
    EXPECT_EQ(colors->getNodeValue(n), real[n]);
  EXPECT_TRUE(doc.controller->getColorSynchronizer().isSynchronized());
  EXPECT_TRUE(doc.controller->getBorderColorSynchronizer().isSynchronized());

  // The selected scope is saved with the dock panel and selected again.
  tree->selectScope("first");
  tlp::DataSet state;
  tlp::Graph *graph = nullptr;
  doc.controller->getData(&graph, &state);
  const QString path = QDir(tempDir()).filePath("scoped.vvz");
  ASSERT_TRUE(vvplatform::ProjectFile::save(path, doc.root.get(), "Velmora Viz", state));
  vvplatform::ProjectContents contents;
  ASSERT_TRUE(vvplatform::ProjectFile::open(path, contents));
  Document reopened;
  reopened.root.reset(contents.graph);
  reopened.open(contents.controllerData);
  ASSERT_NE(reopened.controller->getMetabolicNetwork(), nullptr);
  EXPECT_EQ(reopened.controller->getDockWidget()->currentScopeName(), "first");
  auto *reopenedColors = reopened.root->getProperty<tlp::ColorProperty>("viewColor");
  unsigned int greyed = 0;
  for (tlp::node n : reopened.controller->getMetabolicNetwork()->nodes())
    greyed += reopenedColors->getNodeValue(n) == grey;
  EXPECT_EQ(greyed, reopened.controller->getMetabolicNetwork()->numberOfNodes() -
                        reopened.controller->getMetabolicNetwork()->getScope("first")->numberOfNodes());
}

TEST_F(ControllerTest, DatabaseMenusEditTheSearchOrderAndTheQuerierParameters) {
  Document doc;
  doc.open();
  InformationQuerrierWrapper *wrapper = doc.controller->getInformationQuerrierWrapper();
  QMenu *databases = findAction(menuOf(doc.host, "&Information"), "Database Properties")->menu();
  ASSERT_NE(databases, nullptr);
  QStringList entries;
  for (QAction *action : databases->actions())
    entries << action->text();
  EXPECT_EQ(entries,
            QStringList({"KEGG Querrier", "PublicHouseQuerrier", "", "Information source hosts..."}));
  EXPECT_EQ(menuOf(doc.host, "&Information")->actions().last()->menu(), databases);

  // The priority dialog shows the search order; emptying it and accepting
  // leaves no querier to ask; cancelling changes nothing.
  std::vector<std::string> shownSelected;
  DialogAnswerer dialogs;
  auto answerPriority = [&shownSelected, &dialogs](bool accept, bool unselectAll) {
    dialogs.expect<QDialog>([&shownSelected, accept, unselectAll](QDialog *dialog) {
      tlp::StringsListSelectionWidget *lists = dialog->findChild<tlp::StringsListSelectionWidget *>();
      if (lists == nullptr) {
        ADD_FAILURE() << "The priority dialog shows no lists";
        dialog->reject();
        return;
      }
      shownSelected = lists->getSelectedStringsList();
      if (unselectAll)
        lists->unselectAllStrings();
      accept ? dialog->accept() : dialog->reject();
    });
  };
  answerPriority(false, true);
  doc.controller->editDatabasesQueryOrder();
  EXPECT_EQ(shownSelected, std::vector<std::string>({"PublicHouseQuerrier", "KEGG Querrier"}));
  EXPECT_EQ(wrapper->getSearchOrder().size(), 2u);
  answerPriority(true, true);
  doc.controller->editDatabasesQueryOrder();
  EXPECT_TRUE(wrapper->getSearchOrder().empty());

  // Parameters: the password is masked, a changed port and user reach the
  // querier and are kept for the next sessions, the password is not.
  bool passwordMasked = false;
  std::string title;
  tlp::ParameterDialog::ExecHook previous =
      tlp::ParameterDialog::setExecHook([&](tlp::ParameterDialog &dialog) {
        title = dialog.windowTitle().toStdString();
        QLineEdit *password = qobject_cast<QLineEdit *>(dialog.editor("password"));
        passwordMasked = password != nullptr && password->echoMode() != QLineEdit::Normal;
        if (password != nullptr)
          password->setText("secret");
        if (QSpinBox *port = qobject_cast<QSpinBox *>(dialog.editor("port")))
          port->setValue(3399);
        if (QLineEdit *user = qobject_cast<QLineEdit *>(dialog.editor("user")))
          user->setText("curator");
        return int(QDialog::Accepted);
      });
  findAction(databases, "PublicHouseQuerrier")->trigger();
  tlp::ParameterDialog::setExecHook(previous);
  EXPECT_EQ(title, "PublicHouseQuerrierDatabase Parameters");
  EXPECT_TRUE(passwordMasked);
  int port = 0;
  EXPECT_TRUE(wrapper->getQuerrier("PublicHouseQuerrier")->getCurrentParameters().get("port", port));
  EXPECT_EQ(port, 3399);
  PublicHouseQuerrier nextSession;
  const tlp::DataSet kept = nextSession.getCurrentParameters();
  std::string user, password;
  EXPECT_TRUE(kept.get("port", port));
  EXPECT_EQ(port, 3399);
  EXPECT_TRUE(kept.get("user", user));
  EXPECT_EQ(user, "curator");
  EXPECT_TRUE(kept.get("password", password));
  EXPECT_EQ(password, "");
}

TEST_F(ControllerTest, PriorityListsAndTheNetworkButtonShowWhatTheyDo) {
  Document doc;
  doc.open();
  std::string undescribed = "the priority dialog did not show";
  DialogAnswerer dialogs;
  dialogs.expect<QDialog>([&undescribed](QDialog *dialog) {
    undescribed = undescribedButtons(dialog->findChild<tlp::StringsListSelectionWidget *>());
    dialog->reject();
  });
  doc.controller->editDatabasesQueryOrder();
  EXPECT_EQ(undescribed, "");
  EXPECT_EQ(undescribedButtons(doc.controller->getDockWidget()->showHideNetworkpushButton), "");
}

TEST_F(ControllerTest, ClickingATreeElementSelectsItAndShowsItsProperties) {
  Document doc;
  doc.open();
  ASSERT_TRUE(doc.import(vvtest::shippedModel()));
  doc.controller->getPreferencesDialog()->setQueryInformation(false);
  MetabolicNetworkGraphRoot *network = doc.controller->getMetabolicNetwork();
  VelmoraVizDockWidget *dock = doc.controller->getDockWidget();
  MetabolicTreeWidget *tree = dock->pathwayTreeWidget;
  auto *names = doc.root->getProperty<tlp::StringProperty>("name");
  auto *selection = doc.root->getProperty<tlp::BooleanProperty>("viewSelection");
  auto selectedNodes = [&]() {
    std::set<tlp::node> selected;
    for (tlp::node n : network->nodes())
      if (selection->getNodeValue(n))
        selected.insert(n);
    return selected;
  };
  doc.host.window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&doc.host.window));
  auto click = [tree, dock](QTreeWidgetItem *item) {
    dock->tabWidget->setCurrentIndex(0);
    ASSERT_TRUE(tree->isVisible());
    tree->scrollToItem(item);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier,
                      tree->visualItemRect(item).center());
  };

  // A pathway: its elements become the selection, its properties are shown.
  QTreeWidgetItem *pathwayItem = tree->topLevelItem(0);
  ASSERT_EQ(pathwayItem->type(), int(TulipGraphTreeItem::ItemType));
  const QString pathwayName = pathwayItem->text(0);
  tlp::Graph *pathway = network->getCluster(pathwayName.toStdString());
  ASSERT_NE(pathway, nullptr);
  click(pathwayItem);
  EXPECT_EQ(selectedNodes(), std::set<tlp::node>(pathway->nodes().begin(), pathway->nodes().end()));
  EXPECT_EQ(dock->tabWidget->currentWidget(), dock->elementPropertiesTabWidget);
  EXPECT_EQ(dock->propertiesWidget->label->text(), "Pathway : " + pathwayName);

  // A compound under it: the selection becomes that compound alone.
  tree->topLevelItem(0)->setExpanded(true);
  QTreeWidgetItem *compoundItem = nullptr;
  for (int i = 0; i < tree->topLevelItem(0)->childCount() && compoundItem == nullptr; ++i)
    if (tree->topLevelItem(0)->child(i)->text(2) == "Compound")
      compoundItem = tree->topLevelItem(0)->child(i);
  ASSERT_NE(compoundItem, nullptr);
  const tlp::node compound = static_cast<TulipNodeTreeItem *>(compoundItem)->getNode();
  dock->tabWidget->setCurrentIndex(0);
  click(compoundItem);
  EXPECT_EQ(selectedNodes(), std::set<tlp::node>{compound});
  EXPECT_EQ(dock->tabWidget->currentWidget(), dock->elementPropertiesTabWidget);
  EXPECT_EQ(dock->propertiesWidget->label->text(),
            "Compound : " + QString::fromStdString(names->getNodeValue(compound)));

  // "Show properties" of a pathway's context menu shows it the same way.
  dock->tabWidget->setCurrentIndex(0);
  tree->computeContextMenuAction(tree->topLevelItem(1), tree->getShowPropertiesAction());
  EXPECT_EQ(dock->tabWidget->currentWidget(), dock->elementPropertiesTabWidget);
  EXPECT_EQ(dock->propertiesWidget->label->text(), "Pathway : " + tree->topLevelItem(1)->text(0));
}

namespace {
// The user's information-source hosts, put back as they were when it goes.
struct KeptHostSettings {
  using Getter = std::string (*)();
  std::vector<std::pair<const char *, std::string>> values;
  KeptHostSettings() {
    const std::vector<std::pair<const char *, Getter>> keys = {
        {InformationSourcesSettings::PUBLIC_HOUSE_HOST, &InformationSourcesSettings::publicHouseHost},
        {InformationSourcesSettings::KEGG_SOAP_HOST, &InformationSourcesSettings::keggSoapHost},
        {InformationSourcesSettings::KEGG_WEB_HOST, &InformationSourcesSettings::keggWebHost},
        {InformationSourcesSettings::BIOCYC_HOST, &InformationSourcesSettings::biocycHost}};
    for (const auto &key : keys)
      values.emplace_back(key.first, key.second());
  }
  ~KeptHostSettings() {
    for (const auto &value : values)
      InformationSourcesSettings::setValue(value.first, value.second);
  }
};
} // namespace

TEST_F(ControllerTest, InformationSourceHostsAreSetBesideTheLoginsAndKeptInTheUserSettings) {
  KeptHostSettings kept;
  InformationSourcesSettings::setValue(InformationSourcesSettings::PUBLIC_HOUSE_HOST, "old.test");
  InformationSourcesSettings::setValue(InformationSourcesSettings::BIOCYC_HOST, "biocyc.test");
  Document doc;
  doc.open();
  QMenu *databases = findAction(menuOf(doc.host, "&Information"), "Database Properties")->menu();
  QAction *hosts = findAction(databases, "Information source hosts...");
  ASSERT_NE(hosts, nullptr);
  QStringList shown;
  DialogAnswerer dialogs;
  auto answer = [&shown, &dialogs](const QStringList &typed, bool accept) {
    dialogs.expect<InformationSourcesDialog>([&shown, typed, accept](InformationSourcesDialog *dialog) {
      EXPECT_EQ(dialog->windowTitle(), "Information source hosts");
      shown.clear();
      int i = 0;
      for (const char *key : {InformationSourcesSettings::PUBLIC_HOUSE_HOST,
                              InformationSourcesSettings::KEGG_SOAP_HOST,
                              InformationSourcesSettings::KEGG_WEB_HOST,
                              InformationSourcesSettings::BIOCYC_HOST}) {
        shown << dialog->field(key)->text();
        dialog->field(key)->setText(typed.value(i++));
      }
      accept ? dialog->accept() : dialog->reject();
    });
  };
  answer({"127.0.0.1", " soap.test:8080 ", "web.test", ""}, true);
  hosts->trigger();
  EXPECT_EQ(shown, QStringList({"old.test", "", "", "biocyc.test"}));
  EXPECT_EQ(InformationSourcesSettings::publicHouseHost(), "127.0.0.1");
  EXPECT_EQ(InformationSourcesSettings::keggSoapHost(), "soap.test:8080");
  EXPECT_EQ(InformationSourcesSettings::keggWebHost(), "web.test");
  EXPECT_EQ(InformationSourcesSettings::biocycHost(), "");
  // The queriers use the new hosts at once.
  InformationQuerrierWrapper *wrapper = doc.controller->getInformationQuerrierWrapper();
  std::string host;
  EXPECT_TRUE(wrapper->getQuerrier("PublicHouseQuerrier")->getCurrentParameters().get("host", host));
  EXPECT_EQ(host, "127.0.0.1");
  auto *kegg = dynamic_cast<KeggDataBaseQuerrier *>(wrapper->getQuerrier("KEGG Querrier"));
  ASSERT_NE(kegg, nullptr);
  EXPECT_EQ(kegg->getEndpoint().rfind("http://soap.test:8080/", 0), 0u) << kegg->getEndpoint();
  EXPECT_EQ(kegg->getEntryPagePrefix().rfind("http://web.test/", 0), 0u);

  // Cancelling changes nothing.
  answer({"other.test", "", "", ""}, false);
  hosts->trigger();
  EXPECT_EQ(shown, QStringList({"127.0.0.1", "soap.test:8080", "web.test", ""}));
  EXPECT_EQ(InformationSourcesSettings::publicHouseHost(), "127.0.0.1");
}

TEST_F(ControllerTest, DockPanelShowsElementsInteractorAndViewWidgetsAndFiltersBothTrees) {
  Document doc;
  doc.open();
  ASSERT_TRUE(doc.import(modelFile("central_metabolism.xml")));
  VelmoraVizDockWidget *dock = doc.controller->getDockWidget();
  auto *names = doc.root->getProperty<tlp::StringProperty>("name");
  const tlp::node reaction = *doc.controller->getElementsOfType(VelmoraViz::REACTION).begin();
  const tlp::node compound = *doc.controller->getElementsOfType(VelmoraViz::COMPOUND).begin();
  doc.controller->getPreferencesDialog()->setQueryInformation(false);
  doc.controller->elementSelected(reaction.id, true);
  EXPECT_EQ(dock->tabWidget->currentWidget(), dock->elementPropertiesTabWidget);
  EXPECT_EQ(dock->propertiesWidget->label->text(),
            "Reaction : " + QString::fromStdString(names->getNodeValue(reaction)));
  EXPECT_EQ(dock->propertiesWidget->getNodeListedProperties(),
            vectorStringtoQStringList(doc.controller->getPreferencesDialog()->getReactionProperties()));
  doc.controller->elementSelected(compound.id, true);
  EXPECT_EQ(dock->propertiesWidget->label->text(),
            "Compound : " + QString::fromStdString(names->getNodeValue(compound)));
  // Edges and unknown nodes are ignored.
  dock->tabWidget->setCurrentIndex(0);
  doc.controller->elementSelected(0, false);
  doc.controller->elementSelected(4000000, true);
  EXPECT_EQ(dock->tabWidget->currentIndex(), 0);

  // One interactor widget at a time; the label stands in for a missing one.
  QLayout *interactorPage = dock->interactorConfigurationWidgetTab->layout();
  doc.controller->changeInteractorWidget(nullptr);
  ASSERT_EQ(interactorPage->count(), 1);
  EXPECT_EQ(interactorPage->itemAt(0)->widget(), dock->noInteractorConfigurationLabel());
  QLabel own("interactor settings");
  doc.controller->changeInteractorWidget(&own);
  ASSERT_EQ(interactorPage->count(), 1);
  EXPECT_EQ(interactorPage->itemAt(0)->widget(), &own);
  EXPECT_TRUE(dock->noInteractorConfigurationLabel()->isHidden());
  dock->setInteractorConfigurationWidget(nullptr);

  // Filters reach both trees: switching a radio button off changes nothing.
  auto visibleItems = [](QTreeWidget *tree) {
    int count = 0;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
      count += !(*it)->isHidden();
    return count;
  };
  ScopeGraph *scope = doc.controller->getMetabolicNetwork()->createScope("s");
  scope->addNode(compound, scope);
  ASSERT_TRUE(vvtest::settle());
  const int pathwayItems = visibleItems(dock->pathwayTreeWidget);
  const int scopeItems = visibleItems(dock->scopesTreeWidget);
  dock->selectedElementsRadioButton->setChecked(true);
  QMetaObject::invokeMethod(dock->allElementsRadioButton, "clicked", Q_ARG(bool, false));
  EXPECT_EQ(visibleItems(dock->pathwayTreeWidget), pathwayItems);
  dock->displayCompoundsCheckBox->click();
  EXPECT_FALSE(dock->displayCompoundsCheckBox->isChecked());
  ASSERT_TRUE(vvtest::settle());
  EXPECT_LT(visibleItems(dock->pathwayTreeWidget), pathwayItems);
  EXPECT_LT(visibleItems(dock->scopesTreeWidget), scopeItems);
}

TEST_F(ControllerTest, CompoundSearchOffersOnlyCompoundsAndSelectsWhatItFinds) {
  Document doc;
  doc.open();
  // Its first compound and first reaction have names of their own.
  ASSERT_TRUE(doc.import(modelFile("notes_level2.xml")));
  auto *names = doc.root->getProperty<tlp::StringProperty>("name");
  auto *selection = doc.root->getProperty<tlp::BooleanProperty>("viewSelection");
  const tlp::node reaction = *doc.controller->getElementsOfType(VelmoraViz::REACTION).begin();
  const tlp::node compound = *doc.controller->getElementsOfType(VelmoraViz::COMPOUND).begin();
  selection->setAllNodeValue(false);
  int foundReaction = -1, foundCompound = -1;
  unsigned int searched = 0;
  DialogAnswerer dialogs;
  dialogs.expect<tlp::FindSelectionWidget>([&](tlp::FindSelectionWidget *dialog) {
    EXPECT_EQ(dialog->propertyName(), "name");
    dialog->setOperator(tlp::FindSelectionWidget::EQUAL);
    dialog->setValue(QString::fromStdString(names->getNodeValue(reaction)));
    foundReaction = dialog->find();
    dialog->setValue(QString::fromStdString(names->getNodeValue(compound)));
    dialog->accept();
    foundCompound = dialog->getNbItemsFound();
  });
  doc.action("&Edit", "Compounds")->trigger();
  EXPECT_EQ(foundReaction, 0);
  EXPECT_EQ(foundCompound, 1);
  for (tlp::node n : doc.controller->getMetabolicNetwork()->nodes())
    if (selection->getNodeValue(n))
      ++searched;
  EXPECT_EQ(searched, 1u);
  EXPECT_TRUE(selection->getNodeValue(compound));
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
  EXPECT_FALSE(reopened.state().exists("metabolicNetworkRoot"));
}

// Played to its second time point, saved, reopened: the Data Player shows
// the time point whose sizes the nodes kept.
TEST_F(ControllerTest, AReopenedProjectShowsTheDataPlayerOnTheTimePointItsNodesShow) {
  const QString path = QDir(tempDir()).filePath("played.vvz");
  std::vector<tlp::Size> played;
  std::vector<tlp::node> nodes;
  {
    Document doc;
    doc.open();
    ASSERT_TRUE(doc.import(vvtest::shippedModel()));
    MetabolicNetworkGraphRoot *network = doc.controller->getMetabolicNetwork();
    tlp::DoubleProperty first(doc.root.get()), second(doc.root.get());
    std::set<tlp::node> members;
    double value = 0;
    for (tlp::node n : network->nodes()) {
      members.insert(n);
      first.setNodeValue(n, 0);
      second.setNodeValue(n, ++value);
    }
    doc.controller->getDataSetsManager()->createDataSet("series", members,
                                                        {{"t1", &first}, {"t2", &second}});
    DataSetWidget *tab = doc.controller->getDockWidget()->dataSetsWidget;
    tab->dataSetsTreeWidget->selectDataset("series");
    DynamicGraphController *player = tab->dynamicGraphControllerWidget;
    ASSERT_NE(player->getGraph(), nullptr);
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
    ASSERT_NE(played.front(), played.back());
    ASSERT_TRUE(doc.save(path, doc.state()));
  }
  Document reopened;
  ASSERT_TRUE(reopened.openProject(path));
  DynamicGraphController *player =
      reopened.controller->getDockWidget()->dataSetsWidget->dynamicGraphControllerWidget;
  ASSERT_NE(player->getGraph(), nullptr);
  EXPECT_EQ(player->currentPropertyNameLabel->text(), "t2");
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
  for (const QString &line : QString::fromUtf8(file.readAll()).split('\n')) {
    if (line.trimmed().isEmpty() || line.trimmed().startsWith('#'))
      continue;
    if (header.isEmpty())
      header = line.trimmed().split(',');
    else
      listed.insert(line.section(',', 0, 0).trimmed().toStdString());
  }
  ASSERT_GE(header.size(), 3);
  ASSERT_FALSE(listed.empty());

  QString help;
  bool helpInView = false;
  tlp::ParameterDialog::ExecHook previous =
      tlp::ParameterDialog::setExecHook([&](tlp::ParameterDialog &dialog) {
        dialog.show();
        if (auto *label = dialog.findChild<QLabel *>("file::filename:help")) {
          help = label->text();
          helpInView = label->isVisible();
        }
        QWidget *editor = dialog.editor("file::filename");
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
  tlp::Graph *dataSet = manager->getDataSetGraph("central_metabolism_timecourse.csv");
  ASSERT_NE(dataSet, nullptr);
  // Every element of the file names an element of the shipped model.
  std::set<std::string> loaded;
  auto *ids = doc.root->getProperty<tlp::StringProperty>("id");
  for (tlp::node n : dataSet->nodes())
    loaded.insert(ids->getNodeValue(n));
  EXPECT_EQ(loaded, listed);
  std::vector<std::string> timePoints;
  for (tlp::DoubleProperty *property : manager->getDatasetProperties(dataSet))
    timePoints.push_back(property->getName());
  std::vector<std::string> named;
  for (int i = 1; i < header.size(); ++i)
    named.push_back(header[i].toStdString());
  EXPECT_EQ(timePoints, named);
}

namespace {

// The state with the value under the path of nested DataSets replaced.
tlp::DataSet withValue(const tlp::DataSet &state, const std::vector<std::string> &path,
                       const std::function<void(tlp::DataSet &)> &change) {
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
  Document doc;
  doc.open();
  ASSERT_TRUE(doc.import(vvtest::shippedModel()));
  MetabolicNetworkGraphRoot *network = doc.controller->getMetabolicNetwork();
  ScopeGraph *scope = network->createScope("my scope");
  ASSERT_NE(scope, nullptr);
  scope->addNode(network->nodes()[0], scope);
  doc.controller->informationGraphLinkClicked(webLink);
  const tlp::DataSet state = doc.state();
  const int elements = int(doc.controller->getElementsGraph()->getId());
  const std::vector<std::string> networkPath = {"metabolicNetworkRoot", "NetworkGraph"};

  const std::vector<DamagedIds> cases = {
      {"elements graph naming nothing",
       [](const tlp::DataSet &st, const Document &) {
         return withValue(st, {}, [](tlp::DataSet &d) { d.set("elementsGraph", 999999); });
       },
       "Project not fully restored", "metabolic network", false, true},
      {"elements graph naming the root",
       [](const tlp::DataSet &st, const Document &) {
         return withValue(st, {}, [](tlp::DataSet &d) { d.set("elementsGraph", 0); });
       },
       "Project not fully restored", "elements", false, true},
      {"information graph naming the elements graph",
       [elements](const tlp::DataSet &st, const Document &) {
         return withValue(st, {}, [elements](tlp::DataSet &d) { d.set("informationGraph", elements); });
       },
       "Project not fully restored", "information", true, false},
      {"working graph naming nothing",
       [](const tlp::DataSet &st, const Document &) {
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
         std::vector<std::string> scopePath = networkPath;
         scopePath.push_back("scopes");
         scopePath.push_back("my scope");
         return withValue(st, scopePath, [](tlp::DataSet &d) { d.set("scope", 424242); });
       },
       "Project not fully restored", "my scope", true, true},
      {"followed page naming no page",
       [](const tlp::DataSet &st, const Document &) {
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
    if (messages.messages.size() != 1u)
      continue;
    EXPECT_EQ(messages.messages[0].first.toStdString(), c.title);
    EXPECT_TRUE(messages.messages[0].second.contains(c.mentions))
        << messages.messages[0].second.toStdString();
    VelmoraVizController *controller = reopened.controller.get();
    // The document's graphs are three distinct graphs right under its root.
    std::set<tlp::Graph *> parts = {controller->getElementsGraph(),
                                    controller->getInformationGraph(), controller->getTemporaryGraph()};
    EXPECT_EQ(parts.size(), 3u);
    for (tlp::Graph *part : parts)
      EXPECT_EQ(part != nullptr ? part->getSuperGraph() : nullptr, reopened.root.get());
    EXPECT_EQ(controller->getMetabolicNetwork() != nullptr, c.networkKept);
    EXPECT_EQ(reopened.action("&Metabolic Network", "&Import Network")->isEnabled(), !c.networkKept);
    EXPECT_EQ(controller->getAddedPages().size(), c.pagesKept ? 1u : 0u);
    if (c.networkKept) {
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
  const std::vector<tlp::node> nodes = network->nodes();
  for (size_t k = 0; k < nodes.size(); k += 2) {
    members.insert(nodes[k]);
    values.setNodeValue(nodes[k], double(k));
  }
  doc.controller->getDataSetsManager()->createDataSet("series", members, {{"t1", &values}});
  const tlp::node gone = nodes[1];
  network->delNode(gone, network);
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
  EXPECT_FALSE(reopened.root->isElement(gone));
  EXPECT_TRUE(reopened.controller->getDataSetsManager()->isDataSet("series"));
}

TEST_F(ControllerTest, AcceptedPreferencesRebuildTheAnalysisMenuAloneRejectedOnesChangeNothing) {
  Document doc;
  doc.open();
  ASSERT_TRUE(doc.import(vvtest::shippedModel()));
  QMenu *analysis = findAction(menuOf(doc.host, "&Metabolic Network"), "Analysis")->menu();
  ASSERT_NE(analysis, nullptr);
  const int menus = analysis->findChildren<QMenu *>().size();
  ASSERT_GT(menus, 0);
  VelmoraVizPropertyDialog *preferences = doc.controller->getPreferencesDialog();
  auto *sizes = doc.root->getProperty<tlp::SizeProperty>("viewSize");
  const tlp::node first = doc.controller->getMetabolicNetwork()->nodes().front();

  // Accepted: the new default size reaches the network, the menu is built anew.
  preferences->setDefaultElementSize(tlp::Size(3, 3, 3));
  for (int i = 0; i < 3; ++i) {
    DialogAnswer accepted;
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

TEST_F(ControllerTest, AnalysisRunOnTheSelectedScopeKeepsTheRestAndAdvancedModeAsksParameters) {
  Document doc;
  doc.open();
  ASSERT_TRUE(doc.import(vvtest::shippedModel()));
  MetabolicNetworkGraphRoot *network = doc.controller->getMetabolicNetwork();
  const std::vector<tlp::node> nodes = network->nodes();
  ASSERT_GE(nodes.size(), 3u);
  ScopeGraph *scope = network->createScope("part");
  scope->addNode(nodes[0], scope);
  doc.controller->getDockWidget()->scopesTreeWidget->selectScope("part");
  ASSERT_EQ(doc.controller->getCurrentSelectedMetabolicScope(), scope);

  auto *selection = doc.root->getProperty<tlp::BooleanProperty>("viewSelection");
  selection->setAllNodeValue(false);
  selection->setNodeValue(nodes[1], true);
  selection->setNodeValue(nodes[2], true);
  // A spanning forest selects every node of the scope.
  QAction select(QStringLiteral("Spanning Forest"), nullptr);
  int asked = 0;
  tlp::ParameterDialog::ExecHook previous =
      tlp::ParameterDialog::setExecHook([&asked](tlp::ParameterDialog &) {
        ++asked;
        return int(QDialog::Accepted);
      });
  doc.controller->changeSelection(&select);
  EXPECT_EQ(asked, 0);
  EXPECT_TRUE(selection->getNodeValue(nodes[0]));
  // Outside the scope the selection stays as it was.
  EXPECT_TRUE(selection->getNodeValue(nodes[1]));
  EXPECT_TRUE(selection->getNodeValue(nodes[2]));

  doc.action("&Edit", "&Advanced Mode")->setChecked(true);
  selection->setNodeValue(nodes[0], false);
  doc.controller->changeSelection(&select);
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(selection->getNodeValue(nodes[0]));
  EXPECT_TRUE(selection->getNodeValue(nodes[1]));
  doc.action("&Edit", "&Advanced Mode")->setChecked(false);
  tlp::ParameterDialog::setExecHook(previous);
}

// Tree rows dropped onto the workspace, in turn on one document; what names
// nothing of the document is left aside.
TEST_F(ControllerTest, WorkspaceDropsOfPathwaysScopesAndDataSetsOpenTheirWizards) {
  Document doc;
  doc.open();
  ASSERT_TRUE(doc.import(vvtest::shippedModel()));
  MetabolicNetworkGraphRoot *network = doc.controller->getMetabolicNetwork();
  tlp::Iterator<std::string> *clusters = network->clusterList();
  ASSERT_TRUE(clusters->hasNext());
  const std::string pathway = clusters->next();
  delete clusters;
  DataSetsManager *dataSets = doc.controller->getDataSetsManager();
  tlp::DoubleProperty samples(doc.root.get());
  const std::vector<tlp::node> nodes = network->nodes();
  samples.setNodeValue(nodes[0], 2.0);
  dataSets->createDataSet("measures", {nodes[0]}, {{"t0", &samples}});
  ASSERT_NE(dataSets->getDataSetGraph("measures"), nullptr);

  struct Case {
    const char *name;
    std::vector<QStringList> dropped;
    // The dialogs the drop opens, answered in turn (the first one's line
    // edit proposes the name of a new scope, when it has one).
    std::vector<bool> answers;
    QString proposed;
  };
  const std::vector<Case> cases = {
      // Pathways make one new scope holding them, shown through the network
      // wizard (cancelled).
      {"pathways",
       {QStringList({"Cluster", QString::fromStdString(pathway)}),
        QStringList({"Cluster", "no such pathway"})},
       {true, false},
       "New View"},
      // A scope is shown again through the wizard.
      {"scopes", {QStringList({"Scope", "no such scope"}), QStringList({"Scope", "New View"})},
       {false}, ""},
      // A data set opens the data-set view wizard.
      {"data sets",
       {QStringList({"DataSet", "no such data set"}), QStringList({"DataSet", "measures"})},
       {false}, ""},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    DialogAnswer answers;
    answerModalDialogs(&answers, c.answers);
    doc.controller->dropElements(c.dropped);
    EXPECT_EQ(answers.shown, int(c.answers.size()));
    EXPECT_EQ(answers.proposed, c.proposed);
  }
  ASSERT_TRUE(network->existScope("New View"));
  EXPECT_TRUE(network->getScope("New View")->isCluster(pathway));
  EXPECT_EQ(network->getScope("no such scope"), nullptr);
}

TEST_F(ControllerTest, RenamingTheCurrentScopeKeepsItGreyedAndObservedOnce) {
  Document doc;
  doc.open();
  ASSERT_TRUE(doc.import(vvtest::shippedModel()));
  MetabolicNetworkGraphRoot *network = doc.controller->getMetabolicNetwork();
  const std::vector<tlp::node> nodes = network->nodes();
  ScopeGraph *first = network->createScope("first");
  first->addNode(nodes[0], first);
  ScopeGraph *second = network->createScope("second");
  second->addNode(nodes[1], second);
  MetabolicScopesTreeWidget *tree = doc.controller->getDockWidget()->scopesTreeWidget;
  const unsigned int unobserved = first->countObservers();
  tree->selectScope("first");
  ASSERT_EQ(first->countObservers(), unobserved + 1);

  // The rename dialog gets the new name.
  DialogAnswerer dialogs;
  dialogs.expect<QDialog>(typeText("renamed"));
  QList<QTreeWidgetItem *> items = tree->findItems("first", Qt::MatchExactly, 0);
  ASSERT_EQ(items.size(), 1);
  tree->renameItem(items.front());
  ASSERT_TRUE(network->existScope("renamed"));
  EXPECT_EQ(doc.controller->getCurrentSelectedMetabolicScope(), first);
  EXPECT_EQ(first->countObservers(), unobserved + 1);

  // Another scope selected: the renamed one is no longer observed.
  tree->selectScope("second");
  EXPECT_EQ(first->countObservers(), unobserved);
  // Its changes no longer grey anything anew: the outside of "second" stays grey.
  auto *colors = doc.root->getProperty<tlp::ColorProperty>("viewColor");
  EXPECT_EQ(colors->getNodeValue(nodes[0]), tlp::Color(192, 192, 192, 255));
}
