// Animation and morphing of node sizes and colours, and the mappings of
// normalised data values that feed them.
#include "ColorScaleWidget.h"
#include "GraphMorphing.h"
#include "GraphPropertyMapping.h"
#include "MinMaxComputationStrategy.h"
#include "MorphingConfigurationWidget.h"
#include "SimpleAnimationDecorator.h"
#include "TimeLineAnimationDecorator.h"

#include "DialogAnswerer.h"
#include "TestSupport.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <tulip/ColorProperty.h>
#include <tulip/ColorScaleConfigDialog.h>
#include <tulip/DoubleProperty.h>
#include <tulip/Graph.h>
#include <tulip/SizeProperty.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Counts the frames applied and the batches observers receive.
class CountingAnimation : public AbstractAnimation {
public:
  std::vector<unsigned int> frames;
  // Called after each frame (the animation may be gone once it returned).
  std::function<void(unsigned int)> onFrame;
  // The frame is recorded before the callback runs, and the callback stays the last statement, so
  // no member is touched after a call that may have led to the animation's deletion.
  void animate(unsigned int frame) override {
    frames.push_back(frame);
    if (onFrame)
      onFrame(frame);
  }
};

// Counts the times the event loop of the test's thread went to sleep,
// waiting for an event.
struct SleepCounter {
  // The spy attaches to the event dispatcher of the thread that constructs it, so the application
  // must already exist. The dispatcher emits aboutToBlock just before it waits; a loop that merely
  // polls adds nothing to the count.
  QSignalSpy sleeps{QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock};
  int count() const {
    return sleeps.count();
  }
};

// Counts calls, not events: however many changes one delivery carries, it adds 1.
class BatchCounter : public tlp::Observable {
public:
  int batches = 0;
  void treatEvents(const std::vector<tlp::Event> &) override {
    ++batches;
  }
};

// Start and end values for two nodes. The graph is declared first because endSizes and endColors
// are built on it and have to be destroyed before it. sizes and colors are plain pointers to
// properties that belong to the graph.
struct MorphingFixture {
  std::unique_ptr<tlp::Graph> graph{tlp::newGraph()};
  tlp::SizeProperty *sizes;
  tlp::ColorProperty *colors;
  tlp::SizeProperty endSizes{graph.get()};
  tlp::ColorProperty endColors{graph.get()};
  MorphingFixture() {
    // A new graph numbers its nodes from 0, which is why the tests can address them as node(0) and
    // node(1).
    graph->addNodes(2);
    sizes = graph->getProperty<tlp::SizeProperty>("viewSize");
    colors = graph->getProperty<tlp::ColorProperty>("viewColor");
    sizes->setAllNodeValue(tlp::Size(10, 10, 10));
    colors->setAllNodeValue(tlp::Color(255, 0, 0, 255));
    endSizes.setAllNodeValue(tlp::Size(50, 50, 50));
    endColors.setAllNodeValue(tlp::Color(0, 0, 181, 255));
    // Node 1 departs from the defaults with a tiny change, red from 5 to 2 and the other channels
    // constant, to expose how fractions of a colour step are converted.
    colors->setNodeValue(tlp::node(1), tlp::Color(5, 5, 5, 255));
    endColors.setNodeValue(tlp::node(1), tlp::Color(2, 5, 5, 255));
  }
};

} // namespace

