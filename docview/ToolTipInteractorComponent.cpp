/*
 * Answers tooltip events on the GL view by picking the entity under the mouse and building its
 * text from the node id and, for URL sources, a string property.
 */
#include "ToolTipInteractorComponent.h"

#include "DocumentView.h"

#include <QHelpEvent>
#include <QToolTip>

#include <tulip/GlMainWidget.h>
#include <tulip/GlScene.h>
#include <tulip/Graph.h>
#include <tulip/StringProperty.h>

bool ToolTipInteractorComponent::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() != QEvent::ToolTip)
    return false;
  tlp::GlMainWidget *widget = qobject_cast<tlp::GlMainWidget *>(watched);
  if (widget == nullptr)
    return false;
  QHelpEvent *help = static_cast<QHelpEvent *>(event);
  tlp::SelectedEntity picked;
  if (!widget->pickNodesEdges(help->x(), help->y(), picked))
    return false;
  // An edge gets no tooltip, and returning true keeps the event from going further.
  if (picked.getEntityType() != tlp::SelectedEntity::NODE_SELECTED)
    return true;
  DocumentView *documentView = qobject_cast<DocumentView *>(view());
  if (documentView == nullptr)
    return false;
  tlp::node n = picked.getNode();
  QString text = QString("Node:%1 ").arg(n.id);
  tlp::Graph *graph = documentView->getGraph();
  const std::string &source = documentView->sourceProperty;
  // A missing or non-string property leaves the text at, say, "Node:5 Url:" with nothing after it.
  if (documentView->isUrl && !source.empty() && graph != nullptr) {
    text += "Url:";
    // Hovering never creates the property on the user's graph.
    if (graph->existProperty(source) && graph->getProperty(source)->getTypename() == "string")
      text += QString::fromStdString(graph->getProperty<tlp::StringProperty>(source)->getNodeValue(n));
  }
  // Picking took widget coordinates; showText needs screen ones.
  QToolTip::showText(help->globalPos(), text);
  return true;
}
