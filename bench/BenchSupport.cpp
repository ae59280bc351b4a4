/*
 * Measures when work is really over and answers the dialogs that would block it. PaintWatch and
 * ModalDriver both filter the events of the whole application and do their work in queued calls,
 * after the event that triggered them has been handled. A caller creates them before starting the
 * work, then calls settle(), whose event loop delivers the paints, the dialogs and those queued
 * calls. The remaining functions read a process's peak memory and pass timings from a child to its
 * parent as lines of text.
 */
#include "BenchSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QGraphicsView>
#include <QMessageBox>
#include <QOpenGLWidget>
#include <QTimer>
#include <QWidget>
#include <QWizard>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace bench {

const char *const REPORT_PREFIX = "VVBENCH";
const char *const LAUNCH_TIME_VARIABLE = "VV_BENCH_LAUNCHED";

double secondsBetween(Clock::time_point start, Clock::time_point end) {
  return std::chrono::duration<double>(end - start).count();
}

// The filter sits on the application object, so that it sees the events of widgets created later
// too. The application must therefore exist before a watch is made.
PaintWatch::PaintWatch(Kind watched) : kind(watched), lastDone(Clock::now()) {
  QCoreApplication::instance()->installEventFilter(this);
}

PaintWatch::~PaintWatch() {
  // The application may already be gone when the watch is destroyed, hence the test.
  if (QCoreApplication *application = QCoreApplication::instance())
    application->removeEventFilter(this);
}

bool PaintWatch::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() != QEvent::Paint || !watched->isWidgetType())
    return false;
  if (kind == Views) {
    // Tulip's views draw their scene in the viewport of a graphics view.
    QWidget *widget = static_cast<QWidget *>(watched);
    auto *view = qobject_cast<QGraphicsView *>(widget->parentWidget());
    // Other children of a graphics view, which are not its viewport, do not count as drawing.
    if ((view == nullptr || view->viewport() != widget) &&
        qobject_cast<QOpenGLWidget *>(widget) == nullptr)
      return false;
  }
  // Queued: runs once the paint (and the flush of the window it belongs
  // to) is over.
  QMetaObject::invokeMethod(
      this,
      [this]() {
        ++done;
        lastDone = Clock::now();
      },
      Qt::QueuedConnection);
  return false;
}

Clock::time_point PaintWatch::settle(int timeoutMs, bool *settled) {
  const Clock::time_point called = Clock::now();
  QElapsedTimer elapsed;
  elapsed.start();
  // A paint asked while a round runs is handled in the next one.
  int quietRounds = 0;
  // A paint's count is queued when the paint begins, possibly behind this round's end marker, and
  // may then show only in the next round; hence two quiet rounds. With a paint counted in the
  // first round and none after, quietRounds goes 0, 1, 2 and the loop ends after three.
  while (quietRounds < 2 && elapsed.elapsed() < timeoutMs) {
    const int before = done;
    bool roundOver = false;
    QMetaObject::invokeMethod(this, [&roundOver]() { roundOver = true; }, Qt::QueuedConnection);
    // The queued call ends the round; the timer only wakes the loop up for
    // the time limit.
    QTimer wake;
    wake.start(100);
    while (!roundOver && elapsed.elapsed() < timeoutMs)
      QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    quietRounds = done == before ? quietRounds + 1 : 0;
  }
  if (settled != nullptr)
    *settled = quietRounds >= 2;
  // The count covers the watch's whole life, so a last paint older than this call must not be
  // returned as the end of the work.
  return done > 0 && lastDone > called ? lastDone : called;
}

ModalDriver::ModalDriver(WizardAnswer wizard, const QString &chosenFile)
    : wizardAnswer(wizard), file(chosenFile) {
  QCoreApplication::instance()->installEventFilter(this);
}

ModalDriver::~ModalDriver() {
  if (QCoreApplication *application = QCoreApplication::instance())
    application->removeEventFilter(this);
}

