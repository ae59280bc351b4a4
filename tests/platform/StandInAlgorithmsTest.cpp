// "Metabolic Network Layout" on an imported model and "Space Filling Curves"
// on tiles, run by name as the system runs them.
#include "LumivarMetabolicNetworkGraphFactory.h"
#include "TestSupport.h"

#include <QFile>

#include <tulip/BoundingBox.h>
#include <tulip/DoubleProperty.h>
#include <tulip/DrawingTools.h>
#include <tulip/Graph.h>
#include <tulip/LayoutProperty.h>
#include <tulip/PluginLister.h>
#include <tulip/SimplePluginProgress.h>
#include <tulip/SizeProperty.h>
#include <tulip/TlpTools.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>

namespace {

struct ImportedModel {
  std::unique_ptr<tlp::Graph> root{tlp::newGraph()};
  tlp::Graph *graph = nullptr;
  ImportedModel() {
    tlp::DataSet parameters;
    parameters.set("file::filename", QFile::encodeName(vvtest::shippedModel()).toStdString());
    graph = tlp::importGraph("SBML", parameters, nullptr, root->addSubGraph()->addSubGraph());
    if (graph != nullptr)
      graph->getLocalProperty<tlp::LayoutProperty>("viewLayout");
  }
  std::vector<tlp::Graph *> pathways() const {
    return std::vector<tlp::Graph *>(graph->subGraphs().begin(), graph->subGraphs().end());
  }
  static std::string name(tlp::Graph *g) {
    std::string n;
    g->getAttribute("name", n);
    return n;
  }
  tlp::Graph *quotient() const {
    for (tlp::Graph *sub : graph->subGraphs())
      if (name(sub) == "quotientgraph")
        return sub;
    return nullptr;
  }
};

// The parameters the "Metabolic network layout" factory runs the plug-in
// with.
tlp::DataSet layoutParameters(const std::string &pathways) {
  return LumivarMetabolicNetworkGraphFactory::layoutParameters(pathways);
}

} // namespace

TEST(MetabolicNetworkLayout, RegisteredWithItsReleaseAndParameters) {
  ASSERT_TRUE(tlp::PluginLister::pluginExists("Metabolic Network Layout"));
  EXPECT_EQ(tlp::PluginLister::pluginInformation("Metabolic Network Layout").release(), "0");
  tlp::DataSet defaults;
  tlp::PluginLister::getPluginParameters("Metabolic Network Layout").buildDefaultDataSet(defaults);
  for (const char *key : {"TimeLimit", "Perform Fit to label", "Force node shape", "pathways"})
    EXPECT_TRUE(defaults.exists(key)) << key;
  // Every parameter our factory runs it with is one of its own.
  const tlp::DataSet given = layoutParameters("A_B");
  for (const std::pair<std::string, tlp::DataType *> &parameter : given.getValues())
    EXPECT_TRUE(defaults.exists(parameter.first)) << parameter.first;
}

