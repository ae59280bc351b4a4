// Crafted projects are refused with their reason, in both formats, within
// bounds of memory; what would not open again is not saved.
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

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace tlp;
using namespace vvtest::documents;

namespace {

// A crafted project around a TLP text, in either format: `nodes` nodes and
// the edges given by their ends, numbered as in the text.
QByteArray craftedProject(quint32 version, const QByteArray &tlpText, unsigned int nodes,
                          const std::vector<std::pair<unsigned, unsigned>> &edges,
                          const QByteArray &state = QByteArray()) {
  vvtest::ProjectParts parts;
  parts.version = version;
  parts.dataText = state;
  parts.tlpText = tlpText;
  if (version == 1) {
    for (unsigned int i = 0; i < nodes; ++i)
      parts.nodeIds << i;
    for (unsigned int i = 0; i < edges.size(); ++i)
      parts.edgeIds << i;
    for (const auto &e : edges)
      parts.edgeEnds << e.first << e.second;
  } else {
    if (nodes > 0)
      parts.nodeRuns << 0 << nodes;
    if (!edges.empty())
      parts.edgeRuns << 0 << quint32(edges.size());
  }
  return vvtest::projectBytes(parts);
}

// The TLP text of `nodes` nodes and no edge, with `body` after the node list.
QByteArray tlpOf(unsigned int nodes, const QByteArray &body,
                 const QByteArray &edges = "(nb_edges 0)\n") {
  return "(tlp \"2.3\"\n(nb_nodes " + QByteArray::number(nodes) + ")\n(nodes 0.." +
         QByteArray::number(nodes - 1) + ")\n" + edges + body + ")\n";
}

QByteArray nested(const QByteArray &open, const QByteArray &inner, int depth) {
  return open.repeated(depth) + inner + QByteArray(")").repeated(depth);
}

// A qCompress block of `text` that announces `announced` bytes.
QByteArray announcing(const QByteArray &text, quint32 announced) {
  QByteArray compressed = qCompress(text, 9);
  compressed[0] = char(announced >> 24);
  compressed[1] = char(announced >> 16);
  compressed[2] = char(announced >> 8);
  compressed[3] = char(announced);
  return compressed;
}

// A valid TLP text padded with comment lines up to about `size` bytes.
QByteArray paddedTlp(int size) {
  QByteArray line = ";" + QByteArray(99, 'x') + "\n";
  return "(tlp \"2.3\"\n(nb_nodes 1)\n(nodes 0)\n(nb_edges 0)\n" + line.repeated(size / 100) + ")\n";
}

struct Refusal {
  const char *name;
  std::function<QByteArray(quint32 version)> bytes; // empty: not made in that format
  const char *reason;
};

QByteArray withCompressed(quint32 version, const QByteArray &compressed) {
  vvtest::ProjectParts parts;
  parts.version = version;
  if (version == 1)
    parts.nodeIds << 0;
  else
    parts.nodeRuns << 0 << 1;
  return vvtest::projectBytesWithCompressed(parts, compressed);
}

const std::vector<Refusal> &refusals() {
  static const std::vector<Refusal> all = {
      {"graph property whose default names a sub-graph",
       [](quint32 v) {
         return craftedProject(v, tlpOf(2, "(cluster 1\n(nodes 0)\n)\n(property 0 graph "
                                           "\"viewMetaGraph\"\n(default \"1\" \"()\")\n)\n"),
                               2, {});
       },
       "default names no graph"},
      {"meta-edge default holding an edge",
       [](quint32 v) {
         return craftedProject(v, tlpOf(2, "(property 0 graph \"viewMetaGraph\"\n(default \"\" "
                                           "\"(0)\")\n)\n", "(nb_edges 1)\n(edge 0 0 1)\n"),
                               2, {{0, 1}});
       },
       "default names no graph"},
      {"meta-node naming the sub-graph that holds it",
       [](quint32 v) {
         return craftedProject(v, tlpOf(2, "(cluster 1\n(nodes 0)\n)\n(property 0 graph "
                                           "\"viewMetaGraph\"\n(default \"\" \"()\")\n(node 0 \"1\")\n)\n"),
                               2, {});
       },
       "never emits"},
      {"meta-node naming the root graph",
       [](quint32 v) {
         return craftedProject(v, tlpOf(2, "(property 0 graph \"viewMetaGraph\"\n(default \"\" "
                                           "\"()\")\n(node 1 \"0\")\n)\n"),
                               2, {});
       },
       "never emits"},
      {"meta-edge holding itself",
       [](quint32 v) {
         return craftedProject(v, tlpOf(2, "(property 0 graph \"viewMetaGraph\"\n(default \"\" "
                                           "\"()\")\n(edge 0 \"(0)\")\n)\n", "(nb_edges 1)\n(edge 0 0 1)\n"),
                               2, {{0, 1}});
       },
       "never emits"},
      {"saved state of 40,000 nested DataSets",
       [](quint32 v) {
         return craftedProject(v, tlpOf(1, ""), 1, {},
                               nested("(DataSet \"d\" ", "(int \"x\" 1)", 40000));
       },
       "nested deeper than 256"},
      {"saved state of 20,000 nested DataSets",
       [](quint32 v) {
         return craftedProject(v, tlpOf(1, ""), 1, {},
                               nested("(DataSet \"d\" ", "", 20000));
       },
       "nested deeper than 256"},
      {"saved state of one DataSet with 60,000 entries",
       [](quint32 v) {
         QByteArray state;
         for (int i = 0; i < 60000; ++i)
           state += "(int \"k" + QByteArray::number(i) + "\" 1)\n";
         return craftedProject(v, tlpOf(1, ""), 1, {}, state);
       },
       "too many DataSet entries"},
      {"graph attributes of 300 nested DataSets",
       [](quint32 v) {
         return craftedProject(
             v, tlpOf(1, "(graph_attributes 0 " + nested("(DataSet \"d\" ", "", 300) + ")\n"), 1,
             {});
       },
       "nested deeper than 256"},
      {"sub-graphs nested 5,000 deep",
       [](quint32 v) {
         QByteArray clusters;
         for (int i = 1; i <= 5000; ++i)
           clusters += "(cluster " + QByteArray::number(i) + "\n(nodes 0)\n";
         return craftedProject(v, tlpOf(1, clusters + QByteArray(")\n").repeated(5000)), 1, {});
       },
       "nested deeper than 4096"},
      {"graph text unpacking to more than it announces",
       [](quint32 v) { return withCompressed(v, announcing(paddedTlp(8 << 20), 1000)); },
       "unpacks to more than it announces"},
      {"graph text unpacking to less than it announces",
       [](quint32 v) { return withCompressed(v, announcing(paddedTlp(1 << 20), 3 << 19)); },
       "does not unpack to what it announces"},
      {"a hundred million nodes in a few bytes",
       [](quint32 v) {
         return v == 1 ? QByteArray() : craftedProject(v, tlpOf(100000000, ""), 100000000, {});
       },
       "more nodes or edges than its graph text describes"},
  };
  return all;
}

} // namespace

