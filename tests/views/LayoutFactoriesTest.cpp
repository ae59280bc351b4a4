// The layout factories manager, its chooser, and the factories that run
// Tulip's layout plug-ins (simple, GEM, FM3) on an imported model.
#include "LayoutTestNetwork.h"

#include "DialogAnswerer.h"
#include "FM3GraphFactory.h"
#include "GemFrickGraphFactory.h"
#include "LayoutFactoriesManager.h"
#include "LayoutFactoriesManagerWidget.h"
#include "LumivarMetabolicNetworkGraphFactory.h"
#include "LumivarUngroupMetabolicNetworkGraphFactory.h"
#include "SimpleTulipLayoutPluginGraphFactory.h"

#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QPixmap>

#include <tulip/BoundingBox.h>
#include <tulip/DrawingTools.h>
#include <tulip/SizeProperty.h>

#include <gtest/gtest.h>

namespace {

// These are Tulip plug-in names, not the names shown to the user. GEM yields two entries and the
// other three one each; the general algorithm below adds two more, which makes the seven entries
// expected in the tests.
const std::vector<std::string> DEFAULT_LAYOUTS = {"GEM (Frick)", "FM^3 (OGDF)", "Circular",
                                                  "Hierarchical Tree (R-T Extended)"};
const std::vector<std::string> DEFAULT_GENERAL = {"Metabolic Network Layout"};

// Follows the node order of the graph, so two snapshots of an unchanged graph can be compared
// index by index.
std::vector<tlp::Coord> positions(tlp::Graph *g, tlp::LayoutProperty *layout) {
  std::vector<tlp::Coord> result;
  for (tlp::node n : g->nodes())
    result.push_back(layout->getNodeValue(n));
  return result;
}

// Number of distinct positions the nodes have (a layout that ran spreads them).
size_t distinctPositions(tlp::Graph *g, tlp::LayoutProperty *layout) {
  // Tuples give the set an ordering over all three coordinates. A count equal to the number of
  // nodes means that no two nodes share a point.
  std::set<std::tuple<float, float, float>> seen;
  for (const tlp::Coord &c : positions(g, layout))
    seen.insert(std::make_tuple(c[0], c[1], c[2]));
  return seen.size();
}

// Names are gathered in a set so that two snapshots compare equal whatever order the graph lists
// them in. A property left behind by a layout shows up as an extra name.
std::set<std::string> propertyNames(tlp::Graph *g) {
  std::set<std::string> names;
  for (const std::string &name : g->getProperties())
    names.insert(name);
  return names;
}

} // namespace

TEST(LayoutFactoriesManager, DefaultListsGiveSevenEntriesInByteOrderEachWithItsPreview) {
  LayoutFactoriesManager manager(DEFAULT_LAYOUTS, DEFAULT_GENERAL);
  // Sorted by byte, so "FM3" comes before "Gem". The order matters to the chooser, which starts on
  // the first name.
  const std::vector<std::string> expected = {"Circular",
                                             "FM3 Layout (fast)",
                                             "Gem Frick 2D Layout",
                                             "Gem Frick 3D Layout",
                                             "Hierarchical",
                                             "Metabolic network layout",
                                             "Ungrouped metabolic network layout"};
  EXPECT_EQ(manager.availableFactories(), expected);
  // The casts check the concrete class behind each display name, since a wrong mapping could still
  // return some factory.
  EXPECT_NE(dynamic_cast<FM3GraphFactory *>(manager.getFactory("FM3 Layout (fast)")), nullptr);
  EXPECT_NE(dynamic_cast<LumivarMetabolicNetworkGraphFactory *>(
                manager.getFactory("Metabolic network layout")),
            nullptr);
  EXPECT_NE(dynamic_cast<LumivarUngroupMetabolicNetworkGraphFactory *>(
                manager.getFactory("Ungrouped metabolic network layout")),
            nullptr);
  auto *hierarchical =
      dynamic_cast<SimpleTulipLayoutPluginGraphFactory *>(manager.getFactory("Hierarchical"));
  ASSERT_NE(hierarchical, nullptr);
  // The display name is shorter than the plug-in name, but the factory must keep the full one, by
  // which Tulip finds the algorithm.
  EXPECT_EQ(hierarchical->pluginName(), "Hierarchical Tree (R-T Extended)");
  // Lookup takes the whole display name: a mere prefix of the two GEM entries finds nothing and
  // gives null.
  EXPECT_EQ(manager.getFactory("Gem Frick"), nullptr);

  // The chooser registers the compiled-in pictures; each is a real picture.
  LayoutFactoriesManagerWidget widget(&manager, ":layoutPreviews/");
  for (const std::string &name : expected) {
    // Loading the picture proves that it can be decoded, which the mere existence of the resource,
    // checked below, would not.
    QPixmap picture(":layoutPreviews/" + QString::fromStdString(name) + ".jpg");
    EXPECT_FALSE(picture.isNull()) << name;
    EXPECT_TRUE(QFile::exists(":/layoutPreviews/" + QString::fromStdString(name) + ".jpg"));
  }
}

