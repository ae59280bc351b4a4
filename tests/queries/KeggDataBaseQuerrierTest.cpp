// The KEGG querier against a real SOAP exchange with a stand-in service on
// 127.0.0.1: the queries it sends, how it reads the answers, and its gets.
#include "QueriesTestSupport.h"


#include <gtest/gtest.h>

#include "KeggDataBaseQuerrier.h"
#include "QueryResult.h"

using querytest::KeggStandIn;
using Hits = std::vector<DataBaseQuerrier::Hit>;

namespace {

// Builds search criteria. A null argument leaves its key out altogether, which is not the same as
// storing an empty string. "org" is set in each case, yet it appears in none of the query strings
// expected below.
tlp::DataSet criteria(const char *name, const char *id) {
  tlp::DataSet set;
  set.set("org", std::string("Escherichia coli"));
  if (name)
    set.set("name", std::string(name));
  if (id)
    set.set("id", std::string(id));
  return set;
}

// Each test gets a fresh service and querier, so recorded queries and prepared answers do not leak
// from one test to the next.
class KeggQuerrierTest : public ::testing::Test {
protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so no test goes on with an empty
    // host.
    ASSERT_FALSE(service.host().empty()) << "the KEGG stand-in did not start";
    // The first host receives the SOAP calls, the second is only used to form entry page
    // addresses.
    querrier.setHosts(service.host(), "kegg.test");
  }
  KeggStandIn service;
  KeggDataBaseQuerrier querrier;
};

} // namespace

// The querier is built directly, without the fixture, to see its state before any host is set.
TEST(KeggQuerrier, HasItsNameNoParametersAndNoBuiltInHost) {
  KeggDataBaseQuerrier querrier;
  EXPECT_EQ("KEGG Querrier", querrier.querrierName());
  EXPECT_TRUE(querrier.getParameters().empty());
  EXPECT_EQ(0u, querrier.getCurrentParameters().size());
  // The test binary's settings are empty: no service address at all.
  EXPECT_EQ("", querrier.getEndpoint());
  // With no endpoint a search reports failure through its return value.
  Hits hits;
  EXPECT_FALSE(querrier.searchCoumpound(criteria("ATP", nullptr), hits));

  querrier.setHosts("soap.example:8080", "www.example");
  EXPECT_EQ("http://soap.example:8080/keggapi/request_v6.2.cgi", querrier.getEndpoint());
  EXPECT_EQ("http://www.example/dbget-bin/www_bget?", querrier.getEntryPagePrefix());
}

TEST_F(KeggQuerrierTest, SendsTheQueriesOfEachSearch) {
  struct Case {
    const char *kind;
    const char *name;
    const char *id;
    std::string query;
  };
  // A compound name is sent whole, followed by a space, and the id is joined with " .or. ", hence
  // the two blanks before ".or.". Reaction and pathway names are split at blanks and newlines, and
  // each word gets its own trailing space: "ATP synthase" gives "rn ATP " + " .or. " + "synthase
  // ". Their id is ignored. Words starting with '-' are dropped, while "in-word" stays, and a lone
  // "/" counts as a word.
  const Case cases[] = {
      {"compound", "D-glucose 6 phosphate", "C00092", "compound D-glucose 6 phosphate  .or. C00092"},
      {"compound", nullptr, "C00092", "compound  .or. C00092"},
      {"compound", nullptr, nullptr, "compound "},
      {"reaction", "ATP synthase", "R1", "rn ATP  .or. synthase "},
      {"reaction", "ATP   synthase\n\nsubunit", nullptr, "rn ATP  .or. synthase  .or. subunit "},
      {"reaction", "-alpha -beta", nullptr, "rn "},
      {"reaction", "keep -drop in-word", nullptr, "rn keep  .or. in-word "},
      {"reaction", nullptr, "R1", "rn "},
      {"pathway", "Glycolysis / Gluconeogenesis", nullptr,
       "path Glycolysis  .or. /  .or. Gluconeogenesis "},
  };
  for (const Case &c : cases) {
    Hits hits;
    tlp::DataSet set = criteria(c.name, c.id);
    std::string kind = c.kind;
    // Any kind other than "compound" and "reaction" runs the pathway search.
    bool searched = kind == "compound"   ? querrier.searchCoumpound(set, hits)
                    : kind == "reaction" ? querrier.searchReaction(set, hits)
                                         : querrier.searchPathway(set, hits);
    // True means that the exchange worked, not that something was found: no answer is prepared
    // here, so the hits stay empty.
    EXPECT_TRUE(searched) << c.query;
    EXPECT_TRUE(hits.empty()) << c.query;
    // Must be fatal, since back() on an empty vector is undefined.
    ASSERT_FALSE(service.finds().empty());
    EXPECT_EQ(c.query, service.finds().back());
  }
}

