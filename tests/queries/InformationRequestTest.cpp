// One information request from end to end through the wrapper and its two
// registered queriers: PublicHouse on the MariaDB test server, KEGG on a
// SOAP stand-in; search order, choice dialog, record, page or address,
// molecule, progress and failures.
#include "InformationTestSupport.h"
#include "QueriesTestSupport.h"
#include "DialogAnswerer.h"

#include <QApplication>
#include <QListWidget>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "KeggDataBaseQuerrier.h"
#include "QueryResult.h"
#include "SingleListSelectionDialog.h"

using querytest::NetworkWrapper;
using querytest::RecordingProgress;
using querytest::SmallNetwork;
using ::testing::HasSubstr;
using Strings = std::vector<std::string>;

namespace {


// A null argument leaves its key out altogether, which changes the query: with a name only, KEGG
// is asked without the ".or." part. The organism has to have more than one word for PublicHouse to
// search.
tlp::DataSet criteria(const char *name, const char *id) {
  tlp::DataSet set;
  set.set("org", std::string("Escherichia coli K-12"));
  if (name)
    set.set("name", std::string(name));
  if (id)
    set.set("id", std::string(id));
  return set;
}

// What the choice dialog showed, and how it was answered.
struct DialogAnswer {
  // Stays false when the dialog never opened, so a test can tell that apart from a dialog without
  // entries.
  bool shown = false;
  QStringList entries;
  QString nameRow, idRow;
  bool nameRowVisible = false, idRowVisible = false;
};

// Answers the next "Multiple Results" dialog: selects the entry of the given
// row (none when row < 0), then accepts or rejects it.
void answerNextDialog(vvtest::DialogAnswerer &dialogs, DialogAnswer &answer, int row, bool accept) {
  // Has to be called before the request that opens the dialog. The answer is captured by reference
  // and must live until that request has returned, while row and accept are copied.
  dialogs.expect<SingleListSelectionDialog>([&answer, row, accept](SingleListSelectionDialog *dialog) {
    answer.shown = true;
    for (int i = 0; i < dialog->listWidget->count(); ++i)
      answer.entries << dialog->listWidget->item(i)->text();
    for (QLabel *label : dialog->findChildren<QLabel *>()) {
      // The rows are recognised by the search texts they show, so a test that searches for another
      // name or id has to add it here, or its row is never recorded.
      if (label->text() == "twin" || label->text() == "glycolysis") {
        answer.nameRow = label->text();
        // Asks whether the label would be seen with the dialog shown, which does not depend on the
        // dialog really being on screen.
        answer.nameRowVisible = label->isVisibleTo(dialog);
      }
      if (label->text() == "R_TWIN") {
        answer.idRow = label->text();
        answer.idRowVisible = label->isVisibleTo(dialog);
      }
    }
    if (row >= 0)
      dialog->listWidget->setCurrentRow(row);
    // Comes last, since the list and the labels have to be read while the dialog is still open.
    accept ? dialog->accept() : dialog->reject();
  });
}

// Both queriers are pointed at test servers, and every request goes through one wrapper. The
// wrapper keeps its state between requests of a test, including the last error and the search
// order.
class RequestTest : public ::testing::Test {
protected:
  void SetUp() override {
    const querytest::PublicHouseServer &server = querytest::publicHouseServer();
    // A test server that is not available makes the tests fail with its reason instead of skipping
    // them.
    ASSERT_TRUE(server.available) << server.failure;
    ASSERT_FALSE(kegg.host().empty());
    wrapper.network = net.network.get();
    wrapper.getQuerrier("PublicHouseQuerrier")->setParameters(server.parameters());
    // The cast is needed because setHosts belongs to the KEGG class and not to the type
    // getQuerrier returns.
    auto *keggQuerrier = dynamic_cast<KeggDataBaseQuerrier *>(wrapper.getQuerrier("KEGG Querrier"));
    ASSERT_NE(keggQuerrier, nullptr);
    keggQuerrier->setHosts(kegg.host(), "kegg.test");
  }
  // Clears the record and the recorded progress first, so that each call is judged by its own
  // output even when a test makes several.
  bool request(VelmoraViz::ElementType type, const tlp::DataSet &c) {
    result = tlp::DataSet();
    progress.events.clear();
    return wrapper.getInformation(type, c, result, net.root.get(), &progress);
  }
  std::string text(const std::string &key) {
    std::string value;
    // A missing key is reported under its name and the test goes on with an empty string.
    EXPECT_TRUE(QueryResult::read(result, key, value)) << key;
    return value;
  }