TEST(MetabolicNetworkLayout, GroupsEachChosenPathwayInsideItsMetaNode) {
  ImportedModel model;
  ASSERT_NE(model.graph, nullptr);
  std::vector<tlp::Graph *> pathways = model.pathways();
  ASSERT_GE(pathways.size(), 2u);
  tlp::DataSet parameters =
      layoutParameters(ImportedModel::name(pathways[1]) + "_" + ImportedModel::name(pathways[0]));
  std::string error;
  ASSERT_TRUE(model.graph->applyAlgorithm("Metabolic Network Layout", error, &parameters)) << error;
  tlp::Graph *quotient = model.quotient();
  ASSERT_NE(quotient, nullptr);

  tlp::LayoutProperty *layout = model.graph->getProperty<tlp::LayoutProperty>("viewLayout");
  tlp::SizeProperty *sizes = model.graph->getProperty<tlp::SizeProperty>("viewSize");
  tlp::DoubleProperty *rotations = model.graph->getProperty<tlp::DoubleProperty>("viewRotation");
  // A node of both pathways goes with the first one named.
  std::map<tlp::Graph *, std::vector<tlp::node>> own;
  std::set<tlp::node> claimed;
  for (tlp::Graph *p : {pathways[1], pathways[0]})
    for (tlp::node n : p->nodes())
      if (claimed.insert(n).second)
        own[p].push_back(n);
  std::set<tlp::Graph *> clusters;
  unsigned int metaEdges = 0;
  for (tlp::edge e : quotient->edges())
    metaEdges += quotient->isMetaEdge(e);
  for (tlp::node n : quotient->nodes()) {
    if (!quotient->isMetaNode(n))
      continue;
    tlp::Graph *cluster = quotient->getNodeMetaInfo(n);
    clusters.insert(cluster);
    // The pathway's elements lie inside the meta-node's box.
    tlp::BoundingBox box =
        tlp::computeBoundingBox(own[cluster], std::vector<tlp::edge>(), layout, sizes, rotations);
    const tlp::Coord centre = layout->getNodeValue(n);
    const tlp::Size size = sizes->getNodeValue(n);
    EXPECT_NEAR(box.center()[0], centre[0], 1e-2 * size[0] + 1e-3);
    EXPECT_NEAR(box.center()[1], centre[1], 1e-2 * size[1] + 1e-3);
    EXPECT_NEAR(box.width(), size[0], 1e-2 * size[0] + 1e-3);
  }
  EXPECT_EQ(clusters, (std::set<tlp::Graph *>{pathways[0], pathways[1]}));
  EXPECT_GT(metaEdges, 0u);
  // Every other element of the network is in the quotient graph itself.
  std::set<tlp::node> grouped;
  for (tlp::Graph *p : clusters)
    for (tlp::node n : p->nodes())
      grouped.insert(n);
  EXPECT_EQ(quotient->numberOfNodes(), model.graph->numberOfNodes() - 2 - grouped.size() + 2);

  // A second run replaces the first quotient graph and its meta-nodes.
  const unsigned int nodes = model.graph->numberOfNodes();
  parameters = layoutParameters(ImportedModel::name(pathways[0]));
  ASSERT_TRUE(model.graph->applyAlgorithm("Metabolic Network Layout", error, &parameters)) << error;
  EXPECT_EQ(model.graph->numberOfNodes(), nodes - 1);
  int quotients = 0;
  for (tlp::Graph *sub : model.graph->subGraphs())
    quotients += ImportedModel::name(sub) == "quotientgraph";
  EXPECT_EQ(quotients, 1);
}

TEST(MetabolicNetworkLayout, PathwayNamesHoldingTheSeparatorAndFailures) {
  std::unique_ptr<tlp::Graph> root(tlp::newGraph());
  tlp::Graph *g = root->addSubGraph("network");
  tlp::node a = g->addNode(), b = g->addNode(), c = g->addNode();
  g->addEdge(a, b);
  g->addEdge(b, c);
  tlp::Graph *ab = g->addSubGraph("A_B");
  ab->addNode(a);
  ab->addNode(b);
  tlp::Graph *cOnly = g->addSubGraph("C");
  cOnly->addNode(c);
  std::string error;
  tlp::DataSet parameters = layoutParameters("A_B_C");
  ASSERT_TRUE(g->applyAlgorithm("Metabolic Network Layout", error, &parameters)) << error;

  struct Case {
    tlp::Graph *graph;
    std::string pathways;
  };
  std::unique_ptr<tlp::Graph> emptyRoot(tlp::newGraph());
  const Case failures[] = {{g, "A"}, {g, "A_B_"}, {emptyRoot->addSubGraph(), ""}, {root.get(), ""}};
  for (const Case &f : failures) {
    tlp::DataSet p = layoutParameters(f.pathways);
    error.clear();
    EXPECT_FALSE(f.graph->applyAlgorithm("Metabolic Network Layout", error, &p)) << f.pathways;
    EXPECT_FALSE(error.empty());
  }
}

TEST(SpaceFillingCurves, TilesEveryNodeOnAGridWithoutOverlap) {
  ASSERT_TRUE(tlp::PluginLister::pluginExists("Space Filling Curves"));
  EXPECT_EQ(tlp::PluginLister::pluginInformation("Space Filling Curves").release(), "1.0");
  for (unsigned int count : {1u, 5u, 16u, 23u}) {
    std::unique_ptr<tlp::Graph> g(tlp::newGraph());
    tlp::SizeProperty *tiles = g->getLocalProperty<tlp::SizeProperty>("tiles");
    tiles->setAllNodeValue(tlp::Size(20, 10, 1));
    g->addNodes(count);
    tlp::LayoutProperty layout(g.get());
    tlp::DataSet parameters;
    parameters.set("Nodes spacing", 5);
    parameters.set("Size Property", tiles);
    std::string error;
    ASSERT_TRUE(g->applyPropertyAlgorithm("Space Filling Curves", &layout, error, &parameters))
        << error;
    std::set<std::pair<float, float>> cells;
    for (tlp::node n : g->nodes()) {
      tlp::Coord p = layout.getNodeValue(n);
      cells.insert(std::make_pair(p[0], p[1]));
      // Cells are 25 apart: the largest tile side plus the spacing.
      EXPECT_FLOAT_EQ(std::fmod(std::abs(p[0]), 25.0f), 0.0f);
      EXPECT_FLOAT_EQ(std::fmod(std::abs(p[1]), 25.0f), 0.0f);
    }
    EXPECT_EQ(cells.size(), count);
    // Neighbours in node order are neighbours on the grid.
    const std::vector<tlp::node> &nodes = g->nodes();
    for (size_t i = 1; i < nodes.size(); ++i) {
      tlp::Coord d = layout.getNodeValue(nodes[i]) - layout.getNodeValue(nodes[i - 1]);
      EXPECT_FLOAT_EQ(std::abs(d[0]) + std::abs(d[1]), 25.0f);
    }
  }
}

