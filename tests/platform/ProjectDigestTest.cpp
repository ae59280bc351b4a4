// The digest of a document follows what the user changes, not the clock
// nor redraws, and taking it (or saving) leaves the graph as it was.
#include "ProjectFile.h"

#include "GraphComparison.h"
#include "ProjectContainer.h"
#include "ProjectDocuments.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>

#include <tulip/Graph.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <sstream>

using namespace tlp;
using namespace vvtest::documents;

namespace {

// The graph's node and edge attributes, as values.
std::string attributeIds(Graph *root) {
  std::ostringstream out;
  auto one = [&out](Graph *g) {
    out << vvtest::dataSetDifferences(DataSet(), g->getAttributes(), std::to_string(g->getId()));
  };
  one(root);
  for (Graph *g : root->getDescendantGraphs())
    one(g);
  return out.str();
}

void setTimeZone(const char *zone) {
  setenv("TZ", zone, 1);
  tzset();
}

std::string dateLine(Graph *root) {
  std::ostringstream out;
  vvplatform::ProjectFile::writeTlp(root, out);
  std::string text = out.str();
  size_t at = text.find("(date ");
  return at == std::string::npos ? std::string() : text.substr(at, text.find('\n', at) - at);
}

} // namespace

// Tulip's writer renumbers node and edge attribute values in place: saving,
// and taking the digest, leave them as they were.
TEST(ProjectDigest, SavingAndTheDigestLeaveTheGraphAsItWas) {
  std::unique_ptr<Graph> root(newGraph());
  DataSet state;
  everyAttributeType(root.get(), state);
  // Elements that Tulip's writer numbers otherwise than their ids.
  const std::vector<node> n = nodesOf(root.get());
  const std::vector<edge> e = edgesOf(root.get());
  size_t p = 0, q = 0;
  while (p < n.size() && n[p].id == p)
    ++p;
  while (q < e.size() && e[q].id == q)
    ++q;
  ASSERT_LT(p, n.size());
  ASSERT_LT(q, e.size());
  for (Graph *g : {root.get(), root->getSubGraph("sub")}) {
    g->setAttribute("moved node", n[p]);
    g->setAttribute("moved edge", e[q]);
    g->setAttribute("moved nodes", std::vector<node>{n[p], n[0]});
    g->setAttribute("moved edges", std::vector<edge>{e[q]});
  }
  const std::string before = attributeIds(root.get());
  const QString path = QDir(vvtest::tempDir()).filePath("attributes.vvz");
  ASSERT_TRUE(vvplatform::ProjectFile::save(path, root.get(), "Velmora Viz", state));
  EXPECT_EQ(attributeIds(root.get()), before);
  ASSERT_TRUE(vvplatform::ProjectFile::save(path, root.get(), "Velmora Viz", state));
  vvplatform::ProjectFile::digest(root.get(), state);
  EXPECT_EQ(attributeIds(root.get()), before);
}

// The digest of a document changes with what the user changes, not with the
// date Tulip's writer stamps nor with the views' scenes; save gives back the
// digest of what it wrote.
TEST(ProjectDigest, FollowsChangesNotTheClockNorRedraws) {
  std::unique_ptr<Graph> root(newGraph());
  DataSet state;
  deletedElements(root.get(), state);
  DataSet view, views;
  view.set("scene", std::string("<scene><data><viewport>(0,0,400,300)</viewport></data></scene>"));
  view.set("labelsVisible", true);
  views.set("view0", view);
  state.set("viewManager", views);

  const char *zone = getenv("TZ");
  const std::string previousZone = zone != nullptr ? zone : "";
  // Twenty-six hours apart: never the same day.
  setTimeZone("Etc/GMT+12");
  const std::string westDate = dateLine(root.get());
  QByteArray saved;
  const QString path = QDir(vvtest::tempDir()).filePath("digest.vvz");
  ASSERT_TRUE(vvplatform::ProjectFile::save(path, root.get(), "Velmora Viz", state, nullptr, &saved));
  setTimeZone("Etc/GMT-14");
  const std::string eastDate = dateLine(root.get());
  const QByteArray east = vvplatform::ProjectFile::digest(root.get(), state);
  if (zone != nullptr)
    setTimeZone(previousZone.c_str());
  else {
    unsetenv("TZ");
    tzset();
  }
  ASSERT_FALSE(westDate.empty());
  ASSERT_NE(westDate, eastDate) << "the two digests were taken on one day";
  EXPECT_EQ(saved, east);

  // A redraw changes the scene's viewport and camera: not the document.
  DataSet redrawn = state, redrawnViews, redrawnView = view;
  redrawnView.set("scene", std::string("<scene><data><viewport>(0,0,800,600)</viewport></data></scene>"));
  redrawnViews.set("view0", redrawnView);
  redrawn.set("viewManager", redrawnViews);
  EXPECT_EQ(vvplatform::ProjectFile::digest(root.get(), redrawn), saved);

  // What the user changes does.
  DataSet otherView = state, otherViews, hidden = view;
  hidden.set("labelsVisible", false);
  otherViews.set("view0", hidden);
  otherView.set("viewManager", otherViews);
  EXPECT_NE(vvplatform::ProjectFile::digest(root.get(), otherView), saved);
  // The document reopened is the document saved: same digest, whatever
  // order the reopened graph lists its elements in.
  {
    vvplatform::ProjectContents contents;
    ASSERT_TRUE(vvplatform::ProjectFile::open(path, contents));
    std::unique_ptr<Graph> reopened(contents.graph);
    EXPECT_EQ(vvplatform::ProjectFile::digest(reopened.get(), state), saved);
  }
}

