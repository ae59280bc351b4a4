/*
 * Lays out a metabolic network by chosen pathways and returns the quotient sub-graph found in it
 * afterwards. prepare asks for the pathways and keeps the answer in a PathwayChoice; draw passes
 * that to runPathwayLayout, which uses the answer up, runs the plug-in and looks the sub-graph up
 * by name. draw then carries the anchor shapes of inner edges up to their meta-edges and fills in
 * the view settings. It does not touch the layout property it is given.
 */
#include "LumivarMetabolicNetworkGraphFactory.h"

#include "QtHelpers.h"
#include "VelmoraVizConstants.h"

#include <tulip/Color.h>
#include <tulip/DataSet.h>
#include <tulip/Graph.h>
#include <tulip/IntegerProperty.h>
#include <tulip/StringsListSelectionWidget.h>

#include <QMessageBox>
#include <QObject>

#include <iostream>
#include <memory>
#include <set>
#include <vector>

const char *const METABOLIC_NETWORK_LAYOUT_PLUGIN = "Metabolic Network Layout";
// Serves twice: choosePathways leaves this name out of the list, and getQuotientGraph finds the
// result by it. Both depend on the plug-in naming its sub-graph exactly so.
const char *const QUOTIENT_GRAPH_NAME = "quotientgraph";

LumivarMetabolicNetworkGraphFactory::LumivarMetabolicNetworkGraphFactory() {}

const char *const LumivarMetabolicNetworkGraphFactory::NO_PATHWAYS_MESSAGE =
    "This network has no pathways: it will be laid out as one whole, without groups.";

bool LumivarMetabolicNetworkGraphFactory::choosePathways(tlp::Graph *graph,
                                                         std::string &pathways) {
  // A set offers sub-graphs of equal name once and sorts the names for the chooser. Only direct
  // sub-graphs of graph are looked at.
  std::set<std::string> names;
  for (tlp::Graph *sub : graph->subGraphs()) {
    std::string name;
    sub->getAttribute(GRAPHNAMEATTRIBUTE, name);
    // The quotient graph of an earlier run is no pathway: the run replaces it.
    if (name != QUOTIENT_GRAPH_NAME)
      names.insert(name);
  }
  // Cleared before any return, so a cancelled choice leaves no old names behind. True with an
  // empty string means a layout without groups.
  pathways.clear();
  if (names.empty()) {
    // Two empty lists would say nothing.
    QMessageBox message(QMessageBox::Information, QObject::tr("No pathways"),
                        QObject::tr(NO_PATHWAYS_MESSAGE), QMessageBox::Ok | QMessageBox::Cancel);
    message.setDefaultButton(QMessageBox::Ok);
    const int answer = message.exec();
    // exec gives the value of the standard button pressed, which is not a dialog code; testing
    // Accepted as well lets a box that ended as an accepted dialog count as consent.
    return answer == QMessageBox::Ok || answer == QDialog::Accepted;
  }
  std::unique_ptr<tlp::StringsListSelectionWidget> chooser(
      new tlp::StringsListSelectionWidget(nullptr, tlp::StringsListSelectionWidget::DOUBLE_LIST, 0));
  chooser->setSelectedStringsListLabel("Selected pathways");
  chooser->setUnselectedStringsListLabel("Available pathways");
  chooser->setUnselectedStringsList(std::vector<std::string>(names.begin(), names.end()));
  if (!showDialog(QObject::tr("Select pathways"), chooser.get(), nullptr))
    return false;
  // Selecting "A" and "B" gives "A_B", in the order the chooser returns them. Selecting nothing
  // gives an empty string and is still an accepted choice.
  for (const std::string &name : chooser->getSelectedStringsList()) {
    if (!pathways.empty())
      pathways += "_";
    pathways += name;
  }
  return true;
}

bool PathwayChoice::ask(tlp::Graph *graph) {
  // A null graph counts as a cancelled question. Asking again replaces the earlier answer, and a
  // cancel withdraws it.
  chosen = graph != nullptr && LumivarMetabolicNetworkGraphFactory::choosePathways(graph, pathways);
  return chosen;
}

bool PathwayChoice::take(tlp::Graph *graph, std::string &chosenPathways) {
  // Asks only when no answer is waiting, so draw also works when prepare was not called before it.
  if (!chosen && !ask(graph))
    return false;
  // The answer serves one run: without this reset the next draw would silently reuse it. The swap
  // hands the text over, and the clear drops whatever the caller's string held before.
  chosen = false;
  chosenPathways.swap(pathways);
  pathways.clear();
  return true;
}

bool LumivarMetabolicNetworkGraphFactory::prepare(tlp::Graph *graph) {
  return choice.ask(graph);
}

tlp::DataSet LumivarMetabolicNetworkGraphFactory::layoutParameters(const std::string &pathways) {
  tlp::DataSet parameters;
  // The plug-in looks these up by key and type, so 60000 stays an int, the flags bool and the
  // pathways a std::string.
  parameters.set("TimeLimit", 60000);
  parameters.set("Perform Fit to label", false);
  parameters.set("Force node shape", false);
  parameters.set("pathways", pathways);
  return parameters;
}

