// velmoraviz-bench: runs bare Tulip and Velmora Viz's own road side by side,
// step by step, in one process on one SBML model, and prints for every step
// the time of the bare work, the time of ours and their ratio.
//
//   velmoraviz-bench MODEL.xml [--repeats N] [--steps a,b,...] [--keep DIR]
//
// Steps (default: all but gem): import, controller, layouts, gem, metabolic,
// view, greying, project.  Run it under a display (xvfb-run on a server).
#include "DrawableNetworkImpl.h"
#include "FM3GraphFactory.h"
#include "GemFrickGraphFactory.h"
#include "MainWindowFacade.h"
#include "MetabolicNetworkGraphRoot.h"
#include "MetabolicScopesTreeWidget.h"
#include "ScopeGraph.h"
#include "VelmoraVizDockWidget.h"
#include "ProjectFile.h"
#include "SimpleTulipLayoutPluginGraphFactory.h"
#include "VelmoraVizConstants.h"
#include "VelmoraVizController.h"
#include "VelmoraVizViewManager.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QGraphicsView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QWizard>

#include <sbml/SBMLTypes.h>
LIBSBML_CPP_NAMESPACE_USE

#include <tulip/ColorProperty.h>
#include <tulip/DoubleProperty.h>
#include <tulip/GlMainView.h>
#include <tulip/GlMainWidget.h>
#include <tulip/Graph.h>
#include <tulip/LayoutProperty.h>
#include <tulip/PluginLibraryLoader.h>
#include <tulip/PluginLister.h>
#include <tulip/SimplePluginProgress.h>
#include <tulip/SizeProperty.h>
#include <tulip/StringProperty.h>
#include <tulip/TlpQtTools.h>
#include <tulip/TlpTools.h>
#include <tulip/View.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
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

using Clock = std::chrono::steady_clock;

int repeats = 3;
// Runs that failed: the program then ends with status 1.
int failures = 0;
std::string model;
QString workDir;

// The best of the repeats, in seconds: setup runs before each repeat and is
// not timed.
double timeBest(const std::function<void()> &work, const std::function<void()> &setup = {}) {
  double best = 1e300;
  for (int i = 0; i < repeats; ++i) {
    if (setup)
      setup();
    Clock::time_point start = Clock::now();
    work();
    best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
  }
  return best;
}

// Both works alternately, so that a change in the machine's load meets both
// alike; the best run of each, in seconds.
std::pair<double, double> timePair(const std::function<void()> &bare,
                                   const std::function<void()> &ours,
                                   const std::function<void()> &setup = {}) {
  std::pair<double, double> best(1e300, 1e300);
  for (int i = 0; i < repeats; ++i)
    for (int which = 0; which < 2; ++which) {
      // Odd repeats run ours first.
      const bool runOurs = (which == 0) == (i % 2 == 1);
      if (setup)
        setup();
      Clock::time_point start = Clock::now();
      (runOurs ? ours : bare)();
      double spent = std::chrono::duration<double>(Clock::now() - start).count();
      double &slot = runOurs ? best.second : best.first;
      slot = std::min(slot, spent);
    }
  return best;
}

void row(const std::string &step, double bare, double ours, const std::string &unit = "s") {
  std::printf("%-58s %10.3f %10.3f %7.2f  (%s)\n", step.c_str(), bare, ours,
              bare > 0 ? ours / bare : 0.0, unit.c_str());
  std::fflush(stdout);
}

void note(const std::string &text) {
  std::printf("  %s\n", text.c_str());
  std::fflush(stdout);
}

void processEventsFor(int ms) {
  Clock::time_point end = Clock::now() + std::chrono::milliseconds(ms);
  do
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  while (Clock::now() < end);
}

// ------------------------------------------------------------------ models

