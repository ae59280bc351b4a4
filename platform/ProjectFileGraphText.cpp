#include "ProjectFile.h"
#include "ProjectFileParts.h"

#include <tulip/ExportModule.h>
#include <tulip/Graph.h>

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <iostream>
#include <sstream>

#include <sys/mman.h>
#include <unistd.h>

// The graph's TLP text: written with Tulip's writer as a project holds it,
// and unpacked once when a project is read.
namespace vvplatform {
namespace projectfile {

bool UnpackedText::unpack(const char *data, size_t size, std::string &why) {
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

void UnpackedText::release() {
  if (bytes != nullptr)
    munmap(bytes, length);
  bytes = nullptr;
  length = 0;
  if (fd >= 0)
    ::close(fd);
  fd = -1;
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

// The node and edge values of the graph attributes: Tulip's writer
// overwrites them with its own numbering, and reads the numbering of an
// element the graph does not hold (an invalid one, one deleted since) out of
// bounds.  Those are given a stand-in, one of the graph's elements, while it
// writes; the text then names no element for them, as Tulip's reader reads
// an invalid element.  Every value is given back afterwards.
class AttributeStandIns {
public:
  explicit AttributeStandIns(tlp::Graph *root)
      : root(root), anyNode(root->numberOfNodes() > 0 ? root->nodes()[0] : tlp::node()),
        anyEdge(root->numberOfEdges() > 0 ? root->edges()[0] : tlp::edge()) {
    take(root);
    for (tlp::Graph *graph : root->getDescendantGraphs())
      take(graph);
  }
  AttributeStandIns(const AttributeStandIns &) = delete;
  AttributeStandIns &operator=(const AttributeStandIns &) = delete;
  ~AttributeStandIns() {
    giveBack();
  }

  // The first attribute naming an element of a graph that has none of that
  // kind (nothing can stand in for it), empty when there is none.
  const std::string &unwritable() const {
    return unwritableName;
  }

  // Gives the attributes their values back.
  void giveBack() {
    for (const Kept &k : kept) {
      unsigned int *values = idsOf(k.value, nullptr, nullptr);
      for (size_t i = 0; i < k.ids.size(); ++i)
        values[i] = k.ids[i];
    }
    kept.clear();
  }

  // Rewrites, in the text, the values given a stand-in as naming no element.
  void nameNoElementIn(std::string &text) const {
    for (const Kept &k : kept)
      if (!k.standIns.empty())
        nameNoElement(text, k.graph->getId(), k.name, k.vector, k.nodes, k.standIns);
  }

private:
  struct Kept {
    tlp::Graph *graph;
    std::string name;
    tlp::DataType *value;
    bool nodes;                    // node values, else edge values
    bool vector;                   // a vector of them, else one
    std::vector<unsigned int> ids; // the values before the writer
    std::vector<size_t> standIns;  // positions given a stand-in
  };

  // The ids a node or edge attribute holds, in place, with their count;
  // null for an attribute of another type or an empty vector.
  static unsigned int *idsOf(tlp::DataType *value, size_t *count, Kept *k) {
    static_assert(sizeof(tlp::node) == sizeof(unsigned int), "an element is its id");
    const std::string type = value->getTypeName();
    size_t n = 1;
    unsigned int *ids = nullptr;
    bool nodes = true, vector = false;
    if (type == typeid(tlp::node).name()) {
      ids = &static_cast<tlp::node *>(value->value)->id;
    } else if (type == typeid(tlp::edge).name()) {
      ids = &static_cast<tlp::edge *>(value->value)->id;
      nodes = false;
    } else if (type == typeid(std::vector<tlp::node>).name()) {
      auto &v = *static_cast<std::vector<tlp::node> *>(value->value);
      ids = v.empty() ? nullptr : &v[0].id;
      n = v.size();
      vector = true;
    } else if (type == typeid(std::vector<tlp::edge>).name()) {
      auto &v = *static_cast<std::vector<tlp::edge> *>(value->value);
      ids = v.empty() ? nullptr : &v[0].id;
      n = v.size();
      nodes = false;
      vector = true;
    } else {
      n = 0;
    }
    if (count != nullptr)
      *count = n;
    if (k != nullptr) {
      k->nodes = nodes;
      k->vector = vector;
    }
    return ids;
  }

  void take(tlp::Graph *graph) {
    for (const std::pair<std::string, tlp::DataType *> &entry : graph->getAttributes().getValues()) {
      Kept k{graph, entry.first, entry.second, true, false, {}, {}};
      size_t count = 0;
      unsigned int *values = idsOf(entry.second, &count, &k);
      if (values == nullptr)
        continue;
      for (size_t i = 0; i < count; ++i) {
        k.ids.push_back(values[i]);
        const bool held = k.nodes ? root->isElement(tlp::node(values[i]))
                                  : root->isElement(tlp::edge(values[i]));
        if (held)
          continue;
        const unsigned int standIn = k.nodes ? anyNode.id : anyEdge.id;
        if (standIn == UINT_MAX) {
          if (unwritableName.empty())
            unwritableName = entry.first;
          break;
        }
        values[i] = standIn;
        k.standIns.push_back(i);
      }
      kept.push_back(std::move(k));
    }
  }

  tlp::Graph *root;
  const tlp::node anyNode;
  const tlp::edge anyEdge;
  std::vector<Kept> kept;
  std::string unwritableName;
};

} // namespace

bool tlpTextOf(tlp::Graph *root, std::string &text) {
  if (root == nullptr)
    return false;
  AttributeStandIns standIns(root);
  if (!standIns.unwritable().empty()) {
    std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " the attribute \""
              << standIns.unwritable() << "\" names an element of a graph that has none"
              << std::endl;
    return false;
  }
  tlp::DataSet parameters;
  std::ostringstream out;
  const bool written = tlp::exportGraph(root, out, "TLP Export", parameters);
  // The positions given a stand-in are known before the values come back.
  std::string result = written ? out.str() : std::string();
  standIns.nameNoElementIn(result);
  standIns.giveBack();
  if (!written)
    return false;
  leaveOutValuesOfNoElement(result);
  text.swap(result);
  return true;
}

} // namespace projectfile

bool ProjectFile::writeTlp(tlp::Graph *root, std::ostream &out) {
  std::string text;
  if (!projectfile::tlpTextOf(root, text))
    return false;
  out << text;
  return bool(out);
}

} // namespace vvplatform
