/*
 * Provides the servers that the query tests talk to: a database server for PublicHouse and an
 * in-process SOAP server for KEGG. The database server is named by environment variables or, when
 * these give no port, started by a shell script whose output fills the same variables. It is
 * located once per process, and one started here is stopped at exit. The KEGG server runs on its
 * own thread, answers from maps the test fills and logs the requests, with one mutex guarding all
 * that both threads touch.
 */
#include "QueriesTestSupport.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "KeggSoapKEGGService.h"

// gSOAP leaves the skeleton's operations to the program (not pure unless
// SOAP_PURE_VIRTUAL says so): a bare skeleton knows no operation.
int KEGGService::bfind(const std::string &, std::string &) {
  return SOAP_NO_METHOD;
}
int KEGGService::bget(const std::string &, std::string &) {
  return SOAP_NO_METHOD;
}


namespace querytest {

namespace {


// An unset variable reads as empty, because a std::string must not be built from a null pointer.
std::string environment(const char *name) {
  const char *value = std::getenv(name);
  return value ? value : "";
}

std::string script() {
  return std::string(VV_SOURCE_DIR) + "/platform/services/publichouse-test-server.sh";
}

// The private server of this binary, when the environment names none.
struct OwnServer {
  // Stays empty when the environment names a server, and the destructor then leaves that server
  // running.
  std::string folder;
  ~OwnServer() {
    if (folder.empty())
      return;
    std::system(("bash '" + script() + "' stop '" + folder + "/server' >/dev/null 2>&1").c_str());
    // Removes the folder only if it is empty by now.
    rmdir(folder.c_str());
  }
};
// Being static, it is destroyed at program exit, which is when the server is stopped.
OwnServer ownServer;

PublicHouseServer locate() {
  PublicHouseServer server;
  std::string port = environment("VV_TEST_MYSQL_PORT");
  if (port.empty()) {
    // A writable array, because mkdtemp replaces the X characters in place.
    char pattern[] = "/tmp/vv-publichouse-test.XXXXXX";
    if (!mkdtemp(pattern)) {
      server.failure = "no temporary folder for the PublicHouse test server";
      return server;
    }
    // Set before the script runs, so the stop script and the removal of the folder also follow a
    // failed start.
    ownServer.folder = pattern;
    std::string command = "bash '" + script() + "' start '" + ownServer.folder + "/server'";
    FILE *output = popen(command.c_str(), "r");
    std::string text;
    char buffer[256];
    // Reads to the end before pclose waits for the script, which could otherwise block on a full
    // pipe.
    while (output && fgets(buffer, sizeof buffer, output))
      text += buffer;
    if (!output || pclose(output) != 0) {
      server.failure = "the PublicHouse test server did not start";
      return server;
    }
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
      // Splits at the first "=", so a line "A=b=c" sets A to "b=c". Lines without "=" are skipped.
      std::string::size_type equal = line.find('=');
      if (equal != std::string::npos)
        setenv(line.substr(0, equal).c_str(), line.substr(equal + 1).c_str(), 1);
    }
    port = environment("VV_TEST_MYSQL_PORT");
  }
  server.host = environment("VV_TEST_MYSQL_HOST");
  // Text that is no number gives 0, which the check below counts as no server.
  server.port = std::atoi(port.c_str());
  server.user = environment("VV_TEST_MYSQL_USER");
  server.password = environment("VV_TEST_MYSQL_PASSWORD");
  server.database = environment("VV_TEST_MYSQL_DATABASE");
  server.available = !server.host.empty() && server.port > 0;
  if (!server.available)
    server.failure = "VV_TEST_MYSQL_HOST and VV_TEST_MYSQL_PORT name no server";
  return server;
}

} // namespace

tlp::DataSet PublicHouseServer::parameters() const {
  tlp::DataSet set;
  set.set("host", host);
  // Stays an int, since the querier ignores a port given as text.
  set.set("port", port);
  set.set("database", database);
  set.set("user", user);
  set.set("password", password);
  return set;
}

const PublicHouseServer &publicHouseServer() {
  // Runs locate() on the first call only. A failure is kept as well, so later tests report it
  // without another start.
  static PublicHouseServer server = locate();
  return server;
}

