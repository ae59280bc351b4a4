#ifndef ANIMATION_H
#define ANIMATION_H

// A numbered sequence of frames.
class Animation {
public:
  virtual ~Animation() {}
  virtual void setFrameNumber(unsigned int frameCount) = 0;
  virtual unsigned int getFrameNumber() = 0;
  virtual void animate(unsigned int frame) = 0;
};

// An animation that keeps its frame count.
class AbstractAnimation : public Animation {
public:
  AbstractAnimation() : frameCount(0) {}
  void setFrameNumber(unsigned int count) override {
    frameCount = count;
  }
  unsigned int getFrameNumber() override {
    return frameCount;
  }

private:
  unsigned int frameCount;
};

#endif
