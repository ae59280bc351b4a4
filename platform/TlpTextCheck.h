#ifndef VV_TLPTEXTCHECK_H
#define VV_TLPTEXTCHECK_H

#include <string>

namespace vvplatform {

// Checks the TLP text of a project before Tulip's TLP reader sees it: the
// reader trusts its input (unbalanced forms, unknown elements or huge
// cluster ids crash or hang it).  Accepts only what Tulip's TLP writer emits
// for a graph of `nodeCount` nodes and `edgeCount` edges: balanced forms,
// the header, the node range, edges between declared nodes, sub-graphs
// ("cluster") holding elements of their parent with small unique ids,
// properties and graph attributes of declared graphs valuing declared
// elements, and graph values naming declared graphs and edges.  False with
// the reason in `why` otherwise.
bool checkTlpText(const std::string &text, unsigned int nodeCount, unsigned int edgeCount,
                  std::string *why = nullptr);

// Sub-graph ids in a project stay below this bound.
const unsigned int maxProjectGraphId = 1u << 20;

} // namespace vvplatform

#endif
