// Querier interface: hits, composite element ids, default parameters, and
// the wrapper's registry, search order and saved state.
#include "DataBaseQuerrier.h"
#include "InformationQuerrierWrapper.h"
#include "MolecularCreator.h"
#include "QueriesTestSupport.h"

#include <gtest/gtest.h>

#include <tulip/Graph.h>
#include <tulip/SimplePluginProgress.h>

#include <memory>

namespace {

// In each hit, first is the source's local id and second is the label.
typedef std::vector<DataBaseQuerrier::Hit> Hits;

// A source answering from fixed tables; optionally with parameters.
class FakeQuerrier : public DataBaseQuerrier {
public:
  // With parameters, the querier both declares "host" and "password" and holds values for them;
  // without, it falls back on the base class for setting and reading parameters.
  FakeQuerrier(const std::string &name, const Hits &compounds, bool withParameters = false)
      : name(name), compounds(compounds), withParameters(withParameters) {
    if (withParameters) {
      addInParameter<std::string>("host", "the server", "db.example.org");
      addInParameter<std::string>("password", "the password", "");
      parameters.set("host", std::string("db.example.org"));
      parameters.set("password", std::string("s3cret"));
    }
  }
  // Ignores the criteria and appends its fixed hits, keeping whatever the vector already held.
  bool searchCoumpound(const tlp::DataSet &, Hits &hits) override {
    hits.insert(hits.end(), compounds.begin(), compounds.end());
    return true;
  }
  bool getCoumpound(const std::string &, tlp::DataSet &) override {
    return true;
  }
  bool searchPathway(const tlp::DataSet &, Hits &) override {
    return false;
  }
  bool getPathway(const std::string &, tlp::DataSet &) override {
    return false;
  }
  bool searchReaction(const tlp::DataSet &, Hits &) override {
    return false;
  }
  bool getReaction(const std::string &, tlp::DataSet &) override {
    return false;
  }
  std::string querrierName() const override {
    return name;
  }
  // Takes over only the two known keys. A key that is absent or not a string leaves the current
  // value as it was, so a set without a password does not clear it.
  void setParameters(const tlp::DataSet &values) override {
    if (!withParameters)
      return DataBaseQuerrier::setParameters(values);
    std::string text;
    for (const char *key : {"host", "password"})
      if (values.get(key, text))
        parameters.set(key, text);
  }
  tlp::DataSet getCurrentParameters() const override {
    return withParameters ? parameters : DataBaseQuerrier::getCurrentParameters();
  }

  std::string name;
  Hits compounds;
  bool withParameters;
  tlp::DataSet parameters;
};

// One compound whose record holds a SMILES string (by default methanol's)
// and a MOL text.
class StructureQuerrier : public FakeQuerrier {
public:
  // The name is fixed because requestCompound searches the source registered under it. Passing
  // false for withMolFile leaves the SMILES string as the only structure in the record.
  explicit StructureQuerrier(const std::string &smiles = "CO", bool withMolFile = true)
      : FakeQuerrier("PublicHouseQuerrier", {{"1", "methanol"}}), smiles(smiles),
        withMolFile(withMolFile) {}
  std::string smiles;
  bool withMolFile;
  bool getCoumpound(const std::string &, tlp::DataSet &result) override {
    result.set("smiles", smiles);
    if (!withMolFile)
      return true;
    result.set("molFile", std::string(querytest::METHANOL_MOL));
    return true;
  }
};

// The wrapper with queriers registered by the test.
class TestWrapper : public InformationQuerrierWrapper {
public:
  TestWrapper() : InformationQuerrierWrapper(nullptr) {}
  using InformationQuerrierWrapper::registerQuerrier;
};

// One compound request through the PublicHouse querier alone.
bool requestCompound(TestWrapper &wrapper, tlp::Graph *root, tlp::DataSet &result) {
  // The source has to be registered before this call, as setSearchOrder leaves out names it does
  // not know.
  wrapper.setSearchOrder({"PublicHouseQuerrier"});
  tlp::SimplePluginProgress progress;
  tlp::DataSet criteria;
  criteria.set("name", std::string("methanol"));
  return wrapper.getInformation(VelmoraViz::COMPOUND, criteria, result, root, &progress);
}

} // namespace

