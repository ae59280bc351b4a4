/*
 * Builds, restores, edits and tears down a metabolic network made of sibling graphs under one
 * network root: the network, its drawing, its scopes and its pathways. A new network first has its
 * imported properties lifted to the document's root, while a restored one reuses saved graphs
 * after checking how they are placed. Nodes of the pathways graph stand for clusters and are tied
 * to them by name alone, so creating, renaming or deleting a cluster also changes its node. These
 * cluster edits run between a paired hold and unhold of observers, so that listeners hear of both
 * changes together.
 */
#include "MetabolicNetworkGraphRoot.h"

#include "GraphMemento.h"
#include "GraphTools.h"
#include "MetabolicScopeGraph.h"
#include "VelmoraVizConstants.h"

#include <tulip/IntegerProperty.h>
#include <tulip/Observable.h>
#include <tulip/StringProperty.h>

#include <iostream>
#include <set>
#include <vector>

const std::vector<std::string> MetabolicNetworkGraphRoot::InformationPropertiesNames = {
    "compartment", "initialAmount", "geneAssociation", "proteinAssociation", "ecNumber"};

namespace {

const std::string NETWORK_ROOT_NAME = "MetabolicNetworkGraphRoot";
const std::string PATHWAYS_GRAPH_NAME = "Pathways";
const std::string SCOPES_GRAPH_NAME = "scopes";

// Moves the imported graph's local property to the document's root graph.
// An existing root property of the same type keeps the values of every
// other node of the document (another network, information nodes): only
// the imported elements' values are written into it.
void moveToDocumentRoot(tlp::Graph *imported, tlp::Graph *top, const std::string &name) {
  if (!imported->existLocalProperty(name))
    return;
  tlp::PropertyInterface *source = imported->getProperty(name);
  tlp::PropertyInterface *target = nullptr;
  if (top->existLocalProperty(name)) {
    target = top->getProperty(name);
    // Checked before anything is written, so on a mismatch both properties keep their values.
    if (target->getTypename() != source->getTypename()) {
      std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " property \"" << name
                << "\" of the document has another type; the imported one stays local"
                << std::endl;
      return;
    }
  } else {
    // The clone takes the type and the default values only; the loops below bring the values of
    // the elements.
    target = source->clonePrototype(top, name);
  }
  // Default values are written too, so an imported element keeps no older value of the root
  // property.
  for (tlp::node n : imported->nodes())
    target->copy(n, n, source);
  for (tlp::edge e : imported->edges())
    target->copy(e, e, source);
  // Comes last because the loops read from this property. It has to go, because a local property
  // hides the root's one of the same name from the imported graph and its sub-graphs.
  imported->delLocalProperty(name);
}

} // namespace

MetabolicNetworkGraphRoot *
MetabolicNetworkGraphRoot::createNewMetabolicGraphRoot(tlp::Graph *networkRoot,
                                                       tlp::Graph *imported) {
  if (networkRoot == nullptr || imported == nullptr) {
    std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " no imported graph: no network is built"
              << std::endl;
    return nullptr;
  }
  // In Tulip a root graph is its own super-graph, so the first test alone would accept the
  // document's root passed as both arguments.
  if (imported->getSuperGraph() != networkRoot || imported == networkRoot) {
    std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__
              << " the imported graph is not a direct sub-graph of the network root graph"
              << std::endl;
    return nullptr;
  }
  tlp::Observable::holdObservers();
  networkRoot->setAttribute(GRAPHNAMEATTRIBUTE, NETWORK_ROOT_NAME);
  tlp::Graph *top = networkRoot->getRoot();
  // The drawing, scopes and pathways graphs will be siblings of the imported graph and could not
  // see its local properties; from the document's root they inherit them.
  for (const std::string &name : MetabolicNetworkGraph::MetabolicNetworkGraphPropertiesNames)
    moveToDocumentRoot(imported, top, name);
  for (const std::string &name : InformationPropertiesNames)
    moveToDocumentRoot(imported, top, name);
  tlp::Observable::unholdObservers();
  return new MetabolicNetworkGraphRoot(networkRoot, imported);
}

