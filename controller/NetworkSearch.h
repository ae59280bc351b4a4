#ifndef NETWORKSEARCH_H
#define NETWORKSEARCH_H

#include "VelmoraVizConstants.h"

namespace tlp {
class Graph;
}

class ScopeGreying;
struct DocumentParts;

/**
 * The "Search in..." entries: a search dialog over the network's elements
 * (all of them, or those of one type), and the network's view zoomed onto
 * what it found.
 */
class NetworkSearch {
public:
  NetworkSearch(DocumentParts &parts, ScopeGreying &greying);

  /**
   * The search dialog over graph, then the zoom onto its hits (a pathway
   * stands for its elements).
   */
  void showSearchDialog(tlp::Graph *graph);
  void searchAllElements();
  void searchElementsOfType(VelmoraViz::ElementType type);
  void searchPathways();

private:
  DocumentParts &parts;
  ScopeGreying &greying;
};

#endif // NETWORKSEARCH_H
