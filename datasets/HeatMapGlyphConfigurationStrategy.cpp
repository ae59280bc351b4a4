/*
 * Ranks the nodes of a data set at each time point and stores the outcome as boxes and colours in
 * two vector properties of the target graph. computeHeatMapForGraph first collects one bin per
 * node and double property, then converts each node's bins into geometry and colours. Both
 * conversions keep the order of the bins, so colour i belongs to corners 4i to 4i + 3.
 */
#include "HeatMapGlyphConfigurationStrategy.h"

#include "DataSetTimePoints.h"
#include "GraphTools.h"

#include <tulip/ColorProperty.h>
#include <tulip/DoubleProperty.h>
#include <tulip/Graph.h>
#include <tulip/LayoutProperty.h>

#include <algorithm>

namespace {

const char *const HEATMAP_GLYPH = "2D - HeatMapGlyph";

// Green darkens to black at index 5, then red brightens up to index 9.
const tlp::Color COLOR_SCALE[10] = {
    tlp::Color(0, 255, 0, 255), tlp::Color(0, 204, 0, 255), tlp::Color(0, 153, 0, 255),
    tlp::Color(0, 102, 0, 255), tlp::Color(0, 51, 0, 255),  tlp::Color(0, 0, 0, 255),
    tlp::Color(64, 0, 0, 255),  tlp::Color(128, 0, 0, 255), tlp::Color(192, 0, 0, 255),
    tlp::Color(255, 0, 0, 255)};

} // namespace

void HeatMapGlyphConfigurationStrategy::configure(tlp::Graph *dataSet, tlp::Graph *target) {
  computeHeatMapForGraph(dataSet, target);
}

int HeatMapGlyphConfigurationStrategy::getGlyphId() const {
  return glyphIdOf(HEATMAP_GLYPH);
}

void HeatMapGlyphConfigurationStrategy::computeHeatMapForGraph(tlp::Graph *dataSet,
                                                               tlp::Graph *target) {
  if (dataSet == nullptr || target == nullptr)
    return;
  int nodeCount = dataSet->numberOfNodes();
  // A data set without nodes has nothing to draw.
  if (nodeCount == 0)
    return;
  // There are never more bins than nodes, so binSize is at least 1: 7 nodes give 7 bins, 25 nodes
  // give 10.
  int binCount = nodeCount > 10 ? 10 : nodeCount;

  std::map<tlp::node, std::vector<int>> bins;
  for (const std::string &name : orderedLocalPropertyNames(dataSet)) {
    tlp::PropertyInterface *property = dataSet->getProperty(name);
    // The type name is checked because the static_cast below has no check of its own.
    if (property->getTypename() != "double")
      continue;
    computeHeatMapBin(dataSet, static_cast<tlp::DoubleProperty *>(property), binCount, bins);
  }

  // Observers are held during the many single writes; no path may leave before the matching
  // unholdObservers, or they stay held.
  tlp::Observable::holdObservers();
  tlp::CoordVectorProperty *coords =
      getTypedProperty<tlp::CoordVectorProperty>(target, "viewHeatMapBoxCoords");
  tlp::ColorVectorProperty *colors =
      getTypedProperty<tlp::ColorVectorProperty>(target, "viewHeatMapBoxColors");
  if (coords != nullptr && colors != nullptr) {
    for (tlp::node n : dataSet->nodes()) {
      // Without any double property this creates an empty list, and the node receives empty
      // coordinates and colours.
      const std::vector<int> &nodeBins = bins[n];
      coords->setNodeValue(n, computeHeatMapBox(n, nodeBins, binCount));
      colors->setNodeValue(n, computeHeatMapColor(n, nodeBins, binCount));
    }
  }
  tlp::Observable::unholdObservers();
}

void HeatMapGlyphConfigurationStrategy::computeHeatMapBin(
    tlp::Graph *dataSet, tlp::DoubleProperty *timePoint, int binCount,
    std::map<tlp::node, std::vector<int>> &bins) {
  std::vector<tlp::node> order(dataSet->nodes().begin(), dataSet->nodes().end());
  // Ascending values, equal values by node id; values that are not numbers
  // go last, so that the order stays a strict weak ordering.
  std::sort(order.begin(), order.end(), [timePoint](tlp::node a, tlp::node b) {
    double va = timePoint->getNodeValue(a), vb = timePoint->getNodeValue(b);
    // Only a value that is not a number differs from itself.
    bool naA = va != va, naB = vb != vb;
    if (naA != naB)
      return naB;
    if (!naA && va != vb)
      return va < vb;
    return a.id < b.id;
  });
  // The division rounds down and the last bin takes the remainder: with 25 nodes and 10 bins, bins
  // 0 to 8 get 2 nodes each and bin 9 gets 7. Bins follow rank, so equal values can fall into
  // neighbouring bins.
  int binSize = static_cast<int>(order.size()) / binCount;
  int current = 0, counter = 0;
  for (tlp::node n : order) {
    bins[n].push_back(current);
    ++counter;
    if (current != binCount - 1 && counter == binSize) {
      ++current;
      counter = 0;
    }
  }
}

std::vector<tlp::Coord> HeatMapGlyphConfigurationStrategy::computeHeatMapBox(
    tlp::node, const std::vector<int> &bins, int) const {
  std::vector<tlp::Coord> corners;
  // Also keeps the width below from being divided by zero.
  if (bins.empty())
    return corners;
  corners.reserve(4 * bins.size());
  // The boxes share the span from -0.3 to 0.3: three time points give a width of 0.2 and left
  // edges near -0.3, -0.1 and 0.1.
  float width = static_cast<float>(0.6 / bins.size());
  for (size_t i = 0; i < bins.size(); ++i) {
    float x0 = static_cast<float>(i * width - 0.3);
    float x1 = static_cast<float>(x0 + width);
    corners.push_back(tlp::Coord(x0, -0.3f, 0));
    corners.push_back(tlp::Coord(x0, 0.3f, 0));
    corners.push_back(tlp::Coord(x1, 0.3f, 0));
    corners.push_back(tlp::Coord(x1, -0.3f, 0));
  }
  return corners;
}

std::vector<tlp::Color> HeatMapGlyphConfigurationStrategy::computeHeatMapColor(
    tlp::node, const std::vector<int> &bins, int binCount) const {
  std::vector<tlp::Color> scale;
  fillColorScale(scale, binCount);
  std::vector<tlp::Color> colors;
  colors.reserve(bins.size());
  for (int bin : bins) {
    // The scale has at least one entry, so the clamped index is valid for any bin.
    int index = std::max(0, std::min(bin, static_cast<int>(scale.size()) - 1));
    colors.push_back(scale[index]);
  }
  return colors;
}

void HeatMapGlyphConfigurationStrategy::fillColorScale(std::vector<tlp::Color> &scale,
                                                       int count) const {
  scale.clear();
  int n = std::max(1, std::min(count, 10));
  scale.assign(COLOR_SCALE, COLOR_SCALE + n);
}