MetabolicNetworkGraphRoot *MetabolicNetworkGraphRoot::restoreFromState(tlp::Graph *root,
                                                                       const tlp::DataSet &state) {
  tlp::DataSet networkState;
  GraphMemento::readDataSet(state, "NetworkGraph", networkState);
  tlp::Graph *networkRoot = GraphMemento::getGraphInDataSet(state, "rootGraph", root);
  tlp::Graph *pathways = GraphMemento::getGraphInDataSet(state, "pathwaysGraph", root);
  if (networkRoot == nullptr || pathways == nullptr) {
    std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__
              << " the saved network names no graph of this document" << std::endl;
    return nullptr;
  }
  // The network root lies under the document's root, and the network graph,
  // its drawing, the scopes and the pathways are as many graphs of their
  // own right under it, as a new network makes them: the network changes and
  // deletes them, never anything else of the document.
  tlp::Graph *component = GraphMemento::getGraphInDataSet(networkState, "graph_component", root);
  tlp::Graph *drawing = GraphMemento::getGraphInDataSet(networkState, "drawingGraph", root);
  unsigned int scopesId = 0;
  tlp::Graph *scopes = nullptr;
  if (GraphMemento::readUnsignedInt(networkState, "scopesGraph", scopesId))
    scopes = root->getDescendantGraph(scopesId);
  // The set folds repeated graphs together: a state naming one graph as both drawing and scopes
  // gives 3 entries instead of 4 and is refused. An absent scopes graph stays null and is refused
  // too; the loop tests for null before asking for the super-graph.
  const std::set<tlp::Graph *> parts = {component, drawing, scopes, pathways};
  bool underNetworkRoot = parts.size() == 4 && !parts.count(nullptr);
  for (tlp::Graph *part : parts)
    underNetworkRoot = underNetworkRoot && part != nullptr && part->getSuperGraph() == networkRoot;
  if (networkRoot == root || !underNetworkRoot) {
    std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__
              << " the saved network's graphs are not those a network has" << std::endl;
    return nullptr;
  }
  return new MetabolicNetworkGraphRoot(root, networkState, networkRoot, pathways);
}

// Adds three new sub-graphs on each call, so it serves new networks only. They are made before the
// constructor proper starts, because the NetworkGraph base needs them as well as the members.
MetabolicNetworkGraphRoot::Graphs MetabolicNetworkGraphRoot::makeGraphs(tlp::Graph *networkRoot,
                                                                        tlp::Graph *networkGraph) {
  Graphs graphs;
  graphs.root = networkRoot;
  graphs.network = networkGraph;
  graphs.scopes = networkRoot->addSubGraph();
  graphs.drawing = networkRoot->addSubGraph();
  graphs.pathways = networkRoot->addSubGraph();
  return graphs;
}

MetabolicNetworkGraphRoot::MetabolicNetworkGraphRoot(tlp::Graph *networkRoot,
                                                     tlp::Graph *networkGraph)
    : MetabolicNetworkGraphRoot(makeGraphs(networkRoot, networkGraph)) {}

