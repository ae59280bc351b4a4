#include "ViewWindow.h"

#include "ApplicationIcon.h"

#include <QCloseEvent>
#include <QGraphicsView>
#include <QTabWidget>

#include <tulip/View.h>

namespace vvplatform {

ViewWindow::ViewWindow(QWidget *parent)
    : QMdiSubWindow(parent), closing(false), holder(nullptr) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowIcon(applicationIcon());
}

ViewWindow *ViewWindow::ofView(tlp::View *view) {
  QWidget *widget = view != nullptr ? view->graphicsView() : nullptr;
  return widget != nullptr ? qobject_cast<ViewWindow *>(widget->parentWidget()) : nullptr;
}

void ViewWindow::holdConfigurationWidget(QWidget *widget) {
  if (widget == nullptr)
    return;
  // Made on first use, after the view's widget: the window's children go in
  // their order, so the view (forgotten when its widget goes) is deleted
  // while the widgets it may delete itself are still alive.
  if (holder == nullptr) {
    holder = new QTabWidget(this);
    holder->setObjectName("viewConfigurationHolder");
    holder->hide();
  }
  if (holder->indexOf(widget) != -1)
    return;
  widget->hide();
  holder->addTab(widget, widget->windowTitle());
}

void ViewWindow::holdConfigurationWidgets(tlp::View *view) {
  if (view == nullptr)
    return;
  for (QWidget *widget : view->configurationWidgets())
    holdConfigurationWidget(widget);
}

void ViewWindow::closeEvent(QCloseEvent *event) {
  if (!closing) {
    closing = true;
    emit aboutToClose(widget());
  }
  QMdiSubWindow::closeEvent(event);
}

} // namespace vvplatform