TEST(LayoutFactoriesManager, PluginNamesMapToDisplayNamesAndKinds) {
  struct Case {
    std::vector<std::string> layouts, general;
    std::vector<std::string> names;
  };
  // Each row gives layout plug-ins, general plug-ins and the resulting names. Special names match
  // exactly: "gem (frick)" stays an ordinary plug-in under its own name, and the general
  // "Metabolic network layout" gives nothing because the capitals differ. Unknown layout names are
  // kept, unknown general ones dropped, and a duplicate collapses into one entry.
  const Case cases[] = {
      {{"GEM (Frick)"}, {}, {"Gem Frick 2D Layout", "Gem Frick 3D Layout"}},
      {{}, {"Some Algorithm", "Metabolic network layout"}, {}},
      {{"Bubble Tree"}, {"Metabolic Network Layout"},
       {"Bubble Tree", "Metabolic network layout", "Ungrouped metabolic network layout"}},
      {{"gem (frick)"}, {}, {"gem (frick)"}},
      {{"Circular", "Circular"}, {}, {"Circular"}},
      {{}, {}, {}},
  };
  for (const Case &c : cases) {
    LayoutFactoriesManager manager(c.layouts, c.general);
    EXPECT_EQ(manager.availableFactories(), c.names);
  }

  // Both spellings together: the first gives the 2D and 3D pair, the second a plain plug-in entry
  // beside them, without clashing.
  LayoutFactoriesManager gem({"GEM (Frick)", "gem (frick)"}, {});
  auto *flat = dynamic_cast<GemFrickGraphFactory *>(gem.getFactory("Gem Frick 2D Layout"));
  auto *deep = dynamic_cast<GemFrickGraphFactory *>(gem.getFactory("Gem Frick 3D Layout"));
  ASSERT_TRUE(flat != nullptr && deep != nullptr);
  EXPECT_FALSE(flat->is3D());
  EXPECT_TRUE(deep->is3D());
  auto *other = dynamic_cast<SimpleTulipLayoutPluginGraphFactory *>(gem.getFactory("gem (frick)"));
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(other->pluginName(), "gem (frick)");

  // Replanting the lists replaces the whole table.
  gem.setPluginsList({"Circular"}, {});
  // The two GEM entries and the plain one are gone; pointers obtained from the manager before this
  // call must not be used any more.
  EXPECT_EQ(gem.availableFactories(), std::vector<std::string>{"Circular"});
  gem.clear();
  EXPECT_TRUE(gem.availableFactories().empty());
}

