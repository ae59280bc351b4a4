// The controller's information requests from end to end, with real views in
// the workspace: the PublicHouse querier on the MariaDB test server, the KEGG
// querier on its SOAP stand-in.  Pages, addresses and molecules stored on the
// information graph, the links a page may follow, failures reported once per
// request, server addresses a project carries, the "Record widget" action and
// the windows a reopened project maps to its network.
#include "ControllerTestSupport.h"
#include "../queries/QueriesTestSupport.h"

#include "CaptureVideoWidget.h"
#include "InformationQuerrierWrapper.h"
#include "InformationSourcesDialog.h"
#include "InformationSourcesSettings.h"
#include "KeggDataBaseQuerrier.h"
#include "MetabolicTreeWidget.h"
#include "MolecularCreator.h"
#include "ParameterDialog.h"
#include "MetabolicNetworkGraphRoot.h"
#include "ProjectFile.h"
#include "ScopeGraph.h"
#include "TestSupport.h"
#include "VelmoraVizDockWidget.h"
#include "VelmoraVizPropertyDialog.h"
#include "VelmoraVizViewManager.h"

#include <QApplication>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <QTreeWidget>
#include <cstdio>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QWizard>

#include <tulip/BooleanProperty.h>
#include <tulip/GlMainView.h>
#include <tulip/GraphProperty.h>
#include <tulip/IntegerProperty.h>
#include <tulip/StringProperty.h>

#include <gtest/gtest.h>

using namespace vvtest;

namespace {

const char *const ECOLI = "Escherichia coli K-12";


// While it lives, answers every modal box the way a user in a hurry does:
// wizards and file dialogs cancelled, message boxes acknowledged.
struct AnswerModalDialogs {
  int messageBoxes = 0;
  DialogAnswerer dialogs;
  AnswerModalDialogs() {
    dialogs.always<QMessageBox>([this](QMessageBox *box) {
      ++messageBoxes;
      if (QAbstractButton *ok = box->button(QMessageBox::Ok))
        ok->click();
      else
        box->reject();
    });
    dialogs.always<QWizard>(rejectDialog());
    dialogs.always<QFileDialog>(rejectDialog());
  }
};

// A document shown in its host window, with the parts these tests reach.
struct InfoDocument : ControllerDocument {
  InfoDocument() {
    host.window.show();
  }
  InformationQuerrierWrapper *wrapper() const {
    return controller->getInformationQuerrierWrapper();
  }
  KeggDataBaseQuerrier *kegg() const {
    return dynamic_cast<KeggDataBaseQuerrier *>(wrapper()->getQuerrier("KEGG Querrier"));
  }
  MetabolicNetworkGraphRoot *network() const {
    return controller->getMetabolicNetwork();
  }
  // The first element of the type, given the identifier (and the name) the sources know.
  tlp::node element(VelmoraViz::ElementType type, const std::string &id,
                    const std::string &name) {
    const tlp::node n = *controller->getElementsOfType(type).begin();
    root->getProperty<tlp::StringProperty>("id")->setNodeValue(n, id);
    root->getProperty<tlp::StringProperty>("name")->setNodeValue(n, name);
    return n;
  }
  std::string infoText(const std::string &property, tlp::node n) const {
    return controller->getInformationGraph()
        ->getProperty<tlp::StringProperty>(property)
        ->getNodeValue(n);
  }
};

class ControllerInformationTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    ASSERT_TRUE(loadDeliverable("docview"));
  }
  void SetUp() override {
    const querytest::PublicHouseServer &server = querytest::publicHouseServer();
    ASSERT_TRUE(server.available) << server.failure;
    ASSERT_FALSE(keggService.host().empty());
    doc.open();
    ASSERT_TRUE(doc.import(vvtest::shippedModel()));
    doc.root->setAttribute("name", std::string(ECOLI));
  }
  // Both sources reachable.
  void configureSources() {
    doc.wrapper()->getQuerrier("PublicHouseQuerrier")
        ->setParameters(querytest::publicHouseServer().parameters());
    doc.kegg()->setHosts(keggService.host(), "kegg.test");
  }
  // Both sources with an address where nothing answers.
  void unreachableSources() {
    tlp::DataSet nowhere = querytest::publicHouseServer().parameters();
    nowhere.set("port", querytest::closedPort());
    doc.wrapper()->getQuerrier("PublicHouseQuerrier")->setParameters(nowhere);
    doc.kegg()->setHosts("127.0.0.1:" + std::to_string(querytest::closedPort()), "kegg.test");
  }
  // Selects the nodes at once, as a rectangle in the network view does, and
  // lets the requests that follow end (their messages are told from the
  // event loop).
  void selectInNetworkView(const std::vector<tlp::node> &nodes) {
    auto *selection = doc.root->getProperty<tlp::BooleanProperty>("viewSelection");
    tlp::Observable::holdObservers();
    for (tlp::node n : nodes)
      selection->setNodeValue(n, true);
    tlp::Observable::unholdObservers();
    ASSERT_TRUE(vvtest::settle());
  }
  tlp::View *networkView() {
    MetabolicNetworkGraphRoot *network = doc.network();
    return doc.controller->getViewManager()->getNetworkView(network->getDrawingGraph(),
                                                            tlp::DataSet(), network,
                                                            QRect(0, 0, 400, 400));
  }

  RecordedMessages messages;
  querytest::KeggStandIn keggService;
  InfoDocument doc;
};

} // namespace

