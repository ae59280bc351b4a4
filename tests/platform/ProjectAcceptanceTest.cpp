// Every document the application writes reopens with nothing lost, by id,
// and saves and reopens the same again; ids are kept as runs.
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

using namespace tlp;
using namespace vvtest::documents;

namespace {

struct Acceptance {
  const char *name;
  std::function<void(Graph *, DataSet &)> build;
};

class ProjectAcceptance : public ::testing::TestWithParam<Acceptance> {};

} // namespace

// Each document is saved and reopened: the reopened graph and saved state
// are the same, by id, and saving the reopened document writes them again.
TEST_P(ProjectAcceptance, ReopensWithNothingLost) {
  std::unique_ptr<Graph> root(newGraph());
  DataSet state;
  GetParam().build(root.get(), state);
  if (HasFatalFailure())
    return;
  const QString path = QDir(vvtest::tempDir()).filePath("accepted.vvz");
  QString error;
  ASSERT_TRUE(vvplatform::ProjectFile::save(path, root.get(), "Velmora Viz", state, &error))
      << error.toStdString();
  vvplatform::ProjectContents contents;
  ASSERT_TRUE(vvplatform::ProjectFile::open(path, contents, &error)) << error.toStdString();
  std::unique_ptr<Graph> back(contents.graph);
  EXPECT_EQ(vvtest::graphDifferences(root.get(), back.get()), "");
  EXPECT_EQ(vvtest::dataSetDifferences(state, contents.controllerData), "");

  // The reopened document saves and reopens the same again.
  const QString again = QDir(vvtest::tempDir()).filePath("again.vvz");
  ASSERT_TRUE(vvplatform::ProjectFile::save(again, back.get(), "Velmora Viz",
                                            contents.controllerData, &error))
      << error.toStdString();
  vvplatform::ProjectContents second;
  ASSERT_TRUE(vvplatform::ProjectFile::open(again, second, &error)) << error.toStdString();
  std::unique_ptr<Graph> backAgain(second.graph);
  EXPECT_EQ(vvtest::graphDifferences(root.get(), backAgain.get()), "");
}

INSTANTIATE_TEST_SUITE_P(
    Documents, ProjectAcceptance,
    ::testing::Values(Acceptance{"EveryPropertyType", everyPropertyType},
                      Acceptance{"EveryAttributeType", everyAttributeType},
                      Acceptance{"OddText", oddText},
                      Acceptance{"DeletedElements", deletedElements},
                      Acceptance{"ValuesOfDeletedElements", valuesOfDeletedElements},
                      Acceptance{"MetaNodes", metaNodes},
                      Acceptance{"DeepHierarchy", deepHierarchy},
                      Acceptance{"WideHierarchy", wideHierarchy}),
    [](const ::testing::TestParamInfo<Acceptance> &info) { return info.param.name; });

// Ids are kept as runs of consecutive ids: a graph without deletions needs
// one run of nodes and one of edges, whatever its size.
TEST(ProjectFileSize, IdsAreKeptAsRunsOfConsecutiveIds) {
  std::unique_ptr<Graph> root(newGraph());
  std::vector<node> n;
  root->addNodes(20000, n);
  for (size_t i = 0; i + 1 < n.size(); ++i)
    root->addEdge(n[i], n[i + 1]);
  const QString path = QDir(vvtest::tempDir()).filePath("runs.vvz");
  ASSERT_TRUE(vvplatform::ProjectFile::save(path, root.get(), "Velmora Viz", DataSet()));
  vvtest::ProjectParts parts;
  ASSERT_TRUE(vvtest::readProjectParts(readAll(path), parts));
  EXPECT_EQ(parts.nodeRuns, (QVector<quint32>{0, 20000}));
  EXPECT_EQ(parts.edgeRuns, (QVector<quint32>{0, 19999}));

  // Three deletions break the runs in a few places only.
  root->delNode(n[10]);
  root->delNode(n[500]);
  root->delNode(n[19000]);
  ASSERT_TRUE(vvplatform::ProjectFile::save(path, root.get(), "Velmora Viz", DataSet()));
  ASSERT_TRUE(vvtest::readProjectParts(readAll(path), parts));
  EXPECT_LE(parts.nodeRuns.size(), 2 * 7);
  EXPECT_LE(parts.edgeRuns.size(), 2 * 13);
  vvplatform::ProjectContents contents;
  ASSERT_TRUE(vvplatform::ProjectFile::open(path, contents));
  std::unique_ptr<Graph> back(contents.graph);
  EXPECT_EQ(vvtest::graphDifferences(root.get(), back.get()), "");
}
