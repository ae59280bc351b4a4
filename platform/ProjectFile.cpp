#include "ProjectFile.h"

#include "TlpTextCheck.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QVector>
#include <QtEndian>

#include <tulip/Graph.h>
#include <tulip/SizeProperty.h>
#include <tulip/LayoutProperty.h>
#include <tulip/IntegerProperty.h>
#include <tulip/DoubleProperty.h>
#include <tulip/ColorProperty.h>
#include <tulip/BooleanProperty.h>
#include <tulip/GraphAbstract.h>
#include <tulip/GraphProperty.h>
#include <tulip/PropertyInterface.h>
#include <tulip/SimplePluginProgress.h>
#include <tulip/StringProperty.h>

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <iostream>
#include <memory>
#include <set>
#include <sstream>

#include <sys/mman.h>
#include <unistd.h>

namespace vvplatform {

namespace {

const QByteArray MAGIC("VelmoraVizProject\n");
// Format 1 kept every original id and each edge's original ends; format 2
// keeps runs of consecutive ids (the ends follow from the TLP text).
const quint32 FIRST_FORMAT = 1;
const quint32 FORMAT_VERSION = 2;
const int DIGEST_SIZE = 20; // SHA-1

// The graph text may not unpack to more than this many bytes, nor to more
// than zlib's best ratio (about 1:1032) allows for its compressed size.
const quint64 MAX_GRAPH_TEXT = 512u << 20;
const quint64 MAX_COMPRESSION_RATIO = 1100;

struct IdTables {
  std::vector<unsigned int> nodeIds;  // original id of the i-th node of the TLP text
  std::vector<unsigned int> edgeIds;  // original id of the i-th edge of the TLP text
  std::vector<unsigned int> edgeEnds; // original source and target of each edge, in pairs
};

// Whether the length that opens the next value of the stream (a string, a
// byte array or a vector, of unitSize bytes per element) fits in what is
// left of the stream: a forged length then cannot make the reader allocate
// more than the file holds.
bool nextLengthFits(QDataStream &in, quint64 unitSize) {
  QIODevice *device = in.device();
  QByteArray head = device->peek(4);
  if (head.size() != 4)
    return false;
  quint32 length = qFromBigEndian<quint32>(head.constData());
  if (length == 0xffffffffu) // a null string or array
    return unitSize == 1;
  return quint64(length) * unitSize <= quint64(device->bytesAvailable() - 4);
}

template <typename T>
bool readBounded(QDataStream &in, quint64 unitSize, T &value) {
  if (!nextLengthFits(in, unitSize))
    return false;
  in >> value;
  return in.status() == QDataStream::Ok;
}

// Runs of consecutive ids, as (first id, length) pairs, of the elements in
// the order Tulip's writer lists them.
template <typename Element>
QVector<quint32> runsOf(const std::vector<Element> &elements) {
  QVector<quint32> runs;
  for (const Element &e : elements) {
    if (!runs.isEmpty() && runs[runs.size() - 2] + runs.back() == e.id)
      ++runs.back();
    else
      runs << e.id << 1;
  }
  return runs;
}

// The number of ids the runs hold; false for runs no writer makes (empty,
// odd, or running past the last valid id).
bool countRuns(const QVector<quint32> &runs, quint64 &count) {
  count = 0;
  if (runs.size() % 2 != 0)
    return false;
  for (int i = 0; i < runs.size(); i += 2) {
    if (runs[i + 1] == 0 || quint64(runs[i]) + runs[i + 1] > quint64(UINT32_MAX))
      return false;
    count += runs[i + 1];
  }
  return count < quint64(UINT32_MAX);
}

bool identityRuns(const QVector<quint32> &runs) {
  return runs.isEmpty() || (runs.size() == 2 && runs[0] == 0);
}

std::vector<unsigned int> expandRuns(const QVector<quint32> &runs) {
  std::vector<unsigned int> ids;
  for (int i = 0; i < runs.size(); i += 2)
    for (quint32 k = 0; k < runs[i + 1]; ++k)
      ids.push_back(runs[i] + k);
  return ids;
}

bool isIdentity(const std::vector<unsigned int> &ids) {
  for (size_t i = 0; i < ids.size(); ++i)
    if (ids[i] != i)
      return false;
  return true;
}

QString damaged(const QString &path, const std::string &why) {
  return QObject::tr("The project \"%1\" is damaged or incomplete (it may have been truncated); "
                     "it cannot be opened (%2).")
      .arg(QDir::toNativeSeparators(path), QString::fromStdString(why));
}

// The TLP text unpacked once, into an anonymous memory file that Tulip's
// reader reads by name and the check reads through a mapping: the text is
// held once, however large.
class UnpackedText {
public:
  UnpackedText() = default;
  UnpackedText(const UnpackedText &) = delete;
  UnpackedText &operator=(const UnpackedText &) = delete;
  ~UnpackedText() {
    release();
  }