  querytest::KeggStandIn kegg;
  SmallNetwork net;
  NetworkWrapper wrapper;
  RecordingProgress progress;
  tlp::DataSet result;
  vvtest::DialogAnswerer dialogs;
};

} // namespace

TEST_F(RequestTest, RegistersPublicHouseThenKegg) {
  NetworkWrapper fresh;
  // The list of names and the search order are separate: KEGG comes first in the one and
  // PublicHouse in the other, and only the second decides who is asked first.
  EXPECT_EQ((Strings{"KEGG Querrier", "PublicHouseQuerrier"}), fresh.getAllQuerrierNames());
  EXPECT_EQ((Strings{"PublicHouseQuerrier", "KEGG Querrier"}), fresh.getSearchOrder());
  EXPECT_EQ(nullptr, fresh.getQuerrier("BiocycQuerrier"));
  EXPECT_EQ(2u, fresh.getAllQuerriers().size());
}

TEST_F(RequestTest, CompoundUnknownToPublicHouseComesFromKeggWithItsMolecule) {
  // The query is made of the database word, the name, two spaces, ".or." and the id. Only one hit
  // comes back, so no choice dialog is expected.
  kegg.answerFind("compound methanol  .or. M_meoh", "cpd:C00132 Methanol; Carbinol\n");
  kegg.answerGet("-f m cpd:C00132", querytest::METHANOL_MOL);
  ASSERT_TRUE(request(VelmoraViz::COMPOUND, criteria("methanol", "M_meoh")));
  EXPECT_EQ("KEGG", text("SourceQuerrier"));
  // For a KEGG record the address of its public page takes the place of a generated one, hence the
  // missing "htmlPage".
  EXPECT_EQ("http://kegg.test/dbget-bin/www_bget?cpd:C00132", text("url"));
  EXPECT_FALSE(result.exists("htmlPage"));
  // A compound has four steps. Both sources are named because PublicHouse was searched first
  // without a hit, and the final empty comment clears the text once the work is done.
  EXPECT_EQ((Strings{"0/4", "comment:Search information on distant database",
                     "comment:Search information on distant database : PublicHouseQuerrier",
                     "comment:Search information on distant database : KEGG Querrier", "1/4",
                     "comment:Get information on distant database", "2/4", "comment:Store data",
                     "3/4", "comment:Generate 3D molecule", "4/4", "comment:"}),
            progress.events);
  // The record holds the id of the molecule's graph and no pointer, so the graph is looked up
  // among the subgraphs of the root.
  unsigned int graphId = 0;
  ASSERT_TRUE(QueryResult::read(result, "molecularGraph", graphId));
  tlp::Graph *molecule = net.root->getSubGraph(graphId);
  ASSERT_NE(molecule, nullptr);
  EXPECT_EQ(6u, molecule->numberOfNodes()); // C, O and four hydrogens
}

