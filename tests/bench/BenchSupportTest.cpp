// The benchmark's instruments: what it counts as overlapping nodes, the
// styling it hands its bare child process, when it takes a view as drawn and
// how it answers the dialogs of our road.
#include "BareTulip.h"
#include "BenchSupport.h"
#include "TestSupport.h"

#include <QApplication>
#include <QFileDialog>
#include <QMainWindow>
#include <QMdiArea>
#include <QTemporaryFile>
#include <QWizard>
#include <QWizardPage>

#include <tulip/Graph.h>
#include <tulip/LayoutProperty.h>
#include <tulip/SizeProperty.h>
#include <tulip/StringProperty.h>
#include <tulip/View.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A node's box given by its centre, not its corner: x 3 with width 2 spans 2 to 4.
struct Placed {
  double x, y, width, height;
};

// One layout with its expected measures. Overlaps are counted per pair of nodes, so three boxes on
// one spot give 3, and boxes that merely share a side give 0.
struct CheckCase {
  const char *name;
  std::vector<Placed> nodes;
  unsigned int overlaps;
  double width, height;
};

} // namespace

TEST(BenchLayoutCheck, CountsOverlappingBoxesAndMeasuresTheirExtent) {
  // The extent runs between the outer edges of the boxes, not between their centres. In "wide and
  // flat" the boxes span -4 to 4, 3 to 7 and 19.5 to 20.5, which makes the width 20.5 + 4 = 24.5,
  // and only the first two overlap.
  const std::vector<CheckCase> cases = {
      {"apart", {{0, 0, 2, 2}, {3, 0, 2, 2}}, 0, 5, 2},
      {"touching sides", {{0, 0, 2, 2}, {2, 0, 2, 2}}, 0, 4, 2},
      {"overlapping", {{0, 0, 2, 2}, {1.5, 0.5, 2, 2}}, 1, 3.5, 2.5},
      {"overlapping in x only", {{0, 0, 2, 2}, {1, 3, 2, 2}}, 0, 3, 5},
      {"one inside another", {{0, 0, 10, 10}, {1, 1, 1, 1}}, 1, 10, 10},
      {"three on one spot", {{0, 0, 1, 1}, {0, 0, 1, 1}, {0, 0, 1, 1}}, 3, 1, 1},
      {"wide and flat", {{0, 0, 8, 1}, {5, 0, 4, 1}, {20, 0, 1, 1}}, 1, 24.5, 1},
  };
  for (const CheckCase &c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<tlp::Graph> graph(tlp::newGraph());
    tlp::LayoutProperty *layout = graph->getProperty<tlp::LayoutProperty>("viewLayout");
    tlp::SizeProperty *sizes = graph->getProperty<tlp::SizeProperty>("viewSize");
    for (const Placed &p : c.nodes) {
      tlp::node n = graph->addNode();
      layout->setNodeValue(n, tlp::Coord(p.x, p.y, 0));
      sizes->setNodeValue(n, tlp::Size(p.width, p.height, 1));
    }
    const bare::LayoutCheck check = bare::checkLayout(graph.get(), layout);
    EXPECT_EQ(check.overlaps, c.overlaps);
    EXPECT_DOUBLE_EQ(check.width, c.width);
    EXPECT_DOUBLE_EQ(check.height, c.height);
  }
}

