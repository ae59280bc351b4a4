#include "MetabolicNetworkLayout.h"

#include <tulip/BoundingBox.h>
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
#include <future>
#include <iostream>
#include <map>
#include <set>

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
// once the time is up, on a grid.
bool MetabolicNetworkLayout::layOut(tlp::Graph *g, tlp::LayoutProperty *layout) {
  tlp::SizeProperty *sizes = graph->getProperty<tlp::SizeProperty>("viewSize");
  std::string error;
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
  // Tulip's FM^3 never reports: it runs on a worker thread while this one
  // reports the current step every 50 ms (a "Cancel" meanwhile takes effect
  // when FM^3 is done).
  bool done;
  if (pluginProgress == nullptr) {
    done = g->applyPropertyAlgorithm("FM^3 (OGDF)", layout, error, &fm3, nullptr);
  } else {
    std::future<bool> run = std::async(std::launch::async, [&]() {
      return g->applyPropertyAlgorithm("FM^3 (OGDF)", layout, error, &fm3, nullptr);
    });
    while (run.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready)
      reportAgain();
    done = run.get();
    if (cancelled)
      return false;
  }
  if (!done)
    done = g->applyPropertyAlgorithm("Circular", layout, error, nullptr, pluginProgress);
  if (!done)
    return false;
  // FM^3 keeps the nodes' sizes apart; an overlap removal on top would
  // cost several times the layout itself on a genome-scale network.
  return true;
}

bool MetabolicNetworkLayout::run() {
  int timeLimit = 60000;
  bool fitToLabel = false, forceShape = false;
  if (dataSet != nullptr) {
    if (dataSet->exists("TimeLimit") && dataSet->getData("TimeLimit")->getTypeName() == typeid(int).name())
      dataSet->get("TimeLimit", timeLimit);
    if (dataSet->exists("Perform Fit to label") &&
        dataSet->getData("Perform Fit to label")->getTypeName() == typeid(bool).name())
      dataSet->get("Perform Fit to label", fitToLabel);
    if (dataSet->exists("Force node shape") &&
        dataSet->getData("Force node shape")->getTypeName() == typeid(bool).name())
      dataSet->get("Force node shape", forceShape);
  }
  deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(timeLimit, 0));
  timeIsUp = false;
  cancelled = false;
  tlp::LayoutProperty *layout = graph->getProperty<tlp::LayoutProperty>("viewLayout");
  tlp::SizeProperty *sizes = graph->getProperty<tlp::SizeProperty>("viewSize");
  if (layout == nullptr || sizes == nullptr) {
    if (pluginProgress != nullptr)
      pluginProgress->setError("\"viewLayout\" or \"viewSize\" has another type.");
    return false;
  }

  // The quotient graph of an earlier run goes first, with its meta-nodes.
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

  if (fitToLabel) {
    tlp::StringProperty *labels = graph->getProperty<tlp::StringProperty>("viewLabel");
    if (labels != nullptr)
      for (tlp::node n : graph->nodes()) {
        tlp::Size s = sizes->getNodeValue(n);
        float width = 0.6f * s.getH() * labels->getNodeValue(n).size();
        if (width > s.getW())
          sizes->setNodeValue(n, tlp::Size(width, s.getH(), s.getD()));
      }
  }
  if (forceShape) {
    tlp::IntegerProperty *shapes = graph->getProperty<tlp::IntegerProperty>("viewShape");
    if (shapes != nullptr)
      for (tlp::Graph *pathway : chosen)
        for (tlp::node n : pathway->nodes())
          shapes->setNodeValue(n, tlp::NodeShape::Circle);
  }

  // Each pathway on its own, into a layout of its own; a node that several
  // chosen pathways hold belongs to the first of them.  Its own nodes are
  // centred on the origin.
  tlp::DoubleProperty *rotations = graph->getProperty<tlp::DoubleProperty>("viewRotation");
  std::map<tlp::node, size_t> owner;
  std::vector<std::vector<tlp::node>> ownNodes(chosen.size());
  std::vector<tlp::Size> boxes(chosen.size(), tlp::Size(1, 1, 1));
  for (size_t i = 0; i < chosen.size(); ++i) {
    if (!report(i, chosen.size() + 1))
      return false;
    tlp::Graph *pathway = chosen[i];
    for (tlp::node n : pathway->nodes())
      if (owner.emplace(n, i).second)
        ownNodes[i].push_back(n);
    if (ownNodes[i].empty())
      continue;
    tlp::LayoutProperty own(graph);
    if (!layOut(pathway, &own)) {
      if (pluginProgress != nullptr && !cancelled)
        pluginProgress->setError("The pathway " + graphName(pathway) + " could not be laid out.");
      return false;
    }
    tlp::BoundingBox box = tlp::computeBoundingBox(ownNodes[i], std::vector<tlp::edge>(), &own,
                                                   sizes, rotations);
    for (tlp::node n : ownNodes[i])
      layout->setNodeValue(n, own.getNodeValue(n) - box.center());
    boxes[i] = tlp::Size(box.width(), box.height(), std::max(box.depth(), 1.0f));
  }
  layout->setAllEdgeValue(std::vector<tlp::Coord>());

  // The quotient graph: the nodes of no chosen pathway, their edges, one
  // meta-node per pathway, as large as the pathway, and the meta-edges.
  tlp::Graph *quotient = graph->addSubGraph(QUOTIENT);
  for (tlp::node n : graph->nodes())
    if (owner.count(n) == 0)
      quotient->addNode(n);
  for (tlp::edge e : graph->edges()) {
    const std::pair<tlp::node, tlp::node> &ends = graph->ends(e);
    if (quotient->isElement(ends.first) && quotient->isElement(ends.second))
      quotient->addEdge(e);
  }
  std::vector<tlp::node> metaNodes;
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
    sizes->setNodeValue(metaNodes[i], boxes[i]);
    layout->setNodeValue(metaNodes[i], tlp::Coord(0, 0, 0));
    rotations->setNodeValue(metaNodes[i], 0);
  }

  if (!report(chosen.size(), chosen.size() + 1))
    return false;
  if (quotient->numberOfNodes() > 0 && !layOut(quotient, layout)) {
    if (pluginProgress != nullptr && !cancelled)
      pluginProgress->setError("The quotient graph could not be laid out.");
    return false;
  }
  if (quotient->numberOfNodes() > 1 && !outOfTime()) {
    std::string error;
    quotient->applyPropertyAlgorithm("Connected Component Packing", layout, error, nullptr,
                                     pluginProgress);
  }
  // Every pathway's own nodes follow its meta-node.
  for (size_t i = 0; i < metaNodes.size() && i < chosen.size(); ++i) {
    const tlp::Coord position = layout->getNodeValue(metaNodes[i]);
    for (tlp::node n : ownNodes[i])
      layout->setNodeValue(n, layout->getNodeValue(n) + position);
  }
  return true;
}
