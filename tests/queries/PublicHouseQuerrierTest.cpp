// The PublicHouse querier against a real MariaDB server holding the
// BioWarehouse fixture (platform/services/publichouse-fixture.sql), through
// Qt's QMYSQL driver.
#include "QueriesTestSupport.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "BioElement.h"
#include "PathwayReaction.h"
#include "PublicHouseQuerrier.h"
#include "QueryResult.h"
#include "ReactionElement.h"

using Hits = std::vector<DataBaseQuerrier::Hit>;
using Strings = std::vector<std::string>;

namespace {

const char *const ECOLI = "Escherichia coli K-12";

// A null argument leaves its key out altogether. The search cases use this to tell a missing
// criterion from one that matches nothing.
tlp::DataSet criteria(const char *org, const char *id, const char *name = nullptr) {
  tlp::DataSet set;
  if (org)
    set.set("org", std::string(org));
  if (id)
    set.set("id", std::string(id));
  if (name)
    set.set("name", std::string(name));
  return set;
}

// A missing key or a wrong type is reported under the key's name and does not end the test. The
// value starts out as zero or empty, so nothing uninitialised is returned.
template <typename T>
T value(const tlp::DataSet &set, const std::string &key) {
  T v{};
  EXPECT_TRUE(QueryResult::read(set, key, v)) << key;
  return v;
}

// Keeps the order in which the DataSet holds its entries, so comparing the list also checks the
// order in which the querier set them.
std::vector<std::string> keys(const tlp::DataSet &set) {
  std::vector<std::string> names;
  for (const std::pair<std::string, tlp::DataType *> &entry : set.getValues())
    names.push_back(entry.first);
  return names;
}

// Gives each test a fresh querier holding the login of the shared server. Setting the parameters
// does not connect: searches and gets do that by themselves, while tests that call findOrg,
// getSynonyms or getCitations directly must call connectToDb first.
class PublicHouseTest : public ::testing::Test {
protected:
  void SetUp() override {
    const querytest::PublicHouseServer &server = querytest::publicHouseServer();
    // A fatal failure in SetUp keeps the test body from running, so without a server each test
    // fails here with the reason.
    ASSERT_TRUE(server.available) << server.failure;
    querrier.setParameters(server.parameters());
  }
  PublicHouseQuerrier querrier;
};

} // namespace

// Needs no server, because it only reads declarations and stored parameters and nothing here
// connects.
TEST(PublicHouseQuerrierParameters, FiveDeclaredParametersWithoutBuiltInHostUserOrPassword) {
  PublicHouseQuerrier querrier;
  EXPECT_EQ("PublicHouseQuerrier", querrier.querrierName());
  std::vector<std::string> declared;
  std::string portHelp;
  for (const tlp::ParameterDescription &p : querrier.getParameters().getParameters()) {
    declared.push_back(p.getName());
    if (p.getName() == "port")
      portHelp = p.getHelp();
  }
  EXPECT_EQ((Strings{"host", "port", "database", "user", "password"}), declared);
  // Tulip 5 wraps the declared help in a page of its own.
  EXPECT_THAT(portHelp, ::testing::HasSubstr("<table><tr><td><table CELLSPACING=5 bgcolor=\"#EEEEEE\"><tr><td><b>type</b></td><td>"
            "<FONT COLOR=\"red\">int</td></tr><tr><td><b>default</b></td><td><FONT "
            "COLOR=\"red\">3306</td></tr></table></td><td>The port of the mysql database "
            "server</td></tr></table>"));
  // Declared defaults are text, while the current port read below is an int, so the two are
  // checked separately.
  EXPECT_EQ("3306", querrier.getParameters().getDefaultValue("port"));
  EXPECT_EQ("biospice", querrier.getParameters().getDefaultValue("database"));

  tlp::DataSet current = querrier.getCurrentParameters();
  EXPECT_EQ((Strings{"host", "port", "database", "user", "password"}), keys(current));
  EXPECT_EQ("", value<std::string>(current, "host"));
  EXPECT_EQ(3306, value<int>(current, "port"));
  EXPECT_EQ("", value<std::string>(current, "user"));
  EXPECT_EQ("", value<std::string>(current, "password"));

  // Only the keys given change; a wrongly typed value is ignored.
  tlp::DataSet some;
  some.set("user", std::string("reader"));
  some.set("port", std::string("not a number"));
  querrier.setParameters(some);
  current = querrier.getCurrentParameters();
  EXPECT_EQ("reader", value<std::string>(current, "user"));
  EXPECT_EQ(3306, value<int>(current, "port"));
  EXPECT_EQ("biospice", value<std::string>(current, "database"));
}