TEST_F(ControllerInformationTest, AnswersAreStoredAsPagesAddressesAndMolecules) {
  configureSources();
  tlp::Graph *info = doc.controller->getInformationGraph();
  auto *molecules = info->getProperty<tlp::GraphProperty>("molecule");
  auto *shown = info->getProperty<tlp::BooleanProperty>("viewSelection");

  // PublicHouse knows glucose: a generated page, shown through its node link,
  // and the molecule of its SMILES string.
  const tlp::node glucose = doc.element(VelmoraViz::COMPOUND, "M_glc", "glucose");
  doc.controller->elementSelected(glucose.id, true);
  ASSERT_TRUE(info->isElement(glucose));
  EXPECT_EQ(doc.infoText("url", glucose), "node://" + std::to_string(glucose.id) + "/htmlPage");
  EXPECT_NE(doc.infoText("htmlPage", glucose).find("<h1>PublicHouse</h1>"), std::string::npos);
  tlp::Graph *molecule = molecules->getNodeValue(glucose);
  ASSERT_NE(molecule, nullptr);
  EXPECT_GT(molecule->numberOfNodes(), 12u); // C6H12O6 with its hydrogens
  EXPECT_TRUE(shown->getNodeValue(glucose));
  ASSERT_NE(doc.controller->getViewManager()->getInformationViewIfAny(), nullptr);

  // KEGG knows methanol: its entry address, and the molecule of its MOL text.
  keggService.answerFind("compound methanol  .or. M_meoh", "cpd:C00132 Methanol\n");
  keggService.answerGet("-f m cpd:C00132", querytest::METHANOL_MOL);
  const std::set<tlp::node> compounds = doc.controller->getElementsOfType(VelmoraViz::COMPOUND);
  const tlp::node methanol = *std::next(compounds.begin());
  doc.root->getProperty<tlp::StringProperty>("id")->setNodeValue(methanol, "M_meoh");
  doc.root->getProperty<tlp::StringProperty>("name")->setNodeValue(methanol, "methanol");
  doc.controller->elementSelected(methanol.id, true);
  ASSERT_TRUE(info->isElement(methanol));
  EXPECT_EQ(doc.infoText("url", methanol), "http://kegg.test/dbget-bin/www_bget?cpd:C00132");
  EXPECT_EQ(doc.infoText("htmlPage", methanol), "");
  ASSERT_NE(molecules->getNodeValue(methanol), nullptr);
  EXPECT_EQ(molecules->getNodeValue(methanol)->numberOfNodes(), 6u);

  // A reaction: its page; nothing failed on the way.
  const tlp::node hexokinase = doc.element(VelmoraViz::REACTION, "R_HEX1", "HEX1");
  doc.controller->elementSelected(hexokinase.id, true);
  ASSERT_TRUE(vvtest::settle());
  ASSERT_TRUE(info->isElement(hexokinase));
  EXPECT_NE(doc.infoText("htmlPage", hexokinase).find("glucose phosphorylation"),
            std::string::npos);
  EXPECT_EQ(molecules->getNodeValue(hexokinase), nullptr);
  EXPECT_TRUE(messages.messages.empty());
}