  // Unpacks a qCompress block (its announced size, big-endian, then a zlib
  // stream) of `size` bytes.  Refuses an implausible announced size, and a
  // stream that unpacks to more or less than it announces: zlib never
  // writes past the announced size.
  bool unpack(const char *data, size_t size, std::string &why) {
    if (size < 4) {
      why = "its graph text is missing";
      return false;
    }
    const quint64 announced = qFromBigEndian<quint32>(data);
    if (announced == 0 || announced > MAX_GRAPH_TEXT ||
        announced > quint64(size) * MAX_COMPRESSION_RATIO) {
      why = "its graph text announces a size it cannot have";
      return false;
    }
    fd = memfd_create("velmoraviz-project", MFD_CLOEXEC);
    if (fd < 0 || ftruncate(fd, off_t(announced)) != 0) {
      why = std::string("no room for its graph text: ") + std::strerror(errno);
      return false;
    }
    void *mapping = mmap(nullptr, size_t(announced), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (mapping == MAP_FAILED) {
      why = std::string("no room for its graph text: ") + std::strerror(errno);
      return false;
    }
    bytes = static_cast<char *>(mapping);
    length = size_t(announced);

    z_stream stream;
    std::memset(&stream, 0, sizeof stream);
    if (inflateInit(&stream) != Z_OK) {
      why = "its graph text cannot be unpacked";
      return false;
    }
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data + 4));
    stream.avail_in = uInt(size - 4);
    stream.next_out = reinterpret_cast<Bytef *>(bytes);
    stream.avail_out = uInt(length);
    const int result = inflate(&stream, Z_FINISH);
    const bool full = stream.avail_out == 0;
    const uLong produced = stream.total_out;
    const uInt left = stream.avail_in;
    inflateEnd(&stream);
    if (result != Z_STREAM_END) {
      why = full ? "its graph text unpacks to more than it announces" : "its graph text is damaged";
      return false;
    }
    if (produced != length || left != 0) {
      why = "its graph text does not unpack to what it announces";
      return false;
    }
    return true;
  }

  std::string_view text() const {
    return std::string_view(bytes, length);
  }
  // A name Tulip's reader opens the text by.
  std::string path() const {
    return "/proc/self/fd/" + std::to_string(fd);
  }
  void release() {
    if (bytes != nullptr)
      munmap(bytes, length);
    bytes = nullptr;
    length = 0;
    if (fd >= 0)
      ::close(fd);
    fd = -1;
  }

private:
  int fd = -1;
  char *bytes = nullptr;
  size_t length = 0;
};

// Copies the sub-graph hierarchy under `source` into `target`, keeping the
// graph ids, and with each graph's nodes and edges mapped to the original
// ids.
bool copyHierarchy(tlp::Graph *source, tlp::Graph *target,
                   const std::vector<tlp::node> &nodeMap, const std::vector<tlp::edge> &edgeMap,
                   std::vector<std::pair<tlp::Graph *, tlp::Graph *>> &pairs) {
  pairs.emplace_back(source, target);
  for (tlp::Graph *sub : source->subGraphs()) {
    auto *abstractTarget = dynamic_cast<tlp::GraphAbstract *>(target);
    if (!abstractTarget)
      return false;
    tlp::Graph *copy = abstractTarget->addSubGraph(sub->getId());
    if (!copy || copy->getId() != sub->getId())
      return false;
    std::vector<tlp::node> nodes;
    nodes.reserve(sub->numberOfNodes());
    for (tlp::node n : sub->nodes())
      nodes.push_back(nodeMap[n.id]);
    copy->addNodes(nodes);
    std::vector<tlp::edge> edges;
    edges.reserve(sub->numberOfEdges());
    for (tlp::edge e : sub->edges())
      edges.push_back(edgeMap[e.id]);
    copy->addEdges(edges);
    if (!copyHierarchy(sub, copy, nodeMap, edgeMap, pairs))
      return false;
  }
  return true;
}

template <typename Element>
Element mappedOrInvalid(const std::vector<Element> &map, Element e) {
  return e.id < map.size() ? map[e.id] : Element();
}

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
  if (e.id >= map.size() || !map[e.id].isValid())
    return false;
  copy = map[e.id];
  return true;
}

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
        graphCopy->setNodeValue(nodeCopy, g ? targetRoot->getDescendantGraph(g->getId()) : nullptr);
      }
      for (tlp::edge e : graphProperty->getNonDefaultValuatedEdges()) {
        std::set<tlp::edge> inners;
        for (tlp::edge inner : graphProperty->getEdgeValue(e)) {
          if (!mapped(edgeMap, inner, edgeCopy))
            return false;
          inners.insert(edgeCopy);
        }
        if (!mapped(edgeMap, e, edgeCopy))
          return false;
        graphCopy->setEdgeValue(edgeCopy, inners);
      }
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

// A new root graph equal to `imported` (as Tulip's reader built it), whose
// nodes and edges carry the original ids of the tables.  Null when the tables
// do not fit the graph.
tlp::Graph *rebuildWithIds(tlp::Graph *imported, const IdTables &ids) {
  const std::vector<tlp::node> &importedNodes = imported->nodes();
  const std::vector<tlp::edge> &importedEdges = imported->edges();
  if (importedNodes.size() != ids.nodeIds.size() || importedEdges.size() != ids.edgeIds.size() ||
      ids.edgeEnds.size() != 2 * ids.edgeIds.size())
    return nullptr;

  // Node i of the TLP text is the i-th node Tulip's reader made.
  quint64 nodeBound = 0, edgeBound = 0;
  for (unsigned int id : ids.nodeIds)
    nodeBound = std::max(nodeBound, quint64(id) + 1);
  for (unsigned int id : ids.edgeIds)
    edgeBound = std::max(edgeBound, quint64(id) + 1);
  if (nodeBound > 4 * (quint64(ids.nodeIds.size()) + 1024) ||
      edgeBound > 4 * (quint64(ids.edgeIds.size()) + 1024))
    return nullptr; // absurd ids: not written by us
  const unsigned int nodeCount = unsigned(nodeBound), edgeCount = unsigned(edgeBound);

  std::unique_ptr<tlp::Graph> target(tlp::newGraph());
  std::vector<tlp::node> created;
  target->addNodes(nodeCount, created);
  std::vector<bool> usedNode(nodeCount, false);
  std::vector<tlp::node> nodeMap; // imported node id -> original node
  for (size_t i = 0; i < ids.nodeIds.size(); ++i) {
    unsigned int original = ids.nodeIds[i];
    if (created[original].id != original || usedNode[original])
      return nullptr;
    usedNode[original] = true;
    tlp::node importedNode = importedNodes[i];
    if (nodeMap.size() <= importedNode.id)
      nodeMap.resize(importedNode.id + 1);
    nodeMap[importedNode.id] = tlp::node(original);
  }

  // Edges: the original ones with their ends, fillers where ids were freed.
  std::vector<int> edgeIndex(edgeCount, -1);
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
    if (e.id != id)
      return nullptr;
  }
  for (tlp::edge e : fillers)
    target->delEdge(e);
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