TEST_F(PublicHouseTest, OrganismLookupUsesTheAbbreviationAndTheLatestDataSet) {
  ASSERT_TRUE(querrier.connectToDb());
  struct Case {
    std::string organism;
    // True means that the organism's name could be looked up, not that it has a data set: "Xenopus
    // nowhere" gives true with an empty WID.
    bool found;
    std::string wid;
  };
  const Case cases[] = {
      {ECOLI, true, "2"},               // Ecol: the later of two data sets
      {"Homo   sapiens", true, "3"},    // Hsap: equal dates, the first row
      {"Xenopus nowhere", true, ""},    // no data set: an empty WID
      {"coli", false, ""},              // one word: no query
      {"", false, ""},
  };
  for (const Case &c : cases) {
    // Starts with a value no case expects, so a WID left untouched would show. The cases that
    // return false must empty it too.
    std::string wid = "stale";
    EXPECT_EQ(c.found, querrier.findOrg(c.organism, wid)) << c.organism;
    EXPECT_EQ(c.wid, wid) << c.organism;
  }
}

TEST_F(PublicHouseTest, SearchesFindTheOrganismsEntries) {
  struct Case {
    const char *kind;
    tlp::DataSet criteria;
    // False means the criteria were not enough to query with. A query that matches no row still
    // gives true, with no hits.
    bool searched;
    Hits hits;
  };
  // A hit pairs the WID with "id - name", or with the name alone for a pathway. Bars come off only
  // as a pair, so "|M_glc" finds nothing. Quotes and "%" count as plain characters of the value,
  // while "glycolysis" also matches inside a longer name. The same id gives 101 for one organism
  // and 106 for another, and one id can give two reactions.
  const Case cases[] = {
      {"compound", criteria(ECOLI, "M_glc"), true, {{"101", "M_glc - D-glucose"}}},
      {"compound", criteria(ECOLI, "|M_glc|"), true, {{"101", "M_glc - D-glucose"}}},
      {"compound", criteria(ECOLI, "|M_glc"), true, {}},
      {"compound", criteria("Homo sapiens", "M_glc"), true, {{"106", "M_glc - human glucose"}}},
      {"compound", criteria("Xenopus nowhere", "M_glc"), true, {}},
      {"compound", criteria(ECOLI, "M_glc' OR '1'='1"), true, {}},
      {"compound", criteria(ECOLI, nullptr), false, {}},
      {"compound", criteria(nullptr, "M_glc"), false, {}},
      {"compound", criteria("Escherichia", "M_glc"), false, {}},
      {"reaction", criteria(ECOLI, "R_TWIN"), true,
       {{"404", "R_TWIN - twin one"}, {"405", "R_TWIN - twin two"}}},
      {"reaction", criteria(ECOLI, "|R_HEX1|"), true,
       {{"401", "R_HEX1 - glucose phosphorylation"}}},
      {"pathway", criteria(ECOLI, nullptr, "glycolysis"), true,
       {{"501", "glycolysis"}, {"502", "superpathway of glycolysis and TCA"}}},
      {"pathway", criteria(ECOLI, nullptr, "glyco%"), true, {}},
      {"pathway", criteria(ECOLI, "PWY-GLYC"), false, {}},
      {"pathway", criteria("Escherichia", nullptr, "glycolysis"), false, {}},
  };
  for (const Case &c : cases) {
    // Fresh for each case, so that hits of one search cannot count for the next.
    Hits hits;
    // Turned into a std::string so that the comparisons below look at the text and not at
    // pointers.
    std::string kind = c.kind;
    bool searched = kind == "compound"   ? querrier.searchCoumpound(c.criteria, hits)
                    : kind == "reaction" ? querrier.searchReaction(c.criteria, hits)
                                         : querrier.searchPathway(c.criteria, hits);
    EXPECT_EQ(c.searched, searched) << c.criteria.toString();
    EXPECT_EQ(c.hits, hits) << c.criteria.toString();
  }
}