TEST_F(RequestTest, PublicHouseCompoundWithOneHitGetsAGeneratedPage) {
  ASSERT_TRUE(request(VelmoraViz::COMPOUND, criteria("glucose", "|M_glc|")));
  EXPECT_TRUE(kegg.finds().empty()); // PublicHouse found it first
  std::string page = text("htmlPage");
  EXPECT_THAT(page, HasSubstr("<title>\nCoumpound : glucose</title>"));
  EXPECT_THAT(page, HasSubstr("<h1>PublicHouse</h1>"));
  // The comment in the database contains markup of its own; it must appear in the page as text and
  // not as tags.
  EXPECT_THAT(page, HasSubstr("A sugar &lt;b&gt;sweet&lt;/b&gt; &amp; common"));
  EXPECT_THAT(page, HasSubstr("<li>dextrose</li>"));
  EXPECT_THAT(progress.events, ::testing::Contains("comment:Generate html page"));
  EXPECT_TRUE(result.exists("molecularGraph")); // from the SMILES string
  // The last event is the empty comment, so the final step is the one before it.
  EXPECT_EQ("4/4", progress.events[progress.events.size() - 2]);
}

TEST_F(RequestTest, CompoundWithoutStructureSkipsTheMoleculeStep) {
  // The record of ATP has nothing to build a molecule from, which must not make the request fail.
  ASSERT_TRUE(request(VelmoraViz::COMPOUND, criteria("ATP", "M_atp")));
  EXPECT_FALSE(result.exists("molecularGraph"));
  Strings steps;
  for (const std::string &e : progress.events)
    if (e.find("comment:") != 0)
      steps.push_back(e);
  // The total stays 4 and 3/4 is left out, so the progress still ends at its maximum.
  EXPECT_EQ((Strings{"0/4", "1/4", "2/4", "4/4"}), steps);
}

TEST_F(RequestTest, SeveralHitsAskTheUserAndTheEntryPickedIsTheHitFetched) {
  // Hits of one identifier are labelled with their names; each row gives its own record.
  for (int row : {1, 0}) {
    DialogAnswer picked;
    answerNextDialog(dialogs, picked, row, true);
    // The criteria are the same in both rounds; only the row picked in the dialog can make the two
    // pages differ.
    ASSERT_TRUE(request(VelmoraViz::REACTION, criteria("twin", "R_TWIN")));
    EXPECT_EQ(QStringList({"R_TWIN - twin one", "R_TWIN - twin two"}), picked.entries);
    EXPECT_THAT(text("htmlPage"),
                HasSubstr(row == 1 ? "Reaction : twin two" : "Reaction : twin one"));
  }

  DialogAnswer answer;
  answerNextDialog(dialogs, answer, 1, true);
  ASSERT_TRUE(request(VelmoraViz::REACTION, criteria("twin", "R_TWIN")));
  EXPECT_TRUE(answer.shown);
  EXPECT_TRUE(answer.nameRowVisible);
  EXPECT_TRUE(answer.idRowVisible);
  // Only three steps, as a reaction has no molecule to generate. KEGG is not named, because the
  // hits in PublicHouse end the search.
  EXPECT_EQ((Strings{"0/3", "comment:Search information on distant database",
                     "comment:Search information on distant database : PublicHouseQuerrier", "1/3",
                     "comment:Get information on distant database", "2/3",
                     "comment:Generate html page", "3/3", "comment:"}),
            progress.events);

  DialogAnswer cancelled;
  // An entry is selected but the dialog is rejected: the rejection counts, not the selection.
  answerNextDialog(dialogs, cancelled, 0, false);
  EXPECT_FALSE(request(VelmoraViz::REACTION, criteria("twin", "R_TWIN")));
  EXPECT_TRUE(cancelled.shown);
  EXPECT_EQ("User cancel", wrapper.getLastError());

  DialogAnswer nothingSelected;
  // Accepting without a selection is treated as a cancel, so no record is fetched by default.
  answerNextDialog(dialogs, nothingSelected, -1, true);
  EXPECT_FALSE(request(VelmoraViz::REACTION, criteria("twin", "R_TWIN")));
  EXPECT_EQ("User cancel", wrapper.getLastError());
}