int closedPort() {
  int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 makes the system pick a free port. The socket is bound but does not listen, and it is
  // closed before the number is returned, so nothing answers there. On failure the result is 0.
  address.sin_port = 0;
  socklen_t length = sizeof address;
  int port = 0;
  if (bind(s, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0 &&
      getsockname(s, reinterpret_cast<sockaddr *>(&address), &length) == 0)
    port = ntohs(address.sin_port);
  close(s);
  return port;
}

// ---------------------------------------------------------------------------

struct KeggStandIn::Service : public KEGGService {
  KeggStandIn *owner;
  explicit Service(KeggStandIn *owner) : owner(owner) {}
  int bfind(const std::string &string_, std::string &return_) override {
    // A false from the owner becomes a SOAP fault at the client. find() returns true even for an
    // unknown query, so only bget produces faults for unknown arguments.
    if (!owner->find(string_, return_))
      return soap_receiver_fault(soap, "no such query", nullptr);
    return SOAP_OK;
  }
  int bget(const std::string &string_, std::string &return_) override {
    if (!owner->get(string_, return_))
      return soap_receiver_fault(soap, "no such entry", nullptr);
    return SOAP_OK;
  }
};

KeggStandIn::KeggStandIn() : service(new Service(this)), port(0) {
  service->soap->bind_flags = SO_REUSEADDR;
  // Wakes up every 100 ms to see whether it should stop.
  service->soap->accept_timeout = -100000;
  // Positive gSOAP timeouts count seconds and negative ones microseconds, so this is 5 s while
  // -100000 is 100 ms.
  service->soap->recv_timeout = 5;
  service->soap->send_timeout = 5;
  if (soap_valid_socket(service->bind("127.0.0.1", 0, 16))) {
    sockaddr_in address{};
    socklen_t length = sizeof address;
    if (getsockname(service->soap->master, reinterpret_cast<sockaddr *>(&address), &length) == 0)
      port = ntohs(address.sin_port);
  }
  // The thread starts last, when the service is ready for it. If binding failed there is no
  // thread, and host() returns an empty string.
  if (port)
    thread = std::thread(&KeggStandIn::serve, this);
}

KeggStandIn::~KeggStandIn() {
  {
    // The lock must be released before the join, because serve() needs the same mutex to see the
    // flag. The service is deleted only after the thread that uses it has ended.
    std::lock_guard<std::mutex> lock(mutex);
    stopping = true;
  }
  if (thread.joinable())
    thread.join();
  delete service;
}

void KeggStandIn::serve() {
  for (;;) {
    {
      std::lock_guard<std::mutex> lock(mutex);
      if (stopping)
        return;
    }
    // A timeout also ends up here, and going round again is what gets the stop flag checked.
    if (!soap_valid_socket(service->accept()))
      continue;
    service->serve();
    // Frees what gSOAP allocated for this request, which would otherwise pile up over the life of
    // the service.
    service->destroy();
  }
}

std::string KeggStandIn::host() const {
  return port ? "127.0.0.1:" + std::to_string(port) : std::string();
}

void KeggStandIn::answerFind(const std::string &query, const std::string &answer) {
  std::lock_guard<std::mutex> lock(mutex);
  findAnswers[query] = answer;
}

void KeggStandIn::answerGet(const std::string &argument, const std::string &answer) {
  std::lock_guard<std::mutex> lock(mutex);
  getAnswers[argument] = answer;
}

std::vector<std::string> KeggStandIn::finds() const {
  // The copy is made under the lock, so the caller can read it while requests still come in.
  std::lock_guard<std::mutex> lock(mutex);
  return findLog;
}

std::vector<std::string> KeggStandIn::gets() const {
  std::lock_guard<std::mutex> lock(mutex);
  return getLog;
}

bool KeggStandIn::find(const std::string &query, std::string &answer) {
  std::lock_guard<std::mutex> lock(mutex);
  // Logged before the lookup, so a query without a prepared answer appears too. Such a query gets
  // an empty answer and counts as success.
  findLog.push_back(query);
  auto known = findAnswers.find(query);
  answer = known == findAnswers.end() ? std::string() : known->second;
  return true;
}

bool KeggStandIn::get(const std::string &argument, std::string &answer) {
  std::lock_guard<std::mutex> lock(mutex);
  getLog.push_back(argument);
  auto known = getAnswers.find(argument);
  // Unlike find(), an unknown argument is a failure, and answer is left untouched.
  if (known == getAnswers.end())
    return false;
  answer = known->second;
  return true;
}

} // namespace querytest
