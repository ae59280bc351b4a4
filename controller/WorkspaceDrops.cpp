/*
 * Turns drags from the tree panels into opened views. The filter claims only drag-enter and drop
 * events of the workspace and leaves the rest to normal handling. A drop is decoded into groups of
 * a tag and an operand, which dropElements carries out in order. Pathways and nodes gather in one
 * new scope shown at the end, while existing scopes and data sets open as they are met.
 */
#include "WorkspaceDrops.h"

#include <climits>

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMdiArea>
#include <QMimeData>

#include <tulip/Graph.h>

#include "DataSetsManager.h"
#include "DocumentParts.h"
#include "MetabolicNetworkGraphRoot.h"
#include "ScopeGraph.h"
#include "TulipTreeWidget.h"
#include "VelmoraVizViewManager.h"

namespace {

bool hasTreeFormat(const QMimeData *data) {
  return data != nullptr && data->hasFormat(TulipTreeWidget::mimeFormat());
}

} // namespace

// Only the reference is kept, so parts must outlive this object; each call reads the network and
// view manager current at that time.
WorkspaceDrops::WorkspaceDrops(DocumentParts &parts) : parts(parts) {}

bool WorkspaceDrops::filter(QObject *watched, QEvent *event) {
  if (watched == nullptr || watched != parts.window.getWorkspace())
    return false;
  if (event->type() == QEvent::DragEnter) {
    QDragEnterEvent *dragEvent = static_cast<QDragEnterEvent *>(event);
    if (hasTreeFormat(dragEvent->mimeData())) {
      // Qt sends no drop to a widget that refused the drag on entry, so the format has to be
      // accepted here first.
      dragEvent->acceptProposedAction();
      return true;
    }
    return false;
  }
  if (event->type() == QEvent::Drop) {
    QDropEvent *dropEvent = static_cast<QDropEvent *>(event);
    // The tree panels' drag format, read with its count bounded by the payload.
    const QList<QStringList> dropped = TulipTreeWidget::groupsFromMimeData(dropEvent->mimeData());
    // A payload in the tree format that yields no group is still consumed; only a drop without
    // that format is passed on.
    if (dropped.isEmpty() && !hasTreeFormat(dropEvent->mimeData()))
      return false;
    const std::vector<QStringList> groups(dropped.begin(), dropped.end());
    if (dropElements(groups)) {
      dropEvent->acceptProposedAction();
      return true;
    }
    return false;
  }
  return false;
}

bool WorkspaceDrops::dropElements(const std::vector<QStringList> &groups) {
  ScopeGraph *scope = nullptr;
  for (const QStringList &group : groups) {
    // Both at(0) and at(1) are read below, so a group without an operand is skipped and the others
    // still count.
    if (group.size() < 2)
      continue;
    const QString &tag = group.at(0);
    if (tag == "Cluster") {
      if (parts.metabolicNetwork == nullptr)
        continue;
      // The scope is created on first need and shared by later groups, so the first one decides
      // its name: a pathway followed by a node gives one "New View" holding both. When creation
      // returns null, the group is skipped.
      if (scope == nullptr)
        scope = NetworkGraph::createScope(parts.parentWidget(), parts.metabolicNetwork, "New View");
      if (scope == nullptr)
        continue;
      const std::string pathway = group.at(1).toStdString();
      if (parts.metabolicNetwork->isCluster(pathway))
        scope->addCluster(pathway);
    } else if (tag == "Scope") {
      if (parts.metabolicNetwork == nullptr)
        continue;
      const std::string name = group.at(1).toStdString();
      if (parts.metabolicNetwork->existScope(name))
        parts.viewManager->showNetwork(parts.metabolicNetwork->getScope(name));
    } else if (tag == "Node") {
      if (parts.metabolicNetwork == nullptr)
        continue;
      bool ok = false;
      const uint id = group.at(1).toUInt(&ok);
      // UINT_MAX is the id of Tulip's invalid node. "12" passes, "abc" fails the conversion, and
      // "4294967295" converts but is refused here.
      if (!ok || id == UINT_MAX)
        continue;
      if (scope == nullptr)
        scope =
            NetworkGraph::createScope(parts.parentWidget(), parts.metabolicNetwork, "New Scope");
      if (scope == nullptr)
        continue;
      const tlp::node n(id);
      if (parts.metabolicNetwork->isElement(n))
        scope->addNode(n, scope);
    } else if (tag == "DataSet") {
      if (tlp::Graph *dataSetGraph =
              parts.dataSetsManager->getDataSetGraph(group.at(1).toStdString()))
        parts.viewManager->showDataSet(dataSetGraph);
    }
  }
  // Shown once after the loop, when all the groups have been added to it.
  if (scope != nullptr)
    parts.viewManager->showNetwork(scope);
  return true;
}
