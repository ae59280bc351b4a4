/*
 * Compares an expected Tulip graph or DataSet with an actual one and collects the differences in a
 * text that is empty when there are none. The graph comparison recurses down the sub-graph
 * hierarchy, writing to one stream; each level checks id, elements, attributes and local
 * properties before it pairs up the children by id. DataSets are compared by turning each entry
 * into a string and looking it up among the other side's sorted strings. Property values are
 * compared through their string forms too, so a difference that these do not show goes unreported.
 */
#ifndef VV_TEST_GRAPH_COMPARISON_H
#define VV_TEST_GRAPH_COMPARISON_H

// What differs between two document graphs, or two DataSets, as lines of
// text: the project tests check that a reopened document lost nothing.

#include <tulip/DataSet.h>
#include <tulip/Graph.h>
#include <tulip/PropertyInterface.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace vvtest {

// One entry as text, strings (and vectors of strings) byte for byte: Tulip's
// DataSet writer cuts strings at a NUL.
inline std::string entryText(const std::string &name, const tlp::DataType *value) {
  // The value is held as an untyped pointer, so the static_casts below are valid only after the
  // type name has matched.
  const std::string type = value->getTypeName();
  if (type == typeid(std::string).name())
    return "string " + name + " [" + *static_cast<const std::string *>(value->value) + "]";
  if (type == typeid(std::vector<std::string>).name()) {
    // Each string gets its own brackets, so that {"a b"} and {"a", "b"} give different texts.
    std::string text = "strings " + name;
    for (const std::string &s : *static_cast<const std::vector<std::string> *>(value->value))
      text += " [" + s + "]";
    return text;
  }
  // Nested sets are walked here rather than left to the writer, so strings inside them are kept
  // whole too. The inner entries stay in stored order, which makes a changed order count as a
  // difference at this depth.
  if (type == typeid(tlp::DataSet).name()) {
    std::string text = "DataSet " + name + " (";
    for (const std::pair<std::string, tlp::DataType *> &inner :
         static_cast<const tlp::DataSet *>(value->value)->getValues())
      text += entryText(inner.first, inner.second) + "; ";
    return text + ")";
  }
  // The writer takes whole DataSets, so any other value is wrapped in a set of one entry.
  tlp::DataSet one;
  one.setData(name, value);
  std::ostringstream out;
  tlp::DataSet::write(out, one);
  return type + " " + out.str();
}

inline std::vector<std::string> entriesOf(const tlp::DataSet &data) {
  std::vector<std::string> entries;
  for (const std::pair<std::string, tlp::DataType *> &entry : data.getValues())
    entries.push_back(entryText(entry.first, entry.second));
  return entries;
}

// A changed value shows up as two lines: if the string "host" goes from a to b, "string host [a]"
// is lost and "string host [b]" is gained. The order of the top-level entries does not matter.
inline std::string dataSetDifferences(const tlp::DataSet &expected, const tlp::DataSet &actual,
                                      const std::string &where = "DataSet") {
  std::vector<std::string> e = entriesOf(expected), a = entriesOf(actual);
  // binary_search below needs both lists sorted.
  std::sort(e.begin(), e.end());
  std::sort(a.begin(), a.end());
  std::ostringstream out;
  for (const std::string &entry : e)
    if (!std::binary_search(a.begin(), a.end(), entry))
      out << where << ": lost " << entry << "\n";
  for (const std::string &entry : a)
    if (!std::binary_search(e.begin(), e.end(), entry))
      out << where << ": gained " << entry << "\n";
  return out.str();
}

