// Large cofactors go through the whole minimisation (rotor search
// included) and come out whole; the benchmark's "molecules" step shows how
// long each takes.
#include "InformationQuerrierWrapper.h"
#include "MolecularCreator.h"
#include "MoleculeGraphChecks.h"

#include <openbabel/mol.h>

#include <memory>

// Compares each built graph with its molecule by atom count and by the number of nodes of each
// colour, then checks style and centring.
TEST(CofactorMolecule, LargeCofactorsAreBuiltWhole) {
  struct Case {
    const char *name;
    const char *smiles;
    // Expected nodes per colour without white. For ATP the 10 grey, 5 blue, 13 red and 3 orange
    // match its carbon, nitrogen, oxygen and phosphorus atoms; yellow is coenzyme A's sulphur.
    std::map<std::string, unsigned> heavyColours;
  };
  const Case cases[] = {
      {"ATP", "Nc1ncnc2c1ncn2C1OC(COP(=O)(O)OP(=O)(O)OP(=O)(O)O)C(O)C1O",
       {{"grey", 10}, {"blue", 5}, {"red", 13}, {"orange", 3}}},
      {"coenzyme A",
       "CC(C)(COP(=O)(O)OP(=O)(O)OCC1OC(n2cnc3c(N)ncnc32)C(O)C1OP(=O)(O)O)C(O)C(=O)NCCC(=O)NCCS",
       {{"grey", 21}, {"blue", 7}, {"red", 16}, {"orange", 3}, {"yellow", 1}}},
  };
  InformationQuerrierWrapper wrapper(nullptr);
  // Both molecules are built below this one root, which owns their graphs.
  std::unique_ptr<tlp::Graph> root(tlp::newGraph());
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    MolecularCreator creator;
    std::unique_ptr<OpenBabel::OBMol> mol(creator.generateMol("SMI", c.smiles));
    ASSERT_NE(nullptr, mol);
    tlp::Graph *g = wrapper.generateMolecularGraph(mol.get(), root.get());
    ASSERT_NE(nullptr, g);
    EXPECT_EQ(mol->NumAtoms(), g->numberOfNodes());
    std::map<std::string, unsigned> heavy = moltest::colours(g);
    // The SMILES texts leave hydrogens implicit, so white nodes show that they were added. They
    // are then erased to compare the heavy atoms alone.
    EXPECT_GT(heavy["white"], 0u);
    heavy.erase("white");
    EXPECT_EQ(c.heavyColours, heavy);
    moltest::expectStyle(g);
    moltest::expectCentred(g);
  }
}
