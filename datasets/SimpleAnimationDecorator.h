#ifndef SIMPLEANIMATIONDECORATOR_H
#define SIMPLEANIMATIONDECORATOR_H

class Animation;

// Plays an animation frame after frame at once, without waiting: used while
// recording, so that every frame is drawn and captured.
class SimpleAnimationDecorator {
public:
  explicit SimpleAnimationDecorator(Animation *animation);
  virtual ~SimpleAnimationDecorator();

  void setFrameNumber(unsigned int frameCount);
  void start();

private:
  Animation *animation;
};

#endif
