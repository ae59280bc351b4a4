// The Data Player over a data set of three time points: stepping frame by
// frame and on the time line, play, pause and stop, the slider's signals,
// and changing or closing the player during an animation.
#include "DataSetsTestSupport.h"

#include "DynamicGraphController.h"
#include "DataSetTimePoints.h"
#include "InputTimestamp.h"
#include "MorphingConfigurationWidget.h"
#include "TestSupport.h"
#include "TimeStampSlider.h"

#include <tulip/ColorProperty.h>
#include <tulip/DoubleProperty.h>
#include <tulip/Graph.h>
#include <tulip/IntegerProperty.h>
#include <tulip/SizeProperty.h>

#include <QAbstractEventDispatcher>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

class Player : public ::testing::Test {
protected:
  void SetUp() override {
    document = dstest::makeDocument(4);
    // Values of node i: time point "t1" 0, "t2" 10 * (i + 1), "t10" 20 * (i + 1):
    // t10 comes third in the data, though first by name.
    dataSet = document.dataSets->addSubGraph("series");
    const std::vector<std::string> order = {"t1", "t2", "t10"};
    for (size_t t = 0; t < order.size(); ++t) {
      tlp::DoubleProperty *p = dataSet->getLocalProperty<tlp::DoubleProperty>(order[t]);
      for (unsigned int i = 0; i < 4; ++i) {
        dataSet->addNode(tlp::node(i));
        p->setNodeValue(tlp::node(i), t * 10.0 * (i + 1));
      }
    }
    dataSet->setAttribute(DATASET_TIME_POINTS_ATTRIBUTE, order);
    sizes = document.root->getProperty<tlp::SizeProperty>("viewSize");
    sizes->setAllNodeValue(tlp::Size(1, 1, 1));
    player.reset(new DynamicGraphController());
  }
  void TearDown() override {
    player.reset();
  }
  // Plays frame by frame with a size mapping 10 .. 50 (one second a step).
  void setUpFrameByFrame() {
    player->setUseTimeLineForAnimation(false);
    player->AnimationTimeSpinBox->setValue(1000);
    player->setGraph(dataSet);
    addSizeMapping();
  }
  void addSizeMapping() {
    MorphingConfigurationWidget *settings = player->morphingConfigurationWidget();
    settings->kindComboBox()->setCurrentText("Size");
    settings->addMorphingConfigurationWidget();
  }
  float width(unsigned int node) {
    return sizes->getNodeValue(tlp::node(node))[0];
  }

  dstest::Document document;
  tlp::Graph *dataSet = nullptr;
  tlp::SizeProperty *sizes = nullptr;
  std::unique_ptr<DynamicGraphController> player;
};

// Follows the frames an animation applies to the root's sizes and colours
// (each frame reaches observers as one batch) and calls onFrame after each.
class FrameWatch : public tlp::Observable {
public:
  FrameWatch(tlp::Graph *root, std::function<void()> onFrame)
      : sizes(root->getProperty<tlp::SizeProperty>("viewSize")),
        colors(root->getProperty<tlp::ColorProperty>("viewColor")), onFrame(std::move(onFrame)) {
    sizes->addObserver(this);
    colors->addObserver(this);
  }
  ~FrameWatch() override {
    sizes->removeObserver(this);
    colors->removeObserver(this);
  }
  int frames = 0;

protected:
  void treatEvents(const std::vector<tlp::Event> &) override {
    ++frames;
    if (onFrame)
      onFrame();
  }

private:
  tlp::SizeProperty *sizes;
  tlp::ColorProperty *colors;
  std::function<void()> onFrame;
};

// Runs an action once, from the event loop, after the first frame an
// animation applied: while the step that applied it still runs.
struct AtFirstFrame {
  AtFirstFrame(tlp::Graph *root, std::function<void()> action)
      : watch(root, [this, action]() {
          if (watch.frames == 1)
            QMetaObject::invokeMethod(QCoreApplication::instance(), action, Qt::QueuedConnection);
        }) {}
  FrameWatch watch;
};

// Counts the times the event loop of the test's thread went to sleep,
// waiting for an event.
struct SleepCounter {
  QSignalSpy sleeps{QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock};
  int count() const {
    return sleeps.count();
  }
};

