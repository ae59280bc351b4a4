// Molecule builder: structures read with Open Babel become molecule graphs
// (atoms with hydrogens, bond edge forms, colours, sizes, centred layout).
// Coordinates come from a random rotor search: only hand-built molecules
// are checked for positions.
#include "InformationQuerrierWrapper.h"
#include "MolecularCreator.h"
#include "MoleculeGraphChecks.h"

#include <openbabel/atom.h>
#include <openbabel/bond.h>
#include <openbabel/mol.h>

#include <memory>

namespace {

// A V2000 block has fixed columns, so the blanks matter. The counts line announces 2 atoms and 1
// bond, and "1  2  2" joins atoms 1 and 2 with order 2. No hydrogens are listed; the two that
// complete the carbon are added on building, which gives the 4 atoms expected below.
const char *const FORMALDEHYDE_MOL = "formaldehyde\n"
                                     "  hand made\n"
                                     "\n"
                                     "  2  1  0  0  0  0  0  0  0  0999 V2000\n"
                                     "    0.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
                                     "    1.2000    0.0000    0.0000 O   0  0  0  0  0  0  0  0  0  0  0  0\n"
                                     "  1  2  2  0  0  0  0\n"
                                     "M  END\n";

// Read without error by Open Babel, but holds nothing to minimise.
const char *const NO_ATOM_MOL = "empty\n"
                                "  hand made\n"
                                "\n"
                                "  0  0  0  0  0  0  0  0  0  0999 V2000\n"
                                "M  END\n";

// One structure and the graph expected from it. The edge fields count graph edges, not bonds: a
// double bond counts as 2 bent edges, a triple bond as 2 bent and 1 straight. When built is false
// the counts and colours are not looked at.
struct Case {
  const char *what;
  const char *format;
  std::string text;
  bool built;
  unsigned atoms;
  unsigned straightEdges;
  unsigned bentEdges;
  std::map<std::string, unsigned> colours;
};

// Two atoms at given places joined by one bond of the given order.
std::unique_ptr<OpenBabel::OBMol> twoAtoms(const tlp::Coord &a, const tlp::Coord &b,
                                           unsigned order, unsigned first = 6,
                                           unsigned second = 6) {
  std::unique_ptr<OpenBabel::OBMol> mol(new OpenBabel::OBMol());
  // Atoms and bonds are added between BeginModify and EndModify; the latter puts the atom vectors
  // into the molecule's coordinate array, so the positions must be set before it.
  mol->BeginModify();
  OpenBabel::OBAtom *atomA = mol->NewAtom();
  atomA->SetAtomicNum(first);
  atomA->SetVector(a[0], a[1], a[2]);
  OpenBabel::OBAtom *atomB = mol->NewAtom();
  atomB->SetAtomicNum(second);
  atomB->SetVector(b[0], b[1], b[2]);
  // Open Babel numbers atoms from 1 in order of creation. No hydrogens are added, so the graph has
  // just these two nodes.
  mol->AddBond(1, 2, order);
  mol->EndModify();
  return mol;
}

// Each test has its own root graph, and the molecule graphs made in it become sub-graphs of that
// root. Deleting the root in TearDown frees them all, so tests need not delete a graph they
// receive.
class MoleculeGraph : public ::testing::Test {
protected:
  void SetUp() override {
    root = tlp::newGraph();
  }
  void TearDown() override {
    delete root;
  }
  tlp::Graph *root = nullptr;
  InformationQuerrierWrapper wrapper{nullptr};
};

// Compares axis by axis with a small tolerance, because centring is done in floating point.
void expectClose(const tlp::Coord &expected, const tlp::Coord &actual) {
  for (unsigned i = 0; i < 3; ++i)
    EXPECT_NEAR(expected[i], actual[i], 1e-4f) << "axis " << i;
}

} // namespace

