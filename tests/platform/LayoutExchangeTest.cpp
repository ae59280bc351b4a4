// What the application hands its layout program and takes back: the
// request read as it was written, whatever its parameters hold, and the
// positions file read back whole or refused when cut.
#include "LayoutExchange.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>

#include <tulip/ColorProperty.h>
#include <tulip/DoubleProperty.h>
#include <tulip/Graph.h>
#include <tulip/LayoutProperty.h>
#include <tulip/SizeProperty.h>
#include <tulip/StringCollection.h>
#include <tulip/TlpTools.h>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

using namespace vvplatform::layoutexchange;

namespace {

// Encodes the joined path to the bytes the file system uses, since the exchange functions, Tulip
// and the standard streams are all given std::string paths here.
std::string pathIn(const QString &folder, const char *name) {
  return QFile::encodeName(QDir(folder).filePath(name)).toStdString();
}

} // namespace

TEST(LayoutExchange, ARequestIsReadBackAsWrittenOnTheGraphReadBack) {
  std::unique_ptr<tlp::Graph> graph(tlp::newGraph());
  graph->addNode();
  // The quotes put the escaping of property names to the test: this name has to survive both
  // Tulip's graph file and the request for the lookup on the read graph to succeed.
  tlp::DoubleProperty *weights = graph->getLocalProperty<tlp::DoubleProperty>("edge \"weight\"");
  tlp::SizeProperty *sizes = graph->getLocalProperty<tlp::SizeProperty>("viewSize");
  graph->getLocalProperty<tlp::LayoutProperty>("result");
  Request written;
  written.algorithm = "FM^3 (OGDF)";
  written.result = "result";
  written.library = "/a folder/lib.so";
  tlp::DataSet &p = written.parameters;
  p.set("3D layout", true);
  p.set("iterations", 40);
  p.set("Unit edge length", 10.5);
  // The key ends in a backslash, which would swallow a closing quote if written unescaped, and the
  // value holds a line break, so a reader that stops at the line end would cut it.
  p.set("a \"quoted\" key\\", std::string("a \"text\"\nover two lines"));
  p.set("colour", tlp::Color(1, 2, 3, 4));
  // Index 2 makes "four" the current entry. The semicolon inside the second entry must not split
  // it, or the size read back would be 4 instead of 3.
  p.set("choice", tlp::StringCollection({"one", "two; three", "four"}, 2));
  // The cast chooses the type the value is stored under: the data set records the static type of
  // the argument. The same property is stored below as a PropertyInterface pointer, and each must
  // come back under its own type.
  p.set("edge length", static_cast<tlp::NumericProperty *>(weights));
  p.set("Node Size", sizes);
  p.set("any", static_cast<tlp::PropertyInterface *>(weights));
  // A null property still has a type, so it must come back as a present parameter with a null
  // value, not as a missing one.
  p.set("none", static_cast<tlp::LayoutProperty *>(nullptr));

  const QString folder = vvtest::tempDir();
  std::string error;
  ASSERT_TRUE(writeRequest(pathIn(folder, REQUEST_FILE), written, error)) << error;
  // The program reads the graph from Tulip's binary file, then the request.
  ASSERT_TRUE(tlp::saveGraph(graph.get(), pathIn(folder, GRAPH_FILE)));
  std::unique_ptr<tlp::Graph> loaded(tlp::loadGraph(pathIn(folder, GRAPH_FILE)));
  ASSERT_NE(loaded, nullptr);
  Request read;
  // The loaded graph is passed, not the original, because pointers mean nothing in a file:
  // property parameters have to be found again in the graph the reader holds.
  ASSERT_TRUE(readRequest(pathIn(folder, REQUEST_FILE), loaded.get(), read, error)) << error;

  EXPECT_EQ(written.algorithm, read.algorithm);
  EXPECT_EQ(written.result, read.result);
  EXPECT_EQ(written.library, read.library);
  const tlp::DataSet &q = read.parameters;
  // The starting values differ from the expected ones, so a get that succeeds without filling its
  // variable is noticed.
  bool threeD = false;
  int iterations = 0;
  double length = 0;
  std::string text;
  tlp::Color colour;
  tlp::StringCollection choice;
  EXPECT_TRUE(q.get("3D layout", threeD) && threeD);
  EXPECT_TRUE(q.get("iterations", iterations) && iterations == 40);
  EXPECT_TRUE(q.get("Unit edge length", length) && length == 10.5);
  EXPECT_TRUE(q.get("a \"quoted\" key\\", text));
  EXPECT_EQ("a \"text\"\nover two lines", text);
  EXPECT_TRUE(q.get("colour", colour) && colour == tlp::Color(1, 2, 3, 4));
  ASSERT_TRUE(q.get("choice", choice));
  EXPECT_EQ(3u, choice.size());
  EXPECT_EQ("four", choice.getCurrentString());
  EXPECT_EQ("two; three", choice.at(1));
  // Each property parameter points to the read graph's property of that
  // name, with the pointer type it had.
  tlp::NumericProperty *numeric = nullptr;
  tlp::SizeProperty *size = nullptr;
  tlp::PropertyInterface *any = nullptr;
  // Starts at a real property, so the null expected below can only come from the value read.
  tlp::LayoutProperty *none = loaded->getLocalProperty<tlp::LayoutProperty>("result");
  ASSERT_TRUE(q.get("edge length", numeric));
  EXPECT_EQ(loaded->getProperty("edge \"weight\""), numeric);
  ASSERT_TRUE(q.get("Node Size", size));
  EXPECT_EQ(loaded->getProperty("viewSize"), size);
  ASSERT_TRUE(q.get("any", any));
  EXPECT_EQ(loaded->getProperty("edge \"weight\""), any);
  ASSERT_TRUE(q.get("none", none));
  EXPECT_EQ(nullptr, none);
  // The name of the result travels in its own field and must not turn up among the parameters as
  // well.
  EXPECT_FALSE(q.exists("result"));
}

