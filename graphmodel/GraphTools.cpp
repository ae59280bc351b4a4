#include "GraphTools.h"

#include "VelmoraVizConstants.h"

void tokenize(const std::string &text, std::vector<std::string> &tokens,
              const std::string &delimiters) {
  std::string::size_type start = text.find_first_not_of(delimiters, 0);
  std::string::size_type stop = text.find_first_of(delimiters, start);
  while (start != std::string::npos || stop != std::string::npos) {
    if (start == std::string::npos)
      break;
    tokens.push_back(text.substr(start, stop == std::string::npos ? std::string::npos : stop - start));
    start = text.find_first_not_of(delimiters, stop);
    stop = text.find_first_of(delimiters, start);
  }
}

std::string replace(const std::string &text, const std::string &pattern,
                    const std::string &replacement) {
  std::string result(text);
  if (pattern.empty())
    return result;
  const std::string::size_type m = pattern.size();
  std::string::size_type pos = 0, found;
  if (replacement.find(pattern) != std::string::npos) {
    // Replacing again would never end: one pass over the original text.
    while ((found = result.find(pattern, pos)) != std::string::npos) {
      result.replace(found, m, replacement);
      pos = found + replacement.size();
    }
    return result;
  }
  // No occurrence starts before the last one replaced, so a new one can only
  // begin up to m - 1 characters before it.
  while ((found = result.find(pattern, pos)) != std::string::npos) {
    result.replace(found, m, replacement);
    pos = found >= m - 1 ? found - (m - 1) : 0;
  }
  return result;
}

std::vector<std::string> getItemGroupNames(std::string group) {
  std::vector<std::string> names;
  tokenize(group, names, ":");
  return names;
}

std::string getGraphName(const tlp::Graph *graph) {
  std::string name;
  if (graph == nullptr)
    return name;
  const tlp::DataSet &attributes = graph->getAttributes();
  if (attributes.exists(GRAPHNAMEATTRIBUTE) &&
      attributes.getTypeName(GRAPHNAMEATTRIBUTE) == std::string(typeid(std::string).name()))
    attributes.get(GRAPHNAMEATTRIBUTE, name);
  return name;
}

tlp::Graph *findSubGraph(tlp::Graph *graph, const std::string &name) {
  if (graph == nullptr)
    return nullptr;
  for (tlp::Graph *sub : graph->subGraphs()) {
    if (getGraphName(sub) == name)
      return sub;
  }
  return nullptr;
}

bool testGraphFunc(tlp::Graph *a, tlp::Graph *b) {
  if (a == nullptr || b == nullptr)
    return a == b;
  if (a->numberOfNodes() != b->numberOfNodes() || a->numberOfEdges() != b->numberOfEdges())
    return false;
  if (a->numberOfSubGraphs() != b->numberOfSubGraphs())
    return false;
  for (tlp::Graph *s : a->subGraphs()) {
    bool matched = false;
    for (tlp::Graph *t : b->subGraphs()) {
      if (testGraphFunc(s, t)) {
        matched = true;
        break;
      }
    }
    if (!matched)
      return false;
  }
  return true;
}