TEST_F(RequestTest, PathwayPageLinksTheReactionsOfTheNetwork) {
  // The node's name differs from the reaction's name in the database; the link is found through
  // the id, and its text below is the one from the database.
  tlp::node hexokinase = net.add("R_HEX1", "HEX1");
  DialogAnswer answer;
  answerNextDialog(dialogs, answer, 0, true);
  tlp::DataSet c;
  c.set("org", std::string("Escherichia coli K-12"));
  c.set("name", std::string("glycolysis"));
  ASSERT_TRUE(request(VelmoraViz::PATHWAY, c));
  // A search by name also returns pathways that only contain it, so the user is asked here as
  // well; row 0 is the exact match.
  EXPECT_EQ(QStringList({"glycolysis", "superpathway of glycolysis and TCA"}), answer.entries);
  EXPECT_FALSE(answer.idRowVisible);
  std::string page = text("htmlPage");
  EXPECT_THAT(page, HasSubstr("<a href=\"node://" + std::to_string(hexokinase.id) +
                              "/\">glucose phosphorylation</a>"));
  // This reaction is hypothetical, hence bold, and has no node in the network, hence no link
  // inside the tags.
  EXPECT_THAT(page, HasSubstr("<b>proposed isomerisation</b>"));
}

TEST_F(RequestTest, FailuresAndTheirTexts) {
  // Not a compound, reaction or pathway: nothing is shown.
  EXPECT_FALSE(request(VelmoraViz::UNDEFINED, criteria("x", "y")));
  EXPECT_EQ("Bad object type", wrapper.getLastError());
  // The type is refused before the search begins, so not even the first progress step is reported.
  EXPECT_TRUE(progress.events.empty());

  // PublicHouse unreachable, KEGG finds nothing.
  tlp::DataSet nowhere = querytest::publicHouseServer().parameters();
  // Only the port is changed, so the connection itself fails and not the login.
  nowhere.set("port", querytest::closedPort());
  wrapper.getQuerrier("PublicHouseQuerrier")->setParameters(nowhere);
  EXPECT_FALSE(request(VelmoraViz::COMPOUND, criteria("glucose", "M_glc")));
  EXPECT_EQ("No result", wrapper.getLastError());
  // One unreachable source does not stop the search: KEGG was still asked, and exactly once. The
  // refused request above never got that far.
  EXPECT_EQ(Strings{"compound glucose  .or. M_glc"}, kegg.finds());

  // A later success keeps the failure's text.
  kegg.answerFind("rn HEX ", "rn:R00299 ATP:D-glucose 6-phosphotransferase");
  EXPECT_TRUE(request(VelmoraViz::REACTION, criteria("HEX", nullptr)));
  EXPECT_EQ("No result", wrapper.getLastError());

  // Nothing to search, or only names of no querier.
  for (const Strings &order : {Strings{}, Strings{"BiocycQuerrier"}}) {
    // Names without a querier are passed over, so a list holding only such names ends like an
    // empty one, with "No result".
    wrapper.setSearchOrder(order);
    EXPECT_FALSE(request(VelmoraViz::REACTION, criteria("HEX", nullptr)));
    EXPECT_EQ("No result", wrapper.getLastError());
  }
  // A querier given twice is searched twice.
  wrapper.setSearchOrder({"KEGG Querrier", "KEGG Querrier"});
  size_t before = kegg.finds().size();
  EXPECT_FALSE(request(VelmoraViz::PATHWAY, criteria("nothing", nullptr)));
  EXPECT_EQ(before + 2, kegg.finds().size());

  // A composite id of no registered querier, or no composite id at all.
  tlp::DataSet record;
  // In a composite id the part before "::" names the querier to ask. With an unknown name or no
  // separator the call returns false and leaves the record empty.
  EXPECT_FALSE(wrapper.getCoumpound("BiocycQuerrier::1", record, &progress));
  EXPECT_FALSE(wrapper.getCoumpound("101", record, &progress));
  EXPECT_EQ(0u, record.size());
}

