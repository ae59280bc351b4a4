// The import and layout steps: the "SBML" import plug-in and the
// controller's import, each layout factory against its Tulip plug-ins run
// bare, and our stand-in "Metabolic Network Layout".
#include "BenchSteps.h"

#include "BareTulip.h"
#include "BenchDocument.h"
#include "BenchRunner.h"

#include "FM3GraphFactory.h"
#include "GemFrickGraphFactory.h"
#include "LumivarMetabolicNetworkGraphFactory.h"
#include "MetabolicNetworkGraphRoot.h"
#include "SimpleTulipLayoutPluginGraphFactory.h"
#include "VelmoraVizConstants.h"
#include "VelmoraVizController.h"
#include "VelmoraVizDockWidget.h"

#include <QCheckBox>

#include <tulip/DoubleProperty.h>
#include <tulip/Graph.h>
#include <tulip/LayoutProperty.h>
#include <tulip/PluginLister.h>
#include <tulip/SimplePluginProgress.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace bench {

// Both sides also free what they read inside the timed part: the bare one deletes its graph, ours
// destroys the Imported at the end of the lambda.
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

// The bare side is the plug-in alone, so the difference between the two is what the controller
// adds. The wizard is cancelled, which keeps any layout out of the time.
void stepController() {
  std::unique_ptr<Document> document;
  Side bare{nullptr, timed([] { Imported imported; }), nullptr};
  // The document is made and destroyed outside the timed function, so that only the import itself
  // is measured.
  Side ours{[&] { document.reset(new Document()); },
            timed([&] { document->import(ModalDriver::Cancel); }),
            [&] { document.reset(); }};
  pairRow("controller import up to the wizard (styling, trees) vs the plug-in",
          timePair(bare, ours));

  // The dock's "pathways" switch: both trees list every element flat, then
  // group them by pathway again.
  document = importedDocument(ModalDriver::Cancel);
  if (document == nullptr)
    return;
  // The check box belongs to the document's dock, so the document has to stay alive until the row
  // has been timed.
  QCheckBox *pathways = document->controller->getDockWidget()->displayPathwayCheckBox;
  timeRow("the trees' elements listed flat, then by pathway again (the dock's switch)",
          timeAlone(Side{nullptr, timed([pathways] {
                           // Two clicks bring the switch back to where it was, so each run starts
                           // from the same state and covers both regroupings.
                           pathways->click();
                           pathways->click();
                         }),
                         settle}),
          "our own trees: Tulip has no such widget");
  document.reset();
}

namespace {

// The layout of each run, for the check that both sides end alike.
struct LayoutChecks {
  // One entry per run on each side, added by compareFactory after the timed part.
  std::vector<bare::LayoutCheck> bare, ours;
};

// Times a factory against the bare plug-ins on the same drawing and the same layout property. With
// checks, the layout each run leaves is examined too, outside the time.
void compareFactory(Document &document, const std::string &title, LayoutFactory &factory,
                    const std::function<bool(tlp::Graph *, tlp::LayoutProperty *)> &bareLayout,
                    LayoutChecks *checks = nullptr) {
  tlp::Graph *drawing = document.drawing();
  // Both sides start with this, so that neither begins from the drawing the other has just
  // changed.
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
              // Fresh settings for each run, so that nothing a factory may store in them reaches
              // the next one.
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
  // The plug-in writes to a property apart from the one it may be reading: gemBare passes the
  // layout itself as "initial layout". The current positions are copied in first, and the result
  // is copied back even when the plug-in fails; the return value tells the caller.
  tlp::LayoutProperty result(graph);
  bare::copyLayout(graph, *layout, result);
  bool done = bare::applyLayout(graph, plugin, &result, parameters);
  bare::copyLayout(graph, result, *layout);
  return done;
}

bool gemBare(tlp::Graph *graph, tlp::LayoutProperty *layout, bool layout3D) {
  // The data set holds only a pointer to this property, which must therefore outlive the plug-in's
  // run.
  tlp::DoubleProperty length(graph);
  length.setAllEdgeValue(gemEdgeLength(graph));
  tlp::DataSet parameters;
  parameters.set("3D layout", layout3D);
  // set() takes the stored type from its argument, so the cast makes the entry a NumericProperty
  // pointer instead of a DoubleProperty one.
  parameters.set("edge length", static_cast<tlp::NumericProperty *>(&length));
  parameters.set("initial layout", layout);
  bool done = bareLayout(graph, layout, "GEM (Frick)", parameters);
  // Only the flat layout has its overlaps removed, and only if GEM succeeded.
  if (!layout3D)
    done = done && bareLayout(graph, layout, "Fast Overlap Removal", tlp::DataSet());
  return done;
}

// Whether two lists of layouts are alike: no overlap left in any, and the
// median bounding boxes within tolerance of each other.
bool equivalentLayouts(const LayoutChecks &checks, double tolerance, std::string &summary) {
  // The member pointer chooses the width or the height, so one lambda serves both.
  auto medianOf = [](const std::vector<bare::LayoutCheck> &list,
                     double bare::LayoutCheck::*field) {
    std::vector<double> values;
    for (const bare::LayoutCheck &check : list)
      values.push_back(check.*field);
    return median(values);
  };
  // The overlaps are summed over all the runs, so a single one left in any run is enough to refuse
  // equivalence, whereas the sizes are judged by their medians.
  unsigned int bareOverlaps = 0, ourOverlaps = 0;
  for (const bare::LayoutCheck &check : checks.bare)
    bareOverlaps += check.overlaps;
  for (const bare::LayoutCheck &check : checks.ours)
    ourOverlaps += check.overlaps;
  const double bareWidth = medianOf(checks.bare, &bare::LayoutCheck::width);
  const double bareHeight = medianOf(checks.bare, &bare::LayoutCheck::height);
  const double ourWidth = medianOf(checks.ours, &bare::LayoutCheck::width);
  const double ourHeight = medianOf(checks.ours, &bare::LayoutCheck::height);
  // The tolerance is relative to the larger value. With 0.15, widths 100 and 86 are close (14
  // against 15) and 100 and 84 are not (16 against 15). Two zeros are close, with no division to
  // guard.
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
  // Filled whatever the verdict, so the caller can print the sizes in both cases.
  summary = text.str();
  return equivalent;
}

// How far the two FM^3 roads' bounding boxes may be apart: "Fast Overlap
// Removal" does not move the nodes the same way from one run to the next.
const double LAYOUT_TOLERANCE = 0.15;
} // namespace