// Strings Tulip's TLP text cannot carry: its reader turns the tabs and
// carriage returns of string values into other characters, and its writer
// cuts the strings of string vectors and of graph attributes at their first
// NUL.  The project keeps those values beside the text and opening puts them
// back.
struct KeptValue {
  enum Kind : quint8 { NodeValue, EdgeValue, NodeDefault, EdgeDefault, Attribute };
  quint8 kind = NodeValue;
  bool vector = false; // a vector of strings, else one string
  quint32 graph = 0;
  QByteArray name;     // of the property or attribute
  quint32 element = 0; // original node or edge id
  QVector<QByteArray> strings;
};

bool carriedByText(const std::string &value, bool inVector) {
  return value.find_first_of(inVector ? std::string("\t\r\0", 3) : std::string("\t\r")) ==
         std::string::npos;
}
bool carriedByText(const std::vector<std::string> &values) {
  for (const std::string &value : values)
    if (!carriedByText(value, true))
      return false;
  return true;
}

QVector<QByteArray> toBytes(const std::vector<std::string> &values) {
  QVector<QByteArray> bytes;
  for (const std::string &value : values)
    bytes << QByteArray(value.data(), int(value.size()));
  return bytes;
}
std::vector<std::string> fromBytes(const QVector<QByteArray> &bytes) {
  std::vector<std::string> values;
  for (const QByteArray &b : bytes)
    values.emplace_back(b.constData(), size_t(b.size()));
  return values;
}

template <typename Property, typename Value>
void keepProperty(tlp::Graph *graph, Property *property, bool vector,
                  std::vector<KeptValue> &kept) {
  tlp::Graph *root = graph->getRoot();
  auto add = [&](quint8 kind, quint32 element, const Value &value) {
    KeptValue k;
    k.kind = kind;
    k.vector = vector;
    k.graph = graph->getId();
    k.name = QByteArray::fromStdString(property->getName());
    k.element = element;
    if constexpr (std::is_same<Value, std::string>::value)
      k.strings << QByteArray(value.data(), int(value.size()));
    else
      k.strings = toBytes(value);
    kept.push_back(std::move(k));
  };
  auto carried = [vector](const Value &value) {
    if constexpr (std::is_same<Value, std::string>::value)
      return carriedByText(value, vector);
    else
      return carriedByText(value);
  };
  if (!carried(property->getNodeDefaultValue()))
    add(KeptValue::NodeDefault, 0, property->getNodeDefaultValue());
  if (!carried(property->getEdgeDefaultValue()))
    add(KeptValue::EdgeDefault, 0, property->getEdgeDefaultValue());
  // Values of elements no longer in the document are not written either.
  for (tlp::node n : property->getNonDefaultValuatedNodes())
    if (root->isElement(n) && !carried(property->getNodeValue(n)))
      add(KeptValue::NodeValue, n.id, property->getNodeValue(n));
  for (tlp::edge e : property->getNonDefaultValuatedEdges())
    if (root->isElement(e) && !carried(property->getEdgeValue(e)))
      add(KeptValue::EdgeValue, e.id, property->getEdgeValue(e));
}

void keepGraph(tlp::Graph *graph, std::vector<KeptValue> &kept) {
  for (tlp::PropertyInterface *property : graph->getLocalObjectProperties()) {
    if (auto *strings = dynamic_cast<tlp::StringVectorProperty *>(property))
      keepProperty<tlp::StringVectorProperty, std::vector<std::string>>(graph, strings, true, kept);
    else if (auto *string = dynamic_cast<tlp::StringProperty *>(property))
      keepProperty<tlp::StringProperty, std::string>(graph, string, false, kept);
  }
  for (const std::pair<std::string, tlp::DataType *> &entry : graph->getAttributes().getValues()) {
    const std::string type = entry.second->getTypeName();
    KeptValue k;
    k.kind = KeptValue::Attribute;
    k.graph = graph->getId();
    k.name = QByteArray::fromStdString(entry.first);
    if (type == typeid(std::string).name()) {
      const std::string &value = *static_cast<std::string *>(entry.second->value);
      if (value.find('\0') == std::string::npos)
        continue;
      k.strings << QByteArray(value.data(), int(value.size()));
    } else if (type == typeid(std::vector<std::string>).name()) {
      const auto &values = *static_cast<std::vector<std::string> *>(entry.second->value);
      bool cut = false;
      for (const std::string &value : values)
        cut = cut || value.find('\0') != std::string::npos;
      if (!cut)
        continue;
      k.vector = true;
      k.strings = toBytes(values);
    } else {
      continue;
    }
    kept.push_back(std::move(k));
  }
}

QByteArray keptValuesOf(tlp::Graph *root) {
  std::vector<KeptValue> kept;
  keepGraph(root, kept);
  for (tlp::Graph *graph : root->getDescendantGraphs())
    keepGraph(graph, kept);
  if (kept.empty())
    return QByteArray();
  QByteArray bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  out.setVersion(QDataStream::Qt_5_15);
  out << quint32(kept.size());
  for (const KeptValue &k : kept)
    out << k.kind << quint8(k.vector) << k.graph << k.name << k.element << k.strings;
  return bytes;
}

