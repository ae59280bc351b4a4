// The metabolic network root over imported models: its graphs, pathway
// nodes, element types, the move of the metabolic properties, and saving
// and reopening the whole model through a project file.
#include "NetworkTestDocument.h"

#include "MetabolicScopeGraph.h"
#include "ProjectFile.h"

#include <tulip/BooleanProperty.h>
#include <tulip/StringCollection.h>

#include <QDir>

using namespace nettest;

namespace {

// Copies the list of direct sub-graphs in their order, so the result stays as it was when graphs
// are added or deleted later.
std::vector<tlp::Graph *> subGraphs(tlp::Graph *g) {
  return std::vector<tlp::Graph *>(g->subGraphs().begin(), g->subGraphs().end());
}

// Reads one text property of each pathway node, in the node order of the pathways graph. Callers
// compare the result with the cluster list by position, so the order must not be changed by
// sorting.
std::vector<std::string> pathwayNames(const MetabolicNetworkGraphRoot &network, const char *property) {
  std::vector<std::string> result;
  tlp::StringProperty *values = network.pathwaysGraph->getProperty<tlp::StringProperty>(property);
  for (tlp::node n : network.pathwaysGraph->nodes())
    result.push_back(values->getNodeValue(n));
  return result;
}

} // namespace

// Builds a network from the test document's default model and checks the graphs made around it,
// the pathway nodes, the element types and where the properties ended up. The counts below belong
// to that model and change with it.
TEST(MetabolicNetworkGraphRoot, BuiltOverTheImportedModel) {
  Document doc;
  std::unique_ptr<MetabolicNetworkGraphRoot> network = doc.network();
  ASSERT_NE(network, nullptr);
  tlp::Graph *r = doc.networkRoot;
  EXPECT_EQ(r->getName(), "MetabolicNetworkGraphRoot");
  EXPECT_EQ(network->getRootGraph(), r);

  // Network graph, scopes graph, drawing graph, pathways graph, in order.
  std::vector<tlp::Graph *> subs = subGraphs(r);
  ASSERT_EQ(subs.size(), 4u);
  EXPECT_EQ(subs[0], doc.imported);
  // Compared by pointer: the network works on the imported graph itself, not on a copy of it.
  EXPECT_EQ(subs[0], network->getDecoratedGraph());
  EXPECT_EQ(subs[1], network->getScopesGraph());
  EXPECT_EQ(subs[1]->getName(), "scopes");
  EXPECT_EQ(subs[2], network->getDrawingGraph());
  EXPECT_EQ(subs[3], network->pathwaysGraph);
  EXPECT_EQ(subs[3]->getName(), "Pathways");
  // Graphs under one Tulip root share node and edge ids, so equal id sets mean that the drawing
  // graph holds the very same elements.
  EXPECT_EQ(nodeIds(subs[2]), nodeIds(doc.imported));
  EXPECT_EQ(edgeIds(subs[2]), edgeIds(doc.imported));
  // One sub-graph for each of the model's five pathways: the drawing graph mirrors the clusters
  // and not just the elements.
  EXPECT_EQ(subs[2]->numberOfSubGraphs(), 5u);

  // One pathway node per pathway, named like it, in cluster order.
  std::vector<std::string> clusters;
  for (tlp::Graph *cluster : doc.imported->subGraphs())
    clusters.push_back(cluster->getName());
  EXPECT_EQ(pathwayNames(*network, "name"), clusters);
  EXPECT_EQ(pathwayNames(*network, "id"), clusters);
  EXPECT_EQ(network->pathwaysGraph->numberOfEdges(), 0u);

  // Element types on every node.
  tlp::IntegerProperty *type = doc.root->getProperty<tlp::IntegerProperty>(ELEMENT_TYPE_PROPERTY);
  // Compounds, reactions and pathway nodes are counted in one map and compared as a whole, so a
  // node left with another type would show up as an extra key. The imported graph accounts for 38
  // + 24 = 62 nodes, the pathways graph for the other 5.
  std::map<int, unsigned int> count;
  for (tlp::node n : doc.imported->nodes())
    ++count[type->getNodeValue(n)];
  for (tlp::node n : network->pathwaysGraph->nodes())
    ++count[type->getNodeValue(n)];
  EXPECT_EQ(count, (std::map<int, unsigned int>{{VelmoraViz::COMPOUND, 38},
                                                {VelmoraViz::REACTION, 24},
                                                {VelmoraViz::PATHWAY, 5}}));
  for (tlp::node n : doc.imported->nodes())
    EXPECT_EQ(network->isReaction(n), type->getNodeValue(n) == VelmoraViz::REACTION);

  // The metabolic properties (and those the information road reads) now
  // live on the document's root, which every graph of it sees.
  for (const std::string &name : MetabolicNetworkGraph::MetabolicNetworkGraphPropertiesNames) {
    // Both halves matter. A local property left on the imported graph would hide the root's
    // property of the same name, and values written through one graph would not be seen through
    // the other.
    EXPECT_FALSE(doc.imported->existLocalProperty(name)) << name;
    EXPECT_TRUE(doc.root->existLocalProperty(name)) << name;
  }
  for (const std::string &name : MetabolicNetworkGraphRoot::InformationPropertiesNames)
    EXPECT_TRUE(doc.root->existLocalProperty(name)) << name;
  tlp::node pdh = doc.byId("R_PDH");
  // Read through the imported graph, which no longer has a local property of this name, so the
  // value is reached by inheritance from the root. The next checks do the same from the elements
  // graph.
  EXPECT_EQ(doc.imported->getProperty<tlp::StringProperty>("name")->getNodeValue(pdh),
            "Pyruvate dehydrogenase");
  EXPECT_EQ(doc.elements->getProperty<tlp::StringProperty>("geneAssociation")->getNodeValue(pdh),
            "b0114 and b0115 and b0116");
  EXPECT_EQ(doc.elements->getProperty<tlp::StringProperty>("compartment")
                ->getNodeValue(doc.byId("M_glc__D_e")),
            "e");

  EXPECT_FALSE(network->isPathway(pdh));
  // A node that stands for an element and not for a pathway gives null, so callers can test the
  // result instead of asking isPathway first.
  EXPECT_EQ(network->getPathway(pdh), nullptr);
  for (tlp::node n : network->pathwaysGraph->nodes()) {
    EXPECT_TRUE(network->isPathway(n));
    tlp::Graph *cluster = network->getPathway(n);
    ASSERT_NE(cluster, nullptr);
    // The lookups have to agree in both directions: from the node to its cluster, and back to the
    // same node by the cluster or by its name.
    EXPECT_EQ(network->getPathway(cluster), n);
    EXPECT_EQ(network->getPathway(cluster->getName()), n);
  }
}