MetabolicNetworkGraphRoot::MetabolicNetworkGraphRoot(const Graphs &graphs)
    : NetworkGraph(graphs.network, graphs.drawing, graphs.scopes),
      MetabolicNetworkGraph(graphs.network), rootGraph(graphs.root), pathwaysGraph(graphs.pathways) {
  tlp::IntegerProperty *elementType =
      getTypedProperty<tlp::IntegerProperty>(rootGraph, ELEMENT_TYPE_PROPERTY);
  pathwaysGraph->setAttribute(GRAPHNAMEATTRIBUTE, PATHWAYS_GRAPH_NAME);
  std::vector<tlp::Graph *> clusters;
  for (tlp::Graph *sub : graphs.network->subGraphs())
    clusters.push_back(sub);
  // Only the direct sub-graphs of the network get a pathway node here.
  for (tlp::Graph *cluster : clusters)
    addPathwayNode(getGraphName(cluster));
  // The pathway nodes added above lie outside the network graph, so getAllCompounds does not
  // return them and their PATHWAY type is not overwritten, although they are not marked as
  // reactions.
  if (elementType != nullptr) {
    tlp::Iterator<tlp::node> *reactions = getAllReactions();
    while (reactions->hasNext())
      elementType->setNodeValue(reactions->next(), VelmoraViz::REACTION);
    delete reactions;
    tlp::Iterator<tlp::node> *compounds = getAllCompounds();
    while (compounds->hasNext())
      elementType->setNodeValue(compounds->next(), VelmoraViz::COMPOUND);
    delete compounds;
  }
  graphs.scopes->setAttribute(GRAPHNAMEATTRIBUTE, SCOPES_GRAPH_NAME);
}

// Takes the saved graphs as they are: no pathway node is added and no element type is set. The
// NetworkGraph base must be built before MetabolicNetworkGraph, which receives its graph through
// getDecoratedGraph().
MetabolicNetworkGraphRoot::MetabolicNetworkGraphRoot(tlp::Graph *root,
                                                     const tlp::DataSet &networkState,
                                                     tlp::Graph *networkRoot, tlp::Graph *pathways)
    : NetworkGraph(root, networkState), MetabolicNetworkGraph(getDecoratedGraph()),
      rootGraph(networkRoot), pathwaysGraph(pathways) {
  // Here, in the most derived class, so that every scope comes back as a
  // metabolic scope.
  restoreScopes(root, networkState);
}

// The order matters: links first, then scopes, then the pathways, and the network graph last. The
// isSubGraph tests keep a graph that no longer lies directly under rootGraph from being deleted
// here.
MetabolicNetworkGraphRoot::~MetabolicNetworkGraphRoot() {
  // The deletions below must not reach the drawing graph (the synchronizer
  // would delete it with the network graph it mirrors).
  const_cast<GraphSynchronizer &>(getDrawingSynchronizer()).unlinkAll();
  clearAllScopes();
  if (rootGraph == nullptr)
    return;
  if (pathwaysGraph != nullptr) {
    // A copy, since deleting nodes changes the list being read. The flag true removes each node
    // from the whole hierarchy; deleting only the pathways graph would leave them in its
    // ancestors.
    std::vector<tlp::node> pathways(pathwaysGraph->nodes().begin(), pathwaysGraph->nodes().end());
    for (tlp::node n : pathways)
      rootGraph->delNode(n, true);
    // Unlike delSubGraph, this call also deletes the sub-graphs below instead of handing them to
    // the parent.
    if (rootGraph->isSubGraph(pathwaysGraph))
      rootGraph->delAllSubGraphs(pathwaysGraph);
    pathwaysGraph = nullptr;
  }
  if (hasDecoratedGraph() && rootGraph->isSubGraph(getDecoratedGraph()))
    rootGraph->delAllSubGraphs(getDecoratedGraph());
}

// Does nothing on a living network: saved states are read by restoreFromState, which builds a new
// object.
void MetabolicNetworkGraphRoot::restoreState(tlp::Graph *, const tlp::DataSet &) {}

// The keys must match those restoreFromState reads. The base's state is nested under
// "NetworkGraph", so its own keys cannot clash with the two stored beside it.
tlp::DataSet MetabolicNetworkGraphRoot::getState() const {
  tlp::DataSet state;
  state.set("NetworkGraph", NetworkGraph::getState());
  if (rootGraph != nullptr)
    GraphMemento::storeGraphInDataSet(state, "rootGraph", rootGraph);
  if (pathwaysGraph != nullptr)
    GraphMemento::storeGraphInDataSet(state, "pathwaysGraph", pathwaysGraph);
  return state;
}

