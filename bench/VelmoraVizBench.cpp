// velmoraviz-bench: what a user waits for in Velmora Viz, step by step on one
// SBML model, against bare Tulip doing the same work.
//
//   velmoraviz-bench MODEL.xml [--repeats N] [--steps a,b,...] [--keep DIR]
//
// Every step runs both sides in turn, N times each (bare, ours, ours, bare,
// ...), and prints the median time of each side and the minimum, median and
// maximum of the N ratios ours / bare.  Steps whose work has no bare
// counterpart print their time alone, with the reason.  `--help` lists the
// steps.  Run it under a display (xvfb-run on a server).
#include "BareTulip.h"
#include "BenchSupport.h"

#include "CriticalMessage.h"
#include "DrawableNetworkImpl.h"
#include "FM3GraphFactory.h"
#include "GemFrickGraphFactory.h"
#include "HostMainWindow.h"
#include "InformationQuerrierWrapper.h"
#include "LumivarMetabolicNetworkGraphFactory.h"
#include "MetabolicNetworkGraphRoot.h"
#include "MetabolicScopesTreeWidget.h"
#include "MolecularCreator.h"
#include "ProjectFile.h"
#include "ScopeGraph.h"
#include "SimpleTulipLayoutPluginGraphFactory.h"
#include "VelmoraVizConstants.h"
#include "VelmoraVizController.h"
#include "VelmoraVizDockWidget.h"
#include "VelmoraVizViewManager.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <openbabel/mol.h>

#include <tulip/BooleanProperty.h>
#include <tulip/ColorProperty.h>
#include <tulip/DoubleProperty.h>
#include <tulip/Graph.h>
#include <tulip/IntegerProperty.h>
#include <tulip/LayoutProperty.h>
#include <tulip/PluginLibraryLoader.h>
#include <tulip/PluginLister.h>
#include <tulip/SimplePluginProgress.h>
#include <tulip/SizeProperty.h>
#include <tulip/StringProperty.h>
#include <tulip/TlpQtTools.h>
#include <tulip/TlpTools.h>
#include <tulip/View.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using bench::Clock;

int repeats = 3;
// Runs that failed: the program then ends with status 1.
int failures = 0;
std::string model;
QString workDir;

void fail(const std::string &what) {
  ++failures;
  std::cerr << "velmoraviz-bench: " << what << std::endl;
}

// ---------------------------------------------------------------- timing

double median(std::vector<double> values) {
  if (values.empty())
    return 0;
  std::sort(values.begin(), values.end());
  const size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// One side of a step: what is made ready before each run (not timed), the
// run, which returns the seconds it took (a run that ends with a drawing
// measures itself up to the end of that drawing), and what is cleared after.
struct Side {
  std::function<void()> setup;
  std::function<double()> run;
  std::function<void()> teardown;
};

// A run timed from its call to its return.
std::function<double()> timed(const std::function<void()> &work) {
  return [work]() {
    Clock::time_point start = Clock::now();
    work();
    return bench::secondsBetween(start, Clock::now());
  };
}

// A run timed from its call to the end of the last drawing of Tulip's views
// it caused.
std::function<double()> timedDrawn(const std::function<void()> &work) {
  return [work]() {
    bench::PaintWatch drawn(bench::PaintWatch::Views);
    Clock::time_point start = Clock::now();
    work();
    bool settled = false;
    Clock::time_point end = drawn.settle(600000, &settled);
    if (!settled || drawn.paintsDone() == 0)
      fail("a view was not drawn");
    return bench::secondsBetween(start, end);
  };
}

struct Times {
  std::vector<double> bare, ours;
};

double runSide(const Side &side) {
  if (side.setup)
    side.setup();
  double spent = side.run();
  if (side.teardown)
    side.teardown();
  return spent;
}

// Both sides in turn, so that a change in the machine's load meets both
// alike: bare first in even repeats, ours first in odd ones.
Times timePair(const Side &bare, const Side &ours) {
  Times times;
  for (int i = 0; i < repeats; ++i)
    for (int which = 0; which < 2; ++which) {
      const bool runOurs = (which == 0) == (i % 2 == 1);
      (runOurs ? times.ours : times.bare).push_back(runSide(runOurs ? ours : bare));
    }
  return times;
}

std::vector<double> timeAlone(const Side &side) {
  std::vector<double> times;
  for (int i = 0; i < repeats; ++i)
    times.push_back(runSide(side));
  return times;
}

const int LABEL_WIDTH = 72;

void header() {
  std::printf("model %s, %d run%s of each side in turn; times are medians, ratios ours/bare\n",
              model.c_str(), repeats, repeats > 1 ? "s" : "");
  std::printf("%-*s %10s %10s   %s\n", LABEL_WIDTH, "step", "bare", "ours",
              "ratio min / median / max");
  std::fflush(stdout);
}

// A time or a size, to four decimals below 10 (short steps on small models)
// and to one above.
std::string number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, std::abs(value) < 10 ? "%.4f" : "%.1f", value);
  return text;
}

// A same-work pair: the median of each side and the spread of the ratios.
void pairRow(const std::string &step, const Times &times, const std::string &unit = "s",
             double scale = 1) {
  std::vector<double> ratios;
  for (size_t i = 0; i < times.bare.size() && i < times.ours.size(); ++i)
    if (times.bare[i] > 0)
      ratios.push_back(times.ours[i] / times.bare[i]);
  std::sort(ratios.begin(), ratios.end());
  std::printf("%-*s %10s %10s   %4.2f / %4.2f / %4.2f  (%s)\n", LABEL_WIDTH, step.c_str(),
              number(median(times.bare) * scale).c_str(),
              number(median(times.ours) * scale).c_str(),
              ratios.empty() ? 0.0 : ratios.front(), median(ratios),
              ratios.empty() ? 0.0 : ratios.back(), unit.c_str());
  std::fflush(stdout);
}