// Any change of any kind of value, element, sub-graph or attribute changes
// the digest.
TEST(ProjectDigest, EveryKindOfChangeChangesIt) {
  std::unique_ptr<Graph> root(newGraph());
  DataSet state;
  everyPropertyType(root.get(), state);
  everyAttributeType(root->addSubGraph("attributes"), state);
  const QString path = QDir(vvtest::tempDir()).filePath("changes.vvz");
  ASSERT_TRUE(vvplatform::ProjectFile::save(path, root.get(), "Velmora Viz", state));
  auto first = [](Graph *g) { return nodesOf(g).front(); };
  auto firstEdge = [](Graph *g) { return edgesOf(g).front(); };
  const std::vector<std::pair<const char *, std::function<void(Graph *)>>> changes = {
      {"a node", [](Graph *g) { g->addNode(); }},
      {"an edge", [&](Graph *g) { g->addEdge(first(g), nodesOf(g).back()); }},
      {"a deleted edge", [&](Graph *g) { g->delEdge(firstEdge(g)); }},
      {"a bool", [&](Graph *g) { g->getProperty<BooleanProperty>("bool")->setNodeValue(first(g), false); }},
      {"a colour", [&](Graph *g) {
         g->getProperty<ColorProperty>("color")->setEdgeValue(firstEdge(g), Color(1, 2, 3, 5));
       }},
      {"a double", [&](Graph *g) { g->getProperty<DoubleProperty>("double")->setNodeValue(first(g), 0.125); }},
      {"an integer", [&](Graph *g) { g->getProperty<IntegerProperty>("int")->setNodeValue(first(g), 7); }},
      {"a position", [&](Graph *g) {
         g->getProperty<LayoutProperty>("layout")->setNodeValue(first(g), Coord(1, 2, 4));
       }},
      {"a bend", [&](Graph *g) {
         g->getProperty<LayoutProperty>("layout")->setEdgeValue(firstEdge(g), {Coord(0, 1, 1)});
       }},
      {"a size", [&](Graph *g) { g->getProperty<SizeProperty>("size")->setNodeValue(first(g), Size(9, 9, 9)); }},
      {"a string", [&](Graph *g) { g->getProperty<StringProperty>("string")->setNodeValue(first(g), "x"); }},
      {"a string in a vector", [&](Graph *g) {
         g->getProperty<StringVectorProperty>("strings")->setNodeValue(first(g), {"x", "z"});
       }},
      {"an integer in a vector", [&](Graph *g) {
         g->getProperty<IntegerVectorProperty>("ints")->setNodeValue(first(g), {9, 5, 3});
       }},
      {"a meta-node's graph", [&](Graph *g) {
         g->getProperty<GraphProperty>("graphs")->setNodeValue(nodesOf(g)[7], g->getSubGraph("attributes"));
       }},
      {"a default", [](Graph *g) { g->getProperty<DoubleProperty>("double")->setAllEdgeValue(0.5); }},
      {"a new property", [](Graph *g) { g->getLocalProperty<DoubleProperty>("new"); }},
      {"a deleted property", [](Graph *g) { g->delLocalProperty("bools"); }},
      {"a sub-graph's element", [&](Graph *g) { g->getSubGraph("cluster")->addNode(nodesOf(g)[5]); }},
      {"a sub-graph", [](Graph *g) { g->addSubGraph("another"); }},
      {"an attribute", [](Graph *g) { g->getSubGraph("attributes")->setAttribute("int", 8); }},
      {"a string attribute after a NUL", [](Graph *g) {
         g->setAttribute("note", std::string("a\0b", 3));
       }},
  };
  for (const auto &change : changes) {
    SCOPED_TRACE(change.first);
    vvplatform::ProjectContents contents;
    ASSERT_TRUE(vvplatform::ProjectFile::open(path, contents));
    std::unique_ptr<Graph> reopened(contents.graph);
    if (std::string(change.first) == "a string attribute after a NUL")
      reopened->setAttribute("note", std::string("a\0a", 3));
    const QByteArray unchanged = vvplatform::ProjectFile::digest(reopened.get(), state);
    change.second(reopened.get());
    EXPECT_NE(vvplatform::ProjectFile::digest(reopened.get(), state), unchanged);
  }
}