TEST_F(KeggQuerrierTest, ReadsEveryAnswerRecordAsOneHit) {
  struct Case {
    std::string answer;
    Hits hits;
  };
  // A record starts at a line whose first character is not a blank. The id runs up to the first
  // blank, and the blanks after it are skipped, so "id2   spaced label" gives "id2" and "spaced
  // label". An indented line continues the label before it, with newline and indentation kept. A
  // final newline adds no record, and an id alone has an empty label.
  const Case cases[] = {
      {"", {}},
      {"cpd:C00031 D-Glucose; Grape sugar\ncpd:C00267 alpha-D-Glucose\n",
       {{"cpd:C00031", "D-Glucose; Grape sugar"}, {"cpd:C00267", "alpha-D-Glucose"}}},
      {"cpd:C00031 D-Glucose\n   continued here\ncpd:C00002 ATP",
       {{"cpd:C00031", "D-Glucose\n   continued here"}, {"cpd:C00002", "ATP"}}},
      {"lonely\nid    \nid2   spaced label", {{"lonely", ""}, {"id", ""}, {"id2", "spaced label"}}},
  };
  for (const Case &c : cases) {
    // The key has to equal the query sent, including the blank that follows the name.
    service.answerFind("compound ATP ", c.answer);
    // A hit present beforehand shows that a search appends to the list instead of replacing it.
    Hits hits{{"kept", "before"}};
    EXPECT_TRUE(querrier.searchCoumpound(criteria("ATP", nullptr), hits));
    Hits expected{{"kept", "before"}};
    expected.insert(expected.end(), c.hits.begin(), c.hits.end());
    EXPECT_EQ(expected, hits) << c.answer;
  }
}

TEST_F(KeggQuerrierTest, WordsAndAnswerPartsWithoutTheService) {
  // An empty word passes this check, so dropping the empty pieces between repeated separators is
  // up to the list parser.
  EXPECT_TRUE(querrier.isValidWord(""));
  EXPECT_TRUE(querrier.isValidWord("a-b"));
  EXPECT_FALSE(querrier.isValidWord("-a"));
  std::vector<std::string> words{"first"};
  // With true, blanks and newlines both separate and invalid words are left out: the text yields
  // a, b and c, while "-d" is dropped. The results go after the existing "first".
  querrier.parseSpaceList("  a b\n\nc -d ", words, true);
  EXPECT_EQ((std::vector<std::string>{"first", "a", "b", "c"}), words);
  words.clear();
  // With false only the newline separates, so "a b" stays one entry.
  querrier.parseSpaceList("a b\nc", words, false);
  EXPECT_EQ((std::vector<std::string>{"a b", "c"}), words);
  words.clear();
  querrier.parseSpaceList(" \n \n", words, true);
  EXPECT_TRUE(words.empty());
}

