#ifndef VV_TESTS_PROJECTDOCUMENTS_H
#define VV_TESTS_PROJECTDOCUMENTS_H

// Documents the project tests save and reopen: graphs holding every Tulip
// property type and every DataSet attribute type, odd text, deleted
// elements, meta-nodes, deep and wide hierarchies.  Each builder fills a
// new root graph and the controller's saved state.

#include <QFile>
#include <QString>

#include <tulip/BooleanProperty.h>
#include <tulip/ColorProperty.h>
#include <tulip/DoubleProperty.h>
#include <tulip/Graph.h>
#include <tulip/GraphProperty.h>
#include <tulip/IntegerProperty.h>
#include <tulip/LayoutProperty.h>
#include <tulip/SizeProperty.h>
#include <tulip/StringCollection.h>
#include <tulip/StringProperty.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vvtest {
namespace documents {

using namespace tlp;

inline QByteArray readAll(const QString &path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void writeAll(const QString &path, const QByteArray &bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// Text that Tulip's own text formats carry badly or not at all.
inline const std::vector<std::string> &oddTexts() {
  static const std::vector<std::string> texts = {
      "quote \" inside",   "back\\slash and \\\" both", "UTF-8: é ü 日本 😀",
      std::string("nul \0 inside", 12), "tab\tand carriage\rreturn", "new\nline",
      "parentheses (;) \"(x)\"", "trailing backslash\\", ""};
  return texts;
}

// A graph whose node and edge ids have gaps and are out of order in Tulip's
// lists: its TLP text numbers them otherwise.
inline void withDeletions(Graph *root, unsigned int nodes = 12) {
  std::vector<node> n;
  root->addNodes(nodes, n);
  for (unsigned int i = 0; i + 1 < nodes; ++i)
    root->addEdge(n[i], n[i + 1]);
  root->addEdge(n[nodes - 1], n[0]);
  root->delNode(n[1]);
  root->delNode(n[4]);
  root->delEdge(root->existEdge(n[7], n[8]));
}

inline std::vector<node> nodesOf(Graph *g) {
  return std::vector<node>(g->nodes().begin(), g->nodes().end());
}
inline std::vector<edge> edgesOf(Graph *g) {
  return std::vector<edge>(g->edges().begin(), g->edges().end());
}

// Every type of attribute Tulip's DataSet text carries.
inline void setEveryAttributeType(DataSet &data, Graph *g) {
  const std::vector<node> n = nodesOf(g);
  const std::vector<edge> e = edgesOf(g);
  data.set("bool", true);
  data.set("int", -7);
  data.set("uint", 4000000000u);
  data.set("long", long(1) << 40);
  data.set("double", 2.5e-300);
  data.set("float", 1.25f);
  data.set("string", std::string("plain"));
  data.set("node", n.back());
  data.set("edge", e.back());
  data.set("nodes", std::vector<node>{n.back(), n.front(), n[n.size() / 2]});
  data.set("edges", std::vector<edge>{e.back(), e.front()});
  data.set("color", Color(1, 2, 3, 4));
  data.set("coord", Coord(1.5f, -2.f, 3.f));
  data.set("size", Size(4.f, 5.f, 6.f));
  data.set("bools", std::vector<bool>{true, false, true});
  data.set("ints", std::vector<int>{-1, 0, 1});
  data.set("doubles", std::vector<double>{0.5, -1e10});
  data.set("strings", std::vector<std::string>{"a", "b c"});
  data.set("colors", std::vector<Color>{Color(9, 8, 7, 6)});
  data.set("coords", std::vector<Coord>{Coord(1, 2, 3), Coord(4, 5, 6)});
  data.set("sizes", std::vector<Size>{Size(1, 1, 1)});
  StringCollection choice;
  choice.push_back("first");
  choice.push_back("second");
  data.set("choice", choice);
  DataSet inner, innermost;
  innermost.set("deep", 3);
  inner.set("level", innermost);
  inner.set("name", std::string("inner"));
  data.set("nested", inner);
}

inline void everyAttributeType(Graph *root, DataSet &state) {
  withDeletions(root);
  Graph *sub = root->addSubGraph("sub");
  for (node v : nodesOf(root))
    if (v.id % 2 == 0)
      sub->addNode(v);
  DataSet attributes;
  setEveryAttributeType(attributes, root);
  for (const std::pair<std::string, DataType *> &entry : attributes.getValues()) {
    root->setAttribute(entry.first, static_cast<const DataType *>(entry.second));
    sub->setAttribute(entry.first, static_cast<const DataType *>(entry.second));
  }
  setEveryAttributeType(state, root);
  // Tulip's reader names the file it read in the root's "file" attribute:
  // the document's own stays.
  root->setAttribute("file", std::string("/home/someone/network.tlp"));
  sub->setAttribute("file", 7);
}

inline void everyPropertyType(Graph *root, DataSet &) {
  withDeletions(root);
  Graph *cluster = root->addSubGraph("cluster");
  const std::vector<node> n = nodesOf(root);
  const std::vector<edge> e = edgesOf(root);
  cluster->addNode(n[0]);
  cluster->addNode(n[1]);
  root->getLocalProperty<BooleanProperty>("bool")->setAllNodeValue(true);
  root->getLocalProperty<BooleanProperty>("bool")->setNodeValue(n[2], false);
  root->getLocalProperty<ColorProperty>("color")->setEdgeValue(e[1], Color(10, 20, 30, 40));
  root->getLocalProperty<DoubleProperty>("double")->setAllEdgeValue(-0.25);
  root->getLocalProperty<DoubleProperty>("double")->setNodeValue(n[3], 1e-7);
  root->getLocalProperty<IntegerProperty>("int")->setNodeValue(n.back(), -42);
  root->getLocalProperty<LayoutProperty>("layout")->setNodeValue(n[1], Coord(1, 2, 3));
  root->getLocalProperty<LayoutProperty>("layout")->setEdgeValue(
      e[0], std::vector<Coord>{Coord(0, 1, 0), Coord(2, 2, 2)});
  root->getLocalProperty<SizeProperty>("size")->setNodeValue(n[4], Size(3, 2, 1));
  root->getLocalProperty<StringProperty>("string")->setAllNodeValue("default");
  root->getLocalProperty<StringProperty>("string")->setEdgeValue(e.back(), "edge");
  root->getLocalProperty<BooleanVectorProperty>("bools")->setNodeValue(n[0], {true, false});
  root->getLocalProperty<ColorVectorProperty>("colors")->setNodeValue(n[1], {Color(1, 1, 1, 1)});
  root->getLocalProperty<CoordVectorProperty>("coords")->setEdgeValue(e[2], {Coord(5, 5, 5)});
  root->getLocalProperty<DoubleVectorProperty>("doubles")->setNodeValue(n[2], {0.5, 1.5});
  root->getLocalProperty<IntegerVectorProperty>("ints")->setNodeValue(n[3], {9, 5, 2});
  root->getLocalProperty<SizeVectorProperty>("sizes")->setNodeValue(n[4], {Size(1, 2, 3)});
  root->getLocalProperty<StringVectorProperty>("strings")->setNodeValue(n[5], {"x", "y"});
  root->getLocalProperty<GraphProperty>("graphs")->setNodeValue(n[6], cluster);
  cluster->getLocalProperty<DoubleProperty>("local")->setNodeValue(n[0], 3.5);
  cluster->getLocalProperty<StringProperty>("viewLabel")->setNodeValue(n[1], "shadowing");
}

inline void oddText(Graph *root, DataSet &state) {
  withDeletions(root);
  const std::vector<node> n = nodesOf(root);
  const std::vector<edge> e = edgesOf(root);
  StringProperty *text = root->getLocalProperty<StringProperty>("text \"odd\" \\ é");
  StringVectorProperty *texts = root->getLocalProperty<StringVectorProperty>("texts");
  const std::vector<std::string> &odd = oddTexts();
  text->setAllNodeValue("default\twith a tab");
  text->setAllEdgeValue(std::string("edge default \0 nul", 18));
  texts->setAllNodeValue({"vector", std::string("default \0", 9), "with\ttab"});
  for (size_t i = 0; i < odd.size(); ++i) {
    text->setNodeValue(n[i % n.size()], odd[i]);
    text->setEdgeValue(e[i % e.size()], odd[i]);
    texts->setNodeValue(n[(i + 1) % n.size()], {odd[i], odd[(i + 1) % odd.size()]});
    root->setAttribute("attribute " + std::to_string(i), odd[i]);
  }
  root->setAttribute("attribute strings", odd);
  Graph *named = root->addSubGraph(odd[2] + " \"named\" \\");
  named->addNode(n[0]);
  named->setAttribute("note", odd[0]);
  // The saved state's strings: no NUL (Tulip's DataSet writer ends a string
  // there, and nothing of ours puts one in the state).
  for (size_t i = 0; i < odd.size(); ++i)
    if (odd[i].find('\0') == std::string::npos)
      state.set("state " + std::to_string(i), odd[i]);
  // Keys named by the user (scopes, windows), quotes, backslashes and all.
  DataSet inner;
  inner.set("title", odd[2] + odd[6]);
  inner.set("50% of \\ \"best\" %25", 1);
  state.set("scope \"window\" \\", inner);
}

inline void deletedElements(Graph *root, DataSet &state) {
  withDeletions(root, 40);
  // Later elements take the ids freed by deletions, at the end of Tulip's lists.
  node late = root->addNode();
  root->addEdge(late, nodesOf(root)[3]);
  Graph *sub = root->addSubGraph("kept");
  for (node v : nodesOf(root))
    if (v.id % 3 == 0)
      sub->addNode(v);
  for (edge x : edgesOf(root))
    if (sub->isElement(root->source(x)) && sub->isElement(root->target(x)))
      sub->addEdge(x);
  StringProperty *names = root->getLocalProperty<StringProperty>("name");
  for (node v : nodesOf(root))
    names->setNodeValue(v, "node" + std::to_string(v.id));
  for (edge x : edgesOf(root))
    names->setEdgeValue(x, "edge" + std::to_string(x.id));
  root->getLocalProperty<IntegerVectorProperty>("listOfReactants")
      ->setNodeValue(late, {int(late.id), 5, 2});
  root->setAttribute("current", late);
  state.set("currentNode", late.id);
}

// Values a property local to a sub-graph gives elements outside it (as the
// data sets' saved shapes do), some of them deleted since; attributes naming
// no element.
inline void valuesOfDeletedElements(Graph *root, DataSet &) {
  withDeletions(root, 12);
  Graph *sub = root->addSubGraph("data sets");
  const std::vector<node> n = nodesOf(root);
  sub->addNode(n[0]);
  IntegerProperty *shapes = sub->getLocalProperty<IntegerProperty>("viewShapeSave");
  StringProperty *notes = sub->getLocalProperty<StringProperty>("notes");
  GraphProperty *groups = sub->getLocalProperty<GraphProperty>("groups");
  for (node v : n) {
    shapes->setNodeValue(v, 2);
    notes->setNodeValue(v, "note\twith a tab " + std::to_string(v.id));
    if (v != n[0])
      groups->setNodeValue(v, sub);
  }
  for (edge x : edgesOf(root)) {
    shapes->setEdgeValue(x, 3);
    notes->setEdgeValue(x, "edge\rnote");
  }
  root->delNode(n[5]);
  root->delNode(n[6]);
  root->delEdge(edgesOf(root).front());
  root->setAttribute("no node", node());
  root->setAttribute("no edges", std::vector<edge>{edge(), edgesOf(root).back()});
}

inline void metaNodes(Graph *root, DataSet &) {
  withDeletions(root, 10);
  LayoutProperty *layout = root->getLocalProperty<LayoutProperty>("viewLayout");
  for (node v : nodesOf(root))
    layout->setNodeValue(v, Coord(float(v.id), float(v.id % 3), 0));
  Graph *quotient = root->addSubGraph("quotient");
  for (node v : nodesOf(root))
    quotient->addNode(v);
  for (edge x : edgesOf(root))
    quotient->addEdge(x);
  const std::vector<node> n = nodesOf(quotient);
  node first = quotient->createMetaNode(std::vector<node>{n[1], n[2]});
  // A group holding a group.
  node second = quotient->createMetaNode(std::vector<node>{first, n[3]});
  ASSERT_TRUE(first.isValid());
  ASSERT_TRUE(second.isValid());
}

inline void deepHierarchy(Graph *root, DataSet &state) {
  std::vector<node> n;
  root->addNodes(3, n);
  root->addEdge(n[0], n[1]);
  Graph *g = root;
  for (int depth = 0; depth < 300; ++depth) {
    g = g->addSubGraph("level " + std::to_string(depth));
    g->addNode(n[0]);
    g->addNode(n[1]);
    if (depth % 2 == 0)
      g->addEdge(root->existEdge(n[0], n[1]));
  }
  state.set("deepest", int(g->getId()));
}

inline void wideHierarchy(Graph *root, DataSet &) {
  std::vector<node> n;
  root->addNodes(3000, n);
  for (size_t i = 0; i + 1 < n.size(); ++i)
    root->addEdge(n[i], n[i + 1]);
  StringProperty *names = root->getLocalProperty<StringProperty>("name");
  for (node v : n)
    names->setNodeValue(v, "compound " + std::to_string(v.id));
  root->setAttribute("file", std::string("/home/someone/wide.tlp"));
  root->setAttribute("no node", node());
  root->setAttribute("nodes", std::vector<node>{n[2999], node(), n[0]});
  for (int i = 0; i < 50; ++i) {
    Graph *clone = root->addCloneSubGraph("clone " + std::to_string(i));
    ASSERT_EQ(clone->numberOfNodes(), 3000u);
  }
}

} // namespace documents
} // namespace vvtest

#endif