namespace {
// A network of pathway chains under a document root, and a progress that
// keeps the last comment and answers with a given state from its first report.
struct PathwayChains {
  std::unique_ptr<tlp::Graph> root{tlp::newGraph()};
  tlp::Graph *graph = root->addSubGraph()->addSubGraph();
  std::string names;
  PathwayChains(int pathways, int length) {
    // As in a document, the view properties are the root's.
    root->getLocalProperty<tlp::SizeProperty>("viewSize")->setAllNodeValue(tlp::Size(1, 1, 1));
    tlp::node previous;
    for (int p = 0; p < pathways; ++p) {
      std::vector<tlp::node> nodes;
      std::vector<tlp::edge> chain;
      graph->addNodes(length, nodes);
      for (int i = 1; i < length; ++i)
        chain.push_back(graph->addEdge(nodes[i - 1], nodes[i]));
      if (previous.isValid())
        graph->addEdge(previous, nodes.front());
      previous = nodes.back();
      tlp::Graph *pathway = graph->addSubGraph("P" + std::to_string(p));
      pathway->addNodes(nodes);
      pathway->addEdges(chain);
      names += (names.empty() ? "" : "_") + ("P" + std::to_string(p));
    }
    graph->getLocalProperty<tlp::LayoutProperty>("viewLayout");
  }
};
struct CommentProgress : tlp::SimplePluginProgress {
  std::string comment;
  tlp::ProgressState answer = tlp::TLP_CONTINUE;
  void setComment(const std::string &c) override { comment = c; }
  void progress_handler(int, int) override {
    if (answer == tlp::TLP_STOP)
      stop();
    else if (answer == tlp::TLP_CANCEL)
      cancel();
  }
};
} // namespace

TEST(MetabolicNetworkLayout, TheTimeLimitAndStopKeepWhatIsLaidOutAndPlaceTheRestOnAGrid) {
  struct Case {
    int timeLimit;
    tlp::ProgressState answer;
    bool succeeds;
    std::string comment;
  };
  for (const Case &c : {Case{60000, tlp::TLP_CONTINUE, true, ""},
                        Case{0, tlp::TLP_CONTINUE, true, "Time limit reached"},
                        Case{60000, tlp::TLP_STOP, true, "Stopped"},
                        Case{60000, tlp::TLP_CANCEL, false, ""}}) {
    SCOPED_TRACE(std::to_string(c.timeLimit) + " " + std::to_string(int(c.answer)));
    PathwayChains chains(12, 20);
    tlp::DataSet parameters = layoutParameters(chains.names);
    parameters.set("TimeLimit", c.timeLimit);
    CommentProgress progress;
    progress.answer = c.answer;
    std::string error;
    EXPECT_EQ(c.succeeds,
              chains.graph->applyAlgorithm("Metabolic Network Layout", error, &parameters, &progress));
    EXPECT_EQ(c.comment, progress.comment.substr(0, c.comment.size()));
    if (!c.comment.empty())
      EXPECT_NE(std::string::npos, progress.comment.find("grid")) << progress.comment;
    if (!c.succeeds)
      continue;
    // Every pathway spread inside its meta-node, the meta-nodes apart.
    tlp::LayoutProperty *layout = chains.graph->getProperty<tlp::LayoutProperty>("viewLayout");
    tlp::SizeProperty *sizes = chains.graph->getProperty<tlp::SizeProperty>("viewSize");
    std::vector<tlp::BoundingBox> boxes;
    for (tlp::node n : chains.graph->nodes()) {
      if (!chains.graph->isMetaNode(n))
        continue;
      const tlp::Coord centre = layout->getNodeValue(n);
      const tlp::Size half = sizes->getNodeValue(n) / 2.f;
      boxes.emplace_back(centre - half, centre + half);
      std::set<std::pair<float, float>> inner;
      for (tlp::node m : chains.graph->getNodeMetaInfo(n)->nodes()) {
        const tlp::Coord p = layout->getNodeValue(m);
        inner.emplace(p[0], p[1]);
        EXPECT_LE(std::abs(p[0] - centre[0]), half[0] + 1e-3f);
        EXPECT_LE(std::abs(p[1] - centre[1]), half[1] + 1e-3f);
      }
      EXPECT_EQ(20u, inner.size());
    }
    ASSERT_EQ(12u, boxes.size());
    for (size_t i = 0; i < boxes.size(); ++i)
      for (size_t j = i + 1; j < boxes.size(); ++j)
        EXPECT_GT(boxes[i].center().dist(boxes[j].center()), 1e-3f) << i << " " << j;
  }
}