// Writes the cluster's name as both name and id: pathwayNamed searches the name, while
// getPathway(node) goes back to the cluster through the id. For a cluster "A" both read "A", and
// they must stay equal. A property of another type is skipped, but the node is still made.
void MetabolicNetworkGraphRoot::addPathwayNode(const std::string &name) {
  tlp::IntegerProperty *elementType =
      getTypedProperty<tlp::IntegerProperty>(rootGraph, ELEMENT_TYPE_PROPERTY);
  tlp::StringProperty *names = getTypedProperty<tlp::StringProperty>(rootGraph, NAMEPROPERTY);
  tlp::StringProperty *ids = getTypedProperty<tlp::StringProperty>(rootGraph, IDPROPERTY);
  tlp::node n = pathwaysGraph->addNode();
  if (names != nullptr)
    names->setNodeValue(n, name);
  if (ids != nullptr)
    ids->setNodeValue(n, name);
  if (elementType != nullptr)
    elementType->setNodeValue(n, VelmoraViz::PATHWAY);
}

tlp::Graph *MetabolicNetworkGraphRoot::createCluster(const std::string &name, tlp::Graph *parent,
                                                     tlp::BooleanProperty *selection) {
  std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " cluster \"" << name << "\"" << std::endl;
  tlp::Observable::holdObservers();
  tlp::Graph *cluster = NetworkGraph::createCluster(name, parent, selection);
  // No pathway node is made when the base creates no cluster.
  if (cluster != nullptr)
    addPathwayNode(name);
  tlp::Observable::unholdObservers();
  return cluster;
}

void MetabolicNetworkGraphRoot::renameCluster(tlp::Graph *cluster, const std::string &newName) {
  tlp::Observable::holdObservers();
  // A name already in use is refused, since two clusters of one name could not be told apart by
  // their pathway nodes. Renaming a cluster to its present name therefore changes nothing.
  if (cluster != nullptr && isCluster(cluster) && !isCluster(newName)) {
    // Looked up before the rename, because the search uses the cluster's current name, which the
    // node would no longer match afterwards.
    tlp::node pathway = getPathway(cluster);
    NetworkGraph::renameCluster(cluster, newName);
    // The name is read back so that the node follows only if the base really renamed the cluster.
    if (pathway.isValid() && getGraphName(cluster) == newName) {
      pathwaysGraph->getProperty<tlp::StringProperty>(NAMEPROPERTY)->setNodeValue(pathway, newName);
      pathwaysGraph->getProperty<tlp::StringProperty>(IDPROPERTY)->setNodeValue(pathway, newName);
    }
  }
  tlp::Observable::unholdObservers();
}

namespace {
// Appends the cluster itself, then its descendants at every depth, each parent before its
// children.
void collectClusters(tlp::Graph *cluster, std::vector<tlp::Graph *> &into) {
  into.push_back(cluster);
  for (tlp::Graph *sub : cluster->subGraphs())
    collectClusters(sub, into);
}
} // namespace

void MetabolicNetworkGraphRoot::deleteCluster(tlp::Graph *cluster) {
  if (cluster == nullptr || !isCluster(cluster))
    return;
  tlp::Observable::holdObservers();
  // The pathway nodes of the cluster and of its sub-clusters, which go with
  // it: none may be found by name afterwards.
  std::vector<tlp::Graph *> clusters;
  collectClusters(cluster, clusters);
  std::vector<tlp::node> pathways;
  for (tlp::Graph *c : clusters) {
    tlp::node pathway = getPathway(c);
    if (pathway.isValid())
      pathways.push_back(pathway);
  }
  // From here on the collected graph pointers must not be used; the pathway nodes are plain ids
  // and stay usable.
  NetworkGraph::deleteCluster(cluster, false);
  // The same node can be listed twice when two clusters share a name; the isElement test skips it
  // the second time.
  for (tlp::node pathway : pathways)
    if (pathwaysGraph->isElement(pathway))
      pathwaysGraph->delNode(pathway, true);
  tlp::Observable::unholdObservers();
}