// Crafted projects (graph values the writer never emits, saved states and
// attributes nested or wide beyond what Tulip's DataSet reader bears,
// sub-graph chains beyond what its sub-graph creation bears, graph text that
// unpacks to other than it announces) are refused, in both formats, with
// their reason in the message and the caller's contents untouched.
TEST(ProjectRefusal, CraftedProjectsAreRefusedWithTheirReason) {
  const QString path = QDir(vvtest::tempDir()).filePath("refused.vvz");
  for (quint32 version : {2u, 1u}) {
    for (const Refusal &refusal : refusals()) {
      SCOPED_TRACE(std::string(refusal.name) + ", format " + std::to_string(version));
      const QByteArray bytes = refusal.bytes(version);
      if (bytes.isEmpty())
        continue;
      writeAll(path, bytes);
      vvplatform::ProjectContents contents;
      contents.controllerName = "untouched";
      QString error;
      EXPECT_FALSE(vvplatform::ProjectFile::open(path, contents, &error));
      EXPECT_TRUE(error.contains("damaged")) << error.toStdString();
      EXPECT_TRUE(error.contains(refusal.reason)) << error.toStdString();
      EXPECT_EQ(contents.graph, nullptr);
      EXPECT_EQ(contents.controllerName, "untouched");
      delete contents.graph;
    }
  }
}