// Reads the kept values; false when they are not what keptValuesOf writes.
bool readKeptValues(const QByteArray &bytes, std::vector<KeptValue> &kept) {
  if (bytes.isEmpty())
    return true;
  QDataStream in(bytes);
  in.setVersion(QDataStream::Qt_5_15);
  quint32 count = 0;
  in >> count;
  if (in.status() != QDataStream::Ok || quint64(count) * 14 > quint64(bytes.size()))
    return false;
  for (quint32 i = 0; i < count; ++i) {
    KeptValue k;
    quint8 vector = 0;
    in >> k.kind >> vector >> k.graph;
    if (in.status() != QDataStream::Ok || k.kind > KeptValue::Attribute || vector > 1 ||
        !readBounded(in, 1, k.name))
      return false;
    in >> k.element;
    if (!nextLengthFits(in, 4))
      return false;
    // The strings one by one, each length checked against what is left.
    quint32 strings = 0;
    in >> strings;
    for (quint32 j = 0; j < strings; ++j) {
      QByteArray string;
      if (!readBounded(in, 1, string))
        return false;
      k.strings << string;
    }
    k.vector = vector != 0;
    if (!k.vector && k.strings.size() != 1)
      return false;
    kept.push_back(std::move(k));
  }
  return in.atEnd();
}

// A new default for every element of the property, the other values kept.
template <typename Property, typename Value>
void setDefaults(Property *property, bool nodes, const Value &value) {
  if (nodes) {
    std::vector<std::pair<tlp::node, Value>> values;
    for (tlp::node n : property->getNonDefaultValuatedNodes())
      values.emplace_back(n, property->getNodeValue(n));
    property->setAllNodeValue(value);
    for (const auto &v : values)
      property->setNodeValue(v.first, v.second);
  } else {
    std::vector<std::pair<tlp::edge, Value>> values;
    for (tlp::edge e : property->getNonDefaultValuatedEdges())
      values.emplace_back(e, property->getEdgeValue(e));
    property->setAllEdgeValue(value);
    for (const auto &v : values)
      property->setEdgeValue(v.first, v.second);
  }
}

// Puts the kept values back into the graph (in original ids), defaults
// first; false when one names nothing of it.
bool restoreKeptValues(tlp::Graph *root, const std::vector<KeptValue> &kept) {
  for (int pass = 0; pass < 2; ++pass) {
    for (const KeptValue &k : kept) {
      const bool isDefault = k.kind == KeptValue::NodeDefault || k.kind == KeptValue::EdgeDefault;
      if (isDefault != (pass == 0))
        continue;
      tlp::Graph *graph = k.graph == root->getId() ? root : root->getDescendantGraph(k.graph);
      if (graph == nullptr)
        return false;
      const std::string name = k.name.toStdString();
      const std::string one =
          k.strings.isEmpty() ? std::string()
                              : std::string(k.strings[0].constData(), size_t(k.strings[0].size()));
      const std::vector<std::string> many = fromBytes(k.strings);
      if (k.kind == KeptValue::Attribute) {
        const tlp::DataSet &attributes = graph->getAttributes();
        if (!attributes.exists(name) ||
            attributes.getTypeName(name) !=
                (k.vector ? typeid(std::vector<std::string>).name() : typeid(std::string).name()))
          return false;
        if (k.vector)
          graph->setAttribute(name, many);
        else
          graph->setAttribute(name, one);
        continue;
      }
      if (!graph->existLocalProperty(name))
        return false;
      tlp::PropertyInterface *property = graph->getProperty(name);
      const bool isNode = k.kind == KeptValue::NodeValue;
      const bool isEdge = k.kind == KeptValue::EdgeValue;
      if ((isNode && !root->isElement(tlp::node(k.element))) ||
          (isEdge && !root->isElement(tlp::edge(k.element))))
        return false;
      if (k.vector) {
        auto *strings = dynamic_cast<tlp::StringVectorProperty *>(property);
        if (strings == nullptr)
          return false;
        if (isNode)
          strings->setNodeValue(tlp::node(k.element), many);
        else if (isEdge)
          strings->setEdgeValue(tlp::edge(k.element), many);
        else
          setDefaults(strings, k.kind == KeptValue::NodeDefault, many);
      } else {
        auto *string = dynamic_cast<tlp::StringProperty *>(property);
        if (string == nullptr)
          return false;
        if (isNode)
          string->setNodeValue(tlp::node(k.element), one);
        else if (isEdge)
          string->setEdgeValue(tlp::edge(k.element), one);
        else
          setDefaults(string, k.kind == KeptValue::NodeDefault, one);
      }
    }
  }
  return true;
}

// Puts back the root's "file" attribute as the text wrote it, or removes the
// one Tulip's reader set to the name it read the text by.
void restoreFileAttribute(tlp::Graph *graph, const std::string &entry) {
  graph->removeAttribute("file");
  if (entry.empty())
    return;
  std::istringstream in(entry);
  tlp::DataSet read;
  if (tlp::DataSet::read(in, read) && read.exists("file"))
    graph->setAttribute("file", static_cast<const tlp::DataType *>(read.getData("file")));
}

// Tulip's DataSet writer puts keys between quotes as they are, and its
// reader stops a key at the first quote or backslash: keys holding either
// (a scope named by the user, say) would make the saved state unreadable.
// Format 2 writes those characters, and the percent sign, as %22, %5C and
// %25.
std::string encodedKey(const std::string &key) {
  if (key.find_first_of("\"\\%") == std::string::npos)
    return key;
  std::string encoded;
  for (char c : key) {
    if (c == '"')
      encoded += "%22";
    else if (c == '\\')
      encoded += "%5C";
    else if (c == '%')
      encoded += "%25";
    else
      encoded += c;
  }
  return encoded;
}

std::string decodedKey(const std::string &key) {
  if (key.find('%') == std::string::npos)
    return key;
  std::string decoded;
  for (size_t i = 0; i < key.size(); ++i) {
    const std::string code = key.substr(i, 3);
    if (code == "%22" || code == "%5C" || code == "%25") {
      decoded += code == "%22" ? '"' : code == "%5C" ? '\\' : '%';
      i += 2;
    } else {
      decoded += key[i];
    }
  }
  return decoded;
}

