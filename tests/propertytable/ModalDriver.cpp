/*
 * A self-deleting timer polls every 10 ms for the active modal widget, so its callback can run
 * inside the dialog's own event loop. The first match is answered. Past the time-out, a dialog
 * that is still open is counted in timeouts and rejected, which lets its exec() return.
 */
#include "ModalDriver.h"

#include <QElapsedTimer>
#include <QTimer>
#include <memory>

namespace {
int timeouts = 0;
}

int ModalDriver::timedOut() {
  return timeouts;
}

void ModalDriver::onNextImpl(std::function<bool(QWidget *)> matches,
                             std::function<void(QWidget *)> answer, int timeoutMs) {
  QTimer *timer = new QTimer();
  auto clock = std::make_shared<QElapsedTimer>();
  clock->start();
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, [timer, matches, answer, clock, timeoutMs]() {
    QWidget *modal = QApplication::activeModalWidget();

    if (modal && matches(modal)) {
      // Stopped first: the answer may run nested event loops.
      timer->stop();
      timer->deleteLater();
      answer(modal);
      return;
    }

    // With no dialog open at the deadline, the timer just ends and the count stays as it was.
    if (clock->elapsed() > timeoutMs) {
      timer->stop();
      timer->deleteLater();

      if (QDialog *dialog = qobject_cast<QDialog *>(modal)) {
        ++timeouts;
        dialog->reject();
      }
    }
  });
  timer->start();
}