namespace {
// A network shaped like a genome-scale model: tens of pathways of very
// different sizes (one reaction to hundreds), most of them chains of
// reactions sharing a few hub compounds, some made of reactions that share
// nothing (as exchanges and transports are), each pathway holding its
// reactions and their compounds.  The same every time.
struct SkewedPathways {
  std::unique_ptr<tlp::Graph> root{tlp::newGraph()};
  tlp::Graph *graph = root->addSubGraph()->addSubGraph();
  std::vector<tlp::Graph *> pathways;
  unsigned int seed = 12345;
  unsigned int next(unsigned int bound) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % bound;
  }
  explicit SkewedPathways(int count) {
    root->getLocalProperty<tlp::SizeProperty>("viewSize")->setAllNodeValue(tlp::Size(1, 1, 1));
    std::vector<tlp::node> hubs;
    graph->addNodes(8, hubs);
    for (int p = 0; p < count; ++p) {
      const int reactions = p % 7 == 3 ? 1 + p % 3 : 1 + (p * p * p) % 301;
      const bool apart = p % 5 == 1;
      std::vector<tlp::node> members;
      std::vector<tlp::edge> edges;
      tlp::node previous = graph->addNode();
      members.push_back(previous);
      for (int r = 0; r < reactions; ++r) {
        const tlp::node reaction = graph->addNode(), product = graph->addNode();
        tlp::node substrate = previous;
        if (apart) {
          substrate = graph->addNode();
          members.push_back(substrate);
        }
        edges.push_back(graph->addEdge(substrate, reaction));
        edges.push_back(graph->addEdge(reaction, product));
        members.push_back(reaction);
        members.push_back(product);
        if (!apart && next(3) == 0) {
          const tlp::node hub = hubs[next(hubs.size())];
          edges.push_back(graph->addEdge(hub, reaction));
          if (std::find(members.begin(), members.end(), hub) == members.end())
            members.push_back(hub);
        }
        if (!apart)
          previous = product;
      }
      tlp::Graph *pathway = graph->addSubGraph("Pathway " + std::to_string(100 + p));
      pathway->addNodes(members);
      pathway->addEdges(edges);
      pathways.push_back(pathway);
    }
    graph->getLocalProperty<tlp::LayoutProperty>("viewLayout");
  }
};

// Whether the points lie on few rows and few columns: a grid of n points
// has about the square root of n of each, a force-directed drawing nearly
// as many as points.
bool onAGrid(const std::vector<tlp::Coord> &points) {
  std::set<float> columns, rows;
  for (const tlp::Coord &p : points) {
    columns.insert(p[0]);
    rows.insert(p[1]);
  }
  const size_t side = size_t(std::ceil(std::sqrt(double(points.size()))));
  return columns.size() <= 3 * side && rows.size() <= 3 * side;
}
} // namespace