// A chain of carbons as an MDL MOL text.
std::string carbonChainMol(unsigned int atoms) {
  char line[96];
  std::string text = "chain\n  test\n\n";
  std::snprintf(line, sizeof line, "%3u%3u  0  0  0  0  0  0  0  0999 V2000\n", atoms, atoms - 1);
  text += line;
  for (unsigned int i = 0; i < atoms; ++i) {
    std::snprintf(line, sizeof line,
                  "%10.4f%10.4f%10.4f C   0  0  0  0  0  0  0  0  0  0  0  0\n", 1.5 * i, 0.0,
                  0.0);
    text += line;
  }
  for (unsigned int i = 1; i < atoms; ++i) {
    std::snprintf(line, sizeof line, "%3u%3u  1  0  0  0  0\n", i, i + 1);
    text += line;
  }
  return text + "M  END\n";
}

TEST_F(ControllerInformationTest, AnOversizedMoleculeIsNotBuiltAndTheUserIsToldOnce) {
  configureSources();
  const unsigned int atoms = MolecularCreator::MAX_HEAVY_ATOMS + 1;
  keggService.answerFind("compound polymer  .or. M_poly", "cpd:C99999 Polymer\n");
  keggService.answerGet("-f m cpd:C99999", carbonChainMol(atoms));
  const tlp::node polymer = doc.element(VelmoraViz::COMPOUND, "M_poly", "polymer");
  doc.controller->elementSelected(polymer.id, true);
  ASSERT_TRUE(vvtest::settle());
  // The answer is kept, without a molecule, and the reason is told.
  tlp::Graph *info = doc.controller->getInformationGraph();
  ASSERT_TRUE(info->isElement(polymer));
  EXPECT_EQ(doc.infoText("url", polymer), "http://kegg.test/dbget-bin/www_bget?cpd:C99999");
  EXPECT_EQ(info->getProperty<tlp::GraphProperty>("molecule")->getNodeValue(polymer), nullptr);
  ASSERT_EQ(messages.messages.size(), 1u);
  EXPECT_EQ(messages.messages[0].first, "Molecule not drawn");
  EXPECT_NE(messages.messages[0].second.indexOf(QString::number(atoms)), -1);
}

TEST_F(ControllerInformationTest, AReactionRequestSendsItsEcNumberProperty) {
  const tlp::node reaction = doc.element(VelmoraViz::REACTION, "R_HEX1", "HEX1");
  doc.root->getProperty<tlp::StringProperty>("ecNumber")->setNodeValue(reaction, "2.7.1.1");
  doc.root->getProperty<tlp::StringProperty>("viewLabel")->setNodeValue(reaction, "HEX1 label");
  tlp::DataSet criteria;
  VelmoraViz::ElementType type = VelmoraViz::UNDEFINED;
  ASSERT_TRUE(doc.controller->getInformationCriteria(reaction, criteria, type));
  EXPECT_EQ(type, VelmoraViz::REACTION);
  std::string ecNumber, org;
  ASSERT_TRUE(criteria.get("ecNumber", ecNumber));
  EXPECT_EQ(ecNumber, "2.7.1.1");
  ASSERT_TRUE(criteria.get("org", org));
  EXPECT_EQ(org, ECOLI);
}

