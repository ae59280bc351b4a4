// Scopes of a network and what a scope brings with its elements and
// pathways, over the shipped central metabolism model.
#include "NetworkTestDocument.h"

#include "MetabolicScopeGraph.h"

#include <tulip/BooleanProperty.h>
#include <tulip/GraphDecorator.h>

using namespace nettest;

namespace {

class NetworkScopes : public ::testing::Test {
protected:
  void SetUp() override {
    network = doc.network();
    ASSERT_NE(network, nullptr);
  }
  tlp::Graph *scopesGraph() const {
    return network->getScopesGraph();
  }

  Document doc;
  std::unique_ptr<MetabolicNetworkGraphRoot> network;
};

} // namespace

TEST_F(NetworkScopes, CreatedRenamedDeletedAndListed) {
  EventCounter heard(network.get());
  EXPECT_TRUE(names(network->getScopesList()).empty());

  for (const char *name : {"b", "A", "a"}) {
    int before = heard.modifications;
    ScopeGraph *scope = network->createScope(name);
    ASSERT_NE(scope, nullptr) << name;
    EXPECT_EQ(heard.modifications, before + 1) << name;
    EXPECT_NE(dynamic_cast<MetabolicScopeGraph *>(scope), nullptr);
    EXPECT_TRUE(network->existScope(name));
    EXPECT_EQ(network->getScope(name), scope);
    // Scope graph, then the drawing graph and the scope's network graph
    // under it, all named like the scope and empty.
    tlp::Graph *scopeGraph = scope->getScopeGraph();
    EXPECT_EQ(scopeGraph->getSuperGraph(), scopesGraph());
    EXPECT_EQ(scopeGraph->getName(), name);
    std::vector<tlp::Graph *> subs(scopeGraph->subGraphs().begin(), scopeGraph->subGraphs().end());
    ASSERT_EQ(subs.size(), 2u);
    EXPECT_EQ(subs[0], scope->getDrawingGraph());
    EXPECT_EQ(subs[1], scope->getDecoratedGraph());
    for (tlp::Graph *sub : subs) {
      EXPECT_EQ(sub->getName(), name);
      EXPECT_EQ(sub->numberOfNodes(), 0u);
    }
    EXPECT_EQ(scope->getName(), name);
  }
  EXPECT_EQ(names(network->getScopesList()), (std::vector<std::string>{"A", "a", "b"}));
  EXPECT_EQ(scopesGraph()->numberOfSubGraphs(), 3u);

  // Renaming: the same object under the new name, its graphs renamed.
  ScopeGraph *a = network->getScope("a");
  int before = heard.modifications;
  network->renameScope("a", "T");
  EXPECT_EQ(heard.modifications, before + 1);
  EXPECT_FALSE(network->existScope("a"));
  EXPECT_EQ(network->getScope("T"), a);
  EXPECT_EQ(a->getScopeGraph()->getName(), "T");
  EXPECT_EQ(a->getDecoratedGraph()->getName(), "T");
  EXPECT_EQ(a->getDrawingGraph()->getName(), "T");
  // Onto itself, onto another scope, from a missing one: nothing, no notice.
  before = heard.modifications;
  network->renameScope("T", "T");
  network->renameScope("T", "A");
  network->renameScope("missing", "Z");
  EXPECT_EQ(heard.modifications, before);
  EXPECT_EQ(names(network->getScopesList()), (std::vector<std::string>{"A", "T", "b"}));

  // Deleting one scope takes its graphs and leaves the others.
  tlp::Graph *bGraph = network->getScope("b")->getScopeGraph();
  unsigned int bId = bGraph->getId();
  before = heard.modifications;
  network->deleteScope("b");
  EXPECT_EQ(heard.modifications, before + 1);
  EXPECT_FALSE(network->existScope("b"));
  EXPECT_EQ(network->getScope("b"), nullptr);
  EXPECT_EQ(doc.root->getDescendantGraph(bId), nullptr);
  EXPECT_EQ(scopesGraph()->numberOfSubGraphs(), 2u);
  EXPECT_EQ(network->getScope("T"), a);
  before = heard.modifications;
  network->deleteScope("b");
  EXPECT_EQ(heard.modifications, before);

  before = heard.modifications;
  network->clearAllScopes();
  EXPECT_EQ(heard.modifications, before + 1);
  EXPECT_TRUE(names(network->getScopesList()).empty());
  EXPECT_EQ(scopesGraph()->numberOfSubGraphs(), 0u);
  // Without any scope it still clears and tells once.
  network->clearAllScopes();
  EXPECT_EQ(heard.modifications, before + 2);
}

