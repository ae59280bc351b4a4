/*
 * Prepares what the benchmark's steps run on, from the model path and through the failure count
 * that the runner shares. Imported runs just the import plug-in, while Document opens a main
 * window and reaches the network, its drawing and its layout through the controller.
 * importedDocument joins construction, import and settling, so a step starts with no leftover
 * events. warmUp runs both layout roads and one drawing on a throwaway graph and belongs before
 * the first timed step.
 */
#include "BenchDocument.h"

#include "BareTulip.h"
#include "BenchRunner.h"

#include "FM3GraphFactory.h"
#include "HostMainWindow.h"
#include "MetabolicNetworkGraphRoot.h"
#include "VelmoraVizConstants.h"
#include "VelmoraVizController.h"
#include "VelmoraVizViewManager.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QString>

#include <tulip/Graph.h>
#include <tulip/LayoutProperty.h>
#include <tulip/SimplePluginProgress.h>
#include <tulip/SizeProperty.h>
#include <tulip/StringProperty.h>
#include <tulip/TlpTools.h>
#include <tulip/View.h>

#include <vector>

namespace bench {

// The network is imported two levels below the root, which owns the whole hierarchy, so graph must
// not be deleted separately. If the import fails, the failure is counted and graph is null;
// callers have to check it.
Imported::Imported() : root(tlp::newGraph()) {
  tlp::DataSet parameters;
  parameters.set("file::filename", model);
  graph = tlp::importGraph("SBML", parameters, nullptr,
                           root->addSubGraph(ELEMENTSGRAPH)->addSubGraph("network"));
  if (graph == nullptr)
    fail("the \"SBML\" import failed");
}

// The controller stays null when no document is made or when it is of another type. Construction
// still completes, and import, network and drawing each handle that null.
Document::Document() : window(new HostMainWindow()) {
  window->show();
  if (window->newDocument())
    controller = dynamic_cast<VelmoraVizController *>(window->documentController());
  if (controller == nullptr)
    fail("no \"Velmora Viz\" document could be made");
}

// The document is closed while its window still exists. Settling last handles the deletions left
// in the event queue here, so that they do not fall into the next timed run.
Document::~Document() {
  window->closeDocument();
  window.reset();
  settle();
}

bool Document::import(ModalDriver::WizardAnswer answer) {
  if (controller == nullptr)
    return false;
  // Must exist before the import starts and live until it returns, because the wizard opens inside
  // that call.
  ModalDriver driver(answer);
  if (!controller->importNetworkFile(QString::fromStdString(model))) {
    fail("the controller's import failed");
    return false;
  }
  return true;
}

MetabolicNetworkGraphRoot *Document::network() const {
  return controller != nullptr ? controller->getMetabolicNetwork() : nullptr;
}

tlp::Graph *Document::drawing() const {
  return network() != nullptr ? network()->getDrawingGraph() : nullptr;
}

// Needs a drawing: unlike network and drawing, it does not test for null. A document returned by
// importedDocument meets this condition.
tlp::LayoutProperty *Document::layout() const {
  return drawing()->getLocalProperty<tlp::LayoutProperty>(VIEWLAYOUT);
}

QMdiArea *Document::workspace() const {
  return window->workspace();
}

std::unique_ptr<Document> importedDocument(ModalDriver::WizardAnswer answer) {
  std::unique_ptr<Document> document(new Document());
  if (!document->import(answer) || document->drawing() == nullptr)
    return nullptr;
  settle();
  return document;
}

// Starts from the manager's settings and carries "labelsVisible" over to "nodeLabel" inside
// "Display". If the first key is absent, labels stays true. The nested set is a copy, so it has to
// be stored back after the change.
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

void warmUp() {
  std::unique_ptr<tlp::Graph> graph(tlp::newGraph());
  std::vector<tlp::node> nodes;
  graph->addNodes(64, nodes);
  // Makes a ring with chords: node 10 is joined to 11 and to 70 % 64 = 6, and node 63 closes the
  // ring at 0. The graph is connected and has 128 edges, among them loops at nodes 0 and 32, where
  // i * 7 % 64 equals i.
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
  // Created before the view so that it sees the view's first paint.
  PaintWatch drawn(PaintWatch::Views);
  tlp::View *view = bare::openNodeLinkView(graph.get(), tlp::DataSet(), workspace,
                                           bare::newWindowGeometry(workspace));
  drawn.settle();
  // Closed while the graph and the window are still alive; a null view is accepted.
  bare::closeNodeLinkView(view);
  settle();
}

} // namespace bench