// Another network and the information graph's nodes keep their values when
// a model's properties move to the document's root.
TEST(MetabolicNetworkGraphRoot, MovingPropertiesKeepsTheDocumentsValues) {
  Document doc;
  tlp::Graph *information = doc.root->addSubGraph(ELEMENTSINFORMATIONGRAPH);
  tlp::node page = information->addNode();
  // This node belongs to no network, yet its value sits in the root's "name" property, the one the
  // models' names are moved into. The move has to merge values into that property rather than
  // replace it.
  doc.root->getProperty<tlp::StringProperty>("name")->setNodeValue(page, "a web page");
  std::unique_ptr<MetabolicNetworkGraphRoot> first = doc.network("central_metabolism.xml");
  ASSERT_NE(first, nullptr);
  // Kept before the second import, because the check at the end concerns the first model's graph.
  tlp::Graph *firstImported = doc.imported;
  tlp::node pdh = doc.byId("R_PDH");

  std::unique_ptr<MetabolicNetworkGraphRoot> second = doc.network("notes_level2.xml");
  ASSERT_NE(second, nullptr);
  tlp::StringProperty *name = doc.root->getProperty<tlp::StringProperty>("name");
  EXPECT_EQ(name->getNodeValue(page), "a web page");
  // The same root property now carries names from three origins: the page, the first model and,
  // further down, the second model.
  EXPECT_EQ(name->getNodeValue(pdh), "Pyruvate dehydrogenase");
  EXPECT_TRUE(doc.root->getProperty<tlp::BooleanProperty>("reaction")->getNodeValue(pdh));
  EXPECT_EQ(doc.root->getProperty<tlp::StringProperty>("geneAssociation")->getNodeValue(pdh),
            "b0114 and b0115 and b0116");
  EXPECT_EQ(name->getNodeValue(doc.byId("R_D_LACt2")), "D-lactate transport");
  // The first network must still find its own reaction by id after another model has put its ids
  // into the shared property.
  EXPECT_EQ(first->findNetworkElementFromId("R_PDH"), pdh);
  EXPECT_FALSE(firstImported->existLocalProperty("name"));
}

