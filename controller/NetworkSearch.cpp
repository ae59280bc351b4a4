/*
 * Lets the user search a graph in a dialog and zooms the view onto what was found. The public
 * entries differ only in the graph they pass on: the whole network, a filter keeping one element
 * type, or the graph of pathways. showSearchDialog does the rest and takes the hits from the view
 * selection property, not from the dialog itself.
 */
#include "NetworkSearch.h"

#include <set>

#include <QMessageBox>

#include <tulip/BooleanProperty.h>
#include <tulip/Graph.h>
#include <tulip/IntegerProperty.h>
#include <tulip/StlIterator.h>

#include "DocumentParts.h"
#include "FindSelectionWidget.h"
#include "GraphPropertyFilter.h"
#include "MetabolicNetworkGraphRoot.h"
#include "ScopeGreying.h"

NetworkSearch::NetworkSearch(DocumentParts &parts, ScopeGreying &greying)
    : parts(parts), greying(greying) {}

void NetworkSearch::showSearchDialog(tlp::Graph *graph) {
  if (graph == nullptr)
    return;
  tlp::FindSelectionWidget dialog(graph, NAMEPROPERTY, nullptr);
  // Changes made while the dialog is open reach the observers together after the release, which
  // stands before the first return so that a cancelled search releases them too.
  tlp::Observable::holdObservers();
  const int answer = dialog.exec();
  tlp::Observable::unholdObservers();
  if (answer != QDialog::Accepted)
    return;
  if (dialog.getNbItemsFound() <= 0) {
    QMessageBox::information(parts.parentWidget(), QObject::tr("Search"),
                             QObject::tr("No element matches the search."));
    return;
  }
  // The hits are what the search left selected; a pathway stands for its elements.
  std::set<tlp::node> hits;
  MetabolicNetworkGraphRoot *network = parts.metabolicNetwork;
  tlp::BooleanProperty *selection = graph->getProperty<tlp::BooleanProperty>(VIEWSELECTION);
  if (selection == nullptr || network == nullptr)
    return;
  for (tlp::node n : graph->nodes()) {
    if (!selection->getNodeValue(n))
      continue;
    // When no graph is found for a pathway node, the node itself is the hit.
    tlp::Graph *pathway = network->isPathway(n) ? network->getPathway(n) : nullptr;
    if (pathway != nullptr)
      hits.insert(pathway->nodes().begin(), pathway->nodes().end());
    else
      hits.insert(n);
  }
  for (tlp::edge e : graph->edges())
    if (selection->getEdgeValue(e)) {
      // A selected edge counts through its two ends: an edge from node 3 to node 8 adds 3 and 8.
      // The set keeps a node once, however many edges or pathways bring it in.
      hits.insert(graph->source(e));
      hits.insert(graph->target(e));
    }
  if (!hits.empty())
    greying.zoomOn(tlp::stlIterator(hits));
}

// No null check is needed here, as showSearchDialog returns at once on a null graph.
void NetworkSearch::searchAllElements() { showSearchDialog(parts.metabolicNetwork); }

void NetworkSearch::searchElementsOfType(VelmoraViz::ElementType type) {
  MetabolicNetworkGraphRoot *network = parts.metabolicNetwork;
  if (network == nullptr)
    return;
  tlp::IntegerProperty *types = network->getProperty<tlp::IntegerProperty>(ELEMENT_TYPE_PROPERTY);
  if (types == nullptr)
    return;
  // The filter is a local object; this works because the dialog is modal and finished before
  // showSearchDialog returns.
  GraphPropertyFilter<tlp::IntegerProperty, int> elements(network, types, type);
  showSearchDialog(&elements);
}

void NetworkSearch::searchPathways() {
  if (parts.metabolicNetwork == nullptr)
    return;
  showSearchDialog(parts.metabolicNetwork->pathwaysGraph);
}
