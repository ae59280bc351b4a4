#ifndef VV_TEST_BLOCKINGLAYOUTFILES_H
#define VV_TEST_BLOCKINGLAYOUTFILES_H

#include <cstdio>
#include <cstdlib>
#include <string>

#include <sys/stat.h>
#include <sys/types.h>

// What "Blocking Test Layout" and the test binary that runs it share: a
// folder of the temporary folder named after the test binary's process.
namespace vvtest {
namespace blockingfiles {

constexpr const char *REPORTED_STEPS = "reported steps";
constexpr const char *REPORT_EVERY = "report every";
constexpr const char *CRASH = "crash";
constexpr const char *INPUT = "layout";
constexpr const char *CHECK_INPUT = "check input";
// One line per step reported at REPORT_EVERY.
constexpr const char *REPORTS = "reports";
// One line per run begun, with the process it runs in.
constexpr const char *RUNS = "runs";
// Holds the process of the run that blocks, while it blocks.
constexpr const char *BLOCKED = "blocked";
// One line per run that got to its end.
constexpr const char *FINISHED = "finished";
// Lets every run go on.
constexpr const char *RELEASED = "released";

inline std::string folderOf(pid_t testProcess) {
  const char *temporary = std::getenv("TMPDIR");
  return std::string(temporary != nullptr && *temporary != '\0' ? temporary : "/tmp") +
         "/velmoraviz-blocking-layout-" + std::to_string(testProcess);
}

inline bool exists(const std::string &path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0;
}

} // namespace blockingfiles
} // namespace vvtest

#endif
