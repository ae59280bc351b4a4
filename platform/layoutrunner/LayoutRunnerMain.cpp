// velmoraviz-layout: the program the application runs its layout plug-ins
// in.  It lives beside the application, which starts it with one end of a
// socket as descriptor 3 and keeps it for the runs that follow.  For each
// "run <folder>" it loads the private copy of the graph the folder holds,
// runs the plug-in the request names on it and writes the positions back
// into the folder; its reports go to the application as they come, and
// "stop" reaches the plug-in at its next report.  The application's graphs,
// and Tulip's process-wide state that goes with them, are never shared with
// a plug-in: the application can stop waiting for a plug-in at any time and
// end this program without harm.
#include "LayoutExchange.h"

#include <tulip/Graph.h>
#include <tulip/LayoutProperty.h>
#include <tulip/PluginLibraryLoader.h>
#include <tulip/PluginLister.h>
#include <tulip/PluginLoader.h>
#include <tulip/PluginProgress.h>
#include <tulip/TlpTools.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <set>
#include <string>

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using namespace vvplatform::layoutexchange;
using Clock = std::chrono::steady_clock;

// How often at most the application hears of the plug-in's steps.  The
// positions reached are taken at a report once the last take is older than
// ten times what a take costs, and at least every REACHED_INTERVAL: fresh
// when the plug-in is stopped, for a tenth of its time at most.
constexpr std::chrono::milliseconds STEP_INTERVAL(20);
constexpr std::chrono::milliseconds REACHED_INTERVAL(200);
constexpr int REACHED_COST_SHARE = 10;

// The socket to the application, read line by line.
class Channel {
public:
  explicit Channel(int fd) : fd(fd) {}

  void send(const std::string &line) {
    std::string data = line + "\n";
    size_t sent = 0;
    while (sent < data.size()) {
      ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
      if (n < 0 && errno == EINTR)
        continue;
      // The application is gone: nobody waits for this program.
      if (n <= 0)
        std::_Exit(0);
      sent += static_cast<size_t>(n);
    }
  }

  // The next line, waiting for it when wait is true; false when none came
  // (or the application is gone, then ended() is true).
  bool next(std::string &line, bool wait) {
    for (;;) {
      size_t end = buffer.find('\n');
      if (end != std::string::npos) {
        line = buffer.substr(0, end);
        buffer.erase(0, end + 1);
        return true;
      }
      if (closed)
        return false;
      char chunk[4096];
      ssize_t n = ::recv(fd, chunk, sizeof(chunk), wait ? 0 : MSG_DONTWAIT);
      if (n < 0 && errno == EINTR)
        continue;
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
        return false;
      if (n <= 0) {
        closed = true;
        return false;
      }
      buffer.append(chunk, static_cast<size_t>(n));
    }
  }

  bool ended() const {
    return closed;
  }

private:
  int fd;
  std::string buffer;
  bool closed = false;
};

// The progress the plug-in reports to: its steps and comments go to the
// application, "stop" comes from it, and the positions reached are kept in
// the run's folder now and then.
class RunProgress : public tlp::PluginProgress {
public:
  RunProgress(Channel &channel, const std::string &folder, const std::vector<tlp::node> &nodes,
              const std::vector<tlp::edge> &edges, const tlp::LayoutProperty *result)
      : channel(channel), reachedPath(folder + "/" + REACHED_FILE), nodes(nodes), edges(edges),
        result(result) {}

  tlp::ProgressState progress(int step, int maxStep) override {
    const Clock::time_point now = Clock::now();
    listen();
    if (now - lastStep >= STEP_INTERVAL || step >= maxStep) {
      channel.send("step " + std::to_string(step) + " " + std::to_string(maxStep));
      lastStep = now;
    }
    if (now - lastReached >= std::min<Clock::duration>(REACHED_INTERVAL,
                                                        REACHED_COST_SHARE * lastTakeCost)) {
      writePositions(reachedPath, positionsOf(nodes, edges, result));
      lastReached = Clock::now();
      lastTakeCost = lastReached - now;
    }
    return current;
  }
  void cancel() override {
    current = tlp::TLP_CANCEL;
  }
  void stop() override {
    if (current == tlp::TLP_CONTINUE)
      current = tlp::TLP_STOP;
  }
  // Tulip's plug-ins that can keep their result up to date while they run
  // (for a preview) do so at their reports: the positions reached, taken
  // there, are then theirs (GEM writes its result only at its end
  // otherwise).
  bool isPreviewMode() const override {
    return true;
  }
  void setPreviewMode(bool) override {}
  void showPreview(bool) override {}
  void showStops(bool) override {}
  tlp::ProgressState state() const override {
    return current;
  }
  std::string getError() override {
    return error;
  }
  void setError(const std::string &value) override {
    error = value;
  }
  void setComment(const std::string &comment) override {
    channel.send("comment " + escapeLine(comment));
  }
  void setTitle(const std::string &) override {}

private:
  // What the application asked meanwhile.
  void listen() {
    std::string line;
    while (channel.next(line, false))
      if (line == "stop")
        stop();
    // Nobody waits for the positions any more.
    if (channel.ended())
      std::_Exit(0);
  }

