/*
 * Owns an animation and plays it synchronously: start draws frames 0 to count - 1 in one loop and
 * returns afterwards; a null animation makes it do nothing.
 */
#include "SimpleAnimationDecorator.h"

#include "Animation.h"

SimpleAnimationDecorator::SimpleAnimationDecorator(Animation *animation) : animation(animation) {}

SimpleAnimationDecorator::~SimpleAnimationDecorator() {
  delete animation;
}

void SimpleAnimationDecorator::setFrameNumber(unsigned int frameCount) {
  if (animation != nullptr)
    animation->setFrameNumber(frameCount);
}

void SimpleAnimationDecorator::start() {
  if (animation == nullptr)
    return;
  for (unsigned int frame = 0; frame < animation->getFrameNumber(); ++frame)
    animation->animate(frame);
}
