/*
 * Writes the look of the network, taken from the preferences, into the view properties of the root
 * graph. applyDefaultVisualProperties drives the work: it collects all the properties first and
 * gives up before styling anything if a required one is unusable. Compounds, reactions and edges
 * are then styled in turn, and the scope greying comes last, after the colours it has to act on
 * are written. The helper steps rely on the null checks made there and do not repeat them.
 */
#include "NetworkStyler.h"

#include <iostream>

#include <tulip/BooleanProperty.h>
#include <tulip/ColorProperty.h>
#include <tulip/Graph.h>
#include <tulip/IntegerProperty.h>
#include <tulip/SizeProperty.h>
#include <tulip/StringProperty.h>
#include <tulip/TulipViewSettings.h>

#include "DocumentParts.h"
#include "MetabolicNetworkGraphRoot.h"
#include "ScopeGreying.h"
#include "VelmoraVizPropertyDialog.h"
#include "VelmoraVizViewManager.h"

namespace {

// Edges of a reaction: towards it (substrates) and away from it (products).
const tlp::Color SUBSTRATE_EDGE_COLOR(212, 58, 58, 255);
const tlp::Color PRODUCT_EDGE_COLOR(66, 231, 66, 255);

// Gives the value to every node of the set.
template <typename PROPERTY, typename VALUE>
void setNodesValue(const std::set<tlp::node> &nodes, PROPERTY *target, const VALUE &value) {
  // PROPERTY and VALUE are deduced separately, so the value only has to convert to the node type
  // of the property.
  for (const tlp::node &n : nodes)
    target->setNodeValue(n, value);
}

} // namespace

NetworkStyler::NetworkStyler(DocumentParts &parts, ScopeGreying &greying)
    : parts(parts), greying(greying) {}

void NetworkStyler::setEdgeExtremityVisible(bool visible) {
  MetabolicNetworkGraphRoot *network = parts.metabolicNetwork;
  if (network == nullptr || parts.rootGraph == nullptr)
    return;
  tlp::IntegerProperty *srcShape =
      parts.rootGraph->getProperty<tlp::IntegerProperty>(VIEWSRCANCHORSHAPE);
  tlp::IntegerProperty *tgtShape =
      parts.rootGraph->getProperty<tlp::IntegerProperty>(VIEWTGTANCHORSHAPE);
  tlp::BooleanProperty *reversible =
      network->getProperty<tlp::BooleanProperty>(ISREVERSIBLEPROPERTY);
  if (srcShape == nullptr || tgtShape == nullptr || reversible == nullptr)
    return;
  if (!visible) {
    srcShape->setAllEdgeValue(0);
    tgtShape->setAllEdgeValue(0);
  }
  // Only edges at a reaction get a cone here; the shapes of other edges are not touched by this
  // loop.
  const int cone = tlp::EdgeExtremityShape::Cone;
  tlp::Iterator<tlp::node> *reactions = network->getAllReactions();
  while (reactions->hasNext()) {
    const tlp::node r = reactions->next();
    const bool isReversible = reversible->getNodeValue(r);
    for (tlp::edge e : network->getInOutEdges(r)) {
      // Edges run from substrate to reaction and from reaction to product, so a cone at the target
      // end points along the reaction. A reversible reaction gets one at the source end as well,
      // and its edges then point both ways.
      tgtShape->setEdgeValue(e, cone);
      if (isReversible)
        srcShape->setEdgeValue(e, cone);
    }
  }
  // Tulip hands over ownership of the iterator, so it has to be deleted once the loop is done.
  delete reactions;
}

bool NetworkStyler::readViewProperties(ViewProperties &view) const {
  tlp::Graph *root = parts.rootGraph;
  view.colors = root->getProperty<tlp::ColorProperty>(VIEWCOLOR);
  view.borders = root->getProperty<tlp::ColorProperty>(VIEWBORDERCOLOR);
  view.shapes = root->getProperty<tlp::IntegerProperty>(VIEWSHAPE);
  view.labels = root->getProperty<tlp::StringProperty>(VIEWLABEL);
  view.sizes = root->getProperty<tlp::SizeProperty>(VIEWSIZE);
  view.srcSizes = root->getProperty<tlp::SizeProperty>(VIEWSRCANCHORSIZE);
  view.tgtSizes = root->getProperty<tlp::SizeProperty>(VIEWTGTANCHORSIZE);
  view.labelPositions = root->getProperty<tlp::IntegerProperty>(VIEWLABELPOSITION);
  // Tulip's getProperty creates a property that does not exist yet, so a null means that one of
  // this name exists with another type. After a false result the fields must not be used, since
  // some of them may be null.
  return view.colors != nullptr && view.borders != nullptr && view.shapes != nullptr &&
         view.labels != nullptr && view.sizes != nullptr && view.srcSizes != nullptr &&
         view.tgtSizes != nullptr && view.labelPositions != nullptr;
}

// The network is dereferenced without a check, so the caller has to make sure there is one.
tlp::StringProperty *NetworkStyler::labelSource(const std::string &name) const {
  // No label property chosen: the labels are emptied rather than a nameless
  // property created.
  return name.empty() ? nullptr : parts.metabolicNetwork->getProperty<tlp::StringProperty>(name);
}

