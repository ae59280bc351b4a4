/*
 * Moves the camera of a scene's "Main" layer from its current view to a bounding box, one step at
 * a time. The constructor computes the path constants once, from the camera and viewport as they
 * are then. pathPosition turns a step into a pan distance and a visible width without touching the
 * camera, and zoomAndPanAnimationStep applies both. When the constructor leaves early,
 * doZoomAndPan stays false and a step only drives the additional animation.
 */
#include "GlSceneZoomAndPan.h"

#include <algorithm>
#include <cmath>

#include <tulip/Camera.h>
#include <tulip/GlLayer.h>
#include <tulip/GlScene.h>

namespace VelmoraViz {

GlSceneZoomAndPan::GlSceneZoomAndPan(tlp::GlScene *scene, const tlp::BoundingBox &boundingBox,
                                     int nbAnimationSteps, bool optimalPath, double p)
    : camera(nullptr), nbAnimationSteps(nbAnimationSteps), optimalPath(optimalPath), p(p), w0(0),
      w1(0), u0(0), u1(0), b0(0), b1(0), r0(0), r1(0), S(0), sA(0), sB(0), wm(0),
      additionalAnimation(nullptr), doZoomAndPan(false) {
  tlp::GlLayer *layer = scene != nullptr ? scene->getLayer("Main") : nullptr;
  if (layer == nullptr || !boundingBox.isValid())
    return;
  camera = &layer->getCamera();
  viewport = scene->getViewport();

  camCenterStart = camera->getCenter();
  camCenterEnd = (boundingBox[0] + boundingBox[1]) / 2.f;

  const tlp::Coord topLeft = camera->screenTo3DWorld(tlp::Coord(0, 0, 0));
  const tlp::Coord bottomRight =
      camera->screenTo3DWorld(tlp::Coord(viewport[2], viewport[3], 0));
  // The shorter visible side is matched against the longer box side, so the box fits whatever its
  // shape. A view of 200 by 100 gives w0 = 100, a box of 10 by 40 gives w1 = 40.
  w0 = std::min(std::fabs(double(bottomRight[0]) - topLeft[0]),
                std::fabs(double(bottomRight[1]) - topLeft[1]));
  w1 = std::max(double(boundingBox[1][0]) - boundingBox[0][0],
                double(boundingBox[1][1]) - boundingBox[0][1]);
  u0 = 0;
  u1 = camCenterStart.dist(camCenterEnd);

  // An empty view cannot be moved; a box without extent (one point) is
  // panned to without changing the zoom.
  if (!(w0 > 0) || !std::isfinite(w0))
    return;
  if (!(w1 > 0) || !std::isfinite(w1))
    w1 = w0;

  // Without a pan the formulas below would divide by u1 = 0, so the length comes from the zoom
  // alone: w0 = 100, w1 = 25 and p = 1 give S = ln 4, about 1.386.
  if (u1 == 0) {
    S = std::fabs(std::log(w1 / w0)) / p;
  } else {
    const double p2 = p * p, p4 = p2 * p2;
    b0 = (w1 * w1 - w0 * w0 + p4 * u1 * u1) / (2 * w0 * p2 * u1);
    b1 = (w1 * w1 - w0 * w0 - p4 * u1 * u1) / (2 * w1 * p2 * u1);
    r0 = std::log(std::sqrt(b0 * b0 + 1) - b0);
    r1 = std::log(std::sqrt(b1 * b1 + 1) - b1);
    if (optimalPath)
      S = (r1 - r0) / p;
  }

  if (!optimalPath) {
    // The pan runs at width wm, which is at least w0 and w1 so that no phase gets a negative
    // length. With w0 = 10, w1 = 20, u1 = 100 and p = 1, wm is 50, sA 1.609, sB 3.609 and S 4.525.
    wm = std::max(std::max(w0, w1), p * p * (u1 - u0) / 2);
    sA = std::log(wm / w0) / p;
    sB = sA + p * (u1 - u0) / wm;
    S = sB + std::log(wm / w1) / p;
  }

  // A p of 0 ends here, as dividing by it leaves S infinite or not a number.
  if (!std::isfinite(S))
    return;
  doZoomAndPan = std::fabs(w0 - w1) > 0.001 || u1 > 0;
}

void GlSceneZoomAndPan::setAdditionalGlSceneAnimation(AdditionalGlSceneAnimation *animation) {
  additionalAnimation = animation;
  if (animation != nullptr)
    animation->setNbAnimationSteps(nbAnimationSteps);
}

void GlSceneZoomAndPan::pathPosition(int animationStep, double &u, double &w) const {
  const double s = nbAnimationSteps > 0 ? (double(animationStep) / nbAnimationSteps) * S : S;
  if (optimalPath) {
    if (u0 == u1) {
      const double k = w0 > w1 ? -1 : 1;
      w = w0 * std::exp(k * p * s);
      u = u0;
    } else {
      const double p2 = p * p;
      u = (w0 / p2) * std::cosh(r0) * std::tanh(p * s + r0) - (w0 / p2) * std::sinh(r0) + u0;
      w = w0 * std::cosh(r0) / std::cosh(p * s + r0);
    }
  } else if (s < sA) {
    u = u0;
    w = w0 * std::exp(p * s);
  } else if (s < sB) {
    u = (s - sA) * wm / p + u0;
    w = wm;
  } else {
    u = u1;
    w = wm * std::exp(p * (sB - s));
  }
}

void GlSceneZoomAndPan::zoomAndPanAnimationStep(int animationStep) {
  if (doZoomAndPan && camera != nullptr) {
    double u = 0, w = 0;
    pathPosition(animationStep, u, w);
    const float ratio = u0 != u1 ? float(u / u1) : 0.f;

    const tlp::Coord center = camCenterStart + (camCenterEnd - camCenterStart) * ratio;
    camera->setCenter(center);
    camera->setEyes(center + tlp::Coord(0, 0, camera->getSceneRadius()));
    camera->setUp(tlp::Coord(0, 1, 0));

    // Project only after the camera has been moved, since the result depends on its position. d is
    // the size in pixels of width w at the current zoom: with zoom 2, a shorter viewport side of
    // 600 and d = 300, the new zoom is 4.
    const tlp::Coord low = camera->worldTo2DScreen(
        tlp::Coord(center[0] - w / 2, center[1] - w / 2, center[2]));
    const tlp::Coord high = camera->worldTo2DScreen(
        tlp::Coord(center[0] + w / 2, center[1] + w / 2, center[2]));
    const double d = double(high[0]) - low[0];
    const double z = camera->getZoomFactor() * std::min(viewport[2], viewport[3]) / d;
    // A width the screen cannot show (a vanishing or inverted projection)
    // leaves the zoom as it is.
    if (std::isfinite(z) && z > 0 && z <= 10000000000.0)
      camera->setZoomFactor(z);
  }
  if (additionalAnimation != nullptr)
    additionalAnimation->animationStep(animationStep);
}

} // namespace VelmoraViz
