#ifndef VV_TLPTEXTCHECK_H
#define VV_TLPTEXTCHECK_H

#include <cstddef>
#include <string>
#include <string_view>

namespace vvplatform {

// What the check of a TLP text learnt that the project reader needs.
struct TlpTextFacts {
  // The root graph's "file" attribute as the text writes it ("(type "file"
  // value)"), empty when the root has none: Tulip's reader, given a file,
  // overwrites that attribute with the file's name.
  std::string rootFileAttribute;
};

// Checks the TLP text of a project before Tulip's TLP reader sees it: the
// reader trusts its input (unbalanced forms, unknown elements, huge cluster
// ids, graph values naming the graph that holds the node or graph-valued
// defaults crash or hang it).  Accepts what Tulip's TLP writer emits for a
// graph of `nodeCount` nodes and `edgeCount` edges, in the writer's order:
// the header, the node range, edges between declared nodes, sub-graphs
// ("cluster") holding elements of their parent with small unique ids,
// nested at most maxSubGraphDepth deep, properties and graph attributes of
// declared graphs valuing declared elements, graph values naming declared
// sub-graphs that do not hold the node, edge sets of declared edges, and
// attribute values that pass checkDataSetText's bounds.  The work is linear
// in the text plus the edges the sub-graphs list: element lists are checked
// as ranges, never expanded.  False with the reason in `why` otherwise.
bool checkTlpText(std::string_view text, unsigned int nodeCount, unsigned int edgeCount,
                  std::string *why = nullptr, TlpTextFacts *facts = nullptr);

// Checks a DataSet in Tulip's text form (tlp::DataSet::write) before
// tlp::DataSet::read sees it: that reader recurses once per nested DataSet
// (deep nesting overflows the stack) and its work grows with the square of
// the entries of one DataSet and with the depth of each entry.  Accepts
// balanced entries "(type "name" value)", DataSets nested at most
// maxDataSetDepth deep, text of at most maxDataSetText bytes and a reading
// work within what tlp::DataSet::read does in well under a second.  False
// with the reason in `why` otherwise.
bool checkDataSetText(std::string_view text, std::string *why = nullptr);

// Sub-graph ids in a project stay below this bound.
const unsigned int maxProjectGraphId = 1u << 20;
// Deepest nesting of sub-graphs in a project.  Tulip's own sub-graph
// creation slows down with the square of the depth: this deep it still takes
// a fraction of a second.
const int maxSubGraphDepth = 4096;
// Deepest nesting of DataSets (saved state and graph attributes).
const int maxDataSetDepth = 256;
// Largest saved state (the controller's DataSet text) of a project.
const std::size_t maxDataSetText = std::size_t(64) << 20;

} // namespace vvplatform

#endif
