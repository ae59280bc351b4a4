#include "TlpTextCheck.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

namespace vvplatform {

namespace {

// Property types Tulip's TLP writer names.
const std::set<std::string_view> PROPERTY_TYPES = {
    "bool",          "color",          "double",      "graph",        "int",
    "layout",        "size",           "string",      "vector<bool>", "vector<color>",
    "vector<coord>", "vector<double>", "vector<int>", "vector<size>", "vector<string>"};

// The id Tulip's writer gives an attribute naming no node or edge (an
// invalid one, or one deleted since).
const std::string_view NO_ELEMENT = "4294967295";

// Deepest nesting of parentheses inside one attribute value (a vector of
// coordinates is two deep).
const int MAX_VALUE_DEPTH = 256;

// What tlp::DataSet::read may be asked to do, counted as the entries it
// compares names with (each new entry of a DataSet is compared with those
// before it) plus the levels each entry is copied through: about a quarter
// of a second of its work.
const uint64_t DATASET_READING_WORK = uint64_t(1) << 28;

// One token of Tulip's text forms: a parenthesis, a quoted string or a word.
struct Token {
  enum Kind { Open, Close, String, Word, End } kind = End;
  std::string_view text; // the word, or the string between its quotes (escapes kept)
  size_t begin = 0;      // where the token starts in the text
  size_t end = 0;        // just past it
};

// Cuts the text into tokens, one at a time, without copying it.
class Tokenizer {
public:
  explicit Tokenizer(std::string_view text) : text(text) {
  }

  // False on an unterminated string.
  bool next(Token &token) {
    const size_t size = text.size();
    for (;;) {
      while (pos < size && isBlank(text[pos]))
        ++pos;
      if (pos < size && text[pos] == ';') { // a comment, to the end of the line
        size_t end = text.find('\n', pos);
        pos = end == std::string_view::npos ? size : end;
        continue;
      }
      break;
    }
    token.begin = pos;
    if (pos >= size) {
      token.kind = Token::End;
      token.text = std::string_view();
      token.end = pos;
      return true;
    }
    const char c = text[pos];
    if (c == '(' || c == ')') {
      token.kind = c == '(' ? Token::Open : Token::Close;
      token.text = text.substr(pos, 1);
      token.end = ++pos;
      return true;
    }
    if (c == '"') {
      const size_t start = ++pos;
      while (pos < size) {
        const char d = text[pos];
        if (d == '"') {
          token.kind = Token::String;
          token.text = text.substr(start, pos - start);
          token.end = ++pos;
          return true;
        }
        pos += d == '\\' ? 2 : 1;
      }
      return false;
    }
    const size_t start = pos;
    while (pos < size) {
      const char d = text[pos];
      if (isBlank(d) || d == '(' || d == ')' || d == '"' || d == ';')
        break;
      ++pos;
    }
    token.kind = Token::Word;
    token.text = text.substr(start, pos - start);
    token.end = pos;
    return true;
  }

private:
  static bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
  }
  std::string_view text;
  size_t pos = 0;
};

// An unsigned decimal number below limit.
bool readNumber(std::string_view text, uint64_t limit, unsigned int &value) {
  if (text.empty() || text.size() > 10)
    return false;
  uint64_t v = 0;
  for (char c : text) {
    if (c < '0' || c > '9')
      return false;
    v = v * 10 + unsigned(c - '0');
  }
  if (v >= limit)
    return false;
  value = unsigned(v);
  return true;
}

// Sorted, disjoint, non-adjacent ranges of element ids, both ends included.
using Ranges = std::vector<std::pair<unsigned int, unsigned int>>;

bool contains(const Ranges &ranges, unsigned int id) {
  auto after = std::upper_bound(
      ranges.begin(), ranges.end(), id,
      [](unsigned int value, const std::pair<unsigned int, unsigned int> &r) { return value < r.first; });
  return after != ranges.begin() && std::prev(after)->second >= id;
}

bool containsRange(const Ranges &ranges, const std::pair<unsigned int, unsigned int> &range) {
  auto after = std::upper_bound(
      ranges.begin(), ranges.end(), range.first,
      [](unsigned int value, const std::pair<unsigned int, unsigned int> &r) { return value < r.first; });
  return after != ranges.begin() && std::prev(after)->second >= range.second;
}

// Base of both checks: the tokens, the first failure's reason, and the
// reading of DataSet entries (saved state and graph attributes).
class TextCheck {
public:
  explicit TextCheck(std::string_view text) : tokens(text), text(text) {
  }

