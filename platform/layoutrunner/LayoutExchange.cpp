/*
 * Carries one layout run between two processes: the parameters become plain data that a file can
 * hold and come back as live values, and the positions travel as a small binary file. Property
 * pointers mean nothing in another process, so writeRequest replaces each by a type number and a
 * name, and readRequest looks the name up in the graph it is given. That graph must therefore be
 * loaded first, while readRequestHead works without it. runLayoutPlugin then runs the plug-in on
 * the decoded parameters, and positionsOf with writePositions carries the outcome back.
 */
#include "LayoutExchange.h"

#include <tulip/BooleanProperty.h>
#include <tulip/ColorProperty.h>
#include <tulip/DoubleProperty.h>
#include <tulip/Graph.h>
#include <tulip/IntegerProperty.h>
#include <tulip/LayoutProperty.h>
#include <tulip/PluginLister.h>
#include <tulip/PluginProgress.h>
#include <tulip/PropertyAlgorithm.h>
#include <tulip/SizeProperty.h>
#include <tulip/StringCollection.h>
#include <tulip/StringProperty.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <typeinfo>

namespace vvplatform {
namespace layoutexchange {

const char *const GRAPH_FILE = "graph.tlpb";
const char *const REQUEST_FILE = "request";
const char *const POSITIONS_FILE = "positions";
const char *const REACHED_FILE = "reached";

namespace {

// Each parameter is written as an entry of its own, numbered, holding its
// key and kind as values: Tulip writes a key as it stands, while it quotes
// the strings it writes.
const char *const VALUE = "value";
const char *const PROPERTY = "property";
const char *const CHOICE = "choice";

// The property pointer types a parameter may hold, in the order their
// written form numbers them.
template <typename T>
bool isPointerTo(const std::string &typeName) {
  // An exact match of the stored pointer type: a parameter declared as a PropertyInterface pointer
  // is not taken for a LayoutProperty one, or the reverse.
  return typeName == typeid(T *).name();
}

template <typename T>
tlp::PropertyInterface *getPointer(const tlp::DataSet &parameters, const std::string &key) {
  // Read with the very type it was stored under, then handed out as the common base. It stays null
  // when the key is absent.
  T *property = nullptr;
  parameters.get(key, property);
  return property;
}

template <typename T>
void setPointer(tlp::DataSet &parameters, const std::string &key, tlp::PropertyInterface *p) {
  // A property of another class than T turns into a null pointer here, stored under the type T.
  parameters.set(key, dynamic_cast<T *>(p));
}

// One row of functions per pointer type, so that a type known only at run time, as a name or a
// number, still reaches the matching template code.
struct PointerType {
  bool (*is)(const std::string &);
  tlp::PropertyInterface *(*get)(const tlp::DataSet &, const std::string &);
  void (*set)(tlp::DataSet &, const std::string &, tlp::PropertyInterface *);
};

template <typename T>
PointerType pointerTypeOf() {
  return {isPointerTo<T>, getPointer<T>, setPointer<T>};
}

// The index in this table is what the request file stores, for example 2 for a LayoutProperty
// pointer and 8 for a StringProperty one. The writing and the reading program must agree on the
// order.
const PointerType POINTER_TYPES[] = {
    pointerTypeOf<tlp::PropertyInterface>(), pointerTypeOf<tlp::NumericProperty>(),
    pointerTypeOf<tlp::LayoutProperty>(),    pointerTypeOf<tlp::SizeProperty>(),
    pointerTypeOf<tlp::DoubleProperty>(),    pointerTypeOf<tlp::IntegerProperty>(),
    pointerTypeOf<tlp::BooleanProperty>(),   pointerTypeOf<tlp::ColorProperty>(),
    pointerTypeOf<tlp::StringProperty>()};
constexpr int POINTER_TYPE_COUNT = sizeof(POINTER_TYPES) / sizeof(POINTER_TYPES[0]);

// Gives the index into POINTER_TYPES, or -1 for a type that is no property pointer. Callers test
// the sign before they use it as an index.
int pointerType(const std::string &typeName) {
  for (int i = 0; i < POINTER_TYPE_COUNT; ++i)
    if (POINTER_TYPES[i].is(typeName))
      return i;
  return -1;
}

// Fills written with entries named "0", "1" and so on, one per parameter. On failure written may
// already hold the entries before the refused one.
bool encodeParameters(const tlp::DataSet &parameters, tlp::DataSet &written, std::string &error) {
  std::vector<std::string> keys;
  for (const std::pair<std::string, tlp::DataType *> &entry : parameters.getValues())
    keys.push_back(entry.first);
  int count = 0;
  for (const std::string &key : keys) {
    // This pointer is not carried over: runLayoutPlugin sets "result" itself, from the property
    // that the request names separately.
    if (key == "result")
      continue;
    const std::string typeName = parameters.getTypeName(key);
    const int type = pointerType(typeName);
    tlp::DataSet entry;
    entry.set("key", key);
    if (type >= 0) {
      tlp::PropertyInterface *property = POINTER_TYPES[type].get(parameters, key);
      // An empty name is the written form of a null pointer, so a property without a name would
      // come back as no property at all.
      if (property != nullptr && property->getName().empty()) {
        error = "the parameter \"" + key + "\" names a property without a name";
        return false;
      }
      entry.set("kind", std::string(PROPERTY));
      entry.set("type", type);
      entry.set("name", property != nullptr ? property->getName() : std::string());
    } else if (typeName == typeid(tlp::StringCollection).name()) {
      // Tested before the general serializer case, so a choice is always spelled out: its items
      // under "0", "1" and so on, beside the current index and their count.
      tlp::StringCollection choice;
      parameters.get(key, choice);
      entry.set("kind", std::string(CHOICE));
      entry.set("current", choice.getCurrent());
      entry.set("count", static_cast<int>(choice.size()));
      for (size_t i = 0; i < choice.size(); ++i)
        entry.set(std::to_string(i), choice.at(i));
    } else if (tlp::DataSet::typenameToSerializer(typeName) != nullptr) {
      // Handled without knowing its C++ type. The unique_ptr frees the object once the entry has
      // been filled.
      std::unique_ptr<tlp::DataType> data(parameters.getData(key));
      entry.set("kind", std::string(VALUE));
      entry.setData("value", data.get());
    } else {
      error = "the parameter \"" + key + "\" has a value of a type that cannot be written";
      return false;
    }
    // Counts only what is written, so the numbers have no gap: the keys "a", "result", "b" give
    // the entries "0" and "1". decodeParameters relies on this when it counts up to the size.
    written.set(std::to_string(count++), entry);
  }
  return true;
}

// The reverse of encodeParameters. It stops at the first bad entry, and parameters then keeps
// those decoded before it.
bool decodeParameters(const tlp::DataSet &written, tlp::Graph *graph, tlp::DataSet &parameters,
                      std::string &error) {
  for (int i = 0; i < static_cast<int>(written.size()); ++i) {
    tlp::DataSet entry;
    std::string key, kind;
    if (!written.get(std::to_string(i), entry) || !entry.get("key", key) ||
        !entry.get("kind", kind)) {
      error = "the request's parameter " + std::to_string(i) + " is damaged";
      return false;
    }
    if (kind == VALUE) {
      std::unique_ptr<tlp::DataType> data(entry.getData("value"));
      if (data == nullptr) {
        error = "the request gives no value to the parameter \"" + key + "\"";
        return false;
      }
      parameters.setData(key, data.get());
    } else if (kind == PROPERTY) {
      int type = -1;
      std::string name;
      entry.get("type", type);
      entry.get("name", name);
      // The number comes from a file and is about to index the table, so it is checked against
      // both ends. A missing number stays -1 and is refused too.
      if (type < 0 || type >= POINTER_TYPE_COUNT) {
        error = "the request names a property of no known type for \"" + key + "\"";
        return false;
      }
      tlp::PropertyInterface *property = nullptr;
      // With an empty name the parameter is still set, as a null pointer of its type.
      if (!name.empty()) {
        if (!graph->existProperty(name)) {
          error = "the graph has no property \"" + name + "\"";
          return false;
        }
        property = graph->getProperty(name);
      }
      POINTER_TYPES[type].set(parameters, key, property);
    } else if (kind == CHOICE) {
      int current = 0, count = 0;
      entry.get("current", current);
      entry.get("count", count);
      // An entry holds its items and four more values (key, kind, current, count), so three items
      // make a size of 7. A count above the size cannot be true and is refused before the loop
      // runs on it.
      if (count < 0 || count > static_cast<int>(entry.size())) {
        error = "the request's choice \"" + key + "\" is damaged";
        return false;
      }
      std::vector<std::string> items;
      for (int item = 0; item < count; ++item) {
        std::string text;
        entry.get(std::to_string(item), text);
        items.push_back(text);
      }
      parameters.set(key, tlp::StringCollection(items, current));
    } else {
      error = "the request's parameter \"" + key + "\" is of no known kind";
      return false;
    }
  }
  return true;
}

// Leaves the parameters out, since encoding them can fail; writeRequest adds them.
tlp::DataSet requestData(const Request &request) {
  tlp::DataSet data;
  data.set("algorithm", request.algorithm);
  data.set("result", request.result);
  data.set("library", request.library);
  return data;
}

bool readData(const std::string &path, tlp::DataSet &data, std::string &error) {
  std::ifstream in(path, std::ios::binary);
  if (!in || !tlp::DataSet::read(in, data)) {
    error = "cannot read the request " + path;
    return false;
  }
  return true;
}

// A value missing from the data leaves its field of the request as it was.
void readHead(const tlp::DataSet &data, Request &request) {
  data.get("algorithm", request.algorithm);
  data.get("result", request.result);
  data.get("library", request.library);
}

// Writes the bytes as they lie in memory, so T must be a plain value and the reader must share its
// size and byte order.
template <typename T>
void put(std::ostream &out, const T &value) {
  out.write(reinterpret_cast<const char *>(&value), sizeof(T));
}

template <typename T>
bool take(std::istream &in, T &value) {
  return static_cast<bool>(in.read(reinterpret_cast<char *>(&value), sizeof(T)));
}

// A 64-bit count, then the raw coordinates. Two coordinates of three floats take 8 + 24 = 32
// bytes.
void putCoords(std::ostream &out, const std::vector<tlp::Coord> &coords) {
  put<uint64_t>(out, coords.size());
  if (!coords.empty())
    out.write(reinterpret_cast<const char *>(coords.data()), coords.size() * sizeof(tlp::Coord));
}

// The limit is tested before the resize, so that a damaged count cannot ask for a huge block of
// memory.
bool takeCoords(std::istream &in, std::vector<tlp::Coord> &coords, uint64_t limit) {
  uint64_t count = 0;
  if (!take(in, count) || count > limit)
    return false;
  coords.resize(count);
  return count == 0 ||
         static_cast<bool>(in.read(reinterpret_cast<char *>(coords.data()),
                                   count * sizeof(tlp::Coord)));
}

// A positions file begins so, then holds its own byte count as a check.
const uint32_t POSITIONS_MAGIC = 0x56564c50; // "VVLP"

} // namespace

// Entry i belongs to nodes[i] or edges[i]. Elements a plug-in adds to the graph stay out as long
// as the caller passes lists taken before the run.
Positions positionsOf(const std::vector<tlp::node> &nodes, const std::vector<tlp::edge> &edges,
                      const tlp::LayoutProperty *layout) {
  Positions positions;
  positions.nodes.reserve(nodes.size());
  for (tlp::node n : nodes)
    positions.nodes.push_back(layout->getNodeValue(n));
  positions.edges.reserve(edges.size());
  for (tlp::edge e : edges)
    positions.edges.push_back(layout->getEdgeValue(e));
  return positions;
}

bool writePositions(const std::string &path, const Positions &positions) {
  const std::string part = path + ".part";
  {
    // The inner block closes the stream before the file is renamed.
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    if (!out)
      return false;
    put(out, POSITIONS_MAGIC);
    putCoords(out, positions.nodes);
    put<uint64_t>(out, positions.edges.size());
    for (const std::vector<tlp::Coord> &bends : positions.edges)
      putCoords(out, bends);
    // A failed write leaves its mark on the stream, so this one test covers all the writes above.
    // On failure the file at path is untouched.
    if (!out.flush())
      return false;
  }
  return std::rename(part.c_str(), path.c_str()) == 0;
}

// Opened at its end, so that tellg gives the file's size. When it returns false, positions may be
// partly filled.
bool readPositions(const std::string &path, Positions &positions) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in)
    return false;
  // No count may claim more coordinates than the file holds.
  const uint64_t size = static_cast<uint64_t>(in.tellg());
  const uint64_t limit = size / sizeof(tlp::Coord);
  in.seekg(0);
  uint32_t magic = 0;
  uint64_t edges = 0;
  // Each edge takes at least its own 8-byte count, so an 80-byte file can hold no more than 10
  // edges.
  if (!take(in, magic) || magic != POSITIONS_MAGIC || !takeCoords(in, positions.nodes, limit) ||
      !take(in, edges) || edges > size / sizeof(uint64_t))
    return false;
  positions.edges.assign(edges, std::vector<tlp::Coord>());
  for (std::vector<tlp::Coord> &bends : positions.edges)
    if (!takeCoords(in, bends, limit))
      return false;
  return true;
}