TEST(DataBaseQuerrier, SearchAddsHitsAsLocalIdAndLabelInSourceOrder) {
  FakeQuerrier querrier("Fake", {{"cpd:C00002", "ATP"}, {"cpd:C00008", "ADP"}});
  Hits hits;
  EXPECT_TRUE(querrier.searchCoumpound(tlp::DataSet(), hits));
  ASSERT_EQ(2u, hits.size());
  EXPECT_EQ("cpd:C00002", hits[0].first);
  EXPECT_EQ("ATP", hits[0].second);
  EXPECT_EQ("ADP", hits[1].second);
  // This ";" separates entries in lists and is not the "::" that composite ids use.
  EXPECT_EQ(";", DataBaseQuerrier::separator);
}

// Without its own parameters the fake passes both calls on to the base class, whose behaviour is
// what is checked here.
TEST(DataBaseQuerrier, DefaultParametersIgnoreSetAndAreEmpty) {
  FakeQuerrier querrier("Fake", {});
  tlp::DataSet values;
  values.set("host", std::string("elsewhere"));
  querrier.setParameters(values);
  EXPECT_EQ(0u, querrier.getCurrentParameters().size());
  EXPECT_TRUE(querrier.getParameters().empty());
}

TEST(CompositeId, IsQuerrierNameSeparatorAndLocalId) {
  TestWrapper wrapper;
  // The querier is not registered: generateId needs just the object, for its name.
  FakeQuerrier kegg("KEGG Querrier", {});
  EXPECT_EQ("KEGG Querrier::cpd:C00002", wrapper.generateId(&kegg, "cpd:C00002"));
  EXPECT_EQ("KEGG Querrier::", wrapper.generateId(&kegg, ""));
  // The local id is appended as it is, without escaping a "::" inside it; splitting at the first
  // separator is what makes that reversible.
  EXPECT_EQ("KEGG Querrier::a::b", wrapper.generateId(&kegg, "a::b"));
}

TEST(CompositeId, SplitsAtTheFirstSeparatorOnly) {
  struct Case {
    std::string id;
    bool composite;
    std::string name;
    std::string localId;
  };
  // "Q::::" splits after "Q" and leaves "::" as the local id. Either side may be empty as long as
  // the separator is there; a single ":" does not count as one.
  const Case cases[] = {
      {"PublicHouseQuerrier::1234", true, "PublicHouseQuerrier", "1234"},
      {"KEGG Querrier::path::map00010", true, "KEGG Querrier", "path::map00010"},
      {"Q::", true, "Q", ""},
      {"Q::::", true, "Q", "::"},
      {"::local", true, "", "local"},
      {"Q:1", false, "untouched", "untouched"},
      {"no separator", false, "untouched", "untouched"},
      {"", false, "untouched", "untouched"},
  };
  TestWrapper wrapper;
  for (const Case &c : cases) {
    // Set anew for each case, to show that a text without separator leaves both outputs as they
    // were.
    std::string name = "untouched", localId = "untouched";
    EXPECT_EQ(c.composite, wrapper.decryptId(c.id, name, localId)) << c.id;
    EXPECT_EQ(c.name, name) << c.id;
    EXPECT_EQ(c.localId, localId) << c.id;
  }
}

TEST(CompositeId, RoundTripsLocalIdsHoldingTheSeparator) {
  TestWrapper wrapper;
  FakeQuerrier querrier("MDBQuerrier", {});
  // The round trip holds for any local id because the querier's name contains no "::"; a name with
  // one would be split inside itself.
  for (const std::string local : {"x", "KEGG Querrier::cpd:C00002", "a::b::c", ""}) {
    std::string name, localId;
    ASSERT_TRUE(wrapper.decryptId(wrapper.generateId(&querrier, local), name, localId));
    EXPECT_EQ("MDBQuerrier", name);
    EXPECT_EQ(local, localId);
  }
}

