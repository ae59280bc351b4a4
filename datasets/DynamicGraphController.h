#ifndef DYNAMICGRAPHCONTROLLER_H
#define DYNAMICGRAPHCONTROLLER_H

#include "GraphDoublePropertyTimeStamp.h"
#include "SimpleAdvancedModeSwicthable.h"
#include "ui_RemoteWidget.h"

#include <QList>
#include <QWidget>

#include <string>

class MorphingConfigurationWidget;
class TimeLineAnimationDecorator;

namespace tlp {
class Graph;
}

/**
 * The Data Player: plays the time points of one data set as an animation of
 * the nodes' "viewSize" and "viewColor", mapped from each time point's
 * values through the mappings the user added.
 *
 * In real-time mode each step plays on a time line while events are
 * processed (the views repaint, the pause and stop buttons answer); in
 * frame-by-frame mode (while a video is recorded) each step applies all its
 * frames at once.  Changing the data set, or destroying the player, during
 * an animation ends that animation at once.
 */
class DynamicGraphController : public QWidget,
                               public Ui::RemoteWidget,
                               public SimpleAdvancedModeSwicthable {
  Q_OBJECT

public:
  explicit DynamicGraphController(QWidget *parent = nullptr);
  ~DynamicGraphController() override;

  void setGraph(tlp::Graph *graph);
  tlp::Graph *getGraph() const {
    return graph;
  }
  void setUseTimeLineForAnimation(bool useTimeLine);
  bool useTimeLineForAnimation() const {
    return useTimeLine;
  }
  MorphingConfigurationWidget *morphingConfigurationWidget() const {
    return morphingSettings;
  }
  // The name of the time point the slider shows (empty without a graph).
  std::string currentTimePoint() const;
  // Puts the slider and its label on the time point of that name without
  // animating anything: the nodes show it already (a reopened project keeps
  // the sizes and colours of the time point shown when it was saved).
  // False, and nothing changed, when the data set has no such time point.
  bool showTimePoint(const std::string &name);

public slots:
  void play();
  void stop();
  void goBackward();
  void goForward();
  bool isPlaying();
  void goFirstTimestamp();
  void goLastTimestamp();
  void sliderMoved(unsigned int sliderPosition);
  void timeStamChanged(unsigned int timeStamp);
  void updateGraph(bool animate = true);

protected:
  void switchToSimpleModeActions() override;
  void switchToAdvancedModeActions() override;

private:
  void enableGui();
  void disableGui();
  void haltPlaying(bool backToFirst);
  void endRunningAnimations();

  tlp::Graph *graph;
  MorphingConfigurationWidget *morphingSettings;
  GraphDoublePropertyTimeStamp timeStamps;
  bool playing;
  bool stopRequested;
  bool backToFirst;
  bool useTimeLine;
  // The time-line animations under way (nested when a step is asked for
  // while another plays).
  QList<TimeLineAnimationDecorator *> runningAnimations;
};

#endif
