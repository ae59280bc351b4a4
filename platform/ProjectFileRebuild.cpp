/*
 * Rebuilds a graph made by Tulip's reader as a second root graph whose elements carry the ids of
 * the tables. rebuildWithIds creates every id up to the highest one, deletes those the tables do
 * not name, and notes in nodeMap and edgeMap, indexed by imported id, where each element went.
 * These maps then drive the copying of sub-graphs, properties and attributes. The hierarchy has to
 * be complete before any property is copied, because graph values are looked up in it by graph id.
 * restoreFileAttribute stands apart and touches a single attribute.
 */
#include "ProjectFileParts.h"

#include <tulip/Graph.h>
#include <tulip/GraphAbstract.h>
#include <tulip/GraphProperty.h>
#include <tulip/PropertyInterface.h>

#include <algorithm>
#include <memory>
#include <set>
#include <sstream>

// The graph Tulip's TLP reader built, given back with the original node and
// edge ids the project keeps.
namespace vvplatform {
namespace projectfile {

namespace {

// Copies the sub-graph hierarchy under `source` into `target`, keeping the
// graph ids, and with each graph's nodes and edges mapped to the original
// ids.
bool copyHierarchy(tlp::Graph *source, tlp::Graph *target,
                   const std::vector<tlp::node> &nodeMap, const std::vector<tlp::edge> &edgeMap,
                   std::vector<std::pair<tlp::Graph *, tlp::Graph *>> &pairs) {
  // Parents are recorded before their sub-graphs, so the caller later fills the root first and
  // then works downwards.
  pairs.emplace_back(source, target);
  for (tlp::Graph *sub : source->subGraphs()) {
    // The sub-graph is made through GraphAbstract, whose addSubGraph is given the wanted id.
    auto *abstractTarget = dynamic_cast<tlp::GraphAbstract *>(target);
    if (!abstractTarget)
      return false;
    tlp::Graph *copy = abstractTarget->addSubGraph(sub->getId());
    // A different id would break copyProperties, which finds the copy of a graph value by the id
    // of its source.
    if (!copy || copy->getId() != sub->getId())
      return false;
    std::vector<tlp::node> nodes;
    nodes.reserve(sub->numberOfNodes());
    for (tlp::node n : sub->nodes())
      nodes.push_back(nodeMap[n.id]);
    // Nodes go in before edges, since a graph that holds an edge must also hold both its ends.
    copy->addNodes(nodes);
    std::vector<tlp::edge> edges;
    edges.reserve(sub->numberOfEdges());
    for (tlp::edge e : sub->edges())
      edges.push_back(edgeMap[e.id]);
    copy->addEdges(edges);
    // The copy is filled before the descent, so that deeper sub-graphs find their elements in
    // their parent.
    if (!copyHierarchy(sub, copy, nodeMap, edgeMap, pairs))
      return false;
  }
  return true;
}

// An id past the end of the map and a gap inside it both give an invalid element. Unlike mapped(),
// this is no failure: an attribute may name an element that is gone.
template <typename Element>
Element mappedOrInvalid(const std::vector<Element> &map, Element e) {
  return e.id < map.size() ? map[e.id] : Element();
}

// Attributes are told apart by the typeid name of their value. The four types that name nodes or
// edges are translated through the maps; the others hold no element id to translate and are copied
// as they are.
void copyAttributes(tlp::Graph *source, tlp::Graph *target,
                    const std::vector<tlp::node> &nodeMap, const std::vector<tlp::edge> &edgeMap) {
  const tlp::DataSet &attributes = source->getAttributes();
  for (const std::pair<std::string, tlp::DataType *> &entry : attributes.getValues()) {
    const std::string &type = entry.second->getTypeName();
    if (type == typeid(tlp::node).name()) {
      tlp::node n = *static_cast<tlp::node *>(entry.second->value);
      target->setAttribute(entry.first, mappedOrInvalid(nodeMap, n));
    } else if (type == typeid(tlp::edge).name()) {
      tlp::edge e = *static_cast<tlp::edge *>(entry.second->value);
      target->setAttribute(entry.first, mappedOrInvalid(edgeMap, e));
    } else if (type == typeid(std::vector<tlp::node>).name()) {
      // The vector is translated in a copy, which leaves the imported graph's attribute unchanged.
      std::vector<tlp::node> nodes = *static_cast<std::vector<tlp::node> *>(entry.second->value);
      for (tlp::node &n : nodes)
        n = mappedOrInvalid(nodeMap, n);
      target->setAttribute(entry.first, nodes);
    } else if (type == typeid(std::vector<tlp::edge>).name()) {
      std::vector<tlp::edge> edges = *static_cast<std::vector<tlp::edge> *>(entry.second->value);
      for (tlp::edge &e : edges)
        e = mappedOrInvalid(edgeMap, e);
      target->setAttribute(entry.first, edges);
    } else {
      // The const pointer picks the untyped setter (it copies the value).
      target->setAttribute(entry.first, static_cast<const tlp::DataType *>(entry.second));
    }
  }
}

// The copy of a node or edge of the imported graph; false for an id that no
// element of the graph has (a value naming an element outside it).
template <typename Element>
bool mapped(const std::vector<Element> &map, Element e, Element &copy) {
  // The second test catches gaps: the maps grow by resize, which fills the skipped ids with
  // invalid elements.
  if (e.id >= map.size() || !map[e.id].isValid())
    return false;
  copy = map[e.id];
  return true;
}

// The prototype brings the type and the default values, so only the non-default values need
// copying. Local properties suffice, because an inherited one is copied with the ancestor that
// owns it. False when a value belongs to an element without a copy.
bool copyProperties(tlp::Graph *source, tlp::Graph *target, tlp::Graph *targetRoot,
                    const std::vector<tlp::node> &nodeMap, const std::vector<tlp::edge> &edgeMap) {
  for (tlp::PropertyInterface *property : source->getLocalObjectProperties()) {
    tlp::PropertyInterface *copy = property->clonePrototype(target, property->getName());
    tlp::node nodeCopy;
    tlp::edge edgeCopy;
    if (auto *graphProperty = dynamic_cast<tlp::GraphProperty *>(property)) {
      // Values are graphs of the source hierarchy: find their copies by id.
      auto *graphCopy = static_cast<tlp::GraphProperty *>(copy);
      for (tlp::node n : graphProperty->getNonDefaultValuatedNodes()) {
        tlp::Graph *g = graphProperty->getNodeValue(n);
        if (!mapped(nodeMap, n, nodeCopy))
          return false;
        // The source pointer would tie the new graph to the imported one, so the graph of the same
        // id under the new root takes its place. A null value stays null.
        graphCopy->setNodeValue(nodeCopy, g ? targetRoot->getDescendantGraph(g->getId()) : nullptr);
      }
      for (tlp::edge e : graphProperty->getNonDefaultValuatedEdges()) {
        std::set<tlp::edge> inners;
        for (tlp::edge inner : graphProperty->getEdgeValue(e)) {
          if (!mapped(edgeMap, inner, edgeCopy))
            return false;
          inners.insert(edgeCopy);
        }
        // This has to follow the loop, which uses the same edgeCopy for the inner edges.
        if (!mapped(edgeMap, e, edgeCopy))
          return false;
        graphCopy->setEdgeValue(edgeCopy, inners);
      }
      // The generic copy below would bring back the untranslated graphs and edges.
      continue;
    }
    for (tlp::node n : property->getNonDefaultValuatedNodes()) {
      if (!mapped(nodeMap, n, nodeCopy))
        return false;
      copy->copy(nodeCopy, n, property);
    }
    for (tlp::edge e : property->getNonDefaultValuatedEdges()) {
      if (!mapped(edgeMap, e, edgeCopy))
        return false;
      copy->copy(edgeCopy, e, property);
    }
  }
  return true;
}

} // namespace

// `imported` is only read and stays with the caller, who also becomes the owner of the result.
tlp::Graph *rebuildWithIds(tlp::Graph *imported, const IdTables &ids) {
  const std::vector<tlp::node> &importedNodes = imported->nodes();
  const std::vector<tlp::edge> &importedEdges = imported->edges();
  // The loops below index the tables by position, and edgeEnds at 2 * i and 2 * i + 1, relying on
  // these sizes.
  if (importedNodes.size() != ids.nodeIds.size() || importedEdges.size() != ids.edgeIds.size() ||
      ids.edgeEnds.size() != 2 * ids.edgeIds.size())
    return nullptr;

  // Node i of the TLP text is the i-th node Tulip's reader made.
  quint64 nodeBound = 0, edgeBound = 0;
  // The bound is the highest id plus one, or 0 without elements. In 64 bits id 4294967295 gives
  // 4294967296 instead of wrapping to 0.
  for (unsigned int id : ids.nodeIds)
    nodeBound = std::max(nodeBound, quint64(id) + 1);
  for (unsigned int id : ids.edgeIds)
    edgeBound = std::max(edgeBound, quint64(id) + 1);
  // Every id below the bound is created, so the bound must stay in proportion to the tables: with
  // 10 nodes it may reach 4 * (10 + 1024) = 4136, that is a highest id of 4135.
  if (nodeBound > 4 * (quint64(ids.nodeIds.size()) + 1024) ||
      edgeBound > 4 * (quint64(ids.edgeIds.size()) + 1024))
    return nullptr; // absurd ids: not written by us
  const unsigned int nodeCount = unsigned(nodeBound), edgeCount = unsigned(edgeBound);

  // The early returns below delete the unfinished graph through this pointer.
  std::unique_ptr<tlp::Graph> target(tlp::newGraph());
  std::vector<tlp::node> created;
  target->addNodes(nodeCount, created);
  std::vector<bool> usedNode(nodeCount, false);
  std::vector<tlp::node> nodeMap; // imported node id -> original node
  for (size_t i = 0; i < ids.nodeIds.size(); ++i) {
    unsigned int original = ids.nodeIds[i];
    // The new graph must have numbered its nodes from 0 without gaps, and no original id may come
    // twice.
    if (created[original].id != original || usedNode[original])
      return nullptr;
    usedNode[original] = true;
    tlp::node importedNode = importedNodes[i];
    // The map is indexed by the imported id, which need not equal the position i.
    if (nodeMap.size() <= importedNode.id)
      nodeMap.resize(importedNode.id + 1);
    nodeMap[importedNode.id] = tlp::node(original);
  }

  // Edges: the original ones with their ends, fillers where ids were freed.
  std::vector<int> edgeIndex(edgeCount, -1);
  // Inverts the table: edgeIds {0, 3} gives edgeIndex {0, -1, -1, 1}. The loop over ids then adds
  // edge 0, fillers 1 and 2, and edge 3.
  for (size_t i = 0; i < ids.edgeIds.size(); ++i) {
    if (edgeIndex[ids.edgeIds[i]] != -1)
      return nullptr;
    edgeIndex[ids.edgeIds[i]] = int(i);
  }
  tlp::node anyNode = ids.nodeIds.empty() ? tlp::node() : tlp::node(ids.nodeIds[0]);
  std::vector<tlp::edge> edgeMap;
  std::vector<tlp::edge> fillers;
  for (unsigned int id = 0; id < edgeCount; ++id) {
    int i = edgeIndex[id];
    tlp::edge e;
    if (i >= 0) {
      unsigned int src = ids.edgeEnds[2 * size_t(i)], tgt = ids.edgeEnds[2 * size_t(i) + 1];
      tlp::edge importedEdge = importedEdges[size_t(i)];
      const std::pair<tlp::node, tlp::node> &ends = imported->ends(importedEdge);
      // The range tests come first because they guard the indexing of usedNode. The last two make
      // sure that the table gives this edge the same ends as the imported graph does.
      if (src >= nodeCount || tgt >= nodeCount || !usedNode[src] || !usedNode[tgt] ||
          nodeMap[ends.first.id].id != src || nodeMap[ends.second.id].id != tgt)
        return nullptr;
      e = target->addEdge(tlp::node(src), tlp::node(tgt));
      if (edgeMap.size() <= importedEdge.id)
        edgeMap.resize(importedEdge.id + 1);
      edgeMap[importedEdge.id] = e;
    } else {
      if (!anyNode.isValid())
        return nullptr;
      e = target->addEdge(anyNode, anyNode);
      fillers.push_back(e);
    }
    // Original ids are reached only by the order of the additions, so one unexpected id spoils all
    // later ones.
    if (e.id != id)
      return nullptr;
  }
  // Fillers go only after the last addition, since a freed id could be handed out again.
  for (tlp::edge e : fillers)
    target->delEdge(e);
  // The nodes deleted here have no edges: real edges were checked to end at used nodes, and
  // fillers loop on one.
  for (unsigned int id = 0; id < nodeCount; ++id)
    if (!usedNode[id])
      target->delNode(tlp::node(id));

  std::vector<std::pair<tlp::Graph *, tlp::Graph *>> pairs;
  if (!copyHierarchy(imported, target.get(), nodeMap, edgeMap, pairs))
    return nullptr;
  for (auto &pair : pairs) {
    if (!copyProperties(pair.first, pair.second, target.get(), nodeMap, edgeMap))
      return nullptr;
    copyAttributes(pair.first, pair.second, nodeMap, edgeMap);
  }
  return target.release();
}

void restoreFileAttribute(tlp::Graph *graph, const std::string &entry) {
  graph->removeAttribute("file");
  if (entry.empty())
    return;
  // Tulip's own reader parses the entry, so the value gets back the type it was written with. If
  // that fails, the attribute stays removed.
  std::istringstream in(entry);
  tlp::DataSet read;
  if (tlp::DataSet::read(in, read) && read.exists("file"))
    graph->setAttribute("file", static_cast<const tlp::DataType *>(read.getData("file")));
}

} // namespace projectfile
} // namespace vvplatform