TEST(InformationQuerrierWrapper, RegistryInNameOrderSearchOrderInRegistrationOrder) {
  TestWrapper wrapper;
  wrapper.registerQuerrier(new FakeQuerrier("PublicHouseQuerrier", {}));
  wrapper.registerQuerrier(new FakeQuerrier("KEGG Querrier", {}));
  // Registered in the opposite order, so sorting by name and keeping the order of registration
  // give different lists.
  EXPECT_EQ((std::vector<std::string>{"KEGG Querrier", "PublicHouseQuerrier"}),
            wrapper.getAllQuerrierNames());
  EXPECT_EQ((std::vector<std::string>{"PublicHouseQuerrier", "KEGG Querrier"}),
            wrapper.getSearchOrder());
  EXPECT_EQ(nullptr, wrapper.getQuerrier("BiocycQuerrier"));
  EXPECT_EQ(2u, wrapper.getAllQuerriers().size());

  // An unknown name is dropped, while a repeated one is kept twice.
  wrapper.setSearchOrder({"KEGG Querrier", "Unknown", "KEGG Querrier"});
  EXPECT_EQ((std::vector<std::string>{"KEGG Querrier", "KEGG Querrier"}),
            wrapper.getSearchOrder());
  wrapper.setSearchOrder({});
  EXPECT_TRUE(wrapper.getSearchOrder().empty());
  // Emptying the search order unregisters nothing.
  EXPECT_EQ(2u, wrapper.getAllQuerrierNames().size());
}

TEST(InformationQuerrierWrapper, StateKeepsOrderAndParametersButNeverThePassword) {
  TestWrapper wrapper;
  // The querier created here has parameters, so there is a password that the saved state could
  // contain.
  FakeQuerrier *house = new FakeQuerrier("PublicHouseQuerrier", {}, true);
  wrapper.registerQuerrier(house);
  wrapper.registerQuerrier(new FakeQuerrier("KEGG Querrier", {}));
  tlp::DataSet state = wrapper.getState();

  std::string searchList;
  ASSERT_TRUE(GraphMemento::readString(state, "searchList", searchList));
  // Each name is followed by the separator, the last one too.
  EXPECT_EQ("PublicHouseQuerrier;KEGG Querrier;", searchList);
  tlp::DataSet preferences, houseParameters, keggParameters;
  ASSERT_TRUE(GraphMemento::readDataSet(state, "databasesPreferences", preferences));
  ASSERT_TRUE(GraphMemento::readDataSet(preferences, "PublicHouseQuerrier", houseParameters));
  ASSERT_TRUE(GraphMemento::readDataSet(preferences, "KEGG Querrier", keggParameters));
  EXPECT_FALSE(houseParameters.exists("password"));
  EXPECT_TRUE(houseParameters.exists("host"));
  // A source without parameters still has an entry in the preferences, holding an empty set.
  EXPECT_EQ(0u, keggParameters.size());

  // A reopened document gets the saved order back and keeps the password and
  // the server address in effect: the saved address is only told about.
  TestWrapper reopened;
  FakeQuerrier *house2 = new FakeQuerrier("PublicHouseQuerrier", {}, true);
  reopened.registerQuerrier(house2);
  reopened.registerQuerrier(new FakeQuerrier("KEGG Querrier", {}));
  tlp::DataSet saved;
  // Names one source although two are registered, so the restored order replaces the existing one
  // instead of being merged with it.
  saved.set("searchList", std::string("KEGG Querrier;"));
  tlp::DataSet savedHouse;
  savedHouse.set("host", std::string("other.example.org"));
  tlp::DataSet savedPreferences;
  savedPreferences.set("PublicHouseQuerrier", savedHouse);
  saved.set("databasesPreferences", savedPreferences);
  // The saved set has a different host and no password. Afterwards the querier must still have the
  // values it was created with, and the notice must name both addresses.
  reopened.restoreState(nullptr, saved);
  EXPECT_EQ(std::vector<std::string>{"KEGG Querrier"}, reopened.getSearchOrder());
  std::string host, password;
  house2->getCurrentParameters().get("host", host);
  house2->getCurrentParameters().get("password", password);
  EXPECT_EQ("db.example.org", host);
  EXPECT_EQ("s3cret", password);
  EXPECT_NE(std::string::npos, reopened.getRestoreNotice().find("other.example.org"));
  EXPECT_NE(std::string::npos, reopened.getRestoreNotice().find("db.example.org"));

  // The same address as the user's: nothing to tell.
  savedHouse.set("host", std::string("db.example.org"));
  // The sets are stored again from the inside out, because a DataSet keeps copies and would not
  // see the changed host.
  savedPreferences.set("PublicHouseQuerrier", savedHouse);
  saved.set("databasesPreferences", savedPreferences);
  reopened.restoreState(nullptr, saved);
  // The wrapper is the same as before, so this also shows that a new restore clears the earlier
  // notice.
  EXPECT_EQ("", reopened.getRestoreNotice());
}

