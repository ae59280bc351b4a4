// The controller's menus as the user works them: the styling an import
// takes from the preferences and "Restore default parameters", the
// "Analysis" and "&Algorithms" menus, and the information sources' menus
// (search order, querier parameters, hosts).
#include "ControllerScenario.h"
#include "ControllerTestSupport.h"
#include "DialogAnswerer.h"

#include "InformationQuerrierWrapper.h"
#include "InformationSourcesDialog.h"
#include "InformationSourcesSettings.h"
#include "KeggDataBaseQuerrier.h"
#include "MetabolicNetworkGraphRoot.h"
#include "ParameterDialog.h"
#include "PublicHouseQuerrier.h"
#include "TestSupport.h"
#include "VelmoraVizDockWidget.h"
#include "VelmoraVizPropertyDialog.h"

#include <QDialog>
#include <QLineEdit>
#include <QSpinBox>

#include <tulip/BooleanProperty.h>
#include <tulip/ColorProperty.h>
#include <tulip/DoubleProperty.h>
#include <tulip/IntegerProperty.h>
#include <tulip/SizeProperty.h>
#include <tulip/StringProperty.h>
#include <tulip/StringsListSelectionWidget.h>
#include <tulip/TulipViewSettings.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace vvtest;

namespace {

using Document = ControllerDocument;

// Every test builds its own document, works the controller through menu actions or direct calls,
// and reads the result back from graph properties, the querier wrapper or the stored settings. The
// inherited fixture records failure boxes for the length of a test, so none waits for a click. A
// call that opens a dialog returns only once that dialog is closed, which is why each test
// registers its answers before it triggers the action.
class ControllerMenusTest : public ControllerScenario {};

} // namespace

TEST_F(ControllerMenusTest, ImportStylesElementsAndReactionEdgesFromThePreferences) {
  Document doc;
  doc.open();
  ASSERT_TRUE(doc.import(modelFile("central_metabolism.xml")));
  MetabolicNetworkGraphRoot *network = doc.controller->getMetabolicNetwork();
  VelmoraVizPropertyDialog *preferences = doc.controller->getPreferencesDialog();
  ASSERT_NE(preferences, nullptr);
  tlp::Graph *root = doc.root.get();
  // getProperty creates a property that does not exist yet, so these pointers need no null check;
  // a property the import did not style would show up as default values in the checks below.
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
  // Both kinds of reaction must turn up in the model, otherwise the checks that depend on
  // reversibility would pass without having run.
  bool sawReversible = false, sawIrreversible = false;
  for (const tlp::node &r : doc.controller->getElementsOfType(VelmoraViz::REACTION)) {
    EXPECT_EQ(colors->getNodeValue(r), tlp::Color(29, 150, 149, 255));
    EXPECT_EQ(shapes->getNodeValue(r), preferences->getReactionsGlyph());
    EXPECT_EQ(sizes->getNodeValue(r), preferences->getDefaultElementSize());
    // The conditional below yields one of the two flags as an lvalue, so each reaction marks the
    // kind it belongs to.
    const bool isReversible = reversible->getNodeValue(r);
    (isReversible ? sawReversible : sawIrreversible) = true;
    for (tlp::edge e : network->getInOutEdges(r)) {
      // The target end has a cone on every edge of a reaction; the source end is checked only for
      // reversible reactions.
      EXPECT_EQ(tgtShape->getEdgeValue(e), cone);
      if (isReversible)
        EXPECT_EQ(srcShape->getEdgeValue(e), cone);
      // Edges between two reactions do not exist: each edge has one reaction.
      const tlp::Color expected = network->target(e) == r ? tlp::Color(212, 58, 58, 255)
                                                          : tlp::Color(66, 231, 66, 255);
      // The colour depends on the direction seen from the reaction: an edge from a compound to r
      // has r as its target and expects (212, 58, 58), an edge from r to a compound expects (66,
      // 231, 66). The border must have the same colour as the edge itself.
      EXPECT_EQ(colors->getEdgeValue(e), expected);
      EXPECT_EQ(borders->getEdgeValue(e), expected);
      EXPECT_EQ(sizes->getEdgeValue(e), preferences->getEdgeSize());
    }
  }
  EXPECT_TRUE(sawReversible);
  EXPECT_TRUE(sawIrreversible);

  // "Restore default parameters" puts back what an algorithm overwrote.
  const tlp::node someCompound = *doc.controller->getElementsOfType(VelmoraViz::COMPOUND).begin();
  // Both values are written straight into the properties, past the preferences. The colour becomes
  // (1, 1, 1, 255), which differs from the compound colour (255, 125, 249, 255), so the check
  // after the action passes only if the action rewrote it.
  sizes->setNodeValue(someCompound, tlp::Size(9, 9, 9));
  colors->setNodeValue(someCompound, tlp::Color(1, 1, 1));
  doc.action("&Metabolic Network", "Restore default parameters")->trigger();
  EXPECT_EQ(sizes->getNodeValue(someCompound), preferences->getDefaultElementSize());
  EXPECT_EQ(colors->getNodeValue(someCompound), tlp::Color(255, 125, 249, 255));
}