void NetworkStyler::applyDefaultVisualProperties() {
  VelmoraVizPropertyDialog *preferences = parts.preferencesDialog;
  // All three are needed: the network for its elements, the root graph for its view properties and
  // the preferences for the values. Without one of them the look stays as it is.
  if (parts.metabolicNetwork == nullptr || parts.rootGraph == nullptr || preferences == nullptr)
    return;
  // The whole restyling reaches the observers as one batch. Each way out below this line has to
  // release the hold.
  tlp::Observable::holdObservers();
  ViewProperties view;
  const bool viewPropertiesRead = readViewProperties(view);
  tlp::StringProperty *compoundLabels = labelSource(preferences->getCompoundLabelPropertyName());
  tlp::BooleanProperty *reversible =
      parts.metabolicNetwork->getProperty<tlp::BooleanProperty>(ISREVERSIBLEPROPERTY);
  tlp::StringProperty *reactionLabels = labelSource(preferences->getReactionLabelPropertyName());
  // The label sources are left out of this test on purpose of their null meaning: a null one is
  // valid and leads to empty labels.
  if (!viewPropertiesRead || reversible == nullptr) {
    std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__
              << " a view property of the document has another type" << std::endl;
    tlp::Observable::unholdObservers();
    return;
  }
  styleCompounds(view, compoundLabels);
  styleReactions(view, reversible, reactionLabels);
  styleEdges(view);
  parts.viewManager->setUseEdgeSizeInterpolation(preferences->edgeSizeInterpolation());
  // A measure run by PropertyAlgorithmRunner turns colour interpolation on. The default look turns
  // it off again, so that edges show the substrate and product colours written by styleReactions.
  parts.viewManager->setUseEdgeColorInterpolation(false);
  greying.applyShadowingFilter();
  tlp::Observable::unholdObservers();
}

void NetworkStyler::styleCompounds(const ViewProperties &view,
                                   tlp::StringProperty *compoundLabels) {
  VelmoraVizPropertyDialog *preferences = parts.preferencesDialog;
  // The set is built once and used for all four writes, so colour, glyph, size and label cover the
  // same nodes.
  const std::set<tlp::node> compounds = parts.elementsOfType(VelmoraViz::COMPOUND);
  setNodesValue(compounds, view.colors, preferences->getCompoundColorNode());
  setNodesValue(compounds, view.shapes, preferences->getCompoundsGlyph());
  setNodesValue(compounds, view.sizes, preferences->getDefaultElementSize());
  setLabels(compounds, view.labels, compoundLabels);
}

void NetworkStyler::styleReactions(const ViewProperties &view, tlp::BooleanProperty *reversible,
                                   tlp::StringProperty *reactionLabels) {
  VelmoraVizPropertyDialog *preferences = parts.preferencesDialog;
  MetabolicNetworkGraphRoot *network = parts.metabolicNetwork;
  const std::set<tlp::node> reactions = parts.elementsOfType(VelmoraViz::REACTION);
  std::set<tlp::node> reversibleReactions, irreversibleReactions;
  for (const tlp::node &r : reactions) {
    if (reversible->getNodeValue(r))
      reversibleReactions.insert(r);
    else
      irreversibleReactions.insert(r);
    // Edges are asked for only when the network holds the node. A reaction skipped here is already
    // in one of the two sets and still gets its colour, glyph, size and label below.
    if (!network->isElement(r))
      continue;
    for (tlp::edge e : network->getInOutEdges(r)) {
      // The direction of the edge decides: for 4 -> r the target is r, which gives the substrate
      // colour, while r -> 9 has another target and gets the product colour.
      const tlp::Color &edgeColor =
          network->target(e) == r ? SUBSTRATE_EDGE_COLOR : PRODUCT_EDGE_COLOR;
      view.colors->setEdgeValue(e, edgeColor);
      view.borders->setEdgeValue(e, edgeColor);
    }
  }
  // Each reaction is in exactly one of the two sets, so the order of these two calls does not
  // matter.
  setNodesValue(irreversibleReactions, view.colors, preferences->getReactionColorNode());
  setNodesValue(reversibleReactions, view.colors, preferences->getReversibleReactionColorNode());
  setNodesValue(reactions, view.shapes, preferences->getReactionsGlyph());
  setNodesValue(reactions, view.sizes, preferences->getDefaultElementSize());
  setLabels(reactions, view.labels, reactionLabels);
}

void NetworkStyler::styleEdges(const ViewProperties &view) {
  VelmoraVizPropertyDialog *preferences = parts.preferencesDialog;
  // The setAll calls in this method act on properties of the root graph, so they reach all of its
  // nodes or edges and not just those of the network.
  view.labelPositions->setAllNodeValue(tlp::LabelPosition::Bottom);
  // Passing true adds the cones of reaction edges without first clearing the shapes of the other
  // edges.
  setEdgeExtremityVisible(true);
  view.sizes->setAllEdgeValue(preferences->getEdgeSize());
  view.srcSizes->setAllEdgeValue(preferences->getEdgeExtremitySize());
  view.tgtSizes->setAllEdgeValue(preferences->getEdgeExtremitySize());
}

void NetworkStyler::setLabels(const std::set<tlp::node> &nodes, tlp::StringProperty *target,
                              tlp::StringProperty *source) {
  // Each node is written even without a source, so that labels from an earlier choice do not
  // remain.
  for (const tlp::node &n : nodes)
    target->setNodeValue(n, source != nullptr ? source->getNodeValue(n) : std::string());
}