// A failed import gives no network model and leaves the document as it was.
TEST(MetabolicNetworkGraphRoot, NoNetworkWithoutImportedGraph) {
  Document doc;
  tlp::Graph *networkRoot = doc.elements->addSubGraph();
  tlp::Graph *imported = networkRoot->addSubGraph();
  // A successful call renames the network root, as the first test shows. An unchanged name
  // therefore tells that the refusal came before any change.
  std::string name = networkRoot->getName();
  unsigned int rootProperties = 0;
  // Counts the root's local properties; the same count after the refused calls shows that none was
  // created or moved along the way.
  for (const std::string &p : doc.root->getLocalProperties())
    rootProperties += !p.empty();
  EXPECT_EQ(MetabolicNetworkGraphRoot::createNewMetabolicGraphRoot(networkRoot, nullptr), nullptr);
  EXPECT_EQ(MetabolicNetworkGraphRoot::createNewMetabolicGraphRoot(nullptr, imported), nullptr);
  // A graph that is not a direct sub-graph of the network root.
  tlp::Graph *deeper = imported->addSubGraph();
  EXPECT_EQ(MetabolicNetworkGraphRoot::createNewMetabolicGraphRoot(networkRoot, deeper), nullptr);
  EXPECT_EQ(networkRoot->getName(), name);
  // Just the imported graph is there: no scopes, drawing or pathways graph was left behind by a
  // refused call.
  EXPECT_EQ(networkRoot->numberOfSubGraphs(), 1u);
  unsigned int after = 0;
  for (const std::string &p : doc.root->getLocalProperties())
    after += !p.empty();
  EXPECT_EQ(after, rootProperties);
}

