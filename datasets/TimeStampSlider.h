#ifndef TIMESTAMPSLIDER_H
#define TIMESTAMPSLIDER_H

#include <QWidget>

class QSlider;
class InputTimestamp;

/**
 * A slider over the time points of an InputTimestamp (0 .. count - 1).
 * timeStampMoved follows the user's hand; timeStampChanged tells the time
 * point to show: at once for clicks, keys, the wheel and programmatic
 * moves, once on release for a drag of the handle.
 */
class TimeStampSlider : public QWidget {
  Q_OBJECT

public:
  explicit TimeStampSlider(QWidget *parent = nullptr);

  void setInput(InputTimestamp *input);
  QSlider *getSlider() const {
    return slider;
  }
  int value() const;

  void switchToFirstTimestamp();
  void switchToLastTimestamp();
  bool havePreviousTimestamp() const;
  bool haveNextTimestamp() const;
  // One time point back / on, when there is one; the value afterwards.  The
  // slider may be gone on return (a window closed during the animation
  // that the move runs): the callers check before they use it again.
  int switchToPreviousTimestamp() const;
  int switchToNextTimestamp() const;

signals:
  void timeStampChanged(unsigned int timeStamp);
  void timeStampMoved(unsigned int timeStamp);

public slots:
  void actionTriggered(int action);
  void valueChanged(int value);
  void timestampSliderReleased();

private:
  int step(int by) const;

  QSlider *slider;
  InputTimestamp *input;
};

#endif
