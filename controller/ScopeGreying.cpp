/*
 * Greys the part of the network outside the selected scope by overwriting the displayed colours,
 * while copies of the real ones are kept by two synchronizers, for fill and border. keepColours()
 * has to set up these copies first. A selection change then stops observing the former scope,
 * restores the real colours, greys around the new scope, observes it and zooms onto its nodes. The
 * network is read from the shared DocumentParts on each call, and without one the greying and
 * zooming do nothing.
 */
#include "ScopeGreying.h"

#include <memory>

#include <tulip/GlMainView.h>
#include <tulip/GlMainWidget.h>
#include <tulip/Graph.h>
#include <tulip/Observable.h>

#include "DocumentParts.h"
#include "MetabolicNetworkGraphRoot.h"
#include "QtGlSceneZoomAndPanAnimator.h"
#include "ScopeGraph.h"
#include "VelmoraVizDockWidget.h"
#include "VelmoraVizViewManager.h"

namespace {

// Grey of the network elements outside the selected scope.
const tlp::Color SHADOW_COLOR(192, 192, 192, 255);

} // namespace

// Only a reference is kept, so parts has to outlive this object.
ScopeGreying::ScopeGreying(DocumentParts &parts) : parts(parts) {}

void ScopeGreying::keepColours(tlp::Graph *root, bool copy) {
  viewColorSynchronizer.synchronize(root->getLocalProperty<tlp::ColorProperty>(VIEWCOLOR),
                                    root->getLocalProperty<tlp::ColorProperty>(VIEWCOLORREAL),
                                    copy);
  viewBorderColorSynchronizer.synchronize(
      root->getLocalProperty<tlp::ColorProperty>(VIEWBORDERCOLOR),
      root->getLocalProperty<tlp::ColorProperty>(VIEWBORDERCOLORREAL), copy);
}

// Null only when there is no network. The result equals the network pointer when nothing narrower
// is selected, and callers compare against it to tell the two cases apart.
DrawableNetworkImpl *ScopeGreying::currentScope() const {
  MetabolicNetworkGraphRoot *network = parts.metabolicNetwork;
  if (network == nullptr)
    return nullptr;
  const std::string name =
      parts.dockWidget != nullptr ? parts.dockWidget->currentScopeName() : std::string();
  if (name.empty())
    return network;
  // Both branches are cast to the common base because the conditional operator needs one type.
  ScopeGraph *scope = network->getScope(name);
  // A scope renamed since the tree last told us: show the whole network.
  return scope != nullptr ? static_cast<DrawableNetworkImpl *>(scope)
                          : static_cast<DrawableNetworkImpl *>(network);
}

void ScopeGreying::restoreRealColor() {
  MetabolicNetworkGraphRoot *network = parts.metabolicNetwork;
  if (network == nullptr)
    return;
  // Holding groups the notifications of the four restorations. Holds nest, so callers may already
  // have one in place.
  tlp::Observable::holdObservers();
  viewColorSynchronizer.restoreSourceNodeValues(network);
  viewColorSynchronizer.restoreSourceEdgeValues(network);
  viewBorderColorSynchronizer.restoreSourceNodeValues(network);
  viewBorderColorSynchronizer.restoreSourceEdgeValues(network);
  tlp::Observable::unholdObservers();
}

void ScopeGreying::applyShadowingFilter() {
  if (parts.metabolicNetwork == nullptr)
    return;
  tlp::Observable::holdObservers();
  // Restoring comes first: an element greyed for the former scope but inside the new one would
  // otherwise stay grey, as greyOutside() only adds grey.
  restoreRealColor();
  DrawableNetworkImpl *scope = currentScope();
  if (scope != parts.metabolicNetwork)
    greyOutside(scope);
  tlp::Observable::unholdObservers();
  // Resumes the following that greyOutside() switched off. Doing so before the grey is written
  // would let it pass for a real colour. These calls are also made when the whole network is
  // selected and nothing was greyed.
  viewColorSynchronizer.resynchronize();
  viewBorderColorSynchronizer.resynchronize();
}