TEST_F(PublicHouseTest, CompoundRecord) {
  tlp::DataSet glucose;
  ASSERT_TRUE(querrier.getCoumpound("101", glucose));
  // The whole key list is compared in order, so a key that is added, lost or moved fails here.
  EXPECT_EQ((Strings{"SourceQuerrier", "name", "formula", "mass", "comment", "systematicNames",
                     "smiles", "synonyms", "pathways", "citations"}),
            keys(glucose));
  EXPECT_EQ("PublicHouse", value<std::string>(glucose, "SourceQuerrier"));
  EXPECT_EQ("D-glucose", value<std::string>(glucose, "name"));
  EXPECT_EQ("C6H12O6", value<std::string>(glucose, "formula"));
  // The mass is text, whereas deltaG in a reaction record is a double. Whoever reads a record must
  // ask for the right type.
  EXPECT_EQ("180.16", value<std::string>(glucose, "mass"));
  EXPECT_EQ("A sugar <b>sweet</b> & common", value<std::string>(glucose, "comment"));
  EXPECT_EQ((Strings{"alpha-D-glucose", "beta-D-glucose", "D-Glc"}),
            value<Strings>(glucose, "systematicNames"));
  EXPECT_EQ("OCC1OC(O)C(O)C(O)C1O", value<std::string>(glucose, "smiles"));
  EXPECT_EQ((Strings{"dextrose", "grape sugar"}), value<Strings>(glucose, "synonyms"));
  EXPECT_EQ((Strings{"Smith J. (2001) Sugars."}), value<Strings>(glucose, "citations"));
  std::vector<BioElement> pathways = value<std::vector<BioElement>>(glucose, "pathways");
  ASSERT_EQ(3u, pathways.size());
  for (const BioElement &p : pathways) {
    // In a compound record a pathway carries only its name and type. In a reaction record its id
    // is filled as well.
    EXPECT_EQ("", p.id);
    EXPECT_EQ(VelmoraViz::PATHWAY, p.type);
  }
  EXPECT_EQ("gluconeogenesis", pathways[0].name);

  // An empty SMILES column, a comma without blank, nothing else known.
  tlp::DataSet atp;
  ASSERT_TRUE(querrier.getCoumpound("102", atp));
  // Data that is not known leaves its key out instead of storing an empty value, so readers have
  // to test for the key first.
  EXPECT_FALSE(atp.exists("smiles"));
  // A comma with no blank after it does not separate names, so this stays one entry.
  EXPECT_EQ((Strings{"adenosine 5-triphosphate,ATP"}), value<Strings>(atp, "systematicNames"));
  for (const char *absent : {"synonyms", "pathways", "citations", "comment"})
    EXPECT_FALSE(atp.exists(absent)) << absent;

  tlp::DataSet none;
  EXPECT_FALSE(querrier.getCoumpound("999", none));
  // SourceQuerrier is already set when the lookup fails. Success must therefore be judged by the
  // return value and not by whether the record is empty.
  EXPECT_EQ(Strings{"SourceQuerrier"}, keys(none));
  tlp::DataSet injected;
  // The text must be matched as one id. Read as an SQL condition it would be true for every row,
  // and the get would succeed.
  EXPECT_FALSE(querrier.getCoumpound("0 OR 1=1", injected));
}

