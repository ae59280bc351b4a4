#ifndef TIMELINEANIMATIONDECORATOR_H
#define TIMELINEANIMATIONDECORATOR_H

#include <QObject>
#include <QTimeLine>

class Animation;

// Plays an animation in real time on a Qt time line.
class TimeLineAnimationDecorator : public QObject {
  Q_OBJECT
public:
  explicit TimeLineAnimationDecorator(Animation *animation);
  ~TimeLineAnimationDecorator() override;

  bool isRunning() const;

  // Starts the time line and waits, in a local event loop (no busy wait),
  // until it ends, is stopped or this decorator is destroyed.  Returns false
  // when the decorator was destroyed meanwhile: the caller must then not
  // touch it again.
  bool playAndWait();

public slots:
  void start();
  void stop();
  void setTime(int duration, int framePerSec);
  void frameChanged(int frame);

signals:
  void stopped();

private:
  Animation *animation;
  QTimeLine timeLine;
};

#endif