  std::string reason;

protected:
  bool fail(const std::string &why) {
    if (reason.empty())
      reason = why;
    return false;
  }
  bool advance() {
    if (!tokens.next(current))
      return fail("unterminated string");
    return true;
  }
  bool expect(Token::Kind kind) {
    return advance() && current.kind == kind;
  }
  bool string() {
    return expect(Token::String);
  }
  bool close() {
    return expect(Token::Close);
  }
  bool number(uint64_t limit, unsigned int &value) {
    return expect(Token::Word) && readNumber(current.text, limit, value);
  }
  // The next inner form's head word, or closed set at the closing
  // parenthesis of the enclosing form.
  bool nextForm(std::string_view &head, bool &closed) {
    if (!advance())
      return false;
    closed = current.kind == Token::Close;
    if (closed)
      return true;
    if (current.kind != Token::Open || !expect(Token::Word))
      return false;
    head = current.text;
    return true;
  }

  // Element ids a typed attribute may name (graph attributes of a TLP text:
  // Tulip's reader looks them up); null for a saved state, whose ids are
  // plain numbers to Tulip.
  struct ElementBounds {
    unsigned int nodes, edges;
  };

  // The entries of one DataSet, up to the closing parenthesis of the
  // enclosing form, or to the end of the text for a saved state's top level.
  // `fileEntry`, when given, receives the span of a top-level entry named
  // "file".
  bool dataSetEntries(int depth, bool toEnd, const ElementBounds *bounds,
                      std::string *fileEntry = nullptr) {
    if (depth > maxDataSetDepth)
      return fail("DataSets nested deeper than " + std::to_string(maxDataSetDepth) + " levels");
    uint64_t entries = 0;
    for (;;) {
      if (!advance())
        return false;
      if (current.kind == Token::End) {
        if (toEnd)
          return true;
        return fail("a DataSet is not closed");
      }
      if (current.kind == Token::Close) {
        if (toEnd)
          return fail("a closing parenthesis closes nothing");
        return true;
      }
      if (current.kind != Token::Open)
        return fail("a DataSet entry was expected");
      const size_t entryBegin = current.begin;
      if (!expect(Token::Word))
        return fail("a DataSet entry has no type");
      const std::string_view type = current.text;
      if (!string())
        return fail("a DataSet entry has no name");
      const std::string_view name = current.text;
      work += entries + uint64_t(depth);
      ++entries;
      if (work > DATASET_READING_WORK)
        return fail("too many DataSet entries to read");
      if (type == "DataSet") {
        if (!dataSetEntries(depth + 1, false, nullptr))
          return false;
      } else if (bounds != nullptr && (type == "node" || type == "edge")) {
        unsigned int id = 0;
        if (!expect(Token::Word) ||
            !(readNumber(current.text, type == "node" ? bounds->nodes : bounds->edges, id) ||
              current.text == NO_ELEMENT) ||
            !close())
          return fail("an attribute names an element outside the graph");
      } else if (bounds != nullptr && (type == "nodes" || type == "edges")) {
        if (!idVector(type == "nodes" ? bounds->nodes : bounds->edges) || !close())
          return fail("an attribute names elements outside the graph");
      } else if (!balancedValue(1)) {
        return false;
      }
      if (fileEntry != nullptr && name == "file")
        *fileEntry = std::string(text.substr(entryBegin, current.end - entryBegin));
    }
  }

  // "(a, b, c)": ids below limit.
  bool idVector(unsigned int limit) {
    if (!expect(Token::Open))
      return false;
    for (;;) {
      if (!advance())
        return false;
      if (current.kind == Token::Close)
        return true;
      if (current.kind != Token::Word)
        return false;
      std::string_view word = current.text;
      if (!word.empty() && word.back() == ',')
        word.remove_suffix(1);
      unsigned int id = 0;
      if (!word.empty() && !readNumber(word, limit, id) && word != NO_ELEMENT)
        return false;
    }
  }

  // The rest of a value's form: words, strings and nested forms.
  bool balancedValue(int depth) {
    if (depth > MAX_VALUE_DEPTH)
      return fail("a value is nested too deep");
    for (;;) {
      if (!advance())
        return false;
      if (current.kind == Token::End)
        return fail("a value is not closed");
      if (current.kind == Token::Close)
        return true;
      if (current.kind == Token::Open && !balancedValue(depth + 1))
        return false;
    }
  }