bool writeRequest(const std::string &path, const Request &request, std::string &error) {
  tlp::DataSet data = requestData(request);
  tlp::DataSet parameters;
  // Encoded before the file is opened: a refused parameter leaves an existing request as it was.
  if (!encodeParameters(request.parameters, parameters, error))
    return false;
  data.set("parameters", parameters);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  tlp::DataSet::write(out, data);
  // Also catches a file that could not be opened, since the stream is then already in a failed
  // state.
  if (!out.flush()) {
    error = "cannot write the request " + path;
    return false;
  }
  return true;
}

bool readRequestHead(const std::string &path, Request &request, std::string &error) {
  tlp::DataSet data;
  if (!readData(path, data, error))
    return false;
  readHead(data, request);
  return true;
}

bool readRequest(const std::string &path, tlp::Graph *graph, Request &request,
                 std::string &error) {
  tlp::DataSet data;
  if (!readData(path, data, error))
    return false;
  readHead(data, request);
  tlp::DataSet written;
  data.get("parameters", written);
  request.parameters = tlp::DataSet();
  // The decoded pointers belong to graph, so the request's parameters are usable only while it
  // lives.
  return decodeParameters(written, graph, request.parameters, error);
}

bool runLayoutPlugin(tlp::Graph *graph, const std::string &algorithm, tlp::LayoutProperty *result,
                     tlp::DataSet &parameters, tlp::PluginProgress *progress, std::string &error) {
  if (graph->isEmpty()) {
    error = "The graph is empty";
    return false;
  }
  tlp::AlgorithmContext context(graph, &parameters, progress);
  // Must be set before the plug-in is made, because Tulip's property algorithms look "result" up
  // in their constructor. The context holds a pointer to parameters and so sees it.
  parameters.set<tlp::PropertyInterface *>("result", result);
  std::unique_ptr<tlp::Plugin> made(tlp::PluginLister::getPluginObject(algorithm, &context));
  // Null both for an unknown name and for a plug-in of another kind. The object stays owned by
  // made.
  tlp::PropertyAlgorithm *plugin = dynamic_cast<tlp::PropertyAlgorithm *>(made.get());
  if (plugin == nullptr) {
    error = algorithm + " - No algorithm available with this name";
    return false;
  }
  // A refusal by check fills error directly, while a failed run leaves its message in progress.
  bool done = plugin->check(error);
  if (done) {
    done = plugin->run();
    if (!done && progress != nullptr)
      error = progress->getError();
  }
  return done;
}

