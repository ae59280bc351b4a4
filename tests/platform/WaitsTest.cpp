// The tests' waits on a condition (tests/common): each one ends as soon as
// what it waits for came (a state, signals, a paint, an empty event queue),
// whether an event or another thread brought it, and gives up, saying so,
// once its limit passed.  A Tulip view is waited for where it draws.
#include "TestSupport.h"

#include <QCoreApplication>
#include <QGraphicsView>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <tulip/Graph.h>
#include <tulip/PluginLister.h>
#include <tulip/View.h>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

namespace {

// A short limit for the waits that must give up.
const int shortLimitMs = 300;

// An event that posts the next one until `left` reaches 0.
class ChainLink : public QObject {
public:
  int left = 0;
  int handled = 0;

protected:
  bool event(QEvent *event) override {
    if (event->type() != QEvent::User)
      return QObject::event(event);
    ++handled;
    if (--left > 0)
      QCoreApplication::postEvent(this, new QEvent(QEvent::User));
    return true;
  }
};

} // namespace

TEST(Waits, WaitForEndsWhenWhatBringsTheConditionCame) {
  struct Case {
    const char *name;
    // Starts what makes the flag true (never, for the case that must give up).
    std::function<void(std::atomic<bool> &, std::thread &)> start;
    bool holds;
  };
  const std::vector<Case> cases = {
      {"already true", [](std::atomic<bool> &flag, std::thread &) { flag = true; }, true},
      {"a queued call",
       [](std::atomic<bool> &flag, std::thread &) {
         QMetaObject::invokeMethod(
             QCoreApplication::instance(), [&flag]() { flag = true; }, Qt::QueuedConnection);
       },
       true},
      {"a timer",
       [](std::atomic<bool> &flag, std::thread &) {
         QTimer::singleShot(20, [&flag]() { flag = true; });
       },
       true},
      {"another thread, with no event",
       [](std::atomic<bool> &flag, std::thread &worker) {
         worker = std::thread([&flag]() { flag = true; });
       },
       true},
      {"nothing", [](std::atomic<bool> &, std::thread &) {}, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    std::atomic<bool> flag(false);
    std::thread worker;
    c.start(flag, worker);
    EXPECT_EQ(vvtest::waitFor([&flag]() { return flag.load(); }, c.holds ? vvtest::WAIT_LIMIT_MS
                                                                          : shortLimitMs),
              c.holds);
    if (worker.joinable())
      worker.join();
  }
}

TEST(Waits, WaitForCarriesOutDeferredDeletions) {
  QPointer<QObject> doomed(new QObject);
  doomed->deleteLater();
  EXPECT_TRUE(vvtest::waitFor([&doomed]() { return doomed.isNull(); }));
}

TEST(Waits, WaitForSignalsCountsThem) {
  QTimer timer;
  QSignalSpy ticks(&timer, &QTimer::timeout);
  timer.start(5);
  EXPECT_TRUE(vvtest::waitForSignals(ticks, 3));
  EXPECT_GE(ticks.count(), 3);
  timer.stop();
  const int seen = ticks.count();
  EXPECT_FALSE(vvtest::waitForSignals(ticks, seen + 1, shortLimitMs));
}

TEST(Waits, SettleHandlesEveryPendingEventAndWhatTheyPost) {
  ChainLink chain;
  chain.left = 50;
  QCoreApplication::postEvent(&chain, new QEvent(QEvent::User));
  QPointer<QObject> doomed(new QObject);
  doomed->deleteLater();
  bool queued = false;
  QMetaObject::invokeMethod(
      &chain, [&queued]() { queued = true; }, Qt::QueuedConnection);
  ASSERT_TRUE(vvtest::settle());
  EXPECT_EQ(chain.handled, 50);
  EXPECT_TRUE(doomed.isNull());
  EXPECT_TRUE(queued);
}

TEST(Waits, SettleGivesUpWhileEventsKeepComing) {
  QTimer busy;
  busy.start(0);
  EXPECT_FALSE(vvtest::settle(shortLimitMs));
  busy.stop();
  EXPECT_TRUE(vvtest::settle());
}

TEST(Waits, PaintsOfAWidgetAndOfTheWidgetsInsideItAreCounted) {
  QWidget window;
  auto *layout = new QVBoxLayout(&window);
  auto *label = new QLabel("drawn");
  layout->addWidget(label);
  window.resize(200, 100);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

  EXPECT_TRUE(vvtest::waitForPaint(&window));
  vvtest::PaintCounter paints(&window);
  label->setText("drawn again");
  EXPECT_TRUE(paints.waitForMore(0));

  // A widget that is not shown never paints.
  QWidget hidden;
  EXPECT_FALSE(vvtest::waitForPaint(&hidden, shortLimitMs));
  vvtest::PaintCounter none(&hidden);
  EXPECT_FALSE(none.waitForMore(0, shortLimitMs));
}

TEST(Waits, ATulipViewIsWaitedForWhereItDrawsItsScene) {
  std::unique_ptr<tlp::Graph> graph(tlp::newGraph());
  graph->addNodes(3);
  std::unique_ptr<tlp::View> view(
      tlp::PluginLister::getPluginObject<tlp::View>("Node Link Diagram view", nullptr));
  ASSERT_NE(view, nullptr);
  view->setupUi();
  view->setGraph(graph.get());
  // Not shown yet: no paint comes.
  EXPECT_FALSE(vvtest::waitForPaint(view.get(), shortLimitMs));
  view->graphicsView()->resize(200, 150);
  view->graphicsView()->show();
  EXPECT_TRUE(vvtest::waitForPaint(view.get()));
  EXPECT_FALSE(vvtest::waitForPaint(static_cast<tlp::View *>(nullptr), shortLimitMs));
}
