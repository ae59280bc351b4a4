/*
 * Checks that a group of queriers behaves as one: a search goes to the members in search order
 * until one returns hits, and a get goes to the member named at the front of the id. The members
 * are mostly in-memory doubles that log their calls, so a test can check both the result and who
 * was asked. Hit ids leave the group as querier name, "::" and local id, and a get takes that form
 * apart again, so a hit can be passed straight to a get. The last test makes this round trip with
 * the BioCyc querier and a local HTTP server.
 */
#include <gtest/gtest.h>

#include <memory>

#include "BiocycDataBaseQuerrier.h"
#include "BiocycTestSupport.h"
#include "MultiDBQuerrier.h"
#include "QueryResult.h"

namespace {

typedef DataBaseQuerrier::Hit Hit;

// A querier whose searches give a fixed outcome and whose gets record the
// local id they were asked for.
class TestQuerrier : public DataBaseQuerrier {
public:
  // The return value and the hits are set independently, so a double can report failure and still
  // hand out hits.
  TestQuerrier(const std::string &name, bool searched, std::vector<Hit> found = {})
      : name(name), searched(searched), found(found) {}

  bool searchCoumpound(const tlp::DataSet &c, std::vector<Hit> &h) override {
    return search("compound", c, h);
  }
  bool searchPathway(const tlp::DataSet &c, std::vector<Hit> &h) override {
    return search("pathway", c, h);
  }
  bool searchReaction(const tlp::DataSet &c, std::vector<Hit> &h) override {
    return search("reaction", c, h);
  }
  bool getCoumpound(const std::string &id, tlp::DataSet &r) override {
    return get("compound", id, r);
  }
  bool getPathway(const std::string &id, tlp::DataSet &r) override {
    return get("pathway", id, r);
  }
  bool getReaction(const std::string &id, tlp::DataSet &r) override {
    return get("reaction", id, r);
  }
  std::string querrierName() const override {
    return name;
  }

  // One entry per call, in order, such as "search compound" or "get pathway p". Search entries
  // leave out the criteria.
  std::vector<std::string> calls;

private:
  // Hits are appended even when searched is false. This lets a test show that the hits of a failed
  // querier do not reach the caller.
  bool search(const std::string &kind, const tlp::DataSet &criteria, std::vector<Hit> &hits) {
    calls.push_back("search " + kind);
    EXPECT_TRUE(criteria.exists("name"));
    hits.insert(hits.end(), found.begin(), found.end());
    return searched;
  }
  // Succeeds for any id, even an empty one, and stamps the result with this querier's name so that
  // a test can tell which member filled it.
  bool get(const std::string &kind, const std::string &id, tlp::DataSet &result) {
    calls.push_back("get " + kind + " " + id);
    result.set("from", name);
    return true;
  }
  std::string name;
  bool searched;
  std::vector<Hit> found;
};

tlp::DataSet named() {
  tlp::DataSet criteria;
  criteria.set("name", std::string("water"));
  return criteria;
}

// Lets one test body run over the three kinds of search through a member pointer.
typedef bool (MultiDBQuerrier::*Search)(const tlp::DataSet &, std::vector<Hit> &);

} // namespace

TEST(MultiDBQuerrier, SearchesInOrderUntilAQuerrierFindsSomething) {
  const struct {
    Search search;
    std::string kind;
  } kinds[] = {{&MultiDBQuerrier::searchCoumpound, "compound"},
               {&MultiDBQuerrier::searchPathway, "pathway"},
               {&MultiDBQuerrier::searchReaction, "reaction"}};
  for (const auto &kind : kinds) {
    TestQuerrier failing("Failing", false, {{"junk", "junk"}});
    TestQuerrier empty("Empty", true);
    TestQuerrier finding("Finding", true, {{"a::b", "A"}, {"c", "C"}});
    TestQuerrier last("Last", true, {{"z", "Z"}});
    MultiDBQuerrier multi;
    for (DataBaseQuerrier *q : std::vector<DataBaseQuerrier *>{&failing, &empty, &finding, &last})
      multi.addDatabaseQuerrier(q);

    std::vector<Hit> hits;
    EXPECT_TRUE((multi.*kind.search)(named(), hits));
    // The id gets the querier's name in front, so "a::b" becomes "Finding::a::b", and the hit's
    // label is left alone. The "junk" hit of the failed querier is gone.
    EXPECT_EQ((std::vector<Hit>{{"Finding::a::b", "A"}, {"Finding::c", "C"}}), hits);
    for (TestQuerrier *q : {&failing, &empty, &finding})
      EXPECT_EQ(std::vector<std::string>{"search " + kind.kind}, q->calls) << q->querrierName();
    EXPECT_TRUE(last.calls.empty());

    // Nobody finds anything: success with no hit.
    multi.setSearchOrder({"Failing", "Empty"});
    hits.clear();
    EXPECT_TRUE((multi.*kind.search)(named(), hits));
    EXPECT_TRUE(hits.empty());
    // With an empty order there is nobody to ask, which also counts as success with no hit.
    multi.setSearchOrder({});
    EXPECT_TRUE((multi.*kind.search)(named(), hits));
    EXPECT_TRUE(hits.empty());
  }
}