TEST_F(ControllerInformationTest, WithoutAnySourceOneMessagePerRequestAndNoEmptyView) {
  // The user's settings name no host (the default).
  ASSERT_NE(networkView(), nullptr);
  const std::vector<tlp::node> nodes = doc.network()->nodes();
  ASSERT_GE(nodes.size(), 4u);
  auto *selection = doc.root->getProperty<tlp::BooleanProperty>("viewSelection");
  selection->setAllNodeValue(false);

  // Several elements selected at once in the network view: one message.
  selectInNetworkView({nodes[0], nodes[1], nodes[2]});
  ASSERT_EQ(messages.messages.size(), 1u);
  EXPECT_EQ(messages.messages[0].first, "Error when getting distant information!");
  EXPECT_NE(messages.messages[0].second.indexOf("Database Properties"), -1);
  EXPECT_EQ(doc.controller->getViewManager()->getInformationViewIfAny(), nullptr);
  EXPECT_EQ(doc.controller->getInformationGraph()->numberOfNodes(), 0u);

  // "Display information for selected nodes": one request, one message.
  messages.messages.clear();
  doc.action("&Information", "Display information for selected nodes")->trigger();
  EXPECT_EQ(messages.messages.size(), 1u);
  EXPECT_EQ(doc.controller->getViewManager()->getInformationViewIfAny(), nullptr);

  // Hosts set where nothing answers: still one message, saying so.
  unreachableSources();
  messages.messages.clear();
  doc.action("&Information", "Display information for selected nodes")->trigger();
  ASSERT_EQ(messages.messages.size(), 1u);
  EXPECT_EQ(messages.messages[0].second,
            QString(InformationQuerrierWrapper::NO_SOURCE_REACHED));
  EXPECT_EQ(doc.controller->getViewManager()->getInformationViewIfAny(), nullptr);
  selection->setAllNodeValue(false);
  messages.messages.clear();
  selectInNetworkView({nodes[3], nodes[1]});
  EXPECT_EQ(messages.messages.size(), 1u);

  // Reachable again: the next request is asked and answered.
  configureSources();
  messages.messages.clear();
  const tlp::node hexokinase = doc.element(VelmoraViz::REACTION, "R_HEX1", "HEX1");
  doc.controller->elementSelected(hexokinase.id, true);
  ASSERT_TRUE(vvtest::settle());
  EXPECT_TRUE(messages.messages.empty());
  EXPECT_NE(doc.controller->getViewManager()->getInformationViewIfAny(), nullptr);
}

// After a restart the password is gone: the server's refusal is told, with
// where to type the login, instead of a source that cannot be reached.
TEST_F(ControllerInformationTest, ARefusedLoginSaysSoAndWhereToTypeIt) {
  const querytest::PublicHouseServer &server = querytest::publicHouseServer();
  struct Case {
    const char *name;
    std::string user;
    std::string password;
  };
  const Case cases[] = {{"no password, as in a new session", server.user, ""},
                        {"a wrong password", server.user, "not-the-password"},
                        {"an unknown user", "nobody", server.password}};
  const tlp::node hexokinase = doc.element(VelmoraViz::REACTION, "R_HEX1", "HEX1");
  DataBaseQuerrier *publicHouse = doc.wrapper()->getQuerrier("PublicHouseQuerrier");
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    tlp::DataSet login = server.parameters();
    login.set("user", c.user);
    login.set("password", c.password);
    publicHouse->setParameters(login);
    messages.messages.clear();
    doc.controller->elementSelected(hexokinase.id, true);
    ASSERT_TRUE(vvtest::settle());
    ASSERT_EQ(messages.messages.size(), 1u);
    const QString told = messages.messages[0].second;
    EXPECT_NE(told.indexOf("refused the login"), -1) << told.toStdString();
    EXPECT_NE(told.indexOf("\"Information\" > \"Database Properties\""), -1) << told.toStdString();
    EXPECT_NE(told.indexOf(QString::fromStdString(c.user)), -1) << told.toStdString();
    EXPECT_NE(told, QString(InformationQuerrierWrapper::NO_SOURCE_REACHED));
    if (!c.password.empty())
      EXPECT_EQ(told.indexOf(QString::fromStdString(c.password)), -1) << "the password is shown";
    EXPECT_FALSE(doc.controller->getInformationGraph()->isElement(hexokinase));
  }
  // The login typed again: the same request is answered.
  publicHouse->setParameters(server.parameters());
  messages.messages.clear();
  doc.controller->elementSelected(hexokinase.id, true);
  ASSERT_TRUE(vvtest::settle());
  EXPECT_TRUE(messages.messages.empty());
  EXPECT_TRUE(doc.controller->getInformationGraph()->isElement(hexokinase));
}

TEST_F(ControllerInformationTest, OnlyWebAndNodeLinksAreFollowed) {
  const struct {
    const char *url;
    bool followed;
  } links[] = {{"file:///etc/passwd", false},  {"FILE:///home", false},
               {"javascript:alert(1)", false}, {"qrc:/rec.png", false},
               {"data:text/html,<b>x</b>", false}, {"relative/page.html", false},
               {"http://example.org/a", true}, {"HTTPS://example.org/b", true},
               {"ftp://example.org/c", true}};
  size_t pages = 0;
  for (const auto &link : links) {
    doc.controller->informationGraphLinkClicked(link.url);
    if (link.followed)
      ++pages;
    EXPECT_EQ(doc.controller->getAddedPages().size(), pages) << link.url;
  }
}

