#ifndef WORKSPACEDROPS_H
#define WORKSPACEDROPS_H

#include <vector>

#include <QStringList>

class QEvent;
class QObject;
struct DocumentParts;

/**
 * Drops of the tree panels' drags on the workspace: dropped pathways and
 * nodes open in one new scope, a dropped scope or data set in its view.
 */
class WorkspaceDrops {
public:
  explicit WorkspaceDrops(DocumentParts &parts);

  /** Accepts the drags and handles the drops of the tree panels' format on the workspace. */
  bool filter(QObject *watched, QEvent *event);
  /** Handles the groups of one drop (tag, operand); always true. */
  bool dropElements(const std::vector<QStringList> &groups);

private:
  DocumentParts &parts;
};

#endif // WORKSPACEDROPS_H