  Tokenizer tokens;
  std::string_view text;
  Token current;
  uint64_t work = 0; // of tlp::DataSet::read, see DATASET_READING_WORK
};

// Checks a whole TLP text against the forms Tulip's TLP writer emits.
class TlpChecker : public TextCheck {
public:
  TlpChecker(std::string_view text, unsigned int nodeCount, unsigned int edgeCount,
             TlpTextFacts *facts)
      : TextCheck(text), nodeCount(nodeCount), edgeCount(edgeCount), facts(facts) {
    graphs.emplace_back();
    index[0] = 0;
  }

  bool run() {
    if (!expect(Token::Open) || !expect(Token::Word) || current.text != "tlp" || !string() ||
        current.text != "2.3")
      return fail("no TLP header");
    // The forms come in the order the writer emits them.
    enum Phase { Header, NodeCount, Nodes, EdgeCount, Edges, Clusters, Properties, Attributes };
    Phase phase = Header;
    auto enter = [&](Phase next) {
      if (next < phase)
        return false;
      if (next > Edges && phase <= Edges && edgesDeclared != edgeCount)
        return false;
      phase = next;
      return true;
    };
    bool nodesSeen = false;
    for (;;) {
      std::string_view head;
      bool closed = false;
      if (!nextForm(head, closed))
        return fail("a form was expected");
      if (closed)
        break;
      if (head == "date" || head == "author" || head == "comments") {
        if (phase != Header || !string() || !close())
          return fail("bad " + std::string(head));
      } else if (head == "nb_nodes" || head == "nb_edges") {
        const bool nodes = head == "nb_nodes";
        unsigned int count = 0;
        if (!enter(nodes ? NodeCount : EdgeCount) || !number(uint64_t(UINT32_MAX) + 1, count) ||
            !close() || count != (nodes ? nodeCount : edgeCount))
          return fail(std::string(head) + " does not match the id tables");
      } else if (head == "nodes") {
        Ranges &root = graphs[0].nodes;
        if (nodesSeen || !enter(Nodes) || !elementList(nodeCount, root))
          return fail("bad node list");
        if (!(nodeCount == 0 ? root.empty()
                             : root.size() == 1 && root[0].first == 0 && root[0].second == nodeCount - 1))
          return fail("the node list does not match the id tables");
        nodesSeen = true;
      } else if (head == "edge") {
        if (!nodesSeen || !enter(Edges) || !edge())
          return fail("bad edge");
      } else if (head == "cluster") {
        if (!enter(Clusters) || !clusters())
          return fail("bad sub-graph");
      } else if (head == "property") {
        if (!enter(Properties) || !property())
          return fail("bad property");
      } else if (head == "graph_attributes") {
        if (!enter(Attributes) || !attributes())
          return fail("bad graph attributes");
      } else {
        return fail("unknown form " + std::string(head));
      }
    }
    if (!advance() || current.kind != Token::End)
      return fail("text after the end of the graph");
    if ((!nodesSeen && nodeCount != 0) || edgesDeclared != edgeCount)
      return fail("the node or edge list does not match the id tables");
    return true;
  }

private:
  // What the check knows of one declared graph.
  struct Graph {
    int parent = -1;
    int depth = 0;
    Ranges nodes, edges;
  };

  // "a b c..d" up to the closing parenthesis: distinct ids below limit, as
  // sorted ranges.
  bool elementList(unsigned int limit, Ranges &ranges) {
    ranges.clear();
    for (;;) {
      if (!advance())
        return false;
      if (current.kind == Token::Close)
        break;
      if (current.kind != Token::Word)
        return false;
      const std::string_view word = current.text;
      const size_t dots = word.find("..");
      unsigned int first = 0, last = 0;
      if (dots == std::string_view::npos) {
        if (!readNumber(word, limit, first))
          return false;
        last = first;
      } else if (!readNumber(word.substr(0, dots), limit, first) ||
                 !readNumber(word.substr(dots + 2), limit, last) || last < first) {
        return false;
      }
      ranges.emplace_back(first, last);
    }
    if (!std::is_sorted(ranges.begin(), ranges.end()))
      std::sort(ranges.begin(), ranges.end());
    Ranges merged;
    merged.reserve(ranges.size());
    for (const auto &r : ranges) {
      if (!merged.empty() && r.first <= merged.back().second)
        return fail("an element is listed twice");
      if (!merged.empty() && r.first == merged.back().second + 1)
        merged.back().second = r.second;
      else
        merged.push_back(r);
    }
    ranges.swap(merged);
    return true;
  }