// Work of ours alone: its median time (and spread), and why no ratio.
void timeRow(const std::string &step, const std::vector<double> &times,
             const std::string &whyNoRatio) {
  std::vector<double> sorted(times);
  std::sort(sorted.begin(), sorted.end());
  std::printf("%-*s %10s %10s   min %s, max %s  (s)\n", LABEL_WIDTH, step.c_str(), "-",
              number(median(sorted)).c_str(), number(sorted.empty() ? 0.0 : sorted.front()).c_str(),
              number(sorted.empty() ? 0.0 : sorted.back()).c_str());
  std::printf("    no ratio: %s\n", whyNoRatio.c_str());
  std::fflush(stdout);
}

void note(const std::string &text) {
  std::printf("    %s\n", text.c_str());
  std::fflush(stdout);
}

// Processes what a run left to do (deleted windows, redraws), untimed.
void settle() {
  bench::PaintWatch(bench::PaintWatch::AnyWidget).settle();
}

// ---------------------------------------------------------------- documents

// The "SBML" import plug-in into a document-like hierarchy.
struct Imported {
  std::unique_ptr<tlp::Graph> root{tlp::newGraph()};
  tlp::Graph *graph = nullptr;
  Imported() {
    tlp::DataSet parameters;
    parameters.set("file::filename", model);
    graph = tlp::importGraph("SBML", parameters, nullptr,
                             root->addSubGraph(ELEMENTSGRAPH)->addSubGraph("network"));
    if (graph == nullptr)
      fail("the \"SBML\" import failed");
  }
};

// A document in the host's own main window, driven by the controller as the
// application drives it.
struct Document {
  std::unique_ptr<HostMainWindow> window{new HostMainWindow()};
  VelmoraVizController *controller = nullptr;

  Document() {
    window->show();
    if (window->newDocument())
      controller = dynamic_cast<VelmoraVizController *>(window->documentController());
    if (controller == nullptr)
      fail("no \"Velmora Viz\" document could be made");
  }
  ~Document() {
    window->closeDocument();
    window.reset();
    settle();
  }
  // "&Import Network" past its file dialog, the network wizard answered.
  bool import(bench::ModalDriver::WizardAnswer answer) {
    if (controller == nullptr)
      return false;
    bench::ModalDriver driver(answer);
    if (!controller->importNetworkFile(QString::fromStdString(model))) {
      fail("the controller's import failed");
      return false;
    }
    return true;
  }
  MetabolicNetworkGraphRoot *network() const {
    return controller != nullptr ? controller->getMetabolicNetwork() : nullptr;
  }
  tlp::Graph *drawing() const {
    return network() != nullptr ? network()->getDrawingGraph() : nullptr;
  }
  tlp::LayoutProperty *layout() const {
    return drawing()->getLocalProperty<tlp::LayoutProperty>(VIEWLAYOUT);
  }
  QMdiArea *workspace() const {
    return window->workspace();
  }
};

// A document with the model imported, the network wizard answered: cancelled,
// the styled network is ready to be laid out; finished, it is laid out by
// "FM3 Layout (fast)" and shown in its view.
std::unique_ptr<Document> importedDocument(bench::ModalDriver::WizardAnswer answer) {
  std::unique_ptr<Document> document(new Document());
  if (!document->import(answer) || document->drawing() == nullptr)
    return nullptr;
  settle();
  return document;
}

// The settings our network view is given, for Tulip's view to draw the same.
tlp::DataSet viewSettings(VelmoraVizViewManager *manager) {
  tlp::DataSet settings = manager->configurateDataSetForMetabolicNetworkView(tlp::DataSet());
  bool labels = true;
  settings.get("labelsVisible", labels);
  tlp::DataSet display;
  settings.get("Display", display);
  display.set("nodeLabel", labels);
  settings.set("Display", display);
  return settings;
}

// What the first run of a kind pays once per process (OpenMP's thread teams
// on the GUI thread and on the layout thread, the plug-ins' first use, the
// first OpenGL drawing: shaders, fonts) paid here, on a small graph, so
// that it falls on neither side of a step.
void warmUp() {
  std::unique_ptr<tlp::Graph> graph(tlp::newGraph());
  std::vector<tlp::node> nodes;
  graph->addNodes(64, nodes);
  for (size_t i = 0; i < nodes.size(); ++i) {
    graph->addEdge(nodes[i], nodes[(i + 1) % nodes.size()]);
    graph->addEdge(nodes[i], nodes[(i * 7) % nodes.size()]);
  }
  graph->getProperty<tlp::SizeProperty>(VIEWSIZE)->setAllNodeValue(tlp::Size(1, 1, 1));
  graph->getProperty<tlp::StringProperty>(VIEWLABEL)->setAllNodeValue("label");
  tlp::LayoutProperty *layout = graph->getProperty<tlp::LayoutProperty>(VIEWLAYOUT);
  bare::fm3Road(graph.get(), layout);
  {
    FM3GraphFactory fm3;
    tlp::DataSet settings;
    tlp::SimplePluginProgress progress;
    fm3.draw(graph.get(), settings, layout, &progress);
  }
  QMainWindow window;
  auto *workspace = new QMdiArea();
  window.setCentralWidget(workspace);
  window.resize(800, 600);
  window.show();
  bench::PaintWatch drawn(bench::PaintWatch::Views);
  tlp::View *view = bare::openNodeLinkView(graph.get(), tlp::DataSet(), workspace,
                                           bare::newWindowGeometry(workspace));
  drawn.settle();
  bare::closeNodeLinkView(view);
  settle();
}

// ------------------------------------------------------------------ steps

void stepImport() {
  Side bare{nullptr, timed([] {
              bare::Network network;
              if (!bare::importModel(model, network))
                fail("libSBML reads no model");
              delete network.graph;
            }),
            nullptr};
  Side ours{nullptr, timed([] { Imported imported; }), nullptr};
  pairRow("\"SBML\" import plug-in vs libSBML parse + plain graph", timePair(bare, ours));
}