// Bare: libSBML's parse and a plain Tulip graph, one node per species and
// reaction, one edge per reactant and product, names and ids set.
tlp::Graph *bareImport() {
  std::unique_ptr<SBMLDocument> document(readSBMLFromFile(model.c_str()));
  tlp::Graph *graph = tlp::newGraph();
  Model *m = document->getModel();
  if (m == nullptr)
    return graph;
  tlp::StringProperty *names = graph->getProperty<tlp::StringProperty>("name");
  tlp::StringProperty *ids = graph->getProperty<tlp::StringProperty>("id");
  std::map<std::string, tlp::node> species;
  for (unsigned int i = 0; i < m->getNumSpecies(); ++i) {
    tlp::node n = graph->addNode();
    species[m->getSpecies(i)->getId()] = n;
    names->setNodeValue(n, m->getSpecies(i)->getName());
    ids->setNodeValue(n, m->getSpecies(i)->getId());
  }
  for (unsigned int i = 0; i < m->getNumReactions(); ++i) {
    Reaction *r = m->getReaction(i);
    tlp::node n = graph->addNode();
    names->setNodeValue(n, r->getName());
    ids->setNodeValue(n, r->getId());
    for (unsigned int k = 0; k < r->getNumReactants(); ++k)
      graph->addEdge(species[r->getReactant(k)->getSpecies()], n);
    for (unsigned int k = 0; k < r->getNumProducts(); ++k)
      graph->addEdge(n, species[r->getProduct(k)->getSpecies()]);
  }
  return graph;
}

// Ours: the "SBML" import plug-in into a document-like hierarchy.
struct Imported {
  std::unique_ptr<tlp::Graph> root{tlp::newGraph()};
  tlp::Graph *graph = nullptr;
  Imported() {
    tlp::DataSet parameters;
    parameters.set("file::filename", model);
    graph = tlp::importGraph("SBML", parameters, nullptr,
                             root->addSubGraph(ELEMENTSGRAPH)->addSubGraph("network"));
    if (graph == nullptr) {
      ++failures;
      std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " the \"SBML\" import failed"
                << std::endl;
    }
  }
};

// A network as the controller draws it: the imported graph and a drawing
// graph filled from it.
struct Network {
  Imported imported;
  tlp::Graph *drawing = nullptr;
  std::unique_ptr<DrawableNetworkImpl> network;
  Network() {
    if (imported.graph == nullptr)
      return;
    drawing = imported.root->addSubGraph("drawing");
    network.reset(new DrawableNetworkImpl(imported.graph, drawing));
    network->cleanDrawingGraph();
  }
  tlp::LayoutProperty *layout() const {
    return drawing->getLocalProperty<tlp::LayoutProperty>(VIEWLAYOUT);
  }
  void resetLayout() const {
    layout()->setAllNodeValue(tlp::Coord(0, 0, 0));
    layout()->setAllEdgeValue(std::vector<tlp::Coord>());
  }
};

bool applyBare(tlp::Graph *g, const std::string &algorithm, tlp::LayoutProperty *layout,
               tlp::DataSet *parameters) {
  std::string error;
  tlp::SimplePluginProgress progress;
  bool done = g->applyPropertyAlgorithm(algorithm, layout, error, parameters, &progress);
  if (!done) {
    ++failures;
    std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " " << algorithm << ": " << error
              << std::endl;
  }
  return done;
}

// ------------------------------------------------------------------- steps

void stepImport() {
  std::pair<double, double> times =
      timePair([] { delete bareImport(); }, [] { Imported imported; });
  row("\"SBML\" import plug-in vs libSBML parse + plain graph", times.first, times.second);
}

// Imports through the controller as a user does, with the network wizard
// that follows it dismissed.
struct HostWindow {
  QMainWindow window;
  QToolBar *tools;
  QToolBar *interactors;
  QMdiArea *workspace;
  HostWindow() : workspace(new QMdiArea()) {
    tools = window.addToolBar("tools");
    interactors = window.addToolBar("interactors");
    window.setCentralWidget(workspace);
    window.resize(1200, 900);
    window.show();
  }
  tlp::MainWindowFacade facade() {
    return tlp::MainWindowFacade(&window, tools, interactors, workspace);
  }
};

void dismissWizards(QTimer &timer) {
  timer.setInterval(10);
  QObject::connect(&timer, &QTimer::timeout, []() {
    if (QWizard *wizard = qobject_cast<QWizard *>(QApplication::activeModalWidget()))
      wizard->reject();
  });
  timer.start();
}

