#include "QtGlSceneZoomAndPanAnimator.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <set>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimeLine>

#include <tulip/DrawingTools.h>
#include <tulip/GlGraphComposite.h>
#include <tulip/GlGraphInputData.h>
#include <tulip/GlGraphRenderingParameters.h>
#include <tulip/GlMainWidget.h>
#include <tulip/GlNode.h>
#include <tulip/GlScene.h>
#include <tulip/Graph.h>

namespace VelmoraViz {

QtGlSceneZoomAndPanAnimator::QtGlSceneZoomAndPanAnimator(tlp::GlMainWidget *glWidget,
                                                         const tlp::BoundingBox &boundingBox,
                                                         bool optimalPath, double velocity,
                                                         double p)
    : QObject(nullptr),
      GlSceneZoomAndPan(glWidget != nullptr ? glWidget->getScene() : nullptr, boundingBox, 0,
                        optimalPath, p),
      glWidget(glWidget), animationDuration(1000), lastStep(-1) {
  if (doZoomAndPan && velocity > 0)
    animationDuration = 1000. * S / velocity;
  nbAnimationSteps = static_cast<int>(animationDuration / 40. + 1);
}

void QtGlSceneZoomAndPanAnimator::animateZoomAndPan() {
  if (!doZoomAndPan && additionalAnimation == nullptr)
    return;
  QTimeLine timeLine(std::max(1, static_cast<int>(animationDuration)));
  timeLine.setFrameRange(0, nbAnimationSteps);
  connect(&timeLine, SIGNAL(frameChanged(int)), this, SLOT(zoomAndPanAnimStepSlot(int)));
  lastStep = -1;
  timeLine.start();
  while (timeLine.state() == QTimeLine::Running)
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents |
                                    QEventLoop::WaitForMoreEvents);
  // The time line may skip frames under load: always end on the last one.
  if (lastStep != nbAnimationSteps)
    zoomAndPanAnimStepSlot(nbAnimationSteps);
}

void QtGlSceneZoomAndPanAnimator::zoomAndPanAnimStepSlot(int animationStep) {
  lastStep = animationStep;
  zoomAndPanAnimationStep(animationStep);
  if (glWidget != nullptr)
    glWidget->draw(true);
}

void zoomOnScreenRegion(tlp::GlMainWidget *glWidget, const tlp::BoundingBox &boundingBox,
                        bool optimalPath, double velocity, double p) {
  QtGlSceneZoomAndPanAnimator animator(glWidget, boundingBox, optimalPath, velocity, p);
  animator.animateZoomAndPan();
}

tlp::BoundingBox withMargin(const tlp::BoundingBox &boundingBox, float fraction) {
  if (!boundingBox.isValid())
    return boundingBox;
  const tlp::Vec3f grow = (boundingBox[1] - boundingBox[0]) * fraction;
  return tlp::BoundingBox(boundingBox[0] - grow, boundingBox[1] + grow);
}

namespace {
// A zoom shows at least this many nodes side by side, at the drawn graph's
// mean spacing.
const double NODES_ACROSS = 3;
} // namespace

tlp::BoundingBox zoomTarget(tlp::GlMainWidget *glWidget, const tlp::BoundingBox &region) {
  if (!region.isValid() || glWidget == nullptr || glWidget->getScene() == nullptr ||
      glWidget->getScene()->getGlGraphComposite() == nullptr)
    return withMargin(region);
  tlp::GlGraphComposite *composite = glWidget->getScene()->getGlGraphComposite();
  tlp::GlGraphInputData *data = composite->getInputData();
  tlp::Graph *graph = data != nullptr ? data->getGraph() : nullptr;
  const tlp::Vector<int, 4> &viewport = glWidget->getScene()->getViewport();
  const double pixels = std::min(viewport[2], viewport[3]);
  if (graph == nullptr || graph->isEmpty() || pixels <= 0)
    return withMargin(region);
  tlp::Coord low = region[0], high = region[1];

  // Labels under the nodes, at most as high on the screen as the rendering
  // parameters let them (labels scaled to their node stay inside it): the
  // room for them below the region, at the scale the zoom ends on.
  const tlp::GlGraphRenderingParameters &parameters = composite->getRenderingParameters();
  if (parameters.isViewNodeLabel() && !parameters.isLabelScaled()) {
    const double label = std::min(double(parameters.getMaxSizeOfLabel()), pixels / 4);
    const double width = high[0] - low[0], height = high[1] - low[1];
    // The room r is label / pixels of the extent the view then shows, the
    // larger of the width and the height with the room.
    double room = label * width / pixels;
    if (width < height + room)
      room = label * height / (pixels - label);
    low[1] -= float(room);
  }

  // The drawn graph's mean spacing: the side of the square each node has.
  const tlp::BoundingBox drawn =
      tlp::computeBoundingBox(graph, data->getElementLayout(), data->getElementSize(),
                              data->getElementRotation());
  if (drawn.isValid()) {
    const double area = double(drawn.width()) * double(drawn.height());
    const double spacing = area > 0 ? std::sqrt(area / graph->numberOfNodes())
                                    : std::max(drawn.width(), drawn.height()) /
                                          double(graph->numberOfNodes());
    // Never more than the whole drawing.
    const double least =
        std::min(NODES_ACROSS * spacing, double(std::max(drawn.width(), drawn.height())));
    for (int axis = 0; axis < 2; ++axis) {
      const double extent = high[axis] - low[axis];
      if (extent < least) {
        const double grow = (least - extent) / 2;
        low[axis] -= float(grow);
        high[axis] += float(grow);
      }
    }
  }
  return withMargin(tlp::BoundingBox(low, high));
}

namespace {

// The meta-node of g whose meta-graphs (at any depth) hold n, or an
// invalid node.
tlp::node findShowingMetaNode(tlp::Graph *g, tlp::node n) {
  for (tlp::node m : g->nodes()) {
    if (!g->isMetaNode(m))
      continue;
    std::deque<tlp::Graph *> queue;
    std::set<tlp::Graph *> visited;
    if (tlp::Graph *meta = g->getNodeMetaInfo(m))
      queue.push_back(meta);
    while (!queue.empty()) {
      tlp::Graph *meta = queue.front();
      queue.pop_front();
      if (!visited.insert(meta).second)
        continue;
      if (meta->isElement(n))
        return m;
      for (tlp::node inner : meta->nodes())
        if (meta->isMetaNode(inner))
          if (tlp::Graph *innerMeta = meta->getNodeMetaInfo(inner))
            queue.push_back(innerMeta);
    }
  }
  return tlp::node();
}

} // namespace

tlp::BoundingBox computeBoundingBoxForNodes(tlp::GlMainWidget *glWidget,
                                            tlp::Iterator<tlp::node> *nodes) {
  tlp::BoundingBox box;
  tlp::GlGraphInputData *data = nullptr;
  if (glWidget != nullptr && glWidget->getScene()->getGlGraphComposite() != nullptr)
    data = glWidget->getScene()->getGlGraphComposite()->getInputData();
  tlp::Graph *g = data != nullptr ? data->getGraph() : nullptr;
  if (nodes == nullptr)
    return box;
  while (nodes->hasNext()) {
    const tlp::node n = nodes->next();
    if (g == nullptr)
      continue;
    tlp::node shown = n;
    if (!g->isElement(n))
      shown = findShowingMetaNode(g, n);
    if (shown.isValid()) {
      tlp::GlNode glNode(shown.id, g->nodePos(shown));
      box.expand(glNode.getBoundingBox(data));
    }
  }
  delete nodes;
  return box;
}

} // namespace VelmoraViz
