#ifndef VV_TEST_SUPPORT_H
#define VV_TEST_SUPPORT_H

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <string>

class QEvent;
class QSignalSpy;
class QWidget;

namespace tlp {
class View;
}

// Helpers every test binary shares: where things are, plug-in loading, small
// checks on rendered pictures, and the waits on a condition (a state, a
// signal, a paint) with which tests wait for what they need.
namespace vvtest {

// Folder of the real SBML models (../shared/data/sbml beside the checkout,
// or $VV_SHARED_DIR/data/sbml).
QString sbmlDir();
QString sbmlFile(const QString &name);

// Models that live in the repository: the small ones written for the tests
// (tests/common/models) and the one shipped with the application
// (resources/models).
QString fixtureModel(const QString &name);
QString shippedModel(const QString &name = "central_metabolism.xml");
// A model by its file name: a test fixture, else a shipped model, else one
// of the real models.
QString modelFile(const QString &name);

// True when the real model is there; otherwise the text a skipped test
// gives.
bool hasRealModel(const QString &name);
std::string realModelMissing(const QString &name);

// Folder the build puts every plug-in in ($VV_PLUGIN_DIR when set).
QString pluginDir();

// Loads one of our deliverables ("VelmoraViz-3.3.1" or "docview") from the
// plug-in folder; true when Tulip loaded it (or it was loaded before).
bool loadDeliverable(const std::string &baseName);

// A fresh temporary folder that lives until the test binary ends.
QString tempDir();

// Number of pixels that differ from the picture's most common colour.
int nonBackgroundPixels(const QImage &image);

// The buttons inside the widget (the widget itself included) that show
// neither a text nor a picture that loads, or that have no tool tip, each as
// its object name (or class name) and what it lacks, joined by "; " (empty
// when every button is described).  The scroll buttons Qt makes for tab
// bars are left aside.
std::string undescribedButtons(QWidget *widget);

// How long a wait gives its condition before the test fails.  Generous: it
// is reached only when the condition never comes, and a loaded machine (the
// sanitizers, parallel builds and tests on one display) can take many
// seconds for what takes milliseconds alone.
const int WAIT_LIMIT_MS = 60000;

// Processes events until the condition holds or the limit (ms) passes;
// whether it held.  Deferred deletions are carried out on the way.
template <typename Pred>
bool waitFor(Pred pred, int limitMs = WAIT_LIMIT_MS);

// Processes events until the spy has recorded at least count signals.
bool waitForSignals(QSignalSpy &spy, int count = 1, int limitMs = WAIT_LIMIT_MS);

// Processes the events already posted, those they post in turn and the
// deferred deletions, until no event is pending (timers not yet due are
// not waited for); false when events still came when the limit passed.
bool settle(int limitMs = WAIT_LIMIT_MS);

// Asks the widget to repaint and processes events until it (or a widget
// inside it) has painted since the call and that paint is over.
bool waitForPaint(QWidget *widget, int limitMs = WAIT_LIMIT_MS);
// The same for a Tulip view: the viewport of its graphics view, where the
// view draws its scene.
bool waitForPaint(tlp::View *view, int limitMs = WAIT_LIMIT_MS);

// Counts the paints of a widget and of the widgets inside it, from its
// making on: tests wait on the count to know that a change was drawn.
class PaintCounter : public QObject {
public:
  explicit PaintCounter(QWidget *widget);
  ~PaintCounter() override;
  // Paints over (handled) since the counter was made.
  int count() const {
    return paints;
  }
  // Waits until more than `seen` paints are over.
  bool waitForMore(int seen, int limitMs = WAIT_LIMIT_MS) const;

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  QPointer<QWidget> widget;
  int paints = 0;
};

bool waitForImpl(const std::function<bool()> &pred, int limitMs);
template <typename Pred>
bool waitFor(Pred pred, int limitMs) {
  return waitForImpl(std::function<bool()>(pred), limitMs);
}

} // namespace vvtest

// Skips the running test, with a message, when a real model is absent (a
// checkout with nothing beside it): such a test is never the only one of a
// behaviour.
#define VV_SKIP_WITHOUT_REAL_MODEL(name)                                                           \
  do {                                                                                             \
    if (!vvtest::hasRealModel(name))                                                               \
      GTEST_SKIP() << vvtest::realModelMissing(name);                                              \
  } while (false)

#endif
