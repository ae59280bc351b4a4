/*
 * Turns an SBML file into a styled, laid-out and drawn Tulip graph, using libSBML and Tulip alone.
 * importModel creates the graph and lists its compounds and reactions; style walks those lists to
 * fill Tulip's "view" properties; fm3Road then moves the nodes, reading the sizes that style has
 * written, so styling comes before layout. openNodeLinkView shows the result and closeNodeLinkView
 * takes it down again, while the graph stays with the caller. Styling also has a text form, so
 * that one process can hand a look to another, and checkLayout measures a finished layout without
 * changing it.
 */
#include "BareTulip.h"

#include <QGraphicsView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabWidget>
#include <QWidget>

#include <sbml/SBMLTypes.h>

#include <tulip/ColorProperty.h>
#include <tulip/Graph.h>
#include <tulip/IntegerProperty.h>
#include <tulip/Interactor.h>
#include <tulip/LayoutProperty.h>
#include <tulip/PluginLister.h>
#include <tulip/SimplePluginProgress.h>
#include <tulip/SizeProperty.h>
#include <tulip/StringProperty.h>
#include <tulip/View.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>

// Brings libSBML's names into scope when the library was built with its own C++ namespace, so that
// SBMLDocument, Model, Species and Reaction can be written unqualified with either build.
LIBSBML_CPP_NAMESPACE_USE