TEST_F(PublicHouseTest, ReactionRecord) {
  tlp::DataSet hexokinase;
  ASSERT_TRUE(querrier.getReaction("401", hexokinase));
  EXPECT_EQ((Strings{"SourceQuerrier", "name", "deltaG", "ECNumber", "ECNumberIsOfficial",
                     "spontaneous", "comment", "synonyms", "compoundsReactants",
                     "proteinsReactants", "compoundsProducts", "pathways", "citations"}),
            keys(hexokinase));
  EXPECT_EQ("glucose phosphorylation", value<std::string>(hexokinase, "name"));
  EXPECT_DOUBLE_EQ(-16.7, value<double>(hexokinase, "deltaG"));
  EXPECT_EQ("2.7.1.1", value<std::string>(hexokinase, "ECNumber"));
  EXPECT_TRUE(value<bool>(hexokinase, "ECNumberIsOfficial"));
  // The key is present and false here, whereas reaction 403 below has no such key at all.
  EXPECT_FALSE(value<bool>(hexokinase, "spontaneous"));
  EXPECT_EQ("ATP-dependent", value<std::string>(hexokinase, "comment"));

  // Participants are sorted by side and by kind into separate entries, so the enzyme is not among
  // these two.
  auto reactants = value<std::vector<ReactionElement>>(hexokinase, "compoundsReactants");
  ASSERT_EQ(2u, reactants.size()); // the participant of no known kind is left out
  EXPECT_EQ("D-glucose", reactants[0].name);
  EXPECT_EQ("M_glc", reactants[0].id);
  EXPECT_EQ(VelmoraViz::COMPOUND, reactants[0].type);
  EXPECT_EQ(1, reactants[0].coefficient);
  auto proteins = value<std::vector<ReactionElement>>(hexokinase, "proteinsReactants");
  ASSERT_EQ(1u, proteins.size());
  EXPECT_EQ("hexokinase", proteins[0].name);
  EXPECT_EQ("P_hk", proteins[0].id);
  // A protein carries the type COMPOUND as well. Only the key it is listed under tells it apart
  // from a compound.
  EXPECT_EQ(VelmoraViz::COMPOUND, proteins[0].type);
  auto products = value<std::vector<ReactionElement>>(hexokinase, "compoundsProducts");
  ASSERT_EQ(2u, products.size());
  // Collected by name so that the check does not depend on the order of the products.
  std::map<std::string, int> coefficients;
  for (const ReactionElement &p : products)
    coefficients[p.name] = p.coefficient;
  // ADP's coefficient is stored as "x".
  EXPECT_EQ((std::map<std::string, int>{{"ADP", 0}, {"glucose-6-phosphate", 1}}), coefficients);

  // Seen from a reaction, each link has its pathway half filled and its reaction half empty apart
  // from the type. A pathway record fills the halves the other way round.
  auto pathways = value<std::vector<PathwayReaction>>(hexokinase, "pathways");
  ASSERT_EQ(2u, pathways.size());
  EXPECT_EQ("glycolysis", pathways[0].name);
  EXPECT_EQ("PWY-GLYC", pathways[0].id);
  EXPECT_EQ(VelmoraViz::PATHWAY, pathways[0].type);
  EXPECT_EQ("", pathways[0].reaction.name);
  EXPECT_EQ("", pathways[0].reaction.id);
  EXPECT_EQ(VelmoraViz::REACTION, pathways[0].reaction.type);
  EXPECT_FALSE(pathways[0].hypothetical); // "F"
  EXPECT_FALSE(pathways[1].hypothetical); // null

  tlp::DataSet proposed;
  ASSERT_TRUE(querrier.getReaction("402", proposed));
  EXPECT_EQ("9.9.9.9", value<std::string>(proposed, "ECNumber"));
  EXPECT_FALSE(value<bool>(proposed, "ECNumberIsOfficial"));
  EXPECT_TRUE(value<bool>(proposed, "spontaneous")); // "True"
  EXPECT_FALSE(proposed.exists("deltaG"));

  tlp::DataSet bare;
  ASSERT_TRUE(querrier.getReaction("403", bare));
  // A reaction with nothing but a name is still a success, and none of the optional keys appear.
  EXPECT_EQ((Strings{"SourceQuerrier", "name"}), keys(bare));

  // An id of no reaction or pathway: a failure, so that the user is told.
  tlp::DataSet unknown;
  EXPECT_FALSE(querrier.getReaction("999", unknown));
  EXPECT_FALSE(unknown.exists("name"));
  tlp::DataSet unknownPathway;
  EXPECT_FALSE(querrier.getPathway("999", unknownPathway));
  EXPECT_FALSE(unknownPathway.exists("reactions"));
}

