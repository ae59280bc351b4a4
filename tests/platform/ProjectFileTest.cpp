// Project files: ids kept across save and open, atomic saves, clear errors.
#include "ProjectFile.h"

#include "ProjectContainer.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <tulip/BooleanProperty.h>
#include <tulip/DoubleProperty.h>
#include <tulip/Graph.h>
#include <tulip/GraphProperty.h>
#include <tulip/IntegerProperty.h>
#include <tulip/StringProperty.h>
#include <tulip/TulipViewSettings.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sys/mount.h>
#include <sys/wait.h>
#include <sched.h>
#include <unistd.h>

using namespace tlp;

namespace {

QByteArray readAll(const QString &path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString &path, const QByteArray &bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// A document whose node and edge ids have gaps and are out of order in
// Tulip's node list, with sub-graphs and values that name elements by id.
struct Document {
  std::unique_ptr<Graph> root;
  Graph *pathways = nullptr, *glycolysis = nullptr, *scopes = nullptr;
  DataSet state;

  Document() : root(newGraph()) {
    std::vector<node> n;
    root->addNodes(10, n);
    std::vector<edge> e;
    for (int i = 0; i < 9; ++i)
      e.push_back(root->addEdge(n[i], n[i + 1]));
    e.push_back(root->addEdge(n[9], n[0]));
    // Deleting 1, 3 and 4 leaves gaps; Tulip moves later nodes into their
    // places in its node list.
    root->delNode(n[1]);
    root->delNode(n[3]);
    root->delNode(n[4]);
    root->delEdge(e[7]);

    StringProperty *name = root->getLocalProperty<StringProperty>("name");
    for (node v : root->nodes())
      name->setNodeValue(v, "node" + std::to_string(v.id));
    for (edge x : root->edges())
      name->setEdgeValue(x, "edge" + std::to_string(x.id));

    pathways = root->addSubGraph("Pathways");
    glycolysis = pathways->addSubGraph("glycolysis");
    for (unsigned id : {5u, 7u, 9u})
      glycolysis->addNode(node(id));
    scopes = root->addSubGraph("scopes");
    // A graph deleted in between makes the graph ids sparse too.
    Graph *gone = root->addSubGraph("gone");
    root->delSubGraph(gone);
    scopes->addSubGraph("scope A")->addNode(node(8));

    IntegerVectorProperty *reactants =
        root->getLocalProperty<IntegerVectorProperty>("listOfReactants");
    reactants->setNodeValue(node(6), {9, 5, 2});
    glycolysis->getLocalProperty<DoubleProperty>("flux")->setNodeValue(node(7), 2.5);
    root->getLocalProperty<StringProperty>("url")->setNodeValue(node(8), "node://9/htmlPage");
    glycolysis->setAttribute("name", std::string("glycolysis"));
    root->setAttribute("organism", std::string("E. coli"));

    state.set("VelmoraVizVersion", std::string("1.0"));
    state.set("elementsGraph", int(glycolysis->getId()));
    state.set("scopesGraph", scopes->getId());
    DataSet nested;
    nested.set("currentNode", 9u);
    nested.set("addedPages", std::string("(2, 8)"));
    state.set("viewManager", nested);
  }
};

std::string nameOf(Graph *g, node n) {
  return g->getProperty<StringProperty>("name")->getNodeValue(n);
}

// Runs body in a child process and hands back its exit code and the message
// it set; the child exits with childSetupFailed when it cannot set up what
// the test needs.
const int childSetupFailed = 3;
struct ChildRun {
  int exitCode = -1;
  QString message;
};
ChildRun runInChild(const std::function<int(QString &message)> &body) {
  ChildRun run;
  int pipeFds[2];
  if (pipe(pipeFds) != 0)
    return run;
  pid_t child = fork();
  if (child < 0)
    return run;
  if (child == 0) {
    close(pipeFds[0]);
    QString message;
    int code = body(message);
    QByteArray bytes = message.toUtf8();
    if (write(pipeFds[1], bytes.constData(), size_t(bytes.size())) < 0)
      _exit(4);
    _exit(code);
  }
  close(pipeFds[1]);
  QByteArray message;
  char buffer[512];
  ssize_t got;
  while ((got = read(pipeFds[0], buffer, sizeof buffer)) > 0)
    message.append(buffer, int(got));
  close(pipeFds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (WIFEXITED(status))
    run.exitCode = WEXITSTATUS(status);
  run.message = QString::fromUtf8(message);
  return run;
}

} // namespace

TEST(ProjectFile, RoundTripKeepsNodeEdgeAndGraphIds) {
  Document doc;
  QString path = QDir(vvtest::tempDir()).filePath("doc.vvz");
  QString error;
  ASSERT_TRUE(vvplatform::ProjectFile::save(path, doc.root.get(), "Velmora Viz", doc.state, &error))
      << error.toStdString();

  vvplatform::ProjectContents contents;
  ASSERT_TRUE(vvplatform::ProjectFile::open(path, contents, &error)) << error.toStdString();
  std::unique_ptr<Graph> back(contents.graph);
  EXPECT_EQ(contents.controllerName, "Velmora Viz");

  // Same nodes and edges, by id, with the same ends and values.
  ASSERT_EQ(back->numberOfNodes(), doc.root->numberOfNodes());
  ASSERT_EQ(back->numberOfEdges(), doc.root->numberOfEdges());
  for (node n : doc.root->nodes()) {
    ASSERT_TRUE(back->isElement(n)) << n.id;
    EXPECT_EQ(nameOf(back.get(), n), "node" + std::to_string(n.id));
  }
  for (edge e : doc.root->edges()) {
    ASSERT_TRUE(back->isElement(e)) << e.id;
    EXPECT_EQ(back->ends(e), doc.root->ends(e));
    EXPECT_EQ(back->getProperty<StringProperty>("name")->getEdgeValue(e),
              "edge" + std::to_string(e.id));
  }
  for (unsigned gone : {1u, 3u, 4u})
    EXPECT_FALSE(back->isElement(node(gone)));

  // Sub-graphs keep their ids, names, elements, local properties and
  // attributes.
  Graph *glycolysis = back->getDescendantGraph(doc.glycolysis->getId());
  ASSERT_NE(glycolysis, nullptr);
  EXPECT_EQ(glycolysis->getName(), "glycolysis");
  EXPECT_EQ(glycolysis->getSuperGraph()->getId(), doc.pathways->getId());
  for (unsigned id : {5u, 7u, 9u})
    EXPECT_TRUE(glycolysis->isElement(node(id)));
  EXPECT_EQ(glycolysis->numberOfNodes(), 3u);
  ASSERT_TRUE(glycolysis->existLocalProperty("flux"));
  EXPECT_DOUBLE_EQ(glycolysis->getProperty<DoubleProperty>("flux")->getNodeValue(node(7)), 2.5);
  Graph *scopeA = back->getDescendantGraph("scope A");
  ASSERT_NE(scopeA, nullptr);
  EXPECT_TRUE(scopeA->isElement(node(8)));
  std::string organism;
  EXPECT_TRUE(back->getAttribute("organism", organism));
  EXPECT_EQ(organism, "E. coli");

  // Ids held as data designate the same elements.
  std::vector<int> reactants =
      back->getProperty<IntegerVectorProperty>("listOfReactants")->getNodeValue(node(6));
  EXPECT_EQ(reactants, (std::vector<int>{9, 5, 2}));
  for (int id : reactants)
    EXPECT_EQ(nameOf(back.get(), node(id)), "node" + std::to_string(id));
  EXPECT_EQ(back->getProperty<StringProperty>("url")->getNodeValue(node(8)), "node://9/htmlPage");

  int elementsGraph = -1;
  unsigned scopesGraph = 0;
  EXPECT_TRUE(contents.controllerData.get("elementsGraph", elementsGraph));
  EXPECT_TRUE(contents.controllerData.get("scopesGraph", scopesGraph));
  EXPECT_EQ(back->getDescendantGraph(elementsGraph), glycolysis);
  ASSERT_NE(back->getDescendantGraph(scopesGraph), nullptr);
  EXPECT_EQ(back->getDescendantGraph(scopesGraph)->getName(), "scopes");
  DataSet nested;
  ASSERT_TRUE(contents.controllerData.get("viewManager", nested));
  unsigned currentNode = 0;
  EXPECT_TRUE(nested.get("currentNode", currentNode));
  EXPECT_EQ(nameOf(back.get(), node(currentNode)), "node9");

  // A second round trip changes nothing either.
  QString again = QDir(vvtest::tempDir()).filePath("again.vvz");
  ASSERT_TRUE(vvplatform::ProjectFile::save(again, back.get(), "Velmora Viz",
                                            contents.controllerData, &error));
  vvplatform::ProjectContents second;
  ASSERT_TRUE(vvplatform::ProjectFile::open(again, second, &error));
  std::unique_ptr<Graph> backAgain(second.graph);
  for (node n : doc.root->nodes())
    EXPECT_EQ(nameOf(backAgain.get(), n), "node" + std::to_string(n.id));
  EXPECT_NE(backAgain->getDescendantGraph(doc.glycolysis->getId()), nullptr);
}

TEST(ProjectFile, MetaNodesPointAtTheirGraphsAfterReopening) {
  std::unique_ptr<Graph> root(newGraph());
  std::vector<node> n;
  root->addNodes(6, n);
  root->addEdge(n[0], n[1]);
  root->addEdge(n[2], n[3]);
  root->delNode(n[0]);
  Graph *cluster = root->addSubGraph("cluster");
  cluster->addNode(n[2]);
  cluster->addNode(n[3]);
  Graph *quotient = root->addSubGraph("quotient");
  for (node v : root->nodes())
    if (!cluster->isElement(v))
      quotient->addNode(v);
  node meta = quotient->createMetaNode(cluster);
  QString path = QDir(vvtest::tempDir()).filePath("meta.vvz");
  QString error;
  ASSERT_TRUE(vvplatform::ProjectFile::save(path, root.get(), "Velmora Viz", DataSet(), &error));
  vvplatform::ProjectContents contents;
  ASSERT_TRUE(vvplatform::ProjectFile::open(path, contents, &error)) << error.toStdString();
  std::unique_ptr<Graph> back(contents.graph);
  ASSERT_TRUE(back->isElement(meta));
  Graph *metaGraph = back->getProperty<GraphProperty>("viewMetaGraph")->getNodeValue(meta);
  ASSERT_NE(metaGraph, nullptr);
  EXPECT_EQ(metaGraph->getId(), cluster->getId());
  EXPECT_EQ(metaGraph->getRoot(), back.get());
  EXPECT_TRUE(metaGraph->isElement(n[2]));
}

TEST(ProjectFile, EmptyGraphRoundTrip) {
  std::unique_ptr<Graph> root(newGraph());
  QString path = QDir(vvtest::tempDir()).filePath("empty.vvz");
  ASSERT_TRUE(vvplatform::ProjectFile::save(path, root.get(), "Velmora Viz", DataSet()));
  vvplatform::ProjectContents contents;
  ASSERT_TRUE(vvplatform::ProjectFile::open(path, contents));
  std::unique_ptr<Graph> back(contents.graph);
  EXPECT_EQ(back->numberOfNodes(), 0u);
  EXPECT_TRUE(contents.controllerData.empty());
}

TEST(ProjectFile, SaveIntoReadOnlyFolderFailsAndKeepsTheOldFile) {
  QString folder = vvtest::tempDir();
  QString path = QDir(folder).filePath("kept.vvz");
  Document doc;
  ASSERT_TRUE(vvplatform::ProjectFile::save(path, doc.root.get(), "Velmora Viz", doc.state));
  QByteArray before = readAll(path);
  ASSERT_FALSE(before.isEmpty());
  doc.root->addNode();
  QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                    QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);

  bool saved = true;
  QString error;
  if (geteuid() == 0) {
    // Root writes anywhere: the save runs in a child without privileges.
    ChildRun run = runInChild([&](QString &message) {
      if (setgid(65534) != 0 || setuid(65534) != 0)
        return childSetupFailed;
      return vvplatform::ProjectFile::save(path, doc.root.get(), "Velmora Viz", doc.state, &message)
                 ? 0
                 : 1;
    });
    ASSERT_NE(run.exitCode, childSetupFailed) << "cannot drop privileges";
    saved = run.exitCode == 0;
    error = run.message;
  } else {
    saved = vvplatform::ProjectFile::save(path, doc.root.get(), "Velmora Viz", doc.state, &error);
  }
  QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

  EXPECT_FALSE(saved);
  EXPECT_TRUE(error.contains("kept.vvz")) << error.toStdString();
  EXPECT_EQ(readAll(path), before);
  EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"kept.vvz"});
  vvplatform::ProjectContents contents;
  ASSERT_TRUE(vvplatform::ProjectFile::open(path, contents));
  delete contents.graph;
}

