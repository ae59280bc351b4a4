#include "MetabolicNetworkLayout.h"

#include "LayoutOnCopy.h"

#include <tulip/BoundingBox.h>
#include <tulip/ConnectedTest.h>
#include <tulip/DoubleProperty.h>
#include <tulip/DrawingTools.h>
#include <tulip/IntegerProperty.h>
#include <tulip/LayoutProperty.h>
#include <tulip/PluginProgress.h>
#include <tulip/SizeProperty.h>
#include <tulip/StlIterator.h>
#include <tulip/StringProperty.h>
#include <tulip/TulipViewSettings.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>

PLUGIN(MetabolicNetworkLayout)

namespace {
const char *const QUOTIENT = "quotientgraph";

std::string graphName(tlp::Graph *g) {
  std::string name;
  g->getAttribute("name", name);
  return name;
}
} // namespace

MetabolicNetworkLayout::MetabolicNetworkLayout(const tlp::PluginContext *context)
    : tlp::Algorithm(context) {
  addInParameter<int>("TimeLimit", "Time the layout runs may take, in milliseconds.", "60000");
  addInParameter<bool>("Perform Fit to label", "Widens every node to its label.", "false");
  addInParameter<bool>("Force node shape", "Draws the grouped elements as circles.", "false");
  addInParameter<std::string>("pathways", "Names of the pathways to group, joined with \"_\".",
                              "", false);
}

bool MetabolicNetworkLayout::splitPathways(const std::string &joined,
                                           const std::vector<tlp::Graph *> &candidates,
                                           std::vector<tlp::Graph *> &chosen) {
  chosen.clear();
  if (joined.empty())
    return true;
  // reach[i]: the text up to i splits into names; from[i]: the name ending there.
  const size_t n = joined.size();
  std::vector<int> from(n + 1, -2);
  std::vector<size_t> start(n + 1, 0);
  from[0] = -1;
  for (size_t i = 0; i < n; ++i) {
    if (from[i] == -2)
      continue;
    // After the first name a "_" separates the next one.
    size_t begin = i == 0 ? 0 : i + 1;
    if (i != 0 && (joined[i] != '_'))
      continue;
    for (size_t c = 0; c < candidates.size(); ++c) {
      const std::string name = graphName(candidates[c]);
      if (name.empty() || joined.compare(begin, name.size(), name) != 0)
        continue;
      size_t end = begin + name.size();
      if (end <= n && from[end] == -2) {
        from[end] = int(c);
        start[end] = i;
      }
    }
  }
  if (from[n] < 0)
    return false;
  std::vector<tlp::Graph *> reversed;
  for (size_t pos = n; pos != 0; pos = start[pos])
    reversed.push_back(candidates[from[pos]]);
  chosen.assign(reversed.rbegin(), reversed.rend());
  return true;
}

bool MetabolicNetworkLayout::check(std::string &errorMessage) {
  if (graph == nullptr || graph->isEmpty()) {
    errorMessage = "The graph is empty.";
    return false;
  }
  if (graph->getRoot() == graph) {
    errorMessage = "The layout needs a sub-graph, not the root graph.";
    return false;
  }
  std::string pathways;
  if (dataSet != nullptr && dataSet->exists("pathways") &&
      dataSet->getData("pathways")->getTypeName() == typeid(std::string).name())
    dataSet->get("pathways", pathways);
  std::vector<tlp::Graph *> candidates;
  for (tlp::Graph *sub : graph->subGraphs())
    if (graphName(sub) != QUOTIENT)
      candidates.push_back(sub);
  if (!splitPathways(pathways, candidates, chosen)) {
    errorMessage = "No pathways of these names: " + pathways;
    return false;
  }
  return true;
}

bool MetabolicNetworkLayout::outOfTime() {
  if (!timeIsUp && std::chrono::steady_clock::now() >= deadline) {
    timeIsUp = true;
    if (pluginProgress != nullptr)
      pluginProgress->setComment("Time limit reached: the parts left are placed on a grid.");
  }
  return timeIsUp;
}

bool MetabolicNetworkLayout::report(size_t step, size_t steps) {
  currentStep = step;
  stepCount = steps;
  return reportAgain();
}

bool MetabolicNetworkLayout::reportAgain() {
  if (pluginProgress == nullptr)
    return true;
  tlp::ProgressState state = pluginProgress->progress(int(currentStep), int(stepCount));
  if (state == tlp::TLP_CANCEL)
    cancelled = true;
  if (cancelled)
    return false;
  // "Stop" keeps what is laid out so far, as the time limit does.
  if (state == tlp::TLP_STOP && !timeIsUp) {
    timeIsUp = true;
    pluginProgress->setComment("Stopped: the parts left are placed on a grid.");
  }
  return true;
}

