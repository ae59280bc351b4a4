#include "MolecularCreator.h"

#include <iostream>
#include <memory>

// Open Babel's plug-in registries are static members of inline functions of
// its headers: they must be the library's own, not copies of this library
// (built with hidden visibility), whatever Open Babel's headers declare.
#pragma GCC visibility push(default)
#include <openbabel/builder.h>
#include <openbabel/forcefield.h>
#include <openbabel/mol.h>
#include <openbabel/obconversion.h>
#pragma GCC visibility pop

#include <omp.h>

namespace {
// Minimisation schedule: a first relaxation of the built geometry, a search
// over the rotatable bonds, then a finer relaxation.
const int FIRST_DESCENT_STEPS = 500;
const double FIRST_DESCENT_CONVERGENCE = 1.0e-4;
const unsigned int ROTOR_CONFORMERS = 250;
const unsigned int ROTOR_GEOMETRY_STEPS = 50;
const int FINAL_DESCENT_STEPS = 500;
const double FINAL_DESCENT_CONVERGENCE = 1.0e-6;
// Hydrogens are added as at physiological pH.
const double HYDROGENS_PH = 7.4;

// Open Babel's force fields spread each energy evaluation over an OpenMP
// team.  For molecules of a few dozen atoms the team costs more than it
// gives, and on a busy machine a team as wide as the processor count is
// several times slower than one thread: the minimisation runs on the
// calling thread alone, and the caller's setting is restored afterwards.
class SingleThreadedOpenMP {
public:
  SingleThreadedOpenMP() : previous(omp_get_max_threads()) {
    omp_set_num_threads(1);
  }
  ~SingleThreadedOpenMP() {
    omp_set_num_threads(previous);
  }

private:
  int previous;
};
} // namespace

MolecularCreator::~MolecularCreator() {}

const unsigned int MolecularCreator::MAX_HEAVY_ATOMS = 300;

OpenBabel::OBMol *MolecularCreator::generateMol(const std::string &format,
                                                const std::string &text) {
  refusal.clear();
  OpenBabel::OBConversion conversion;
  if (!conversion.SetInFormat(format.c_str())) {
    std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " Error no " << format << " format"
              << std::endl;
    return nullptr;
  }
  conversion.AddOption("h", OpenBabel::OBConversion::INOPTIONS);

  std::unique_ptr<OpenBabel::OBMol> molecule(new OpenBabel::OBMol());
  // Open Babel's builder and force fields crash on a molecule they could not
  // read or that holds no atom: such a text gives no molecule.
  if (!conversion.ReadString(molecule.get(), text)) {
    std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " Error on reading " << format
              << " format" << std::endl;
    return nullptr;
  }
  if (molecule->NumAtoms() == 0) {
    std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " No atom read in " << format
              << " format" << std::endl;
    return nullptr;
  }
  // Building and minimising grow much faster than the atom count and run on
  // the interface thread: large structures (proteins, polymers) are refused.
  const unsigned int heavyAtoms = molecule->NumHvyAtoms();
  if (heavyAtoms > MAX_HEAVY_ATOMS) {
    refusal = "The molecule has " + std::to_string(heavyAtoms) +
              " atoms other than hydrogen; structures of more than " +
              std::to_string(MAX_HEAVY_ATOMS) + " are not drawn in 3D.";
    std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " " << refusal << std::endl;
    return nullptr;
  }

  SingleThreadedOpenMP singleThreaded;
  OpenBabel::OBBuilder builder;
  builder.Build(*molecule);

  OpenBabel::OBForceField *forceField = OpenBabel::OBForceField::FindForceField("MMFF94");
  if (!forceField) {
    std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " MMFF94 not found" << std::endl;
    return nullptr;
  }

  molecule->AddHydrogens(false, true, HYDROGENS_PH);

  if (!forceField->Setup(*molecule)) {
    forceField = OpenBabel::OBForceField::FindForceField("UFF");
    if (!forceField || !forceField->Setup(*molecule)) {
      std::cout << __PRETTY_FUNCTION__ << ":" << __LINE__ << " UFF not found" << std::endl;
      return nullptr;
    }
  }

  forceField->SteepestDescent(FIRST_DESCENT_STEPS, FIRST_DESCENT_CONVERGENCE,
                              OBFF_ANALYTICAL_GRADIENT);
  forceField->WeightedRotorSearch(ROTOR_CONFORMERS, ROTOR_GEOMETRY_STEPS);
  forceField->SteepestDescent(FINAL_DESCENT_STEPS, FINAL_DESCENT_CONVERGENCE,
                              OBFF_ANALYTICAL_GRADIENT);
  forceField->GetCoordinates(*molecule);
  return molecule.release();
}
