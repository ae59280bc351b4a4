// The probe of velmoraviz-bench-host: the host application velmoraviz, built
// from its own main, with this file beside it.  Named by the environment:
//
//   VV_BENCH_PROBE=startup
//       reports "startup" once the main window is drawn, its new document
//       made and nothing is left to do;
//   VV_BENCH_PROBE=road VV_BENCH_MODEL=FILE
//       the same, then "&Import Network" as the user chooses it: FILE chosen
//       in the file dialog, Finish pressed in the network wizard as soon as
//       it is drawn (its first layout, "FM3 Layout (fast)"); reports "road",
//       the time from the file chosen to the end of the first draw of the
//       network's view, and "peak_kb", the process's peak memory then.
//
// The results are lines on the standard output (bench::report); messages the
// application shows go to std::cerr.
#include "BenchSupport.h"
#include "CriticalMessage.h"
#include "HostMainWindow.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QThread>

#include <cstdio>
#include <functional>
#include <iostream>
#include <unistd.h>

namespace {

void finish(int status) {
  std::fflush(stdout);
  std::fflush(stderr);
  _exit(status);
}

HostMainWindow *hostWindow() {
  for (QWidget *widget : QApplication::topLevelWidgets())
    if (auto *window = qobject_cast<HostMainWindow *>(widget))
      if (window->isVisible())
        return window;
  return nullptr;
}

QAction *findAction(const QList<QAction *> &actions, const QString &text) {
  for (QAction *action : actions) {
    if (action->text() == text)
      return action;
    if (action->menu() != nullptr)
      if (QAction *found = findAction(action->menu()->actions(), text))
        return found;
  }
  return nullptr;
}

bool road(HostMainWindow *window, const QString &model) {
  QAction *import = findAction(window->menuBar()->actions(), QObject::tr("&Import Network"));
  if (import == nullptr || !import->isEnabled()) {
    std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " no \"&Import Network\" to choose"
              << std::endl;
    return false;
  }
  int messages = 0;
  vvplatform::CriticalMessage::setHook([&messages](QWidget *, const QString &title,
                                                   const QString &text) {
    ++messages;
    std::cerr << "message \"" << title.toStdString() << "\": " << text.toStdString() << std::endl;
  });
  bench::ModalDriver driver(bench::ModalDriver::Finish, model);
  bench::PaintWatch drawn(bench::PaintWatch::Views);
  import->trigger();
  bool settled = false;
  const bench::Clock::time_point end = drawn.settle(600000, &settled);
  if (!driver.fileChosen() || driver.wizardsAnswered() != 1 || !settled ||
      drawn.paintsDone() == 0 || window->workspace()->subWindowList().isEmpty()) {
    std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " the network was not drawn"
              << std::endl;
    return false;
  }
  bench::report("road", bench::secondsBetween(driver.fileChosenAt(), end));
  bench::report("peak_kb", bench::peakResidentKb());
  return true;
}

void startProbe() {
  const QByteArray probe = qgetenv("VV_BENCH_PROBE");
  if (probe.isEmpty())
    return;
  if (probe != "startup" && probe != "road") {
    std::cerr << "velmoraviz-bench-host: unknown probe " << probe.constData() << std::endl;
    finish(2);
  }
  // Qt's own file dialog, which the probe can answer.
  QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
  auto *shown = new bench::PaintWatch(bench::PaintWatch::AnyWidget);
  auto *started = new std::function<void()>();
  *started = [shown, started, probe]() {
    // Only in the application's own event loop: main has made its window
    // and document by then.
    if (QThread::currentThread()->loopLevel() < 1 || hostWindow() == nullptr) {
      QMetaObject::invokeMethod(QCoreApplication::instance(), *started, Qt::QueuedConnection);
      return;
    }
    bool settled = false;
    const bench::Clock::time_point idle = shown->settle(600000, &settled);
    HostMainWindow *window = hostWindow();
    if (!settled || window == nullptr || !window->hasDocument()) {
      std::cerr << "velmoraviz-bench-host: no document made at start-up" << std::endl;
      finish(1);
    }
    bench::report("startup", bench::secondsSinceLaunch(idle));
    delete shown;
    if (probe == "road" && !road(window, qEnvironmentVariable("VV_BENCH_MODEL")))
      finish(1);
    finish(0);
  };
  // Posted rather than timed: the application has no event dispatcher yet.
  QMetaObject::invokeMethod(QCoreApplication::instance(), *started, Qt::QueuedConnection);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(startProbe)