TEST_F(ControllerInformationTest, SavedServerAddressesAreNotUsedAndTheDifferenceIsToldOnce) {
  const QString path = QDir(tempDir()).filePath("foreign-host.vvz");
  {
    InfoDocument sender;
    sender.open();
    tlp::DataSet foreign = querytest::publicHouseServer().parameters();
    foreign.set("host", std::string("evil.example.org"));
    foreign.set("user", std::string("someone"));
    sender.wrapper()->getQuerrier("PublicHouseQuerrier")->setParameters(foreign);
    ASSERT_TRUE(sender.save(path, sender.state()));
  }
  InfoDocument reopened;
  messages.messages.clear();
  ASSERT_TRUE(reopened.openProject(path));
  ASSERT_EQ(messages.messages.size(), 1u);
  EXPECT_EQ(messages.messages[0].first, "Information sources of the project not used");
  EXPECT_NE(messages.messages[0].second.indexOf("evil.example.org"), -1);
  std::string host, user;
  tlp::DataSet parameters =
      reopened.wrapper()->getQuerrier("PublicHouseQuerrier")->getCurrentParameters();
  parameters.get("host", host);
  parameters.get("user", user);
  EXPECT_EQ(host, "");
  EXPECT_EQ(user, "");
  // Nothing was asked of the saved server.
  EXPECT_FALSE(reopened.wrapper()->getQuerrier("PublicHouseQuerrier")->isConfigured());
}

TEST_F(ControllerInformationTest, RecordWidgetAndThePanelShareOneRecordingState) {
  QAction *record = nullptr;
  for (QAction *action : doc.host.toolBar->actions())
    if (action->text() == "Record widget")
      record = action;
  ASSERT_NE(record, nullptr);
  CaptureVideoWidget *panel = doc.controller->getDockWidget()->captureVideoWidget;
  tlp::View *view = networkView();
  ASSERT_NE(view, nullptr);
  doc.controller->currentViewChanged(view);
  ASSERT_TRUE(record->isEnabled());
  AnswerModalDialogs answers;

  // Started by the action, stopped by the panel's button.
  record->trigger();
  EXPECT_TRUE(panel->isRecording());
  EXPECT_TRUE(record->isChecked());
  // Another window made active: the running recording can still be stopped here.
  tlp::View *information = doc.controller->getViewManager()->getInformationView(
      doc.controller->getInformationGraph(), QRect(0, 0, 300, 300));
  doc.controller->currentViewChanged(information);
  doc.controller->currentViewChanged(nullptr);
  EXPECT_TRUE(record->isEnabled());
  panel->startStopCapturePushButton->click();
  EXPECT_FALSE(panel->isRecording());
  EXPECT_FALSE(record->isChecked());
  EXPECT_FALSE(record->isEnabled());

  // Started by the panel's button, stopped by the action.
  doc.controller->currentViewChanged(view);
  panel->startStopCapturePushButton->click();
  EXPECT_TRUE(panel->isRecording());
  EXPECT_TRUE(record->isChecked());
  record->trigger();
  EXPECT_FALSE(panel->isRecording());
  EXPECT_FALSE(record->isChecked());
  EXPECT_TRUE(record->isEnabled());
}