TEST(MetabolicNetworkGraphRoot, PathwayNodesFollowClusters) {
  Document doc;
  std::unique_ptr<MetabolicNetworkGraphRoot> network = doc.network();
  ASSERT_NE(network, nullptr);
  tlp::Graph *pathways = network->pathwaysGraph;
  tlp::IntegerProperty *type = doc.root->getProperty<tlp::IntegerProperty>(ELEMENT_TYPE_PROPERTY);

  // Created without a parent cluster, so this is a pathway of the top level; the sub-pathway below
  // passes its parent instead. The model's five pathway nodes become six.
  tlp::Graph *created = network->createCluster("My pathway", nullptr, nullptr);
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(pathways->numberOfNodes(), 6u);
  tlp::node createdNode = network->getPathway(created);
  ASSERT_TRUE(createdNode.isValid());
  // A pathway node made later gets its element type just as those made with the network do.
  EXPECT_EQ(type->getNodeValue(createdNode), VelmoraViz::PATHWAY);
  // A name in use anywhere is refused and adds no pathway node.
  EXPECT_EQ(network->createCluster("Citric Acid Cycle", created, nullptr), nullptr);
  EXPECT_EQ(pathways->numberOfNodes(), 6u);
  // A sub-pathway gets its node too.
  tlp::Graph *sub = network->createCluster("My sub-pathway", created, nullptr);
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(pathways->numberOfNodes(), 7u);
  // Gives the sub-pathway an element, so that the deletion of its parent further down has
  // something that must survive.
  network->addNode(doc.byId("R_PYK"), sub);

  // Renaming carries the pathway node along; a used name changes nothing.
  network->renameCluster(created, "Renamed");
  EXPECT_EQ(created->getName(), "Renamed");
  EXPECT_EQ(pathways->getProperty<tlp::StringProperty>("name")->getNodeValue(createdNode), "Renamed");
  EXPECT_EQ(pathways->getProperty<tlp::StringProperty>("id")->getNodeValue(createdNode), "Renamed");
  // The lookup by name follows the new name and gives the same node: renaming changes the node's
  // values and does not replace the node.
  EXPECT_EQ(network->getPathway("Renamed"), createdNode);
  // The name is taken by an imported pathway. It has to be refused before either side changes, or
  // the cluster and its node would end up with different names.
  network->renameCluster(created, "Citric Acid Cycle");
  EXPECT_EQ(created->getName(), "Renamed");
  EXPECT_EQ(pathways->getProperty<tlp::StringProperty>("name")->getNodeValue(createdNode), "Renamed");

  // Deleting a pathway takes the pathway nodes of its sub-pathways too; its
  // elements stay in the network.
  tlp::node subNode = network->getPathway(sub);
  ASSERT_TRUE(subNode.isValid());
  network->deleteCluster(created);
  EXPECT_FALSE(network->isCluster("Renamed"));
  EXPECT_FALSE(network->isCluster("My sub-pathway"));
  // Asked of the document's root, so the node must be gone from the whole document and not just
  // from the pathways graph.
  EXPECT_FALSE(doc.root->isElement(createdNode));
  EXPECT_FALSE(doc.root->isElement(subNode));
  EXPECT_EQ(pathways->numberOfNodes(), 5u);
  EXPECT_FALSE(network->getPathway("My sub-pathway").isValid());
  EXPECT_TRUE(network->isElement(doc.byId("R_PYK")));

  // An imported pathway goes with its node, its elements stay.
  tlp::Graph *tca = network->getCluster("Citric Acid Cycle");
  // Both the ids and the pathway node are taken before the deletion, since tca points to a deleted
  // graph afterwards.
  std::set<unsigned int> tcaNodes = nodeIds(tca);
  tlp::node tcaNode = network->getPathway(tca);
  network->deleteCluster(tca);
  EXPECT_FALSE(doc.root->isElement(tcaNode));
  for (unsigned int id : tcaNodes)
    EXPECT_TRUE(network->isElement(tlp::node(id)));
  // A graph that is no cluster changes nothing.
  network->deleteCluster(doc.root.get());
  // Five less the deleted imported pathway makes 4; the call with the document's root took nothing
  // away.
  EXPECT_EQ(pathways->numberOfNodes(), 4u);
}

TEST(MetabolicNetworkGraphRoot, RemovingAnElementFromTheNetworkOrFromAPathway) {
  Document doc;
  std::unique_ptr<MetabolicNetworkGraphRoot> network = doc.network();
  ASSERT_NE(network, nullptr);
  ScopeGraph *scope = network->createScope("S");
  // Puts a copy of the pathway into the scope, so that each removal below can be checked in the
  // copy as well as in the network.
  scope->addCluster("Pyruvate Metabolism");
  tlp::Graph *pyruvate = network->getCluster("Pyruvate Metabolism");
  tlp::node pdh = doc.byId("R_PDH");
  ASSERT_TRUE(scope->isElement(pdh));

  // From a pathway: it leaves the pathway (and its copy) only.
  network->delNode(pdh, pyruvate);
  EXPECT_FALSE(pyruvate->isElement(pdh));
  EXPECT_TRUE(network->isElement(pdh));
  EXPECT_FALSE(scope->getCluster("Pyruvate Metabolism")->isElement(pdh));

  // From the network: it leaves every graph of the document.
  tlp::node pyruvateCompound = doc.byId("M_pyr_c");
  ASSERT_TRUE(scope->isElement(pyruvateCompound));
  // Created just before the removal, so it counts that step alone. The node leaves the network,
  // the drawing graph, the scope and the scope's drawing graph, yet one modification is reported.
  EventCounter heard(network.get());
  network->delNode(pyruvateCompound, nullptr);
  EXPECT_EQ(heard.modifications, 1);
  EXPECT_FALSE(doc.root->isElement(pyruvateCompound));
  EXPECT_FALSE(network->getDrawingGraph()->isElement(pyruvateCompound));
  EXPECT_FALSE(scope->isElement(pyruvateCompound));
  EXPECT_FALSE(scope->getDrawingGraph()->isElement(pyruvateCompound));
  // Picked after the node was removed, because that took the node's edges along; this one is sure
  // to exist still.
  tlp::edge e = *network->edges().begin();
  network->delEdge(e, nullptr);
  EXPECT_FALSE(doc.root->isElement(e));
}

