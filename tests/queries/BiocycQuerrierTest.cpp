/*
 * Runs the page getter and the querier built on it against local HTTP servers whose routes fix the
 * answer to each path and whose counters show which requests really arrived. The getter's tests
 * set its host and database directly, while the querier's tests pass them as parameters and reach
 * the getter through pageGetter(). A fetch gives a status and a page; status 0 means that the
 * transfer failed or was stopped. Routes have to be set before the fetch that needs them, as a
 * path without one answers 404. Fetches that might hang run under a guard that drops the server's
 * connections, so that a failing test still ends.
 */
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include <tulip/StringCollection.h>

#include "../docview/PeakMemory.h"
#include "QtProgress.h"

#include "BiocycDataBaseQuerrier.h"
#include "BiocycPageGetter.h"
#include "BiocycTestSupport.h"
#include "InformationSourcesSettings.h"
#include "QueryResult.h"
#include "TestSupport.h"

using biocyctest::hostOf;

namespace {

// In milliseconds. Tests that wait for a stalled answer sit through this whole time, so it is
// short; tests about size or cancelling raise it, so that the time limit cannot be what ends their
// fetch.
const int SHORT_TIMEOUT = 300;

int closedPort() {
  QTcpServer probe;
  // Port 0 lets the system choose a free port.
  probe.listen(QHostAddress("127.0.0.1"), 0);
  // The number is read before close(), after which the server reports port 0.
  int port = probe.serverPort();
  probe.close();
  return port;
}

// A getter aimed at a test server, with the META database and the short time limit. It keeps only
// the host's text, so a test can point it at another server later by assigning host.
struct Fetcher : BiocycPageGetter {
  explicit Fetcher(const TestHttpServer &server) {
    host = hostOf(server);
    database = meta;
    setTransferTimeout(SHORT_TIMEOUT);
  }
};

// Ends a fetch that nothing else would end for minutes, after a generous
// limit: a test that needs it has failed.  Qt sends a request again on a new
// connection when the first one closes without an answer: from then on every
// connection is dropped.
struct FetchGuard {
  // The lambda holds this guard and the server by reference, so the guard must stay where it was
  // built and the server must outlive it. The timer fires only while an event loop runs, which the
  // getter's wait provides.
  FetchGuard(TestHttpServer &server, int limitMs = vvtest::WAIT_LIMIT_MS) {
    QObject::connect(&timer, &QTimer::timeout, [this, &server]() {
      fired = true;
      server.dropConnections();
      // From the first firing on, connections are dropped every 50 ms instead of once per limit.
      timer.setInterval(50);
    });
    timer.start(limitMs);
  }
  QTimer timer;
  // Tests expect this to stay false: true means that the guard, not the getter, ended the fetch.
  bool fired = false;
};

// A click on the button as the window system gives it: queued with the
// user's input, so that only an event loop that takes user input delivers
// it.
void queueClick(QPushButton *button) {
  // The window handle is null until the native window exists, so the caller checks for it before
  // queueing a click.
  QWindow *window = button->window()->windowHandle();
  // The event goes to the top-level window, so the button's centre is converted to that window's
  // coordinates.
  const QPointF local = button->mapTo(button->window(), button->rect().center());
  const QPointF global = button->mapToGlobal(button->rect().center());
  QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::AsynchronousDelivery>(
      window, local, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress);
  // The release names the left button as the one that changed, with no button held any more; press
  // and release together make the click.
  QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::AsynchronousDelivery>(
      window, local, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease);
}

// The result of read is not looked at: value starts empty, so a key for which nothing is written
// compares as an empty string.
std::string stringOf(const tlp::DataSet &set, const std::string &key) {
  std::string value;
  QueryResult::read(set, key, value);
  return value;
}

} // namespace