bool isPropertyPointer(const std::string &typeName) {
  return pointerType(typeName) >= 0;
}

tlp::PropertyInterface *propertyPointer(const tlp::DataSet &parameters, const std::string &key) {
  const int type = pointerType(parameters.getTypeName(key));
  return type >= 0 ? POINTER_TYPES[type].get(parameters, key) : nullptr;
}

void setPropertyPointer(tlp::DataSet &parameters, const std::string &key,
                        tlp::PropertyInterface *property) {
  // The type comes from the value already stored, so the key must hold a property pointer;
  // otherwise nothing changes.
  const int type = pointerType(parameters.getTypeName(key));
  if (type >= 0)
    POINTER_TYPES[type].set(parameters, key, property);
}

// The backslash is doubled too, so that a backslash followed by the letter n in the text is not
// read back as a line break.
std::string escapeLine(const std::string &text) {
  std::string line;
  line.reserve(text.size());
  for (char c : text) {
    if (c == '\\')
      line += "\\\\";
    else if (c == '\n')
      line += "\\n";
    else if (c == '\r')
      line += "\\r";
    else
      line += c;
  }
  return line;
}

std::string unescapeLine(const std::string &line) {
  std::string text;
  text.reserve(line.size());
  for (size_t i = 0; i < line.size(); ++i) {
    // Consumes both characters of a pair at once: two backslashes and an n give one backslash and
    // an n. A lone backslash at the end is kept.
    if (line[i] == '\\' && i + 1 < line.size()) {
      ++i;
      text += line[i] == 'n' ? '\n' : line[i] == 'r' ? '\r' : line[i];
    } else {
      text += line[i];
    }
  }
  return text;
}

} // namespace layoutexchange
} // namespace vvplatform