TEST(BenchFm3Road, LeavesNoOverlapAndItsResultInTheLayout) {
  std::unique_ptr<tlp::Graph> graph(tlp::newGraph());
  std::vector<tlp::node> nodes;
  graph->addNodes(40, nodes);
  // The modulo closes the first 20 nodes into a ring (19 links back to 0) and hangs each of the
  // other 20 on it by one edge: 20 links to 1, 39 to 0.
  for (size_t i = 0; i < nodes.size(); ++i)
    graph->addEdge(nodes[i], nodes[(i + 1) % 20]);
  graph->getProperty<tlp::SizeProperty>("viewSize")->setAllNodeValue(tlp::Size(3, 3, 1));
  tlp::LayoutProperty *layout = graph->getProperty<tlp::LayoutProperty>("viewLayout");
  ASSERT_TRUE(bare::fm3Road(graph.get(), layout));
  const bare::LayoutCheck check = bare::checkLayout(graph.get(), layout);
  EXPECT_EQ(check.overlaps, 0u);
  // Nodes all piled on one point would measure exactly 3 by 3, so a larger extent shows that
  // positions were written to this layout.
  EXPECT_GT(check.width, 3);
  EXPECT_GT(check.height, 3);
}

TEST(BenchStyling, ReadsBackWhatItWritesAndRefusesTheRest) {
  // Nearly every field gets a value of its own, so that two fields swapped between writing and
  // reading would show. The fractional sizes are exact in binary, which lets the comparisons below
  // use plain equality.
  bare::Styling styling;
  styling.compound = {tlp::Color(1, 2, 3, 4), tlp::Color(5, 6, 7, 8), 14, tlp::Size(1.5, 2.5, 0.5)};
  styling.reaction = {tlp::Color(9, 10, 11, 12), tlp::Color(13, 14, 15, 16), 0, tlp::Size(3, 1, 1)};
  styling.reversibleReaction = {tlp::Color(200, 100, 50, 255), tlp::Color(0, 0, 0, 0), 2,
                                tlp::Size(0.25, 0.75, 1)};
  styling.substrate = {tlp::Color(212, 58, 58, 255), 0, 1};
  styling.product = {tlp::Color(66, 231, 66, 255), 0, 50};
  styling.reversibleSubstrate = {tlp::Color(1, 1, 1, 1), 50, 50};
  styling.reversibleProduct = {tlp::Color(2, 2, 2, 2), 50, 0};
  styling.edgeSize = tlp::Size(0.125, 0.125, 0.5);
  styling.sourceAnchorSize = tlp::Size(1, 2, 3);
  styling.targetAnchorSize = tlp::Size(4, 5, 6);
  styling.labelPosition = 3;
  styling.labels = false;

  bare::Styling read;
  ASSERT_TRUE(bare::Styling::fromString(styling.toString(), read));
  // Equal texts alone would not reveal a field that toString leaves out, hence the direct
  // comparisons of single fields that follow.
  EXPECT_EQ(read.toString(), styling.toString());
  EXPECT_EQ(read.compound.color, styling.compound.color);
  EXPECT_EQ(read.reversibleReaction.size, styling.reversibleReaction.size);
  EXPECT_EQ(read.product.targetShape, 50);
  EXPECT_EQ(read.targetAnchorSize, styling.targetAnchorSize);
  EXPECT_EQ(read.labelPosition, 3);
  EXPECT_FALSE(read.labels);

  const std::string text = styling.toString();
  // The rejected texts are an empty one, one with too few values, one cut off halfway and one with
  // a letter before its first number.
  for (const std::string &bad : {std::string(), std::string("1 2 3"), text.substr(0, text.size() / 2),
                                 std::string("a") + text}) {
    SCOPED_TRACE(bad);
    bare::Styling untouched;
    // A marker value: a refused text must leave the caller's styling as it was.
    untouched.labelPosition = 7;
    EXPECT_FALSE(bare::Styling::fromString(bad, untouched));
    EXPECT_EQ(untouched.labelPosition, 7);
  }
}

