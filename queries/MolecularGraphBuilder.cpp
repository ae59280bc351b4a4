/*
 * Draws an Open Babel molecule as a node-and-edge sub-graph of a Tulip graph and deletes such a
 * drawing again. build sets the view defaults, adds a node per atom, maps Open Babel's atom
 * indices to those nodes, then adds the bonds through that map, so atoms have to come before
 * bonds. Nodes added to a sub-graph also enter its ancestors, which is why remove works from the
 * root down instead of only dropping the sub-graph.
 */
#include "MolecularGraphBuilder.h"

#include <iostream>
#include <vector>

// Open Babel's shared registries must stay the library's own (see
// MolecularCreator.cpp).
#pragma GCC visibility push(default)
#include <openbabel/atom.h>
#include <openbabel/bond.h>
#include <openbabel/mol.h>
#include <openbabel/obiter.h>
#pragma GCC visibility pop

#include <tulip/ColorProperty.h>
#include <tulip/Graph.h>
#include <tulip/IntegerProperty.h>
#include <tulip/LayoutProperty.h>
#include <tulip/SizeProperty.h>
#include <tulip/TulipViewSettings.h>

#include "VelmoraVizConstants.h"

namespace {
// Atoms are drawn as spheres of this width, bonds as edges a tenth of it.
const float ATOM_SIZE = 0.5f;
const float BOND_SIZE = ATOM_SIZE / 10.f;
} // namespace

void MolecularGraphBuilder::remove(tlp::Graph *molecule, tlp::Graph *root) {
  if (molecule == nullptr)
    return;
  // Read before anything is deleted; Tulip gives the root as its own super-graph, hence the parent
  // != molecule test below.
  tlp::Graph *parent = molecule->getSuperGraph();
  if (root == nullptr)
    root = molecule->getRoot();
  // The atoms and bonds leave the whole document, then the graph goes.
  const std::vector<tlp::node> atoms = molecule->nodes();
  // Runs on a copy of the node list, since each deletion changes the molecule's own list. Deleting
  // a node also takes its edges with it.
  for (tlp::node atom : atoms)
    if (root->isElement(atom))
      root->delNode(atom, true);
  const std::vector<tlp::edge> bonds = molecule->edges();
  for (tlp::edge bond : bonds)
    if (root->isElement(bond))
      root->delEdge(bond, true);
  if (parent != nullptr && parent != molecule)
    parent->delAllSubGraphs(molecule);
}

tlp::Color MolecularGraphBuilder::atomColor(unsigned int atomicNumber) {
  switch (atomicNumber) {
  case 1:
    return tlp::Color(255, 255, 255, 255);
  case 6:
    return tlp::Color(50, 50, 50, 255);
  case 7:
    return tlp::Color(0, 0, 255, 255);
  case 8:
    return tlp::Color(255, 0, 0, 255);
  case 15:
    return tlp::Color(255, 125, 0, 255);
  case 16:
    return tlp::Color(255, 255, 0, 255);
  default:
    return tlp::Color(255, 0, 255, 255);
  }
}

tlp::Graph *MolecularGraphBuilder::build(OpenBabel::OBMol *molecule, tlp::Graph *parent) {
  if (!molecule || !parent)
    return nullptr;

  tlp::Graph *graph = parent->addSubGraph();
  // Local properties belong to this sub-graph alone, so the values set here leave the parent's
  // drawing as it is.
  tlp::IntegerProperty *shape = graph->getLocalProperty<tlp::IntegerProperty>(VIEWSHAPE);
  tlp::SizeProperty *size = graph->getLocalProperty<tlp::SizeProperty>(VIEWSIZE);
  tlp::ColorProperty *color = graph->getLocalProperty<tlp::ColorProperty>(VIEWCOLOR);
  tlp::LayoutProperty *layout = graph->getLocalProperty<tlp::LayoutProperty>(VIEWLAYOUT);
  if (!shape || !size || !color || !layout) {
    std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__
              << " cannot create the view properties of the molecule graph" << std::endl;
    parent->delSubGraph(graph);
    return nullptr;
  }
  // Sets the defaults before atoms and bonds exist; those added later take them.
  shape->setAllNodeValue(tlp::NodeShape::Sphere);
  shape->setAllEdgeValue(tlp::EdgeShape::Polyline);
  size->setAllNodeValue(tlp::Size(ATOM_SIZE, ATOM_SIZE, ATOM_SIZE));
  size->setAllEdgeValue(tlp::Size(BOND_SIZE, BOND_SIZE, BOND_SIZE));

  // Atoms are numbered from 1 in Open Babel.
  std::vector<tlp::node> atomNodes(molecule->NumAtoms() + 1);
  FOR_ATOMS_OF_MOL(atom, molecule) {
    tlp::node n = graph->addNode();
    layout->setNodeValue(n, tlp::Coord(static_cast<float>(atom->GetX()),
                                       static_cast<float>(atom->GetY()),
                                       static_cast<float>(atom->GetZ())));
    color->setNodeValue(n, atomColor(atom->GetAtomicNum()));
    if (atom->GetIdx() < atomNodes.size())
      atomNodes[atom->GetIdx()] = n;
  }

  FOR_BONDS_OF_MOL(bond, molecule) {
    unsigned int begin = bond->GetBeginAtomIdx();
    unsigned int end = bond->GetEndAtomIdx();
    // Skips a bond whose end has no node: index out of range, or a slot still holding the default,
    // invalid node.
    if (begin >= atomNodes.size() || end >= atomNodes.size() || !atomNodes[begin].isValid() ||
        !atomNodes[end].isValid())
      continue;
    tlp::node s = atomNodes[begin];
    tlp::node t = atomNodes[end];
    // Open Babel keeps a Kekulé order on aromatic bonds: test aromaticity
    // first, so that rings are not drawn as alternating single and double
    // bonds.
    bool aromatic = bond->IsAromatic();
    unsigned int order = bond->GetBondOrder();
    if (!aromatic && order == 1) {
      graph->addEdge(s, t);
      continue;
    }
    tlp::Coord a = layout->getNodeValue(s);
    tlp::Coord b = layout->getNodeValue(t);
    tlp::Coord d = b - a;
    // Across the bond, parallel to the x-z plane: (0, 1, 0) x d.
    tlp::Coord across(d[2], 0.f, -d[0]);
    // A bond along y, such as d = (0, 1.2, 0), gives a zero vector, which must not be divided by
    // its length.
    float length = across.norm();
    if (length > 0.f)
      across /= length;
    // Double bonds lie 0.05 either side of the axis; aromatic and triple ones about 0.167, leaving
    // room for a triple bond's middle line.
    bool isDouble = !aromatic && order == 2;
    tlp::Coord offset = across * (isDouble ? BOND_SIZE : ATOM_SIZE / 3.f);

    tlp::edge first = graph->addEdge(s, t);
    layout->setEdgeValue(first, {a + offset, b + offset});
    tlp::edge second = graph->addEdge(s, t);
    layout->setEdgeValue(second, {a - offset, b - offset});
    if (!aromatic && order == 3)
      graph->addEdge(s, t);
  }

  // Done last, so that the bends move together with the atoms.
  layout->center(graph);
  return graph;
}
