// Long work on the one worker thread: the "SBML" import reads its file there
// (its progress moves and "Cancel" answers while libSBML reads), and a job
// the user gave up keeps Tulip's observers held until it has ended, then
// lets them hear on the GUI thread.
#include "BlockingLayout.h"
#include "LayoutOnCopy.h"
#include "RunProbes.h"
#include "TestSupport.h"
#include "WorkerThread.h"

#include <QDir>
#include <QFile>
#include <QTextStream>
#include <QTimer>

#include <tulip/Graph.h>
#include <tulip/ImportModule.h>
#include <tulip/LayoutProperty.h>
#include <tulip/Observable.h>
#include <tulip/SimplePluginProgress.h>
#include <tulip/TlpTools.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <thread>

using vvtest::BlockingLayout;
using vvtest::Every;
using vvtest::RecordingProgress;

namespace {

// An SBML model of `count` species and as many reactions (two reactants,
// two products, notes), large enough for libSBML to take a while.
QString largeModel(int count) {
  const QString path = QDir(vvtest::tempDir()).filePath(QString("large_%1.xml").arg(count));
  if (QFile::exists(path))
    return path;
  QFile file(path);
  file.open(QIODevice::WriteOnly | QIODevice::Text);
  QTextStream out(&file);
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<sbml xmlns=\"http://www.sbml.org/sbml/level2/version4\" level=\"2\" version=\"4\">\n"
      << "<model id=\"large\"><listOfCompartments><compartment id=\"c\"/></listOfCompartments>\n"
      << "<listOfSpecies>\n";
  for (int i = 0; i < count; ++i)
    out << "<species id=\"s" << i << "\" name=\"compound " << i << "\" compartment=\"c\"/>\n";
  out << "</listOfSpecies><listOfReactions>\n";
  for (int i = 0; i < count; ++i)
    out << "<reaction id=\"r" << i << "\" reversible=\"false\"><notes><body "
        << "xmlns=\"http://www.w3.org/1999/xhtml\"><p>SUBSYSTEM: pathway " << i % 50
        << "</p><p>GENE_ASSOCIATION: g" << i << " or h" << i << "</p></body></notes>"
        << "<listOfReactants><speciesReference species=\"s" << i << "\"/>"
        << "<speciesReference species=\"s" << (i + 1) % count << "\"/></listOfReactants>"
        << "<listOfProducts><speciesReference species=\"s" << (i + 2) % count << "\"/>"
        << "<speciesReference species=\"s" << (i + 3) % count << "\"/></listOfProducts>"
        << "</reaction>\n";
  out << "</listOfReactions></model></sbml>\n";
  return path;
}

// Notes where and when it hears, as an observer of Tulip's held events.
class HeldObserver : public tlp::Observable {
public:
  int heard = 0;
  bool offTheGuiThread = false;
  const std::thread::id gui = std::this_thread::get_id();
  void treatEvents(const std::vector<tlp::Event> &) override {
    ++heard;
    if (std::this_thread::get_id() != gui)
      offTheGuiThread = true;
  }
};

} // namespace

TEST(ModelReading, TheImportIsCancelledFromItsProgressWhileLibSbmlReads) {
  const QString file = largeModel(6000);
  const std::string reading = "Reading " + QFile::encodeName(file).toStdString() + " (";
  RecordingProgress progress;
  // "Cancel" as soon as the progress shows the reading going on: the GUI
  // thread hears from it while libSBML reads.
  Every canceller(5, [&]() {
    if (progress.said(reading))
      progress.cancel();
  });
  std::unique_ptr<tlp::Graph> graph(tlp::newGraph());
  tlp::DataSet parameters;
  parameters.set("file::filename", QFile::encodeName(file).toStdString());
  EXPECT_EQ(nullptr, tlp::importGraph("SBML", parameters, &progress, graph.get()));
  canceller.timer.stop();

  EXPECT_TRUE(progress.said(reading));
  EXPECT_EQ(tlp::TLP_CANCEL, progress.state());
  EXPECT_EQ("The import was cancelled.", progress.getError());
  // Nothing of the model reached the graph.
  EXPECT_TRUE(graph->isEmpty());
  EXPECT_TRUE(graph->subGraphs().empty());
  EXPECT_FALSE(graph->existLocalProperty("id"));
  ASSERT_TRUE(BlockingLayout::releaseAndWait());
}

