/*
 * Wraps a QSlider whose positions are time point indices and translates its signals into
 * timeStampMoved and timeStampChanged. Steps and jumps made by code go through setValue and so
 * arrive in valueChanged like user input. While the handle is dragged valueChanged stays silent,
 * and the release reports the final value.
 */
#include "TimeStampSlider.h"

#include "InputTimestamp.h"

#include <QPointer>
#include <QSlider>
#include <QVBoxLayout>

TimeStampSlider::TimeStampSlider(QWidget *parent) : QWidget(parent), input(nullptr) {
  QVBoxLayout *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  slider = new QSlider(this);
  slider->setObjectName("timestampSlider");
  slider->setSingleStep(1);
  slider->setTickPosition(QSlider::TicksBelow);
  layout->addWidget(slider);
  connect(slider, SIGNAL(actionTriggered(int)), this, SLOT(actionTriggered(int)));
  connect(slider, SIGNAL(valueChanged(int)), this, SLOT(valueChanged(int)));
  connect(slider, SIGNAL(sliderReleased()), this, SLOT(timestampSliderReleased()));
  setInput(nullptr);
}

void TimeStampSlider::setInput(InputTimestamp *newInput) {
  input = newInput;
  // This blocks the signals of this widget, not the slider's: valueChanged still runs, but its
  // timeStampChanged goes nowhere.
  const bool wasBlocked = blockSignals(true);
  const unsigned int count = input != nullptr ? input->getTimestampNumber() : 0;
  // Five time points give 0 to 4. Zero is handled apart because subtracting 1 from it would give
  // -1.
  slider->setRange(0, count > 0 ? static_cast<int>(count) - 1 : 0);
  slider->setValue(0);
  slider->setSliderPosition(0);
  blockSignals(wasBlocked);
}

int TimeStampSlider::value() const {
  return slider->value();
}

void TimeStampSlider::switchToFirstTimestamp() {
  slider->setValue(slider->minimum());
}

void TimeStampSlider::switchToLastTimestamp() {
  slider->setValue(slider->maximum());
}

bool TimeStampSlider::havePreviousTimestamp() const {
  return slider->value() > slider->minimum();
}

bool TimeStampSlider::haveNextTimestamp() const {
  return slider->value() < slider->maximum();
}

int TimeStampSlider::switchToPreviousTimestamp() const {
  return step(-1);
}

int TimeStampSlider::switchToNextTimestamp() const {
  return step(+1);
}

int TimeStampSlider::step(int by) const {
  // At either end nothing is set, so no signal is sent.
  if (by < 0 ? !havePreviousTimestamp() : !haveNextTimestamp())
    return slider->value();
  const int target = slider->value() + by;
  // The new value runs the animation to that time point, whose event loop
  // may delete this slider (its window closed): nothing of it is read then.
  QPointer<const TimeStampSlider> self(this);
  slider->setValue(target);
  return self.isNull() ? target : slider->value();
}

void TimeStampSlider::actionTriggered(int) {
  // Qt emits actionTriggered after moving the slider position but before updating the value, so
  // the position is what must be read here.
  const int position = qBound(slider->minimum(), slider->sliderPosition(), slider->maximum());
  emit timeStampMoved(static_cast<unsigned int>(position));
}

void TimeStampSlider::valueChanged(int value) {
  if (!slider->isSliderDown())
    emit timeStampChanged(static_cast<unsigned int>(value));
}

void TimeStampSlider::timestampSliderReleased() {
  emit timeStampChanged(static_cast<unsigned int>(slider->value()));
}