TEST(BiocycPageGetter, BuildsRequestPaths) {
  // Types 0, 1 and 2 give COMPOUND, REACTION and PATHWAY. Numbers on either side, 3 and -1, give
  // an empty type instead of an index outside the names. In the last row "&", "=", the space and
  // "#" are percent-encoded, so the object cannot add a parameter or cut the query short.
  struct Row {
    bool substring;
    int type;
    std::string database, object, path;
  } rows[] = {
      {false, 0, "META", "CPD-1", "/META/new-image?type=COMPOUND&object=CPD-1"},
      {false, 1, "ECOLI", "RXN-2", "/ECOLI/new-image?type=REACTION&object=RXN-2"},
      {true, 2, "META", "glycolysis", "/META/substring-search?type=PATHWAY&object=glycolysis"},
      {false, 3, "META", "X", "/META/new-image?type=&object=X"},
      {false, -1, "META", "X", "/META/new-image?type=&object=X"},
      // Outside text stays one query value.
      {false, 0, "META", "a&type=b c#d", "/META/new-image?type=COMPOUND&object=a%26type%3Db%20c%23d"},
  };
  BiocycPageGetter getter;
  for (const Row &row : rows) {
    getter.database = row.database;
    EXPECT_EQ(row.path, getter.buildRequest(row.substring, row.type, row.object)) << row.object;
  }
}

TEST(BiocycPageGetter, FetchesAPageOnceAndAnswersTheSameRequestFromMemory) {
  TestHttpServer server;
  server.route("/META/new-image?type=COMPOUND&object=CPD-1", 200, "", "<html>cpd</html>");
  Fetcher getter(server);
  std::string page;
  EXPECT_EQ(200, getter.idSearch(0, "CPD-1", page));
  EXPECT_EQ("<html>cpd</html>", page);
  // The old text shows that an answer from memory overwrites the page just as a fetched one does.
  page = "stale";
  EXPECT_EQ(200, getter.idSearch(0, "CPD-1", page));
  EXPECT_EQ("<html>cpd</html>", page);
  EXPECT_EQ(1, server.requests("/META/new-image?type=COMPOUND&object=CPD-1"));

  // Another host with the same path is asked again.
  TestHttpServer other;
  other.route("/META/new-image?type=COMPOUND&object=CPD-1", 200, "", "other");
  // The same getter is used, so its memory still holds this path; only the host differs, which
  // shows that the host is part of what identifies a remembered page.
  getter.host = hostOf(other);
  EXPECT_EQ(200, getter.idSearch(0, "CPD-1", page));
  EXPECT_EQ("other", page);
}

TEST(BiocycPageGetter, AnEmptyAnswerIsFetchedAgain) {
  TestHttpServer server;
  server.route("/META/substring-search?type=PATHWAY&object=x", 200, "", "");
  Fetcher getter(server);
  std::string page;
  EXPECT_EQ(200, getter.substringSearch(2, "x", page));
  // The second identical call reaches the server again, hence two requests below: an empty body is
  // handed out but not remembered.
  EXPECT_EQ(200, getter.substringSearch(2, "x", page));
  EXPECT_EQ("", page);
  EXPECT_EQ(2, server.requests("/META/substring-search?type=PATHWAY&object=x"));
}

TEST(BiocycPageGetter, ReturnsANotFoundPageWithItsStatus) {
  TestHttpServer server;
  Fetcher getter(server);
  std::string page;
  // No route is set, so the server answers by itself. Its status and text are passed on, unlike a
  // failed transfer, which gives 0 and an empty page.
  EXPECT_EQ(404, getter.idSearch(0, "NONE", page));
  EXPECT_EQ("not found", page);
}

TEST(BiocycPageGetter, FollowsRedirectionsOnTheFirstHostOnly) {
  struct Row {
    QByteArray location, followed;
  } rows[] = {
      // Another host: only its path and query are taken.
      {"http://elsewhere.invalid/META/page?a=1&b=2", "/META/page?a=1&b=2"},
      // Relative to the answering URL; no query gives an empty one.
      {"other", "/META/other?"},
      {"/top", "/top?"},
  };
  for (const Row &row : rows) {
    TestHttpServer server;
    server.route("/META/new-image?type=COMPOUND&object=R", 302, "Location: " + row.location + "\r\n",
                 "moved");
    // The target is routed on the first server only. The host in the first row ends in a reserved
    // name that never resolves, so "arrived" can come only from asking the first server for the
    // other URL's path. "other" is resolved against /META/new-image and becomes /META/other.
    server.route(row.followed, 200, "", "arrived");
    Fetcher getter(server);
    std::string page;
    EXPECT_EQ(200, getter.idSearch(0, "R", page)) << row.location.constData();
    EXPECT_EQ("arrived", page) << row.location.constData();
    EXPECT_EQ(1, server.requests(row.followed)) << row.location.constData();
  }
}