TEST(ModelReading, TheProgressOfAnImportMovesWhileLibSbmlReads) {
  const QString file = largeModel(6000);
  const std::string reading = "Reading " + QFile::encodeName(file).toStdString() + " (";
  RecordingProgress progress;
  std::unique_ptr<tlp::Graph> graph(tlp::newGraph());
  tlp::DataSet parameters;
  parameters.set("file::filename", QFile::encodeName(file).toStdString());
  ASSERT_NE(nullptr, tlp::importGraph("SBML", parameters, &progress, graph.get()))
      << progress.getError();
  EXPECT_TRUE(progress.said(reading));
  EXPECT_EQ(12000u, graph->numberOfNodes());
  EXPECT_EQ(50u, graph->subGraphs().size());
}

TEST(WorkerThread, AJobGivenUpHoldsTheObserversUntilItEndsAndTheyHearOnTheGuiThread) {
  BlockingLayout::reset();
  std::unique_ptr<tlp::Graph> graph(tlp::newGraph());
  std::vector<tlp::node> nodes;
  graph->addNodes(5, nodes);
  tlp::LayoutProperty *layout = graph->getLocalProperty<tlp::LayoutProperty>("viewLayout");
  HeldObserver observer;
  layout->addObserver(&observer);
  const unsigned int holdsBefore = tlp::Observable::observersHoldCounter();

  RecordingProgress progress;
  Every canceller(5, [&]() {
    if (BlockingLayout::blocked())
      progress.cancel();
  });
  vvplatform::LayoutRunResult run =
      vvplatform::runLayoutOnCopy(graph.get(), BlockingLayout::NAME, layout, nullptr, &progress);
  canceller.timer.stop();
  EXPECT_EQ(vvplatform::LayoutRunEnd::Cancelled, run.end);
  EXPECT_FALSE(run.positionsApplied);
  ASSERT_TRUE(BlockingLayout::blocked());

  // The GUI thread goes on; its changes wait while the job runs (Tulip's
  // own hold around the plug-in, on the worker, is one more).
  layout->setNodeValue(nodes[0], tlp::Coord(1, 2, 3));
  EXPECT_GT(tlp::Observable::observersHoldCounter(), holdsBefore);
  EXPECT_EQ(0, observer.heard);

  ASSERT_TRUE(BlockingLayout::releaseAndWait());
  EXPECT_EQ(holdsBefore, tlp::Observable::observersHoldCounter());
  EXPECT_GE(observer.heard, 1);
  EXPECT_FALSE(observer.offTheGuiThread);
  // The late result was dropped.
  EXPECT_EQ(tlp::Coord(1, 2, 3), layout->getNodeValue(nodes[0]));
  EXPECT_EQ(tlp::Coord(0, 0, 0), layout->getNodeValue(nodes[1]));
  layout->removeObserver(&observer);
}

TEST(WorkerThread, ARunIsActiveWhileTheGuiThreadWaitsAndCancelAllEndsIt) {
  BlockingLayout::reset();
  std::unique_ptr<tlp::Graph> graph(tlp::newGraph());
  std::vector<tlp::node> nodes;
  graph->addNodes(3, nodes);
  tlp::LayoutProperty *layout = graph->getLocalProperty<tlp::LayoutProperty>("viewLayout");
  RecordingProgress progress;
  bool activeDuringRun = false;
  Every canceller(5, [&]() {
    if (BlockingLayout::blocked() && progress.state() == tlp::TLP_CONTINUE) {
      activeDuringRun = vvplatform::ActiveRun::any();
      vvplatform::ActiveRun::cancelAll();
    }
  });
  EXPECT_FALSE(vvplatform::ActiveRun::any());
  vvplatform::LayoutRunResult run =
      vvplatform::runLayoutOnCopy(graph.get(), BlockingLayout::NAME, layout, nullptr, &progress);
  EXPECT_TRUE(activeDuringRun);
  EXPECT_FALSE(vvplatform::ActiveRun::any());
  EXPECT_EQ(vvplatform::LayoutRunEnd::Cancelled, run.end) << run.error;
  EXPECT_EQ(tlp::TLP_CANCEL, progress.state());
  EXPECT_TRUE(progress.said(vvplatform::LAYOUT_CANCELLED_KEPT));
  ASSERT_TRUE(BlockingLayout::releaseAndWait());
}
