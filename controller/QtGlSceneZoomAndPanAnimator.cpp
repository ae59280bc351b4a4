#include "QtGlSceneZoomAndPanAnimator.h"

#include <algorithm>
#include <deque>
#include <set>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimeLine>

#include <tulip/GlGraphComposite.h>
#include <tulip/GlGraphInputData.h>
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
