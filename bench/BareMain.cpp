// velmoraviz-bench-bare: the bare Tulip side of the benchmark's child
// processes, a plain Tulip program built on Tulip's and Qt's libraries only.
//
//   velmoraviz-bench-bare startup
//       Tulip and its plug-ins loaded and an empty main window shown; reports
//       "startup" once the window is drawn and nothing is left to do.
//   velmoraviz-bench-bare road MODEL STYLING SETTINGS
//       the same, then the model read by libSBML into a plain graph, styled
//       (STYLING: bare::Styling::toString), laid out by FM^3, overlap removal
//       and packing and drawn in one "Node Link Diagram view" (SETTINGS: the
//       view's settings in Tulip's DataSet text); reports "road", the time from
//       the start of the reading to the end of the first draw, and "peak_kb",
//       the process's peak memory then.
//
// The results are lines on the standard output (bench::report).
#include "BareTulip.h"
#include "BenchSupport.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>
#include <QThread>
#include <QTimer>
#include <QToolBar>

#include <tulip/DataSet.h>
#include <tulip/Graph.h>
#include <tulip/LayoutProperty.h>
#include <tulip/TlpQtTools.h>
#include <tulip/TlpTools.h>
#include <tulip/View.h>

#include <cstdio>
#include <iostream>
#include <sstream>
#include <unistd.h>

namespace {

int usage() {
  std::cerr << "usage: velmoraviz-bench-bare startup | road MODEL STYLING SETTINGS" << std::endl;
  return 2;
}

// Ends the process at once: what a child measures is over, and its tear-down
// is no part of it.
void finish(int status) {
  std::fflush(stdout);
  std::fflush(stderr);
  _exit(status);
}

bool road(QMdiArea *workspace, const std::string &model, const std::string &stylingText,
          const std::string &settingsText) {
  bare::Styling styling;
  if (!bare::Styling::fromString(stylingText, styling)) {
    std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " unreadable styling" << std::endl;
    return false;
  }
  tlp::DataSet settings;
  std::istringstream settingsIn(settingsText);
  if (!settingsText.empty() && !tlp::DataSet::read(settingsIn, settings)) {
    std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " unreadable view settings"
              << std::endl;
    return false;
  }
  bench::PaintWatch drawn(bench::PaintWatch::Views);
  const bench::Clock::time_point start = bench::Clock::now();
  bare::Network network;
  if (!bare::importModel(model, network)) {
    std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " libSBML reads no model in " << model
              << std::endl;
    return false;
  }
  bare::style(network, styling);
  tlp::LayoutProperty *layout = network.graph->getProperty<tlp::LayoutProperty>("viewLayout");
  if (!bare::fm3Road(network.graph, layout))
    return false;
  if (bare::openNodeLinkView(network.graph, settings, workspace,
                             bare::newWindowGeometry(workspace)) == nullptr)
    return false;
  bool settled = false;
  const bench::Clock::time_point end = drawn.settle(600000, &settled);
  if (!settled || drawn.paintsDone() == 0) {
    std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " the view was not drawn" << std::endl;
    return false;
  }
  bench::report("road", bench::secondsBetween(start, end));
  bench::report("peak_kb", bench::peakResidentKb());
  return true;
}

} // namespace

int main(int argc, char **argv) {
  if (argc < 2)
    return usage();
  const std::string mode = argv[1];
  if (!(mode == "startup" && argc == 2) && !(mode == "road" && argc == 5))
    return usage();
  // Debian's merged /usr makes Tulip look for its share folder in /share.
  if (qEnvironmentVariableIsEmpty("TLP_DIR"))
    qputenv("TLP_DIR", "/usr/lib/x86_64-linux-gnu/");
  QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  bench::PaintWatch shown(bench::PaintWatch::AnyWidget);
  tlp::initTulipLib();
  tlp::initTulipSoftware();

  QMainWindow window;
  auto *workspace = new QMdiArea();
  window.setCentralWidget(workspace);
  window.menuBar()->addMenu(QObject::tr("&File"));
  window.addToolBar(QObject::tr("Main tool bar"));
  window.resize(1200, 800);
  window.show();

  std::function<void()> started;
  started = [&]() {
    // Only in the application's own event loop: a start-up that processes
    // events on its way is not over yet.
    if (QThread::currentThread()->loopLevel() < 1) {
      QTimer::singleShot(0, started);
      return;
    }
    bool settled = false;
    const bench::Clock::time_point idle = shown.settle(600000, &settled);
    if (!settled)
      finish(1);
    bench::report("startup", bench::secondsSinceLaunch(idle));
    if (mode == "road" && !road(workspace, argv[2], argv[3], argv[4]))
      finish(1);
    finish(0);
  };
  QTimer::singleShot(0, started);
  return app.exec();
}
