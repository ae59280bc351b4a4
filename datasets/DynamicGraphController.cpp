/*
 * Plays a data set's time points by moving a slider and morphing the graph's nodes at each stop. A
 * slider change reaches timeStamChanged(), which sets the label and calls updateGraph() to build
 * and run the animation. In time-line mode that call waits while events are processed, so pause,
 * stop, setGraph() and even the destructor can run in the middle of a step. Hence play() is
 * steered by flags it reads between steps, and code that waited on a step checks that the player
 * still exists before using it.
 */
#include "DynamicGraphController.h"

#include "GraphMorphing.h"
#include "MinMaxComputationStrategy.h"
#include "MorphingConfigurationWidget.h"
#include "SimpleAnimationDecorator.h"
#include "TimeLineAnimationDecorator.h"

#include <tulip/DoubleProperty.h>
#include <tulip/Graph.h>

#include <QIcon>
#include <QPointer>
#include <QSignalBlocker>
#include <QSlider>

#include <memory>

// Q_INIT_RESOURCE cannot be used inside a namespace, so this function stands outside the one
// below.
static void initDataSetResources() {
  Q_INIT_RESOURCE(dataSets);
}

namespace {
const int FRAMES_PER_SECOND = 25;
} // namespace

DynamicGraphController::DynamicGraphController(QWidget *parent)
    : QWidget(parent), graph(nullptr), morphingSettings(nullptr), playing(false),
      stopRequested(false), backToFirst(false), useTimeLine(true) {
  // The resources are registered before setupUi() so that icons the form takes from them can be
  // found.
  initDataSetResources();
  setupUi(this);
  slider->getSlider()->setOrientation(Qt::Horizontal);
  animationPropertiesExpandableGroupBox->setTitle(tr("Animation Properties"));
  animationPropertiesExpandableGroupBox->setWidget(animationPropertiesWidget);
  // Moving only renames the label, while a changed time stamp also animates the nodes.
  connect(slider, SIGNAL(timeStampMoved(unsigned int)), this, SLOT(sliderMoved(unsigned int)));
  connect(slider, SIGNAL(timeStampChanged(unsigned int)), this,
          SLOT(timeStamChanged(unsigned int)));
  // The player stays disabled until setGraph() receives a graph.
  setEnabled(false);
}

// Deletion can come from inside a step's event loop, with updateGraph() and play() still on the
// stack. Ending the animations lets updateGraph() return without using members, and play() then
// finds its guarded pointer null.
DynamicGraphController::~DynamicGraphController() {
  if (playing)
    haltPlaying(false);
  endRunningAnimations();
}

void DynamicGraphController::endRunningAnimations() {
  // Each waiting step sees its decorator gone and returns without touching it.
  const QList<TimeLineAnimationDecorator *> running = runningAnimations;
  // The member list is emptied before the deletions, so it holds no dangling pointer while the
  // destructors run.
  runningAnimations.clear();
  qDeleteAll(running);
}

// If play() is waiting further up the stack, its loop ends only after this method returns, and its
// return to the first time point then acts on the new graph.
void DynamicGraphController::setGraph(tlp::Graph *newGraph) {
  if (playing)
    stop();
  // The animation under way belongs to the previous graph.
  endRunningAnimations();
  graph = newGraph;
  if (morphingSettings != nullptr) {
    morphingConfigurationWidgetContainer->layout()->removeWidget(morphingSettings);
    // deleteLater() waits for the event loop, so the old widget is hidden now.
    morphingSettings->hide();
    morphingSettings->deleteLater();
    morphingSettings = nullptr;
  }
  timeStamps = GraphDoublePropertyTimeStamp(graph);
  slider->setInput(&timeStamps);
  if (graph != nullptr) {
    morphingSettings = new MorphingConfigurationWidget(this);
    morphingConfigurationWidgetContainer->layout()->addWidget(morphingSettings);
    // The animation's event loop may delete this player (its window closed).
    QPointer<DynamicGraphController> self(this);
    // Shows the current time point of the new graph straight away, which may run a whole
    // animation.
    timeStamChanged(slider->value());
    if (self.isNull())
      return;
    setEnabled(true);
  } else {
    setEnabled(false);
  }
  // Without a graph this empties the label.
  sliderMoved(slider->value());
}

void DynamicGraphController::setUseTimeLineForAnimation(bool timeLine) {
  useTimeLine = timeLine;
}

void DynamicGraphController::switchToSimpleModeActions() {
  animationPropertiesExpandableGroupBox->hide();
}

void DynamicGraphController::switchToAdvancedModeActions() {
  animationPropertiesExpandableGroupBox->show();
}

// Plays from the slider's current position to the last time point. A call made while playing, let
// in by the event loop of a step, acts as pause and leaves the rest to the outer call.
void DynamicGraphController::play() {
  if (playing) {
    haltPlaying(false);
    return;
  }
  QPointer<DynamicGraphController> self(this);
  playing = true;
  stopRequested = false;
  backToFirst = false;
  disableGui();
  playButton->setIcon(QIcon(":/remoteWidget/media-playback-pause.png"));
  while (!stopRequested && slider->haveNextTimestamp()) {
    slider->switchToNextTimestamp();
    // The step may have deleted this player, so no member is touched before this test.
    if (self.isNull())
      return;
  }
  playButton->setIcon(QIcon(":/remoteWidget/media-playback-start.png"));
  // haltPlaying() may have disabled both buttons.
  playButton->setEnabled(true);
  stopPushButton->setEnabled(true);
  playing = false;
  stopRequested = false;
  enableGui();
  // This runs after playing is cleared, because the step back to the first time point may process
  // events in which play() is called afresh.
  if (backToFirst) {
    backToFirst = false;
    goFirstTimestamp();
  }
}