class CountedInput : public InputTimestamp {
public:
  explicit CountedInput(unsigned int count) : count(count) {}
  unsigned int getTimestampNumber() const override {
    return count;
  }
  unsigned int count;
};

} // namespace

TEST(TimeStampSlider, SignalsTellMovesAndChanges) {
  TimeStampSlider slider;
  CountedInput input(4);
  QSignalSpy changed(&slider, SIGNAL(timeStampChanged(unsigned int)));
  QSignalSpy moved(&slider, SIGNAL(timeStampMoved(unsigned int)));
  slider.setInput(&input);
  EXPECT_EQ(slider.getSlider()->maximum(), 3);
  EXPECT_EQ(changed.count(), 0);

  EXPECT_FALSE(slider.havePreviousTimestamp());
  EXPECT_EQ(slider.switchToNextTimestamp(), 1);
  slider.switchToLastTimestamp();
  EXPECT_FALSE(slider.haveNextTimestamp());
  EXPECT_EQ(slider.switchToNextTimestamp(), 3);
  ASSERT_EQ(changed.count(), 2);
  EXPECT_EQ(changed.at(1).at(0).toUInt(), 3u);
  EXPECT_EQ(moved.count(), 0);

  // A drag announces every position and changes the time point on release.
  changed.clear();
  slider.getSlider()->setSliderDown(true);
  slider.getSlider()->setSliderPosition(1);
  slider.getSlider()->setSliderPosition(0);
  EXPECT_EQ(moved.count(), 2);
  EXPECT_EQ(changed.count(), 0);
  slider.getSlider()->setSliderDown(false);
  ASSERT_EQ(changed.count(), 1);
  EXPECT_EQ(changed.at(0).at(0).toUInt(), 0u);

  slider.setInput(nullptr);
  EXPECT_EQ(slider.getSlider()->maximum(), 0);
}

TEST_F(Player, WithoutGraphTheWholePlayerIsDisabled) {
  EXPECT_FALSE(player->isEnabled());
  EXPECT_EQ(player->windowTitle(), "Data Player");
  player->setUseTimeLineForAnimation(false);
  player->setGraph(dataSet);
  EXPECT_TRUE(player->isEnabled());
  EXPECT_EQ(player->currentPropertyNameLabel->text(), "t1");
  EXPECT_EQ(player->slider->getSlider()->maximum(), 2);
  player->setGraph(nullptr);
  EXPECT_FALSE(player->isEnabled());
  EXPECT_EQ(player->currentPropertyNameLabel->text(), "");
  EXPECT_EQ(player->morphingConfigurationWidget(), nullptr);

  // A data set without time points: nothing to show, nothing animated.
  tlp::Graph *empty = document.dataSets->addSubGraph("empty");
  empty->addNode(tlp::node(0));
  empty->getLocalProperty<tlp::IntegerProperty>("count");
  player->setGraph(empty);
  addSizeMapping();
  player->play();
  player->goForward();
  EXPECT_EQ(player->currentPropertyNameLabel->text(), "");
  EXPECT_EQ(player->slider->value(), 0);
  EXPECT_EQ(width(0), 1);
}

TEST_F(Player, EveryButtonAndSizeBoxShowsWhatItDoes) {
  player->setGraph(dataSet);
  addSizeMapping();
  EXPECT_EQ(vvtest::undescribedButtons(player.get()), "");
  const QList<QDoubleSpinBox *> sizeBoxes = player->findChildren<QDoubleSpinBox *>();
  ASSERT_EQ(sizeBoxes.size(), 2);
  for (QDoubleSpinBox *box : sizeBoxes)
    EXPECT_FALSE(box->toolTip().isEmpty());
}

