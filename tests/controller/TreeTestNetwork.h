#ifndef TREETESTNETWORK_H
#define TREETESTNETWORK_H

// Networks for the pathway and scopes tree tests: a small hand-made network
// and helpers to read the trees.
#include "../graphmodel/NetworkTestDocument.h"

#include <QMenu>
#include <QMimeData>
#include <QTreeWidget>

#include <tulip/BooleanProperty.h>
#include <tulip/ColorProperty.h>

#include "TulipTreeWidget.h"

namespace treetest {

using nettest::ModalAnswers;

// A document with a small network:
//
//   pathway P: a (compound), b (reaction), d (compound); edges a-b, a-d
//     pathway R (inside P): d
//   pathway Q: b
//   in no pathway: c (compound); edge b-c
struct SmallNetwork {
  nettest::Document doc;
  std::unique_ptr<MetabolicNetworkGraphRoot> network;
  tlp::node a, b, c, d;
  tlp::edge ab, bc, ad;
  tlp::Graph *P = nullptr, *Q = nullptr, *R = nullptr;

  SmallNetwork() {
    doc.networkRoot = doc.elements->addSubGraph();
    tlp::Graph *g = doc.imported = doc.networkRoot->addSubGraph();
    tlp::StringProperty *ids = doc.root->getProperty<tlp::StringProperty>(IDPROPERTY);
    tlp::StringProperty *names = doc.root->getProperty<tlp::StringProperty>(NAMEPROPERTY);
    tlp::BooleanProperty *reaction =
        doc.root->getLocalProperty<tlp::BooleanProperty>(ISREACTIONPROPERTY);
    auto make = [&](const char *id, bool isReaction) {
      tlp::node n = g->addNode();
      ids->setNodeValue(n, id);
      names->setNodeValue(n, std::string("name of ") + id);
      reaction->setNodeValue(n, isReaction);
      return n;
    };
    a = make("a", false);
    b = make("b", true);
    c = make("c", false);
    d = make("d", false);
    ab = g->addEdge(a, b);
    bc = g->addEdge(b, c);
    ad = g->addEdge(a, d);
    P = g->addSubGraph("P");
    for (tlp::node n : {a, b, d})
      P->addNode(n);
    P->addEdge(ab);
    P->addEdge(ad);
    R = P->addSubGraph("R");
    R->addNode(d);
    Q = g->addSubGraph("Q");
    Q->addNode(b);
    network.reset(MetabolicNetworkGraphRoot::createNewMetabolicGraphRoot(doc.networkRoot, g));
  }

  tlp::BooleanProperty *selection() const {
    return doc.root->getProperty<tlp::BooleanProperty>(VIEWSELECTION);
  }
};

inline QStringList texts(QTreeWidgetItem *item, int column = 0) {
  QStringList result;
  for (int i = 0; item != nullptr && i < item->childCount(); ++i)
    result << item->child(i)->text(column);
  return result;
}

inline QStringList topTexts(QTreeWidget &tree, int column = 0) {
  return texts(tree.invisibleRootItem(), column);
}

inline QTreeWidgetItem *top(QTreeWidget &tree, const QString &text) {
  for (int i = 0; i < tree.topLevelItemCount(); ++i)
    if (tree.topLevelItem(i)->text(0) == text)
      return tree.topLevelItem(i);
  return nullptr;
}

inline QTreeWidgetItem *child(QTreeWidgetItem *item, const QString &text) {
  for (int i = 0; item != nullptr && i < item->childCount(); ++i)
    if (item->child(i)->text(0) == text)
      return item->child(i);
  return nullptr;
}

// The texts of a menu's entries, separators left out.
inline QStringList menuTexts(QMenu &menu) {
  QStringList result;
  for (QAction *action : menu.actions())
    if (!action->isSeparator())
      result << action->text();
  return result;
}

// Drag data of the given strings, as the trees write it.
inline std::unique_ptr<QMimeData> dragData(const QStringList &strings) {
  std::unique_ptr<QMimeData> data(new QMimeData());
  data->setData(TulipTreeWidget::mimeFormat(), TulipTreeWidget::encodeStringList(strings));
  return data;
}

// The groups a tree's drag of these items carries.
template <typename Tree>
QList<QStringList> dragGroups(Tree &tree, const QList<QTreeWidgetItem *> &items) {
  std::unique_ptr<QMimeData> data(tree.mimeData(items));
  return TulipTreeWidget::groupsFromMimeData(data.get());
}

} // namespace treetest

#endif