TEST_F(PublicHouseTest, PathwayRecord) {
  tlp::DataSet glycolysis;
  ASSERT_TRUE(querrier.getPathway("501", glycolysis));
  EXPECT_EQ((Strings{"SourceQuerrier", "pathway", "comment", "reactions", "compounds",
                     "superPathways", "synonyms", "citations"}),
            keys(glycolysis));
  BioElement self = value<BioElement>(glycolysis, "pathway");
  EXPECT_EQ("glycolysis", self.name);
  // The pathway's own id is the WID that was asked for, "501". The super and sub pathways below
  // carry ids such as "PWY-SUPER" instead.
  EXPECT_EQ("501", self.id);
  EXPECT_EQ(VelmoraViz::PATHWAY, self.type);
  EXPECT_EQ("Central pathway", value<std::string>(glycolysis, "comment"));

  auto reactions = value<std::vector<PathwayReaction>>(glycolysis, "reactions");
  ASSERT_EQ(2u, reactions.size());
  // Here the pathway half is left empty apart from its type, because the record itself says which
  // pathway it is.
  EXPECT_EQ("", reactions[0].name);
  EXPECT_EQ(VelmoraViz::PATHWAY, reactions[0].type);
  EXPECT_EQ("glucose phosphorylation", reactions[0].reaction.name);
  EXPECT_EQ("R_HEX1", reactions[0].reaction.id);
  EXPECT_EQ(VelmoraViz::REACTION, reactions[0].reaction.type);
  EXPECT_FALSE(reactions[0].hypothetical);
  EXPECT_TRUE(reactions[1].hypothetical); // "T"

  // Glucose and glucose-6-phosphate are products and reactants: once each.
  auto compounds = value<std::vector<ReactionElement>>(glycolysis, "compounds");
  // A multiset ignores the order but still shows a compound that is listed twice, which a set
  // would hide.
  std::multiset<std::string> ids;
  for (const ReactionElement &c : compounds) {
    ids.insert(c.id);
    // The list is merged over the pathway's reactions, so no single coefficient applies and 0 is
    // stored.
    EXPECT_EQ(0, c.coefficient);
    EXPECT_EQ(VelmoraViz::COMPOUND, c.type);
  }
  EXPECT_EQ((std::multiset<std::string>{"M_adp", "M_atp", "M_g6p", "M_glc"}), ids);

  auto supers = value<std::vector<BioElement>>(glycolysis, "superPathways");
  ASSERT_EQ(1u, supers.size());
  EXPECT_EQ("superpathway of glycolysis and TCA", supers[0].name);
  EXPECT_EQ("PWY-SUPER", supers[0].id);

  // The same link from the other end: 501 names 502 as its super pathway, and 502 names 501 as its
  // sub pathway.
  tlp::DataSet super;
  ASSERT_TRUE(querrier.getPathway("502", super));
  auto subs = value<std::vector<BioElement>>(super, "subPathways");
  ASSERT_EQ(1u, subs.size());
  EXPECT_EQ("PWY-GLYC", subs[0].id);
  EXPECT_FALSE(super.exists("superPathways"));
}