// Nodes of g in rows on a square grid, one cell as large as the largest node.
static void placeOnGrid(tlp::Graph *g, tlp::LayoutProperty *layout, tlp::SizeProperty *sizes) {
  float cell = 1;
  for (tlp::node n : g->nodes()) {
    const tlp::Size &s = sizes->getNodeValue(n);
    cell = std::max(cell, std::max(s.getW(), s.getH()));
  }
  cell *= 1.5f;
  const unsigned int columns =
      std::max(1u, static_cast<unsigned int>(std::ceil(std::sqrt(double(g->numberOfNodes())))));
  unsigned int i = 0;
  for (tlp::node n : g->nodes()) {
    layout->setNodeValue(n, tlp::Coord(cell * (i % columns), cell * (i / columns), 0));
    ++i;
  }
}

// Lays g out into layout with FM^3 (on a circle when FM^3 is missing);
// once the time is up, or when a stopped FM^3 gave no positions, on a grid.
bool MetabolicNetworkLayout::layOut(tlp::Graph *g, tlp::LayoutProperty *layout) {
  tlp::SizeProperty *sizes = g->getProperty<tlp::SizeProperty>("viewSize");
  if (g->numberOfNodes() == 1) {
    layout->setNodeValue(g->getOneNode(), tlp::Coord(0, 0, 0));
    return true;
  }
  if (outOfTime()) {
    placeOnGrid(g, layout, sizes);
    return true;
  }
  tlp::DataSet fm3;
  fm3.set("Node Size", sizes);
  fm3.set("Unit edge length", 10.0);
  // Every layout run goes through the road of the platform: the plug-in runs
  // on a private copy of g in the layout program while this thread keeps the
  // progress moving (Tulip's FM^3 never reports), and "Stop" or "Cancel"
  // answer at once.
  vvplatform::LayoutRunResult run =
      vvplatform::runLayoutOnCopy(g, "FM^3 (OGDF)", layout, &fm3, pluginProgress);
  if (run.end == vvplatform::LayoutRunEnd::Failed)
    run = vvplatform::runLayoutOnCopy(g, "Circular", layout, nullptr, pluginProgress);
  if (run.end == vvplatform::LayoutRunEnd::Cancelled) {
    cancelled = true;
    return false;
  }
  if (run.end == vvplatform::LayoutRunEnd::Failed)
    return false;
  if (run.end == vvplatform::LayoutRunEnd::Stopped) {
    // "Stop" ends the time, as in reportAgain.
    reportAgain();
    if (!run.positionsApplied)
      placeOnGrid(g, layout, sizes);
  }
  // FM^3 keeps the nodes' sizes apart; an overlap removal on top would
  // cost several times the layout itself on a genome-scale network.
  return true;
}

// A pathway made of several pieces (the exchange or transport reactions of
// a genome-scale model, each apart from the others) is laid out as one
// drawing, as the others are: FM^3 alone would pack its pieces in rows, a
// grid among round drawings.  In a private copy of the pathway the pieces
// hang on a tree of hidden nodes, a few on each (one centre for them all
// would crowd them around it); FM^3 lays the copy out and the pathway's
// nodes take the copy's positions.
bool MetabolicNetworkLayout::layOutPathway(tlp::Graph *pathway, tlp::LayoutProperty *layout) {
  std::vector<std::vector<tlp::node>> pieces;
  tlp::ConnectedTest::computeConnectedComponents(pathway, pieces);
  if (pieces.size() < 2)
    return layOut(pathway, layout);
  tlp::SizeProperty *sizes = pathway->getProperty<tlp::SizeProperty>("viewSize");
  std::unique_ptr<tlp::Graph> copy(tlp::newGraph());
  tlp::SizeProperty *copySizes = copy->getLocalProperty<tlp::SizeProperty>("viewSize");
  std::unordered_map<unsigned int, tlp::node> copyOf;
  for (tlp::node n : pathway->nodes()) {
    const tlp::node c = copy->addNode();
    copyOf[n.id] = c;
    copySizes->setNodeValue(c, sizes->getNodeValue(n));
  }
  for (tlp::edge e : pathway->edges()) {
    const std::pair<tlp::node, tlp::node> &ends = pathway->ends(e);
    copy->addEdge(copyOf[ends.first.id], copyOf[ends.second.id]);
  }
  std::vector<tlp::node> level;
  for (const std::vector<tlp::node> &piece : pieces) {
    // Each piece hangs on its best connected node.
    tlp::node hub = piece.front();
    for (tlp::node n : piece)
      if (pathway->deg(n) > pathway->deg(hub))
        hub = n;
    level.push_back(copyOf[hub.id]);
  }
  const size_t BRANCHES = 3;
  while (level.size() > 1) {
    std::vector<tlp::node> above;
    for (size_t i = 0; i < level.size(); i += BRANCHES) {
      const tlp::node joint = copy->addNode();
      copySizes->setNodeValue(joint, tlp::Size(1, 1, 1));
      for (size_t j = i; j < std::min(level.size(), i + BRANCHES); ++j)
        copy->addEdge(joint, level[j]);
      above.push_back(joint);
    }
    level.swap(above);
  }
  tlp::LayoutProperty positions(copy.get());
  if (!layOut(copy.get(), &positions))
    return false;
  for (tlp::node n : pathway->nodes())
    layout->setNodeValue(n, positions.getNodeValue(copyOf[n.id]));
  return true;
}