void stepController() {
  std::unique_ptr<Document> document;
  Side bare{nullptr, timed([] { Imported imported; }), nullptr};
  Side ours{[&] { document.reset(new Document()); },
            timed([&] { document->import(bench::ModalDriver::Cancel); }),
            [&] { document.reset(); }};
  pairRow("controller import up to the wizard (styling, trees) vs the plug-in",
          timePair(bare, ours));

  // The dock's "pathways" switch: both trees list every element flat, then
  // group them by pathway again.
  document = importedDocument(bench::ModalDriver::Cancel);
  if (document == nullptr)
    return;
  QCheckBox *pathways = document->controller->getDockWidget()->displayPathwayCheckBox;
  timeRow("the trees' elements listed flat, then by pathway again (the dock's switch)",
          timeAlone(Side{nullptr, timed([pathways] {
                           pathways->click();
                           pathways->click();
                         }),
                         settle}),
          "our own trees: Tulip has no such widget");
  document.reset();
}

// The layout of each run, for the check that both sides end alike.
struct LayoutChecks {
  std::vector<bare::LayoutCheck> bare, ours;
};

void compareFactory(Document &document, const std::string &title, LayoutFactory &factory,
                    const std::function<bool(tlp::Graph *, tlp::LayoutProperty *)> &bareLayout,
                    LayoutChecks *checks = nullptr) {
  tlp::Graph *drawing = document.drawing();
  auto clean = [&document] { document.network()->cleanDrawingGraph(); };
  Side bare{clean, timed([&] {
              if (!bareLayout(drawing, document.layout()))
                fail(title + ": the bare layout failed");
            }),
            [&] {
              if (checks != nullptr)
                checks->bare.push_back(bare::checkLayout(drawing, document.layout()));
            }};
  Side ours{clean, timed([&] {
              tlp::DataSet settings;
              tlp::SimplePluginProgress progress;
              if (factory.draw(drawing, settings, document.layout(), &progress) == nullptr)
                fail(title + ": the factory failed");
            }),
            [&] {
              if (checks != nullptr)
                checks->ours.push_back(bare::checkLayout(drawing, document.layout()));
            }};
  pairRow(title, timePair(bare, ours));
}

// One plug-in run bare into a property of its own, then copied in.
bool bareLayout(tlp::Graph *graph, tlp::LayoutProperty *layout, const std::string &plugin,
                tlp::DataSet parameters) {
  tlp::LayoutProperty result(graph);
  bare::copyLayout(graph, *layout, result);
  bool done = bare::applyLayout(graph, plugin, &result, parameters);
  bare::copyLayout(graph, result, *layout);
  return done;
}

bool gemBare(tlp::Graph *graph, tlp::LayoutProperty *layout, bool layout3D) {
  tlp::DoubleProperty length(graph);
  length.setAllEdgeValue(gemEdgeLength(graph));
  tlp::DataSet parameters;
  parameters.set("3D layout", layout3D);
  parameters.set("edge length", static_cast<tlp::NumericProperty *>(&length));
  parameters.set("initial layout", layout);
  bool done = bareLayout(graph, layout, "GEM (Frick)", parameters);
  if (!layout3D)
    done = done && bareLayout(graph, layout, "Fast Overlap Removal", tlp::DataSet());
  return done;
}

// Whether two lists of layouts are alike: no overlap left in any, and the
// median bounding boxes within tolerance of each other.
bool equivalentLayouts(const LayoutChecks &checks, double tolerance, std::string &summary) {
  auto medianOf = [](const std::vector<bare::LayoutCheck> &list,
                     double bare::LayoutCheck::*field) {
    std::vector<double> values;
    for (const bare::LayoutCheck &check : list)
      values.push_back(check.*field);
    return median(values);
  };
  unsigned int bareOverlaps = 0, ourOverlaps = 0;
  for (const bare::LayoutCheck &check : checks.bare)
    bareOverlaps += check.overlaps;
  for (const bare::LayoutCheck &check : checks.ours)
    ourOverlaps += check.overlaps;
  const double bareWidth = medianOf(checks.bare, &bare::LayoutCheck::width);
  const double bareHeight = medianOf(checks.bare, &bare::LayoutCheck::height);
  const double ourWidth = medianOf(checks.ours, &bare::LayoutCheck::width);
  const double ourHeight = medianOf(checks.ours, &bare::LayoutCheck::height);
  auto close = [tolerance](double a, double b) {
    return std::abs(a - b) <= tolerance * std::max(std::abs(a), std::abs(b));
  };
  std::ostringstream text;
  text.precision(4);
  text << "layouts: bare " << bareWidth << " x " << bareHeight << ", " << bareOverlaps
       << " overlaps left; ours " << ourWidth << " x " << ourHeight << ", " << ourOverlaps
       << " overlaps left";
  const bool equivalent = bareOverlaps == 0 && ourOverlaps == 0 && close(bareWidth, ourWidth) &&
                          close(bareHeight, ourHeight);
  text << (equivalent ? " (equivalent)" : " (NOT EQUIVALENT)");
  summary = text.str();
  return equivalent;
}

// How far the two FM^3 roads' bounding boxes may be apart: "Fast Overlap
// Removal" does not move the nodes the same way from one run to the next.
const double LAYOUT_TOLERANCE = 0.15;