// Deleting from the network graph itself removes the node from the whole hierarchy, up to the
// document's root. For another cluster the base class decides.
void MetabolicNetworkGraphRoot::delNode(const tlp::node n, tlp::Graph *cluster) {
  tlp::Graph *internal = findInternalCluster(cluster);
  if (internal != getDecoratedGraph() || !hasDecoratedGraph()) {
    NetworkGraph::delNode(n, cluster);
    return;
  }
  tlp::Observable::holdObservers();
  getDecoratedGraph()->delNode(n, true);
  // Told while held: one notice with those of the removal itself.
  notifyObservers();
  tlp::Observable::unholdObservers();
}

// Follows the same split as delNode; the ends of the edge stay in place.
void MetabolicNetworkGraphRoot::delEdge(const tlp::edge e, tlp::Graph *cluster) {
  tlp::Graph *internal = findInternalCluster(cluster);
  if (internal != getDecoratedGraph() || !hasDecoratedGraph()) {
    NetworkGraph::delEdge(e, cluster);
    return;
  }
  tlp::Observable::holdObservers();
  getDecoratedGraph()->delEdge(e, true);
  // Told while held: one notice with those of the removal itself.
  notifyObservers();
  tlp::Observable::unholdObservers();
}

bool MetabolicNetworkGraphRoot::isPathway(tlp::node n) const {
  return pathwaysGraph != nullptr && pathwaysGraph->isElement(n);
}

// Gives an invalid node when nothing matches. The existProperty test comes first because
// getProperty with a type would create a missing property. The set is ordered by id, so if nodes
// 12 and 40 both bear the name, 12 is returned.
tlp::node MetabolicNetworkGraphRoot::pathwayNamed(const std::string &name) const {
  if (pathwaysGraph == nullptr || !pathwaysGraph->existProperty(NAMEPROPERTY))
    return tlp::node();
  tlp::StringProperty *names = pathwaysGraph->getProperty<tlp::StringProperty>(NAMEPROPERTY);
  std::set<tlp::node> found = getNodesSetEqualsTo(pathwaysGraph, names, name, true);
  return found.empty() ? tlp::node() : *found.begin();
}

tlp::node MetabolicNetworkGraphRoot::getPathway(tlp::Graph *cluster) const {
  if (cluster == nullptr || !isCluster(cluster))
    return tlp::node();
  return pathwayNamed(getGraphName(cluster));
}

// The name must be that of a cluster: a pathway node left without one is not found this way.
tlp::node MetabolicNetworkGraphRoot::getPathway(const std::string &name) const {
  if (!isCluster(name))
    return tlp::node();
  return pathwayNamed(name);
}

// The way back from node to cluster, through the id property, which addPathwayNode and
// renameCluster keep equal to the cluster's name.
tlp::Graph *MetabolicNetworkGraphRoot::getPathway(tlp::node n) {
  if (!isPathway(n))
    return nullptr;
  return getCluster(pathwaysGraph->getProperty<tlp::StringProperty>(IDPROPERTY)->getNodeValue(n));
}

// Returns a newly allocated scope that is given this network; nothing here keeps or deletes it.
ScopeGraph *MetabolicNetworkGraphRoot::createNewScope(tlp::Graph *scopeGraph) {
  return new MetabolicScopeGraph(scopeGraph, this);
}

// The constructor calls restoreScopes in its own body because a virtual call made while a base is
// being built would not reach an override in this class.
ScopeGraph *MetabolicNetworkGraphRoot::restoreScope(tlp::Graph *root,
                                                    const tlp::DataSet &scopeState) {
  return new MetabolicScopeGraph(root, scopeState, this);
}