namespace {
// A box of the quotient graph's drawing: centre and size, in the plane.
struct Box {
  double x, y, w, h;
};

// Whether two boxes come closer than gap / 2 to each other (boxes placed
// gap apart are apart, whatever the rounding).
bool tooClose(const Box &a, const Box &b, double gap) {
  return std::fabs(a.x - b.x) < (a.w + b.w) / 2 + gap / 2 &&
         std::fabs(a.y - b.y) < (a.h + b.h) / 2 + gap / 2;
}

// Where box goes among the placed boxes: its own place when that is free,
// else the nearest free place beside one of them, gap apart (left, right,
// above or below it, on the box's own row or column).  Beside the placed
// box that reaches furthest right is always free, so there is one.
void placeApart(Box &box, const std::vector<Box> &placed, double gap) {
  auto isFree = [&](const Box &candidate) {
    for (const Box &other : placed)
      if (tooClose(candidate, other, gap))
        return false;
    return true;
  };
  if (isFree(box))
    return;
  Box best = box;
  double bestDistance = -1;
  for (const Box &other : placed) {
    const Box candidates[] = {
        {other.x + (other.w + box.w) / 2 + gap, box.y, box.w, box.h},
        {other.x - (other.w + box.w) / 2 - gap, box.y, box.w, box.h},
        {box.x, other.y + (other.h + box.h) / 2 + gap, box.w, box.h},
        {box.x, other.y - (other.h + box.h) / 2 - gap, box.w, box.h}};
    for (const Box &candidate : candidates) {
      const double distance = std::hypot(candidate.x - box.x, candidate.y - box.y);
      if ((bestDistance < 0 || distance < bestDistance) && isFree(candidate)) {
        best = candidate;
        bestDistance = distance;
      }
    }
  }
  box = best;
}
} // namespace

// The space kept between two pathway groups, and between a group and a
// node of no group.
static const double GROUP_GAP = 10.0;

void MetabolicNetworkLayout::separateGroups(tlp::Graph *quotient, tlp::LayoutProperty *layout,
                                            tlp::SizeProperty *sizes,
                                            const std::vector<tlp::node> &metaNodes) {
  // FM^3 brings nodes of very different sizes close to one another: groups
  // left where it put them would pile up.  The largest group keeps its
  // place, each other one, largest first, goes to the nearest free place;
  // then each node of no group that a group covers moves out of it.
  std::vector<size_t> order(metaNodes.size());
  for (size_t i = 0; i < order.size(); ++i)
    order[i] = i;
  auto boxOf = [&](tlp::node n) {
    const tlp::Coord &p = layout->getNodeValue(n);
    const tlp::Size &s = sizes->getNodeValue(n);
    return Box{p[0], p[1], s[0], s[1]};
  };
  auto area = [&](size_t i) {
    const tlp::Size &s = sizes->getNodeValue(metaNodes[i]);
    return double(s[0]) * double(s[1]);
  };
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return area(a) > area(b); });
  std::vector<Box> groups;
  for (size_t i : order) {
    Box box = boxOf(metaNodes[i]);
    placeApart(box, groups, GROUP_GAP);
    groups.push_back(box);
    const tlp::Coord &old = layout->getNodeValue(metaNodes[i]);
    layout->setNodeValue(metaNodes[i], tlp::Coord(float(box.x), float(box.y), old[2]));
  }
  if (groups.empty())
    return;
  for (tlp::node n : quotient->nodes()) {
    if (quotient->isMetaNode(n))
      continue;
    Box box = boxOf(n);
    const Box before = box;
    placeApart(box, groups, GROUP_GAP);
    if (box.x != before.x || box.y != before.y) {
      const tlp::Coord &old = layout->getNodeValue(n);
      layout->setNodeValue(n, tlp::Coord(float(box.x), float(box.y), old[2]));
    }
  }
}