TEST_F(MoleculeGraph, StructuresBecomeMoleculeGraphs) {
  // Hydrogens are part of all counts. Ethene has 2 + 4 atoms, 4 straight C-H edges and 2 bent ones
  // for its double bond. In benzene each of the 6 ring bonds is drawn as a pair, giving 12 bent
  // edges, instead of alternating single and double bonds. The lower-case "smi" shows that the
  // case of the format name does not matter. Chlorine and boron both come out magenta.
  const std::vector<Case> cases = {
      {"water", "SMI", "O", true, 3, 2, 0, {{"red", 1}, {"white", 2}}},
      {"ethene: one double bond", "SMI", "C=C", true, 6, 4, 2, {{"grey", 2}, {"white", 4}}},
      {"ethyne: one triple bond", "SMI", "C#C", true, 4, 3, 2, {{"grey", 2}, {"white", 2}}},
      {"benzene: aromatic ring", "SMI", "c1ccccc1", true, 12, 6, 12, {{"grey", 6}, {"white", 6}}},
      {"chloromethane", "smi", "CCl", true, 5, 4, 0,
       {{"grey", 1}, {"white", 3}, {"magenta", 1}}},
      // MMFF94 has no boron: minimised with UFF, hydrogens kept.
      {"boric acid", "SMI", "B(O)(O)O", true, 7, 6, 0,
       {{"magenta", 1}, {"red", 3}, {"white", 3}}},
      {"formaldehyde MOL block", "SDF", FORMALDEHYDE_MOL, true, 4, 2, 2,
       {{"grey", 1}, {"red", 1}, {"white", 2}}},
      {"unclosed ring", "SMI", "C1CC", false, 0, 0, 0, {}},
      {"not SMILES", "SMI", "hello((", false, 0, 0, 0, {}},
      {"empty text", "SMI", "", false, 0, 0, 0, {}},
      {"not a MOL block", "SDF", "garbage\n", false, 0, 0, 0, {}},
      {"MOL block without atoms", "SDF", NO_ATOM_MOL, false, 0, 0, 0, {}},
      {"unknown format", "XYZZY", "O", false, 0, 0, 0, {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    // Root keeps the graphs of earlier cases, so a failed case is checked against this count and
    // not against zero.
    unsigned subGraphsBefore = root->numberOfSubGraphs();
    MolecularCreator creator;
    // The caller owns the returned molecule; a structure that cannot be built gives null.
    std::unique_ptr<OpenBabel::OBMol> mol(creator.generateMol(c.format, c.text));
    // Fatal, because the lines below read the molecule's atoms when one is expected.
    ASSERT_EQ(c.built, mol != nullptr);
    // Called for failed structures too: null must pass through as null and leave no empty
    // sub-graph behind.
    tlp::Graph *g = wrapper.generateMolecularGraph(mol.get(), root);
    if (!c.built) {
      EXPECT_EQ(nullptr, g);
      EXPECT_EQ(subGraphsBefore, root->numberOfSubGraphs());
      continue;
    }
    ASSERT_NE(nullptr, g);
    EXPECT_EQ(root, g->getSuperGraph());
    EXPECT_EQ(c.atoms, mol->NumAtoms());
    EXPECT_EQ(c.atoms, g->numberOfNodes());
    unsigned straight, bent;
    moltest::edgeForms(g, straight, bent);
    EXPECT_EQ(c.straightEdges, straight);
    EXPECT_EQ(c.bentEdges, bent);
    EXPECT_EQ(c.colours, moltest::colours(g));
    moltest::expectStyle(g);
    moltest::expectCentred(g);
    // The molecule is only read.
    EXPECT_EQ(c.atoms, mol->NumAtoms());
  }
}

TEST_F(MoleculeGraph, ColoursByAtomicNumber) {
  // Magenta is the fallback: 17 and 26 share it, and so does 0, which is no element.
  const std::vector<std::pair<unsigned, std::string>> cases = {
      {1, "white"}, {6, "grey"},    {7, "blue"},    {8, "red"},    {15, "orange"},
      {16, "yellow"}, {17, "magenta"}, {26, "magenta"}, {0, "magenta"}};
  for (const auto &c : cases)
    EXPECT_EQ(c.second, moltest::colorName(wrapper.getColorForAtom(c.first))) << c.first;
}

// Null and empty differ: null adds no sub-graph, whereas a molecule without atoms still yields
// one, with no nodes in it.
TEST_F(MoleculeGraph, NullMoleculeGivesNothingEmptyMoleculeAnEmptyGraph) {
  EXPECT_EQ(nullptr, wrapper.generateMolecularGraph(nullptr, root));
  EXPECT_EQ(0u, root->numberOfSubGraphs());

  OpenBabel::OBMol empty;
  tlp::Graph *g = wrapper.generateMolecularGraph(&empty, root);
  ASSERT_NE(nullptr, g);
  EXPECT_EQ(0u, g->numberOfNodes());
  EXPECT_EQ(1u, root->numberOfSubGraphs());
}

TEST_F(MoleculeGraph, MultipleBondsAreOffsetAcrossTheBondInTheXZPlane) {
  // Double bond along x: two polylines 0.05 to either side along z; the
  // layout is then centred (x from 0..2 moves to -1..1).
  std::unique_ptr<OpenBabel::OBMol> dbl = twoAtoms({0, 0, 0}, {2, 0, 0}, 2);
  tlp::Graph *g = wrapper.generateMolecularGraph(dbl.get(), root);
  ASSERT_NE(nullptr, g);
  tlp::LayoutProperty *layout = g->getLocalProperty<tlp::LayoutProperty>("viewLayout");
  ASSERT_EQ(2u, g->numberOfEdges());
  // The order of the edges matters below: the polyline on the negative z side comes first.
  std::vector<tlp::edge> edges(g->edges().begin(), g->edges().end());
  // Nodes follow the order of the atoms, so s is the atom placed at the origin. Both parallel
  // edges run from s to t.
  tlp::node s = g->nodes()[0], t = g->nodes()[1];
  for (tlp::edge e : edges) {
    EXPECT_EQ(s, g->source(e));
    EXPECT_EQ(t, g->target(e));
  }
  std::vector<tlp::Coord> first = layout->getEdgeValue(edges[0]);
  std::vector<tlp::Coord> second = layout->getEdgeValue(edges[1]);
  ASSERT_EQ(2u, first.size());
  ASSERT_EQ(2u, second.size());
  // The two bends are the bond's ends moved sideways, not points between them: the node at (-1, 0,
  // 0) has its bend at (-1, 0, -0.05).
  expectClose({-1, 0, -0.05f}, first[0]);
  expectClose({1, 0, -0.05f}, first[1]);
  expectClose({-1, 0, 0.05f}, second[0]);
  expectClose({1, 0, 0.05f}, second[1]);
  expectClose({-1, 0, 0}, layout->getNodeValue(s));

  // Triple bond along z: offsets a sixth of a unit along x, then a
  // straight middle edge.
  std::unique_ptr<OpenBabel::OBMol> triple = twoAtoms({0, 0, 0}, {0, 0, 1}, 3, 7, 6);
  g = wrapper.generateMolecularGraph(triple.get(), root);
  ASSERT_NE(nullptr, g);
  layout = g->getLocalProperty<tlp::LayoutProperty>("viewLayout");
  ASSERT_EQ(3u, g->numberOfEdges());
  edges.assign(g->edges().begin(), g->edges().end());
  // About 0.1667. The offsets lie at +x and -x, so their midpoint is already 0 and centring only
  // moves z, from 0..1 to -0.5..0.5.
  const float sixth = 0.5f / 3.f;
  expectClose({sixth, 0, -0.5f}, layout->getEdgeValue(edges[0])[0]);
  expectClose({-sixth, 0, 0.5f}, layout->getEdgeValue(edges[1])[1]);
  // The third edge has no bends and so runs directly from node to node.
  EXPECT_TRUE(layout->getEdgeValue(edges[2]).empty());
  // The first atom was made with atomic number 7, which also shows that node 0 is that atom.
  EXPECT_EQ("blue", moltest::colorName(
                        g->getLocalProperty<tlp::ColorProperty>("viewColor")->getNodeValue(
                            g->nodes()[0])));

  // Double bond along y: no direction across it, both polylines on the bond.
  std::unique_ptr<OpenBabel::OBMol> vertical = twoAtoms({1, 0, 1}, {1, 3, 1}, 2);
  g = wrapper.generateMolecularGraph(vertical.get(), root);
  ASSERT_NE(nullptr, g);
  layout = g->getLocalProperty<tlp::LayoutProperty>("viewLayout");
  for (tlp::edge e : g->edges()) {
    std::vector<tlp::Coord> bends = layout->getEdgeValue(e);
    ASSERT_EQ(2u, bends.size());
    expectClose(layout->getNodeValue(g->source(e)), bends[0]);
    expectClose(layout->getNodeValue(g->target(e)), bends[1]);
  }
  moltest::expectCentred(g);
}

TEST(MolecularCreatorLimit, StructuresAboveTheHeavyAtomLimitAreRefusedWithAMessage) {
  MolecularCreator creator;
  // In SMILES a run of C letters is an unbranched carbon chain, so the string length equals the
  // number of heavy atoms.
  const std::string chain(MolecularCreator::MAX_HEAVY_ATOMS + 100, 'C');
  std::unique_ptr<OpenBabel::OBMol> refused(creator.generateMol("SMI", chain));
  EXPECT_EQ(nullptr, refused.get());
  // The message has to state the size of the refused structure, here the limit plus 100.
  EXPECT_NE(std::string::npos,
            creator.refusalMessage().find(std::to_string(MolecularCreator::MAX_HEAVY_ATOMS + 100)));
  // Hydrogens do not count; a small molecule is built and the message goes.
  std::unique_ptr<OpenBabel::OBMol> methanol(creator.generateMol("SMI", "CO"));
  ASSERT_NE(nullptr, methanol.get());
  EXPECT_EQ("", creator.refusalMessage());
  // Keeps the limit within 200 to 500, so a change beyond that range has to be made here as well.
  EXPECT_LE(MolecularCreator::MAX_HEAVY_ATOMS, 500u);
  EXPECT_GE(MolecularCreator::MAX_HEAVY_ATOMS, 200u);
}