TEST_F(RequestTest, SavedStateNeverHoldsThePassword) {
  tlp::DataSet state = wrapper.getState();
  // Searches the complete text of the state, so the password would be noticed under any key and at
  // any depth.
  EXPECT_THAT(state.toString(), ::testing::Not(HasSubstr(querytest::publicHouseServer().password)));
  tlp::DataSet preferences, house;
  // The settings are nested: the state holds "databasesPreferences", which holds one set for each
  // querier under its name.
  ASSERT_TRUE(GraphMemento::readDataSet(state, "databasesPreferences", preferences));
  ASSERT_TRUE(GraphMemento::readDataSet(preferences, "PublicHouseQuerrier", house));
  EXPECT_FALSE(house.exists("password"));
  // The user name is saved, which shows that the missing password is left out on purpose and that
  // the set is not simply empty.
  EXPECT_EQ(querytest::publicHouseServer().user, [&] {
    std::string user;
    house.get("user", user);
    return user;
  }());
}

TEST_F(RequestTest, WithoutAnyReachableSourceTheFailureSaysWhereTheHostsAreSet) {
  // The user's settings name no host: no source is asked, no progress shown.
  NetworkWrapper fresh(net.network.get());
  tlp::DataSet freshResult;
  // Called directly because request() works on the fixture's wrapper, whose queriers already have
  // their hosts.
  EXPECT_FALSE(fresh.getInformation(VelmoraViz::COMPOUND, criteria("glucose", "M_glc"), freshResult,
                                    net.root.get(), &progress));
  EXPECT_TRUE(fresh.lastFailureIsUnavailableSources());
  EXPECT_EQ(InformationQuerrierWrapper::NO_SOURCE_CONFIGURED, fresh.getLastError());
  EXPECT_THAT(fresh.getLastError(), HasSubstr("Database Properties"));
  EXPECT_TRUE(progress.events.empty());

  // Hosts set but none answers.
  tlp::DataSet nowhere = querytest::publicHouseServer().parameters();
  nowhere.set("port", querytest::closedPort());
  wrapper.getQuerrier("PublicHouseQuerrier")->setParameters(nowhere);
  // PublicHouse alone being unreachable gives "No result", as FailuresAndTheirTexts shows; both
  // sources have to fail for this error.
  dynamic_cast<KeggDataBaseQuerrier *>(wrapper.getQuerrier("KEGG Querrier"))
      ->setHosts("127.0.0.1:" + std::to_string(querytest::closedPort()), "kegg.test");
  EXPECT_FALSE(request(VelmoraViz::REACTION, criteria("HEX", "R_HEX1")));
  EXPECT_TRUE(wrapper.lastFailureIsUnavailableSources());
  EXPECT_EQ(InformationQuerrierWrapper::NO_SOURCE_REACHED, wrapper.getLastError());

  // A source reached that cannot search this request (an organism of one
  // word) is no unreachable source either.
  wrapper.getQuerrier("PublicHouseQuerrier")
      ->setParameters(querytest::publicHouseServer().parameters());
  // KEGG still points to a closed port here, so it is PublicHouse, reached but unable to search,
  // that turns the failure into "No result".
  tlp::DataSet oneWord = criteria("HEX", "R_HEX1");
  oneWord.set("org", std::string("coli"));
  EXPECT_FALSE(request(VelmoraViz::REACTION, oneWord));
  EXPECT_FALSE(wrapper.lastFailureIsUnavailableSources());
  EXPECT_EQ("No result", wrapper.getLastError());

  // A source that answers without a hit is no unreachable source.
  wrapper.getQuerrier("PublicHouseQuerrier")
      ->setParameters(querytest::publicHouseServer().parameters());
  // No reaction has this id, so PublicHouse answers with an empty list. One source that answers is
  // enough, although KEGG is still unreachable.
  EXPECT_FALSE(request(VelmoraViz::REACTION, criteria("HEX", "R_NONE")));
  EXPECT_FALSE(wrapper.lastFailureIsUnavailableSources());
  EXPECT_EQ("No result", wrapper.getLastError());
}