TEST_F(ControllerMenusTest, AnalysisMenuOffersTheKnownPluginsOfThePreferenceLists) {
  Document doc;
  doc.open();
  ASSERT_TRUE(doc.import(modelFile("central_metabolism.xml")));
  QMenu *analysis = findAction(menuOf(doc.host, "&Metabolic Network"), "Analysis")->menu();
  ASSERT_NE(analysis, nullptr);
  // findAction also descends into sub-menus, so the search starts at "Analysis" to keep entries of
  // other menus out of it.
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
  // menuOf gives null for a missing menu and findAction hands null on, so an absent "&Algorithms"
  // menu fails this check instead of crashing the test.
  EXPECT_NE(findAction(menuOf(doc.host, "&Algorithms"), "Degree"), nullptr);
  // The measure below is triggered with the advanced mode off again, so "Analysis" has to work
  // without it.
  doc.action("&Edit", "&Advanced Mode")->setChecked(false);

  // A measure lands in "viewMetric" and is mapped onto the colours.
  auto *metric = doc.root->getProperty<tlp::DoubleProperty>("viewMetric");
  auto *colors = doc.root->getProperty<tlp::ColorProperty>("viewColor");
  const tlp::node first = doc.controller->getMetabolicNetwork()->nodes().front();
  const tlp::Color before = colors->getNodeValue(first);
  findAction(measures->menu(), "Degree")->trigger();
  // A double property starts at 0, so a maximum above 0 over the network's nodes shows that the
  // measure wrote its results here.
  EXPECT_GT(metric->getNodeMax(doc.controller->getMetabolicNetwork()), 0.0);
  bool changed = false;
  for (tlp::node n : doc.controller->getMetabolicNetwork()->nodes())
    changed = changed || colors->getNodeValue(n) != before;
  EXPECT_TRUE(changed);
}

