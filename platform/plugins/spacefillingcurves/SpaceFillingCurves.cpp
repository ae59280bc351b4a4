/*
 * Places node i of the graph in the i-th cell of a Hilbert curve, on the smallest power-of-two
 * square that has room for all nodes. run() reads its parameters, derives one common cell size
 * from the largest tile and asks hilbertCell for each position, so the order of graph->nodes()
 * decides which tile follows which.
 */
#include "SpaceFillingCurves.h"

#include <tulip/Graph.h>
#include <tulip/SizeProperty.h>

#include <algorithm>

PLUGIN(SpaceFillingCurves)

SpaceFillingCurves::SpaceFillingCurves(const tlp::PluginContext *context)
    : tlp::LayoutAlgorithm(context) {
  addInParameter<int>("Nodes spacing", "Space between two tiles.", "5");
  addInParameter<tlp::SizeProperty>("Size Property", "Sizes of the tiles.", "viewSize");
}

void SpaceFillingCurves::hilbertCell(unsigned int side, unsigned int d, unsigned int &x,
                                     unsigned int &y) {
  x = y = 0;
  // Each level takes the two lowest bits of d to choose a quadrant, after turning x and y, both
  // still below s, to fit it. With side 4 and d = 7, s = 1 gives (1, 0) and leaves d = 1, then s =
  // 2 gives (1, 2).
  for (unsigned int s = 1; s < side; s *= 2) {
    unsigned int rx = 1 & (d / 2);
    unsigned int ry = 1 & (d ^ rx);
    if (ry == 0) {
      if (rx == 1) {
        x = s - 1 - x;
        y = s - 1 - y;
      }
      std::swap(x, y);
    }
    x += s * rx;
    y += s * ry;
    d /= 4;
  }
}

bool SpaceFillingCurves::run() {
  int spacing = 5;
  tlp::SizeProperty *sizes = nullptr;
  if (dataSet != nullptr) {
    if (dataSet->exists("Nodes spacing") &&
        dataSet->getData("Nodes spacing")->getTypeName() == typeid(int).name())
      dataSet->get("Nodes spacing", spacing);
    if (dataSet->exists("Size Property") &&
        dataSet->getData("Size Property")->getTypeName() == typeid(tlp::SizeProperty *).name())
      dataSet->get("Size Property", sizes);
  }
  if (sizes == nullptr)
    sizes = graph->getProperty<tlp::SizeProperty>("viewSize");
  if (sizes == nullptr || spacing < 0) {
    if (pluginProgress != nullptr)
      pluginProgress->setError(sizes == nullptr ? "No size property." : "Negative spacing.");
    return false;
  }
  const std::vector<tlp::node> &nodes = graph->nodes();
  if (nodes.empty())
    return true;
  float cell = 0;
  for (tlp::node n : nodes) {
    const tlp::Size &s = sizes->getNodeValue(n);
    cell = std::max(cell, std::max(s.getW(), s.getH()));
  }
  cell += float(spacing);
  unsigned int side = 1;
  // hilbertCell needs a power of two: five nodes get side 4, as 2 * 2 is too few.
  while (side * side < nodes.size())
    side *= 2;
  // Bends of an earlier layout would not fit the new positions.
  result->setAllEdgeValue(std::vector<tlp::Coord>());
  for (unsigned int i = 0; i < nodes.size(); ++i) {
    unsigned int x, y;
    hilbertCell(side, i, x, y);
    // Rows go downwards, as a reader scans tiles.
    result->setNodeValue(nodes[i], tlp::Coord(x * cell, -float(y) * cell, 0));
  }
  return true;
}