// Only records the request: the step under way runs to its end before play() reads the flags. Both
// buttons stay disabled until then.
void DynamicGraphController::haltPlaying(bool first) {
  stopRequested = true;
  backToFirst = first;
  playButton->setEnabled(false);
  stopPushButton->setEnabled(false);
}

// During play the return to the first time point is left to the end of play(); otherwise it
// happens at once.
void DynamicGraphController::stop() {
  if (playing)
    haltPlaying(true);
  else
    goFirstTimestamp();
}

void DynamicGraphController::goBackward() {
  if (slider->havePreviousTimestamp())
    slider->switchToPreviousTimestamp();
}

void DynamicGraphController::goForward() {
  if (slider->haveNextTimestamp())
    slider->switchToNextTimestamp();
}

bool DynamicGraphController::isPlaying() {
  return playing;
}

void DynamicGraphController::goFirstTimestamp() {
  slider->switchToFirstTimestamp();
}

void DynamicGraphController::goLastTimestamp() {
  slider->switchToLastTimestamp();
}

std::string DynamicGraphController::currentTimePoint() const {
  if (graph == nullptr)
    return std::string();
  tlp::DoubleProperty *property = timeStamps.getPropertyForTimeStamp(slider->value());
  return property != nullptr ? property->getName() : std::string();
}

bool DynamicGraphController::showTimePoint(const std::string &name) {
  if (graph == nullptr || playing || name.empty())
    return false;
  for (unsigned int i = 0; i < timeStamps.getTimestampNumber(); ++i) {
    tlp::DoubleProperty *property = timeStamps.getPropertyForTimeStamp(i);
    if (property == nullptr || property->getName() != name)
      continue;
    // Blocks the signals of the slider widget only, so timeStampChanged does not start an
    // animation.
    const QSignalBlocker quiet(slider);
    slider->getSlider()->setValue(static_cast<int>(i));
    // The blocked signals cannot update the label, so it is set directly.
    sliderMoved(i);
    return true;
  }
  return false;
}

void DynamicGraphController::sliderMoved(unsigned int position) {
  tlp::DoubleProperty *property =
      graph != nullptr ? timeStamps.getPropertyForTimeStamp(position) : nullptr;
  currentPropertyNameLabel->setText(property != nullptr
                                        ? QString::fromStdString(property->getName())
                                        : QString());
}

void DynamicGraphController::timeStamChanged(unsigned int timeStamp) {
  // The label names the time point shown, whoever moved the slider.
  sliderMoved(timeStamp);
  // This comes last because the player may be deleted before it returns.
  updateGraph(true);
}

// Animates the nodes towards the slider's time point. The argument is ignored, and without a
// graph, settings or time point nothing happens.
void DynamicGraphController::updateGraph(bool) {
  if (graph == nullptr || morphingSettings == nullptr)
    return;
  tlp::DoubleProperty *property = timeStamps.getPropertyForTimeStamp(slider->value());
  if (property == nullptr)
    return;
  // Kept until the method ends, so the range outlives the animation built with it.
  std::unique_ptr<MinMaxComputationStrategy> range;
  if (localMinMaxRadioButton->isChecked())
    range.reset(new NodeLocalMinMaxStategy(graph));
  else
    range.reset(
        new SimpleMinMaxStrategy(property->getNodeMin(graph), property->getNodeMax(graph)));
  // Integer division keeps whole seconds: 2500 gives 2, which makes 50 frames in frame-by-frame
  // mode.
  const int seconds = AnimationTimeSpinBox->value() / 1000;
  GraphMorphing *animation = morphingSettings->generateAnimation(graph, property, range.get());
  if (useTimeLine) {
    TimeLineAnimationDecorator *decorator = new TimeLineAnimationDecorator(animation);
    // Listed before it plays, so that endRunningAnimations() can find and delete it while
    // playAndWait() is still waiting.
    runningAnimations.append(decorator);
    decorator->setTime(seconds, FRAMES_PER_SECOND);
    // False: the decorator, and maybe this player, went away meanwhile.
    if (decorator->playAndWait()) {
      // On this path the decorator still exists and is deleted here; otherwise
      // endRunningAnimations() has already done so.
      runningAnimations.removeOne(decorator);
      delete decorator;
    }
  } else {
    SimpleAnimationDecorator decorator(animation);
    decorator.setFrameNumber(seconds * FRAMES_PER_SECOND);
    decorator.start();
  }
}

// The play and stop buttons are left out because they must answer during play.
void DynamicGraphController::disableGui() {
  slider->setEnabled(false);
  animationPropertiesExpandableGroupBox->setEnabled(false);
  groupBox_2->setEnabled(false);
  goBackPushButton->setEnabled(false);
  goForwardPushButton->setEnabled(false);
  morphingConfigurationWidgetContainer->setEnabled(false);
}

// Mirrors disableGui(): a control added to one belongs in the other too.
void DynamicGraphController::enableGui() {
  slider->setEnabled(true);
  animationPropertiesExpandableGroupBox->setEnabled(true);
  groupBox_2->setEnabled(true);
  goBackPushButton->setEnabled(true);
  goForwardPushButton->setEnabled(true);
  morphingConfigurationWidgetContainer->setEnabled(true);
}
