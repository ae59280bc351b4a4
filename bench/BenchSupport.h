// What the benchmark program and the child processes it starts share: the
// clock, the wait for the end of the drawing a piece of work caused, the
// peak memory and the lines a child reports to the benchmark.
#ifndef VV_BENCHSUPPORT_H
#define VV_BENCHSUPPORT_H

#include <QObject>
#include <QPointer>
#include <QString>

#include <chrono>
#include <string>
#include <vector>

class QEvent;
class QWizard;

namespace bench {

using Clock = std::chrono::steady_clock;

double secondsBetween(Clock::time_point start, Clock::time_point end);

// Follows the paint events of the application's widgets (all of them, or
// only those where views draw: the viewports of graphics views, where Tulip
// draws its scenes, and OpenGL widgets) and records when the last
// one was over: a paint counts once the event that delivered it has been
// handled, so that the drawing it did is part of the time.
class PaintWatch : public QObject {
public:
  enum Kind { AnyWidget, Views };

  explicit PaintWatch(Kind kind);
  ~PaintWatch() override;

  // Paints over since the watch was made.
  int paintsDone() const {
    return done;
  }
  // When the last of them was over (the watch's creation when none was).
  Clock::time_point lastPaintDone() const {
    return lastDone;
  }

  // Processes events until nothing is left to draw: two rounds of the event
  // queue in a row with no paint.  Returns the end of the work asked before
  // the call: the call itself, or the end of the last paint when it came
  // after.  False in *settled when timeoutMs passed first.
  Clock::time_point settle(int timeoutMs = 600000, bool *settled = nullptr);

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  Kind kind;
  int done = 0;
  Clock::time_point lastDone;
};

// Answers the dialogs of our road at once, as a user who knows what to do:
// chooses the given file in a file dialog, presses Finish in a wizard once
// it has been drawn (or cancels it as soon as it shows) and closes message
// boxes, whose text goes to std::cerr.
class ModalDriver : public QObject {
public:
  enum WizardAnswer { Finish, Cancel };

  explicit ModalDriver(WizardAnswer answer, const QString &file = QString());
  ~ModalDriver() override;

  int wizardsAnswered() const {
    return answered;
  }
  int messagesClosed() const {
    return messages;
  }
  // When the file dialog was given the file (the start of a road that
  // begins with "file chosen").
  bool fileChosen() const {
    return chosen;
  }
  Clock::time_point fileChosenAt() const {
    return chosenAt;
  }

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void answer(QWizard *wizard);
  // Answers the wizard once the events pending now are handled, if it is
  // still shown then.
  void answerLater(QPointer<QWizard> wizard);

  WizardAnswer wizardAnswer;
  QString file;
  std::vector<QPointer<QWizard>> waiting;
  int answered = 0;
  int messages = 0;
  bool chosen = false;
  Clock::time_point chosenAt;
};

// Peak resident memory of this process (the kernel's high-water mark), kB.
long peakResidentKb();

// A child process's result, one line on its standard output:
// "VVBENCH <key> <value>".
void report(const std::string &key, double value);
extern const char *const REPORT_PREFIX;

// A child started by the benchmark finds here when it was started
// (nanoseconds of the steady clock), so that its start-up time includes the
// start of the process.
extern const char *const LAUNCH_TIME_VARIABLE;
// Seconds since the benchmark started this process; negative when it was
// not started by the benchmark.
double secondsSinceLaunch(Clock::time_point until = Clock::now());

} // namespace bench

#endif