// A second scope of a name in use, or a scope without a name, is refused
// and leaves no graph behind.
TEST_F(NetworkScopes, CreateRefusesDuplicateAndEmptyNames) {
  ScopeGraph *first = network->createScope("S");
  ASSERT_NE(first, nullptr);
  EventCounter heard(network.get());
  EXPECT_EQ(network->createScope("S"), nullptr);
  EXPECT_EQ(network->createScope(""), nullptr);
  EXPECT_EQ(heard.modifications, 0);
  EXPECT_EQ(network->getScope("S"), first);
  EXPECT_EQ(scopesGraph()->numberOfSubGraphs(), 1u);
  // Names are kept byte for byte (UTF-8).
  ASSERT_NE(network->createScope("Glycolyse é"), nullptr);
  EXPECT_TRUE(network->existScope("Glycolyse é"));
  EXPECT_EQ(network->createScope("Glycolyse é"), nullptr);
}

// A scope adds no destroy notice of its own to those every Tulip graph
// decorator sends when it goes (Tulip 5.4's decorator destructor and its
// observable base each send one).
TEST_F(NetworkScopes, NoExtraDestroyNoticePerScope) {
  int decoratorNotices = 0;
  {
    tlp::Graph *plain = doc.root->addSubGraph();
    std::unique_ptr<tlp::GraphDecorator> decorator(new tlp::GraphDecorator(plain));
    EventCounter heard(decorator.get());
    decorator.reset();
    decoratorNotices = heard.deletions;
  }
  ASSERT_GE(decoratorNotices, 1);
  ScopeGraph *scope = network->createScope("S");
  ScopeGraph *other = network->createScope("T");
  EventCounter heard(scope), otherHeard(other);
  network->deleteScope("S");
  EXPECT_EQ(heard.deletions, decoratorNotices);
  network->clearAllScopes();
  EXPECT_EQ(otherHeard.deletions, decoratorNotices);
}

TEST_F(NetworkScopes, ElementsBringTheirEdges) {
  ScopeGraph *scope = network->createScope("S");
  tlp::Graph *scopeNetwork = scope->getDecoratedGraph();
  tlp::node pdh = doc.byId("R_PDH"), pyruvate = doc.byId("M_pyr_c"),
            accoa = doc.byId("M_accoa_c"), glucose = doc.byId("M_glc__D_e");
  tlp::edge substrate = network->existEdge(pyruvate, pdh, true);
  tlp::edge product = network->existEdge(pdh, accoa, true);
  ASSERT_TRUE(substrate.isValid() && product.isValid());

  EventCounter heard(scope);
  scope->addNode(pdh, nullptr);
  EXPECT_EQ(heard.modifications, 1);
  EXPECT_EQ(scopeNetwork->numberOfEdges(), 0u);
  scope->addNode(pyruvate, nullptr);
  scope->addNode(accoa, nullptr);
  EXPECT_EQ(edgeIds(scopeNetwork), (std::set<unsigned int>{substrate.id, product.id}));
  // The drawing graph follows.
  EXPECT_EQ(nodeIds(scope->getDrawingGraph()), nodeIds(scopeNetwork));
  EXPECT_EQ(edgeIds(scope->getDrawingGraph()), edgeIds(scopeNetwork));
  // A node without neighbours in the scope comes alone.
  scope->addNode(glucose, nullptr);
  EXPECT_EQ(scopeNetwork->numberOfNodes(), 4u);
  EXPECT_EQ(scopeNetwork->numberOfEdges(), 2u);
  // Direct graph edits on the scope are refused.
  EXPECT_FALSE(scope->addNode().isValid());
  EXPECT_EQ(scopeNetwork->numberOfNodes(), 4u);
}

