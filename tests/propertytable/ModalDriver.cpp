#include "ModalDriver.h"

#include <QElapsedTimer>
#include <memory>

namespace {
int timeouts = 0;
}

int ModalDriver::timedOut() {
  return timeouts;
}

void ModalDriver::onNextImpl(std::function<bool(QWidget *)> handler, int timeoutMs) {
  QTimer *timer = new QTimer();
  auto clock = std::make_shared<QElapsedTimer>();
  clock->start();
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, [timer, handler, clock, timeoutMs]() {
    QWidget *modal = QApplication::activeModalWidget();

    if (modal && handler(modal)) {
      timer->stop();
      timer->deleteLater();
      return;
    }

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