void ModalDriver::answerLater(QPointer<QWizard> wizard) {
  QMetaObject::invokeMethod(
      this,
      [this, wizard]() {
        // The wizard may have been closed or deleted while the call was queued; the QPointer is
        // null in the second case.
        if (wizard != nullptr && wizard->isVisible())
          answer(wizard);
      },
      Qt::QueuedConnection);
}

void ModalDriver::answer(QWizard *wizard) {
  // Cancelled wizards count as answered too.
  ++answered;
  if (wizardAnswer == Cancel) {
    wizard->reject();
    return;
  }
  if (QAbstractButton *finish = wizard->button(QWizard::FinishButton))
    finish->click();
}

bool ModalDriver::eventFilter(QObject *watched, QEvent *event) {
  if (!watched->isWidgetType())
    return false;
  if (event->type() == QEvent::Show) {
    if (auto *dialog = qobject_cast<QFileDialog *>(watched)) {
      QPointer<QFileDialog> guarded(dialog);
      QMetaObject::invokeMethod(
          this,
          [this, guarded]() {
            if (guarded == nullptr)
              return;
            // The time is taken before the file is selected and accepted, so that what the
            // acceptance sets off falls inside the measured road.
            chosen = true;
            chosenAt = Clock::now();
            guarded->selectFile(file);
            // Through QDialog: the file dialog checks the choice as on "Open".
            static_cast<QDialog *>(guarded.data())->accept();
          },
          Qt::QueuedConnection);
    } else if (auto *wizard = qobject_cast<QWizard *>(watched)) {
      if (wizardAnswer == Cancel) {
        answerLater(wizard);
      } else {
        waiting.emplace_back(wizard);
      }
    } else if (auto *box = qobject_cast<QMessageBox *>(watched)) {
      std::cerr << "message \"" << box->windowTitle().toStdString() << "\": "
                << box->text().toStdString() << std::endl;
      QPointer<QMessageBox> guarded(box);
      QMetaObject::invokeMethod(
          this,
          [this, guarded]() {
            if (guarded == nullptr || !guarded->isVisible())
              return;
            ++messages;
            guarded->done(QMessageBox::Ok);
          },
          Qt::QueuedConnection);
    }
    return false;
  }
  if (event->type() == QEvent::Paint && !waiting.empty()) {
    QWidget *window = static_cast<QWidget *>(watched)->window();
    // Any widget inside the wizard may be the one painted, so windows are compared. The entry of a
    // deleted wizard is null and matches none. Erasing the entry keeps later paints from answering
    // again.
    auto found = std::find_if(waiting.begin(), waiting.end(),
                              [window](const QPointer<QWizard> &w) { return w == window; });
    if (found != waiting.end()) {
      QPointer<QWizard> drawn(*found);
      waiting.erase(found);
      // Once the wizard is drawn, as a user sees it before pressing Finish.
      answerLater(drawn);
    }
  }
  return false;
}

long peakResidentKb() {
  QFile status("/proc/self/status");
  if (!status.open(QIODevice::ReadOnly))
    return 0;
  // The line "VmHWM:   204800 kB" gives 204800: the six characters of the key are cut, then the
  // blanks, then the unit.
  for (const QByteArray &line : status.readAll().split('\n'))
    if (line.startsWith("VmHWM:"))
      return line.mid(6).trimmed().split(' ').value(0).toLong();
  return 0;
}

void report(const std::string &key, double value) {
  std::printf("%s %s %.6f\n", REPORT_PREFIX, key.c_str(), value);
  std::fflush(stdout);
}

double secondsSinceLaunch(Clock::time_point until) {
  const char *launched = std::getenv(LAUNCH_TIME_VARIABLE);
  if (launched == nullptr || *launched == '\0')
    return -1;
  const long long nanoseconds = std::atoll(launched);
  // On Linux the steady clock has the same origin in parent and child, so the parent's reading can
  // be used as a time point here.
  const Clock::time_point start{std::chrono::nanoseconds(nanoseconds)};
  return secondsBetween(start, until);
}

} // namespace bench