TEST_F(KeggQuerrierTest, CompoundGetGivesTheEntryPageAndTheMolFile) {
  // The structure is requested with "-f m " in front of the entry id, so the prepared answer must
  // use that full string.
  service.answerGet("-f m cpd:C00031", "MOL FILE TEXT\nM  END\n");
  tlp::DataSet result;
  EXPECT_TRUE(querrier.getCoumpound("cpd:C00031", result));
  std::string source, url, molFile;
  EXPECT_TRUE(QueryResult::read(result, "SourceQuerrier", source));
  EXPECT_TRUE(QueryResult::read(result, "url", url));
  EXPECT_TRUE(QueryResult::read(result, "molFile", molFile));
  EXPECT_EQ("KEGG", source);
  EXPECT_EQ("http://kegg.test/dbget-bin/www_bget?cpd:C00031", url);
  EXPECT_EQ("MOL FILE TEXT\nM  END\n", molFile);
  // Exactly the three keys read above, so an additional key would be noticed.
  EXPECT_EQ(3u, result.size());

  // An entry the service refuses: no "molFile", still the page.
  tlp::DataSet unknown;
  EXPECT_TRUE(querrier.getCoumpound("cpd:C99999", unknown));
  EXPECT_FALSE(unknown.exists("molFile"));
  EXPECT_TRUE(unknown.exists("url"));

  // Reactions and pathways give only the source and the page address, without a structure.
  for (bool reaction : {true, false}) {
    tlp::DataSet entry;
    EXPECT_TRUE(reaction ? querrier.getReaction("rn:R00299", entry)
                         : querrier.getPathway("path:map00010", entry));
    EXPECT_EQ(2u, entry.size());
    QueryResult::read(entry, "url", url);
    EXPECT_EQ(reaction ? "http://kegg.test/dbget-bin/www_bget?rn:R00299"
                       : "http://kegg.test/dbget-bin/www_bget?path:map00010",
              url);
  }
  // Only the two compound calls reached the service, the refused one included; the reaction and
  // pathway entries were formed without asking it.
  EXPECT_EQ(std::vector<std::string>({"-f m cpd:C00031", "-f m cpd:C99999"}), service.gets());
}

// A refused connection fails the searches; the entry pages need none.
TEST(KeggQuerrier, UnreachableServiceFailsSearchesButStillGivesEntryPages) {
  KeggDataBaseQuerrier querrier;
  querrier.setHosts("127.0.0.1:" + std::to_string(querytest::closedPort()), "kegg.test");
  // A failed search must leave the hits collected earlier untouched.
  Hits hits{{"kept", "before"}};
  EXPECT_FALSE(querrier.searchCoumpound(criteria("ATP", "C00002"), hits));
  EXPECT_FALSE(querrier.searchReaction(criteria("ATP synthase", nullptr), hits));
  EXPECT_FALSE(querrier.searchPathway(criteria("Glycolysis", nullptr), hits));
  EXPECT_EQ(Hits({{"kept", "before"}}), hits);
  tlp::DataSet result;
  // The failed structure request does not fail the call: the result just lacks "molFile".
  EXPECT_TRUE(querrier.getCoumpound("cpd:C00002", result));
  EXPECT_TRUE(result.exists("url"));
  EXPECT_FALSE(result.exists("molFile"));
}

TEST(KeggQuerrier, WithoutAWebHostNoEntryAddressIsGiven) {
  querytest::KeggStandIn service;
  ASSERT_FALSE(service.host().empty());
  KeggDataBaseQuerrier querrier;
  querrier.setHosts(service.host(), "");
  // 0 asks for a compound, 1 for a reaction and 2 for a pathway.
  for (int kind = 0; kind < 3; ++kind) {
    tlp::DataSet result;
    EXPECT_TRUE(kind == 0   ? querrier.getCoumpound("cpd:C00002", result)
                : kind == 1 ? querrier.getReaction("rn:R00299", result)
                            : querrier.getPathway("path:map00010", result));
    // The key is absent rather than present with an empty or partial address, while the source is
    // still named.
    EXPECT_FALSE(result.exists("url")) << kind;
    std::string source;
    EXPECT_TRUE(result.get("SourceQuerrier", source));
    EXPECT_EQ("KEGG", source);
  }
}