TEST_F(PublicHouseTest, SharedSynonymAndCitationQueries) {
  ASSERT_TRUE(querrier.connectToDb());
  // Starts filled to show that the call replaces the content instead of adding to it.
  Strings values{"stale"};
  EXPECT_TRUE(querrier.getSynonyms("401", values));
  EXPECT_EQ(Strings{"HK"}, values);
  // Nothing found gives false and also empties the vector, so the "HK" of the call before does not
  // linger.
  EXPECT_FALSE(querrier.getSynonyms("402", values));
  EXPECT_TRUE(values.empty());
  EXPECT_TRUE(querrier.getCitations("501", values));
  EXPECT_FALSE(querrier.getCitations("404", values));
}

TEST(PublicHouseConnection, BadCredentialsOrNoServerFailAndNewParametersReconnect) {
  const querytest::PublicHouseServer &server = querytest::publicHouseServer();
  ASSERT_TRUE(server.available) << server.failure;
  PublicHouseQuerrier querrier;
  tlp::DataSet parameters = server.parameters();
  // Putting text in front of the real password gives a value that differs from it, even if the
  // real one is empty.
  parameters.set("password", std::string("wrong") + server.password);
  querrier.setParameters(parameters);

  Hits hits;
  EXPECT_FALSE(querrier.searchCoumpound(criteria(ECOLI, "M_glc"), hits));
  EXPECT_FALSE(querrier.isConnected());
  tlp::DataSet result;
  EXPECT_FALSE(querrier.getCoumpound("101", result));
  // With no connection the record stays empty. Not even SourceQuerrier is set, unlike for an
  // unknown id on a working connection.
  EXPECT_EQ(0u, result.size());

  tlp::DataSet nowhere = server.parameters();
  nowhere.set("port", querytest::closedPort());
  querrier.setParameters(nowhere);
  EXPECT_FALSE(querrier.searchReaction(criteria(ECOLI, "R_HEX1"), hits));
  // The vector has been through two failed searches without being cleared, so neither of them
  // added a hit.
  EXPECT_TRUE(hits.empty());

  // The right values: the next query connects without anything else.
  querrier.setParameters(server.parameters());
  EXPECT_TRUE(querrier.searchCoumpound(criteria(ECOLI, "M_glc"), hits));
  EXPECT_TRUE(querrier.isConnected());
  EXPECT_EQ(1u, hits.size());
  // New parameters drop the connection state; the next query opens it again.
  querrier.setParameters(tlp::DataSet());
  // An empty DataSet changes no value and still resets the connection, so each call of
  // setParameters costs a reconnect.
  EXPECT_FALSE(querrier.isConnected());
  // Removes the earlier hit, so the count of 1 below can only come from the search after the
  // reconnect.
  hits.clear();
  EXPECT_TRUE(querrier.searchCoumpound(criteria(ECOLI, "M_glc"), hits));
  EXPECT_EQ(1u, hits.size());
}