TEST(BiocycPageGetter, RefusesRedirectionsOutsideHttp) {
  TestHttpServer server;
  server.route("/META/new-image?type=COMPOUND&object=F", 302, "Location: file:///etc/passwd\r\n",
               "moved");
  // This route would catch a getter that took just the path from the location, as it does for
  // another HTTP host. The counts below cover the path with and without the "?".
  server.route("/etc/passwd?", 200, "", "followed");
  Fetcher getter(server);
  std::string page;
  // A refused redirection is no failed transfer: the redirecting answer itself comes back, with
  // its own status and text.
  EXPECT_EQ(302, getter.idSearch(0, "F", page));
  EXPECT_EQ("moved", page);
  EXPECT_EQ(0, server.requests("/etc/passwd?"));
  EXPECT_EQ(0, server.requests("/etc/passwd"));
}

TEST(BiocycPageGetter, StopsARedirectionLoop) {
  TestHttpServer server;
  server.route("/loop?", 302, "Location: /loop\r\n", "again");
  server.route("/META/new-image?type=COMPOUND&object=L", 302, "Location: /loop\r\n", "start");
  Fetcher getter(server);
  std::string page;
  EXPECT_EQ(302, getter.idSearch(0, "L", page));
  // The first request, for the compound, is not counted as a redirection. The getter thus sends
  // maxRedirections + 1 requests in all and then returns the last 302 as it is.
  EXPECT_EQ(BiocycPageGetter::maxRedirections, server.requests("/loop?"));
}

TEST(BiocycPageGetter, ATransferWithoutAnswerGivesNoStatusAndNoPage) {
  TestHttpServer server;
  server.route("/META/new-image?type=COMPOUND&object=OK", 200, "", "fine");
  TestHttpServer::Route stall;
  stall.stall = true;
  server.route("/META/new-image?type=COMPOUND&object=STALL", stall);
  Fetcher getter(server);
  std::string page;
  // Fills page first, so that the empty page checked below was really cleared and not just never
  // written.
  ASSERT_EQ(200, getter.idSearch(0, "OK", page));

  {
    // Ended by its own time limit, long before the guard's.
    FetchGuard guard(server);
    EXPECT_EQ(0, getter.idSearch(0, "STALL", page));
    EXPECT_EQ("", page);
    EXPECT_FALSE(guard.fired);
  }

  // A closed port and an unset host fail the same way.
  getter.host = "127.0.0.1:" + std::to_string(closedPort());
  // "OK" was fetched before, but from another host and port, so memory does not answer and the
  // connection is tried.
  EXPECT_EQ(0, getter.idSearch(0, "OK", page));
  getter.host = hostOf(server);
  // Puts text back into page before the fetch with the unset host, so that its clearing can be
  // seen.
  ASSERT_EQ(200, getter.idSearch(0, "OK", page));
  getter.host.clear();
  EXPECT_EQ(0, getter.idSearch(0, "OK", page));
  EXPECT_EQ("", page);
}