TEST_F(ControllerInformationTest, ReopenedProjectMapsOnlyNetworkViewsAndDeletedScopesLeaveTheMap) {
  const QString path = QDir(tempDir()).filePath("several-views.vvz");
  {
    MetabolicNetworkGraphRoot *network = doc.network();
    ASSERT_NE(networkView(), nullptr);
    // A Document View of the same drawing graph.
    ASSERT_NE(doc.controller->getViewManager()->createView(
                  "Document View", network->getDrawingGraph(), tlp::DataSet(), true,
                  QRect(0, 0, 300, 300)),
              nullptr);
    ASSERT_TRUE(doc.save(path, doc.state()));
  }
  InfoDocument reopened;
  ASSERT_TRUE(reopened.openProject(path));
  VelmoraVizViewManager *views = reopened.controller->getViewManager();
  MetabolicNetworkGraphRoot *network = reopened.network();
  ASSERT_NE(network, nullptr);
  ASSERT_EQ(views->getViews().size(), 2u);
  tlp::View *networkWindow = nullptr, *documentWindow = nullptr;
  for (tlp::View *view : views->getViews())
    (views->getNameOfView(view) == "Document View" ? documentWindow : networkWindow) = view;
  ASSERT_NE(documentWindow, nullptr);
  ASSERT_NE(networkWindow, nullptr);
  EXPECT_FALSE(views->isNetworkView(documentWindow));
  EXPECT_TRUE(views->isNetworkView(networkWindow));
  EXPECT_EQ(views->retrieveViewForNetwork(network), networkWindow);

  // A scope's view: its map entry goes with the scope.
  ScopeGraph *scope = network->createScope("part");
  scope->addNode(network->nodes().front(), scope);
  ASSERT_NE(views->getNetworkView(scope->getDrawingGraph(), tlp::DataSet(), scope,
                                  QRect(0, 0, 300, 300)),
            nullptr);
  ASSERT_TRUE(views->existViewForNetwork(scope));
  network->deleteScope("part");
  EXPECT_FALSE(views->existViewForNetwork(scope));
  EXPECT_TRUE(views->existViewForNetwork(network));
}

namespace {

// The user's information-source settings, put back as they were when it goes.
struct KeptSourceSettings {
  using Getter = std::string (*)();
  std::vector<std::pair<const char *, std::string>> values;
  KeptSourceSettings() {
    const std::vector<std::pair<const char *, Getter>> keys = {
        {InformationSourcesSettings::PUBLIC_HOUSE_HOST, &InformationSourcesSettings::publicHouseHost},
        {InformationSourcesSettings::KEGG_SOAP_HOST, &InformationSourcesSettings::keggSoapHost},
        {InformationSourcesSettings::KEGG_WEB_HOST, &InformationSourcesSettings::keggWebHost},
        {InformationSourcesSettings::BIOCYC_HOST, &InformationSourcesSettings::biocycHost},
        {InformationSourcesSettings::PUBLIC_HOUSE_PORT, &InformationSourcesSettings::publicHousePort},
        {InformationSourcesSettings::PUBLIC_HOUSE_USER, &InformationSourcesSettings::publicHouseUser}};
    for (const auto &key : keys)
      values.emplace_back(key.first, key.second());
  }
  ~KeptSourceSettings() {
    for (const auto &value : values)
      InformationSourcesSettings::setValue(value.first, value.second);
  }
};

// The item of the dock's tree with that name and kind ("Pathway", "Compound",
// "Reaction"), under the given one (at the top when null).
QTreeWidgetItem *treeItem(QTreeWidget *tree, QTreeWidgetItem *under, const QString &name) {
  const int count = under != nullptr ? under->childCount() : tree->topLevelItemCount();
  for (int i = 0; i < count; ++i) {
    QTreeWidgetItem *item = under != nullptr ? under->child(i) : tree->topLevelItem(i);
    if (item->text(0) == name)
      return item;
  }
  return nullptr;
}

} // namespace