void stepLayouts(bool withGem) {
  std::unique_ptr<Document> document = importedDocument(bench::ModalDriver::Cancel);
  if (document == nullptr)
    return;
  tlp::Graph *drawing = document->drawing();
  document->network()->cleanDrawingGraph();
  std::ostringstream size;
  size << "network: " << drawing->numberOfNodes() << " nodes, " << drawing->numberOfEdges()
       << " edges";
  note(size.str());

  FM3GraphFactory fm3;
  LayoutChecks checks;
  std::vector<bare::Fm3Stages> stages;
  compareFactory(*document, "\"FM3 Layout (fast)\" vs FM^3 + overlap removal + packing", fm3,
                 [&stages](tlp::Graph *g, tlp::LayoutProperty *l) {
                   bare::Fm3Stages times;
                   bool done = bare::fm3Road(g, l, &times);
                   stages.push_back(times);
                   return done;
                 },
                 &checks);
  {
    std::vector<double> f, o, p;
    for (const bare::Fm3Stages &s : stages) {
      f.push_back(s.fm3);
      o.push_back(s.overlapRemoval);
      p.push_back(s.packing);
    }
    std::ostringstream share;
    share.precision(3);
    share << "of which, bare: FM^3 " << median(f) << " s, \"Fast Overlap Removal\" " << median(o)
          << " s, packing " << median(p) << " s";
    note(share.str());
    std::string summary;
    if (!equivalentLayouts(checks, LAYOUT_TOLERANCE, summary))
      fail("the two FM^3 roads end on different layouts");
    note(summary);
  }
  for (const std::string &plugin :
       {std::string("Circular"), std::string("Hierarchical Tree (R-T Extended)")}) {
    if (!tlp::PluginLister::pluginExists(plugin))
      continue;
    SimpleTulipLayoutPluginGraphFactory factory(plugin, false);
    compareFactory(*document, "\"" + plugin + "\" factory vs the plug-in", factory,
                   [&plugin](tlp::Graph *g, tlp::LayoutProperty *l) {
                     tlp::DataSet parameters;
                     tlp::PluginLister::getPluginParameters(plugin).buildDefaultDataSet(parameters,
                                                                                        g);
                     return bareLayout(g, l, plugin, parameters);
                   });
  }
  if (withGem)
    for (bool layout3D : {false, true}) {
      GemFrickGraphFactory gem(layout3D);
      compareFactory(*document,
                     layout3D ? "\"Gem Frick 3D Layout\" vs GEM"
                              : "\"Gem Frick 2D Layout\" vs GEM + overlap removal",
                     gem, [layout3D](tlp::Graph *g, tlp::LayoutProperty *l) {
                       return gemBare(g, l, layout3D);
                     });
    }
}

// Our stand-in "Metabolic Network Layout", every pathway grouped, then none.
void stepMetabolic() {
  std::unique_ptr<Document> document = importedDocument(bench::ModalDriver::Cancel);
  if (document == nullptr)
    return;
  tlp::Graph *drawing = document->drawing();
  std::string pathways;
  for (tlp::Graph *sub : drawing->subGraphs()) {
    std::string name;
    sub->getAttribute(GRAPHNAMEATTRIBUTE, name);
    if (!name.empty())
      pathways += (pathways.empty() ? "" : "_") + name;
  }
  for (const std::string &chosen : {pathways, std::string()}) {
    Side ours{[&] { document->network()->cleanDrawingGraph(); }, timed([&] {
                tlp::DataSet parameters =
                    LumivarMetabolicNetworkGraphFactory::layoutParameters(chosen);
                std::string error;
                if (!drawing->applyAlgorithm(METABOLIC_NETWORK_LAYOUT_PLUGIN, error, &parameters))
                  fail(error);
              }),
              nullptr};
    timeRow(chosen.empty() ? "\"Metabolic Network Layout\", no pathway grouped"
                           : "\"Metabolic Network Layout\", every pathway grouped",
            timeAlone(ours),
            "our own stand-in plug-in; no Tulip plug-in does the same work");
  }
}

// The controller's styled network laid out, then a view opened on it and
// drawn: ours, and Tulip's with the same settings on the same graph.
void stepView() {
  std::unique_ptr<Document> document = importedDocument(bench::ModalDriver::Cancel);
  if (document == nullptr)
    return;
  tlp::Graph *drawing = document->drawing();
  {
    document->network()->cleanDrawingGraph();
    FM3GraphFactory fm3;
    tlp::DataSet settings;
    tlp::SimplePluginProgress progress;
    fm3.draw(drawing, settings, document->layout(), &progress);
  }
  VelmoraVizViewManager *manager = document->controller->getViewManager();
  const tlp::DataSet settings = viewSettings(manager);
  const QRect geometry = bare::newWindowGeometry(document->workspace());
  unsigned int labels = 0;
  tlp::StringProperty *labelProperty = drawing->getProperty<tlp::StringProperty>(VIEWLABEL);
  for (tlp::node n : drawing->nodes())
    if (!labelProperty->getNodeValue(n).empty())
      ++labels;
  tlp::View *bareView = nullptr;
  Side bare{nullptr, timedDrawn([&] {
              bareView = bare::openNodeLinkView(drawing, settings, document->workspace(), geometry);
              if (bareView == nullptr)
                fail("Tulip's view could not be made");
            }),
            [&] {
              bare::closeNodeLinkView(bareView);
              bareView = nullptr;
              settle();
            }};
  Side ours{nullptr, timedDrawn([&] {
              tlp::View *view =
                  manager->getNetworkView(drawing, tlp::DataSet(), document->network(), geometry);
              if (view == nullptr)
                fail("no network view could be made");
              else
                view->draw();
            }),
            [&] {
              manager->closeAllViews();
              settle();
            }};
  pairRow("styled network opened and drawn: \"Metabolic Network View\" vs Tulip's",
          timePair(bare, ours));
  note(std::to_string(drawing->numberOfNodes()) + " nodes, " + std::to_string(labels) +
       " labels, " + std::to_string(drawing->numberOfEdges()) + " edges");
}