TEST_F(ControllerMenusTest, DatabaseMenusEditTheSearchOrderAndTheQuerierParameters) {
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
  // The menu pointers are compared, so this holds only while the database menu is the last entry
  // of "&Information".
  EXPECT_EQ(menuOf(doc.host, "&Information")->actions().last()->menu(), databases);

  // The priority dialog shows the search order; emptying it and accepting
  // leaves no querier to ask; cancelling changes nothing.
  std::vector<std::string> shownSelected;
  // Declared after shownSelected and therefore destroyed before it, so no pending answer outlives
  // the vector it writes to.
  DialogAnswerer dialogs;
  // Each call registers the answer for one dialog. The two flags are captured by value because the
  // parameters are gone when the dialog shows; shownSelected is captured by reference so the test
  // can read it afterwards.
  auto answerPriority = [&shownSelected, &dialogs](bool accept, bool unselectAll) {
    dialogs.expect<QDialog>([&shownSelected, accept, unselectAll](QDialog *dialog) {
      tlp::StringsListSelectionWidget *lists = dialog->findChild<tlp::StringsListSelectionWidget *>();
      if (lists == nullptr) {
        ADD_FAILURE() << "The priority dialog shows no lists";
        // The dialog must be closed on this path too, or the call that opened it would not return.
        dialog->reject();
        return;
      }
      // Read before anything is unselected, so it holds the order the dialog offered and not the
      // edited one.
      shownSelected = lists->getSelectedStringsList();
      if (unselectAll)
        lists->unselectAllStrings();
      accept ? dialog->accept() : dialog->reject();
    });
  };
  // The lists are emptied and then the dialog is rejected, so the two queriers still counted below
  // show that the edit was dropped.
  answerPriority(false, true);
  doc.controller->editDatabasesQueryOrder();
  // The search order puts PublicHouseQuerrier first, while the menu above lists the KEGG querier
  // first: the two orders are separate.
  EXPECT_EQ(shownSelected, std::vector<std::string>({"PublicHouseQuerrier", "KEGG Querrier"}));
  EXPECT_EQ(wrapper->getSearchOrder().size(), 2u);
  answerPriority(true, true);
  doc.controller->editDatabasesQueryOrder();
  EXPECT_TRUE(wrapper->getSearchOrder().empty());

  // Parameters: the password is masked, a changed port and user reach the
  // querier and are kept for the next sessions, the password is not.
  bool passwordMasked = false;
  std::string title;
  // The hook runs in place of the dialog's own loop: it fills the editors and returns the result
  // the dialog would have given. It captures locals of this test by reference, so the previous
  // hook has to be put back before they go out of scope.
  tlp::ParameterDialog::ExecHook previous =
      tlp::ParameterDialog::setExecHook([&](tlp::ParameterDialog &dialog) {
        title = dialog.windowTitle().toStdString();
        // The cast gives null when the editor is missing or is not a line edit; passwordMasked
        // then stays false and the check after the trigger fails.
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
  // get reports whether the key was found; the port starts at 0, so it cannot pass for the 3399
  // typed in the dialog.
  EXPECT_TRUE(wrapper->getQuerrier("PublicHouseQuerrier")->getCurrentParameters().get("port", port));
  EXPECT_EQ(port, 3399);
  // A second querier shares no object with the wrapper's one, so the values it reports must come
  // from what was stored.
  PublicHouseQuerrier nextSession;
  const tlp::DataSet kept = nextSession.getCurrentParameters();
  std::string user, password;
  // port still holds 3399 from the first read, so the result of get is what shows that the key was
  // found this time.
  EXPECT_TRUE(kept.get("port", port));
  EXPECT_EQ(port, 3399);
  EXPECT_TRUE(kept.get("user", user));
  EXPECT_EQ(user, "curator");
  // The key must still exist, but with an empty value: "secret" was typed and must not come back.
  EXPECT_TRUE(kept.get("password", password));
  EXPECT_EQ(password, "");
}

TEST_F(ControllerMenusTest, PriorityListsAndTheNetworkButtonShowWhatTheyDo) {
  Document doc;
  doc.open();
  // The starting text is not empty, so if the dialog never opens the comparison with "" fails and
  // prints this reason.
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

namespace {
// The user's information-source hosts, put back as they were when it goes.
struct KeptHostSettings {
  using Getter = std::string (*)();
  // Pairs of settings key and the value read at construction. The key pointers are stored as they
  // are, while the values are copied and so survive later changes to the settings.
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
  // Being a destructor, this also runs when a failed ASSERT leaves the test early.
  ~KeptHostSettings() {
    for (const auto &value : values)
      InformationSourcesSettings::setValue(value.first, value.second);
  }
};
} // namespace

TEST_F(ControllerMenusTest, InformationSourceHostsAreSetBesideTheLoginsAndKeptInTheUserSettings) {
  // Must come before the first setValue, or it would keep the test's own hosts. As the first local
  // it is destroyed last, after the document and its controller are gone.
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
  // typed is copied into the handler because the caller's list is a temporary that is gone when
  // the dialog opens. Its entries follow the order of the keys in the loop.
  auto answer = [&shown, &dialogs](const QStringList &typed, bool accept) {
    dialogs.expect<InformationSourcesDialog>([&shown, typed, accept](InformationSourcesDialog *dialog) {
      EXPECT_EQ(dialog->windowTitle(), "Information source hosts");
      shown.clear();
      int i = 0;
      for (const char *key : {InformationSourcesSettings::PUBLIC_HOUSE_HOST,
                              InformationSourcesSettings::KEGG_SOAP_HOST,
                              InformationSourcesSettings::KEGG_WEB_HOST,
                              InformationSourcesSettings::BIOCYC_HOST}) {
        // The old text is recorded before it is overwritten. The index moves along with the keys:
        // at i = 1 the KEGG SOAP field receives the second typed entry.
        shown << dialog->field(key)->text();
        dialog->field(key)->setText(typed.value(i++));
      }
      accept ? dialog->accept() : dialog->reject();
    });
  };
  // The blanks around the second host must be trimmed when it is stored, and the empty last entry
  // must replace "biocyc.test" rather than be ignored.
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
  // The wrapper hands out queriers through a common type; the endpoint and the page prefix are
  // read from the KEGG class, hence the cast.
  auto *kegg = dynamic_cast<KeggDataBaseQuerrier *>(wrapper->getQuerrier("KEGG Querrier"));
  ASSERT_NE(kegg, nullptr);
  // rfind with position 0 can match only at the start of the string, so a result of 0 means
  // "begins with". The slash that ends the prefix makes sure the host and port stop there.
  EXPECT_EQ(kegg->getEndpoint().rfind("http://soap.test:8080/", 0), 0u) << kegg->getEndpoint();
  EXPECT_EQ(kegg->getEntryPagePrefix().rfind("http://web.test/", 0), 0u);

  // Cancelling changes nothing.
  answer({"other.test", "", "", ""}, false);
  hosts->trigger();
  // The second opening shows what the first one stored, with the blanks gone; "other.test" was
  // typed after this was recorded and then dropped by the rejection.
  EXPECT_EQ(shown, QStringList({"127.0.0.1", "soap.test:8080", "web.test", ""}));
  EXPECT_EQ(InformationSourcesSettings::publicHouseHost(), "127.0.0.1");
}