  bool edge() {
    unsigned int id = 0, source = 0, target = 0;
    if (!number(edgeCount, id) || !number(nodeCount, source) || !number(nodeCount, target) ||
        !close())
      return false;
    // In increasing order, as the writer lists them: with their count, the
    // edges are exactly those of the id tables.
    if (edgesDeclared != 0 && id <= lastEdge)
      return fail("edge declared twice or out of order");
    if (ends.empty())
      ends.resize(edgeCount);
    ends[id] = std::make_pair(source, target);
    lastEdge = id;
    ++edgesDeclared;
    if (edgesDeclared == edgeCount && edgeCount != 0)
      graphs[0].edges.assign(1, std::make_pair(0u, edgeCount - 1));
    return true;
  }

  // "(cluster id (nodes ...) (edges ...) (cluster ...)* )", the head of the
  // outermost one read.  Nested sub-graphs are followed with a stack of
  // their own, so that depth costs no recursion.
  bool clusters() {
    struct Open {
      int graph;
      bool nodesSeen = false, edgesSeen = false, childSeen = false;
    };
    std::vector<Open> stack;
    if (!newGraph(0))
      return false;
    stack.push_back(Open{int(graphs.size()) - 1});
    while (!stack.empty()) {
      Open &top = stack.back();
      std::string_view head;
      bool closed = false;
      if (!nextForm(head, closed))
        return fail("bad sub-graph");
      if (closed) {
        stack.pop_back();
        continue;
      }
      Graph &self = graphs[size_t(top.graph)];
      const Graph &parent = graphs[size_t(self.parent)];
      if (head == "nodes" && !top.nodesSeen && !top.edgesSeen && !top.childSeen) {
        if (!elementList(nodeCount, self.nodes))
          return fail("bad sub-graph node list");
        for (const auto &r : self.nodes)
          if (!containsRange(parent.nodes, r))
            return fail("sub-graph node not in its parent");
        top.nodesSeen = true;
      } else if (head == "edges" && !top.edgesSeen && !top.childSeen) {
        if (!elementList(edgeCount, self.edges))
          return fail("bad sub-graph edge list");
        for (const auto &r : self.edges) {
          if (!containsRange(parent.edges, r))
            return fail("sub-graph edge not in its parent");
          for (uint64_t e = r.first; e <= r.second; ++e) {
            const std::pair<unsigned int, unsigned int> &end = ends[size_t(e)];
            if (!contains(self.nodes, end.first) || !contains(self.nodes, end.second))
              return fail("sub-graph edge without its ends");
          }
        }
        top.edgesSeen = true;
      } else if (head == "cluster") {
        top.childSeen = true;
        const int parentGraph = top.graph;
        if (graphs[size_t(parentGraph)].depth >= maxSubGraphDepth)
          return fail("sub-graphs nested deeper than " + std::to_string(maxSubGraphDepth) +
                      " levels");
        if (!newGraph(parentGraph))
          return false;
        stack.push_back(Open{int(graphs.size()) - 1});
      } else {
        return fail("unknown sub-graph form " + std::string(head));
      }
    }
    return true;
  }

  // Reads a sub-graph id and records the sub-graph under `parent`.
  bool newGraph(int parent) {
    unsigned int id = 0;
    if (!number(maxProjectGraphId, id) || id == 0 || index.count(id))
      return fail("bad or repeated sub-graph id");
    Graph g;
    g.parent = parent;
    g.depth = graphs[size_t(parent)].depth + 1;
    index[id] = int(graphs.size());
    graphs.push_back(std::move(g));
    return true;
  }

  const Graph *graphOfId(std::string_view text) const {
    unsigned int id = 0;
    if (!readNumber(text, maxProjectGraphId, id))
      return nullptr;
    auto found = index.find(id);
    return found == index.end() ? nullptr : &graphs[size_t(found->second)];
  }

  // A meta-node's value: "" (none) or a declared sub-graph that does not
  // hold the node.
  bool graphValue(std::string_view value, unsigned int node) const {
    if (value.empty())
      return true;
    const Graph *g = graphOfId(value);
    return g != nullptr && g != &graphs[0] && !contains(g->nodes, node);
  }
  // A meta-edge's value: "(e1 e2 ...)" of declared edges, without itself.
  bool edgeSetValue(std::string_view value, unsigned int edge, bool isDefault) const {
    if (value.size() < 2 || value.front() != '(' || value.back() != ')')
      return false;
    std::string_view items = value.substr(1, value.size() - 2);
    bool empty = true;
    size_t start = 0;
    for (size_t i = 0; i <= items.size(); ++i) {
      if (i < items.size() && items[i] != ' ' && items[i] != ',')
        continue;
      std::string_view item = items.substr(start, i - start);
      start = i + 1;
      if (item.empty())
        continue;
      unsigned int e = 0;
      if (!readNumber(item, edgeCount, e) || (!isDefault && e == edge))
        return false;
      empty = false;
    }
    return !isDefault || empty;
  }