// The recursion passes expectedRoot on unchanged, because property values are compared over the
// root's elements at each level.
inline void graphDifferences(tlp::Graph *expected, tlp::Graph *actual, tlp::Graph *expectedRoot,
                             std::ostream &out) {
  const std::string where = "graph " + std::to_string(expected->getId());
  // With different ids the two are not the same graph, and comparing further would only bury this
  // line under others.
  if (actual->getId() != expected->getId()) {
    out << where << ": reopened as graph " << actual->getId() << "\n";
    return;
  }
  std::set<unsigned int> en, an, ee, ae;
  for (tlp::node n : expected->nodes())
    en.insert(n.id);
  for (tlp::node n : actual->nodes())
    an.insert(n.id);
  for (tlp::edge e : expected->edges())
    ee.insert(e.id);
  for (tlp::edge e : actual->edges())
    ae.insert(e.id);
  if (en != an)
    out << where << ": other nodes\n";
  if (ee != ae)
    out << where << ": other edges\n";
  // Ends belong to the edge and are the same in each sub-graph, so checking them at the root is
  // enough. Edges missing on the other side were already reported above.
  if (expected == expectedRoot)
    for (tlp::edge e : expected->edges())
      if (actual->isElement(e) && actual->ends(e) != expected->ends(e))
        out << where << ": other ends for edge " << e.id << "\n";
  out << dataSetDifferences(expected->getAttributes(), actual->getAttributes(),
                            where + " attributes");

  std::set<std::string> ep, ap;
  for (const std::string &name : expected->getLocalProperties())
    ep.insert(name);
  for (const std::string &name : actual->getLocalProperties())
    ap.insert(name);
  if (ep != ap)
    out << where << ": other local properties\n";
  // Properties present on one side only are covered by the line above; the rest of the loop needs
  // both.
  for (const std::string &name : ep) {
    if (!ap.count(name))
      continue;
    tlp::PropertyInterface *e = expected->getProperty(name), *a = actual->getProperty(name);
    const std::string at = where + " property " + name;
    // The string forms of different types say nothing about each other, so the values are skipped.
    if (e->getTypename() != a->getTypename()) {
      out << at << ": other type\n";
      continue;
    }
    if (e->getNodeDefaultStringValue() != a->getNodeDefaultStringValue() ||
        e->getEdgeDefaultStringValue() != a->getEdgeDefaultStringValue())
      out << at << ": other defaults\n";
    // This goes over the root's nodes, not this graph's, so that a sub-graph's property is also
    // checked for values on elements outside the sub-graph.
    for (tlp::node n : expectedRoot->nodes())
      if (actual->getRoot()->isElement(n) &&
          e->getNodeStringValue(n) != a->getNodeStringValue(n))
        out << at << ": node " << n.id << " [" << e->getNodeStringValue(n) << "] became ["
            << a->getNodeStringValue(n) << "]\n";
    for (tlp::edge x : expectedRoot->edges())
      if (actual->getRoot()->isElement(x) &&
          e->getEdgeStringValue(x) != a->getEdgeStringValue(x))
        out << at << ": edge " << x.id << " [" << e->getEdgeStringValue(x) << "] became ["
            << a->getEdgeStringValue(x) << "]\n";
  }

  std::vector<tlp::Graph *> es, as;
  for (tlp::Graph *sub : expected->subGraphs())
    es.push_back(sub);
  for (tlp::Graph *sub : actual->subGraphs())
    as.push_back(sub);
  // Sorting by id makes equal positions belong together whatever the order of the hierarchy. With
  // ids 2, 5 against 2, 6 the second pair is reported by the id check of the recursive call.
  auto byId = [](tlp::Graph *x, tlp::Graph *y) { return x->getId() < y->getId(); };
  std::sort(es.begin(), es.end(), byId);
  std::sort(as.begin(), as.end(), byId);
  // With unequal counts pairing by position would match the wrong graphs, so the descent ends
  // here.
  if (es.size() != as.size()) {
    out << where << ": " << es.size() << " sub-graphs reopened as " << as.size() << "\n";
    return;
  }
  for (size_t i = 0; i < es.size(); ++i)
    graphDifferences(es[i], as[i], expectedRoot, out);
}

// Every difference between two root graphs: nodes and edges by id with
// their ends, the sub-graph hierarchy with its ids, elements and attributes,
// and the type, defaults and values of every local property.
inline std::string graphDifferences(tlp::Graph *expected, tlp::Graph *actual) {
  // The expected graph is passed twice, the second time as the root, so this overload has to be
  // given a root graph.
  std::ostringstream out;
  graphDifferences(expected, actual, expected, out);
  return out.str();
}

} // namespace vvtest

#endif