namespace {
// Runs the layout on graph with the chosen pathways grouped, then checks
// that neither the time limit nor a Stop was reached, that no two groups
// overlap and no group covers a node of no group, and that the own nodes of
// each group (a node of several goes with the first) are laid out, not set
// on a grid.  Gives the number of nodes of no group.
size_t checkGroupsApartAndLaidOut(tlp::Graph *graph, const std::vector<tlp::Graph *> &chosen) {
  std::string names;
  for (tlp::Graph *pathway : chosen)
    names += (names.empty() ? "" : "_") + ImportedModel::name(pathway);
  tlp::DataSet parameters = layoutParameters(names);
  CommentProgress progress;
  std::string error;
  EXPECT_TRUE(graph->applyAlgorithm("Metabolic Network Layout", error, &parameters, &progress))
      << error;
  // The layout's own plug-in runs leave their name and time on the
  // progress; the time limit and Stop say that the rest went on a grid.
  EXPECT_EQ(progress.comment.find("grid"), std::string::npos) << progress.comment;

  tlp::LayoutProperty *layout = graph->getProperty<tlp::LayoutProperty>("viewLayout");
  tlp::SizeProperty *sizes = graph->getProperty<tlp::SizeProperty>("viewSize");
  std::vector<tlp::node> groups, others;
  tlp::Graph *quotient = nullptr;
  for (tlp::Graph *sub : graph->subGraphs())
    if (ImportedModel::name(sub) == "quotientgraph")
      quotient = sub;
  if (quotient == nullptr) {
    ADD_FAILURE() << "no quotient graph";
    return 0;
  }
  for (tlp::node n : quotient->nodes())
    (quotient->isMetaNode(n) ? groups : others).push_back(n);
  EXPECT_EQ(groups.size(), chosen.size());

  auto covers = [&](tlp::node group, const tlp::Coord &p, const tlp::Size &extent) {
    const tlp::Coord centre = layout->getNodeValue(group);
    const tlp::Size size = sizes->getNodeValue(group);
    return std::fabs(p[0] - centre[0]) < (size[0] + extent[0]) / 2 - 1e-3f &&
           std::fabs(p[1] - centre[1]) < (size[1] + extent[1]) / 2 - 1e-3f;
  };
  for (size_t i = 0; i < groups.size(); ++i) {
    for (size_t j = i + 1; j < groups.size(); ++j)
      EXPECT_FALSE(covers(groups[i], layout->getNodeValue(groups[j]), sizes->getNodeValue(groups[j])))
          << ImportedModel::name(quotient->getNodeMetaInfo(groups[i])) << " and "
          << ImportedModel::name(quotient->getNodeMetaInfo(groups[j])) << " overlap";
    for (tlp::node n : others)
      EXPECT_FALSE(covers(groups[i], layout->getNodeValue(n), tlp::Size(0, 0, 0)))
          << ImportedModel::name(quotient->getNodeMetaInfo(groups[i])) << " covers node " << n.id;
  }

  std::set<tlp::node> claimed;
  for (tlp::Graph *pathway : chosen) {
    std::vector<tlp::Coord> own;
    for (tlp::node n : pathway->nodes())
      if (claimed.insert(n).second)
        own.push_back(layout->getNodeValue(n));
    if (own.size() >= 50)
      EXPECT_FALSE(onAGrid(own)) << ImportedModel::name(pathway) << ", " << own.size()
                                 << " nodes";
  }
  return others.size();
}
} // namespace

TEST(MetabolicNetworkLayout, GroupsOfVeryDifferentSizesNeitherOverlapNorLieOnAGrid) {
  struct Case {
    const char *name;
    int leftOut; // every leftOut-th pathway is not grouped (0: none)
  };
  for (const Case &c : {Case{"every pathway grouped", 0}, Case{"some pathways left out", 6}}) {
    SCOPED_TRACE(c.name);
    SkewedPathways model(32);
    std::vector<tlp::Graph *> chosen;
    for (size_t p = 0; p < model.pathways.size(); ++p)
      if (c.leftOut == 0 || p % c.leftOut != 0)
        chosen.push_back(model.pathways[p]);
    const size_t ungrouped = checkGroupsApartAndLaidOut(model.graph, chosen);
    EXPECT_EQ(ungrouped == 0, c.leftOut == 0);
  }
}

// A published model, when it is at hand: its exchange reactions make one of
// its pathways a heap of separate pieces.
TEST(MetabolicNetworkLayout, ThePathwaysOfARealModelAreGroupedApart) {
  VV_SKIP_WITHOUT_REAL_MODEL("e_coli_core.xml");
  std::unique_ptr<tlp::Graph> root(tlp::newGraph());
  tlp::DataSet parameters;
  parameters.set("file::filename",
                 QFile::encodeName(vvtest::sbmlFile("e_coli_core.xml")).toStdString());
  tlp::Graph *graph =
      tlp::importGraph("SBML", parameters, nullptr, root->addSubGraph()->addSubGraph());
  ASSERT_NE(graph, nullptr);
  graph->getLocalProperty<tlp::LayoutProperty>("viewLayout");
  root->getProperty<tlp::SizeProperty>("viewSize")->setAllNodeValue(tlp::Size(1, 1, 1));
  const std::vector<tlp::Graph *> pathways(graph->subGraphs().begin(), graph->subGraphs().end());
  ASSERT_GE(pathways.size(), 5u);
  checkGroupsApartAndLaidOut(graph, pathways);
}
