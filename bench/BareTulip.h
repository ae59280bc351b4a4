// Bare Tulip: the work Velmora Viz does, done with libSBML and Tulip alone,
// as a plain Tulip program would do it.  The benchmark times it against our
// own road; the bare child process (velmoraviz-bench-bare) runs it alone.
#ifndef VV_BARETULIP_H
#define VV_BARETULIP_H

#include <tulip/Color.h>
#include <tulip/DataSet.h>
#include <tulip/Node.h>
#include <tulip/Size.h>

#include <QRect>

#include <string>
#include <vector>

class QMdiArea;

namespace tlp {
class Graph;
class LayoutProperty;
class View;
} // namespace tlp

namespace bare {

// The look of a styled network, element kind by element kind: the bare side
// draws the same labels, sizes, shapes and colours as ours.
struct Styling {
  struct Element {
    tlp::Color color;
    tlp::Color border;
    int shape = 0;
    tlp::Size size{1, 1, 1};
  };
  struct Edge {
    tlp::Color color;
    int sourceShape = 0;
    int targetShape = 0;
  };
  Element compound, reaction, reversibleReaction;
  // Towards a reaction (its substrates) and away from it (its products).
  Edge substrate, product, reversibleSubstrate, reversibleProduct;
  tlp::Size edgeSize{1, 1, 1}, sourceAnchorSize{1, 1, 1}, targetAnchorSize{1, 1, 1};
  int labelPosition = 0;
  // Whether node labels show the element's name.
  bool labels = true;

  // One line of numbers, read back by fromString.
  std::string toString() const;
  static bool fromString(const std::string &text, Styling &styling);
};

// A model as libSBML reads it, in a plain graph: one node per species and
// per reaction, one edge per reactant (towards the reaction) and product
// (away from it); "name" and "id" set.
struct Network {
  tlp::Graph *graph = nullptr; // owned by the caller
  std::vector<tlp::node> compounds;
  std::vector<tlp::node> reactions;
  std::vector<bool> reversible; // per reaction
};
// False (graph null) when libSBML finds no model.
bool importModel(const std::string &path, Network &network);

// Labels, sizes, shapes and colours, element by element.
void style(const Network &network, const Styling &styling);

// Runs a layout plug-in into a property of its own, separate from the one it
// reads its input from (a plug-in reading and writing the same property works
// on what it has already moved).  False, with the error on std::cerr, when
// the plug-in fails.
bool applyLayout(tlp::Graph *graph, const std::string &plugin, tlp::LayoutProperty *result,
                 tlp::DataSet &parameters);
// Node positions and edge bends of graph's elements.
void copyLayout(tlp::Graph *graph, const tlp::LayoutProperty &from, tlp::LayoutProperty &to);

// The parameters FM^3 is given: the graph's "viewSize", unit edge length 10.
tlp::DataSet fm3Parameters(tlp::Graph *graph);

// The time of each plug-in of the FM^3 road, in seconds.
struct Fm3Stages {
  double fm3 = 0, overlapRemoval = 0, packing = 0;
};
// FM^3, "Fast Overlap Removal" and "Connected Component Packing", each from
// the result of the previous one, from the positions in layout; the result
// is copied into layout.
bool fm3Road(tlp::Graph *graph, tlp::LayoutProperty *layout, Fm3Stages *stages = nullptr);

// Tulip's "Node Link Diagram view" of graph with the given settings in a new
// window of the workspace, with what Tulip's workspace gives a view it shows
// (its interactors, its configuration widgets in a panel), drawn once; null
// when the view cannot be made.
// Delete the view, then the window (view->graphicsView()->parentWidget()).
tlp::View *openNodeLinkView(tlp::Graph *graph, const tlp::DataSet &settings, QMdiArea *workspace,
                            const QRect &geometry);
// Closes a view made by openNodeLinkView and its window.
void closeNodeLinkView(tlp::View *view);
// The geometry a workspace gives a new window: two thirds of it.
QRect newWindowGeometry(QMdiArea *workspace);

// What a layout looks like: the bounding box of the nodes (centres plus
// half their size) and the pairs of nodes whose boxes overlap.
struct LayoutCheck {
  double width = 0, height = 0;
  unsigned int overlaps = 0;
};
LayoutCheck checkLayout(tlp::Graph *graph, const tlp::LayoutProperty *layout);

} // namespace bare

#endif