TEST(ProjectFile, BadFilesGiveClearErrors) {
  Document doc;
  QString folder = vvtest::tempDir();
  QString good = QDir(folder).filePath("good.vvz");
  ASSERT_TRUE(vvplatform::ProjectFile::save(good, doc.root.get(), "Velmora Viz", doc.state));
  QByteArray bytes = readAll(good);

  struct Case {
    const char *name;
    QByteArray content; // empty name: the file is not written
    const char *expected;
  };
  QByteArray flipped = bytes;
  flipped[bytes.size() / 2] = char(flipped[bytes.size() / 2] ^ 0x5a);
  const std::vector<Case> cases = {
      {"missing.vvz", QByteArray(), "does not exist"},
      {"truncated.vvz", bytes.left(bytes.size() / 2), "damaged"},
      {"headonly.vvz", bytes.left(20), "damaged"},
      {"flipped.vvz", flipped, "damaged"},
      {"empty.vvz", QByteArray(""), "not a Velmora Viz project"},
      {"foreign.vvz", QByteArray("(tlp \"2.3\"\n(nodes 0..3)\n)\n"), "not a Velmora Viz project"},
      {"model.xml", readAll(vvtest::shippedModel()), "not a Velmora Viz project"},
  };
  for (const Case &c : cases) {
    QString path = QDir(folder).filePath(c.name);
    if (!c.content.isNull())
      writeAll(path, c.content);
    vvplatform::ProjectContents contents;
    contents.controllerName = "untouched";
    QString error;
    EXPECT_FALSE(vvplatform::ProjectFile::open(path, contents, &error)) << c.name;
    EXPECT_TRUE(error.contains(c.expected)) << c.name << ": " << error.toStdString();
    EXPECT_TRUE(error.contains(c.name)) << c.name << ": " << error.toStdString();
    EXPECT_EQ(contents.graph, nullptr) << c.name;
    EXPECT_EQ(contents.controllerName, "untouched") << c.name;
  }
  vvplatform::ProjectContents contents;
  QString error;
  EXPECT_FALSE(vvplatform::ProjectFile::open(folder, contents, &error));
  EXPECT_TRUE(error.contains("cannot be read")) << error.toStdString();
}