// A controller attached to a host window on a new document (the window, the
// panels and the menus are built here, outside the timed import).
struct Document {
  std::unique_ptr<HostWindow> host{new HostWindow()};
  std::unique_ptr<tlp::Graph> root{tlp::newGraph()};
  std::unique_ptr<VelmoraVizController> controller{new VelmoraVizController()};
  Document() {
    controller->attachMainWindow(host->facade());
    controller->setData(root.get(), tlp::DataSet());
  }
  ~Document() {
    controller.reset();
    root.reset();
  }
  bool import() {
    QTimer timer;
    dismissWizards(timer);
    bool done = controller->importNetworkFile(QString::fromStdString(model));
    if (!done) {
      ++failures;
      std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " import failed" << std::endl;
    }
    return done;
  }
};

void stepController() {
  double bare = timeBest([] { Imported imported; });
  std::unique_ptr<Document> document;
  double ours = timeBest([&] { document->import(); },
                         [&] {
                           document.reset();
                           document.reset(new Document());
                         });
  document.reset();
  row("controller import (styling, trees) vs import plug-in", bare, ours);
}

// One factory against the same plug-ins run bare with the same parameters.
void compareFactory(Network &net, const std::string &title, LayoutFactory &factory,
                    const std::function<void(tlp::Graph *, tlp::LayoutProperty *)> &bare) {
  tlp::Graph *g = net.drawing;
  std::pair<double, double> times = timePair(
      [&] { bare(g, net.layout()); },
      [&] {
        tlp::DataSet settings;
        tlp::SimplePluginProgress progress;
        factory.draw(g, settings, net.layout(), &progress);
      },
      [&] { net.resetLayout(); });
  row(title, times.first, times.second);
}

tlp::DataSet fm3Parameters(tlp::Graph *g) {
  tlp::DataSet parameters;
  parameters.set("Node Size", g->getProperty<tlp::SizeProperty>(VIEWSIZE));
  parameters.set("Unit edge length", 10.0);
  return parameters;
}

void fm3Bare(tlp::Graph *g, tlp::LayoutProperty *layout) {
  tlp::DataSet parameters = fm3Parameters(g), overlap;
  applyBare(g, "FM^3 (OGDF)", layout, &parameters);
  applyBare(g, "Fast Overlap Removal", layout, &overlap);
  applyBare(g, "Connected Component Packing", layout, nullptr);
}

void gemBare(tlp::Graph *g, tlp::LayoutProperty *layout, bool layout3D) {
  tlp::DoubleProperty length(g);
  length.setAllEdgeValue(gemEdgeLength(g));
  tlp::DataSet parameters, overlap;
  parameters.set("3D layout", layout3D);
  parameters.set("edge length", static_cast<tlp::NumericProperty *>(&length));
  parameters.set("initial layout", layout);
  applyBare(g, "GEM (Frick)", layout, &parameters);
  if (!layout3D)
    applyBare(g, "Fast Overlap Removal", layout, &overlap);
}

void simpleBare(tlp::Graph *g, tlp::LayoutProperty *layout, const std::string &plugin) {
  tlp::DataSet parameters;
  tlp::PluginLister::getPluginParameters(plugin).buildDefaultDataSet(parameters, g);
  applyBare(g, plugin, layout, &parameters);
}

void stepLayouts(bool withGem) {
  Network net;
  std::ostringstream size;
  size << "network: " << net.drawing->numberOfNodes() << " nodes, "
       << net.drawing->numberOfEdges() << " edges";
  note(size.str());
  FM3GraphFactory fm3;
  compareFactory(net, "\"FM3 Layout (fast)\" vs FM^3 + overlap removal + packing", fm3, fm3Bare);
  // The share of each plug-in in the FM3 road.
  {
    tlp::DataSet parameters = fm3Parameters(net.drawing), overlap;
    double f = timeBest([&] { applyBare(net.drawing, "FM^3 (OGDF)", net.layout(), &parameters); },
                        [&] { net.resetLayout(); });
    double o = timeBest(
        [&] { applyBare(net.drawing, "Fast Overlap Removal", net.layout(), &overlap); },
        [&] {
          net.resetLayout();
          applyBare(net.drawing, "FM^3 (OGDF)", net.layout(), &parameters);
        });
    std::ostringstream share;
    share << "of which FM^3 " << f << " s, \"Fast Overlap Removal\" " << o << " s";
    note(share.str());
  }
  for (const std::string &plugin : {std::string("Circular"),
                                    std::string("Hierarchical Tree (R-T Extended)")}) {
    if (!tlp::PluginLister::pluginExists(plugin))
      continue;
    SimpleTulipLayoutPluginGraphFactory factory(plugin, false);
    compareFactory(net, "\"" + plugin + "\" factory vs the plug-in", factory,
                   [&plugin](tlp::Graph *g, tlp::LayoutProperty *l) { simpleBare(g, l, plugin); });
  }
  if (withGem) {
    for (bool layout3D : {false, true}) {
      GemFrickGraphFactory gem(layout3D);
      compareFactory(net, layout3D ? "\"Gem Frick 3D Layout\" vs GEM" :
                                     "\"Gem Frick 2D Layout\" vs GEM + overlap removal",
                     gem, [layout3D](tlp::Graph *g, tlp::LayoutProperty *l) { gemBare(g, l, layout3D); });
    }
  }
}

