/*
 * Drives an owned animation from a QTimeLine: setTime fixes the frame range and pace, and each
 * frame change becomes one animate call. playAndWait keeps its caller in a nested event loop until
 * the time line finishes, stop is called or this object is destroyed.
 */
#include "TimeLineAnimationDecorator.h"

#include "Animation.h"

#include <QEventLoop>
#include <QPointer>

TimeLineAnimationDecorator::TimeLineAnimationDecorator(Animation *animation)
    : animation(animation), timeLine(1000) {
  connect(&timeLine, SIGNAL(frameChanged(int)), this, SLOT(frameChanged(int)),
          Qt::DirectConnection);
}

TimeLineAnimationDecorator::~TimeLineAnimationDecorator() {
  timeLine.stop();
  delete animation;
  animation = nullptr;
}

bool TimeLineAnimationDecorator::isRunning() const {
  return timeLine.state() == QTimeLine::Running;
}

void TimeLineAnimationDecorator::start() {
  timeLine.start();
}

void TimeLineAnimationDecorator::stop() {
  timeLine.stop();
  // QTimeLine does not emit finished when stopped early, so this signal is what releases a waiting
  // playAndWait.
  emit stopped();
}

void TimeLineAnimationDecorator::setTime(int duration, int framePerSec) {
  if (framePerSec <= 0)
    return;
  timeLine.setFrameRange(0, framePerSec * duration);
  timeLine.setUpdateInterval(1000 / framePerSec);
  // QTimeLine refuses a duration of 0 and keeps the one it had.
  if (duration > 0)
    timeLine.setDuration(duration * 1000);
  if (animation != nullptr)
    animation->setFrameNumber(framePerSec * duration);
}

void TimeLineAnimationDecorator::frameChanged(int frame) {
  if (animation != nullptr && animation->getFrameNumber() > 0)
    animation->animate(frame);
}

bool TimeLineAnimationDecorator::playAndWait() {
  QPointer<TimeLineAnimationDecorator> self(this);
  QEventLoop loop;
  connect(&timeLine, SIGNAL(finished()), &loop, SLOT(quit()));
  connect(this, SIGNAL(stopped()), &loop, SLOT(quit()));
  connect(this, SIGNAL(destroyed()), &loop, SLOT(quit()));
  start();
  // If the time line did not start, or has already ended, no signal would come to quit the loop.
  if (isRunning())
    loop.exec();
  return !self.isNull();
}
