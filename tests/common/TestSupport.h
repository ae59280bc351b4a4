#ifndef VV_TEST_SUPPORT_H
#define VV_TEST_SUPPORT_H

#include <QImage>
#include <QString>
#include <functional>
#include <string>

class QWidget;

// Helpers every test binary shares: where things are, plug-in loading and
// small checks on rendered pictures.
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

// Processes events for the given time (milliseconds), then returns.
void processEventsFor(int ms);

// Processes events until the predicate holds or the time-out (ms) passes.
template <typename Pred>
bool waitFor(Pred pred, int timeoutMs = 5000);

bool waitForImpl(const std::function<bool()> &pred, int timeoutMs);
template <typename Pred>
bool waitFor(Pred pred, int timeoutMs) {
  return waitForImpl(std::function<bool()>(pred), timeoutMs);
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