// The stand-in "Metabolic Network Layout" with every pathway grouped, then
// none, vs FM^3 on the same graph; every run on a network of its own.
void stepMetabolic() {
  std::unique_ptr<Network> net(new Network());
  std::string pathways;
  for (tlp::Graph *sub : net->drawing->subGraphs()) {
    std::string name;
    sub->getAttribute("name", name);
    if (!name.empty())
      pathways += (pathways.empty() ? "" : "_") + name;
  }
  double bare = timeBest(
      [&] {
        tlp::DataSet parameters = fm3Parameters(net->drawing);
        applyBare(net->drawing, "FM^3 (OGDF)", net->layout(), &parameters);
      },
      [&] { net->resetLayout(); });
  for (const std::string &chosen : {pathways, std::string()}) {
    double ours = timeBest(
        [&] {
          tlp::DataSet layoutParameters;
          layoutParameters.set("TimeLimit", 60000);
          layoutParameters.set("Perform Fit to label", false);
          layoutParameters.set("Force node shape", false);
          layoutParameters.set("pathways", chosen);
          std::string error;
          if (!net->drawing->applyAlgorithm("Metabolic Network Layout", error, &layoutParameters)) {
            ++failures;
            std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " " << error << std::endl;
          }
        },
        [&] {
          net.reset();
          net.reset(new Network());
        });
    row(chosen.empty() ? "\"Metabolic Network Layout\", no pathway grouped, vs FM^3"
                       : "\"Metabolic Network Layout\", every pathway grouped, vs FM^3",
        bare, ours);
  }
}

// Opens a view on the laid-out drawing graph and draws it once.
void stepView() {
  Network net;
  {
    tlp::DataSet parameters = fm3Parameters(net.drawing);
    applyBare(net.drawing, "FM^3 (OGDF)", net.layout(), &parameters);
  }
  HostWindow host;
  double bare = timeBest([&] {
    tlp::View *view = tlp::PluginLister::getPluginObject<tlp::View>("Node Link Diagram view");
    view->setupUi();
    view->setGraph(net.drawing);
    view->setState(tlp::DataSet());
    QWidget *widget = view->graphicsView();
    host.workspace->addSubWindow(widget)->resize(500, 500);
    widget->show();
    view->draw();
    QCoreApplication::processEvents();
    delete view;
    processEventsFor(20);
  });
  double ours = timeBest([&] {
    VelmoraVizViewManager manager(nullptr);
    manager.attachMainWindow(host.facade());
    if (tlp::View *view = manager.getNetworkView(net.drawing, tlp::DataSet(), net.network.get(),
                                                 QRect(0, 0, 500, 500)))
      view->draw();
    QCoreApplication::processEvents();
    manager.closeAllViews();
    processEventsFor(20);
  });
  row("view open and first draw: \"Metabolic Network View\" vs Tulip's", bare, ours);
}