tlp::Graph *LumivarMetabolicNetworkGraphFactory::runPathwayLayout(tlp::Graph *graph,
                                                                  PathwayChoice &choice,
                                                                  tlp::PluginProgress *progress) {
  if (graph == nullptr)
    return nullptr;
  // "Cancel" in the chooser cancels the layout: nothing runs.
  std::string pathways;
  if (!choice.take(graph, pathways))
    return nullptr;
  tlp::DataSet parameters = layoutParameters(pathways);
  std::string errorMessage;
  // Runs on the graph itself and not through applyLayoutAlgorithm, because the result wanted is a
  // sub-graph of this graph and not just positions.
  if (!graph->applyAlgorithm(METABOLIC_NETWORK_LAYOUT_PLUGIN, errorMessage, &parameters,
                             progress)) {
    std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " "
              << "Error wile applying Metabollic network algorithm ->" << errorMessage
              << std::endl;
    return nullptr;
  }
  // Null here too when the run succeeded but no sub-graph has the expected name; draw treats that
  // like a failed run.
  return getQuotientGraph(graph);
}

std::vector<tlp::edge> LumivarMetabolicNetworkGraphFactory::metaEdgeContents(tlp::Graph *graph,
                                                                             tlp::edge metaEdge) {
  std::vector<tlp::edge> inner;
  // The caller owns the iterator. Copying the edges out first lets it be deleted before
  // treatMetaEdge recurses or changes values.
  tlp::Iterator<tlp::edge> *it = graph->getEdgeMetaInfo(metaEdge);
  if (it != nullptr) {
    while (it->hasNext())
      inner.push_back(it->next());
    delete it;
  }
  return inner;
}

tlp::Graph *LumivarMetabolicNetworkGraphFactory::draw(tlp::Graph *graph,
                                                      tlp::DataSet &viewSettings,
                                                      tlp::LayoutProperty *,
                                                      tlp::PluginProgress *progress) {
  tlp::Graph *quotient = runPathwayLayout(graph, choice, progress);
  if (quotient == nullptr)
    return nullptr;

  tlp::IntegerProperty *sourceShapes = graph->getProperty<tlp::IntegerProperty>(VIEWSRCANCHORSHAPE);
  tlp::IntegerProperty *targetShapes = graph->getProperty<tlp::IntegerProperty>(VIEWTGTANCHORSHAPE);
  if (sourceShapes != nullptr && targetShapes != nullptr) {
    // The loop only changes property values: the edge list stays valid.
    for (tlp::edge e : graph->edges())
      if (graph->isMetaEdge(e))
        treatMetaEdge(e, graph, sourceShapes, targetShapes);
  }

  tlp::DataSet display;
  display.set("fontType", 2);
  display.set("nodeLabel", true);
  display.set("edge3D", false);
  display.set("displayMetaNodes", true);
  display.set("metaLabel", true);
  display.set("edgeSizeInterpolation", false);
  display.set("edgeColorInterpolation", false);
  display.set("arrow", true);
  // Stores a copy, so display must be complete by now. A "Display" set already in viewSettings is
  // replaced as a whole, not merged.
  viewSettings.set("Display", display);
  viewSettings.set("backgroundColor", tlp::Color(255, 255, 255, 255));
  viewSettings.set("useBackgroundTexture", false);
  viewSettings.set("checkMetaNodeSize", true);
  return quotient;
}

tlp::Graph *LumivarMetabolicNetworkGraphFactory::getQuotientGraph(tlp::Graph *graph) {
  if (graph == nullptr)
    return nullptr;
  for (tlp::Graph *sub : graph->subGraphs()) {
    std::string name;
    // A sub-graph without the name attribute is passed over, and the first match is returned.
    if (sub->getAttribute(GRAPHNAMEATTRIBUTE, name) && name == QUOTIENT_GRAPH_NAME)
      return sub;
  }
  return nullptr;
}

std::pair<int, int> LumivarMetabolicNetworkGraphFactory::treatMetaEdge(
    tlp::edge metaEdge, tlp::Graph *graph, tlp::IntegerProperty *sourceShapes,
    tlp::IntegerProperty *targetShapes) {
  std::pair<int, int> shapes(0, 0);
  // The last non-zero shape wins, separately for each end: inner edges with (source, target) of
  // (4, 0), (0, 3) and (7, 0) give the meta-edge (7, 3). When an end has only zeros, the value the
  // meta-edge already had there stays and 0 is returned for it.
  for (tlp::edge u : metaEdgeContents(graph, metaEdge)) {
    int source, target;
    if (graph->isMetaEdge(u)) {
      // A nested meta-edge is settled first, and what counts is the pair found beneath it, not the
      // value its own property holds. The recursion ends at edges that are no meta-edges.
      std::pair<int, int> innerShapes = treatMetaEdge(u, graph, sourceShapes, targetShapes);
      source = innerShapes.first;
      target = innerShapes.second;
    } else {
      source = sourceShapes->getEdgeValue(u);
      target = targetShapes->getEdgeValue(u);
    }
    if (source != 0) {
      sourceShapes->setEdgeValue(metaEdge, source);
      shapes.first = source;
    }
    if (target != 0) {
      targetShapes->setEdgeValue(metaEdge, target);
      shapes.second = target;
    }
  }
  return shapes;
}
