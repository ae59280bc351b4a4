#ifndef VELMORAVIZ_QTGLSCENEZOOMANDPANANIMATOR_H
#define VELMORAVIZ_QTGLSCENEZOOMANDPANANIMATOR_H

#include <QObject>

#include <tulip/BoundingBox.h>
#include <tulip/Iterator.h>
#include <tulip/Node.h>

#include "GlSceneZoomAndPan.h"

namespace tlp {
class GlMainWidget;
}

namespace VelmoraViz {

/**
 * Drives a camera move on an OpenGL view with a Qt time line (one step every
 * 40 ms) and redraws the view at each step.
 */
class QtGlSceneZoomAndPanAnimator : public QObject, public GlSceneZoomAndPan {
  Q_OBJECT
public:
  QtGlSceneZoomAndPanAnimator(tlp::GlMainWidget *glWidget, const tlp::BoundingBox &boundingBox,
                              bool optimalPath, double velocity, double p);

  /** Runs the whole move; returns once it has ended (user input is held meanwhile). */
  void animateZoomAndPan();

  double getAnimationDuration() const {
    return animationDuration;
  }

private slots:
  void zoomAndPanAnimStepSlot(int animationStep);

private:
  tlp::GlMainWidget *glWidget;
  double animationDuration;
  int lastStep;
};

/**
 * Moves the view of glWidget onto the box, animated; returns when the move
 * has ended. The controller uses optimalPath true, velocity 1.1 and
 * p = sqrt(1.6).
 */
void zoomOnScreenRegion(tlp::GlMainWidget *glWidget, const tlp::BoundingBox &boundingBox,
                        bool optimalPath = true, double velocity = 1.1, double p = 1.2649110640673518);

/**
 * The box grown on every side by the fraction of its own extent, so that a
 * zoom onto it leaves room around the region (labels and edges at its
 * border stay in view).
 */
tlp::BoundingBox withMargin(const tlp::BoundingBox &boundingBox, float fraction = 0.09f);

/**
 * The box a zoom of glWidget's view onto the region (a box of drawn nodes)
 * fits into the view: the region with room below it for the labels drawn
 * under its nodes, grown around its centre to at least the extent in which
 * a few nodes of the drawn graph lie side by side (a single node is shown
 * with its neighbours, and the camera never comes so close that one node
 * fills the view), then with its margin (withMargin).  An invalid region
 * stays invalid.
 */
tlp::BoundingBox zoomTarget(tlp::GlMainWidget *glWidget, const tlp::BoundingBox &region);

/**
 * The box of the drawn nodes among the given ones (a node hidden inside a
 * drawn meta-node counts as that meta-node); invalid when none is drawn.
 * Takes ownership of the iterator.
 */
tlp::BoundingBox computeBoundingBoxForNodes(tlp::GlMainWidget *glWidget,
                                            tlp::Iterator<tlp::node> *nodes);

} // namespace VelmoraViz

#endif // VELMORAVIZ_QTGLSCENEZOOMANDPANANIMATOR_H