// A disk that fills up during the save: the message gives the system's
// reason and the previous file stays.  The save runs in a child with its own
// mount namespace holding a small full tmpfs.
TEST(ProjectFile, FullDiskSaveSaysWhyAndKeepsTheOldFile) {
  QString folder = QDir(vvtest::tempDir()).filePath("small-disk");
  ASSERT_TRUE(QDir().mkpath(folder));
  QString path = QDir(folder).filePath("full.vvz");
  Document doc;
  QByteArray before;
  ChildRun run = runInChild([&](QString &message) {
    if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("tmpfs", folder.toLocal8Bit().constData(), "tmpfs", 0, "size=64k") != 0)
      return childSetupFailed;
    if (!vvplatform::ProjectFile::save(path, doc.root.get(), "Velmora Viz", doc.state))
      return 5;
    QByteArray first = readAll(path);
    // Fill what is left of the disk.
    QFile filler(QDir(folder).filePath("filler"));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
      return 5;
    QByteArray block(4096, 'x');
    while (filler.write(block) > 0) {
    }
    filler.close();
    doc.root->addNode();
    bool saved = vvplatform::ProjectFile::save(path, doc.root.get(), "Velmora Viz", doc.state,
                                               &message);
    if (readAll(path) != first)
      return 6;
    vvplatform::ProjectContents contents;
    if (!vvplatform::ProjectFile::open(path, contents))
      return 7;
    delete contents.graph;
    return saved ? 0 : 1;
  });
  if (run.exitCode == childSetupFailed)
    GTEST_SKIP() << "no private tmpfs can be mounted here (needs CAP_SYS_ADMIN)";
  EXPECT_EQ(run.exitCode, 1) << "5: set-up failed, 6: old file changed, 7: old file unreadable";
  EXPECT_TRUE(run.message.contains("No space left on device")) << run.message.toStdString();
  EXPECT_TRUE(run.message.contains("full.vvz")) << run.message.toStdString();
}

