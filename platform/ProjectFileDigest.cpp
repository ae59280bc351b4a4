/*
 * Reduces a document and its controller's DataSet to one SHA-1 that does not depend on the order
 * in which Tulip lists nodes, edges or property values. digest() walks the root, then the
 * sub-graphs by ascending id, and feeds each graph's id, parent, elements, attributes and local
 * properties to a DigestWriter. Elements and their values are first hashed to 64 bits and added up
 * in a Summary, so their listing order drops out; graphs and properties are sorted instead. The
 * order in which the parts are fed belongs to the result: moving a call changes the digest of an
 * unchanged document.
 */
#include "ProjectFile.h"

#include <QCryptographicHash>

#include <tulip/BooleanProperty.h>
#include <tulip/ColorProperty.h>
#include <tulip/DoubleProperty.h>
#include <tulip/Graph.h>
#include <tulip/GraphProperty.h>
#include <tulip/IntegerProperty.h>
#include <tulip/LayoutProperty.h>
#include <tulip/PropertyInterface.h>
#include <tulip/SizeProperty.h>
#include <tulip/StringProperty.h>

#include <algorithm>
#include <set>
#include <sstream>

// The host's "modified" digest of a document (ProjectFile::digest).
namespace vvplatform {

namespace {

// The controller's DataSet without the views' scenes: every redraw changes
// their viewports and cameras.
tlp::DataSet withoutScenes(const tlp::DataSet &data) {
  // An entry is dropped when it is both named "scene" and a string, at whatever depth, since
  // nested DataSets are rebuilt by the same rule. A "scene" of another type stays.
  tlp::DataSet kept;
  for (const std::pair<std::string, tlp::DataType *> &entry : data.getValues()) {
    const std::string type = entry.second->getTypeName();
    if (entry.first == "scene" && type == typeid(std::string).name())
      continue;
    if (type == typeid(tlp::DataSet).name())
      kept.set(entry.first, withoutScenes(*static_cast<tlp::DataSet *>(entry.second->value)));
    else
      kept.setData(entry.first, entry.second);
  }
  return kept;
}

// The digest of a document: what the user can change in it, element by
// element, nothing of how Tulip's writer lays it out (the date it stamps, the
// numbering it gives) nor of the views' scenes.  Values are read as they are
// stored, without Tulip's text conversions, and the values of a property are
// combined whatever order Tulip lists them in.
uint64_t mixed(uint64_t x) {
  // Each step can be undone modulo 2^64, so two different inputs never give the same output; the
  // first addition keeps 0 from staying 0.
  x += 0x9e3779b97f4a7c15ull;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
  return x ^ (x >> 31);
}

uint64_t bytesHash(const void *data, size_t size) {
  uint64_t h = 1469598103934665603ull; // FNV-1a
  const unsigned char *bytes = static_cast<const unsigned char *>(data);
  for (size_t i = 0; i < size; ++i)
    h = (h ^ bytes[i]) * 1099511628211ull;
  return h;
}

uint64_t valueHash(bool value) {
  return value ? 2 : 1;
}
uint64_t valueHash(int value) {
  return bytesHash(&value, sizeof value);
}
// The bit pattern is hashed, not the number: 0.0 and -0.0 compare equal but hash differently.
uint64_t valueHash(double value) {
  return bytesHash(&value, sizeof value);
}
uint64_t valueHash(const tlp::Color &value) {
  const unsigned char rgba[4] = {value.getR(), value.getG(), value.getB(), value.getA()};
  return bytesHash(rgba, sizeof rgba);
}
uint64_t valueHash(const tlp::Vec3f &value) {
  const float xyz[3] = {value[0], value[1], value[2]};
  return bytesHash(xyz, sizeof xyz);
}
uint64_t valueHash(const std::string &value) {
  return bytesHash(value.data(), value.size());
}
// Null gives 0 and graph 0 gives 1, so the two stay apart. The id is widened before the addition,
// so 4294967295 does not wrap back to 0.
uint64_t valueHash(tlp::Graph *graph) {
  return graph == nullptr ? 0 : uint64_t(graph->getId()) + 1;
}
uint64_t valueHash(const std::set<tlp::edge> &edges) {
  uint64_t h = edges.size();
  for (tlp::edge e : edges)
    h = mixed(h ^ e.id);
  return h;
}
// Position counts here, unlike in a Summary: each step starts from the previous hash, so {1, 2}
// and {2, 1} are hashed differently. An empty vector gives 0. The overloads for bool, int and
// double must stay above this template, because for plain types the lookup sees just what is
// declared before it.
template <typename T>
uint64_t valueHash(const std::vector<T> &values) {
  uint64_t h = values.size();
  for (const T &value : values)
    h = mixed(h ^ valueHash(value));
  return h;
}

// The (element, value) pairs of one property, whatever their order.
struct Summary {
  uint64_t sum = 0, count = 0;
  void add(unsigned int id, uint64_t value) {
    // The sum wraps modulo 2^64 and does not depend on the order of the calls. Mixing the id in
    // ties a value to its element, so exchanging the values of nodes 1 and 2 changes both terms.
    sum += mixed(mixed(id) ^ value);
    ++count;
  }
};

// Returns false with the sums untouched when the property is of another type, so the caller can
// try the next one.
template <typename Property>
bool summarise(tlp::PropertyInterface *property, tlp::Graph *root, Summary &nodes,
               Summary &edges) {
  auto *typed = dynamic_cast<Property *>(property);
  if (typed == nullptr)
    return false;
  // Values of elements no longer in the document are not saved either.
  for (tlp::node n : typed->getNonDefaultValuatedNodes())
    if (root->isElement(n))
      nodes.add(n.id, valueHash(typed->getNodeValue(n)));
  for (tlp::edge e : typed->getNonDefaultValuatedEdges())
    if (root->isElement(e))
      edges.add(e.id, valueHash(typed->getEdgeValue(e)));
  return true;
}

// The chain stops at the first type that matches, so no value is added twice. Elements that hold
// the default are not listed; digest() feeds the defaults separately.
void summariseAny(tlp::PropertyInterface *p, tlp::Graph *root, Summary &nodes, Summary &edges) {
  if (summarise<tlp::DoubleProperty>(p, root, nodes, edges) ||
      summarise<tlp::StringProperty>(p, root, nodes, edges) ||
      summarise<tlp::IntegerProperty>(p, root, nodes, edges) ||
      summarise<tlp::ColorProperty>(p, root, nodes, edges) ||
      summarise<tlp::LayoutProperty>(p, root, nodes, edges) ||
      summarise<tlp::SizeProperty>(p, root, nodes, edges) ||
      summarise<tlp::BooleanProperty>(p, root, nodes, edges) ||
      summarise<tlp::GraphProperty>(p, root, nodes, edges) ||
      summarise<tlp::StringVectorProperty>(p, root, nodes, edges) ||
      summarise<tlp::DoubleVectorProperty>(p, root, nodes, edges) ||
      summarise<tlp::IntegerVectorProperty>(p, root, nodes, edges) ||
      summarise<tlp::BooleanVectorProperty>(p, root, nodes, edges) ||
      summarise<tlp::ColorVectorProperty>(p, root, nodes, edges) ||
      summarise<tlp::CoordVectorProperty>(p, root, nodes, edges) ||
      summarise<tlp::SizeVectorProperty>(p, root, nodes, edges))
    return;
  // Another type: its values as Tulip writes them.
  for (tlp::node n : p->getNonDefaultValuatedNodes())
    if (root->isElement(n))
      nodes.add(n.id, valueHash(p->getNodeStringValue(n)));
  for (tlp::edge e : p->getNonDefaultValuatedEdges())
    if (root->isElement(e))
      edges.add(e.id, valueHash(p->getEdgeStringValue(e)));
}

// Feeds the parts of a document, in a fixed order, to one SHA-1.
class DigestWriter {
public:
  void number(uint64_t value) {
    hash.addData(reinterpret_cast<const char *>(&value), int(sizeof value));
  }
  // The length goes first so that neighbouring strings cannot run together: "ab", "c" is fed as 2
  // ab 1 c, while "a", "bc" is fed as 1 a 2 bc.
  void text(const std::string &value) {
    number(value.size());
    hash.addData(value.data(), int(value.size()));
  }
  void summary(const Summary &s) {
    number(s.count);
    number(s.sum);
  }
  // Each entry byte for byte: Tulip's DataSet writer cuts strings at a NUL.
  void dataSet(const tlp::DataSet &data) {
    // Entries are fed in the order the DataSet lists them, without sorting, so that order counts.
    for (const std::pair<std::string, tlp::DataType *> &entry : data.getValues()) {
      const std::string type = entry.second->getTypeName();
      text(entry.first);
      text(type);
      if (type == typeid(std::string).name()) {
        text(*static_cast<const std::string *>(entry.second->value));
      } else if (type == typeid(std::vector<std::string>).name()) {
        const auto &values = *static_cast<const std::vector<std::string> *>(entry.second->value);
        number(values.size());
        for (const std::string &value : values)
          text(value);
      } else if (type == typeid(tlp::DataSet).name()) {
        dataSet(*static_cast<const tlp::DataSet *>(entry.second->value));
      } else {
        // The writer takes a whole DataSet, so the value is wrapped in one that holds nothing
        // else.
        tlp::DataSet one;
        one.setData(entry.first, entry.second);
        std::ostringstream out;
        tlp::DataSet::write(out, one);
        text(out.str());
      }
    }
    // Closes this level: without it, an entry after a nested DataSet would be fed just like one
    // inside it.
    text("end");
  }
  QByteArray result() const {
    return hash.result();
  }

private:
  QCryptographicHash hash{QCryptographicHash::Sha1};
};

} // namespace

QByteArray ProjectFile::digest(tlp::Graph *root, const tlp::DataSet &controllerData) {
  DigestWriter out;
  if (root != nullptr) {
    std::vector<tlp::Graph *> graphs;
    for (tlp::Graph *g : root->getDescendantGraphs())
      graphs.push_back(g);
    std::sort(graphs.begin(), graphs.end(),
              [](tlp::Graph *a, tlp::Graph *b) { return a->getId() < b->getId(); });
    // The root goes in after the sort, so it comes first whatever its id.
    graphs.insert(graphs.begin(), root);
    for (tlp::Graph *g : graphs) {
      out.number(g->getId());
      // Graph ids have 32 bits, so this 64-bit mark for the root cannot equal a parent's id.
      out.number(g == root ? UINT64_MAX : g->getSuperGraph()->getId());
      Summary nodes, edges;
      for (tlp::node n : g->nodes())
        nodes.add(n.id, 0);
      for (tlp::edge e : g->edges()) {
        const std::pair<tlp::node, tlp::node> &ends = root->ends(e);
        // Ends are the same in every graph holding the edge, so the root alone records them and
        // sub-graphs record membership. Mixing one end makes direction count: 1 to 2 differs from
        // 2 to 1.
        edges.add(e.id, g == root ? mixed(ends.first.id) ^ ends.second.id : 0);
      }
      out.summary(nodes);
      out.summary(edges);
      out.dataSet(g->getAttributes());
      std::vector<tlp::PropertyInterface *> properties;
      for (tlp::PropertyInterface *p : g->getLocalObjectProperties())
        properties.push_back(p);
      std::sort(properties.begin(), properties.end(),
                [](tlp::PropertyInterface *a, tlp::PropertyInterface *b) {
                  return a->getName() < b->getName();
                });
      for (tlp::PropertyInterface *p : properties) {
        out.text(p->getName());
        out.text(p->getTypename());
        // A changed default shows here even when no element has a value of its own.
        out.text(p->getNodeDefaultStringValue());
        out.text(p->getEdgeDefaultStringValue());
        Summary nodeValues, edgeValues;
        summariseAny(p, root, nodeValues, edgeValues);
        out.summary(nodeValues);
        out.summary(edgeValues);
      }
    }
  }
  // The filter applies to the controller's data alone; graph attributes were fed whole. With a
  // null root this is all that is hashed.
  out.dataSet(withoutScenes(controllerData));
  return out.result();
}

} // namespace vvplatform