tlp::DataSet withKeys(const tlp::DataSet &data, std::string (*convert)(const std::string &)) {
  tlp::DataSet converted;
  for (const std::pair<std::string, tlp::DataType *> &entry : data.getValues()) {
    if (entry.second->getTypeName() == typeid(tlp::DataSet).name())
      converted.set(convert(entry.first),
                    withKeys(*static_cast<tlp::DataSet *>(entry.second->value), convert));
    else
      converted.setData(convert(entry.first), entry.second);
  }
  return converted;
}

// The controller's DataSet without the views' scenes: every redraw changes
// their viewports and cameras.
tlp::DataSet withoutScenes(const tlp::DataSet &data) {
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
uint64_t valueHash(tlp::Graph *graph) {
  return graph == nullptr ? 0 : uint64_t(graph->getId()) + 1;
}
uint64_t valueHash(const std::set<tlp::edge> &edges) {
  uint64_t h = edges.size();
  for (tlp::edge e : edges)
    h = mixed(h ^ e.id);
  return h;
}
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
    sum += mixed(mixed(id) ^ value);
    ++count;
  }
};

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

class DigestWriter {
public:
  void number(uint64_t value) {
    hash.addData(reinterpret_cast<const char *>(&value), int(sizeof value));
  }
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
        tlp::DataSet one;
        one.setData(entry.first, entry.second);
        std::ostringstream out;
        tlp::DataSet::write(out, one);
        text(out.str());
      }
    }
    text("end");
  }
  QByteArray result() const {
    return hash.result();
  }

private:
  QCryptographicHash hash{QCryptographicHash::Sha1};
};


// Why the parts of a project would not open again, empty when they would:
// the same bounds and checks as open.
std::string unreadable(const std::string &tlpText, const std::string &dataText,
                       unsigned int nodeCount, unsigned int edgeCount) {
  std::string why;
  if (tlpText.size() > MAX_GRAPH_TEXT)
    return "its graph text is larger than " + std::to_string(MAX_GRAPH_TEXT >> 20) + " MB";
  if (nodeCount > tlpText.size() || edgeCount > tlpText.size())
    return "more nodes or edges than its graph text describes";
  if (!checkTlpText(tlpText, nodeCount, edgeCount, &why))
    return "its graph: " + why;
  if (!checkDataSetText(dataText, &why))
    return "its saved state: " + why;
  return std::string();
}

} // namespace

const char *ProjectFile::extension() {
  return "vvz";
}

QString ProjectFile::fileDialogFilter() {
  return QObject::tr("Velmora Viz project (*.vvz)");
}

namespace {

// Tulip keeps the values a property local to a sub-graph gives to elements
// outside that sub-graph after they are deleted from the document, and its
// writer writes them for an element 4294967295, which its reader refuses:
// those values of no element are left out of the text.
void leaveOutValuesOfNoElement(std::string &text) {
  const std::string nodeValue = "\n(node 4294967295 \"", edgeValue = "\n(edge 4294967295 \"";
  // Property values come before the graph attributes, and the writer
  // escapes the line breaks of their strings: up to the attributes, a line
  // that opens so is such a value.  (Attribute strings keep theirs.)
  const size_t attributes = text.find("\n(graph_attributes ");
  auto next = [&](const std::string &form, size_t from) {
    size_t at = text.find(form, from);
    return at < attributes ? at : std::string::npos;
  };
  if (next(nodeValue, 0) == std::string::npos && next(edgeValue, 0) == std::string::npos)
    return;
  std::string kept;
  kept.reserve(text.size());
  size_t from = 0;
  for (;;) {
    size_t at = std::min(next(nodeValue, from), next(edgeValue, from));
    if (at == std::string::npos)
      break;
    // The value's string, escapes and all, then the form's parenthesis.
    size_t end = at + nodeValue.size();
    while (end < text.size() && text[end] != '"')
      end += text[end] == '\\' ? 2 : 1;
    if (end + 1 >= text.size() || text[end + 1] != ')')
      break; // not a value form: kept as it is
    kept.append(text, from, at - from);
    from = end + 2;
  }
  kept.append(text, from, std::string::npos);
  text.swap(kept);
}

// Rewrites, in the text's attributes of one graph, the values at the given
// positions of one node or edge attribute as naming no element.
void nameNoElement(std::string &text, unsigned int graphId, const std::string &name, bool vector,
                   bool nodes, const std::vector<size_t> &positions) {
  const std::string block = "(graph_attributes " + std::to_string(graphId) + " ";
  size_t at = text.find(block);
  if (at == std::string::npos)
    return;
  const std::string head = std::string("\n(") + (nodes ? "node" : "edge") + (vector ? "s" : "") +
                           " \"" + name + "\" ";
  at = text.find(head, at);
  if (at == std::string::npos)
    return;
  size_t begin = at + head.size(), end = text.find(')', begin);
  if (end == std::string::npos)
    return;
  if (!vector) {
    text.replace(begin, end - begin, "4294967295");
    return;
  }
  // "(a, b, c)": the listed ids, rewritten where they had a stand-in.
  if (text[begin] != '(')
    return;
  std::string list = text.substr(begin + 1, end - begin - 1), rewritten;
  size_t index = 0, from = 0;
  for (;;) {
    size_t comma = list.find(',', from);
    std::string item = list.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
    if (std::find(positions.begin(), positions.end(), index) != positions.end())
      item = (item.size() > 0 && item[0] == ' ' ? " " : "") + std::string("4294967295");
    rewritten += item;
    if (comma == std::string::npos)
      break;
    rewritten += ",";
    from = comma + 1;
    ++index;
  }
  text.replace(begin + 1, end - begin - 1, rewritten);
}

} // namespace