// Projects written by the first released format open as they did.
TEST(ProjectFile, OpensAProjectOfTheFirstFormat) {
  vvplatform::ProjectContents contents;
  QString error;
  ASSERT_TRUE(vvplatform::ProjectFile::open(VV_SOURCE_DIR "/tests/platform/data/document-v1.vvz",
                                            contents, &error))
      << error.toStdString();
  std::unique_ptr<Graph> back(contents.graph);
  Document doc;
  ASSERT_EQ(back->numberOfNodes(), doc.root->numberOfNodes());
  for (node n : doc.root->nodes())
    EXPECT_EQ(nameOf(back.get(), n), "node" + std::to_string(n.id));
  ASSERT_NE(back->getDescendantGraph(doc.glycolysis->getId()), nullptr);
  EXPECT_TRUE(back->getDescendantGraph(doc.glycolysis->getId())->isElement(node(7)));
}

// Files whose integrity check passes but whose content was crafted: each is
// refused as damaged, the caller's contents untouched.  The same crafts are
// tried in both formats the reader reads.
TEST(ProjectFile, CraftedFilesAreRefusedAsDamaged) {
  Document doc;
  QString folder = vvtest::tempDir();
  QString good = QDir(folder).filePath("crafted-good.vvz");
  ASSERT_TRUE(vvplatform::ProjectFile::save(good, doc.root.get(), "Velmora Viz", doc.state));
  vvtest::ProjectParts current, first;
  ASSERT_TRUE(vvtest::readProjectParts(readAll(good), current));
  ASSERT_EQ(current.version, 2u);
  ASSERT_TRUE(vvtest::readProjectParts(
      readAll(VV_SOURCE_DIR "/tests/platform/data/document-v1.vvz"), first));
  ASSERT_EQ(first.version, 1u);

  for (const vvtest::ProjectParts &parts : {current, first}) {
    SCOPED_TRACE("format " + std::to_string(parts.version));
    ASSERT_TRUE(parts.tlpText.contains("(nb_nodes 7)")) << parts.tlpText.constData();
    // The payload up to the node table, then a forged count.
    auto forgedCount = [&](quint32 count) {
      QByteArray payload;
      QDataStream out(&payload, QIODevice::WriteOnly);
      vvtest::writeHead(out, parts);
      out << count << quint32(1);
      return vvtest::sealProject(payload);
    };
    auto withText = [&](const QByteArray &from, const QByteArray &to) {
      vvtest::ProjectParts changed = parts;
      EXPECT_TRUE(changed.tlpText.contains(from)) << from.constData();
      changed.tlpText.replace(from, to);
      return vvtest::projectBytes(changed);
    };
    auto withIds = [&](const std::function<void(vvtest::ProjectParts &)> &change) {
      vvtest::ProjectParts changed = parts;
      change(changed);
      return vvtest::projectBytes(changed);
    };
    QByteArray hugeAnnounced = qCompress(parts.tlpText);
    hugeAnnounced[0] = char(0x7f);
    const std::vector<std::pair<const char *, QByteArray>> cases = {
        {"node count 0x7fffffff", forgedCount(0x7fffffff)},
        {"node count 0xfffffffe", forgedCount(0xfffffffe)},
        {"graph text announcing 2 GB", vvtest::projectBytesWithCompressed(parts, hugeAnnounced)},
        {"node id 0xffffffff", withIds([](vvtest::ProjectParts &p) {
           if (p.version == 1)
             p.nodeIds[0] = 0xffffffffu;
           else
             p.nodeRuns[0] = 0xffffffffu;
         })},
        {"edge id 0xffffffff", withIds([](vvtest::ProjectParts &p) {
           if (p.version == 1)
             p.edgeIds[0] = 0xffffffffu;
           else
             p.edgeRuns[0] = 0xffffffffu;
         })},
        {"extra closing parenthesis", withText("(nb_nodes 7)", "(nb_nodes 7))")},
        {"unbalanced text", withText("(nb_edges 4)", "(nb_edges 4")},
        {"unterminated string", withText("\"node0\")", "\"node0)")},
        {"value of a node outside the graph", withText("(node 0 \"node0\")", "(node 999 \"node0\")")},
        {"value of an edge outside the graph", withText("(edge 0 \"edge9\")", "(edge 77 \"edge9\")")},
        {"cluster listing missing edges",
         withText("(nodes 3)\n(cluster 4", "(nodes 3)\n(edges 500)\n(cluster 4")},
        {"cluster listing edges of no parent",
         withText("(cluster 2\n(nodes 5 4 1)\n", "(cluster 2\n(nodes 5 4 1)\n(edges 2)\n")},
        {"cluster node not in its parent", withText("(cluster 4\n(nodes 3)", "(cluster 4\n(nodes 3 6)")},
        {"huge cluster id", withText("(cluster 4\n", "(cluster 2000000000\n")},
        {"repeated cluster id", withText("(cluster 4\n", "(cluster 2\n")},
        {"node count above the table", withText("(nb_nodes 7)", "(nb_nodes 2000000000)")},
        {"node range beyond the count", withText("(nodes 0..6)", "(nodes 0..4000000000)")},
        {"edge end outside the nodes", withText("(edge 0 1 0)", "(edge 0 1 99)")},
        {"form the writer never emits",
         withText("(nb_edges 4)", "(nb_edges 4)\n(displaying (glyph 1))")},
        {"property of a missing graph",
         withText("(property  0 string \"name\"", "(property  77 string \"name\"")},
        {"meta-graph of a missing graph",
         withText("(graph_attributes 0", "(property  0 graph \"m\"\n(default \"\" \"()\")\n"
                                          "(node 2 \"99\")\n)\n(graph_attributes 0")},
        {"meta-edge of missing edges",
         withText("(graph_attributes 0", "(property  0 graph \"m\"\n(default \"\" \"()\")\n"
                                          "(edge 1 \"(88)\")\n)\n(graph_attributes 0")},
    };
    for (const auto &c : cases) {
      ASSERT_FALSE(c.second.isEmpty()) << c.first;
      QString path = QDir(folder).filePath("crafted.vvz");
      writeAll(path, c.second);
      vvplatform::ProjectContents contents;
      contents.controllerName = "untouched";
      QString error;
      EXPECT_FALSE(vvplatform::ProjectFile::open(path, contents, &error)) << c.first;
      EXPECT_TRUE(error.contains("damaged")) << c.first << ": " << error.toStdString();
      EXPECT_EQ(contents.graph, nullptr) << c.first;
      EXPECT_EQ(contents.controllerName, "untouched") << c.first;
      delete contents.graph;
    }
    // The untouched parts still open.
    writeAll(QDir(folder).filePath("rebuilt.vvz"), vvtest::projectBytes(parts));
    vvplatform::ProjectContents contents;
    ASSERT_TRUE(vvplatform::ProjectFile::open(QDir(folder).filePath("rebuilt.vvz"), contents));
    delete contents.graph;
  }
}
