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
#include <tulip/GraphAbstract.h>
#include <tulip/GraphProperty.h>
#include <tulip/PropertyInterface.h>

#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <unordered_map>

namespace vvplatform {

namespace {

const QByteArray MAGIC("VelmoraVizProject\n");
const quint32 FORMAT_VERSION = 1;
const int DIGEST_SIZE = 20; // SHA-1

struct IdTables {
  QVector<quint32> nodeIds;   // original id of the i-th node of the TLP text
  QVector<quint32> edgeIds;   // original id of the i-th edge of the TLP text
  QVector<quint32> edgeEnds;  // original source and target of each edge, in pairs
};

// The graph text may not unpack to more than this many bytes, nor to more
// than zlib's best ratio (about 1:1032) allows for its compressed size.
const quint64 MAX_GRAPH_TEXT = 512u << 20;
const quint64 MAX_COMPRESSION_RATIO = 1100;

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

// qUncompress of data whose announced size is plausible; an empty result
// otherwise.
QByteArray uncompressBounded(const QByteArray &compressed) {
  if (compressed.size() < 4)
    return QByteArray();
  quint64 announced = qFromBigEndian<quint32>(compressed.constData());
  if (announced > MAX_GRAPH_TEXT || announced > quint64(compressed.size()) * MAX_COMPRESSION_RATIO)
    return QByteArray();
  return qUncompress(compressed);
}

QString damaged(const QString &path) {
  return QObject::tr("The project \"%1\" is damaged or incomplete (it may have been truncated); "
                     "it cannot be opened.")
      .arg(QDir::toNativeSeparators(path));
}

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

void copyAttributes(tlp::Graph *source, tlp::Graph *target,
                    const std::vector<tlp::node> &nodeMap, const std::vector<tlp::edge> &edgeMap) {
  const tlp::DataSet &attributes = source->getAttributes();
  for (const std::pair<std::string, tlp::DataType *> &entry : attributes.getValues()) {
    const std::string &type = entry.second->getTypeName();
    if (type == typeid(tlp::node).name()) {
      tlp::node n = *static_cast<tlp::node *>(entry.second->value);
      target->setAttribute(entry.first, n.id < nodeMap.size() ? nodeMap[n.id] : tlp::node());
    } else if (type == typeid(tlp::edge).name()) {
      tlp::edge e = *static_cast<tlp::edge *>(entry.second->value);
      target->setAttribute(entry.first, e.id < edgeMap.size() ? edgeMap[e.id] : tlp::edge());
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
  if (importedNodes.size() != size_t(ids.nodeIds.size()) ||
      importedEdges.size() != size_t(ids.edgeIds.size()) ||
      ids.edgeEnds.size() != 2 * ids.edgeIds.size())
    return nullptr;

  // Node i of the TLP text is the i-th node Tulip's reader made.
  quint64 nodeBound = 0, edgeBound = 0;
  for (quint32 id : ids.nodeIds)
    nodeBound = std::max(nodeBound, quint64(id) + 1);
  for (quint32 id : ids.edgeIds)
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
  for (int i = 0; i < ids.nodeIds.size(); ++i) {
    quint32 original = ids.nodeIds[i];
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
  for (int i = 0; i < ids.edgeIds.size(); ++i) {
    if (edgeIndex[ids.edgeIds[i]] != -1)
      return nullptr;
    edgeIndex[ids.edgeIds[i]] = i;
  }
  tlp::node anyNode = ids.nodeIds.isEmpty() ? tlp::node() : tlp::node(ids.nodeIds[0]);
  std::vector<tlp::edge> edgeMap;
  std::vector<tlp::edge> fillers;
  for (unsigned int id = 0; id < edgeCount; ++id) {
    int i = edgeIndex[id];
    tlp::edge e;
    if (i >= 0) {
      quint32 src = ids.edgeEnds[2 * i], tgt = ids.edgeEnds[2 * i + 1];
      tlp::edge importedEdge = importedEdges[i];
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

} // namespace

const char *ProjectFile::extension() {
  return "vvz";
}

QString ProjectFile::fileDialogFilter() {
  return QObject::tr("Velmora Viz project (*.vvz)");
}

bool ProjectFile::save(const QString &path, tlp::Graph *root, const std::string &controllerName,
                       const tlp::DataSet &controllerData, QString *errorMessage) {
  const char *function = __PRETTY_FUNCTION__;
  auto fail = [&](int line, const QString &text) {
    std::cerr << function << ":" << line << " " << text.toStdString() << std::endl;
    if (errorMessage)
      *errorMessage = text;
    return false;
  };
  if (!root)
    return fail(__LINE__, QObject::tr("There is no document to save."));

  std::ostringstream tlpText;
  tlp::DataSet exportParameters;
  if (!tlp::exportGraph(root, tlpText, "TLP Export", exportParameters))
    return fail(__LINE__, QObject::tr("The graph could not be written (Tulip's TLP writer failed)."));

  IdTables ids;
  for (tlp::node n : root->nodes())
    ids.nodeIds << n.id;
  for (tlp::edge e : root->edges()) {
    ids.edgeIds << e.id;
    const std::pair<tlp::node, tlp::node> &ends = root->ends(e);
    ids.edgeEnds << ends.first.id << ends.second.id;
  }
  std::ostringstream dataText;
  tlp::DataSet::write(dataText, controllerData);

  QByteArray payload;
  {
    QDataStream out(&payload, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_5_15);
    out << FORMAT_VERSION << QString::fromStdString(controllerName)
        << QByteArray::fromStdString(dataText.str()) << ids.nodeIds << ids.edgeIds
        << ids.edgeEnds << qCompress(QByteArray::fromStdString(tlpText.str()));
  }
  QByteArray digest = QCryptographicHash::hash(MAGIC + payload, QCryptographicHash::Sha1);

  QSaveFile file(path);
  // Unbuffered, each write reaches the system at once and a failure (a full
  // disk) keeps the system's own error text.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
    return fail(__LINE__, QObject::tr("The project cannot be saved as \"%1\": %2.")
                    .arg(QDir::toNativeSeparators(path), file.errorString()));
  if (file.write(MAGIC) != MAGIC.size() || file.write(payload) != payload.size() ||
      file.write(digest) != digest.size()) {
    QString reason = file.errorString();
    file.cancelWriting();
    return fail(__LINE__, QObject::tr("The project cannot be saved as \"%1\": %2.")
                    .arg(QDir::toNativeSeparators(path), reason));
  }
  if (!file.commit())
    return fail(__LINE__, QObject::tr("The project cannot be saved as \"%1\": %2.")
                    .arg(QDir::toNativeSeparators(path), file.errorString()));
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
  QString shown = QDir::toNativeSeparators(path);
  QFileInfo info(path);
  if (!info.exists())
    return fail(__LINE__, QObject::tr("The project \"%1\" does not exist.").arg(shown));
  QFile file(path);
  if (info.isDir() || !file.open(QIODevice::ReadOnly))
    return fail(__LINE__, QObject::tr("The project \"%1\" cannot be read: %2.")
                    .arg(shown, info.isDir() ? QObject::tr("it is a folder") : file.errorString()));
  QByteArray bytes = file.readAll();
  if (!bytes.startsWith(MAGIC))
    return fail(__LINE__, QObject::tr("\"%1\" is not a Velmora Viz project.").arg(shown));
  if (bytes.size() < MAGIC.size() + DIGEST_SIZE)
    return fail(__LINE__, damaged(path));
  QByteArray digest = bytes.right(DIGEST_SIZE);
  bytes.chop(DIGEST_SIZE);
  if (QCryptographicHash::hash(bytes, QCryptographicHash::Sha1) != digest)
    return fail(__LINE__, damaged(path));

  QByteArray payload = bytes.mid(MAGIC.size());
  QDataStream in(payload);
  in.setVersion(QDataStream::Qt_5_15);
  quint32 version = 0;
  in >> version;
  if (in.status() != QDataStream::Ok)
    return fail(__LINE__, damaged(path));
  if (version != FORMAT_VERSION)
    return fail(__LINE__, QObject::tr("The project \"%1\" was written by another version of Velmora Viz "
                            "(format %2); it cannot be opened.")
                    .arg(shown)
                    .arg(version));
  QString controllerName;
  QByteArray dataText, compressedGraph;
  IdTables ids;
  // Every length is checked against the bytes left before anything is
  // allocated for it.
  if (!readBounded(in, 1, controllerName) || !readBounded(in, 1, dataText) ||
      !readBounded(in, 4, ids.nodeIds) || !readBounded(in, 4, ids.edgeIds) ||
      !readBounded(in, 4, ids.edgeEnds) || !readBounded(in, 1, compressedGraph) || !in.atEnd())
    return fail(__LINE__, damaged(path));

  tlp::DataSet controllerData;
  std::istringstream dataStream(dataText.toStdString());
  if (!dataText.isEmpty() && !tlp::DataSet::read(dataStream, controllerData))
    return fail(__LINE__, damaged(path));

  QByteArray graphText = uncompressBounded(compressedGraph);
  if (graphText.isEmpty())
    return fail(__LINE__, damaged(path));
  // Tulip's TLP reader trusts its input: only text of the form our writer
  // emits, consistent with the id tables, goes to it.
  std::string tlpText = graphText.toStdString();
  graphText.clear();
  std::string why;
  if (!checkTlpText(tlpText, unsigned(ids.nodeIds.size()), unsigned(ids.edgeIds.size()), &why)) {
    std::cerr << function << ":" << __LINE__ << " graph text refused: " << why << std::endl;
    return fail(__LINE__, damaged(path));
  }
  tlp::DataSet importParameters;
  importParameters.set("file::data", tlpText);
  std::unique_ptr<tlp::Graph> imported(
      tlp::importGraph("TLP Import", importParameters, progress, nullptr));
  if (!imported)
    return fail(__LINE__, damaged(path));
  tlp::Graph *graph = rebuildWithIds(imported.get(), ids);
  if (!graph)
    return fail(__LINE__, damaged(path));

  contents.graph = graph;
  contents.controllerName = controllerName.toStdString();
  contents.controllerData = controllerData;
  return true;
}

} // namespace vvplatform
