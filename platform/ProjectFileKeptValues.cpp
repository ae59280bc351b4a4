/*
 * Saves and restores the string values that would not survive the TLP text. keptValuesOf() walks
 * the root and its descendants, gathers such values from local string properties and attributes as
 * KeptValue entries, and packs them into one byte block. readKeptValues() checks and unpacks that
 * block, and restoreKeptValues() writes the entries over what the text gave. Entries name graphs,
 * nodes and edges by id, so the graph must have its original ids back before they are restored.
 */
#include "ProjectFileParts.h"

#include <tulip/Graph.h>
#include <tulip/StringProperty.h>

// The strings Tulip's TLP text cannot carry, kept beside it in the project.
namespace vvplatform {
namespace projectfile {

namespace {

// The explicit length 3 puts the NUL in the searched set; built from the literal alone, the string
// would stop before it. A NUL matters here for strings inside vectors.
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

// Sizes are passed along both here and in fromBytes(), so a NUL inside a string does not end it.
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

// Handles both property types: `vector` is stored in each entry and also selects the stricter
// character test for plain strings. The tests on Value are made at compile time because each
// branch compiles for just one of the two types.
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
  // A default is kept once, with element 0 as a filler, rather than once for each element that has
  // it.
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

// Looks at local properties alone, so an inherited property is kept once, by the graph that owns
// it.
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
      // For attributes a NUL is the sole reason to keep a string; tabs and carriage returns are
      // left to the text.
      if (value.find('\0') == std::string::npos)
        continue;
      k.strings << QByteArray(value.data(), int(value.size()));
    } else if (type == typeid(std::vector<std::string>).name()) {
      const auto &values = *static_cast<std::vector<std::string> *>(entry.second->value);
      // One cut string is enough to keep the whole vector, since restoring replaces the attribute
      // as a whole.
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

// A new default for every element of the property, the other values kept.
template <typename Property, typename Value>
void setDefaults(Property *property, bool nodes, const Value &value) {
  // Setting the value of all nodes also overwrites those that had their own, so these are copied
  // first and put back. With default "a", node 3 at "b" and new default "c", node 3 ends at "b"
  // and the others at "c". Edges work the same way.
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

} // namespace

QByteArray keptValuesOf(tlp::Graph *root) {
  std::vector<KeptValue> kept;
  keepGraph(root, kept);
  for (tlp::Graph *graph : root->getDescendantGraphs())
    keepGraph(graph, kept);
  // An empty array means that nothing is kept, and readKeptValues() accepts it as such.
  if (kept.empty())
    return QByteArray();
  QByteArray bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  // The stream version is pinned so that the bytes do not change with the Qt in use; the reader
  // must set the same one and take the fields in the same order.
  out.setVersion(QDataStream::Qt_5_15);
  out << quint32(kept.size());
  for (const KeptValue &k : kept)
    out << k.kind << quint8(k.vector) << k.graph << k.name << k.element << k.strings;
  return bytes;
}

// On false, `kept` may already hold the entries read before the bad one.
bool readKeptValues(const QByteArray &bytes, std::vector<KeptValue> &kept) {
  if (bytes.isEmpty())
    return true;
  QDataStream in(bytes);
  in.setVersion(QDataStream::Qt_5_15);
  quint32 count = 0;
  in >> count;
  // Refuses an impossible count before the loop starts: 10 entries in a block of 100 bytes fail,
  // as 140 exceeds 100. The product is taken in 64 bits, so it cannot overflow.
  if (in.status() != QDataStream::Ok || quint64(count) * 14 > quint64(bytes.size()))
    return false;
  for (quint32 i = 0; i < count; ++i) {
    KeptValue k;
    quint8 vector = 0;
    in >> k.kind >> vector >> k.graph;
    // A kind numbered above Attribute is refused, so Attribute has to remain the highest.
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
    // A plain value needs exactly one string, while a vector may have none.
    if (!k.vector && k.strings.size() != 1)
      return false;
    kept.push_back(std::move(k));
  }
  // Bytes left over after the last entry also make the block invalid.
  return in.atEnd();
}

// Defaults go in on the first pass, element values and attributes on the second. A value equal to
// the default of the moment is not listed as an element's own, so setDefaults() could not preserve
// it if the default changed later. Entries are applied as they come: on false the graph may be
// partly changed.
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
      // A vector entry can be empty, so the first string is read only if there is one.
      const std::string one =
          k.strings.isEmpty() ? std::string()
                              : std::string(k.strings[0].constData(), size_t(k.strings[0].size()));
      const std::vector<std::string> many = fromBytes(k.strings);
      if (k.kind == KeptValue::Attribute) {
        const tlp::DataSet &attributes = graph->getAttributes();
        // The text must already have created the attribute with the same type; an entry replaces a
        // value and never adds one.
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
      // getProperty() also finds inherited properties, so without this test an entry could change
      // an ancestor's property.
      if (!graph->existLocalProperty(name))
        return false;
      tlp::PropertyInterface *property = graph->getProperty(name);
      const bool isNode = k.kind == KeptValue::NodeValue;
      const bool isEdge = k.kind == KeptValue::EdgeValue;
      // Default entries skip this test, as their element number means nothing.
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
        // The cast confirms that the property's type agrees with the entry's vector flag.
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

} // namespace projectfile
} // namespace vvplatform