void stepLayouts(bool withGem) {
  std::unique_ptr<Document> document = importedDocument(ModalDriver::Cancel);
  if (document == nullptr)
    return;
  tlp::Graph *drawing = document->drawing();
  // Cleaned before counting, so that the size printed is that of the graph the layouts start from.
  document->network()->cleanDrawingGraph();
  std::ostringstream size;
  size << "network: " << drawing->numberOfNodes() << " nodes, " << drawing->numberOfEdges()
       << " edges";
  note(size.str());

  FM3GraphFactory fm3;
  LayoutChecks checks;
  // The bare side adds its stage times here at each run, for the breakdown printed after the
  // comparison.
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
    // The median of each stage is taken separately, so the three may come from different runs and
    // need not add up to the bare total of the row.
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
    // A plug-in that is not installed loses its row and does not make the benchmark fail.
    if (!tlp::PluginLister::pluginExists(plugin))
      continue;
    SimpleTulipLayoutPluginGraphFactory factory(plugin, false);
    compareFactory(*document, "\"" + plugin + "\" factory vs the plug-in", factory,
                   [&plugin](tlp::Graph *g, tlp::LayoutProperty *l) {
                     // The defaults are built again in each run, within the bare side's time,
                     // because some may depend on the graph.
                     tlp::DataSet parameters;
                     tlp::PluginLister::getPluginParameters(plugin).buildDefaultDataSet(parameters,
                                                                                        g);
                     return bareLayout(g, l, plugin, parameters);
                   });
  }
  // GEM runs only on request, flat first and then in 3D; each factory is compared with gemBare in
  // the same mode.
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
  std::unique_ptr<Document> document = importedDocument(ModalDriver::Cancel);
  if (document == nullptr)
    return;
  tlp::Graph *drawing = document->drawing();
  std::string pathways;
  // Joins the names of the direct subgraphs with "_", so "A" and "B" give "A_B"; subgraphs without
  // a name are left out.
  for (tlp::Graph *sub : drawing->subGraphs()) {
    std::string name;
    sub->getAttribute(GRAPHNAMEATTRIBUTE, name);
    if (!name.empty())
      pathways += (pathways.empty() ? "" : "_") + name;
  }
  // The empty string asks for no grouping. If no subgraph has a name, both rounds are the same and
  // carry the second title.
  for (const std::string &chosen : {pathways, std::string()}) {
    Side ours{[&] { document->network()->cleanDrawingGraph(); }, timed([&] {
                // The parameters are built within the timed part, in each run; the cleaning before
                // it is not timed.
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

} // namespace bench