TEST(LayoutExchange, AParameterThatCannotBeHandedOverIsRefusedWithItsName) {
  std::unique_ptr<tlp::Graph> graph(tlp::newGraph());
  // Built without a name, directly on the graph. It is declared after the graph, so it is
  // destroyed before it.
  tlp::DoubleProperty unnamed(graph.get());
  const struct {
    const char *name;
    std::function<void(tlp::DataSet &)> fill;
    const char *said;
  } cases[] = {
      {"a property of no name",
       [&](tlp::DataSet &p) { p.set("weights", static_cast<tlp::DoubleProperty *>(&unnamed)); },
       "\"weights\" names a property without a name"},
      {"a graph", [&](tlp::DataSet &p) { p.set("graph", graph.get()); },
       "\"graph\" has a value of a type that cannot be written"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh request for each case, so the message can only concern the one parameter that case
    // sets.
    Request request;
    c.fill(request.parameters);
    std::string error;
    EXPECT_FALSE(writeRequest(pathIn(vvtest::tempDir(), REQUEST_FILE), request, error));
    EXPECT_NE(std::string::npos, error.find(c.said)) << error;
  }
}

TEST(LayoutExchange, PositionsAreReadBackWholeOrNotAtAll) {
  Positions written;
  written.nodes = {tlp::Coord(1, 2, 3), tlp::Coord(-4, 5.5f, 0)};
  // Bends are kept per edge: 0, 2 and 0 points. The empty lists at both ends must keep their
  // places, or the two bends would move to another edge.
  written.edges = {{}, {tlp::Coord(0, 1, 0), tlp::Coord(2, 3, 0)}, {}};
  const std::string path = pathIn(vvtest::tempDir(), POSITIONS_FILE);
  ASSERT_TRUE(writePositions(path, written));
  Positions read;
  ASSERT_TRUE(readPositions(path, read));
  EXPECT_EQ(written.nodes, read.nodes);
  EXPECT_EQ(written.edges, read.edges);

  // Cut anywhere, or claiming more than it holds, a file gives nothing.
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Covers an empty file, two cuts near the start and the loss of just the last byte.
  for (size_t size : {size_t(0), size_t(3), size_t(12), bytes.size() - 1}) {
    SCOPED_TRACE(size);
    // The temporary stream closes at the end of the statement, so the bytes are on disk before the
    // file is read.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes.substr(0, size);
    Positions cut;
    EXPECT_FALSE(readPositions(path, cut));
  }
  std::string claiming = bytes;
  // Only this byte changes and the length stays the same, so the refusal has to come from checking
  // the claim against what the file holds.
  claiming[4] = '\x7f';
  std::ofstream(path, std::ios::binary | std::ios::trunc) << claiming;
  Positions huge;
  EXPECT_FALSE(readPositions(path, huge));
}