TEST_F(PublicHouseTest, ALoginTheServerTurnsDownIsToldApartFromAServerNotReached) {
  const querytest::PublicHouseServer &server = querytest::publicHouseServer();
  struct Case {
    const char *name;
    const char *key;
    // The base type lets a text password and an int port share one table. Each value is allocated
    // in the table and deleted in its own turn of the loop.
    tlp::DataType *value;
    // True where the server answers and turns the login down, false where no server answers.
    bool refused;
  };
  const Case cases[] = {
      {"no password", "password", new tlp::TypedData<std::string>(new std::string()), true},
      {"a wrong password", "password", new tlp::TypedData<std::string>(new std::string("wrong")),
       true},
      {"an unknown user", "user", new tlp::TypedData<std::string>(new std::string("nobody")), true},
      {"no server there", "port", new tlp::TypedData<int>(new int(querytest::closedPort())), false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    tlp::DataSet login = server.parameters();
    // The DataSet stores its own clone, which is why the original can be deleted on the next line.
    login.setData(c.key, c.value);
    delete c.value;
    querrier.setParameters(login);
    Hits hits;
    EXPECT_FALSE(querrier.searchReaction(criteria(ECOLI, "R_HEX1"), hits));
    // Set for both sorts of failure, so this flag alone cannot tell them apart. loginRefused and
    // the refusal text do.
    EXPECT_TRUE(querrier.lastSearchUnreachable());
    EXPECT_EQ(c.refused, querrier.loginRefused());
    const std::string told = querrier.lastSearchRefusal();
    EXPECT_EQ(c.refused, !told.empty());
    if (c.refused) {
      // The text must lead the user to the place where the login is entered.
      EXPECT_NE(std::string::npos, told.find("\"Information\" > \"Database Properties\""));
      std::string password;
      login.get("password", password);
      // An empty string is found at position 0 of any text, so the check would fail for the case
      // with no password.
      if (!password.empty())
        EXPECT_EQ(std::string::npos, told.find(password)) << "the password is shown";
    }
  }
  // The right login: no refusal is left over.
  querrier.setParameters(server.parameters());
  Hits hits;
  EXPECT_TRUE(querrier.searchReaction(criteria(ECOLI, "R_HEX1"), hits));
  EXPECT_FALSE(querrier.loginRefused());
  EXPECT_EQ("", querrier.lastSearchRefusal());
}

TEST_F(PublicHouseTest, AConnectionTheServerDroppedIsOpenedAgainForTheNextSearch) {
  const querytest::PublicHouseServer &server = querytest::publicHouseServer();
  Hits hits;
  ASSERT_TRUE(querrier.searchCoumpound(criteria(ECOLI, "M_glc"), hits));
  ASSERT_EQ(1u, hits.size());

  // The server ends the querier's connection (as on a restart or an idle
  // time-out), killed from a connection of the same account.
  std::vector<qlonglong> ids;
  // The querier's connections are recognised by the "PBH" at the start of their Qt name.
  // CONNECTION_ID(), run over such a connection, gives the number by which the server knows it.
  for (const QString &name : QSqlDatabase::connectionNames()) {
    if (!name.startsWith("PBH"))
      continue;
    // The false fetches the connection without opening it, so a closed one makes the query below
    // fail instead of being quietly revived.
    QSqlQuery own(QSqlDatabase::database(name, false));
    ASSERT_TRUE(own.exec("SELECT CONNECTION_ID()") && own.next());
    ids.push_back(own.value(0).toLongLong());
  }
  // With no id nothing would be killed, and the test would pass without having tried anything.
  ASSERT_FALSE(ids.empty());
  {
    // The enclosing block destroys this handle and its queries before removeDatabase runs. Qt
    // warns when a connection is removed while something still uses it.
    QSqlDatabase admin = QSqlDatabase::addDatabase("QMYSQL", "killer");
    admin.setHostName(QString::fromStdString(server.host));
    admin.setPort(server.port);
    admin.setUserName(QString::fromStdString(server.user));
    admin.setPassword(QString::fromStdString(server.password));
    admin.setDatabaseName(QString::fromStdString(server.database));
    ASSERT_TRUE(admin.open()) << admin.lastError().text().toStdString();
    for (qlonglong id : ids) {
      QSqlQuery kill(admin);
      EXPECT_TRUE(kill.exec(QString("KILL %1").arg(id))) << kill.lastError().text().toStdString();
    }
    admin.close();
  }
  QSqlDatabase::removeDatabase("killer");

  hits.clear();
  // Nothing has told the querier that its connection is gone. The search itself has to reconnect
  // and still deliver its hit.
  EXPECT_TRUE(querrier.searchReaction(criteria(ECOLI, "R_HEX1"), hits));
  EXPECT_EQ(1u, hits.size());
  EXPECT_TRUE(querrier.isConnected());
  tlp::DataSet record;
  EXPECT_TRUE(querrier.getReaction("401", record));
}