// The parameters of a run, at their defaults unless given with their type.
struct MetabolicNetworkLayout::Options {
  int timeLimit = 60000;
  bool fitToLabel = false;
  bool forceShape = false;
};

// Each chosen pathway's own nodes (a node that several chosen pathways hold
// belongs to the first of them) and the size of its drawing, by its place
// in chosen.
struct MetabolicNetworkLayout::PathwayDrawings {
  std::map<tlp::node, size_t> owner;
  std::vector<std::vector<tlp::node>> ownNodes;
  std::vector<tlp::Size> boxes;
};

void MetabolicNetworkLayout::readOptions(Options &options) const {
  if (dataSet == nullptr)
    return;
  if (dataSet->exists("TimeLimit") && dataSet->getData("TimeLimit")->getTypeName() == typeid(int).name())
    dataSet->get("TimeLimit", options.timeLimit);
  if (dataSet->exists("Perform Fit to label") &&
      dataSet->getData("Perform Fit to label")->getTypeName() == typeid(bool).name())
    dataSet->get("Perform Fit to label", options.fitToLabel);
  if (dataSet->exists("Force node shape") &&
      dataSet->getData("Force node shape")->getTypeName() == typeid(bool).name())
    dataSet->get("Force node shape", options.forceShape);
}

void MetabolicNetworkLayout::removeEarlierQuotient() {
  tlp::Graph *root = graph->getRoot();
  for (tlp::Graph *sub : std::vector<tlp::Graph *>(graph->subGraphs().begin(), graph->subGraphs().end())) {
    if (graphName(sub) != QUOTIENT)
      continue;
    const std::vector<tlp::node> nodes = sub->nodes();
    for (tlp::node n : nodes)
      if (sub->isMetaNode(n) && root->isElement(n))
        root->delNode(n, true);
    graph->delAllSubGraphs(sub);
  }
}

void MetabolicNetworkLayout::fitToLabels(tlp::SizeProperty *sizes) {
  tlp::StringProperty *labels = graph->getProperty<tlp::StringProperty>("viewLabel");
  if (labels == nullptr)
    return;
  for (tlp::node n : graph->nodes()) {
    tlp::Size s = sizes->getNodeValue(n);
    float width = 0.6f * s.getH() * labels->getNodeValue(n).size();
    if (width > s.getW())
      sizes->setNodeValue(n, tlp::Size(width, s.getH(), s.getD()));
  }
}

void MetabolicNetworkLayout::forceGroupedShapes() {
  tlp::IntegerProperty *shapes = graph->getProperty<tlp::IntegerProperty>("viewShape");
  if (shapes == nullptr)
    return;
  for (tlp::Graph *pathway : chosen)
    for (tlp::node n : pathway->nodes())
      shapes->setNodeValue(n, tlp::NodeShape::Circle);
}

bool MetabolicNetworkLayout::layOutPathways(tlp::LayoutProperty *layout, tlp::SizeProperty *sizes,
                                            tlp::DoubleProperty *rotations,
                                            PathwayDrawings &drawings) {
  drawings.ownNodes.assign(chosen.size(), std::vector<tlp::node>());
  drawings.boxes.assign(chosen.size(), tlp::Size(1, 1, 1));
  for (size_t i = 0; i < chosen.size(); ++i) {
    if (!report(i, chosen.size() + 1))
      return false;
    tlp::Graph *pathway = chosen[i];
    std::vector<tlp::node> &ownNodes = drawings.ownNodes[i];
    for (tlp::node n : pathway->nodes())
      if (drawings.owner.emplace(n, i).second)
        ownNodes.push_back(n);
    if (ownNodes.empty())
      continue;
    tlp::LayoutProperty own(graph);
    if (!layOutPathway(pathway, &own)) {
      if (pluginProgress != nullptr && !cancelled)
        pluginProgress->setError("The pathway " + graphName(pathway) + " could not be laid out.");
      return false;
    }
    tlp::BoundingBox box =
        tlp::computeBoundingBox(ownNodes, std::vector<tlp::edge>(), &own, sizes, rotations);
    for (tlp::node n : ownNodes)
      layout->setNodeValue(n, own.getNodeValue(n) - box.center());
    drawings.boxes[i] = tlp::Size(box.width(), box.height(), std::max(box.depth(), 1.0f));
  }
  return true;
}

