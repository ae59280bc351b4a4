/*
 * Keeps mirror graphs equal to their source graphs, in one direction. linkGraph() records a pair
 * in links, copies the source's content and links the sub-graphs recursively; from then on
 * treatEvent() hands the source's events to graphEvent(), which repeats the edit on the mirrors.
 * Roots are listened to as well, because they announce the deletion of sub-graphs: the marks kept
 * in dying let sourceDestroyed() tell a deleted cluster from a hierarchy being torn down.
 * restoreState() brings back the links alone and copies no content.
 */
#include "GraphSynchronizer.h"

#include <cstdlib>
#include <iostream>
#include <vector>

#include "GraphTools.h"

GraphSynchronizer::GraphSynchronizer() {}

GraphSynchronizer::~GraphSynchronizer() {
  unlinkAll();
}

bool GraphSynchronizer::isMirror(tlp::Graph *graph) const {
  for (const auto &entry : links)
    for (tlp::Graph *m : entry.second)
      if (m == graph)
        return true;
  return false;
}

// An entry with an empty list counts too: a graph stays a source after its last mirror is
// unlinked.
bool GraphSynchronizer::isSource(tlp::Graph *graph) const {
  return links.count(graph) != 0;
}

// Returned by value, so that a caller can loop over the mirrors while links changes.
std::list<tlp::Graph *> GraphSynchronizer::getMirrors(tlp::Graph *source) const {
  auto it = links.find(source);
  return it == links.end() ? std::list<tlp::Graph *>() : it->second;
}

tlp::Graph *GraphSynchronizer::getSource(tlp::Graph *mirror) const {
  for (const auto &entry : links)
    for (tlp::Graph *m : entry.second)
      if (m == mirror)
        return entry.first;
  return nullptr;
}

void GraphSynchronizer::updateListening(tlp::Graph *graph) {
  // One graph can be source and mirror at once, and is listened to as long as either role remains.
  bool needed = isSource(graph) || isMirror(graph);
  if (needed) {
    tlp::Graph *root = graph->getRoot();
    roots.insert(root);
    for (tlp::Graph *g : {graph, root})
      if (listened.insert(g).second)
        g->addListener(this);
  } else if (listened.count(graph) && !roots.count(graph)) {
    // Roots are passed over here, since other links under them may still need their announcements.
    // They are released by unlinkAll() or on their own destruction.
    graph->removeListener(this);
    listened.erase(graph);
  }
}

void GraphSynchronizer::addMirror(tlp::Graph *source, tlp::Graph *mirror) {
  // Creates the entry when source has none. The table is changed before updateListening() runs,
  // because that method decides from the table.
  std::list<tlp::Graph *> &mirrors = links[source];
  mirrors.push_front(mirror);
  updateListening(source);
  updateListening(mirror);
}

void GraphSynchronizer::linkGraph(tlp::Graph *source, tlp::Graph *mirror) {
  if (source == nullptr || mirror == nullptr || source == mirror) {
    std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " a link needs two distinct graphs"
              << std::endl;
    return;
  }
  // Elements are shared within one hierarchy: a node can be added to a mirror by its identifier
  // only when the common root holds it.
  if (source->getRoot() != mirror->getRoot()) {
    std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__
              << " source and mirror must belong to one hierarchy" << std::endl;
    return;
  }
  if (!isSource(source)) {
    links[source];
    updateListening(source);
  }
  std::list<tlp::Graph *> &mirrors = links[source];
  // A repeated link ends here, before initGraph() could add a second set of sub-graphs to the
  // mirror.
  for (tlp::Graph *m : mirrors)
    if (m == mirror)
      return;
  // The link is recorded before the copy, since initGraph() finds the mirrors for the attributes
  // through the table.
  addMirror(source, mirror);
  initGraph(source, mirror);
}