// The controller's shadowing filter on the network with no scope selected,
// then the colour restore: the network's own colours copied back over every
// element, twice; bare, the same copies by hand.
void stepGreying() {
  Document document;
  document.import();
  VelmoraVizController *controller = document.controller.get();
  tlp::Graph *network = controller->getMetabolicNetwork() != nullptr
                            ? controller->getMetabolicNetwork()->getDecoratedGraph()
                            : nullptr;
  if (network == nullptr) {
    ++failures;
    return;
  }
  // Two batches, as the filter and the restore are two user actions.
  std::pair<double, double> times = timePair([&] {
    for (int twice = 0; twice < 2; ++twice) {
      tlp::Observable::holdObservers();
      for (const char *pair : {"viewColor", "viewBorderColor"}) {
        tlp::ColorProperty *shown = network->getProperty<tlp::ColorProperty>(pair);
        tlp::ColorProperty *real =
            network->getProperty<tlp::ColorProperty>(std::string(pair) + "Real");
        for (tlp::node n : network->nodes())
          shown->setNodeValue(n, real->getNodeValue(n));
        for (tlp::edge e : network->edges())
          shown->setEdgeValue(e, real->getEdgeValue(e));
      }
      tlp::Observable::unholdObservers();
    }
  }, [&] {
    controller->applyShadowingFilter();
    controller->restoreRealColor();
  });
  row("shadowing filter + colour restore, no scope, vs the same copies", times.first,
      times.second);
}

// A scope of 500 elements selected and deselected: the elements outside it
// greyed and their colours restored, without the zoom (the controller's
// filter) and with it (the scopes tree's selection, which also zooms onto
// the scope in the laid-out network view, animated); bare, the same greying
// and copies by hand.
void stepScope() {
  Document document;
  document.import();
  VelmoraVizController *controller = document.controller.get();
  MetabolicNetworkGraphRoot *network = controller->getMetabolicNetwork();
  if (network == nullptr) {
    ++failures;
    return;
  }
  tlp::Graph *graph = network->getDecoratedGraph();
  tlp::Graph *drawing = network->getDrawingGraph();
  {
    tlp::DataSet parameters = fm3Parameters(drawing);
    applyBare(drawing, "FM^3 (OGDF)", drawing->getLocalProperty<tlp::LayoutProperty>(VIEWLAYOUT),
              &parameters);
  }
  tlp::View *view = controller->getViewManager()->getNetworkView(drawing, tlp::DataSet(), network,
                                                                 QRect(0, 0, 500, 500));
  if (view != nullptr)
    view->draw();
  ScopeGraph *scope = network->createScope("benchmark scope");
  if (scope == nullptr) {
    ++failures;
    return;
  }
  unsigned int added = 0;
  for (tlp::node n : graph->nodes())
    if (added < 500) {
      scope->addNode(n, nullptr);
      ++added;
    }
  processEventsFor(50);
  const tlp::Color shadow(192, 192, 192, 255);
  auto bare = [&] {
    for (int pass = 0; pass < 2; ++pass) {
      tlp::Observable::holdObservers();
      for (const char *name : {"viewColor", "viewBorderColor"}) {
        tlp::ColorProperty *shown = graph->getProperty<tlp::ColorProperty>(name);
        tlp::ColorProperty *real = graph->getProperty<tlp::ColorProperty>(std::string(name) + "Real");
        for (tlp::node n : graph->nodes())
          if (!scope->isElement(n))
            shown->setNodeValue(n, pass == 0 ? shadow : real->getNodeValue(n));
        for (tlp::edge e : graph->edges())
          if (!scope->isElement(e))
            shown->setEdgeValue(e, pass == 0 ? shadow : real->getEdgeValue(e));
      }
      tlp::Observable::unholdObservers();
    }
  };
  MetabolicScopesTreeWidget *tree = controller->getDockWidget()->scopesTreeWidget;
  tree->selectScope("benchmark scope");
  processEventsFor(20);
  std::pair<double, double> without = timePair(bare, [&] {
    controller->applyShadowingFilter();
    controller->restoreRealColor();
  });
  tree->resetScopeSelection();
  processEventsFor(20);
  row("greying outside a scope of " + std::to_string(added) + " nodes and restoring, no zoom",
      without.first, without.second);
  std::pair<double, double> with = timePair(bare, [&] {
    tree->selectScope("benchmark scope");
    tree->resetScopeSelection();
  });
  row("the same by selecting the scope, with the animated zoom", with.first, with.second);
}

qint64 fileSize(const QString &path) {
  return QFileInfo(path).size();
}