// Greying the network outside a scope of 500 nodes (half the network's when
// it is smaller) and restoring it.
void stepGreying() {
  std::unique_ptr<Document> document = importedDocument(bench::ModalDriver::Finish);
  if (document == nullptr)
    return;
  VelmoraVizController *controller = document->controller;
  MetabolicNetworkGraphRoot *network = document->network();
  tlp::Graph *graph = network->getDecoratedGraph();

  timeRow("shadowing filter + colour restore with no scope selected",
          timeAlone(Side{nullptr, timed([&] {
                           controller->applyShadowingFilter();
                           controller->restoreRealColor();
                         }),
                         nullptr}),
          "with no scope selected nothing is greyed: there is no work to compare");

  ScopeGraph *scope = network->createScope("benchmark scope");
  if (scope == nullptr) {
    fail("no scope could be made");
    return;
  }
  // 500 nodes, or half the network's: some must stay outside.
  const unsigned int size = std::min(500u, graph->numberOfNodes() / 2);
  unsigned int added = 0;
  for (tlp::node n : graph->nodes())
    if (added < size) {
      scope->addNode(n, nullptr);
      ++added;
    }
  settle();
  const tlp::Color shadow(192, 192, 192, 255);
  // Bare: a plain Tulip graph with the network's elements and colours (ours
  // keeps the shown colours and the kept ones in step, which writes by hand
  // into our document would defeat), the scope's elements marked; the
  // elements outside greyed, then their colours copied back from the kept
  // ones, each pass one batch of changes.
  std::unique_ptr<tlp::Graph> plain(tlp::newGraph());
  tlp::copyToGraph(plain.get(), graph);
  tlp::BooleanProperty marked(plain.get());
  {
    tlp::Graph *inScope = scope->getDecoratedGraph();
    const std::vector<tlp::node> &original = graph->nodes(), &copied = plain->nodes();
    const std::vector<tlp::edge> &originalEdges = graph->edges(), &copiedEdges = plain->edges();
    if (inScope == nullptr || inScope->numberOfNodes() != added ||
        original.size() != copied.size() || originalEdges.size() != copiedEdges.size()) {
      fail("the scope or the network's copy is not as made");
      return;
    }
    for (size_t i = 0; i < original.size(); ++i)
      marked.setNodeValue(copied[i], inScope->isElement(original[i]));
    for (size_t i = 0; i < originalEdges.size(); ++i)
      marked.setEdgeValue(copiedEdges[i], inScope->isElement(originalEdges[i]));
  }
  Side bare{nullptr, timed([&] {
              tlp::ColorProperty *colors = plain->getProperty<tlp::ColorProperty>(VIEWCOLOR);
              tlp::ColorProperty *borders = plain->getProperty<tlp::ColorProperty>(VIEWBORDERCOLOR);
              tlp::ColorProperty *realColors = plain->getProperty<tlp::ColorProperty>(VIEWCOLORREAL);
              tlp::ColorProperty *realBorders =
                  plain->getProperty<tlp::ColorProperty>(VIEWBORDERCOLORREAL);
              for (int pass = 0; pass < 2; ++pass) {
                tlp::Observable::holdObservers();
                for (tlp::node n : plain->nodes())
                  if (!marked.getNodeValue(n)) {
                    colors->setNodeValue(n, pass == 0 ? shadow : realColors->getNodeValue(n));
                    borders->setNodeValue(n, pass == 0 ? shadow : realBorders->getNodeValue(n));
                  }
                for (tlp::edge e : plain->edges())
                  if (!marked.getEdgeValue(e)) {
                    colors->setEdgeValue(e, pass == 0 ? shadow : realColors->getEdgeValue(e));
                    borders->setEdgeValue(e, pass == 0 ? shadow : realBorders->getEdgeValue(e));
                  }
                tlp::Observable::unholdObservers();
              }
            }),
            nullptr};
  MetabolicScopesTreeWidget *tree = controller->getDockWidget()->scopesTreeWidget;
  tree->selectScope("benchmark scope");
  settle();
  Side ours{nullptr, timed([&] {
              controller->applyShadowingFilter();
              controller->restoreRealColor();
            }),
            nullptr};
  Times without = timePair(bare, ours);
  tree->resetScopeSelection();
  settle();
  pairRow("greying outside a scope of " + std::to_string(added) +
              " nodes and restoring vs the same copies",
          without);
  timeRow("the same by selecting the scope in its tree, with the animated zoom",
          timeAlone(Side{nullptr, timed([&] {
                           tree->selectScope("benchmark scope");
                           tree->resetScopeSelection();
                         }),
                         settle}),
          "the zoom is an animation of a set length: its time is its design, not work");
}

// The 3D molecule a compound's look-up shows, for two large cofactors: Open
// Babel's build from the SMILES with the whole minimisation (rotor search
// included), then the graph of the molecule view.
void stepMolecules() {
  const std::vector<std::pair<std::string, std::string>> cofactors = {
      {"ATP", "Nc1ncnc2c1ncn2C1OC(COP(=O)(O)OP(=O)(O)OP(=O)(O)O)C(O)C1O"},
      {"coenzyme A",
       "CC(C)(COP(=O)(O)OP(=O)(O)OCC1OC(n2cnc3c(N)ncnc32)C(O)C1OP(=O)(O)O)C(O)C(=O)NCCC(=O)"
       "NCCS"},
  };
  InformationQuerrierWrapper wrapper(nullptr);
  for (const auto &cofactor : cofactors)
    timeRow("3D molecule of " + cofactor.first + " from its SMILES (build, minimisation, graph)",
            timeAlone(Side{nullptr, timed([&] {
                             MolecularCreator creator;
                             std::unique_ptr<OpenBabel::OBMol> molecule(
                                 creator.generateMol("SMI", cofactor.second));
                             std::unique_ptr<tlp::Graph> root(tlp::newGraph());
                             if (molecule == nullptr ||
                                 wrapper.generateMolecularGraph(molecule.get(), root.get()) ==
                                     nullptr)
                               fail("no molecule of " + cofactor.first);
                           }),
                           nullptr}),
            "the work is Open Babel's own build and minimisation: a bare road would be the same");
}

qint64 fileSize(const QString &path) {
  return QFileInfo(path).size();
}