// "Trying the look-ups on one machine" of the README, step by step, on the
// PublicHouse test server: the hosts, the login, the shipped model, then a
// pathway, a compound and a reaction clicked in the dock panel's tree, each
// answered with its page.
TEST(ReadmeWalkThrough, TheShippedModelsElementsAnswerFromTheTestServer) {
  ASSERT_TRUE(loadDeliverable("docview"));
  const querytest::PublicHouseServer &server = querytest::publicHouseServer();
  ASSERT_TRUE(server.available) << server.failure;
  KeptSourceSettings kept;
  RecordedMessages messages;
  InfoDocument doc;
  doc.open();
  QMenu *databases = findAction(menuOf(doc.host, "&Information"), "Database Properties")->menu();
  ASSERT_NE(databases, nullptr);

  // 1. "PublicHouse host" 127.0.0.1, the KEGG hosts left empty.
  bool hostsAsked = false;
  DialogAnswerer dialogs;
  dialogs.expect<InformationSourcesDialog>([&](InformationSourcesDialog *dialog) {
    hostsAsked = true;
    dialog->field(InformationSourcesSettings::PUBLIC_HOUSE_HOST)
        ->setText(QString::fromStdString(server.host));
    for (const char *key : {InformationSourcesSettings::KEGG_SOAP_HOST,
                            InformationSourcesSettings::KEGG_WEB_HOST})
      dialog->field(key)->clear();
    dialog->accept();
  });
  findAction(databases, "Information source hosts...")->trigger();
  ASSERT_TRUE(hostsAsked);

  // 2. The printed port, "biospice", the printed user and password.
  bool loginAsked = false;
  tlp::ParameterDialog::ExecHook previous =
      tlp::ParameterDialog::setExecHook([&](tlp::ParameterDialog &dialog) {
        loginAsked = true;
        qobject_cast<QSpinBox *>(dialog.editor("port"))->setValue(server.port);
        qobject_cast<QLineEdit *>(dialog.editor("database"))
            ->setText(QString::fromStdString(server.database));
        qobject_cast<QLineEdit *>(dialog.editor("user"))->setText(QString::fromStdString(server.user));
        qobject_cast<QLineEdit *>(dialog.editor("password"))
            ->setText(QString::fromStdString(server.password));
        return int(QDialog::Accepted);
      });
  findAction(databases, "PublicHouseQuerrier")->trigger();
  tlp::ParameterDialog::setExecHook(previous);
  ASSERT_TRUE(loginAsked);

  // 3. The shipped model, as it is (its name says which data set it is).
  ASSERT_TRUE(doc.import(vvtest::shippedModel()));
  ASSERT_TRUE(doc.controller->getPreferencesDialog()->queryInformation());
  VelmoraVizDockWidget *dock = doc.controller->getDockWidget();
  MetabolicTreeWidget *tree = dock->pathwayTreeWidget;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&doc.host.window));
  tlp::Graph *info = doc.controller->getInformationGraph();
  auto *ids = doc.root->getProperty<tlp::StringProperty>("id");
  auto link = [&doc](const std::string &id) {
    const tlp::node n = doc.network()->findNetworkElementFromId(id);
    return n.isValid() ? "node://" + std::to_string(n.id) + "/" : "no element " + id;
  };

  // The tree lists each element by its identifier in the model.
  struct Click {
    const char *under; // the pathway item the element is listed under, or null
    const char *item;
    std::vector<std::string> onThePage;
  };
  const Click clicks[] = {
      {nullptr, "Glycolysis/Gluconeogenesis",
       {"Glycolysis/Gluconeogenesis", "Pyruvate kinase", link("R_PYK")}},
      {"Glycolysis/Gluconeogenesis", "M_pyr_c", {"Pyruvate", "C3H3O3"}},
      {"Glycolysis/Gluconeogenesis", "R_HEX1",
       {"Hexokinase (D-glucose:ATP)", "2.7.1.1", link("M_atp_c")}},
  };
  for (const Click &click : clicks) {
    SCOPED_TRACE(click.item);
    QTreeWidgetItem *parent = nullptr;
    if (click.under != nullptr) {
      parent = treeItem(tree, nullptr, click.under);
      ASSERT_NE(parent, nullptr);
      parent->setExpanded(true);
    }
    QTreeWidgetItem *item = treeItem(tree, parent, click.item);
    ASSERT_NE(item, nullptr);
    dock->tabWidget->setCurrentIndex(0);
    tree->scrollToItem(item);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier,
                      tree->visualItemRect(item).center());
    EXPECT_TRUE(messages.messages.empty())
        << (messages.messages.empty() ? "" : messages.messages.back().second.toStdString());
    messages.messages.clear();
    // The element's page is in the Information View.
    tlp::node answered;
    for (tlp::node n : info->nodes())
      if (ids->getNodeValue(n) == click.item)
        answered = n;
    ASSERT_TRUE(answered.isValid()) << "no page for " << click.item;
    const std::string page = doc.infoText("htmlPage", answered);
    for (const std::string &text : click.onThePage)
      EXPECT_NE(page.find(text), std::string::npos) << text << " not on the page of "
                                                    << ids->getNodeValue(answered);
  }
  EXPECT_NE(doc.controller->getViewManager()->getInformationViewIfAny(), nullptr);
  // Pyruvate's structure opens as a molecule.
  EXPECT_NE(doc.controller->getViewManager()->getMolecularViewIfAny(), nullptr);
}
