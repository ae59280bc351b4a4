/*
 * Reads colours, edge forms, style and position back from the local view properties of a molecule
 * graph. Two helpers return colour names or counts for the caller to compare, one fills edge
 * counts, and two check fixed expectations themselves. Failures inside the helpers are reported
 * through GoogleTest in the running test; a fatal one leaves only the helper, not the test that
 * called it.
 */
#ifndef MOLECULEGRAPHCHECKS_H
#define MOLECULEGRAPHCHECKS_H

// What the molecule tests read off a molecule graph.
#include <map>
#include <string>

#include <tulip/Color.h>
#include <tulip/ColorProperty.h>
#include <tulip/Graph.h>
#include <tulip/IntegerProperty.h>
#include <tulip/LayoutProperty.h>
#include <tulip/SizeProperty.h>
#include <tulip/TulipViewSettings.h>

#include <gtest/gtest.h>

namespace moltest {

// Matches all four channels exactly, alpha included. A colour outside the table becomes "other",
// so it shows up as an unexpected key in a count instead of being lost.
inline std::string colorName(const tlp::Color &c) {
  static const std::map<std::string, tlp::Color> names = {
      {"white", tlp::Color(255, 255, 255, 255)}, {"grey", tlp::Color(50, 50, 50, 255)},
      {"blue", tlp::Color(0, 0, 255, 255)},      {"red", tlp::Color(255, 0, 0, 255)},
      {"orange", tlp::Color(255, 125, 0, 255)},  {"yellow", tlp::Color(255, 255, 0, 255)},
      {"magenta", tlp::Color(255, 0, 255, 255)}};
  for (const auto &entry : names)
    if (entry.second == c)
      return entry.first;
  return "other";
}

// Nodes per colour name.
inline std::map<std::string, unsigned> colours(tlp::Graph *g) {
  // Only colours that occur get a key, so comparing whole maps also catches extra ones. Water
  // gives red 1 and white 2.
  std::map<std::string, unsigned> counts;
  tlp::ColorProperty *color = g->getLocalProperty<tlp::ColorProperty>("viewColor");
  for (tlp::node n : g->nodes())
    ++counts[colorName(color->getNodeValue(n))];
  return counts;
}

// Edges without bends and edges with two bends.
inline void edgeForms(tlp::Graph *g, unsigned &straight, unsigned &bent) {
  // Both counts are reset first, so callers may pass uninitialised variables.
  straight = bent = 0;
  tlp::LayoutProperty *layout = g->getLocalProperty<tlp::LayoutProperty>("viewLayout");
  for (tlp::edge e : g->edges()) {
    size_t bends = layout->getEdgeValue(e).size();
    // Any other number of bends fails here but does not stop the loop, and the edge is then
    // counted as bent.
    EXPECT_TRUE(bends == 0 || bends == 2) << bends;
    if (bends == 0)
      ++straight;
    else
      ++bent;
  }
}

// Spheres 0.5 wide, polyline edges 0.05 wide, every value local.
inline void expectStyle(tlp::Graph *g) {
  tlp::IntegerProperty *shape = g->getLocalProperty<tlp::IntegerProperty>("viewShape");
  tlp::SizeProperty *size = g->getLocalProperty<tlp::SizeProperty>("viewSize");
  ASSERT_NE(nullptr, shape);
  ASSERT_NE(nullptr, size);
  // Values inherited from a parent graph would not do: each property has to exist on the molecule
  // graph itself.
  for (const char *name : {"viewShape", "viewSize", "viewColor", "viewLayout"})
    EXPECT_TRUE(g->existLocalProperty(name)) << name;
  for (tlp::node n : g->nodes()) {
    EXPECT_EQ(tlp::NodeShape::Sphere, shape->getNodeValue(n));
    EXPECT_EQ(tlp::Size(0.5f, 0.5f, 0.5f), size->getNodeValue(n));
  }
  for (tlp::edge e : g->edges()) {
    EXPECT_EQ(tlp::EdgeShape::Polyline, shape->getEdgeValue(e));
    EXPECT_EQ(tlp::Size(0.05f, 0.05f, 0.05f), size->getEdgeValue(e));
  }
}

// The bounding box of nodes and bends is centred on the origin.
inline void expectCentred(tlp::Graph *g) {
  tlp::LayoutProperty *layout = g->getLocalProperty<tlp::LayoutProperty>("viewLayout");
  // Without nodes there are no coordinates to form a box from.
  if (g->isEmpty())
    return;
  // The limits start inverted, so the first coordinate replaces both of them on each axis.
  tlp::Coord min(1e30f, 1e30f, 1e30f), max(-1e30f, -1e30f, -1e30f);
  auto extend = [&](const tlp::Coord &c) {
    for (unsigned i = 0; i < 3; ++i) {
      min[i] = std::min(min[i], c[i]);
      max[i] = std::max(max[i], c[i]);
    }
  };
  for (tlp::node n : g->nodes())
    extend(layout->getNodeValue(n));
  // Bends can reach further than the nodes: for a double bond along x, the z extent of -0.05 to
  // 0.05 comes from the bends alone.
  for (tlp::edge e : g->edges())
    for (const tlp::Coord &c : layout->getEdgeValue(e))
      extend(c);
  // The midpoint of each axis must be near 0: an extent of -1 to 1 passes, 0 to 2 gives 1 and
  // fails.
  for (unsigned i = 0; i < 3; ++i)
    EXPECT_NEAR(0.f, (min[i] + max[i]) / 2.f, 1e-3f) << "axis " << i;
}

} // namespace moltest

#endif