TEST(MetabolicNetworkGraphRoot, ScopesAreMetabolicScopes) {
  Document doc;
  std::unique_ptr<MetabolicNetworkGraphRoot> network = doc.network();
  ASSERT_NE(network, nullptr);
  // createScope hands the scope out under its base type, so the cast checks which class the
  // network really created.
  MetabolicScopeGraph *scope = dynamic_cast<MetabolicScopeGraph *>(network->createScope("S"));
  ASSERT_NE(scope, nullptr);
  scope->addCluster("Pentose Phosphate Pathway");
  std::set<unsigned int> reactions, compounds;
  // Ids are gathered into sets, and each iterator is deleted by the caller once it has run out.
  tlp::Iterator<tlp::node> *it = scope->getAllReactions();
  while (it->hasNext())
    reactions.insert(it->next().id);
  delete it;
  it = scope->getAllCompounds();
  while (it->hasNext())
    compounds.insert(it->next().id);
  delete it;
  EXPECT_EQ(reactions.size(), 3u);
  // Three reactions plus the compounds must make up all nodes of the scope, which leaves no room
  // for a node that is neither.
  EXPECT_EQ(reactions.size() + compounds.size(), scope->numberOfNodes());
  for (unsigned int id : reactions)
    EXPECT_TRUE(network->isReaction(tlp::node(id)));
  // Its state is a scope's state.
  tlp::DataSet state = scope->getState();
  for (const char *key : {"graph_component", "drawingGraph", "drawingGraphSynchronizer", "scope"})
    EXPECT_TRUE(state.exists(key)) << key;
}

// The destructor takes the network out of the document: pathway nodes,
// pathways graph, network graph and scopes go; the drawing graph stays.
TEST(MetabolicNetworkGraphRoot, DestroyingTakesTheNetworkOut) {
  Document doc;
  std::unique_ptr<MetabolicNetworkGraphRoot> network = doc.network();
  ASSERT_NE(network, nullptr);
  network->createScope("S")->addCluster("Citric Acid Cycle");
  tlp::Graph *drawing = network->getDrawingGraph();
  unsigned int drawingNodes = drawing->numberOfNodes();
  // Ids are kept instead of pointers because the graphs themselves go with the network; asking the
  // root for these ids afterwards must give null.
  unsigned int importedId = doc.imported->getId(), pathwaysId = network->pathwaysGraph->getId();
  // A copy of the nodes, since the pathways graph can no longer be walked once the network is
  // destroyed.
  std::vector<tlp::node> pathwayNodes(network->pathwaysGraph->nodes().begin(),
                                      network->pathwaysGraph->nodes().end());
  network.reset();
  EXPECT_EQ(doc.root->getDescendantGraph(importedId), nullptr);
  EXPECT_EQ(doc.root->getDescendantGraph(pathwaysId), nullptr);
  for (tlp::node n : pathwayNodes)
    EXPECT_FALSE(doc.root->isElement(n));
  // Of the four graphs, the network graph and the pathways graph are gone. The scopes graph has
  // moved up to index 0 and is empty, and the drawing graph now stands at index 1.
  ASSERT_EQ(doc.networkRoot->numberOfSubGraphs(), 2u);
  EXPECT_EQ(subGraphs(doc.networkRoot)[0]->numberOfSubGraphs(), 0u);
  EXPECT_EQ(subGraphs(doc.networkRoot)[1], drawing);
  // In the synchronizer's tests a linked mirror is deleted with its source. Here the drawing graph
  // outlives the network graph and keeps its nodes, so a change to the order of the teardown can
  // break this check.
  EXPECT_EQ(drawing->numberOfNodes(), drawingNodes);
}