void ScopeGreying::greyOutside(DrawableNetworkImpl *scope) {
  MetabolicNetworkGraphRoot *network = parts.metabolicNetwork;
  // Both properties are looked up before the synchronizers are switched off, so an early return
  // leaves them as they were.
  tlp::ColorProperty *colors = network->getProperty<tlp::ColorProperty>(VIEWCOLOR);
  tlp::ColorProperty *borders = network->getProperty<tlp::ColorProperty>(VIEWBORDERCOLOR);
  if (colors == nullptr || borders == nullptr)
    return;
  // The grey is no real colour: the kept copies do not follow it.
  viewColorSynchronizer.unsynchronize();
  viewBorderColorSynchronizer.unsynchronize();
  for (tlp::node n : network->nodes())
    if (!scope->isElement(n)) {
      colors->setNodeValue(n, SHADOW_COLOR);
      borders->setNodeValue(n, SHADOW_COLOR);
    }
  // Edges are tested on their own: an edge between two nodes of the scope need not belong to the
  // scope itself.
  for (tlp::edge e : network->edges())
    if (!scope->isElement(e)) {
      colors->setEdgeValue(e, SHADOW_COLOR);
      borders->setEdgeValue(e, SHADOW_COLOR);
    }
}

void ScopeGreying::stopObservingScope(tlp::Observable *observer) {
  MetabolicNetworkGraphRoot *network = parts.metabolicNetwork;
  // Without a network there is no scope to look up, so only the remembered name and pointer are
  // cleared.
  if (network == nullptr || observedScope == nullptr) {
    observedScopeName.clear();
    observedScope = nullptr;
    return;
  }
  // Found by name, or, after a rename, among the scopes still there (the
  // pointer alone may name a deleted scope).
  DrawableNetworkImpl *previous = network->getScope(observedScopeName);
  // A scope observed as "a" and since renamed "b" is not found under "a", but the loop meets the
  // same pointer under "b". If the scope was deleted, no name leads to it, previous stays null and
  // the pointer is never followed.
  if (previous != observedScope) {
    previous = nullptr;
    tlp::Iterator<std::string> *scopes = network->getScopesList();
    while (scopes->hasNext())
      if (network->getScope(scopes->next()) == observedScope)
        previous = observedScope;
    // The iterator belongs to the caller and has to be deleted here.
    delete scopes;
  }
  if (previous != nullptr)
    previous->removeObserver(observer);
  observedScopeName.clear();
  observedScope = nullptr;
}

void ScopeGreying::scopeSelectionChanged(tlp::Observable *observer) {
  if (parts.metabolicNetwork == nullptr)
    return;
  // Done before the new scope is remembered, since it relies on the name and pointer of the former
  // one.
  stopObservingScope(observer);
  DrawableNetworkImpl *scope = currentScope();
  tlp::Observable::holdObservers();
  applyShadowingFilter();
  // The observer is attached only to a real scope. With the whole network selected, observedScope
  // stays null and the next call has nothing to detach.
  if (scope != parts.metabolicNetwork) {
    scope->addObserver(observer);
    observedScopeName = scope->getName();
    observedScope = scope;
  }
  // The iterator is handed over; zoomOn() disposes of it even when there is no view to move.
  zoomOn(scope->getNodes());
  tlp::Observable::unholdObservers();
}

void ScopeGreying::zoomOn(tlp::Iterator<tlp::node> *nodes) {
  // Owned from the start so that the early returns below free it. release() later passes it on to
  // the bounding box computation, and it is no longer deleted here.
  std::unique_ptr<tlp::Iterator<tlp::node>> owned(nodes);
  MetabolicNetworkGraphRoot *network = parts.metabolicNetwork;
  if (network == nullptr || !parts.viewManager->existViewForNetwork(network))
    return;
  tlp::GlMainView *view = parts.viewManager->retrieveViewForNetwork(network);
  if (view == nullptr || view->getGlMainWidget() == nullptr)
    return;
  const tlp::BoundingBox box =
      VelmoraViz::computeBoundingBoxForNodes(view->getGlMainWidget(), owned.release());
  // When no valid box comes out of the given nodes, the view stays where it is.
  if (box.isValid())
    VelmoraViz::zoomOnScreenRegion(view->getGlMainWidget(),
                                   VelmoraViz::zoomTarget(view->getGlMainWidget(), box), true, 1.1,
                                   1.2649110640673518);
}