void GraphSynchronizer::initGraph(tlp::Graph *source, tlp::Graph *mirror) {
  // Attributes: set on every mirror of the source, the new one included.
  tlp::DataSet attributes = source->getAttributes();
  tlp::Iterator<std::pair<std::string, tlp::DataType *>> *it = attributes.getValues();
  std::vector<std::string> names;
  while (it->hasNext())
    names.push_back(it->next().first);
  delete it;
  for (const std::string &name : names) {
    // The returned value belongs to this loop and is deleted once the last mirror has been given
    // it.
    tlp::DataType *value = source->getAttributes().getData(name);
    for (tlp::Graph *m : getMirrors(source))
      m->setAttribute(name, static_cast<const tlp::DataType *>(value));
    delete value;
  }
  // Nodes come before edges, because a sub-graph can take an edge only when it holds both ends.
  for (const tlp::node &n : source->nodes())
    if (!mirror->isElement(n))
      mirror->addNode(n);
  for (const tlp::edge &e : source->edges())
    if (!mirror->isElement(e))
      mirror->addEdge(e);
  // Each sub-graph gets a new counterpart and linkGraph() repeats the work below it: for a source
  // holding A, which holds A1, the mirror receives a copy of A and then, inside it, a copy of A1.
  // No name is passed to addSubGraph() because it arrives with the attributes.
  std::vector<tlp::Graph *> subs = source->subGraphs();
  for (tlp::Graph *sub : subs)
    linkGraph(sub, mirror->addSubGraph());
}

void GraphSynchronizer::unlinkGraph(tlp::Graph *mirror) {
  for (auto &entry : links)
    for (auto it = entry.second.begin(); it != entry.second.end(); ++it)
      if (*it == mirror) {
        entry.second.erase(it);
        // The erased iterator may not be advanced, and linkGraph() and restoreState() put a mirror
        // into one list only once.
        break;
      }
  // When called for a destroyed graph, treatEvent() has already taken it out of listened, so this
  // does not touch the graph.
  updateListening(mirror);
}

void GraphSynchronizer::unlinkAll() {
  for (tlp::Graph *g : listened)
    g->removeListener(this);
  listened.clear();
  roots.clear();
  links.clear();
  dying.clear();
}

tlp::DataSet GraphSynchronizer::getState() const {
  tlp::DataSet state;
  // Source ids are the keys, and each entry holds its mirrors under running numbers: source 3 with
  // mirrors 8 and 5 becomes "3" -> {"0": 8, "1": 5}. A source without mirrors keeps an empty
  // entry.
  for (const auto &entry : links) {
    tlp::DataSet mirrors;
    unsigned int i = 0;
    for (tlp::Graph *m : entry.second)
      mirrors.set<int>(std::to_string(i++), static_cast<int>(m->getId()));
    state.set(std::to_string(entry.first->getId()), mirrors);
  }
  return state;
}

// A graph strictly under the document's root: what a synchronizer mirrors
// are sub-graphs, never the document itself (a link to it would copy every
// change of a sub-graph into the whole document).
static tlp::Graph *graphOfId(tlp::Graph *root, long id) {
  if (id < 0 || static_cast<unsigned long>(id) == root->getId())
    return nullptr;
  return root->getDescendantGraph(static_cast<unsigned int>(id));
}