TEST_F(Player, FrameByFrameStepsMorphTowardsTheMappedSizes) {
  setUpFrameByFrame();
  // Local ranges: node i goes 0 .. 20 (i + 1); "t2" is the middle: 30.
  player->goForward();
  EXPECT_EQ(player->slider->value(), 1);
  // 25 frames, the last at t = 24/25: one frame short of the mapped size.
  EXPECT_NEAR(width(2), 1 + (30 - 1) * 24.0 / 25, 1e-3);
  player->goForward();
  EXPECT_NEAR(width(0), 28.84 + (50 - 28.84) * 24.0 / 25, 1e-2);
  player->goForward(); // beyond the last: nothing
  EXPECT_EQ(player->slider->value(), 2);
  player->goBackward();
  player->goBackward();
  EXPECT_EQ(player->slider->value(), 0);
  EXPECT_LT(width(3), 12);
  // The label names the time point shown.
  EXPECT_EQ(player->currentPropertyNameLabel->text(), "t1");

  // Global range over "t10": 20 .. 80; node 0 maps to 10, node 3 to 50.
  player->globalMinMaxRadioButton->setChecked(true);
  player->goLastTimestamp();
  EXPECT_LT(width(0), 12);
  EXPECT_GT(width(3), 45);
}

TEST_F(Player, UnderOneSecondNothingMoves) {
  setUpFrameByFrame();
  player->AnimationTimeSpinBox->setValue(999);
  player->goForward();
  EXPECT_EQ(width(1), 1);
  // Without mappings nothing moves either.
  player->setGraph(dataSet);
  player->AnimationTimeSpinBox->setValue(1000);
  player->goForward();
  EXPECT_EQ(width(1), 1);
}

TEST_F(Player, PlayRunsToTheLastTimePointAndStopGoesBackToTheFirst) {
  setUpFrameByFrame();
  player->play();
  EXPECT_FALSE(player->isPlaying());
  EXPECT_EQ(player->slider->value(), 2);
  EXPECT_TRUE(player->goForwardPushButton->isEnabled());
  // At the last time point a second play ends at once.
  player->play();
  EXPECT_EQ(player->slider->value(), 2);
  player->stop();
  EXPECT_EQ(player->slider->value(), 0);
}

TEST_F(Player, OnTheTimeLineStepsTakeTheirTimeAndPauseOrStopAfterTheStep) {
  player->AnimationTimeSpinBox->setValue(1000);
  player->setGraph(dataSet); // plays time point 0 on the time line (1 s)
  addSizeMapping();
  // The step's frames come from the time line's timer: the event loop
  // sleeps while the step waits for them.
  {
    SleepCounter loop;
    std::vector<int> sleepsAtFrame;
    FrameWatch frames(document.root.get(),
                      [&sleepsAtFrame, &loop]() { sleepsAtFrame.push_back(loop.count()); });
    player->goForward();
    ASSERT_FALSE(sleepsAtFrame.empty());
    EXPECT_GT(sleepsAtFrame.back(), 0);
  }
  // The time line ends exactly at t = 1: the mapped size.
  EXPECT_NEAR(width(2), 30, 1e-3);

  // Stop during play: the step in progress ends, then back to time point 0.
  player->goFirstTimestamp();
  {
    bool stopped = false;
    bool buttonsWhilePlaying = true;
    FrameWatch frames(document.root.get(), [&]() {
      if (stopped || !player->isPlaying())
        return;
      stopped = true;
      buttonsWhilePlaying = player->goForwardPushButton->isEnabled();
      player->stop();
    });
    player->play();
    EXPECT_TRUE(stopped);
    EXPECT_FALSE(buttonsWhilePlaying);
  }
  EXPECT_FALSE(player->isPlaying());
  EXPECT_EQ(player->slider->value(), 0);
  EXPECT_NEAR(width(2), 10, 1e-3);

  // Play during play pauses after the step in progress.
  {
    bool paused = false;
    FrameWatch frames(document.root.get(), [&]() {
      if (paused || !player->isPlaying())
        return;
      paused = true;
      player->play();
    });
    player->play();
    EXPECT_TRUE(paused);
  }
  EXPECT_FALSE(player->isPlaying());
  EXPECT_EQ(player->slider->value(), 1);
  EXPECT_TRUE(player->playButton->isEnabled());
}