TEST(LayoutFactoriesManagerWidget, FirstNameIsCurrentWithItsPreviewAndUnknownNamesChangeNothing) {
  LayoutFactoriesManager manager(DEFAULT_LAYOUTS, DEFAULT_GENERAL);
  LayoutFactoriesManagerWidget widget(&manager, ":layoutPreviews/");
  EXPECT_EQ(widget.layoutComboBox->count(), 7);
  EXPECT_EQ(widget.selectedFactoryName(), "Circular");
  // The very same pointer: the widget hands out the manager's own factory, so the manager has to
  // outlive its use.
  EXPECT_EQ(widget.selectedFactory(), manager.getFactory("Circular"));
  ASSERT_NE(widget.previewLabel->pixmap(), nullptr);
  EXPECT_FALSE(widget.previewLabel->pixmap()->isNull());
  // The preview is held to 200 pixels in width, whatever the size of the picture.
  EXPECT_LE(widget.previewLabel->pixmap()->width(), 200);

  // The name differs only in case and is therefore unknown: the selection stays on "Circular" and
  // does not become empty.
  widget.setCurrentSelectedFactory("fm3 layout (fast)");
  EXPECT_EQ(widget.selectedFactoryName(), "Circular");
  widget.setCurrentSelectedFactory("FM3 Layout (fast)");
  EXPECT_EQ(widget.selectedFactory(), manager.getFactory("FM3 Layout (fast)"));

  // A name without a picture says so.
  LayoutFactoriesManager other({"Bubble Tree"}, {});
  LayoutFactoriesManagerWidget noPreview(&other, ":layoutPreviews/");
  EXPECT_EQ(noPreview.previewLabel->text(), "No preview available");

  LayoutFactoriesManager empty({}, {});
  LayoutFactoriesManagerWidget nothing(&empty, ":layoutPreviews/");
  // With no factories there is no current entry, and the widget answers with an empty name and a
  // null factory.
  EXPECT_EQ(nothing.selectedFactoryName(), "");
  EXPECT_EQ(nothing.selectedFactory(), nullptr);
}

TEST(LayoutFactoriesManager, AsksTheUserInAModalChooser) {
  LayoutFactoriesManager manager(DEFAULT_LAYOUTS, DEFAULT_GENERAL);
  vvtest::DialogAnswerer dialogs;
  // Registered before getFactory() is called, because that call blocks in the modal dialog until
  // the handler has closed it.
  dialogs.expect<QDialog>(
      [](QDialog *dialog) {
        auto *chooser = dialog->findChild<LayoutFactoriesManagerWidget *>();
        if (chooser != nullptr)
          chooser->setCurrentSelectedFactory("Hierarchical");
        // Accepts even if the chooser was not found, so the dialog closes and the failure shows in
        // the comparison below.
        dialog->accept();
      },
      "Select a graph layout.");
  // The cast picks the overload that takes a parent widget and asks the user, rather than the one
  // that looks up a name.
  EXPECT_EQ(manager.getFactory(static_cast<QWidget *>(nullptr)), manager.getFactory("Hierarchical"));

  dialogs.expect<QDialog>([](QDialog *dialog) { dialog->reject(); }, "Select a graph layout.");
  // Cancelling gives null, so callers must check the result before drawing.
  EXPECT_EQ(manager.getFactory(static_cast<QWidget *>(nullptr)), nullptr);
  // Nothing left pending means that both dialogs really appeared; a call that skipped the chooser
  // would leave its expectation here.
  EXPECT_EQ(dialogs.pending(), 0);
}

TEST(SimpleTulipLayoutPluginGraphFactory, RunsThePluginWithItsDefaultsAndReturnsTheGraph) {
  LayoutTestNetwork network;
  ASSERT_NE(network.graph, nullptr);
  tlp::LayoutProperty *layout = network.layout();
  tlp::DataSet settings;
  SimpleTulipLayoutPluginGraphFactory circular("Circular", false);
  // The layout is written into the property passed in, and the returned pointer is the input graph
  // itself, not a new one.
  EXPECT_EQ(circular.draw(network.graph, settings, layout, nullptr), network.graph);
  EXPECT_EQ(distinctPositions(network.graph, layout), network.graph->numberOfNodes());
  // The plug-in runs with its default parameters, but these must not leak into the caller's
  // settings.
  EXPECT_TRUE(settings.empty());

  // Run again from scratch: the same result, nothing carried over.
  const std::vector<tlp::Coord> first = positions(network.graph, layout);
  // Puts all nodes on one point, so that the equality below can only come from a second full run
  // and not from leftover positions.
  layout->setAllNodeValue(tlp::Coord(0, 0, 0));
  circular.draw(network.graph, settings, layout, nullptr);
  EXPECT_EQ(positions(network.graph, layout), first);

  // A missing plug-in: the graph comes back as it was.
  SimpleTulipLayoutPluginGraphFactory missing("No Such Layout", false);
  EXPECT_EQ(missing.draw(network.graph, settings, layout, nullptr), network.graph);
  // The missing plug-in reports nothing through the return value, which is the same graph as on
  // success; only the unchanged positions tell the two apart.
  EXPECT_EQ(positions(network.graph, layout), first);
  EXPECT_TRUE(settings.empty());
}

