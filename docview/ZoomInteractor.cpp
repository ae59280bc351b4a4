/*
 * Turns a left double click on a node into a call of switchToDetailledMode; other events are
 * passed on by returning false.
 */
#include "ZoomInteractor.h"

#include "DocumentView.h"

#include <QMouseEvent>

#include <tulip/GlMainWidget.h>
#include <tulip/GlScene.h>

bool ZoomInteractor::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() != QEvent::MouseButtonDblClick)
    return false;
  QMouseEvent *mouse = static_cast<QMouseEvent *>(event);
  if (mouse->button() != Qt::LeftButton)
    return false;
  tlp::GlMainWidget *widget = dynamic_cast<tlp::GlMainWidget *>(watched);
  DocumentView *documentView = dynamic_cast<DocumentView *>(view());
  if (widget == nullptr || documentView == nullptr)
    return false;
  tlp::SelectedEntity picked;
  // The last two arguments pick nodes but not edges, so getNode below fits whatever was hit.
  if (!widget->pickNodesEdges(mouse->x(), mouse->y(), picked, nullptr, true, false))
    return false;
  tlp::node n = picked.getNode();
  if (!n.isValid())
    return false;
  documentView->switchToDetailledMode(n);
  return true;
}
