#ifndef QUERIESTESTSUPPORT_H
#define QUERIESTESTSUPPORT_H

// Stand-ins for the distant information sources, on 127.0.0.1 only: the
// PublicHouse MariaDB server with its fixture, and a KEGG SOAP server that
// runs on a thread of the test process.  The binary's user settings live in
// a temporary folder, so that no host of the developer's own settings leaks
// into a test.
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <tulip/DataSet.h>

namespace querytest {

// Methanol as an MDL MOL text (a KEGG "-f m" answer): C and O, one bond.
constexpr const char *METHANOL_MOL =
    "methanol\n  test\n\n"
    "  2  1  0  0  0  0  0  0  0  0999 V2000\n"
    "    0.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "    1.4000    0.0000    0.0000 O   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "  1  2  1  0  0  0  0\n"
    "M  END\n";

// Where the PublicHouse test server listens.  Read from VV_TEST_MYSQL_HOST,
// _PORT, _USER, _PASSWORD and _DATABASE (scripts/test-servers.sh sets them);
// when they are unset the binary starts a private server of its own once and
// stops it at exit.
struct PublicHouseServer {
  bool available = false;
  std::string failure;
  std::string host;
  int port = 0;
  std::string user;
  std::string password;
  std::string database;
  // The querier parameters that reach it.
  tlp::DataSet parameters() const;
};
const PublicHouseServer &publicHouseServer();

// A port on 127.0.0.1 where nothing listens.
int closedPort();

// A KEGG SOAP service answering bfind and bget from tables the test fills.
class KeggStandIn {
public:
  KeggStandIn();
  ~KeggStandIn();
  // "127.0.0.1:<port>", or empty when the server could not start.
  std::string host() const;

  // The answer of bfind for one exact query (other queries get "").
  void answerFind(const std::string &query, const std::string &answer);
  // The answer of bget for one exact argument (others get a SOAP fault).
  void answerGet(const std::string &argument, const std::string &answer);
  // Every bfind query and bget argument received, in order.
  std::vector<std::string> finds() const;
  std::vector<std::string> gets() const;

  // Used by the service thread.
  bool find(const std::string &query, std::string &answer);
  bool get(const std::string &argument, std::string &answer);

private:
  void serve();
  struct Service;
  Service *service;
  int port;
  std::thread thread;
  mutable std::mutex mutex;
  std::map<std::string, std::string> findAnswers, getAnswers;
  std::vector<std::string> findLog, getLog;
  bool stopping = false;
};

} // namespace querytest

#endif