bool ProjectFile::writeTlp(tlp::Graph *root, std::ostream &out) {
  std::string text;
  if (!tlpTextOf(root, text))
    return false;
  out << text;
  return bool(out);
}

bool ProjectFile::tlpTextOf(tlp::Graph *root, std::string &text) {
  if (root == nullptr)
    return false;
  // The node and edge values of the graph attributes: the writer overwrites
  // them with its own numbering, and reads the numbering of an element the
  // graph does not hold (an invalid one, one deleted since) out of bounds.
  // Those are given a stand-in, one of the graph's elements, while it
  // writes; the text then names no element for them, as Tulip's reader
  // reads an invalid element.
  struct Kept {
    tlp::Graph *graph;
    std::string name;
    tlp::DataType *value;
    bool nodes;                     // node values, else edge values
    bool vector;                    // a vector of them, else one
    std::vector<unsigned int> ids;  // the values before the writer
    std::vector<size_t> standIns;   // positions given a stand-in
  };
  const tlp::node anyNode = root->numberOfNodes() > 0 ? root->nodes()[0] : tlp::node();
  const tlp::edge anyEdge = root->numberOfEdges() > 0 ? root->edges()[0] : tlp::edge();
  std::vector<Kept> kept;
  std::vector<std::pair<tlp::Graph *, std::string>> unwritable;
  auto keep = [&](tlp::Graph *graph) {
    for (const std::pair<std::string, tlp::DataType *> &entry : graph->getAttributes().getValues()) {
      const std::string type = entry.second->getTypeName();
      Kept k{graph, entry.first, entry.second, true, false, {}, {}};
      unsigned int *values = nullptr;
      size_t count = 0;
      if (type == typeid(tlp::node).name()) {
        values = &static_cast<tlp::node *>(entry.second->value)->id;
        count = 1;
      } else if (type == typeid(tlp::edge).name()) {
        values = &static_cast<tlp::edge *>(entry.second->value)->id;
        count = 1;
        k.nodes = false;
      } else if (type == typeid(std::vector<tlp::node>).name()) {
        auto &v = *static_cast<std::vector<tlp::node> *>(entry.second->value);
        values = v.empty() ? nullptr : &v[0].id;
        count = v.size();
        k.vector = true;
      } else if (type == typeid(std::vector<tlp::edge>).name()) {
        auto &v = *static_cast<std::vector<tlp::edge> *>(entry.second->value);
        values = v.empty() ? nullptr : &v[0].id;
        count = v.size();
        k.nodes = false;
        k.vector = true;
      } else {
        continue;
      }
      static_assert(sizeof(tlp::node) == sizeof(unsigned int), "an element is its id");
      for (size_t i = 0; i < count; ++i) {
        k.ids.push_back(values[i]);
        const bool held = k.nodes ? root->isElement(tlp::node(values[i]))
                                  : root->isElement(tlp::edge(values[i]));
        if (held)
          continue;
        const unsigned int standIn = k.nodes ? anyNode.id : anyEdge.id;
        if (standIn == UINT_MAX) {
          unwritable.emplace_back(graph, entry.first);
          break;
        }
        values[i] = standIn;
        k.standIns.push_back(i);
      }
      kept.push_back(std::move(k));
    }
  };
  keep(root);
  for (tlp::Graph *graph : root->getDescendantGraphs())
    keep(graph);
  auto giveBack = [&kept]() {
    for (const Kept &k : kept) {
      if (k.ids.empty())
        continue;
      const std::string type = k.value->getTypeName();
      unsigned int *values = nullptr;
      if (type == typeid(tlp::node).name() || type == typeid(tlp::edge).name())
        values = static_cast<unsigned int *>(k.value->value);
      else if (type == typeid(std::vector<tlp::node>).name())
        values = &(*static_cast<std::vector<tlp::node> *>(k.value->value))[0].id;
      else
        values = &(*static_cast<std::vector<tlp::edge> *>(k.value->value))[0].id;
      for (size_t i = 0; i < k.ids.size(); ++i)
        values[i] = k.ids[i];
    }
  };
  if (!unwritable.empty()) {
    // A graph without a node (or an edge) has nothing to stand in.
    giveBack();
    std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " the attribute \""
              << unwritable.front().second << "\" names an element of a graph that has none"
              << std::endl;
    return false;
  }

  tlp::DataSet parameters;
  std::ostringstream out;
  const bool written = tlp::exportGraph(root, out, "TLP Export", parameters);
  giveBack();
  if (!written)
    return false;
  text = out.str();
  for (const Kept &k : kept)
    if (!k.standIns.empty())
      nameNoElement(text, k.graph->getId(), k.name, k.vector, k.nodes, k.standIns);
  leaveOutValuesOfNoElement(text);
  return true;
}

QByteArray ProjectFile::digest(tlp::Graph *root, const tlp::DataSet &controllerData) {
  DigestWriter out;
  if (root != nullptr) {
    std::vector<tlp::Graph *> graphs;
    for (tlp::Graph *g : root->getDescendantGraphs())
      graphs.push_back(g);
    std::sort(graphs.begin(), graphs.end(),
              [](tlp::Graph *a, tlp::Graph *b) { return a->getId() < b->getId(); });
    graphs.insert(graphs.begin(), root);
    for (tlp::Graph *g : graphs) {
      out.number(g->getId());
      out.number(g == root ? UINT64_MAX : g->getSuperGraph()->getId());
      Summary nodes, edges;
      for (tlp::node n : g->nodes())
        nodes.add(n.id, 0);
      for (tlp::edge e : g->edges()) {
        const std::pair<tlp::node, tlp::node> &ends = root->ends(e);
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
        out.text(p->getNodeDefaultStringValue());
        out.text(p->getEdgeDefaultStringValue());
        Summary nodeValues, edgeValues;
        summariseAny(p, root, nodeValues, edgeValues);
        out.summary(nodeValues);
        out.summary(edgeValues);
      }
    }
  }
  out.dataSet(withoutScenes(controllerData));
  return out.result();
}