void stepProject() {
  std::unique_ptr<Document> document = importedDocument(bench::ModalDriver::Finish);
  if (document == nullptr)
    return;
  tlp::Graph *root = document->window->documentGraph();
  const QString project = QDir(workDir).filePath("bench.vvz");
  const QString tlpz = QDir(workDir).filePath("bench.tlpz");
  const std::string tlpzPath = QFile::encodeName(tlpz).toStdString();
  const tlp::DataSet settings = viewSettings(document->controller->getViewManager());

  // The .tlpz also holds the controller's state, as the project does.
  Side bareSave{nullptr, timed([&] {
                  tlp::DataSet state;
                  tlp::Graph *graph = nullptr;
                  document->controller->getData(&graph, &state);
                  tlp::DataSet view;
                  view.set("Metabolic Network View", state);
                  root->setAttribute("view", view);
                  if (!tlp::saveGraph(root, tlpzPath))
                    fail("Tulip could not save the .tlpz");
                }),
                nullptr};
  Side ourSave{nullptr, timed([&] {
                 if (!document->window->saveProject(project))
                   fail("the host could not save the project");
               }),
               nullptr};
  pairRow("project save (the host's \"&Save\") vs Tulip's .tlpz save", timePair(bareSave, ourSave));
  tlp::Graph *drawing = document->drawing();
  const unsigned int drawingId = drawing->getId();
  const std::string drawingName = drawing->getName();
  const unsigned int drawingNodes = drawing->numberOfNodes();

  Side bareOpen{nullptr, timed([&] { delete tlp::loadGraph(tlpzPath); }), nullptr};
  Side ourOpen{nullptr, timed([&] {
                 vvplatform::ProjectContents contents;
                 if (vvplatform::ProjectFile::open(project, contents))
                   delete contents.graph;
                 else
                   fail("the project could not be read");
               }),
               nullptr};
  pairRow("project file read vs Tulip's .tlpz load", timePair(bareOpen, ourOpen));

  // The whole reopen: ours in a new main window of the host (controller
  // state, trees and views rebuilt), Tulip's into one node-link view.
  QMdiArea *workspace = document->workspace();
  const QRect geometry = bare::newWindowGeometry(workspace);
  std::unique_ptr<tlp::Graph> bareRoot;
  tlp::View *bareView = nullptr;
  // The document goes: the reopened ones are the only documents left.
  document->window->closeDocument();
  settle();
  Side bareReopen{nullptr,
                  timedDrawn([&] {
                    bareRoot.reset(tlp::loadGraph(tlpzPath));
                    tlp::Graph *shown = nullptr;
                    if (bareRoot != nullptr) {
                      shown = bareRoot->getDescendantGraph(drawingId);
                      if (shown == nullptr || shown->getName() != drawingName ||
                          shown->numberOfNodes() != drawingNodes)
                        shown = nullptr;
                    }
                    if (shown == nullptr) {
                      fail("the drawn graph is not in the .tlpz");
                      return;
                    }
                    bareView = bare::openNodeLinkView(shown, settings, workspace, geometry);
                  }),
                  [&] {
                    bare::closeNodeLinkView(bareView);
                    bareView = nullptr;
                    bareRoot.reset();
                    settle();
                  }};
  std::unique_ptr<HostMainWindow> reopened;
  Side ourReopen{[&] {
                   reopened.reset(new HostMainWindow());
                   reopened->show();
                   settle();
                 },
                 timedDrawn([&] {
                   if (!reopened->openProject(project))
                     fail("the host could not reopen the project");
                 }),
                 [&] {
                   reopened->closeDocument();
                   reopened.reset();
                   settle();
                 }};
  pairRow("project reopen in the host (state, trees, views) vs .tlpz in one view",
          timePair(bareReopen, ourReopen));
  pairRow("file size: project vs .tlpz",
          Times{{double(fileSize(tlpz))}, {double(fileSize(project))}}, "kB", 1 / 1024.0);
}

// ------------------------------------------------------ child processes

// Set when the benchmark chose the OpenMP wait policy itself.
const char *const OWN_WAIT_POLICY = "VV_BENCH_OWN_WAIT_POLICY";

// What a child process reported, by key; empty when it failed.
std::map<std::string, double> runChild(const QString &program, const QStringList &arguments,
                                       const QProcessEnvironment &environment) {
  std::map<std::string, double> results;
  QProcess child;
  child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  QProcessEnvironment launched(environment);
  launched.insert(bench::LAUNCH_TIME_VARIABLE,
                  QString::number(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                      Clock::now().time_since_epoch())
                                      .count()));
  child.setProcessEnvironment(launched);
  child.start(program, arguments);
  if (!child.waitForStarted(60000) || !child.waitForFinished(3600000) ||
      child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
    fail("the child process " + program.toStdString() + " failed");
    return results;
  }
  for (const QByteArray &line : child.readAllStandardOutput().split('\n')) {
    const QList<QByteArray> words = line.trimmed().split(' ');
    if (words.size() == 3 && words[0] == bench::REPORT_PREFIX)
      results[words[1].toStdString()] = words[2].toDouble();
  }
  return results;
}

QString sibling(const char *program) {
  return QDir(QCoreApplication::applicationDirPath()).filePath(program);
}

