#ifndef VELMORAVIZ_GLSCENEZOOMANDPAN_H
#define VELMORAVIZ_GLSCENEZOOMANDPAN_H

#include <tulip/BoundingBox.h>
#include <tulip/Coord.h>
#include <tulip/Vector.h>

namespace tlp {
class Camera;
class GlScene;
} // namespace tlp

namespace VelmoraViz {

/** Something animated together with a camera move, one call per step. */
class AdditionalGlSceneAnimation {
public:
  virtual ~AdditionalGlSceneAnimation() {}
  virtual void animationStep(int animationStep) = 0;
  void setNbAnimationSteps(int steps) {
    nbAnimationSteps = steps;
  }

protected:
  int nbAnimationSteps = 0;
};

/**
 * The camera path of an animated move onto a box of the scene (the optimal
 * zooming and panning path of van Wijk and Nuij, or zoom out, pan and zoom
 * in). Each step places the camera of the scene's layer "Main"; step 0 is
 * the start, step nbAnimationSteps the end, where the box fills the view.
 */
class GlSceneZoomAndPan {
public:
  GlSceneZoomAndPan(tlp::GlScene *scene, const tlp::BoundingBox &boundingBox, int nbAnimationSteps,
                    bool optimalPath, double p);
  virtual ~GlSceneZoomAndPan() {}

  /** Moves the camera to the given step, then steps the additional animation. */
  void zoomAndPanAnimationStep(int animationStep);

  void setAdditionalGlSceneAnimation(AdditionalGlSceneAnimation *animation);

  int getNbAnimationSteps() const {
    return nbAnimationSteps;
  }
  /** Whether the camera has anything to do. */
  bool hasZoomAndPan() const {
    return doZoomAndPan;
  }
  /** Path length. */
  double pathLength() const {
    return S;
  }
  double startWidth() const {
    return w0;
  }
  double endWidth() const {
    return w1;
  }
  double centerDistance() const {
    return u1;
  }
  const tlp::Coord &startCenter() const {
    return camCenterStart;
  }
  const tlp::Coord &endCenter() const {
    return camCenterEnd;
  }

  /** The pan position (0 to the centre distance) and visible width at a step. */
  void pathPosition(int animationStep, double &u, double &w) const;

protected:
  tlp::Camera *camera;
  tlp::Vector<int, 4> viewport;
  int nbAnimationSteps;
  bool optimalPath;
  double p;
  tlp::Coord camCenterStart, camCenterEnd;
  double w0, w1, u0, u1, b0, b1, r0, r1;
  double S, sA, sB, wm;
  AdditionalGlSceneAnimation *additionalAnimation;
  bool doZoomAndPan;
};

} // namespace VelmoraViz

#endif // VELMORAVIZ_GLSCENEZOOMANDPAN_H