// A step of 3 s cut short: its animation ends before reaching the mapped
// values.
TEST_F(Player, ChangingTheDataSetOrClosingThePlayerEndsTheAnimationAtOnce) {
  player->AnimationTimeSpinBox->setValue(1000);
  player->setGraph(dataSet);
  addSizeMapping();
  player->AnimationTimeSpinBox->setValue(3000);
  {
    AtFirstFrame change(document.root.get(), [this]() { player->setGraph(nullptr); });
    player->goForward();
  }
  EXPECT_EQ(player->getGraph(), nullptr);
  EXPECT_LT(width(2), 29);
  // The data set can go now: nothing refers to it any more.
  document.dataSets->delSubGraph(dataSet);
  EXPECT_TRUE(vvtest::settle());

  // Closing the player while it plays.
  tlp::Graph *other = document.dataSets->addSubGraph("other");
  tlp::DoubleProperty *a = other->getLocalProperty<tlp::DoubleProperty>("a");
  tlp::DoubleProperty *b = other->getLocalProperty<tlp::DoubleProperty>("b");
  other->addNode(tlp::node(0));
  a->setNodeValue(tlp::node(0), 1);
  b->setNodeValue(tlp::node(0), 2);
  DynamicGraphController *closing = new DynamicGraphController();
  closing->AnimationTimeSpinBox->setValue(1000);
  closing->setGraph(other);
  closing->morphingConfigurationWidget()->addMorphingConfigurationWidget();
  closing->AnimationTimeSpinBox->setValue(3000);
  QPointer<DynamicGraphController> watch(closing);
  AtFirstFrame close(document.root.get(), [closing]() { delete closing; });
  closing->play();
  EXPECT_TRUE(watch.isNull());
  // The animation went with the player, long before its 75 frames.
  EXPECT_LT(close.watch.frames, 75);
}

TEST_F(Player, ClosingItsWindowDuringAStepLeavesNothingBehind) {
  // Host windows delete themselves on close; the step's event loop deletes
  // the window with the player and its slider while they are in use.
  const std::vector<std::pair<const char *, void (DynamicGraphController::*)()>> actions = {
      {"play", &DynamicGraphController::play},
      {"goForward", &DynamicGraphController::goForward},
      {"goBackward", &DynamicGraphController::goBackward}};
  for (const auto &action : actions) {
    SCOPED_TRACE(action.first);
    QWidget *window = new QWidget();
    window->setAttribute(Qt::WA_DeleteOnClose);
    DynamicGraphController *closing = new DynamicGraphController(window);
    closing->setUseTimeLineForAnimation(false);
    closing->AnimationTimeSpinBox->setValue(1000);
    closing->setGraph(dataSet);
    closing->morphingConfigurationWidget()->addMorphingConfigurationWidget();
    closing->goForward(); // a time point on either side
    closing->setUseTimeLineForAnimation(true);
    closing->AnimationTimeSpinBox->setValue(3000);
    window->show();
    QPointer<QWidget> watch(window);
    AtFirstFrame close(document.root.get(), [watch]() {
      if (watch)
        watch->close();
    });
    (closing->*action.second)();
    EXPECT_TRUE(watch.isNull());
  }
}

TEST_F(Player, TheLabelNamesTheTimePointShownDuringAndAfterPlay) {
  setUpFrameByFrame();
  const QStringList names = {"t1", "t2", "t10"};
  player->setUseTimeLineForAnimation(true);
  player->show();
  {
    int looks = 0;
    QStringList wrong;
    // Looked at on every frame of the play.
    FrameWatch frames(document.root.get(), [&]() {
      ++looks;
      const QString shown = player->currentPropertyNameLabel->text();
      const QString expected = names.value(player->slider->value());
      if (shown != expected)
        wrong << shown + " at " + expected;
    });
    player->play();
    EXPECT_GT(looks, 0);
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join(", ").toStdString();
  }
  EXPECT_EQ(player->currentPropertyNameLabel->text(), "t10");

  // The steps and stop, frame by frame.
  player->setUseTimeLineForAnimation(false);
  player->goBackward();
  EXPECT_EQ(player->currentPropertyNameLabel->text(), "t2");
  player->goLastTimestamp();
  EXPECT_EQ(player->currentPropertyNameLabel->text(), "t10");
  player->stop();
  EXPECT_EQ(player->currentPropertyNameLabel->text(), "t1");
}

TEST_F(Player, SimpleModeHidesTheAnimationProperties) {
  player->show();
  player->switchToSimpleMode();
  EXPECT_FALSE(player->animationPropertiesExpandableGroupBox->isVisible());
  player->switchToAdvancedMode();
  EXPECT_TRUE(player->animationPropertiesExpandableGroupBox->isVisible());
}