namespace {

// Holds ids, names and texts copied out of a model, with no pointers into it, so that snapshots of
// two separate documents can be compared.
struct Snapshot {
  std::set<unsigned int> network, drawing, pathways, scopeNodes, scopeCopy;
  std::vector<std::string> clusters, scopes;
  std::vector<std::string> pathwayNames;
  std::map<std::string, std::vector<std::string>> reactantIds, productIds;
  unsigned int rootGraph, drawingGraph, pathwaysGraph, scopesGraph;

  // The network must have a scope called "Glycolysis scope" that contains the cluster
  // "Glycolysis/Gluconeogenesis"; both are used here without a check. root must be the document
  // the network lives in, since element ids and reaction lists are read from it.
  Snapshot(MetabolicNetworkGraphRoot &net, tlp::Graph *root) {
    network = nodeIds(net.getDecoratedGraph());
    drawing = nodeIds(net.getDrawingGraph());
    pathways = nodeIds(net.pathwaysGraph);
    clusters = names(net.clusterList());
    scopes = names(net.getScopesList());
    ScopeGraph *scope = net.getScope("Glycolysis scope");
    scopeNodes = nodeIds(scope->getDecoratedGraph());
    scopeCopy = nodeIds(scope->getCluster("Glycolysis/Gluconeogenesis"));
    rootGraph = net.getRootGraph()->getId();
    drawingGraph = net.getDrawingGraph()->getId();
    pathwaysGraph = net.pathwaysGraph->getId();
    scopesGraph = net.getScopesGraph()->getId();
    tlp::StringProperty *ids = root->getProperty<tlp::StringProperty>("id");
    for (tlp::node n : net.pathwaysGraph->nodes())
      pathwayNames.push_back(ids->getNodeValue(n));
    // The reactants and products named through the node ids the lists hold.
    tlp::IntegerVectorProperty *reactants = root->getProperty<tlp::IntegerVectorProperty>("listOfReactants");
    tlp::IntegerVectorProperty *products = root->getProperty<tlp::IntegerVectorProperty>("listOfProducts");
    for (tlp::node n : net.getDecoratedGraph()->nodes()) {
      if (!net.isReaction(n))
        continue;
      // The lists store node ids as plain integers. Turning each into the element's own id text
      // shows whether the numbers still point to the right nodes: if saving renumbered the nodes
      // but not the lists, the texts would differ.
      for (int id : reactants->getNodeValue(n))
        reactantIds[ids->getNodeValue(n)].push_back(ids->getNodeValue(tlp::node(id)));
      for (int id : products->getNodeValue(n))
        productIds[ids->getNodeValue(n)].push_back(ids->getNodeValue(tlp::node(id)));
    }
  }
};

// Uses expectations that let the test run on, so one run shows all the differences. Graph ids are
// compared along with the contents, so graphs with equal content but new ids do not pass.
void expectSame(const Snapshot &a, const Snapshot &b) {
  EXPECT_EQ(a.network, b.network);
  EXPECT_EQ(a.drawing, b.drawing);
  EXPECT_EQ(a.pathways, b.pathways);
  EXPECT_EQ(a.clusters, b.clusters);
  EXPECT_EQ(a.scopes, b.scopes);
  EXPECT_EQ(a.scopeNodes, b.scopeNodes);
  EXPECT_EQ(a.scopeCopy, b.scopeCopy);
  EXPECT_EQ(a.pathwayNames, b.pathwayNames);
  EXPECT_EQ(a.reactantIds, b.reactantIds);
  EXPECT_EQ(a.productIds, b.productIds);
  EXPECT_EQ(a.rootGraph, b.rootGraph);
  EXPECT_EQ(a.drawingGraph, b.drawingGraph);
  EXPECT_EQ(a.pathwaysGraph, b.pathwaysGraph);
  EXPECT_EQ(a.scopesGraph, b.scopesGraph);
}

} // namespace

