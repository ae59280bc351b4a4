/*
 * Checks how GraphMemento stores references to graphs in a DataSet and finds them again. A
 * reference is kept as a graph id, so reading one needs the root of a hierarchy to search, and it
 * can also be resolved in a reloaded copy of the document. Entries that are missing, of another
 * type or without a matching graph read as null. The later tests send such a state through a graph
 * file and through a project file.
 */
#include <gtest/gtest.h>

#include <memory>

#include <QDir>
#include <QFile>

#include <tulip/Graph.h>
#include <tulip/TlpTools.h>

#include "GraphMemento.h"
#include "ProjectFile.h"
#include "TestSupport.h"

namespace {

class GraphMementoTest : public ::testing::Test {
protected:
  void SetUp() override {
    root.reset(tlp::newGraph());
    elements = root->addSubGraph("elements");
    network = elements->addSubGraph("MetabolicNetworkGraphRoot");
    // deep lies four levels below the root, so finding it takes a search through all descendants
    // and not just the direct children.
    deep = network->addSubGraph("imported")->addSubGraph("pathway");
  }
  std::unique_ptr<tlp::Graph> root;
  tlp::Graph *elements = nullptr, *network = nullptr, *deep = nullptr;
};

TEST_F(GraphMementoTest, StoreKeepsTheFirstValue) {
  tlp::DataSet state;
  GraphMemento::storeGraphInDataSet(state, "g", elements);
  // A key already present is left as it is, so the first graph stored wins.
  GraphMemento::storeGraphInDataSet(state, "g", deep);
  EXPECT_EQ(GraphMemento::getGraphInDataSet(state, "g", root.get()), elements);
  state.set<std::string>("s", "text");
  // An existing entry is kept even when it is of another type.
  GraphMemento::storeGraphInDataSet(state, "s", deep);
  EXPECT_EQ(state.getTypeName("s"), std::string(typeid(std::string).name()));
  // Null is not stored, so no entry appears under the key.
  GraphMemento::storeGraphInDataSet(state, "null", nullptr);
  EXPECT_FALSE(state.exists("null"));
}

TEST_F(GraphMementoTest, FindsRootAndDescendantsAtAnyDepth) {
  tlp::DataSet state;
  GraphMemento::storeGraphInDataSet(state, "root", root.get());
  GraphMemento::storeGraphInDataSet(state, "deep", deep);
  EXPECT_EQ(GraphMemento::getGraphInDataSet(state, "root", root.get()), root.get());
  EXPECT_EQ(GraphMemento::getGraphInDataSet(state, "deep", root.get()), deep);
  // Without a root there is nothing to search, so the result is null.
  EXPECT_EQ(GraphMemento::getGraphInDataSet(state, "deep", nullptr), nullptr);
}

TEST_F(GraphMementoTest, MissingWrongTypedDeletedOrForeignReadAsNotFound) {
  std::unique_ptr<tlp::Graph> other(tlp::newGraph());
  // Graph ids are numbered per hierarchy: an id that no graph under root has.
  tlp::Graph *foreign = other.get();
  for (int i = 0; i < 10; ++i)
    foreign = foreign->addSubGraph();
  tlp::DataSet state;
  GraphMemento::storeGraphInDataSet(state, "foreign", foreign);
  GraphMemento::storeGraphInDataSet(state, "deleted", deep);
  // Deleted after its id was stored, so the entry is well formed but no graph matches it any more.
  deep->getSuperGraph()->delAllSubGraphs(deep);
  state.set<bool>("bool", true);
  // The number is the id of an existing graph, so it is turned down for its type alone.
  state.set<unsigned int>("unsigned", elements->getId());
  state.set<std::string>("string", "12");
  state.set<double>("double", 1.0);
  for (const char *key : {"missing", "foreign", "deleted", "bool", "unsigned", "string", "double"})
    EXPECT_EQ(GraphMemento::getGraphInDataSet(state, key, root.get()), nullptr) << key;

  int i = 7;
  // A failed read leaves the output variable as it was, here 7.
  EXPECT_FALSE(GraphMemento::readInt(state, "bool", i));
  EXPECT_EQ(i, 7);
  unsigned int u = 0;
  EXPECT_TRUE(GraphMemento::readUnsignedInt(state, "unsigned", u));
  EXPECT_EQ(u, elements->getId());
  tlp::DataSet nested;
  EXPECT_FALSE(GraphMemento::readDataSet(state, "string", nested));
}

// The state written into a project file, read back into another hierarchy.
TEST_F(GraphMementoTest, FindsGraphsAfterSavingAndReloadingTheDocument) {
  tlp::DataSet state;
  GraphMemento::storeGraphInDataSet(state, "elementsGraph", elements);
  GraphMemento::storeGraphInDataSet(state, "deep", deep);
  tlp::DataSet nested;
  GraphMemento::storeGraphInDataSet(nested, "network", network);
  state.set("nested", nested);
  state.set<bool>("flag", true);
  // The state travels as an attribute of the root graph, nested DataSet included, and so is
  // written with the graph file.
  root->setAttribute("controllerState", state);
  QString file = QDir(vvtest::tempDir()).filePath("doc.tlp");
  ASSERT_TRUE(tlp::saveGraph(root.get(), QFile::encodeName(file).toStdString()));

  std::unique_ptr<tlp::Graph> reopened(tlp::loadGraph(QFile::encodeName(file).toStdString()));
  ASSERT_NE(reopened, nullptr);
  tlp::DataSet read;
  ASSERT_TRUE(reopened->getAttribute("controllerState", read));
  tlp::Graph *e = GraphMemento::getGraphInDataSet(read, "elementsGraph", reopened.get());
  ASSERT_NE(e, nullptr);
  // Pointers cannot be compared with the first hierarchy, so graphs are recognised by name.
  EXPECT_EQ(e->getName(), "elements");
  tlp::Graph *d = GraphMemento::getGraphInDataSet(read, "deep", reopened.get());
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->getName(), "pathway");
  tlp::DataSet readNested;
  ASSERT_TRUE(GraphMemento::readDataSet(read, "nested", readNested));
  tlp::Graph *n = GraphMemento::getGraphInDataSet(readNested, "network", reopened.get());
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->getName(), "MetabolicNetworkGraphRoot");
  // A bool must still be told apart from an id after the reload.
  EXPECT_EQ(GraphMemento::getGraphInDataSet(read, "flag", reopened.get()), nullptr);
}