TEST(BiocycPageGetter, AnswersBeyondTheLargestPageSizeAreStopped) {
  TestHttpServer server;
  server.route("/META/new-image?type=COMPOUND&object=SMALL", 200, "", QByteArray(4000, 's'));
  server.route("/META/new-image?type=COMPOUND&object=LARGE", 200, "", QByteArray(100000, 'l'));
  TestHttpServer::Route endless;
  endless.endless = true;
  server.route("/META/new-image?type=COMPOUND&object=ENDLESS", endless);
  Fetcher getter(server);
  // Well above the short limit, so that the endless answer is left to the size bound.
  getter.setTransferTimeout(20000);
  // The bound lies between the two fixed bodies: 4000 bytes pass and 100000 do not. The endless
  // body has no length to compare, so it has to be stopped while it arrives.
  getter.setMaxPageSize(4096);
  std::string page;
  ASSERT_EQ(200, getter.idSearch(0, "SMALL", page));
  EXPECT_EQ(page.size(), 4000u);
  for (const char *object : {"LARGE", "ENDLESS"}) {
    EXPECT_EQ(0, getter.idSearch(0, object, page)) << object;
    EXPECT_EQ("", page) << object;
  }
  // A new getter has the default bound, whatever was set on another one.
  EXPECT_EQ(BiocycPageGetter().getMaxPageSize(), BiocycPageGetter::defaultMaxPageSize);
}

// An answer announced larger than the bound is refused when its headers
// arrive (here no byte of it would come for minutes); pages are asked for as
// they are, and one that comes compressed all the same is refused before Qt
// inflates it whole (256 MiB from a quarter of a megabyte sent).
TEST(BiocycPageGetter, AnswersAnnouncedLargerOrSentCompressedAreRefusedAtTheirHeaders) {
  TestHttpServer server;
  TestHttpServer::Route announced;
  announced.holdBody = true;
  // This is 2^40 bytes, far above the bound set below.
  announced.headers = "Content-Length: 1099511627776\r\n";
  server.route("/META/new-image?type=COMPOUND&object=ANNOUNCED", announced);
  // One byte above the bound of 8 << 20 = 8388608, while EXACT below has precisely that size and
  // is accepted.
  announced.headers = "Content-Length: 8388609\r\n";
  server.route("/META/new-image?type=COMPOUND&object=ONE-MORE", announced);
  // Inflated, this one would be about 1 MiB and fit the bound. It is refused for being compressed,
  // not for its size.
  server.route("/META/new-image?type=COMPOUND&object=GZIP", 200, "Content-Encoding: gzip\r\n",
               TestHttpServer::gzipZeros(1));
  server.route("/META/new-image?type=COMPOUND&object=BOMB", 200, "Content-Encoding: gzip\r\n",
               TestHttpServer::gzipZeros(256));
  // "identity" means that the body is not compressed, so having a Content-Encoding header is not
  // in itself a reason to refuse.
  server.route("/META/new-image?type=COMPOUND&object=EXACT", 200, "Content-Encoding: identity\r\n",
               QByteArray(8 << 20, 'e'));
  Fetcher getter(server);
  // Ten minutes, so that a refusal cannot be mistaken for a timeout; the guard steps in long
  // before.
  getter.setTransferTimeout(600000);
  getter.setMaxPageSize(8 << 20);
  struct Row {
    const char *object;
    int status;
    size_t size;
  } rows[] = {{"ANNOUNCED", 0, 0}, {"ONE-MORE", 0, 0}, {"GZIP", 0, 0}, {"BOMB", 0, 0},
              {"EXACT", 200, size_t(8) << 20}};
  for (const Row &row : rows) {
    SCOPED_TRACE(row.object);
    FetchGuard guard(server);
    // The peak is reset for each row, so that an earlier row's memory does not count against a
    // later one.
    const bool measured = peakmemory::reset();
    const qint64 before = peakmemory::bytes();
    std::string page = "stale";
    EXPECT_EQ(row.status, getter.idSearch(0, row.object, page));
    EXPECT_EQ(row.size, page.size());
    EXPECT_FALSE(guard.fired);
    // Compared only where the platform gives figures, and only for refused pages. 64 MiB leaves
    // room for ordinary use but is far below the 256 MiB that inflating BOMB would take.
    if (measured && before > 0 && row.status == 0)
      EXPECT_LT(peakmemory::bytes() - before, qint64(64) << 20);
  }
}