void GraphSynchronizer::restoreState(tlp::Graph *root, const tlp::DataSet &state) {
  if (root == nullptr)
    return;
  std::vector<std::pair<std::string, tlp::DataSet>> entries;
  tlp::Iterator<std::pair<std::string, tlp::DataType *>> *it = state.getValues();
  while (it->hasNext()) {
    std::pair<std::string, tlp::DataType *> entry = it->next();
    tlp::DataSet mirrors;
    if (!GraphMemento::readDataSet(state, entry.first, mirrors)) {
      std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " entry \"" << entry.first
                << "\" holds no list of mirrors: skipped" << std::endl;
      continue;
    }
    entries.emplace_back(entry.first, mirrors);
  }
  delete it;
  for (const auto &entry : entries) {
    const char *text = entry.first.c_str();
    char *end = nullptr;
    long id = std::strtol(text, &end, 10);
    // The whole key must be a number: "12" is accepted, "12a" stops at the letter, and an empty
    // key leaves end at the start.
    tlp::Graph *source = (end != text && *end == '\0') ? graphOfId(root, id) : nullptr;
    if (source == nullptr) {
      std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " no source graph \"" << entry.first
                << "\" under the root: link skipped" << std::endl;
      continue;
    }
    // Done before the mirrors are read, so the source is registered even when none of them can be
    // found.
    if (!isSource(source)) {
      links[source];
      updateListening(source);
    }
    tlp::Iterator<std::pair<std::string, tlp::DataType *>> *mit = entry.second.getValues();
    std::vector<std::string> keys;
    while (mit->hasNext())
      keys.push_back(mit->next().first);
    delete mit;
    for (const std::string &key : keys) {
      int mirrorId = -1;
      tlp::Graph *mirror = nullptr;
      if (GraphMemento::readInt(entry.second, key, mirrorId))
        mirror = graphOfId(root, mirrorId);
      if (mirror == nullptr || mirror == source) {
        std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " no mirror graph for \"" << key
                  << "\" of source " << entry.first << ": link skipped" << std::endl;
        continue;
      }
      bool present = false;
      for (tlp::Graph *m : links[source])
        present = present || m == mirror;
      // addMirror() and not linkGraph(): the saved mirror already has its content, and linkGraph()
      // would add another copy of the sub-graphs.
      if (!present)
        addMirror(source, mirror);
    }
  }
}

tlp::Graph *GraphSynchronizer::findSubGraph(const std::string &name, tlp::Graph *parent) {
  // The leading :: selects the free function; without it the method's own name would be found
  // first.
  return ::findSubGraph(parent, name);
}

void GraphSynchronizer::markDying(tlp::Graph *graph) {
  dying.insert(graph);
  // Descendants are marked too, so that a mirror nested in the announced graph is not deleted
  // separately.
  for (tlp::Graph *sub : graph->subGraphs())
    markDying(sub);
}

void GraphSynchronizer::rootEvent(tlp::Graph *, const tlp::Event &event) {
  const tlp::GraphEvent *graphEvent = dynamic_cast<const tlp::GraphEvent *>(&event);
  if (graphEvent == nullptr)
    return;
  switch (graphEvent->getType()) {
  case tlp::GraphEvent::TLP_BEFORE_DEL_DESCENDANTGRAPH:
  case tlp::GraphEvent::TLP_BEFORE_DEL_SUBGRAPH:
    markDying(const_cast<tlp::Graph *>(graphEvent->getSubGraph()));
    break;
  case tlp::GraphEvent::TLP_AFTER_DEL_DESCENDANTGRAPH:
  case tlp::GraphEvent::TLP_AFTER_DEL_SUBGRAPH:
    break; // the deletion itself comes next
  default:
    // Another graph event from the root means the announced deletion is over, so the marks must
    // not linger on graphs that live on.
    dying.clear();
  }
}

void GraphSynchronizer::treatEvent(const tlp::Event &event) {
  // The sender may be half destroyed: only its address is used then.
  tlp::Graph *graph = static_cast<tlp::Graph *>(event.sender());
  if (event.type() == tlp::Event::TLP_DELETE) {
    // Observable forgets its listeners itself: never call the dying graph.
    listened.erase(graph);
    bool wasRoot = roots.erase(graph) != 0;
    // The source role is handled first and the mark erased last, because sourceDestroyed() reads
    // dying.
    if (isSource(graph))
      sourceDestroyed(graph);
    if (isMirror(graph))
      unlinkGraph(graph);
    dying.erase(graph);
    // No later event of this root could clear the marks.
    if (wasRoot)
      dying.clear();
    return;
  }
  // A root may also be a source, so its event goes on to the mirroring below.
  if (roots.count(graph))
    rootEvent(graph, event);
  if (!isSource(graph))
    return;
  const tlp::GraphEvent *graphEvent = dynamic_cast<const tlp::GraphEvent *>(&event);
  // this-> is required, since the local variable hides the method of the same name.
  if (graphEvent != nullptr)
    this->graphEvent(graph, *graphEvent);
}