// The look the controller gives the network, for the bare road to give the
// same: sampled element kind by element kind on a styled network.
bare::Styling sampleStyling(Document &document) {
  bare::Styling styling;
  tlp::Graph *graph = document.network()->getDecoratedGraph();
  tlp::IntegerProperty *types = graph->getProperty<tlp::IntegerProperty>(ELEMENT_TYPE_PROPERTY);
  tlp::BooleanProperty *reversible = graph->getProperty<tlp::BooleanProperty>(ISREVERSIBLEPROPERTY);
  tlp::ColorProperty *colors = graph->getProperty<tlp::ColorProperty>(VIEWCOLOR);
  tlp::ColorProperty *borders = graph->getProperty<tlp::ColorProperty>(VIEWBORDERCOLOR);
  tlp::IntegerProperty *shapes = graph->getProperty<tlp::IntegerProperty>(VIEWSHAPE);
  tlp::SizeProperty *sizes = graph->getProperty<tlp::SizeProperty>(VIEWSIZE);
  tlp::StringProperty *labels = graph->getProperty<tlp::StringProperty>(VIEWLABEL);
  tlp::IntegerProperty *labelPositions = graph->getProperty<tlp::IntegerProperty>(VIEWLABELPOSITION);
  tlp::IntegerProperty *sourceShapes = graph->getProperty<tlp::IntegerProperty>(VIEWSRCANCHORSHAPE);
  tlp::IntegerProperty *targetShapes = graph->getProperty<tlp::IntegerProperty>(VIEWTGTANCHORSHAPE);
  auto element = [&](tlp::node n) {
    bare::Styling::Element look;
    look.color = colors->getNodeValue(n);
    look.border = borders->getNodeValue(n);
    look.shape = shapes->getNodeValue(n);
    look.size = sizes->getNodeValue(n);
    return look;
  };
  auto edge = [&](tlp::edge e) {
    bare::Styling::Edge look;
    look.color = colors->getEdgeValue(e);
    look.sourceShape = sourceShapes->getEdgeValue(e);
    look.targetShape = targetShapes->getEdgeValue(e);
    return look;
  };
  bool compound = false, irreversible = false, reversibleSeen = false;
  for (tlp::node n : graph->nodes()) {
    const int type = types->getNodeValue(n);
    if (type == VelmoraViz::COMPOUND && !compound) {
      compound = true;
      styling.compound = element(n);
      styling.labelPosition = labelPositions->getNodeValue(n);
      styling.labels = !labels->getNodeValue(n).empty();
    } else if (type == VelmoraViz::REACTION && graph->deg(n) > 0) {
      const bool isReversible = reversible->getNodeValue(n);
      if (isReversible ? reversibleSeen : irreversible)
        continue;
      bare::Styling::Element &look = isReversible ? styling.reversibleReaction : styling.reaction;
      look = element(n);
      for (tlp::edge e : graph->getInOutEdges(n)) {
        const bool substrate = graph->target(e) == n;
        bare::Styling::Edge &edgeLook =
            isReversible ? (substrate ? styling.reversibleSubstrate : styling.reversibleProduct)
                         : (substrate ? styling.substrate : styling.product);
        edgeLook = edge(e);
        styling.edgeSize = sizes->getEdgeValue(e);
        styling.sourceAnchorSize =
            graph->getProperty<tlp::SizeProperty>(VIEWSRCANCHORSIZE)->getEdgeValue(e);
        styling.targetAnchorSize =
            graph->getProperty<tlp::SizeProperty>(VIEWTGTANCHORSIZE)->getEdgeValue(e);
      }
      (isReversible ? reversibleSeen : irreversible) = true;
    }
  }
  // A model without one kind of reaction: the other's look stands for it.
  if (!reversibleSeen) {
    styling.reversibleReaction = styling.reaction;
    styling.reversibleSubstrate = styling.substrate;
    styling.reversibleProduct = styling.product;
  } else if (!irreversible) {
    styling.reaction = styling.reversibleReaction;
    styling.substrate = styling.reversibleSubstrate;
    styling.product = styling.reversibleProduct;
  }
  return styling;
}

// Start-up and, with road, the whole road with the peak memory, in child
// processes: bare Tulip's (velmoraviz-bench-bare) against the host
// application's (velmoraviz-bench-host: velmoraviz with a probe).
void stepChildren(bool withRoad) {
  QStringList bareArguments{"startup"};
  QProcessEnvironment bareEnvironment = QProcessEnvironment::systemEnvironment();
  bareEnvironment.remove(OWN_WAIT_POLICY);
  QProcessEnvironment ourEnvironment = bareEnvironment;
  // The application sets its own policy, as when a user starts it.
  if (qEnvironmentVariableIsSet(OWN_WAIT_POLICY))
    ourEnvironment.remove("OMP_WAIT_POLICY");
  ourEnvironment.insert("VV_BENCH_PROBE", withRoad ? "road" : "startup");
  if (withRoad) {
    std::unique_ptr<Document> document = importedDocument(bench::ModalDriver::Cancel);
    if (document == nullptr)
      return;
    std::ostringstream settings;
    tlp::DataSet::write(settings, viewSettings(document->controller->getViewManager()));
    bareArguments = QStringList{"road", QString::fromStdString(model),
                                QString::fromStdString(sampleStyling(*document).toString()),
                                QString::fromStdString(settings.str())};
    ourEnvironment.insert("VV_BENCH_MODEL", QString::fromStdString(model));
  }
  std::map<std::string, Times> results;
  auto child = [&](bool ours) {
    return [&, ours]() {
      std::map<std::string, double> reported =
          ours ? runChild(sibling("velmoraviz-bench-host"), {}, ourEnvironment)
               : runChild(sibling("velmoraviz-bench-bare"), bareArguments, bareEnvironment);
      for (const char *key : {"startup", "road", "peak_kb"}) {
        if (std::string(key) != "startup" && !withRoad)
          continue;
        auto found = reported.find(key);
        Times &times = results[key];
        (ours ? times.ours : times.bare).push_back(found != reported.end() ? found->second : 0);
      }
      return 0.0;
    };
  };
  timePair(Side{nullptr, child(false), nullptr}, Side{nullptr, child(true), nullptr});
  pairRow("start-up to an idle main window: velmoraviz vs Tulip and a window",
          results["startup"]);
  if (withRoad) {
    pairRow("file chosen -> wizard -> Finish -> drawn view vs the bare pipeline",
            results["road"]);
    pairRow("peak memory with the model drawn: velmoraviz vs bare Tulip", results["peak_kb"],
            "MB", 1 / 1024.0);
  }
}

// ---------------------------------------------------------- the program

struct Step {
  const char *name;
  const char *description;
  bool byDefault;
};

const std::vector<Step> STEPS = {
    {"import", "the \"SBML\" import plug-in against libSBML's parse into a plain graph", true},
    {"controller",
     "the controller's import (plug-in, styling, trees) up to the network wizard, cancelled, "
     "against the plug-in alone",
     true},
    {"layouts",
     "each layout factory on the styled network against the same Tulip plug-ins run bare with "
     "the same parameters, FM3 with its share of overlap removal and a check that both sides "
     "end on equivalent layouts",
     true},
    {"gem", "the GEM factories the same way (quadratic: minutes on a genome-scale model)", false},
    {"metabolic", "our stand-in \"Metabolic Network Layout\" (its time alone)", true},
    {"view",
     "the styled network laid out, opened and drawn in \"Metabolic Network View\" against "
     "Tulip's \"Node Link Diagram view\" with the same settings",
     true},
    {"greying",
     "greying the network outside a scope of 500 nodes and restoring it, against the same "
     "copies by hand on a plain Tulip graph; with no scope and with the animated zoom (their "
     "times alone)",
     true},
    {"project",
     "the host's save, the project file read and the host's reopen (controller state, trees, "
     "views) against Tulip's .tlpz save, load and load into one view; both file sizes",
     true},
    {"molecules",
     "the 3D molecules of two large cofactors (ATP, coenzyme A) built from their SMILES, "
     "the whole minimisation included (not by default: about a minute)",
     false},
    {"startup",
     "in child processes: velmoraviz's start-up to an idle main window with a new document "
     "against bare Tulip's (Tulip's plug-ins loaded, an empty window)",
     true},
    {"road",
     "in child processes: velmoraviz's whole road, file chosen -> wizard -> Finish -> drawn view, "
     "against the bare pipeline (libSBML, styling, FM^3 road, one view), and the peak memory "
     "of each process with the model drawn",
     true},
};