  // "(property graph type "name" (default "n" "e") (node id "v")* (edge id "v")* )".
  bool property() {
    unsigned int graphId = 0;
    if (!number(maxProjectGraphId, graphId) || !index.count(graphId))
      return fail("property of an unknown graph");
    if (!expect(Token::Word) || !PROPERTY_TYPES.count(current.text))
      return fail("unknown property type");
    const bool graphType = current.text == "graph";
    if (!string() || !properties.insert(std::make_pair(graphId, std::string(current.text))).second)
      return fail("bad or repeated property name");
    bool defaultSeen = false;
    for (;;) {
      if (!advance())
        return false;
      if (current.kind == Token::Close)
        return true;
      if (current.kind != Token::Open || !expect(Token::Word))
        return fail("bad property");
      const std::string_view head = current.text;
      if (head == "node" || head == "edge") {
        const bool isNode = head == "node";
        unsigned int id = 0;
        if (!number(isNode ? nodeCount : edgeCount, id))
          return fail("property value of an element outside the graph");
        if (!string())
          return fail("bad property value");
        if (graphType && (current.text.find('\\') != std::string_view::npos ||
                          !(isNode ? graphValue(current.text, id)
                                   : edgeSetValue(current.text, id, false))))
          return fail("a meta-node or meta-edge value the writer never emits");
        if (!close())
          return fail("bad property value");
      } else if (head == "default" && !defaultSeen) {
        if (!string() || (graphType && !current.text.empty()) || !string() ||
            (graphType && !edgeSetValue(current.text, 0, true)) || !close())
          return fail("bad property default (a graph property's default names no graph)");
        defaultSeen = true;
      } else {
        return fail("unknown property form " + std::string(head));
      }
    }
  }

  // "(graph_attributes graph (type "name" value)* )".
  bool attributes() {
    unsigned int graphId = 0;
    if (!number(maxProjectGraphId, graphId) || !index.count(graphId))
      return fail("attributes of an unknown graph");
    const ElementBounds bounds{nodeCount, edgeCount};
    std::string fileEntry;
    if (!dataSetEntries(1, false, &bounds, graphId == 0 ? &fileEntry : nullptr))
      return false;
    if (graphId == 0 && !fileEntry.empty() && facts != nullptr)
      facts->rootFileAttribute = fileEntry;
    return true;
  }

  const unsigned int nodeCount, edgeCount;
  TlpTextFacts *facts;
  std::vector<std::pair<unsigned int, unsigned int>> ends; // by edge id
  unsigned int edgesDeclared = 0, lastEdge = 0;
  std::vector<Graph> graphs;                  // 0 the root
  std::unordered_map<unsigned int, int> index; // graph id -> graphs
  std::set<std::pair<unsigned int, std::string>> properties;
};

// Checks a DataSet text (a saved state) against its bounds.
class DataSetChecker : public TextCheck {
public:
  using TextCheck::TextCheck;
  bool run() {
    return dataSetEntries(1, true, nullptr);
  }
};

} // namespace

bool checkTlpText(std::string_view text, unsigned int nodeCount, unsigned int edgeCount,
                  std::string *why, TlpTextFacts *facts) {
  TlpTextFacts learnt;
  TlpChecker checker(text, nodeCount, edgeCount, &learnt);
  bool ok = checker.run();
  if (!ok && why)
    *why = checker.reason.empty() ? std::string("malformed form") : checker.reason;
  if (ok && facts)
    *facts = learnt;
  return ok;
}

bool checkDataSetText(std::string_view text, std::string *why) {
  if (text.size() > maxDataSetText) {
    if (why)
      *why = "larger than " + std::to_string(maxDataSetText >> 20) + " MB";
    return false;
  }
  DataSetChecker checker(text);
  bool ok = checker.run();
  if (!ok && why)
    *why = checker.reason.empty() ? std::string("malformed entry") : checker.reason;
  return ok;
}

} // namespace vvplatform
