#ifndef SCOPEGREYING_H
#define SCOPEGREYING_H

#include <string>

#include <tulip/ColorProperty.h>
#include <tulip/Iterator.h>
#include <tulip/Node.h>

#include "PropertySynchronizer.h"

namespace tlp {
class Graph;
class Observable;
} // namespace tlp

class DrawableNetworkImpl;
struct DocumentParts;

/**
 * The scope selected in the scopes tree: keeps the network's real colours,
 * greys every element outside that scope, follows the scope's changes and
 * zooms the network's view onto nodes.
 */
class ScopeGreying {
public:
  explicit ScopeGreying(DocumentParts &parts);

  /**
   * Keeps the real colours of the root graph's "viewColor" and
   * "viewBorderColor" in their kept copies (copying them first when copy).
   */
  void keepColours(tlp::Graph *root, bool copy);

  /** The scope selected in the scopes tree, else the network itself (null: no network). */
  DrawableNetworkImpl *currentScope() const;
  /** Copies the kept colours back over the network. */
  void restoreRealColor();
  /** Greys every network element outside the current scope, kept colours first restored. */
  void applyShadowingFilter();
  /**
   * Another scope is selected: it is greyed around, observed by observer
   * (which greys again on its changes) and zoomed on.
   */
  void scopeSelectionChanged(tlp::Observable *observer);
  /** Stops the observer's observation of the scope observed so far, renamed or not. */
  void stopObservingScope(tlp::Observable *observer);
  /**
   * Zooms the network's view, animated, onto the drawn nodes among the given
   * ones (taking the iterator).
   */
  void zoomOn(tlp::Iterator<tlp::node> *nodes);

  const PropertySynchronizer<tlp::ColorProperty> &colorSynchronizer() const {
    return viewColorSynchronizer;
  }
  const PropertySynchronizer<tlp::ColorProperty> &borderColorSynchronizer() const {
    return viewBorderColorSynchronizer;
  }

private:
  void greyOutside(DrawableNetworkImpl *scope);

  DocumentParts &parts;
  PropertySynchronizer<tlp::ColorProperty> viewColorSynchronizer;
  PropertySynchronizer<tlp::ColorProperty> viewBorderColorSynchronizer;
  std::string observedScopeName;
  // The scope observed (only compared, never followed: it may be gone).
  DrawableNetworkImpl *observedScope = nullptr;
};

#endif // SCOPEGREYING_H