TEST(InformationQuerrierWrapper, OnlyTheKeptMoleculeStaysInTheDocument) {
  TestWrapper wrapper;
  wrapper.registerQuerrier(new StructureQuerrier());
  std::unique_ptr<tlp::Graph> root(tlp::newGraph());
  tlp::DataSet result;
  // The record holds a SMILES string and a MOL text, so two structures are available for one
  // compound.
  ASSERT_TRUE(requestCompound(wrapper, root.get(), result));
  unsigned int id = 0;
  // The result holds the id of a subgraph, which has to be looked up in the root.
  ASSERT_TRUE(result.get("molecularGraph", id));
  tlp::Graph *molecule = root->getSubGraph(id);
  ASSERT_NE(nullptr, molecule);
  // The molecule of the MOL text is kept; the SMILES one left nothing behind.
  EXPECT_EQ(1u, root->numberOfSubGraphs());
  // Comparing the counts with the root finds leftover atoms: in Tulip, deleting a subgraph alone
  // leaves its nodes and edges in the root.
  EXPECT_EQ(molecule->numberOfNodes(), root->numberOfNodes());
  EXPECT_EQ(molecule->numberOfEdges(), root->numberOfEdges());

  // Removing it takes its atoms and bonds out of the document.
  InformationQuerrierWrapper::deleteMolecularGraph(molecule, root.get());
  EXPECT_EQ(0u, root->numberOfSubGraphs());
  EXPECT_EQ(0u, root->numberOfNodes());
  EXPECT_EQ(0u, root->numberOfEdges());
}

TEST(InformationQuerrierWrapper, AnOversizedStructureIsNoFailureButSaysWhyNoMoleculeIsDrawn) {
  TestWrapper wrapper;
  wrapper.registerQuerrier(
      new StructureQuerrier(std::string(MolecularCreator::MAX_HEAVY_ATOMS + 1, 'C'), false));
  std::unique_ptr<tlp::Graph> root(tlp::newGraph());
  tlp::DataSet result;
  // The request still succeeds; the missing "molecularGraph" and the "moleculeRefused" text are
  // how a caller learns that no molecule was drawn.
  ASSERT_TRUE(requestCompound(wrapper, root.get(), result));
  EXPECT_FALSE(result.exists("molecularGraph"));
  // The fake's record sets no "htmlPage", so this one is added while the wrapper handles the
  // request.
  EXPECT_TRUE(result.exists("htmlPage"));
  std::string refused;
  ASSERT_TRUE(result.get("moleculeRefused", refused));
  // The text has to give the structure's own atom count, one above the limit.
  EXPECT_NE(std::string::npos, refused.find(std::to_string(MolecularCreator::MAX_HEAVY_ATOMS + 1)));
  // A refused structure leaves no atoms behind in the document.
  EXPECT_EQ(0u, root->numberOfNodes());
}
