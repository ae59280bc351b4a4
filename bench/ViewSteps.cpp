// The view steps: the styled network opened and drawn in our view and in
// Tulip's, the greying outside a scope, and the 3D molecules a compound's
// look-up shows.
#include "BenchSteps.h"

#include "BareTulip.h"
#include "BenchDocument.h"
#include "BenchRunner.h"

#include "FM3GraphFactory.h"
#include "InformationQuerrierWrapper.h"
#include "MetabolicNetworkGraphRoot.h"
#include "MetabolicScopesTreeWidget.h"
#include "MolecularCreator.h"
#include "ScopeGraph.h"
#include "VelmoraVizConstants.h"
#include "VelmoraVizController.h"
#include "VelmoraVizDockWidget.h"
#include "VelmoraVizViewManager.h"

#include <openbabel/mol.h>

#include <tulip/BooleanProperty.h>
#include <tulip/ColorProperty.h>
#include <tulip/Graph.h>
#include <tulip/LayoutProperty.h>
#include <tulip/SimplePluginProgress.h>
#include <tulip/StringProperty.h>
#include <tulip/View.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace bench {

// The controller's styled network laid out, then a view opened on it and
// drawn: ours, and Tulip's with the same settings on the same graph.
void stepView() {
  std::unique_ptr<Document> document = importedDocument(ModalDriver::Cancel);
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
  std::unique_ptr<Document> document = importedDocument(ModalDriver::Finish);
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

} // namespace bench