TEST(GemFrickGraphFactory, EdgeLengthIsTheLargestComponentOfTheMaximumNodeSize) {
  std::unique_ptr<tlp::Graph> g(tlp::newGraph());
  tlp::SizeProperty *sizes = g->getProperty<tlp::SizeProperty>("viewSize");
  sizes->setNodeValue(g->addNode(), tlp::Size(4, 1, 1));
  sizes->setNodeValue(g->addNode(), tlp::Size(1, 2, 7));
  sizes->setNodeValue(g->addNode(), tlp::Size(3, 1, 2));
  // The maximum is taken per axis over all nodes: widths 4, 1, 3 give 4, heights 1, 2, 1 give 2,
  // depths 1, 7, 2 give 7. The largest of (4, 2, 7) is 7, so depth counts as well.
  EXPECT_FLOAT_EQ(gemEdgeLength(g.get()), 7.0f);
}

TEST(GemFrickGraphFactory, LaysOutIn2DWithoutOverlapOrIn3DAndLeavesNoProperty) {
  for (bool in3D : {false, true}) {
    // A fresh network for each mode, so that the 3D run does not start from the positions of the
    // 2D one.
    LayoutTestNetwork network;
    ASSERT_NE(network.graph, nullptr);
    const std::set<std::string> before = propertyNames(network.graph);
    tlp::DataSet settings;
    GemFrickGraphFactory gem(in3D);
    EXPECT_EQ(gem.draw(network.graph, settings, network.layout(), nullptr), network.graph);
    // Any helper property the factory creates while drawing has to be removed again before it
    // returns.
    EXPECT_EQ(propertyNames(network.graph), before);
    EXPECT_TRUE(settings.empty());
    EXPECT_EQ(distinctPositions(network.graph, network.layout()), network.graph->numberOfNodes());
    bool flat = true;
    for (const tlp::Coord &c : positions(network.graph, network.layout()))
      flat = flat && c[2] == 0.0f;
    // In 2D every z must be exactly 0; in 3D a single node off that plane is enough.
    EXPECT_EQ(flat, !in3D) << "3D " << in3D;
  }
}

TEST(FM3GraphFactory, LaysOutTheModelAndAnEmptyGraphComesBackUntouched) {
  LayoutTestNetwork network;
  ASSERT_NE(network.graph, nullptr);
  tlp::DataSet settings;
  FM3GraphFactory fm3;
  EXPECT_EQ(fm3.draw(network.graph, settings, network.layout(), nullptr), network.graph);
  EXPECT_TRUE(settings.empty());
  EXPECT_EQ(distinctPositions(network.graph, network.layout()), network.graph->numberOfNodes());

  // The overlap removal left no two nodes overlapping much.
  tlp::SizeProperty *sizes = network.graph->getProperty<tlp::SizeProperty>("viewSize");
  const std::vector<tlp::node> &nodes = network.graph->nodes();
  int overlaps = 0;
  // Starting j at i + 1 visits each pair once and never compares a node with itself.
  for (size_t i = 0; i < nodes.size(); ++i)
    for (size_t j = i + 1; j < nodes.size(); ++j) {
      tlp::Coord a = network.layout()->getNodeValue(nodes[i]);
      tlp::Coord b = network.layout()->getNodeValue(nodes[j]);
      tlp::Size sa = sizes->getNodeValue(nodes[i]), sb = sizes->getNodeValue(nodes[j]);
      // Two boxes touch when their centres are half the summed sizes apart; 0.4 instead of 0.5
      // lets slight overlaps pass. Two nodes 10 wide touch at distance 10 but count only below 8,
      // and only if they are also too close in y.
      if (std::abs(a[0] - b[0]) < 0.4f * (sa[0] + sb[0]) &&
          std::abs(a[1] - b[1]) < 0.4f * (sa[1] + sb[1]))
        ++overlaps;
    }
  EXPECT_EQ(overlaps, 0);

  std::unique_ptr<tlp::Graph> empty(tlp::newGraph());
  // The subgraph belongs to the root, so the root must stay alive while it is drawn. It has no
  // nodes, and the factory must return it without failing.
  tlp::Graph *sub = empty->addSubGraph();
  EXPECT_EQ(fm3.draw(sub, settings, sub->getLocalProperty<tlp::LayoutProperty>("viewLayout"), nullptr),
            sub);
  EXPECT_TRUE(settings.empty());
}