// The wait takes the user's input to the fetch's progress dialog: Cancel
// there ends the transfer at once, and no other fetch is sent while the
// progress stays cancelled.
TEST(BiocycPageGetter, TheUserCancelsAFetchFromItsProgress) {
  TestHttpServer server;
  TestHttpServer::Route stall;
  stall.stall = true;
  const QByteArray stalled = "/META/new-image?type=COMPOUND&object=STALL";
  server.route(stalled, stall);
  server.route("/META/new-image?type=COMPOUND&object=OK", 200, "", "fine");
  Fetcher getter(server);
  getter.setTransferTimeout(600000);
  tlp::QtProgress progress(nullptr, "search information");
  // The getter is given the address of a local object, which therefore has to live through the
  // fetches that use it.
  getter.setProgress(&progress);

  // Once the request is there and the dialog is up, the user clicks Cancel
  // (again, as long as the dialog has not taken it).
  QTimer user;
  int clicks = 0;
  QObject::connect(&user, &QTimer::timeout, [&]() {
    // Each condition guards the click: the request must have arrived for there to be a transfer to
    // end, the window must be exposed to receive input, and once the state has left TLP_CONTINUE
    // no more clicks are queued.
    if (server.requests(stalled) == 1 && progress.isVisible() && progress.windowHandle() &&
        progress.windowHandle()->isExposed() && progress.state() == tlp::TLP_CONTINUE) {
      queueClick(progress.cancelButton());
      ++clicks;
    }
  });
  user.start(100);
  FetchGuard guard(server);
  std::string page = "stale";
  EXPECT_EQ(0, getter.idSearch(0, "STALL", page));
  EXPECT_EQ("", page);
  EXPECT_FALSE(guard.fired);
  EXPECT_EQ(tlp::TLP_CANCEL, progress.state());
  EXPECT_GE(clicks, 1);

  // The progress is still cancelled, so this fetch gives 0 and the server sees no request. Taking
  // the progress away makes the same call work.
  EXPECT_EQ(0, getter.idSearch(0, "OK", page));
  EXPECT_EQ(0, server.requests("/META/new-image?type=COMPOUND&object=OK"));
  getter.setProgress(nullptr);
  EXPECT_EQ(200, getter.idSearch(0, "OK", page));
  EXPECT_EQ("fine", page);
}

TEST(BiocycDataBaseQuerrier, ParametersComeFromTheSettingsAndAcceptTheTwoDatabases) {
  InformationSourcesSettings::setValue(InformationSourcesSettings::BIOCYC_HOST, "biocyc.test");
  BiocycDataBaseQuerrier querrier;
  // The setting is reset straight after construction. The checks below still find the host, so it
  // was read when the querier was built.
  InformationSourcesSettings::setValue(InformationSourcesSettings::BIOCYC_HOST, "");
  EXPECT_EQ("BiocycQuerrier", querrier.querrierName());
  EXPECT_EQ("biocyc.test", querrier.getParameters().getDefaultValue("server"));
  EXPECT_EQ("ECOLI;META;", querrier.getParameters().getDefaultValue("org"));
  EXPECT_TRUE(querrier.getParameters().isMandatory("org"));

  tlp::DataSet current = querrier.getCurrentParameters();
  EXPECT_EQ("biocyc.test", stringOf(current, "server"));
  tlp::StringCollection org;
  ASSERT_TRUE(QueryResult::read(current, "org", org));
  // META is the current choice although ECOLI comes first in the list.
  EXPECT_EQ("META", org.getCurrentString());
  ASSERT_EQ(2u, org.size());
  EXPECT_EQ("ECOLI", org.at(0));

  struct Row {
    std::string proposed, expected;
  } rows[] = {{"HUMAN", "META"}, {"ECOLI", "ECOLI"}, {"HUMAN", "ECOLI"}, {"META", "META"}};
  // The rows share one querier and depend on their order: an unknown name keeps the choice made
  // before, so "HUMAN" gives META at first and ECOLI once the second row has chosen that.
  for (const Row &row : rows) {
    tlp::DataSet parameters;
    tlp::StringCollection proposed;
    proposed.push_back(row.proposed);
    proposed.setCurrent(0);
    parameters.set("org", proposed);
    querrier.setParameters(parameters);
    ASSERT_TRUE(QueryResult::read(querrier.getCurrentParameters(), "org", org));
    EXPECT_EQ(row.expected, org.getCurrentString()) << row.proposed;
  }

  // A saved set restores the same host and database.
  tlp::DataSet saved;
  saved.set("server", std::string("other.test"));
  tlp::StringCollection ecoli;
  ecoli.push_back("ECOLI");
  ecoli.push_back("META");
  ecoli.setCurrent("ECOLI");
  saved.set("org", ecoli);
  BiocycDataBaseQuerrier restored;
  restored.setParameters(saved);
  current = restored.getCurrentParameters();
  EXPECT_EQ("other.test", stringOf(current, "server"));
  ASSERT_TRUE(QueryResult::read(current, "org", org));
  EXPECT_EQ("ECOLI", org.getCurrentString());
}