  Channel &channel;
  const std::string reachedPath;
  const std::vector<tlp::node> &nodes;
  const std::vector<tlp::edge> &edges;
  const tlp::LayoutProperty *result;
  tlp::ProgressState current = tlp::TLP_CONTINUE;
  std::string error;
  Clock::time_point lastStep, lastReached;
  Clock::duration lastTakeCost = Clock::duration::zero();
};

// Keeps what went wrong while a library loaded.
struct LibraryLoader : public tlp::PluginLoader {
  std::string error;
  void start(const std::string &) override {}
  void loading(const std::string &) override {}
  void loaded(const tlp::Plugin *, const std::list<tlp::Dependency> &) override {}
  void numberOfFiles(int) override {}
  void aborted(const std::string &, const std::string &message) override {
    error = message;
  }
  void finished(bool, const std::string &) override {}
};

bool loadLibrary(const std::string &library, std::set<std::string> &loaded, std::string &error) {
  if (library.empty() || loaded.count(library) != 0)
    return true;
  LibraryLoader loader;
  if (!tlp::PluginLibraryLoader::loadPluginLibrary(library, &loader)) {
    error = "cannot load the plug-in library " + library + ": " + loader.error;
    return false;
  }
  loaded.insert(library);
  return true;
}

// One run: false, and error says why, when the plug-in did not lay the
// copy out.
bool run(Channel &channel, const std::string &folder, std::set<std::string> &loaded,
         std::string &error) {
  Request request;
  const std::string requestPath = folder + "/" + REQUEST_FILE;
  if (!readRequestHead(requestPath, request, error) ||
      !loadLibrary(request.library, loaded, error))
    return false;
  std::unique_ptr<tlp::Graph> graph(tlp::loadGraph(folder + "/" + GRAPH_FILE));
  if (graph == nullptr) {
    error = "cannot read the graph to lay out in " + folder;
    return false;
  }
  if (!readRequest(requestPath, graph.get(), request, error))
    return false;
  if (!graph->existProperty(request.result) ||
      graph->getProperty(request.result)->getTypename() != tlp::LayoutProperty::propertyTypename) {
    error = "the graph to lay out has no layout property \"" + request.result + "\"";
    return false;
  }
  tlp::LayoutProperty *result = graph->getProperty<tlp::LayoutProperty>(request.result);
  // The copy's own elements, before the plug-in adds any.
  const std::vector<tlp::node> nodes = graph->nodes();
  const std::vector<tlp::edge> edges = graph->edges();
  RunProgress progress(channel, folder, nodes, edges, result);
  bool done = runLayoutPlugin(graph.get(), request.algorithm, result, request.parameters,
                              &progress, error);
  if (done && !writePositions(folder + "/" + POSITIONS_FILE, positionsOf(nodes, edges, result))) {
    error = "cannot write the positions into " + folder;
    done = false;
  }
  return done;
}

} // namespace

int main(int argc, char **argv) {
  // This program ends with the application.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (argc != 1 || fcntl(PROGRAM_SOCKET, F_GETFD) < 0) {
    std::cerr << "velmoraviz-layout is run by the Velmora Viz application only" << std::endl;
    return 2;
  }
  if (getppid() == 1)
    return 0;
  // Debian's merged /usr makes Tulip look for its share folder in /share.
  setenv("TLP_DIR", "/usr/lib/x86_64-linux-gnu/", 0);
  tlp::initTulipLib();
  tlp::PluginLibraryLoader::loadPlugins();
  std::set<std::string> loaded;

  Channel channel(PROGRAM_SOCKET);
  std::string line;
  while (channel.next(line, true)) {
    if (line.compare(0, 4, "run ") != 0)
      continue;
    std::string error;
    const bool done = run(channel, line.substr(4), loaded, error);
    channel.send(std::string("end ") + (done ? "0 " : "1 ") + escapeLine(error));
  }
  // Graphs and plug-ins are the system's to reclaim.
  std::_Exit(0);
}