bool ProjectFile::save(const QString &path, tlp::Graph *root, const std::string &controllerName,
                       const tlp::DataSet &controllerData, QString *errorMessage,
                       QByteArray *digest) {
  const char *function = __PRETTY_FUNCTION__;
  const QString shown = QDir::toNativeSeparators(path);
  auto fail = [&](int line, const QString &text) {
    std::cerr << function << ":" << line << " " << text.toStdString() << std::endl;
    if (errorMessage)
      *errorMessage = text;
    return false;
  };
  if (!root)
    return fail(__LINE__, QObject::tr("There is no document to save."));

  std::string tlpText;
  if (!tlpTextOf(root, tlpText))
    return fail(__LINE__,
                QObject::tr("The graph could not be written (Tulip's TLP writer failed)."));
  std::string dataText;
  {
    std::ostringstream out;
    tlp::DataSet::write(out, withKeys(controllerData, encodedKey));
    dataText = out.str();
  }
  const QVector<quint32> nodeRuns = runsOf(root->nodes());
  const QVector<quint32> edgeRuns = runsOf(root->edges());
  const QByteArray keptValues = keptValuesOf(root);

  // What would not open again is not written: the previous file stays.
  const std::string why =
      unreadable(tlpText, dataText, root->numberOfNodes(), root->numberOfEdges());
  if (!why.empty())
    return fail(__LINE__,
                QObject::tr("The project cannot be saved as \"%1\": it could not be opened again "
                            "(%2). The previous file is kept.")
                    .arg(shown, QString::fromStdString(why)));

  QByteArray payload;
  {
    QDataStream out(&payload, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_5_15);
    out << FORMAT_VERSION << QString::fromStdString(controllerName)
        << QByteArray::fromStdString(dataText) << nodeRuns << edgeRuns << keptValues
        << qCompress(QByteArray::fromRawData(tlpText.data(), int(tlpText.size())));
  }
  QCryptographicHash hash(QCryptographicHash::Sha1);
  hash.addData(MAGIC);
  hash.addData(payload);
  const QByteArray check = hash.result();

  QSaveFile file(path);
  // Unbuffered, each write reaches the system at once and a failure (a full
  // disk) keeps the system's own error text.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
    return fail(__LINE__, QObject::tr("The project cannot be saved as \"%1\": %2.")
                              .arg(shown, file.errorString()));
  if (file.write(MAGIC) != MAGIC.size() || file.write(payload) != payload.size() ||
      file.write(check) != check.size()) {
    QString reason = file.errorString();
    file.cancelWriting();
    return fail(__LINE__,
                QObject::tr("The project cannot be saved as \"%1\": %2.").arg(shown, reason));
  }
  if (!file.commit())
    return fail(__LINE__, QObject::tr("The project cannot be saved as \"%1\": %2.")
                              .arg(shown, file.errorString()));
  if (digest)
    *digest = ProjectFile::digest(root, controllerData);
  return true;
}