TEST(BiocycDataBaseQuerrier, TurnsIdentifiersIntoTheirBiocycForm) {
  // Bars are removed only as a pair at both ends, or when one bar is the whole text; "|a" keeps
  // its bar. Letters become capitals, and a run of "-", "(", ")" and "," becomes a single "-". So
  // "|a(b),c|" loses its bars, "(" turns into one dash and ")," into another, giving "A-B-C".
  struct Row {
    std::string id, expected;
  } rows[] = {{"|CPD-1|", "CPD-1"}, {"a--b", "A-B"},       {"||", ""},
              {"|", ""},            {"|a(b),c|", "A-B-C"}, {"x((,))y", "X-Y"},
              {"|a", "|A"},         {"", ""}};
  BiocycDataBaseQuerrier querrier;
  for (const Row &row : rows)
    EXPECT_EQ(row.expected, querrier.treatId(row.id)) << row.id;
}

namespace {
// A querier connected to a server of its own, with hits for the searches to fill.
struct QuerrierOnServer : ::testing::Test {
  TestHttpServer server;
  BiocycDataBaseQuerrier querrier;
  std::vector<DataBaseQuerrier::Hit> hits;
  void SetUp() override {
    tlp::DataSet parameters;
    // Only the server is given, so the database stays at the querier's initial META and the routes
    // start with /META.
    parameters.set("server", hostOf(server));
    querrier.setParameters(parameters);
    querrier.pageGetter().setTransferTimeout(SHORT_TIMEOUT);
  }
  // Builds search criteria in which each value is a string.
  static tlp::DataSet criteria(std::initializer_list<std::pair<std::string, std::string>> keys) {
    tlp::DataSet set;
    for (const auto &key : keys)
      set.set(key.first, key.second);
    return set;
  }
};
} // namespace

TEST_F(QuerrierOnServer, SearchesACompoundByItsPage) {
  server.route("/META/new-image?type=COMPOUND&object=CPD-1", 200, "", "<html>c</html>");
  // The identifier is put into its BioCyc form before the request, so "|cpd-1|" asks for CPD-1.
  // The hit's label is the name from the criteria, not something read from the page.
  EXPECT_TRUE(querrier.searchCoumpound(criteria({{"id", "|cpd-1|"}, {"name", "water"}}), hits));
  ASSERT_EQ(1u, hits.size());
  EXPECT_EQ(DataBaseQuerrier::Hit("CPD-1", "water"), hits[0]);

  hits.clear();
  // True means that a search was made, not that it found something: the 404 leaves hits empty.
  // Without an id, as in the next search, nothing can be asked and the result is false.
  EXPECT_TRUE(querrier.searchCoumpound(criteria({{"id", "missing"}}), hits));
  EXPECT_TRUE(hits.empty());
  EXPECT_FALSE(querrier.searchCoumpound(criteria({{"name", "water"}}), hits));
  EXPECT_TRUE(hits.empty());

  // No answer at all is no hit either, also after a page found.
  TestHttpServer::Route stall;
  stall.stall = true;
  // The route is in capitals because the id "slow" is sent as "SLOW".
  server.route("/META/new-image?type=COMPOUND&object=SLOW", stall);
  EXPECT_TRUE(querrier.searchCoumpound(criteria({{"id", "slow"}}), hits));
  EXPECT_TRUE(hits.empty());
}

