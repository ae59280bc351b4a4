#ifndef VV_TEST_VIEWMARGINS_H
#define VV_TEST_VIEWMARGINS_H

// How much room an OpenGL view leaves around a region of its scene.
#include <tulip/BoundingBox.h>
#include <tulip/Camera.h>
#include <tulip/DoubleProperty.h>
#include <tulip/DrawingTools.h>
#include <tulip/GlMainWidget.h>
#include <tulip/GlScene.h>
#include <tulip/Graph.h>
#include <tulip/LayoutProperty.h>
#include <tulip/SizeProperty.h>

#include <algorithm>

namespace vvtest {

// The narrowest gap between the box as drawn and the view's edges, as a
// fraction of the view's extent on that side's axis; below 0 when the box
// is cut.
inline double smallestMargin(tlp::GlMainWidget *widget, const tlp::BoundingBox &box) {
  tlp::Camera &camera = widget->getScene()->getGraphCamera();
  const tlp::Vector<int, 4> &viewport = widget->getScene()->getViewport();
  const tlp::Coord a = camera.worldTo2DScreen(box[0]);
  const tlp::Coord b = camera.worldTo2DScreen(box[1]);
  const double w = viewport[2], h = viewport[3];
  const double left = std::min(a[0], b[0]), right = std::max(a[0], b[0]);
  const double bottom = std::min(a[1], b[1]), top = std::max(a[1], b[1]);
  return std::min({left / w, (w - right) / w, bottom / h, (h - top) / h});
}

// The box of the graph's nodes as its view properties place them.
inline tlp::BoundingBox drawnBox(tlp::Graph *graph) {
  return tlp::computeBoundingBox(graph, graph->getProperty<tlp::LayoutProperty>("viewLayout"),
                                 graph->getProperty<tlp::SizeProperty>("viewSize"),
                                 graph->getProperty<tlp::DoubleProperty>("viewRotation"));
}

} // namespace vvtest

#endif