tlp::Graph *MetabolicNetworkLayout::makeQuotient(const PathwayDrawings &drawings,
                                                 tlp::LayoutProperty *layout,
                                                 tlp::SizeProperty *sizes,
                                                 tlp::DoubleProperty *rotations,
                                                 std::vector<tlp::node> &metaNodes) {
  // The nodes of no chosen pathway, their edges, one meta-node per pathway
  // and the meta-edges.
  tlp::Graph *quotient = graph->addSubGraph(QUOTIENT);
  for (tlp::node n : graph->nodes())
    if (drawings.owner.count(n) == 0)
      quotient->addNode(n);
  for (tlp::edge e : graph->edges()) {
    const std::pair<tlp::node, tlp::node> &ends = graph->ends(e);
    if (quotient->isElement(ends.first) && quotient->isElement(ends.second))
      quotient->addEdge(e);
  }
  if (!chosen.empty())
    graph->createMetaNodes(new tlp::StlIterator<tlp::Graph *, std::vector<tlp::Graph *>::iterator>(
                               chosen.begin(), chosen.end()),
                           quotient, metaNodes);
  // Each meta-node shows its pathway's name (Tulip would label it after
  // one of the pathway's elements).
  tlp::StringProperty *labels = graph->getProperty<tlp::StringProperty>("viewLabel");
  for (size_t i = 0; i < metaNodes.size() && i < chosen.size(); ++i) {
    if (labels != nullptr)
      labels->setNodeValue(metaNodes[i], graphName(chosen[i]));
    sizes->setNodeValue(metaNodes[i], drawings.boxes[i]);
    layout->setNodeValue(metaNodes[i], tlp::Coord(0, 0, 0));
    rotations->setNodeValue(metaNodes[i], 0);
  }
  return quotient;
}

bool MetabolicNetworkLayout::layOutQuotient(tlp::Graph *quotient, tlp::LayoutProperty *layout,
                                            tlp::SizeProperty *sizes,
                                            const std::vector<tlp::node> &metaNodes) {
  if (quotient->numberOfNodes() > 0 && !layOut(quotient, layout)) {
    if (pluginProgress != nullptr && !cancelled)
      pluginProgress->setError("The quotient graph could not be laid out.");
    return false;
  }
  if (quotient->numberOfNodes() > 1 && !outOfTime()) {
    tlp::DataSet coordinates;
    coordinates.set("coordinates", layout);
    vvplatform::LayoutRunResult packing = vvplatform::runLayoutOnCopy(
        quotient, "Connected Component Packing", layout, &coordinates, pluginProgress);
    if (packing.end == vvplatform::LayoutRunEnd::Cancelled) {
      cancelled = true;
      return false;
    }
  }
  separateGroups(quotient, layout, sizes, metaNodes);
  return true;
}

bool MetabolicNetworkLayout::run() {
  Options options;
  readOptions(options);
  deadline = std::chrono::steady_clock::now() +
             std::chrono::milliseconds(std::max(options.timeLimit, 0));
  timeIsUp = false;
  cancelled = false;
  tlp::LayoutProperty *layout = graph->getProperty<tlp::LayoutProperty>("viewLayout");
  tlp::SizeProperty *sizes = graph->getProperty<tlp::SizeProperty>("viewSize");
  if (layout == nullptr || sizes == nullptr) {
    if (pluginProgress != nullptr)
      pluginProgress->setError("\"viewLayout\" or \"viewSize\" has another type.");
    return false;
  }

  removeEarlierQuotient();
  if (options.fitToLabel)
    fitToLabels(sizes);
  if (options.forceShape)
    forceGroupedShapes();

  tlp::DoubleProperty *rotations = graph->getProperty<tlp::DoubleProperty>("viewRotation");
  PathwayDrawings drawings;
  if (!layOutPathways(layout, sizes, rotations, drawings))
    return false;
  layout->setAllEdgeValue(std::vector<tlp::Coord>());

  std::vector<tlp::node> metaNodes;
  tlp::Graph *quotient = makeQuotient(drawings, layout, sizes, rotations, metaNodes);
  if (!report(chosen.size(), chosen.size() + 1))
    return false;
  if (!layOutQuotient(quotient, layout, sizes, metaNodes))
    return false;
  // Every pathway's own nodes follow its meta-node.
  for (size_t i = 0; i < metaNodes.size() && i < chosen.size(); ++i) {
    const tlp::Coord position = layout->getNodeValue(metaNodes[i]);
    for (tlp::node n : drawings.ownNodes[i])
      layout->setNodeValue(n, layout->getNodeValue(n) + position);
  }
  return true;
}