TEST_F(QuerrierOnServer, SearchesReactionsAndPathwaysWithoutRequests) {
  struct Row {
    bool reaction;
    tlp::DataSet criteria;
    bool searched;
    std::vector<DataBaseQuerrier::Hit> hits;
  } rows[] = {
      {true, criteria({{"ecNumber", "1.1.1.1"}}), true, {{"", ""}}},
      {true, criteria({{"id", "rxn(1)"}, {"name", "r"}}), true, {{"RXN-1-", "r"}}},
      {true, criteria({{"name", "r"}}), false, {}},
      {false, criteria({{"name", "glycolysis"}, {"pathwayName", "GLYCOLYSIS"}}), true,
       {{"GLYCOLYSIS", "GLYCOLYSIS"}}},
      {false, criteria({{"name", "glycolysis"}}), true, {{"glycolysis", "glycolysis"}}},
      {false, criteria({{"pathwayName", "x"}}), false, {}},
  };
  // No routes are set, since these hits are made from the criteria alone. An EC number gives one
  // hit with empty id and label; "rxn(1)" becomes "RXN-1-", its closing bracket turned into a
  // dash. A pathway needs "name", but "pathwayName", if given, supplies both id and label; a plain
  // name is kept in its own case.
  for (const Row &row : rows) {
    hits.clear();
    bool searched = row.reaction ? querrier.searchReaction(row.criteria, hits)
                                 : querrier.searchPathway(row.criteria, hits);
    EXPECT_EQ(row.searched, searched) << row.criteria.toString();
    EXPECT_EQ(row.hits, hits) << row.criteria.toString();
  }
}

TEST_F(QuerrierOnServer, GetsTheEntryPages) {
  server.route("/META/new-image?type=COMPOUND&object=CPD-1", 200, "", "<html>compound</html>");
  server.route("/ECOLI/new-image?type=REACTION&object=RXN-1", 200, "", "<html>reaction</html>");
  server.route("/ECOLI/substring-search?type=PATHWAY&object=GLYCOLYSIS", 200, "",
               "<html>pathway</html>");
  std::string base = "http://" + hostOf(server);

  tlp::DataSet compound;
  EXPECT_TRUE(querrier.getCoumpound("CPD-1", compound));
  EXPECT_EQ("BioCyc", stringOf(compound, "SourceQuerrier"));
  EXPECT_EQ("<html>compound</html>", stringOf(compound, "htmlPage"));
  // A compound's base URL is a fixed page under ECOLI even when the page came from META, while a
  // reaction's is just the server's address.
  EXPECT_EQ(base + "/ECOLI/new-image?type=LOCUS-POSITION&object=EG11024",
            stringOf(compound, "htmlPageBaseUrl"));

  tlp::DataSet parameters;
  tlp::StringCollection org;
  org.push_back("ECOLI");
  org.setCurrent(0);
  parameters.set("org", org);
  // Only "org" is in the set, so the server given in SetUp stays in use and the next requests go
  // to /ECOLI.
  querrier.setParameters(parameters);
  tlp::DataSet reaction, pathway, missing;
  EXPECT_TRUE(querrier.getReaction("RXN-1", reaction));
  EXPECT_EQ("<html>reaction</html>", stringOf(reaction, "htmlPage"));
  EXPECT_EQ(base, stringOf(reaction, "htmlPageBaseUrl"));
  // A pathway's page is asked for with the substring search, unlike compounds and reactions, which
  // are fetched by their identifier.
  EXPECT_TRUE(querrier.getPathway("GLYCOLYSIS", pathway));
  EXPECT_EQ("<html>pathway</html>", stringOf(pathway, "htmlPage"));

  EXPECT_FALSE(querrier.getReaction("NONE", missing));
  // The source's name is set even when no page was found, so callers have to go by the returned
  // value or by the presence of "htmlPage".
  EXPECT_EQ("BioCyc", stringOf(missing, "SourceQuerrier"));
  EXPECT_FALSE(missing.exists("htmlPage"));
}
