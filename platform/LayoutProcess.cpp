#include "LayoutProcess.h"

#include "WorkerThread.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <vector>

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace vvplatform {

namespace {

using Clock = std::chrono::steady_clock;
using namespace layoutexchange;

// How long one look at the program's socket waits for a line.
constexpr int LISTEN_MS = 20;

// The layout program kept between runs, and what came from it that is
// not a whole line yet.  Only the job on the worker uses it.
struct Program {
  pid_t pid = -1;
  int socket = -1;
  std::string buffer;
};
std::mutex programMutex;
Program kept;

// What ended a program that was not asked to end.
std::string endedBy(int status) {
  if (WIFSIGNALED(status))
    return "signal " + std::to_string(WTERMSIG(status)) + ": " + strsignal(WTERMSIG(status));
  if (WIFEXITED(status))
    return "exit code " + std::to_string(WEXITSTATUS(status));
  return "an unknown cause";
}

// Ends the program (when it still runs) and forgets it; what ended it when
// it ended by itself.
std::string endProgram(Program &program, bool kill) {
  std::string cause;
  if (program.pid > 0) {
    if (kill)
      ::kill(program.pid, SIGKILL);
    int status = 0;
    while (waitpid(program.pid, &status, 0) < 0 && errno == EINTR) {
    }
    cause = endedBy(status);
  }
  if (program.socket >= 0)
    close(program.socket);
  program = Program();
  return cause;
}

bool startProgram(const std::string &path, Program &program, std::string &error) {
  int ends[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
    error = std::string("cannot start the layout program: ") + strerror(errno);
    return false;
  }
  int theirs = ends[1];
  // dup2 onto the same descriptor would keep it closing on exec.
  if (theirs == PROGRAM_SOCKET) {
    theirs = fcntl(ends[1], F_DUPFD_CLOEXEC, PROGRAM_SOCKET + 1);
    close(ends[1]);
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, theirs, PROGRAM_SOCKET);
  std::vector<char> argument(path.begin(), path.end());
  argument.push_back('\0');
  char *argv[] = {argument.data(), nullptr};
  pid_t pid = -1;
  const int failed = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(theirs);
  if (failed != 0) {
    close(ends[0]);
    error = "cannot start the layout program " + path + ": " + strerror(failed);
    return false;
  }
  program.pid = pid;
  program.socket = ends[0];
  return true;
}

bool sendLine(Program &program, const std::string &line) {
  const std::string data = line + "\n";
  size_t sent = 0;
  while (sent < data.size()) {
    ssize_t n = send(program.socket, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      return false;
    sent += static_cast<size_t>(n);
  }
  return true;
}

// Adds to lines what came within waitMs; false once the program closed its
// end (it ended).
bool listen(Program &program, int waitMs, std::vector<std::string> &lines) {
  pollfd look{program.socket, POLLIN, 0};
  int ready = poll(&look, 1, waitMs);
  if (ready < 0 && errno != EINTR)
    return false;
  bool open = true;
  if (ready > 0) {
    char chunk[4096];
    ssize_t n = recv(program.socket, chunk, sizeof(chunk), MSG_DONTWAIT);
    if (n > 0)
      program.buffer.append(chunk, static_cast<size_t>(n));
    else if (n == 0 || (errno != EAGAIN && errno != EINTR))
      open = false;
  }
  size_t end;
  while ((end = program.buffer.find('\n')) != std::string::npos) {
    lines.push_back(program.buffer.substr(0, end));
    program.buffer.erase(0, end + 1);
  }
  return open;
}

bool startsWith(const std::string &line, const char *word) {
  return line.compare(0, std::strlen(word), word) == 0;
}

// Hands one line of the program to progress; true when it ended the run.
bool take(const std::string &line, const std::string &folder, WorkerProgress &progress,
          LayoutProcessRun &run) {
  if (startsWith(line, "step ")) {
    int step = 0, maxStep = 0;
    if (std::sscanf(line.c_str() + 5, "%d %d", &step, &maxStep) == 2)
      progress.progress(step, maxStep);
  } else if (startsWith(line, "comment ")) {
    progress.setComment(unescapeLine(line.substr(8)));
  } else if (startsWith(line, "end ")) {
    if (line.compare(4, 1, "0") == 0) {
      run.done = readPositions(folder + "/" + POSITIONS_FILE, run.positions);
      if (!run.done)
        run.error = "the layout program gave no positions";
    } else {
      run.error = unescapeLine(line.size() > 6 ? line.substr(6) : std::string());
      // A plug-in that gives up once stopped leaves what it reached.
      if (progress.state() == tlp::TLP_STOP)
        run.reached = readPositions(folder + "/" + REACHED_FILE, run.positions);
    }
    return true;
  }
  return false;
}

} // namespace

std::string layoutProgramPath() {
  static const std::string path = []() {
    QByteArray named = qgetenv("VV_LAYOUT_PROGRAM");
    if (!named.isEmpty())
      return named.toStdString();
    if (QCoreApplication::instance() != nullptr) {
      QFileInfo beside(QCoreApplication::applicationDirPath() + "/velmoraviz-layout");
      if (beside.isExecutable())
        return beside.absoluteFilePath().toStdString();
    }
    return std::string(VV_LAYOUT_PROGRAM_BUILT);
  }();
  return path;
}

void runInLayoutProgram(const std::string &path, const std::string &folder,
                        WorkerProgress &progress, LayoutProcessRun &run) {
  std::lock_guard<std::mutex> lock(programMutex);
  // The program kept from the last run, or a new one when it ended since.
  if (kept.pid <= 0 || !sendLine(kept, "run " + folder)) {
    endProgram(kept, true);
    if (!startProgram(path, kept, run.error))
      return;
    if (!sendLine(kept, "run " + folder)) {
      run.error = "the layout program does not answer";
      endProgram(kept, true);
      return;
    }
  }
  bool stopSent = false;
  Clock::time_point stoppedAt;
  for (;;) {
    std::vector<std::string> lines;
    const bool open = listen(kept, LISTEN_MS, lines);
    for (const std::string &line : lines)
      if (take(line, folder, progress, run))
        return;
    if (!open) {
      run.error = "the layout program ended during the run (" + endProgram(kept, false) + ")";
      return;
    }
    const tlp::ProgressState asked = progress.state();
    if (asked == tlp::TLP_CANCEL) {
      endProgram(kept, true);
      run.ended = true;
      return;
    }
    if (asked == tlp::TLP_STOP) {
      if (!stopSent) {
        stopSent = sendLine(kept, "stop");
        stoppedAt = Clock::now();
      } else if (Clock::now() - stoppedAt >= std::chrono::milliseconds(LAYOUT_PROGRAM_STOP_WAIT)) {
        // The plug-in is in a long step: it ends with its program, and what
        // it reached last is kept.
        endProgram(kept, true);
        run.ended = true;
        run.reached = readPositions(folder + "/" + REACHED_FILE, run.positions);
        return;
      }
    }
  }
}

} // namespace vvplatform