TEST(GraphMorphing, MovesSizesAndColoursFrameByFrame) {
  MorphingFixture f;
  GraphMorphing *morphing = new GraphMorphing(f.graph.get());
  morphing->addSizeMorphing(f.sizes, &f.endSizes, "viewSize");
  morphing->addColorMorphing(f.colors, &f.endColors, "viewColor");
  // A second morphing of the same name is ignored.
  tlp::SizeProperty other(f.graph.get());
  // Far from the real end size, so that a replaced morphing would show: halfway it would give 505
  // instead of 30.
  other.setAllNodeValue(tlp::Size(1000, 1000, 1000));
  morphing->addSizeMorphing(f.sizes, &other, "viewSize");
  // Later changes of the sources do not reach the morphing.
  f.endSizes.setAllNodeValue(tlp::Size(70, 70, 70));

  morphing->setFrameNumber(2);
  // Progress is the frame over the frame number, here 1/2. Size: 10 + 0.5 * 40 = 30. Red falls
  // from 255 to 127.5 and blue rises to 90.5; the expected 127 and 90 show that fractions are cut
  // off, not rounded up.
  morphing->animate(1); // t = 0.5
  EXPECT_EQ(f.sizes->getNodeValue(tlp::node(0)), tlp::Size(30, 30, 30));
  EXPECT_EQ(f.colors->getNodeValue(tlp::node(0)), tlp::Color(127, 0, 90, 255));

  morphing->setFrameNumber(3);
  morphing->animate(1); // t = 1/3, a channel going down by 3 from 5
  // Exact arithmetic would give 5 - 3/3 = 4. The expected 3 pins the floating-point result as it
  // is cut to an integer, so changing the precision or the rounding of the interpolation can break
  // this line.
  EXPECT_EQ(f.colors->getNodeValue(tlp::node(1)), tlp::Color(3, 5, 5, 255));
  morphing->animate(3); // t = 1
  EXPECT_EQ(f.colors->getNodeValue(tlp::node(0)), tlp::Color(0, 0, 181, 255));
  EXPECT_EQ(f.sizes->getNodeValue(tlp::node(0)), tlp::Size(50, 50, 50));

  // Each frame reaches observers as one batch.
  BatchCounter counter;
  // One counter watches both properties and is attached only now, so the single batch expected
  // below covers the sizes and the colours of one frame together, and none of the earlier frames.
  f.sizes->addObserver(&counter);
  f.colors->addObserver(&counter);
  morphing->animate(0);
  EXPECT_EQ(counter.batches, 1);
  // The property held 50 just before, so frame 0 can only give 10 if the morphing kept its own
  // start values instead of reading the current ones.
  EXPECT_EQ(f.sizes->getNodeValue(tlp::node(0)), tlp::Size(10, 10, 10));
  f.sizes->removeObserver(&counter);
  f.colors->removeObserver(&counter);

  // The decorator owns the morphing; the targets stay.
  delete new SimpleAnimationDecorator(morphing);
  EXPECT_TRUE(f.graph->existProperty("viewSize"));
}

TEST(AnimationDecorators, FrameCountsOfBothPlayers) {
  CountingAnimation *frames = new CountingAnimation;
  SimpleAnimationDecorator simple(frames);
  simple.setFrameNumber(50);
  simple.start();
  // Fatal on failure, because front() and back() below are undefined on an empty vector.
  ASSERT_EQ(frames->frames.size(), 50u);
  EXPECT_EQ(frames->frames.front(), 0u);
  // This player stops one short of the frame number, at 49 of 50, whereas the time line below does
  // reach its frame number.
  EXPECT_EQ(frames->frames.back(), 49u);

  // On a time line: 1 s at 25 frames per second ends exactly on frame 25,
  // its frames spread over the second by the timer, the event loop sleeping
  // between them rather than spinning.
  CountingAnimation *timed = new CountingAnimation;
  // Declared before the time line, as is the spy, so both outlive the animation whose callback
  // refers to them.
  std::vector<int> sleepsAtFrame;
  SleepCounter loop;
  timed->onFrame = [&sleepsAtFrame, &loop](unsigned int) { sleepsAtFrame.push_back(loop.count()); };
  TimeLineAnimationDecorator timeLine(timed);
  timeLine.setTime(1, 25);
  EXPECT_EQ(timed->getFrameNumber(), 25u);
  ASSERT_TRUE(timeLine.playAndWait());
  ASSERT_FALSE(timed->frames.empty());
  // Only the last frame is checked, not how many were delivered or which ones came between.
  EXPECT_EQ(timed->frames.back(), 25u);
  EXPECT_FALSE(timeLine.isRunning());
  // Both values are running totals, so their difference is the number of sleeps between the first
  // and the last frame; sleeps before the first frame do not count.
  EXPECT_GT(sleepsAtFrame.back(), sleepsAtFrame.front());

  // A duration of 0 applies no frame.
  CountingAnimation *none = new CountingAnimation;
  TimeLineAnimationDecorator empty(none);
  empty.setTime(0, 25);
  EXPECT_EQ(none->getFrameNumber(), 0u);
  empty.playAndWait();
  EXPECT_TRUE(none->frames.empty());
}

TEST(AnimationDecorators, TimeLineMorphingEndsOnTheEndValues) {
  MorphingFixture f;
  GraphMorphing *morphing = new GraphMorphing(f.graph.get());
  morphing->addSizeMorphing(f.sizes, &f.endSizes, "viewSize");
  morphing->addColorMorphing(f.colors, &f.endColors, "viewColor");
  TimeLineAnimationDecorator timeLine(morphing);
  timeLine.setTime(1, 25);
  EXPECT_EQ(morphing->getFrameNumber(), 25u);
  ASSERT_TRUE(timeLine.playAndWait());
  // The end values are met exactly because the last frame is 25 of 25, a progress of 1.
  EXPECT_EQ(f.sizes->getNodeValue(tlp::node(0)), tlp::Size(50, 50, 50));
  EXPECT_EQ(f.colors->getNodeValue(tlp::node(0)), tlp::Color(0, 0, 181, 255));
  EXPECT_EQ(f.colors->getNodeValue(tlp::node(1)), tlp::Color(2, 5, 5, 255));
}

