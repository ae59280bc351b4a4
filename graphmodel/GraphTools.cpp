#include "GraphTools.h"

#include "VelmoraVizConstants.h"

#include <iostream>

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
  if (pattern.empty())
    return text;
  const std::string::size_type m = pattern.size();
  if (replacement.find(pattern) != std::string::npos) {
    // Replacing again would never end: one pass over the original text.
    std::string result;
    std::string::size_type pos = 0, found;
    while ((found = text.find(pattern, pos)) != std::string::npos) {
      result.append(text, pos, found - pos);
      result.append(replacement);
      pos = found + m;
    }
    result.append(text, pos, std::string::npos);
    return result;
  }
  // Same result as searching again from the beginning after each
  // replacement, without moving the rest of the text each time: the result
  // is built from the left and never holds the pattern; each replacement goes
  // back in front of the text still to read.
  std::string result;
  std::string pending(text.rbegin(), text.rend());
  const std::string reversedReplacement(replacement.rbegin(), replacement.rend());
  // Rewriting that keeps growing would not end: stop far beyond any real use.
  const unsigned long long limit = 1000ULL * (text.size() + replacement.size() + 1);
  unsigned long long steps = 0;
  while (!pending.empty()) {
    if (++steps > limit) {
      std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " replacing \"" << pattern
                << "\" does not end; stopped" << std::endl;
      result.append(pending.rbegin(), pending.rend());
      break;
    }
    result.push_back(pending.back());
    pending.pop_back();
    if (result.size() >= m && result.compare(result.size() - m, m, pattern) == 0) {
      result.resize(result.size() - m);
      pending.append(reversedReplacement);
    }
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
