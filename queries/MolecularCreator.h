#ifndef MOLECULARCREATOR_H
#define MOLECULARCREATOR_H

#include <string>

namespace OpenBabel {
class OBMol;
}

// Turns the text of a chemical structure into a 3D molecule with Open Babel:
// reads it, adds every hydrogen (pH 7.4), builds 3D coordinates and minimises
// them with the force field "MMFF94", or "UFF" when "MMFF94" cannot be set up
// for the molecule.  Make one as a local object per conversion.
class MolecularCreator {
public:
  virtual ~MolecularCreator();

  // format is an Open Babel input format id, compared without regard to case
  // ("SMI" for SMILES, "SDF" for MDL SD/MOL text).  Returns a new molecule,
  // owned by the caller, or null when the format is unknown, the text cannot
  // be read or holds no atom, or no force field can be set up.
  // A structure of more than MAX_HEAVY_ATOMS atoms other than hydrogen is
  // refused (null) before it is built; refusalMessage() then says why.
  virtual OpenBabel::OBMol *generateMol(const std::string &format, const std::string &text);

  // The user's text of the last refusal, empty when the last call refused
  // nothing.
  const std::string &refusalMessage() const {
    return refusal;
  }

  static const unsigned int MAX_HEAVY_ATOMS;

protected:
  std::string refusal;
};

#endif