TEST_F(NetworkScopes, PathwaysTakenFollowTheNetwork) {
  tlp::Graph *tca = network->getCluster("Citric Acid Cycle");
  ASSERT_NE(tca, nullptr);
  ScopeGraph *scope = network->createScope("S");
  tlp::Graph *scopeNetwork = scope->getDecoratedGraph();
  scope->addCluster("Citric Acid Cycle");
  ASSERT_EQ(scopeNetwork->numberOfSubGraphs(), 1u);
  tlp::Graph *copy = *scopeNetwork->subGraphs().begin();
  EXPECT_EQ(copy->getName(), "Citric Acid Cycle");
  EXPECT_EQ(nodeIds(copy), nodeIds(tca));
  EXPECT_EQ(edgeIds(copy), edgeIds(tca));
  EXPECT_EQ(nodeIds(scopeNetwork), nodeIds(tca));
  EXPECT_TRUE(scope->isCluster("Citric Acid Cycle"));
  // Taking it again changes nothing; an unknown pathway is refused.
  scope->addCluster("Citric Acid Cycle");
  scope->addCluster("No such pathway");
  EXPECT_EQ(scopeNetwork->numberOfSubGraphs(), 1u);

  // The network's pathway changes: the copy, the scope and its drawing
  // graph follow, sub-pathways included.
  tlp::node pyk = doc.byId("R_PYK");
  ASSERT_FALSE(tca->isElement(pyk));
  network->addNode(pyk, tca);
  EXPECT_TRUE(copy->isElement(pyk));
  EXPECT_TRUE(scope->getDrawingGraph()->isElement(pyk));
  EXPECT_EQ(edgeIds(copy), edgeIds(tca));
  tlp::Graph *sub = network->createCluster("TCA part", tca, nullptr);
  ASSERT_NE(sub, nullptr);
  network->addNode(doc.byId("R_CS"), sub);
  tlp::Graph *subCopy = scope->getCluster("TCA part");
  ASSERT_NE(subCopy, nullptr);
  EXPECT_EQ(nodeIds(subCopy), nodeIds(sub));
  EXPECT_TRUE(scope->isUsedInCluster(doc.byId("R_CS")));

  // A node added to the copy finds its neighbours in the copy.
  tlp::node glucose = doc.byId("M_glc__D_e");
  scope->addNode(glucose, nullptr);
  EXPECT_FALSE(scope->isUsedInCluster(glucose));

  // Once the scope is gone, the pathway's changes reach none of its graphs.
  unsigned int copyId = copy->getId(), drawingId = scope->getDrawingGraph()->getId();
  network->deleteScope("S");
  EXPECT_EQ(doc.root->getDescendantGraph(copyId), nullptr);
  EXPECT_EQ(doc.root->getDescendantGraph(drawingId), nullptr);
  network->addNode(doc.byId("R_ENO"), tca);
  network->delNode(pyk, tca);
  EXPECT_TRUE(tca->isElement(doc.byId("R_ENO")));
}

TEST_F(NetworkScopes, ElementAddedToAPathwayCopyFindsItsNeighbours) {
  ScopeGraph *scope = network->createScope("S");
  scope->addCluster("Pyruvate Metabolism");
  tlp::Graph *copy = scope->getCluster("Pyruvate Metabolism");
  ASSERT_NE(copy, nullptr);
  // R_PYK (pyruvate kinase) touches M_pyr_c, inside the copy, and
  // M_pep_c, only in the scope.
  tlp::node outside = doc.byId("M_pep_c"), transport = doc.byId("R_PYK"),
            inside = doc.byId("M_pyr_c");
  ASSERT_TRUE(copy->isElement(inside));
  ASSERT_FALSE(copy->isElement(outside));
  scope->addNode(outside, nullptr);
  scope->addNode(transport, copy);
  tlp::edge toInside = network->existEdge(transport, inside, false);
  tlp::edge toOutside = network->existEdge(transport, outside, false);
  ASSERT_TRUE(toInside.isValid() && toOutside.isValid());
  EXPECT_TRUE(copy->isElement(toInside));
  EXPECT_FALSE(copy->isElement(toOutside));
  EXPECT_TRUE(scope->getDecoratedGraph()->isElement(toOutside));
}

TEST_F(NetworkScopes, NameDialog) {
  network->createScope("Used");
  ModalAnswers answers;
  std::string name = "Proposal";
  answers.add(ModalAnswers::cancel());
  EXPECT_FALSE(NetworkGraph::getScopeName(nullptr, network.get(), name));
  EXPECT_EQ(name, "Proposal");

  answers.add(ModalAnswers::type("Used"));
  EXPECT_FALSE(NetworkGraph::getScopeName(nullptr, network.get(), name));
  EXPECT_EQ(name, "Proposal");
  ASSERT_EQ(answers.messageTitles.size(), 1u);
  EXPECT_EQ(answers.messageTitles.back(), "Scope already exist");

  answers.add(ModalAnswers::type(""));
  EXPECT_FALSE(NetworkGraph::getScopeName(nullptr, network.get(), name));
  EXPECT_EQ(answers.messageTitles.size(), 2u);

  answers.add(ModalAnswers::type(QString::fromUtf8("Voie é")));
  EXPECT_TRUE(NetworkGraph::getScopeName(nullptr, network.get(), name));
  EXPECT_EQ(name, "Voie é");

  answers.add(ModalAnswers::type("New View"));
  ScopeGraph *created = NetworkGraph::createScope(nullptr, network.get(), "New View");
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(network->getScope("New View"), created);

  // Renaming with the proposal unchanged is the duplicate case.
  answers.add(ModalAnswers::type("New View"));
  NetworkGraph::renameScope(nullptr, network.get(), "New View");
  EXPECT_EQ(answers.messageTitles.size(), 3u);
  EXPECT_TRUE(network->existScope("New View"));
  answers.add(ModalAnswers::type("Renamed"));
  NetworkGraph::renameScope(nullptr, network.get(), "New View");
  EXPECT_EQ(network->getScope("Renamed"), created);
}
