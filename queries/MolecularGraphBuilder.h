#ifndef MOLECULARGRAPHBUILDER_H
#define MOLECULARGRAPHBUILDER_H

#include <tulip/Color.h>

namespace OpenBabel {
class OBMol;
}
namespace tlp {
class Graph;
}

// Draws a 3D molecule as a Tulip graph in the document, and takes it away
// again: the molecule graphs information requests add under the network.
class MolecularGraphBuilder {
public:
  // A new, unnamed sub-graph of parent holding the molecule: one sphere per
  // atom at its 3D position, coloured by element, one straight edge per
  // single bond, two offset polylines per double or aromatic bond, three
  // edges per triple bond; its layout centred on the origin.  Null (and no
  // sub-graph) when molecule or parent is null.  The molecule is only read.
  static tlp::Graph *build(OpenBabel::OBMol *molecule, tlp::Graph *parent);
  // The colour of an element by atomic number: H white, C dark grey, N blue,
  // O red, P orange, S yellow, any other magenta.
  static tlp::Color atomColor(unsigned int atomicNumber);
  // Removes a molecule graph from the document: its atoms and bonds from the
  // whole of root (null: the molecule's root), then the graph itself.
  // Nothing happens for a null molecule.
  static void remove(tlp::Graph *molecule, tlp::Graph *root);
};

#endif