TEST(AnimationDecorators, OwnerDestroyedWhilePlayingEndsTheWait) {
  CountingAnimation *frames = new CountingAnimation;
  TimeLineAnimationDecorator *timeLine = new TimeLineAnimationDecorator(frames);
  // 5 s at 25 frames per second make 125 frames, the bound used at the end of this test.
  timeLine->setTime(5, 25);
  // Its owner deletes the time line (and the animation with it) once the
  // animation is under way.
  std::vector<unsigned int> played;
  // The played frames live outside the animation, so they can still be read after it is deleted.
  // The pointer is captured by value.
  frames->onFrame = [&played, timeLine](unsigned int frame) {
    played.push_back(frame);
    // Equality, not "at least", posts the deletion once; a further frame played before it runs
    // must not post a second one. The call is queued so that the time line is deleted from the
    // event loop and not inside its own animate() call.
    if (played.size() == 3)
      QMetaObject::invokeMethod(
          QCoreApplication::instance(), [timeLine]() { delete timeLine; }, Qt::QueuedConnection);
  };
  // When this returns, both the time line and the animation are gone: only the returned value and
  // the local vector may be used from here on.
  EXPECT_FALSE(timeLine->playAndWait());
  // The wait ended with the time line, long before the animation's end.
  ASSERT_GE(played.size(), 3u);
  EXPECT_LT(played.back(), 125u);
}

TEST(ValueMappings, SizesAndColoursFromNormalisedValues) {
  std::unique_ptr<tlp::Graph> graph(tlp::newGraph());
  graph->addNodes(4);
  tlp::DoubleProperty values(graph.get());
  values.setNodeValue(tlp::node(0), 0);
  values.setNodeValue(tlp::node(1), 5);
  values.setNodeValue(tlp::node(2), 10);
  values.setNodeValue(tlp::node(3), 3);
  SimpleMinMaxStrategy range(0, 10);

  MorphingConfigurationWidget widget;
  tlp::SizeProperty sizes(graph.get());
  // The value 5 lies halfway in the range 0 to 10, so it maps to 10 + 0.5 * (50 - 10) = 30.
  velmoraviz::SizeMapping sizeMapping(&sizes, 10, 50);
  widget.performGraphMapping(graph.get(), &values, &range, &sizeMapping);
  EXPECT_EQ(sizes.getNodeValue(tlp::node(0)), tlp::Size(10, 10, 10));
  EXPECT_EQ(sizes.getNodeValue(tlp::node(1)), tlp::Size(30, 30, 30));
  EXPECT_EQ(sizes.getNodeValue(tlp::node(2)), tlp::Size(50, 50, 50));

  // Swapped bounds are allowed and reverse the mapping: the largest value gets the smallest size.
  velmoraviz::SizeMapping inverted(&sizes, 50, 10);
  widget.performGraphMapping(graph.get(), &values, &range, &inverted);
  EXPECT_EQ(sizes.getNodeValue(tlp::node(2)), tlp::Size(10, 10, 10));

  // Equal bounds normalise to 0.
  SimpleMinMaxStrategy flat(4, 4);
  widget.performGraphMapping(graph.get(), &values, &flat, &sizeMapping);
  EXPECT_EQ(sizes.getNodeValue(tlp::node(2)), tlp::Size(10, 10, 10));

  tlp::ColorScale scale(std::vector<tlp::Color>{tlp::Color(255, 0, 0, 255), tlp::Color(0, 0, 181, 255)});
  tlp::ColorProperty colors(graph.get());
  velmoraviz::ColorMapping colorMapping(&colors, &scale);
  widget.performGraphMapping(graph.get(), &values, &range, &colorMapping);
  EXPECT_EQ(colors.getNodeValue(tlp::node(0)), tlp::Color(255, 0, 0, 255));
  EXPECT_EQ(colors.getNodeValue(tlp::node(2)), tlp::Color(0, 0, 181, 255));
}