void printHelp() {
  std::printf("usage: velmoraviz-bench MODEL.xml [--repeats N] [--steps a,b,...] [--keep DIR]\n\n"
              "Runs each step's bare Tulip side and our side in turn, N times each (default 3),\n"
              "and prints the median time of each side and the minimum, median and maximum of\n"
              "the N ratios ours/bare.  --keep DIR keeps the project and .tlpz files there.\n\n"
              "Steps (default: all but gem and molecules):\n");
  for (const Step &step : STEPS)
    std::printf("  %-11s %s\n", step.name, step.description);
}

std::set<std::string> parseSteps(const std::string &list, bool &valid) {
  std::set<std::string> steps;
  std::stringstream in(list);
  std::string name;
  valid = true;
  while (std::getline(in, name, ',')) {
    if (name.empty())
      continue;
    if (std::none_of(STEPS.begin(), STEPS.end(), [&name](const Step &s) { return name == s.name; }))
      valid = false;
    steps.insert(name);
  }
  return steps;
}

} // namespace

int main(int argc, char **argv) {
  // The policy velmoraviz gives OpenMP (platform/host/main.cpp): threads
  // that sleep while they wait, unless a policy is given.  Both sides run
  // with it; libgomp reads it when it is loaded, hence the new start.
  if (std::getenv("OMP_WAIT_POLICY") == nullptr) {
    setenv("OMP_WAIT_POLICY", "passive", 1);
    setenv(OWN_WAIT_POLICY, "1", 1);
    execv("/proc/self/exe", argv);
  }
  std::set<std::string> steps;
  for (const Step &step : STEPS)
    if (step.byDefault)
      steps.insert(step.name);
  QString keep;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      printHelp();
      return 0;
    }
    if (arg == "--repeats" && i + 1 < argc) {
      repeats = std::max(1, std::atoi(argv[++i]));
    } else if (arg == "--steps" && i + 1 < argc) {
      bool valid = true;
      steps = parseSteps(argv[++i], valid);
      if (!valid) {
        std::cerr << "velmoraviz-bench: unknown step in " << argv[i] << " (--help lists them)"
                  << std::endl;
        return 2;
      }
    } else if (arg == "--keep" && i + 1 < argc) {
      keep = QString::fromLocal8Bit(argv[++i]);
    } else if (model.empty() && arg.compare(0, 1, "-") != 0) {
      model = arg;
    } else {
      std::cerr << "velmoraviz-bench: unexpected " << arg << " (--help for the options)"
                << std::endl;
      return 2;
    }
  }
  if (model.empty() || !QFileInfo::exists(QString::fromStdString(model))) {
    std::cerr << "velmoraviz-bench: give an SBML file (--help for the options)" << std::endl;
    return 2;
  }
  model = QFileInfo(QString::fromStdString(model)).absoluteFilePath().toStdString();
  // User settings of the run's own, for this process and its children: every
  // run starts from the application's defaults and changes no one's settings.
  QTemporaryDir settingsFolder;
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(settingsFolder.path()));
  if (qEnvironmentVariableIsEmpty("TLP_DIR"))
    qputenv("TLP_DIR", "/usr/lib/x86_64-linux-gnu/");
  if (qEnvironmentVariableIsEmpty("VV_PLUGIN_DIR"))
    qputenv("VV_PLUGIN_DIR", VV_DEFAULT_PLUGIN_DIR);
  QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  QTemporaryDir temporary;
  workDir = keep.isEmpty() ? temporary.path() : keep;
  QDir().mkpath(workDir);

  // As the host starts: our stand-ins with Tulip's own plug-ins, before
  // Tulip lists its glyphs.  The controller is the one built into this
  // program.
  tlp::initTulipLib();
  tlp::PluginLibraryLoader::loadPluginsFromDir(qgetenv("VV_PLUGIN_DIR").toStdString());
  tlp::initTulipSoftware();
  // The controller needs the "Document View" of the other deliverable.
  const QString docview = QDir(qEnvironmentVariable("VV_PLUGIN_DIR")).filePath("libdocview.so");
  if (!tlp::PluginLibraryLoader::loadPluginLibrary(QFile::encodeName(docview).toStdString())) {
    std::cerr << "velmoraviz-bench: cannot load " << docview.toStdString() << std::endl;
    return 1;
  }
  // Messages the application would show go to the error stream.
  vvplatform::CriticalMessage::setHook([](QWidget *, const QString &title, const QString &text) {
    std::cerr << "message \"" << title.toStdString() << "\": " << text.toStdString() << std::endl;
  });

  warmUp();
  header();
  if (steps.count("import"))
    stepImport();
  if (steps.count("controller"))
    stepController();
  if (steps.count("layouts") || steps.count("gem"))
    stepLayouts(steps.count("gem") != 0);
  if (steps.count("metabolic"))
    stepMetabolic();
  if (steps.count("view"))
    stepView();
  if (steps.count("greying"))
    stepGreying();
  if (steps.count("project"))
    stepProject();
  if (steps.count("molecules"))
    stepMolecules();
  if (steps.count("startup") || steps.count("road"))
    stepChildren(steps.count("road") != 0);
  if (failures > 0)
    std::printf("%d runs failed\n", failures);
  return failures > 0 ? 1 : 0;
}