// The same through the host's project files, with graph ids saved both in
// the controller's state and in a drawing-graph synchronizer-like nesting.
TEST_F(GraphMementoTest, FindsSubGraphsAtAnyDepthAfterAProjectSaveAndReopen) {
  tlp::Graph *sibling = elements->addSubGraph("second network");
  elements->delAllSubGraphs(sibling); // ids of deleted graphs stay unused
  tlp::Graph *deeper = deep->addSubGraph("pathway child");
  tlp::DataSet state;
  GraphMemento::storeGraphInDataSet(state, "elementsGraph", elements);
  // This entry points one level further down than in the other tests, to a child of deep.
  GraphMemento::storeGraphInDataSet(state, "deep", deeper);
  GraphMemento::storeGraphInDataSet(state, "root", root.get());
  tlp::DataSet nested;
  GraphMemento::storeGraphInDataSet(nested, "network", network);
  state.set("metabolicNetworkRoot", nested);
  state.set<std::string>("wrong", "not an id");
  QString path = QDir(vvtest::tempDir()).filePath("document.vvz");
  QString error;
  ASSERT_TRUE(vvplatform::ProjectFile::save(path, root.get(), "Velmora Viz", state, &error))
      << error.toStdString();

  vvplatform::ProjectContents contents;
  ASSERT_TRUE(vvplatform::ProjectFile::open(path, contents, &error)) << error.toStdString();
  // The test owns the opened graph from here on.
  std::unique_ptr<tlp::Graph> reopened(contents.graph);
  ASSERT_NE(reopened, nullptr);
  const tlp::DataSet &read = contents.controllerData;
  tlp::Graph *e = GraphMemento::getGraphInDataSet(read, "elementsGraph", reopened.get());
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->getName(), "elements");
  tlp::Graph *d = GraphMemento::getGraphInDataSet(read, "deep", reopened.get());
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->getName(), "pathway child");
  // Name and parent together show that the right place in the tree was found.
  EXPECT_EQ(d->getSuperGraph()->getName(), "pathway");
  // The stored id of the old root resolves to the root of the reopened document.
  EXPECT_EQ(GraphMemento::getGraphInDataSet(read, "root", reopened.get()), reopened.get());
  tlp::DataSet readNested;
  ASSERT_TRUE(GraphMemento::readDataSet(read, "metabolicNetworkRoot", readNested));
  tlp::Graph *n = GraphMemento::getGraphInDataSet(readNested, "network", reopened.get());
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->getName(), "MetabolicNetworkGraphRoot");
  EXPECT_EQ(GraphMemento::getGraphInDataSet(read, "wrong", reopened.get()), nullptr);
  EXPECT_EQ(GraphMemento::getGraphInDataSet(read, "missing", reopened.get()), nullptr);
}

} // namespace