// The whole model saved into a project and reopened: the same network,
// pathways, scopes and mirrors, with the same ids, and mirrors that go on
// following.
TEST(MetabolicNetworkGraphRoot, SavedAndReopenedThroughAProject) {
  Document doc;
  std::unique_ptr<MetabolicNetworkGraphRoot> network = doc.network();
  ASSERT_NE(network, nullptr);
  // Gaps in the node ids, which project writers like to close.
  network->delNode(doc.byId("M_glc__D_e"), nullptr);
  // Removing nodes makes the test sharper: with ids running on without a gap, a file that
  // renumbers them would give back the same numbers and the change would go unseen.
  network->delNode(doc.byId("R_GLCt"), nullptr);
  network->createCluster("My pathway", nullptr, nullptr);
  ScopeGraph *scope = network->createScope("Glycolysis scope");
  scope->addCluster("Glycolysis/Gluconeogenesis");
  // A null cluster adds the compound to the scope itself and not to one of its pathway copies.
  scope->addNode(doc.byId("M_pyr_c"), nullptr);
  // A scope without elements has to come back as well; it appears in the snapshot by its name.
  network->createScope("Empty scope");
  // Taken after the last edit and before saving, so it describes exactly what goes into the file.
  Snapshot before(*network, doc.root.get());

  tlp::DataSet controllerData;
  // The network's state travels in the controller data, next to the graph, and is read back below
  // under the same key.
  controllerData.set("metabolicNetworkRoot", network->getState());
  QString file = QDir(vvtest::tempDir()).filePath("network.vvz");
  QString error;
  ASSERT_TRUE(vvplatform::ProjectFile::save(file, doc.root.get(), "Velmora Viz", controllerData, &error))
      << error.toStdString();

  vvplatform::ProjectContents contents;
  ASSERT_TRUE(vvplatform::ProjectFile::open(file, contents, &error)) << error.toStdString();
  // The test owns the reopened graph. The first document is still alive beside it, so from here on
  // graphs and nodes must be fetched from the restored network.
  std::unique_ptr<tlp::Graph> reopened(contents.graph);
  tlp::DataSet state;
  ASSERT_TRUE(GraphMemento::readDataSet(contents.controllerData, "metabolicNetworkRoot", state));
  // Restored from the saved state over the reopened graph, without importing the model again.
  std::unique_ptr<MetabolicNetworkGraphRoot> restored(
      MetabolicNetworkGraphRoot::restoreFromState(reopened.get(), state));
  ASSERT_NE(restored, nullptr);
  Snapshot after(*restored, reopened.get());
  expectSame(before, after);
  // The scopes must return as the metabolic class and not just as plain scopes, or their lists of
  // reactions and compounds would be missing.
  for (const std::string &name : {"Glycolysis scope", "Empty scope"})
    EXPECT_NE(dynamic_cast<MetabolicScopeGraph *>(restored->getScope(name)), nullptr) << name;

  // The mirrors follow again: drawing graph, scope copy and its drawing graph.
  tlp::Graph *glycolysis = restored->getCluster("Glycolysis/Gluconeogenesis");
  tlp::Graph *copy = restored->getScope("Glycolysis scope")->getCluster("Glycolysis/Gluconeogenesis");
  ASSERT_NE(glycolysis, nullptr);
  ASSERT_NE(copy, nullptr);
  // Looked up by its id text in the restored network, because doc.byId would answer for the first
  // document.
  tlp::node cs = restored->findNetworkElementFromId("R_CS");
  ASSERT_TRUE(cs.isValid());
  // One addition to the network's pathway has to travel on to the scope's copy and from there to
  // the scope's drawing graph, which needs the links of both the network and the scope.
  restored->addNode(cs, glycolysis);
  EXPECT_TRUE(copy->isElement(cs));
  EXPECT_TRUE(restored->getScope("Glycolysis scope")->getDrawingGraph()->isElement(cs));
  // Tests the same for structure: a new cluster must appear as a sub-graph of the drawing graph
  // and get its pathway node, as it would before saving.
  tlp::Graph *added = restored->createCluster("After reopening", nullptr, nullptr);
  ASSERT_NE(added, nullptr);
  EXPECT_NE(restored->getDrawingGraph()->getSubGraph("After reopening"), nullptr);
  EXPECT_TRUE(restored->getPathway("After reopening").isValid());
}