namespace {

// Runs body in a child process and gives back how much its peak memory grew
// (kB), or -1 when the child failed.
long peakGrowthInChild(const std::function<bool()> &body) {
  int fds[2];
  if (pipe(fds) != 0)
    return -1;
  pid_t child = fork();
  if (child < 0)
    return -1;
  if (child == 0) {
    close(fds[0]);
    rusage before;
    getrusage(RUSAGE_SELF, &before);
    bool ok = body();
    rusage after;
    getrusage(RUSAGE_SELF, &after);
    long growth = ok ? after.ru_maxrss - before.ru_maxrss : -1;
    if (write(fds[1], &growth, sizeof growth) != sizeof growth)
      _exit(2);
    _exit(0);
  }
  close(fds[1]);
  long growth = -1;
  if (read(fds[0], &growth, sizeof growth) != sizeof growth)
    growth = -1;
  close(fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  return growth;
}

} // namespace

// A graph text that unpacks to far more than it announces costs no more
// memory than its announcement.
TEST(ProjectRefusal, AnUnpackingBombCostsNoMoreThanItAnnounces) {
  const QString bomb = QDir(vvtest::tempDir()).filePath("bomb.vvz");
  writeAll(bomb, withCompressed(1, announcing(paddedTlp(64 << 20), 1000)));
  QString error;
  long growth = peakGrowthInChild([&]() {
    vvplatform::ProjectContents contents;
    bool opened = vvplatform::ProjectFile::open(bomb, contents, &error);
    delete contents.graph;
    return !opened;
  });
  ASSERT_GE(growth, 0) << "the bomb was opened";
  EXPECT_LT(growth, 16 * 1024) << "kB for a text announcing 1000 bytes";
}

// A graph text is held once while it is read, however large.
TEST(ProjectRefusal, TheGraphTextIsHeldOnce) {
  const int textSize = 64 << 20;
  const QString large = QDir(vvtest::tempDir()).filePath("large.vvz");
  writeAll(large, withCompressed(1, qCompress(paddedTlp(textSize), 9)));
  long growth = peakGrowthInChild([&]() {
    vvplatform::ProjectContents contents;
    bool opened = vvplatform::ProjectFile::open(large, contents);
    delete contents.graph;
    return opened;
  });
  ASSERT_GE(growth, 0) << "the project did not open";
  EXPECT_LT(growth, long(1.5 * (textSize >> 10))) << "kB for a text of " << (textSize >> 10)
                                                   << " kB";
}

// What would not open again is not written: the message says why and the
// previous file stays as it was.
TEST(ProjectFile, WhatWouldNotOpenAgainIsNotSavedAndSaysWhy) {
  const QString path = QDir(vvtest::tempDir()).filePath("kept.vvz");
  std::unique_ptr<Graph> root(newGraph());
  root->addNodes(3);
  ASSERT_TRUE(vvplatform::ProjectFile::save(path, root.get(), "Velmora Viz", DataSet()));
  const QByteArray before = readAll(path);

  struct Case {
    const char *name;
    std::function<void(Graph *, DataSet &)> spoil;
    const char *reason;
  };
  const std::vector<Case> cases = {
      {"sub-graphs nested 4,100 deep",
       [](Graph *g, DataSet &) {
         for (int i = 0; i < 4100; ++i)
           g = g->addSubGraph();
       },
       "nested deeper than 4096"},
      {"a saved state 300 DataSets deep",
       [](Graph *, DataSet &state) {
         DataSet deep;
         deep.set("x", 1);
         for (int i = 0; i < 300; ++i) {
           DataSet outer;
           outer.set("inner", deep);
           deep = outer;
         }
         state.set("deep", deep);
       },
       "nested deeper than 256"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<Graph> spoilt(newGraph());
    spoilt->addNodes(3);
    DataSet state;
    c.spoil(spoilt.get(), state);
    QString error;
    EXPECT_FALSE(vvplatform::ProjectFile::save(path, spoilt.get(), "Velmora Viz", state, &error));
    EXPECT_TRUE(error.contains(c.reason)) << error.toStdString();
    EXPECT_TRUE(error.contains("kept.vvz")) << error.toStdString();
    EXPECT_EQ(readAll(path), before);
  }
}
