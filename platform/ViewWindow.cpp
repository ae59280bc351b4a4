#include "ViewWindow.h"

#include "ApplicationIcon.h"

#include <QCloseEvent>

namespace vvplatform {

ViewWindow::ViewWindow(QWidget *parent) : QMdiSubWindow(parent), closing(false) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowIcon(applicationIcon());
}

void ViewWindow::closeEvent(QCloseEvent *event) {
  if (!closing) {
    closing = true;
    emit aboutToClose(widget());
  }
  QMdiSubWindow::closeEvent(event);
}

} // namespace vvplatform