TEST(BenchPaintWatch, TakesTulipsViewAsDrawnOnceItsPaintIsOver) {
  QMainWindow window;
  auto *workspace = new QMdiArea();
  window.setCentralWidget(workspace);
  window.resize(800, 600);
  window.show();
  // The window's own first paints are no view's.
  bench::PaintWatch(bench::PaintWatch::AnyWidget).settle(60000);

  {
    // A watch limited to views has to settle even when no view exists, and must not count paints
    // of the plain window.
    bench::PaintWatch views(bench::PaintWatch::Views);
    bool settled = false;
    views.settle(60000, &settled);
    EXPECT_TRUE(settled);
    EXPECT_EQ(views.paintsDone(), 0) << "nothing drawn, no view paint";
  }

  std::unique_ptr<tlp::Graph> graph(tlp::newGraph());
  std::vector<tlp::node> nodes;
  graph->addNodes(10, nodes);
  tlp::LayoutProperty *layout = graph->getProperty<tlp::LayoutProperty>("viewLayout");
  for (size_t i = 0; i < nodes.size(); ++i) {
    layout->setNodeValue(nodes[i], tlp::Coord(i * 2.0f, 0, 0));
    graph->getProperty<tlp::StringProperty>("viewLabel")->setNodeValue(nodes[i], "node");
  }
  // The watch starts before the view is opened, so that the view's first paint cannot be missed.
  bench::PaintWatch views(bench::PaintWatch::Views);
  const bench::Clock::time_point asked = bench::Clock::now();
  tlp::View *view = bare::openNodeLinkView(graph.get(), tlp::DataSet(), workspace,
                                           bare::newWindowGeometry(workspace));
  ASSERT_NE(view, nullptr);
  bool settled = false;
  const bench::Clock::time_point end = views.settle(60000, &settled);
  EXPECT_TRUE(settled);
  EXPECT_GT(views.paintsDone(), 0);
  // settle must return the moment the last paint finished, not the later moment at which it
  // concluded that no more would follow; otherwise the waiting would be counted as drawing time.
  EXPECT_TRUE(end == views.lastPaintDone()) << "the end is the end of the view's paint";
  EXPECT_TRUE(end > asked);
  // The view is closed while the graph and the workspace it uses are still alive.
  bare::closeNodeLinkView(view);
}

TEST(BenchModalDriver, ChoosesTheFileAndAnswersTheWizard) {
  QTemporaryFile file;
  // Opening creates the file on disk and gives it its name, which is empty until then.
  ASSERT_TRUE(file.open());
  {
    // The driver must exist before the dialog opens, because getOpenFileName blocks in its own
    // event loop until something answers it.
    bench::ModalDriver driver(bench::ModalDriver::Finish, file.fileName());
    EXPECT_FALSE(driver.fileChosen());
    // Qt's own dialog is made of widgets within this process, which a native dialog would not be.
    const QString chosen = QFileDialog::getOpenFileName(nullptr, "Open", QString(), QString(),
                                                        nullptr, QFileDialog::DontUseNativeDialog);
    EXPECT_EQ(chosen, file.fileName());
    EXPECT_TRUE(driver.fileChosen());
  }
  struct Case {
    bench::ModalDriver::WizardAnswer answer;
    int result;
  };
  // Each answer gets a fresh driver and wizard, so the expected count of answered wizards is 1 in
  // both rounds.
  for (const Case &c : {Case{bench::ModalDriver::Finish, QDialog::Accepted},
                        Case{bench::ModalDriver::Cancel, QDialog::Rejected}}) {
    SCOPED_TRACE(c.answer == bench::ModalDriver::Finish ? "Finish" : "Cancel");
    bench::ModalDriver driver(c.answer);
    QWizard wizard;
    int validated = 0;
    // Counts validations. QWizard validates the current page on Finish but not on Cancel, so the
    // counter tells a real press of Finish from a dialog that was merely closed with the accepted
    // result.
    struct Page : QWizardPage {
      int *validated;
      bool validatePage() override {
        ++*validated;
        return true;
      }
    };
    auto *page = new Page();
    page->validated = &validated;
    wizard.addPage(page);
    EXPECT_EQ(wizard.exec(), c.result);
    EXPECT_EQ(driver.wizardsAnswered(), 1);
    EXPECT_EQ(validated, c.answer == bench::ModalDriver::Finish ? 1 : 0);
  }
}