bool ProjectFile::open(const QString &path, ProjectContents &contents, QString *errorMessage,
                       tlp::PluginProgress *progress) {
  const char *function = __PRETTY_FUNCTION__;
  auto fail = [&](int line, const QString &text) {
    std::cerr << function << ":" << line << " " << text.toStdString() << std::endl;
    if (errorMessage)
      *errorMessage = text;
    return false;
  };
  auto refuse = [&](int line, const std::string &why) { return fail(line, damaged(path, why)); };
  const QString shown = QDir::toNativeSeparators(path);
  QFileInfo info(path);
  if (!info.exists())
    return fail(__LINE__, QObject::tr("The project \"%1\" does not exist.").arg(shown));
  QFile file(path);
  if (info.isDir() || !file.open(QIODevice::ReadOnly))
    return fail(__LINE__, QObject::tr("The project \"%1\" cannot be read: %2.")
                              .arg(shown, info.isDir() ? QObject::tr("it is a folder")
                                                       : file.errorString()));
  const QByteArray bytes = file.readAll();
  file.close();
  if (!bytes.startsWith(MAGIC))
    return fail(__LINE__, QObject::tr("\"%1\" is not a Velmora Viz project.").arg(shown));
  if (bytes.size() < MAGIC.size() + DIGEST_SIZE)
    return refuse(__LINE__, "it ends before its content");
  const int checkedSize = bytes.size() - DIGEST_SIZE;
  if (QCryptographicHash::hash(QByteArray::fromRawData(bytes.constData(), checkedSize),
                               QCryptographicHash::Sha1) !=
      QByteArray::fromRawData(bytes.constData() + checkedSize, DIGEST_SIZE))
    return refuse(__LINE__, "its integrity check fails");

  const QByteArray payload =
      QByteArray::fromRawData(bytes.constData() + MAGIC.size(), checkedSize - MAGIC.size());
  QDataStream in(payload);
  in.setVersion(QDataStream::Qt_5_15);
  quint32 version = 0;
  in >> version;
  if (in.status() != QDataStream::Ok)
    return refuse(__LINE__, "it ends before its content");
  if (version != FIRST_FORMAT && version != FORMAT_VERSION)
    return fail(__LINE__,
                QObject::tr("The project \"%1\" was written by another version of Velmora Viz "
                            "(format %2); it cannot be opened.")
                    .arg(shown)
                    .arg(version));

  // Every length is checked against the bytes left before anything is
  // allocated for it.
  QString controllerName;
  QByteArray dataText;
  if (!readBounded(in, 1, controllerName) || !readBounded(in, 1, dataText))
    return refuse(__LINE__, "its parts are cut short");
  IdTables ids;
  std::vector<KeptValue> kept;
  bool identity = false;
  quint64 nodeCount = 0, edgeCount = 0;
  QVector<quint32> nodeRuns, edgeRuns;
  if (version == FIRST_FORMAT) {
    QVector<quint32> nodeIds, edgeIds, edgeEnds;
    if (!readBounded(in, 4, nodeIds) || !readBounded(in, 4, edgeIds) ||
        !readBounded(in, 4, edgeEnds) || edgeEnds.size() != 2 * edgeIds.size())
      return refuse(__LINE__, "its id tables are cut short");
    ids.nodeIds.assign(nodeIds.begin(), nodeIds.end());
    ids.edgeIds.assign(edgeIds.begin(), edgeIds.end());
    ids.edgeEnds.assign(edgeEnds.begin(), edgeEnds.end());
    nodeCount = ids.nodeIds.size();
    edgeCount = ids.edgeIds.size();
    identity = isIdentity(ids.nodeIds) && isIdentity(ids.edgeIds);
  } else {
    QByteArray keptBytes;
    if (!readBounded(in, 4, nodeRuns) || !readBounded(in, 4, edgeRuns) ||
        !countRuns(nodeRuns, nodeCount) || !countRuns(edgeRuns, edgeCount))
      return refuse(__LINE__, "its id tables are damaged");
    if (!readBounded(in, 1, keptBytes) || !readKeptValues(keptBytes, kept))
      return refuse(__LINE__, "its strings kept beside the graph text are damaged");
    identity = identityRuns(nodeRuns) && identityRuns(edgeRuns);
  }
  // The compressed graph text closes the payload; it is read where it lies.
  quint32 compressedSize = 0;
  in >> compressedSize;
  const qint64 compressedAt = in.device()->pos();
  if (in.status() != QDataStream::Ok || qint64(compressedSize) != payload.size() - compressedAt)
    return refuse(__LINE__, "its graph text is cut short");

  std::string why;
  if (!checkDataSetText(std::string_view(dataText.constData(), size_t(dataText.size())), &why))
    return refuse(__LINE__, "its saved state: " + why);
  tlp::DataSet controllerData;
  if (!dataText.isEmpty()) {
    std::istringstream dataStream(dataText.toStdString());
    if (!tlp::DataSet::read(dataStream, controllerData))
      return refuse(__LINE__, "its saved state cannot be read");
    if (version != FIRST_FORMAT)
      controllerData = withKeys(controllerData, decodedKey);
  }

  UnpackedText text;
  if (!text.unpack(payload.constData() + compressedAt, compressedSize, why))
    return refuse(__LINE__, why);
  // Tulip's TLP reader trusts its input: only text of the form our writer
  // emits, consistent with the id tables, goes to it.  A graph of ours
  // describes each of its elements in its text.
  if (nodeCount > text.text().size() || edgeCount > text.text().size())
    return refuse(__LINE__, "more nodes or edges than its graph text describes");
  TlpTextFacts facts;
  if (!checkTlpText(text.text(), unsigned(nodeCount), unsigned(edgeCount), &why, &facts))
    return refuse(__LINE__, "its graph: " + why);

  tlp::SimplePluginProgress ownProgress;
  tlp::PluginProgress *reading = progress != nullptr ? progress : &ownProgress;
  tlp::DataSet importParameters;
  importParameters.set("file::filename", text.path());
  std::unique_ptr<tlp::Graph> imported(
      tlp::importGraph("TLP Import", importParameters, reading, nullptr));
  text.release();
  if (!imported)
    return refuse(__LINE__, "Tulip's reader refused its graph: " + reading->getError());
  restoreFileAttribute(imported.get(), facts.rootFileAttribute);

  tlp::Graph *graph = nullptr;
  if (identity) {
    // The writer's numbering is the graph's own: the graph is as read.
    if (imported->numberOfNodes() != nodeCount || imported->numberOfEdges() != edgeCount)
      return refuse(__LINE__, "its id tables do not fit its graph");
    for (size_t i = 0; i < ids.edgeEnds.size(); i += 2) {
      const std::pair<tlp::node, tlp::node> &ends = imported->ends(tlp::edge(unsigned(i / 2)));
      if (ends.first.id != ids.edgeEnds[i] || ends.second.id != ids.edgeEnds[i + 1])
        return refuse(__LINE__, "its id tables do not fit its graph");
    }
    graph = imported.release();
  } else {
    if (version == FORMAT_VERSION) {
      ids.nodeIds = expandRuns(nodeRuns);
      ids.edgeIds = expandRuns(edgeRuns);
      // The original ends are those the text gives, in original ids.
      const std::vector<tlp::edge> &edges = imported->edges();
      if (imported->numberOfNodes() != ids.nodeIds.size() || edges.size() != ids.edgeIds.size())
        return refuse(__LINE__, "its id tables do not fit its graph");
      ids.edgeEnds.reserve(2 * edges.size());
      for (tlp::edge e : edges) {
        const std::pair<tlp::node, tlp::node> &ends = imported->ends(e);
        ids.edgeEnds.push_back(ids.nodeIds[ends.first.id]);
        ids.edgeEnds.push_back(ids.nodeIds[ends.second.id]);
      }
    }
    graph = rebuildWithIds(imported.get(), ids);
    if (!graph)
      return refuse(__LINE__, "its id tables do not fit its graph");
  }
  if (!restoreKeptValues(graph, kept)) {
    delete graph;
    return refuse(__LINE__, "its strings kept beside the graph text name nothing of it");
  }

  contents.graph = graph;
  contents.controllerName = controllerName.toStdString();
  contents.controllerData = controllerData;
  return true;
}

} // namespace vvplatform