TEST(MultiDBQuerrier, KeepsARegistryByNameAndASearchOrder) {
  TestQuerrier b1("B", true), b2("B", true, {{"x", "X"}}), a("A", true);
  // Held by pointer so that the group can be destroyed below while its members are still alive.
  std::unique_ptr<MultiDBQuerrier> multi(new MultiDBQuerrier());
  EXPECT_EQ("MDBQuerrier", multi->querrierName());
  multi->addDatabaseQuerrier(&b1);
  multi->addDatabaseQuerrier(&b2);
  multi->addDatabaseQuerrier(&a);

  // Names come out sorted, not in order of adding. Of two queriers called B the registry keeps the
  // first, while the search order keeps both.
  EXPECT_EQ((std::vector<std::string>{"A", "B"}), multi->getAllQuerrierNames());
  EXPECT_EQ((std::vector<DataBaseQuerrier *>{&a, &b1}), multi->getAllQuerriers());
  EXPECT_EQ(&b1, multi->getQuerrier("B"));
  EXPECT_EQ(nullptr, multi->getQuerrier("C"));
  // Looking up the unknown "C" must not leave an entry behind, as operator[] on a map would.
  EXPECT_EQ((std::vector<std::string>{"A", "B"}), multi->getAllQuerrierNames());
  EXPECT_EQ((std::vector<std::string>{"B", "B", "A"}), multi->getSearchOrder());

  // Both queriers of the shared name are asked.
  std::vector<Hit> hits;
  multi->searchCoumpound(named(), hits);
  EXPECT_EQ(1u, b1.calls.size());
  EXPECT_EQ(1u, b2.calls.size());
  EXPECT_EQ((std::vector<Hit>{{"B::x", "X"}}), hits);

  // Unknown names are dropped and repeats are kept, so four names give A, A, B. The registry does
  // not change.
  multi->setSearchOrder({"A", "Unknown", "A", "B"});
  EXPECT_EQ((std::vector<std::string>{"A", "A", "B"}), multi->getSearchOrder());
  EXPECT_EQ((std::vector<std::string>{"A", "B"}), multi->getAllQuerrierNames());

  // The queriers outlive the group.
  multi.reset();
  EXPECT_EQ("A", a.querrierName());
  tlp::DataSet result;
  EXPECT_TRUE(b2.getCoumpound("x", result));
}

TEST(MultiDBQuerrier, HandsAGetToTheQuerrierItsIdNames) {
  TestQuerrier a("A", true), b("B", true);
  MultiDBQuerrier multi;
  multi.addDatabaseQuerrier(&a);
  multi.addDatabaseQuerrier(&b);

  // The id is split at the first "::", so "B::x::y" reaches B as "x::y" and "B::" reaches it with
  // an empty local id. An unknown name, a missing separator or an empty name gives false and calls
  // nobody.
  struct Row {
    std::string id;
    bool got;
    std::string call; // expected on B, or nothing
  } rows[] = {{"B::x", true, "get compound x"}, {"B::x::y", true, "get compound x::y"},
              {"B::", true, "get compound "},   {"C::x", false, ""},
              {"Bx", false, ""},                {"::x", false, ""}};
  for (const Row &row : rows) {
    b.calls.clear();
    tlp::DataSet result;
    EXPECT_EQ(row.got, multi.getCoumpound(row.id, result)) << row.id;
    EXPECT_EQ(row.call.empty() ? std::vector<std::string>{} : std::vector<std::string>{row.call},
              b.calls)
        << row.id;
    EXPECT_TRUE(a.calls.empty()) << row.id;
  }
  tlp::DataSet result;
  EXPECT_TRUE(multi.getReaction("A::r", result));
  EXPECT_TRUE(multi.getPathway("A::p", result));
  EXPECT_EQ((std::vector<std::string>{"get reaction r", "get pathway p"}), a.calls);
  std::string from;
  EXPECT_TRUE(QueryResult::read(result, "from", from));
  EXPECT_EQ("A", from);

  std::string name, local;
  EXPECT_TRUE(multi.decryptId("A::b::c", name, local));
  EXPECT_EQ("A", name);
  EXPECT_EQ("b::c", local);
  // The reverse of the split above: joining A and "b::c" gives back the id that was taken apart.
  EXPECT_EQ("A::b::c", multi.generateId(&a, "b::c"));
}

TEST(MultiDBQuerrier, PassesFromTheBiocycQuerrierToTheNextAndBack) {
  TestHttpServer server;
  server.route("/META/new-image?type=COMPOUND&object=CPD-1", 200, "", "<html>cpd</html>");
  BiocycDataBaseQuerrier biocyc;
  tlp::DataSet parameters;
  parameters.set("server", biocyctest::hostOf(server));
  biocyc.setParameters(parameters);
  biocyc.pageGetter().setTransferTimeout(300);
  TestQuerrier other("Other", true, {{"o", "O"}});
  MultiDBQuerrier multi;
  multi.addDatabaseQuerrier(&biocyc);
  multi.addDatabaseQuerrier(&other);

  // A compound BioCyc does not know goes to the next querier.
  tlp::DataSet criteria = named();
  criteria.set("id", std::string("unknown"));
  std::vector<Hit> hits;
  multi.searchCoumpound(criteria, hits);
  EXPECT_EQ((std::vector<Hit>{{"Other::o", "O"}}), hits);

  criteria.set("id", std::string("|cpd-1|"));
  hits.clear();
  multi.searchCoumpound(criteria, hits);
  // The bars are removed and the id is put in upper case, so "|cpd-1|" gives CPD-1. The label is
  // the name from the criteria. The check is fatal because hits[0] is read below.
  ASSERT_EQ((std::vector<Hit>{{"BiocycQuerrier::CPD-1", "water"}}), hits);
  // Still the single call from the first search, as BioCyc answered this one itself.
  EXPECT_EQ(1u, other.calls.size());
  tlp::DataSet result;
  EXPECT_TRUE(multi.getCoumpound(hits[0].first, result));
  std::string page;
  EXPECT_TRUE(QueryResult::read(result, "htmlPage", page));
  EXPECT_EQ("<html>cpd</html>", page);
}