TEST(MorphingConfigurationWidget, BuildsTheAnimationOfTheAddedSettings) {
  std::unique_ptr<tlp::Graph> graph(tlp::newGraph());
  graph->addNodes(3);
  graph->getProperty<tlp::SizeProperty>("viewSize")->setAllNodeValue(tlp::Size(1, 1, 1));
  graph->getProperty<tlp::ColorProperty>("viewColor")->setAllNodeValue(tlp::Color(9, 9, 9, 255));
  tlp::DoubleProperty values(graph.get());
  for (unsigned int i = 0; i < 3; ++i)
    values.setNodeValue(tlp::node(i), i);
  SimpleMinMaxStrategy range(0, 2);

  MorphingConfigurationWidget widget;
  // No settings: an empty animation that changes nothing.
  std::unique_ptr<GraphMorphing> empty(widget.generateAnimation(graph.get(), &values, &range));
  empty->setFrameNumber(1);
  // Frame 1 of 1 is the end of the animation, where a morphing would have shown its full effect.
  empty->animate(1);
  EXPECT_EQ(graph->getProperty<tlp::SizeProperty>("viewSize")->getNodeValue(tlp::node(2)),
            tlp::Size(1, 1, 1));

  // "Size" twice (the second one's values are ignored), then "Color".
  QPushButton *add = widget.findChild<QPushButton *>();
  // findChild without a name returns the first push button it finds, so the test relies on that
  // being the one that adds a setting.
  ASSERT_NE(add, nullptr);
  add->click();
  add->click();
  widget.kindComboBox()->setCurrentIndex(1);
  add->click();
  ASSERT_EQ(widget.settings().size(), 3u);
  // The cast is unchecked. It holds because settings keep the order of the clicks and the first
  // two were made with the size kind selected.
  auto *second = static_cast<SizeMorphingConfigurationWidget *>(widget.settings()[1]);
  // Bounds clearly apart from 10 to 50: had the second setting been used, the sizes would lie
  // between 90 and 99.
  second->minimumSpinBox()->setValue(90);
  second->maximumSpinBox()->setValue(99);

  std::unique_ptr<GraphMorphing> morphing(widget.generateAnimation(graph.get(), &values, &range));
  EXPECT_TRUE(morphing->hasMorphing("viewSize"));
  EXPECT_TRUE(morphing->hasMorphing("viewColor"));
  morphing->setFrameNumber(4);
  morphing->animate(4);
  auto *sizes = graph->getProperty<tlp::SizeProperty>("viewSize");
  auto *colors = graph->getProperty<tlp::ColorProperty>("viewColor");
  // The values 0, 1 and 2 over the range 0 to 2 normalise to 0, 0.5 and 1, giving 10, 30 and 50
  // from the first setting, whose bounds were left as created.
  EXPECT_EQ(sizes->getNodeValue(tlp::node(0)), tlp::Size(10, 10, 10));
  EXPECT_EQ(sizes->getNodeValue(tlp::node(1)), tlp::Size(30, 30, 30));
  EXPECT_EQ(sizes->getNodeValue(tlp::node(2)), tlp::Size(50, 50, 50));
  EXPECT_EQ(colors->getNodeValue(tlp::node(0)), tlp::Color(255, 0, 0, 255));
  EXPECT_EQ(colors->getNodeValue(tlp::node(2)), tlp::Color(0, 0, 181, 255));
}

TEST(ColorMorphingConfigurationWidget, ReleasingTheMouseOnTheScaleEditsIt) {
  ColorMorphingConfigurationWidget widget;
  widget.resize(200, 80);
  widget.show();
  // Accept the dialog with a one-colour scale once it is up.
  vvtest::DialogAnswerer dialogs;
  // Registered before the mouse release, since the release brings up the dialog and the edited
  // scale is expected as soon as it returns.
  dialogs.expect<tlp::ColorScaleConfigDialog>([](tlp::ColorScaleConfigDialog *dialog) {
    dialog->setColorScale(tlp::ColorScale(std::vector<tlp::Color>{tlp::Color(0, 255, 0, 255)}, false));
    // Called through the base class, where accept() is public whatever access the derived dialog
    // gives it.
    static_cast<QDialog *>(dialog)->accept();
  });
  QTest::mouseRelease(widget.colorScaleWidget(), Qt::LeftButton);
  // A scale of one colour has that colour at each position, so one sample is enough.
  EXPECT_EQ(widget.colorScale().getColorAtPos(0.5), tlp::Color(0, 255, 0, 255));
}

TEST(ColorScaleWidget, PaintsBandsOfANonGradientScale) {
  tlp::ColorScale scale(
      std::vector<tlp::Color>{tlp::Color(255, 0, 0), tlp::Color(0, 255, 0), tlp::Color(0, 0, 255)},
      false);
  ColorScaleWidget widget;
  widget.setColorScale(&scale);
  widget.resize(100, 50);
  EXPECT_EQ(widget.minimumSizeHint(), QSize(100, 50));
  QImage image = widget.grab().toImage();
  // Three bands share a width of 100, about 33 pixels each, so 15, 50 and 85 fall well inside
  // them, away from the edges where a pixel's colour could depend on rounding.
  EXPECT_EQ(QColor(image.pixel(15, 25)), QColor(255, 0, 0));
  EXPECT_EQ(QColor(image.pixel(50, 25)), QColor(0, 255, 0));
  EXPECT_EQ(QColor(image.pixel(85, 25)), QColor(0, 0, 255));
  // Black is none of the scale's colours: the corner belongs to the outline, not to the first
  // band.
  EXPECT_EQ(QColor(image.pixel(0, 0)), QColor(0, 0, 0));
  widget.setOrientation(Qt::Vertical);
  EXPECT_EQ(widget.minimumSizeHint(), QSize(50, 100));
}