void stepProject() {
  Document document;
  document.import();
  VelmoraVizController *controller = document.controller.get();
  tlp::Graph *root = document.root.get();
  const QString project = QDir(workDir).filePath("bench.vvz");
  const QString tlpz = QDir(workDir).filePath("bench.tlpz");
  tlp::DataSet state;
  tlp::Graph *graph = nullptr;
  controller->getData(&graph, &state);
  double bareSave = timeBest([&] {
    tlp::DataSet view;
    view.set("Metabolic Network View", state);
    root->setAttribute("view", view);
    tlp::saveGraph(root, QFile::encodeName(tlpz).toStdString());
  });
  double oursSave = timeBest([&] {
    tlp::DataSet data;
    controller->getData(&graph, &data);
    if (!vvplatform::ProjectFile::save(project, root, "Velmora Viz", data))
      ++failures;
  });
  row("project save vs Tulip's .tlpz save of the same root graph", bareSave, oursSave);
  double bareOpen = timeBest([&] { delete tlp::loadGraph(QFile::encodeName(tlpz).toStdString()); });
  double oursOpen = timeBest([&] {
    vvplatform::ProjectContents contents;
    if (vvplatform::ProjectFile::open(project, contents))
      delete contents.graph;
    else
      ++failures;
  });
  row("project reopen (file) vs Tulip's .tlpz load", bareOpen, oursOpen);
  row("file size: project vs .tlpz", fileSize(tlpz) / 1024.0, fileSize(project) / 1024.0, "kB");
}

std::set<std::string> parseSteps(const std::string &list) {
  std::set<std::string> steps;
  std::stringstream in(list);
  std::string step;
  while (std::getline(in, step, ','))
    if (!step.empty())
      steps.insert(step);
  return steps;
}

long peakMemoryKb() {
  rusage usage;
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

} // namespace

int main(int argc, char **argv) {
  // Tulip's plug-ins use OpenMP, whose threads spin while they wait: on a
  // busy machine that slows plug-ins run on the main thread several times
  // over, and the comparison with plug-ins run on a worker thread would show
  // the machine's load.  Threads that sleep while they wait measure the work.
  if (std::getenv("OMP_WAIT_POLICY") == nullptr) {
    setenv("OMP_WAIT_POLICY", "passive", 1);
    execv("/proc/self/exe", argv);
  }
  if (qEnvironmentVariableIsEmpty("TLP_DIR"))
    qputenv("TLP_DIR", "/usr/lib/x86_64-linux-gnu/");
  QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  std::set<std::string> steps = {"import", "controller", "layouts", "metabolic",
                                 "view",   "greying",    "project"};
  QString keep;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--repeats" && i + 1 < argc)
      repeats = std::max(1, std::atoi(argv[++i]));
    else if (arg == "--steps" && i + 1 < argc)
      steps = parseSteps(argv[++i]);
    else if (arg == "--keep" && i + 1 < argc)
      keep = QString::fromLocal8Bit(argv[++i]);
    else if (arg == "--help" || arg == "-h" || !model.empty()) {
      std::cerr << "usage: velmoraviz-bench MODEL.xml [--repeats N] [--steps "
                   "import,controller,layouts,gem,metabolic,view,greying,project] [--keep DIR]"
                << std::endl;
      return 2;
    } else
      model = arg;
  }
  if (model.empty() || !QFileInfo::exists(QString::fromStdString(model))) {
    std::cerr << "velmoraviz-bench: give an SBML file (--help for the options)" << std::endl;
    return 2;
  }
  QTemporaryDir temporary;
  workDir = keep.isEmpty() ? temporary.path() : keep;
  QDir().mkpath(workDir);

  tlp::initTulipLib();
  QByteArray plugins = qgetenv("VV_PLUGIN_DIR");
  tlp::PluginLibraryLoader::loadPluginsFromDir(
      plugins.isEmpty() ? std::string(VV_DEFAULT_PLUGIN_DIR) : plugins.toStdString());
  tlp::initTulipSoftware();

  std::printf("model %s, best of %d runs\n", model.c_str(), repeats);
  std::printf("%-58s %10s %10s %7s\n", "step", "bare", "ours", "ratio");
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
  if (steps.count("greying")) {
    stepGreying();
    stepScope();
  }
  if (steps.count("project"))
    stepProject();
  std::printf("peak memory %.1f MB\n", peakMemoryKb() / 1024.0);
  if (failures > 0)
    std::printf("%d runs failed\n", failures);
  return failures > 0 ? 1 : 0;
}
