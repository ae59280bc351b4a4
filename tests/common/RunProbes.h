#ifndef VV_TEST_RUNPROBES_H
#define VV_TEST_RUNPROBES_H

#include <QTimer>

#include <tulip/SimplePluginProgress.h>

#include <functional>
#include <string>
#include <vector>

// What the tests of long runs use to act during a run and to read what its
// progress was told.
namespace vvtest {

// Calls action on the GUI thread every few milliseconds while it lives.
struct Every {
  QTimer timer;
  Every(int ms, std::function<void()> action) {
    timer.setInterval(ms);
    QObject::connect(&timer, &QTimer::timeout, action);
    timer.start();
  }
};

// A progress that keeps its comments and counts its steps, the busy bars
// (steps without a total) among them.
struct RecordingProgress : tlp::SimplePluginProgress {
  std::vector<std::string> comments;
  int calls = 0;
  int busyCalls = 0;
  void setComment(const std::string &comment) override {
    comments.push_back(comment);
  }
  bool said(const std::string &text) const {
    for (const std::string &comment : comments)
      if (comment.find(text) != std::string::npos)
        return true;
    return false;
  }

protected:
  void progress_handler(int, int maxStep) override {
    ++calls;
    if (maxStep == 0)
      ++busyCalls;
  }
};

} // namespace vvtest

#endif