namespace bare {

namespace {
using Clock = std::chrono::steady_clock;

// The channels are bytes, which a stream would print as characters; the casts to int make them
// numbers that readColor can parse. The trailing space separates this value from whatever is
// written next.
void writeColor(std::ostream &out, const tlp::Color &color) {
  out << int(color.getR()) << ' ' << int(color.getG()) << ' ' << int(color.getB()) << ' '
      << int(color.getA()) << ' ';
}
void writeSize(std::ostream &out, const tlp::Size &size) {
  out << size.getW() << ' ' << size.getH() << ' ' << size.getD() << ' ';
}
// Sets the colour only after all four channels have been read, so a failed read leaves the
// caller's value as it was. readSize does the same.
bool readColor(std::istream &in, tlp::Color &color) {
  int r, g, b, a;
  if (!(in >> r >> g >> b >> a))
    return false;
  color = tlp::Color(r, g, b, a);
  return true;
}
bool readSize(std::istream &in, tlp::Size &size) {
  float w, h, d;
  if (!(in >> w >> h >> d))
    return false;
  size = tlp::Size(w, h, d);
  return true;
}
} // namespace

// The text has no field names or separators other than spaces: the order of the writes is the
// format. A field added or moved here must be added or moved in fromString too.
std::string Styling::toString() const {
  std::ostringstream out;
  // Nine significant digits are enough for a float to come back exactly the same; the stream's
  // default of six would round sizes such as 0.123456789.
  out.precision(9);
  for (const Element *element : {&compound, &reaction, &reversibleReaction}) {
    writeColor(out, element->color);
    writeColor(out, element->border);
    out << element->shape << ' ';
    writeSize(out, element->size);
  }
  for (const Edge *edge : {&substrate, &product, &reversibleSubstrate, &reversibleProduct}) {
    writeColor(out, edge->color);
    out << edge->sourceShape << ' ' << edge->targetShape << ' ';
  }
  writeSize(out, edgeSize);
  writeSize(out, sourceAnchorSize);
  writeSize(out, targetAnchorSize);
  out << labelPosition << ' ' << (labels ? 1 : 0);
  return out.str();
}

// Reads the numbers in the order in which toString writes them and returns false at the first one
// that is absent or malformed. Text after the last number is not looked at.
bool Styling::fromString(const std::string &text, Styling &styling) {
  std::istringstream in(text);
  // Filled in place of the caller's object, which is assigned only once everything has been read;
  // on failure styling keeps its former values.
  Styling read;
  for (Element *element : {&read.compound, &read.reaction, &read.reversibleReaction})
    if (!readColor(in, element->color) || !readColor(in, element->border) ||
        !(in >> element->shape) || !readSize(in, element->size))
      return false;
  for (Edge *edge :
       {&read.substrate, &read.product, &read.reversibleSubstrate, &read.reversibleProduct})
    if (!readColor(in, edge->color) || !(in >> edge->sourceShape >> edge->targetShape))
      return false;
  // Read as a number because toString writes the flag as 1 or 0; any nonzero value turns the
  // labels on.
  int labels = 0;
  if (!readSize(in, read.edgeSize) || !readSize(in, read.sourceAnchorSize) ||
      !readSize(in, read.targetAnchorSize) || !(in >> read.labelPosition >> labels))
    return false;
  read.labels = labels != 0;
  styling = read;
  return true;
}

bool importModel(const std::string &path, Network &network) {
  // Clears what an earlier import left in the lists and makes the graph pointer null, which it
  // stays if no model is found. The old graph itself is not deleted here.
  network = Network();
  // The document owns the model and every species and reaction read below; their strings are
  // copied into the graph, so nothing points into the document once it is freed on return.
  std::unique_ptr<SBMLDocument> document(readSBMLFromFile(path.c_str()));
  Model *model = document->getModel();
  if (model == nullptr)
    return false;
  tlp::Graph *graph = tlp::newGraph();
  tlp::StringProperty *names = graph->getProperty<tlp::StringProperty>("name");
  tlp::StringProperty *ids = graph->getProperty<tlp::StringProperty>("id");
  // Maps a species id to its node, because reactions refer to species by id. It must be complete
  // before the reactions are read, which is why they have a loop of their own.
  std::map<std::string, tlp::node> species;
  for (unsigned int i = 0; i < model->getNumSpecies(); ++i) {
    const Species *s = model->getSpecies(i);
    tlp::node n = graph->addNode();
    species[s->getId()] = n;
    names->setNodeValue(n, s->getName());
    ids->setNodeValue(n, s->getId());
    network.compounds.push_back(n);
  }
  // For a reaction A + B -> C this adds one node and three edges: A to the reaction, B to the
  // reaction and the reaction to C. Modifiers get no edge. A species listed as both reactant and
  // product gets two edges, one in each direction.
  for (unsigned int i = 0; i < model->getNumReactions(); ++i) {
    const Reaction *r = model->getReaction(i);
    tlp::node n = graph->addNode();
    names->setNodeValue(n, r->getName());
    ids->setNodeValue(n, r->getId());
    network.reactions.push_back(n);
    // Pushed together with the node above, so that reversible[i] describes reactions[i]; style
    // relies on the two lists having the same length and order.
    network.reversible.push_back(r->getReversible());
    for (unsigned int k = 0; k < r->getNumReactants(); ++k) {
      // A reference to an id that no species has is skipped: the reaction keeps its node but has
      // no edge for it. The lookup uses find because operator[] would insert an invalid node.
      auto found = species.find(r->getReactant(k)->getSpecies());
      if (found != species.end())
        graph->addEdge(found->second, n);
    }
    for (unsigned int k = 0; k < r->getNumProducts(); ++k) {
      auto found = species.find(r->getProduct(k)->getSpecies());
      if (found != species.end())
        graph->addEdge(n, found->second);
    }
  }
  network.graph = graph;
  return true;
}

// Expects a network filled by importModel, with its graph still alive. Compounds share one look,
// while reactions and their edges choose theirs by reversibility. Since each edge joins a compound
// and a reaction, visiting the edges around every reaction reaches each edge once.
void style(const Network &network, const Styling &styling) {
  tlp::Graph *graph = network.graph;
  tlp::ColorProperty *colors = graph->getProperty<tlp::ColorProperty>("viewColor");
  tlp::ColorProperty *borders = graph->getProperty<tlp::ColorProperty>("viewBorderColor");
  tlp::IntegerProperty *shapes = graph->getProperty<tlp::IntegerProperty>("viewShape");
  tlp::SizeProperty *sizes = graph->getProperty<tlp::SizeProperty>("viewSize");
  tlp::StringProperty *labels = graph->getProperty<tlp::StringProperty>("viewLabel");
  tlp::StringProperty *names = graph->getProperty<tlp::StringProperty>("name");
  tlp::IntegerProperty *labelPositions =
      graph->getProperty<tlp::IntegerProperty>("viewLabelPosition");
  tlp::IntegerProperty *sourceShapes = graph->getProperty<tlp::IntegerProperty>("viewSrcAnchorShape");
  tlp::IntegerProperty *targetShapes = graph->getProperty<tlp::IntegerProperty>("viewTgtAnchorShape");
  tlp::SizeProperty *sourceSizes = graph->getProperty<tlp::SizeProperty>("viewSrcAnchorSize");
  tlp::SizeProperty *targetSizes = graph->getProperty<tlp::SizeProperty>("viewTgtAnchorSize");

  // Sets what can differ from node to node. With labels switched off it writes an empty string, so
  // a label from an earlier styling does not remain.
  auto styleNode = [&](tlp::node n, const Styling::Element &look) {
    colors->setNodeValue(n, look.color);
    borders->setNodeValue(n, look.border);
    shapes->setNodeValue(n, look.shape);
    sizes->setNodeValue(n, look.size);
    labels->setNodeValue(n, styling.labels ? names->getNodeValue(n) : std::string());
  };
  for (tlp::node n : network.compounds)
    styleNode(n, styling.compound);
  for (size_t i = 0; i < network.reactions.size(); ++i) {
    const tlp::node r = network.reactions[i];
    const bool reversible = network.reversible[i];
    styleNode(r, reversible ? styling.reversibleReaction : styling.reaction);
    for (tlp::edge e : graph->getInOutEdges(r)) {
      // The direction given by importModel tells the role: an edge that ends at the reaction comes
      // from a substrate, one that starts there leads to a product. For a reversible reaction, A
      // -> r takes reversibleSubstrate and r -> C takes reversibleProduct.
      const bool substrate = graph->target(e) == r;
      const Styling::Edge &look = substrate ? (reversible ? styling.reversibleSubstrate
                                                          : styling.substrate)
                                            : (reversible ? styling.reversibleProduct
                                                          : styling.product);
      colors->setEdgeValue(e, look.color);
      borders->setEdgeValue(e, look.color);
      sourceShapes->setEdgeValue(e, look.sourceShape);
      targetShapes->setEdgeValue(e, look.targetShape);
    }
  }
  // These values are the same for the whole graph, so they are set in one call each. The size
  // calls touch edges only and leave the node sizes written above in place.
  labelPositions->setAllNodeValue(styling.labelPosition);
  sizes->setAllEdgeValue(styling.edgeSize);
  sourceSizes->setAllEdgeValue(styling.sourceAnchorSize);
  targetSizes->setAllEdgeValue(styling.targetAnchorSize);
}

// The parameters are handed over by address, so the plug-in may write to them; callers pass a
// DataSet made for that one run.
bool applyLayout(tlp::Graph *graph, const std::string &plugin, tlp::LayoutProperty *result,
                 tlp::DataSet &parameters) {
  std::string error;
  tlp::SimplePluginProgress progress;
  if (graph->applyPropertyAlgorithm(plugin, result, error, &parameters, &progress))
    return true;
  std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " " << plugin << ": " << error
            << std::endl;
  return false;
}

// Goes through the elements of graph rather than copying the whole property, so values of elements
// outside it stay untouched in the target. Both properties must cover the graph's nodes and edges.
void copyLayout(tlp::Graph *graph, const tlp::LayoutProperty &from, tlp::LayoutProperty &to) {
  for (tlp::node n : graph->nodes())
    to.setNodeValue(n, from.getNodeValue(n));
  for (tlp::edge e : graph->edges())
    to.setEdgeValue(e, from.getEdgeValue(e));
}

// "Node Size" holds a pointer to the graph's own property, not a copy of the sizes, so the graph
// must live until the plug-in has run.
tlp::DataSet fm3Parameters(tlp::Graph *graph) {
  tlp::DataSet parameters;
  parameters.set("Node Size", graph->getProperty<tlp::SizeProperty>("viewSize"));
  parameters.set("Unit edge length", 10.0);
  return parameters;
}

bool fm3Road(tlp::Graph *graph, tlp::LayoutProperty *layout, Fm3Stages *stages) {
  // Working properties, not registered in the graph and freed on return. The data sets below hold
  // pointers to them, so they are declared first and outlive those sets.
  tlp::LayoutProperty placed(graph), separated(graph), packed(graph);
  // FM^3 gets no input layout parameter, so the starting positions are put into its result
  // property. This copy is made before the clock starts and is in none of the stage times.
  copyLayout(graph, *layout, placed);
  Clock::time_point start = Clock::now();
  tlp::DataSet fm3 = fm3Parameters(graph);
  bool done = applyLayout(graph, "FM^3 (OGDF)", &placed, fm3);
  Clock::time_point placedAt = Clock::now();
  // Each plug-in writes over a copy of its input, as ours does.
  copyLayout(graph, placed, separated);
  tlp::DataSet overlap;
  overlap.set("layout", &placed);
  // The && skips this plug-in when the previous one failed, and likewise the packing below. The
  // copies between them still run.
  done = done && applyLayout(graph, "Fast Overlap Removal", &separated, overlap);
  Clock::time_point separatedAt = Clock::now();
  copyLayout(graph, separated, packed);
  tlp::DataSet packing;
  packing.set("coordinates", &separated);
  done = done && applyLayout(graph, "Connected Component Packing", &packed, packing);
  Clock::time_point packedAt = Clock::now();
  // The copy that prepares a plug-in's result counts towards that plug-in's stage, since each
  // clock reading is taken just before the copy. After a failure, the stages that were skipped
  // hold little more than their copying time.
  if (stages != nullptr) {
    stages->fm3 = std::chrono::duration<double>(placedAt - start).count();
    stages->overlapRemoval = std::chrono::duration<double>(separatedAt - placedAt).count();
    stages->packing = std::chrono::duration<double>(packedAt - separatedAt).count();
  }
  // Runs whether or not the plug-ins succeeded, so layout is overwritten in both cases; callers
  // must look at the returned value before using the positions.
  copyLayout(graph, packed, *layout);
  return done;
}

// Each side is at least 500, even if the workspace is smaller. A viewport of 800 by 600 gives 533
// by 500: 800 * 2 / 3 is 533 in whole numbers, and 600 * 2 / 3 is 400, raised to 500.
QRect newWindowGeometry(QMdiArea *workspace) {
  const QSize area = workspace->viewport()->size();
  return QRect(0, 0, std::max(area.width() * 2 / 3, 500), std::max(area.height() * 2 / 3, 500));
}

tlp::View *openNodeLinkView(tlp::Graph *graph, const tlp::DataSet &settings, QMdiArea *workspace,
                            const QRect &geometry) {
  tlp::View *view = tlp::PluginLister::getPluginObject<tlp::View>("Node Link Diagram view");
  if (view == nullptr) {
    std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__
              << " Tulip's \"Node Link Diagram view\" is not loaded" << std::endl;
    return nullptr;
  }
  // The widgets have to exist before the view is given a graph, and the graph has to be set before
  // the settings that apply to it.
  view->setupUi();
  view->setGraph(graph);
  view->setState(settings);
  // What Tulip's workspace does for every view it shows: the view's
  // interactors, and its configuration widgets held by the panel's tabs.
  QList<tlp::Interactor *> interactors;
  for (const std::string &name : tlp::InteractorLister::compatibleInteractors(view->name()))
    interactors << tlp::PluginLister::getPluginObject<tlp::Interactor>(name);
  view->setInteractors(interactors);
  QMdiSubWindow *window = workspace->addSubWindow(view->graphicsView());
  // Outside the graphics view, which the view may delete with its own
  // widgets: the window goes after the view.
  QTabWidget *configuration = new QTabWidget(window);
  // Hidden explicitly because Qt shows a window's children along with it; otherwise window->show()
  // would put the tabs over the drawing.
  configuration->hide();
  for (QWidget *widget : view->configurationWidgets())
    configuration->addTab(widget, widget->windowTitle());
  window->setGeometry(geometry);
  window->show();
  view->draw();
  return view;
}

void closeNodeLinkView(tlp::View *view) {
  if (view == nullptr)
    return;
  // The window has to be found while the view still exists, since it is reached through the view's
  // graphics view. Deleting the window first would destroy the child widgets that the view may
  // still delete itself.
  QWidget *window = view->graphicsView() != nullptr ? view->graphicsView()->parentWidget() : nullptr;
  delete view;
  delete window;
}

// Counts pairs, not nodes: three boxes on the same spot give three overlaps. Only node positions
// and "viewSize" are read; edge bends and node rotation play no part.
LayoutCheck checkLayout(tlp::Graph *graph, const tlp::LayoutProperty *layout) {
  struct Box {
    double left, right, bottom, top;
  };
  tlp::SizeProperty *sizes = graph->getProperty<tlp::SizeProperty>("viewSize");
  std::vector<Box> boxes;
  LayoutCheck check;
  // Without nodes the limits below would keep their starting values and give a huge negative
  // width, so an empty graph returns zeros.
  if (graph->isEmpty())
    return check;
  double left = 1e300, right = -1e300, bottom = 1e300, top = -1e300;
  for (tlp::node n : graph->nodes()) {
    const tlp::Coord &c = layout->getNodeValue(n);
    const tlp::Size &s = sizes->getNodeValue(n);
    Box box{c[0] - s[0] / 2.0, c[0] + s[0] / 2.0, c[1] - s[1] / 2.0, c[1] + s[1] / 2.0};
    boxes.push_back(box);
    left = std::min(left, box.left);
    right = std::max(right, box.right);
    bottom = std::min(bottom, box.bottom);
    top = std::max(top, box.top);
  }
  check.width = right - left;
  check.height = top - bottom;
  // Boxes that only touch, or overlap by rounding, do not count.
  const double slack = 1e-4 * std::max(check.width, check.height);
  // Sorting by left edge lets the inner loop stop at the first box that starts beyond the right
  // edge of box i, because all later ones start at least as far right. With a larger side of 1000
  // the slack is 0.1: if box i ends at 10, a box starting at 9.95 is not counted, one starting at
  // 9.8 is, provided they also overlap vertically by more than 0.1.
  std::sort(boxes.begin(), boxes.end(), [](const Box &a, const Box &b) { return a.left < b.left; });
  for (size_t i = 0; i < boxes.size(); ++i)
    for (size_t j = i + 1; j < boxes.size() && boxes[j].left < boxes[i].right - slack; ++j)
      if (std::min(boxes[i].top, boxes[j].top) - std::max(boxes[i].bottom, boxes[j].bottom) > slack)
        ++check.overlaps;
  return check;
}

} // namespace bare