static void addEdgeWithEnds(tlp::Graph *graph, tlp::edge e) {
  if (graph->isElement(e))
    return;
  // The ends are asked of the root because this graph does not hold the edge yet. If a layout
  // removed node 4 from the mirror and edge 4-7 is added to the source, node 4 comes back first.
  const std::pair<tlp::node, tlp::node> &ends = graph->getRoot()->ends(e);
  if (!graph->isElement(ends.first))
    graph->addNode(ends.first);
  if (!graph->isElement(ends.second))
    graph->addNode(ends.second);
  graph->addEdge(e);
}

void GraphSynchronizer::graphEvent(tlp::Graph *source, const tlp::GraphEvent &event) {
  // A copy: mirroring may change the table (a mirror deleted meanwhile).
  std::list<tlp::Graph *> mirrors = getMirrors(source);
  switch (event.getType()) {
  case tlp::GraphEvent::TLP_ADD_NODE:
    // A mirror may already hold the node, for instance when a layout added it, hence the test.
    for (tlp::Graph *m : mirrors)
      if (!m->isElement(event.getNode()))
        m->addNode(event.getNode());
    break;
  case tlp::GraphEvent::TLP_ADD_NODES: {
    std::vector<tlp::node> added = event.getNodes();
    for (tlp::Graph *m : mirrors)
      for (tlp::node n : added)
        if (!m->isElement(n))
          m->addNode(n);
    break;
  }
  case tlp::GraphEvent::TLP_ADD_EDGE:
    for (tlp::Graph *m : mirrors)
      addEdgeWithEnds(m, event.getEdge());
    break;
  case tlp::GraphEvent::TLP_ADD_EDGES: {
    std::vector<tlp::edge> added = event.getEdges();
    for (tlp::Graph *m : mirrors)
      for (tlp::edge e : added)
        addEdgeWithEnds(m, e);
    break;
  }
  case tlp::GraphEvent::TLP_DEL_NODE:
    for (tlp::Graph *m : mirrors)
      if (m->isElement(event.getNode()))
        m->delNode(event.getNode());
    break;
  case tlp::GraphEvent::TLP_DEL_EDGE:
    for (tlp::Graph *m : mirrors)
      if (m->isElement(event.getEdge()))
        m->delEdge(event.getEdge());
    break;
  case tlp::GraphEvent::TLP_AFTER_ADD_SUBGRAPH: {
    tlp::Graph *sub = const_cast<tlp::Graph *>(event.getSubGraph());
    for (tlp::Graph *m : mirrors)
      linkGraph(sub, m->addSubGraph());
    break;
  }
  case tlp::GraphEvent::TLP_AFTER_SET_ATTRIBUTE: {
    tlp::DataType *value = source->getAttributes().getData(event.getAttributeName());
    // Null when the source has no such attribute; the mirrors then keep theirs.
    if (value != nullptr) {
      for (tlp::Graph *m : mirrors)
        m->setAttribute(event.getAttributeName(), static_cast<const tlp::DataType *>(value));
      delete value;
    }
    break;
  }
  case tlp::GraphEvent::TLP_REMOVE_ATTRIBUTE:
    for (tlp::Graph *m : mirrors)
      m->removeAttribute(event.getAttributeName());
    break;
  default:
    break;
  }
}

void GraphSynchronizer::sourceDestroyed(tlp::Graph *source) {
  // Deleted as a sub-graph (announced by its root): its mirrors go too,
  // unless they die with it.  Torn down with its hierarchy: only unlinked.
  bool announced = dying.count(source) != 0;
  std::list<tlp::Graph *> mirrors = links[source];
  // The entry goes before any mirror is deleted: each deletion comes back through treatEvent(),
  // which edits the table, while the loop runs over its own copy.
  links.erase(source);
  for (tlp::Graph *m : mirrors) {
    updateListening(m);
    if (!announced || dying.count(m))
      continue;
    tlp::Graph *parent = m->getSuperGraph();
    // A dying parent takes m along, so deleting it here as well would be one time too many.
    if (parent == m || dying.count(parent))
      continue; // a root is no one's to delete
    // Removes m with its descendants, whereas delSubGraph() would hand m's sub-graphs over to the
    // parent.
    parent->delAllSubGraphs(m);
  }
}
