#include "TlpTextCheck.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <vector>

namespace vvplatform {

namespace {

// Property types Tulip's TLP writer names.
const std::set<std::string> PROPERTY_TYPES = {
    "bool",          "color",          "double",      "graph",        "int",
    "layout",        "size",           "string",      "vector<bool>", "vector<color>",
    "vector<coord>", "vector<double>", "vector<int>", "vector<size>", "vector<string>"};

// Deepest nesting of sub-graphs and of attribute values.
const int MAX_DEPTH = 256;

struct Token {
  enum Kind { Open, Close, String, Word, End } kind;
  std::string text; // the word, or the string without quotes or escapes
};

class Tokenizer {
public:
  explicit Tokenizer(const std::string &text) : text(text) {
  }

  // False on an unterminated string.
  bool next(Token &token) {
    token.text.clear();
    for (;;) {
      while (pos < text.size() && isBlank(text[pos]))
        ++pos;
      if (pos < text.size() && text[pos] == ';') { // comment to the end of the line
        while (pos < text.size() && text[pos] != '\n')
          ++pos;
        continue;
      }
      break;
    }
    if (pos >= text.size()) {
      token.kind = Token::End;
      return true;
    }
    char c = text[pos];
    if (c == '(' || c == ')') {
      token.kind = c == '(' ? Token::Open : Token::Close;
      ++pos;
      return true;
    }
    if (c == '"') {
      token.kind = Token::String;
      for (++pos; pos < text.size(); ++pos) {
        if (text[pos] == '"') {
          ++pos;
          return true;
        }
        if (text[pos] == '\\') {
          if (++pos >= text.size())
            return false;
        }
        token.text += text[pos];
      }
      return false;
    }
    token.kind = Token::Word;
    while (pos < text.size() && !isBlank(text[pos]) && text[pos] != '(' && text[pos] != ')' &&
           text[pos] != '"' && text[pos] != ';')
      token.text += text[pos++];
    return true;
  }

private:
  static bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
  }
  const std::string &text;
  size_t pos = 0;
};

// An unsigned decimal number below limit.
bool readNumber(const std::string &text, uint64_t limit, unsigned int &value) {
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

// The elements of one graph of the hierarchy, sorted.
struct Elements {
  std::vector<unsigned int> nodes, edges;
  static bool has(const std::vector<unsigned int> &ids, unsigned int id) {
    return std::binary_search(ids.begin(), ids.end(), id);
  }
};

class Checker {
public:
  Checker(const std::string &text, unsigned int nodeCount, unsigned int edgeCount)
      : tokens(text), nodeCount(nodeCount), edgeCount(edgeCount), ends(edgeCount),
        declared(edgeCount, false), membershipLeft(32 * (uint64_t(nodeCount) + edgeCount) + 65536) {
  }

  bool run() {
    if (!open() || !word("tlp") || !string("2.3"))
      return fail("no TLP header");
    Elements &root = graphs[0];
    bool nodesSeen = false;
    for (;;) {
      std::string head;
      bool closed = false;
      if (!nextForm(head, closed))
        return fail("a form was expected");
      if (closed)
        break;
      if (head == "date" || head == "author" || head == "comments") {
        if (!string() || !close())
          return fail("bad " + head);
      } else if (head == "nb_nodes" || head == "nb_edges") {
        unsigned int count = 0;
        bool nodes = head == "nb_nodes";
        if (!number(uint64_t(UINT32_MAX), count) || !close() ||
            count != (nodes ? nodeCount : edgeCount))
          return fail(head + " does not match the id tables");
      } else if (head == "nodes") {
        if (nodesSeen || !elementList(nodeCount, root.nodes) || root.nodes.size() != nodeCount)
          return fail("bad node list");
        nodesSeen = true;
      } else if (head == "edge") {
        if (!edge())
          return false;
      } else if (head == "cluster") {
        if (!cluster(root, 1))
          return false;
      } else if (head == "property") {
        if (!property())
          return false;
      } else if (head == "graph_attributes") {
        if (!attributes())
          return false;
      } else {
        return fail("unknown form " + head);
      }
    }
    if (!advance() || current.kind != Token::End)
      return fail("text after the end of the graph");
    if ((!nodesSeen && nodeCount != 0) || root.edges.size() != edgeCount)
      return fail("the node or edge list does not match the id tables");
    return true;
  }

  std::string reason;

private:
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
  bool open() {
    return expect(Token::Open);
  }
  bool close() {
    return expect(Token::Close);
  }
  bool headWord(std::string &head) {
    if (!expect(Token::Word))
      return false;
    head = current.text;
    return true;
  }
  bool word(const char *text) {
    return expect(Token::Word) && current.text == text;
  }
  bool string(const char *text = nullptr) {
    return expect(Token::String) && (!text || current.text == text);
  }
  bool number(uint64_t limit, unsigned int &value) {
    return expect(Token::Word) && readNumber(current.text, limit, value);
  }
  // The next inner form's head word, or closed set at the closing
  // parenthesis of the enclosing form.
  bool nextForm(std::string &head, bool &closed) {
    if (!advance())
      return false;
    closed = current.kind == Token::Close;
    return closed || (current.kind == Token::Open && headWord(head));
  }

  // "a b c..d" up to the closing parenthesis: sorted, distinct ids below limit.
  bool elementList(unsigned int limit, std::vector<unsigned int> &ids) {
    for (;;) {
      if (!advance())
        return false;
      if (current.kind == Token::Close)
        break;
      if (current.kind != Token::Word)
        return false;
      const std::string &text = current.text;
      size_t dots = text.find("..");
      unsigned int first = 0, last = 0;
      if (dots == std::string::npos) {
        if (!readNumber(text, limit, first))
          return false;
        last = first;
      } else if (!readNumber(text.substr(0, dots), limit, first) ||
                 !readNumber(text.substr(dots + 2), limit, last) || last < first) {
        return false;
      }
      if (uint64_t(last - first) + 1 > membershipLeft)
        return fail("too many sub-graph elements");
      membershipLeft -= uint64_t(last - first) + 1;
      for (uint64_t id = first; id <= last; ++id)
        ids.push_back(unsigned(id));
    }
    std::sort(ids.begin(), ids.end());
    return std::adjacent_find(ids.begin(), ids.end()) == ids.end();
  }

  bool edge() {
    unsigned int id = 0, source = 0, target = 0;
    Elements &root = graphs[0];
    if (!number(edgeCount, id) || !number(nodeCount, source) || !number(nodeCount, target) ||
        !close())
      return fail("bad edge");
    if (!Elements::has(root.nodes, source) || !Elements::has(root.nodes, target))
      return fail("edge end is no declared node");
    // In increasing order, as the writer lists them: the root's edge list
    // stays sorted.
    if (!root.edges.empty() && id <= root.edges.back())
      return fail("edge declared twice or out of order");
    ends[id] = std::make_pair(source, target);
    declared[id] = true;
    root.edges.push_back(id);
    return true;
  }

  // "(cluster id (nodes ...) (edges ...) (cluster ...)* )", the head read.
  bool cluster(const Elements &parent, int depth) {
    unsigned int id = 0;
    if (depth > MAX_DEPTH)
      return fail("sub-graphs nested too deep");
    if (!number(maxProjectGraphId, id) || id == 0 || graphs.count(id))
      return fail("bad or repeated sub-graph id");
    Elements &self = graphs[id];
    bool nodesSeen = false, edgesSeen = false, childSeen = false;
    for (;;) {
      std::string head;
      bool closed = false;
      if (!nextForm(head, closed))
        return fail("bad sub-graph");
      if (closed)
        return true;
      if (head == "nodes" && !nodesSeen && !edgesSeen && !childSeen) {
        if (!elementList(nodeCount, self.nodes))
          return fail("bad sub-graph node list");
        for (unsigned int n : self.nodes)
          if (!Elements::has(parent.nodes, n))
            return fail("sub-graph node not in its parent");
        nodesSeen = true;
      } else if (head == "edges" && !edgesSeen && !childSeen) {
        if (!elementList(edgeCount, self.edges))
          return fail("bad sub-graph edge list");
        for (unsigned int e : self.edges) {
          if (!Elements::has(parent.edges, e))
            return fail("sub-graph edge not in its parent");
          const std::pair<unsigned int, unsigned int> &end = ends[e];
          if (!Elements::has(self.nodes, end.first) || !Elements::has(self.nodes, end.second))
            return fail("sub-graph edge without its ends");
        }
        edgesSeen = true;
      } else if (head == "cluster") {
        childSeen = true;
        if (!cluster(self, depth + 1))
          return false;
      } else {
        return fail("unknown sub-graph form " + head);
      }
    }
  }

  // A graph value: "" or a declared sub-graph id.
  bool graphValue(const std::string &text) {
    unsigned int id = 0;
    return text.empty() || (readNumber(text, maxProjectGraphId, id) && id != 0 && graphs.count(id));
  }
  // An edge set value: "(e1 e2 ...)" of declared edges.
  bool edgeSetValue(const std::string &text) {
    if (text.size() < 2 || text.front() != '(' || text.back() != ')')
      return false;
    std::string item;
    for (size_t i = 1; i < text.size(); ++i) {
      char c = text[i];
      if (c == ' ' || c == ',' || c == ')') {
        unsigned int e = 0;
        if (!item.empty() && (!readNumber(item, edgeCount, e) || !declared[e]))
          return false;
        item.clear();
      } else {
        item += c;
      }
    }
    return true;
  }

  // "(property graph type "name" (default "n" "e") (node id "v")* (edge id "v")* )".
  bool property() {
    unsigned int graphId = 0;
    if (!number(maxProjectGraphId, graphId) || !graphs.count(graphId))
      return fail("property of an unknown graph");
    if (!expect(Token::Word) || !PROPERTY_TYPES.count(current.text))
      return fail("unknown property type");
    bool graphType = current.text == "graph";
    if (!string() || !properties.insert(std::make_pair(graphId, current.text)).second)
      return fail("bad or repeated property name");
    // A sub-graph's property may value any element of the root graph.
    const Elements &elements = graphs[0];
    bool defaultSeen = false;
    for (;;) {
      std::string head;
      bool closed = false;
      if (!nextForm(head, closed))
        return fail("bad property");
      if (closed)
        return true;
      if (head == "default" && !defaultSeen) {
        if (!string() || (graphType && !graphValue(current.text)) || !string() ||
            (graphType && !edgeSetValue(current.text)) || !close())
          return fail("bad property default");
        defaultSeen = true;
      } else if (head == "node" || head == "edge") {
        bool isNode = head == "node";
        unsigned int id = 0;
        if (!number(isNode ? nodeCount : edgeCount, id) ||
            !Elements::has(isNode ? elements.nodes : elements.edges, id))
          return fail("property value of an element outside the graph");
        if (!string() ||
            (graphType && !(isNode ? graphValue(current.text) : edgeSetValue(current.text))) ||
            !close())
          return fail("bad property value");
      } else {
        return fail("unknown property form " + head);
      }
    }
  }

  // "(graph_attributes graph (type "name" value)* )".
  bool attributes() {
    unsigned int graphId = 0;
    if (!number(maxProjectGraphId, graphId) || !graphs.count(graphId))
      return fail("attributes of an unknown graph");
    for (;;) {
      std::string type;
      bool closed = false;
      if (!nextForm(type, closed))
        return fail("bad graph attribute");
      if (closed)
        return true;
      if (!string())
        return fail("bad graph attribute name");
      if (type == "node" || type == "edge") {
        unsigned int id = 0;
        if (!number(type == "node" ? nodeCount : edgeCount, id) || !close())
          return fail("bad element attribute");
      } else if (!balancedValue(1)) {
        return fail("bad graph attribute value");
      }
    }
  }

  // The rest of an attribute form: words, strings and nested forms.
  bool balancedValue(int depth) {
    if (depth > MAX_DEPTH)
      return false;
    for (;;) {
      if (!advance() || current.kind == Token::End)
        return false;
      if (current.kind == Token::Close)
        return true;
      if (current.kind == Token::Open && !balancedValue(depth + 1))
        return false;
    }
  }

  Tokenizer tokens;
  Token current{Token::End, std::string()};
  const unsigned int nodeCount, edgeCount;
  std::vector<std::pair<unsigned int, unsigned int>> ends; // by edge id
  std::vector<bool> declared;                              // by edge id
  uint64_t membershipLeft;                 // sub-graph elements the text may still list
  std::map<unsigned int, Elements> graphs; // by graph id, 0 the root
  std::set<std::pair<unsigned int, std::string>> properties;
};

} // namespace

bool checkTlpText(const std::string &text, unsigned int nodeCount, unsigned int edgeCount,
                  std::string *why) {
  Checker checker(text, nodeCount, edgeCount);
  bool ok = checker.run();
  if (!ok && why)
    *why = checker.reason.empty() ? std::string("malformed form") : checker.reason;
  return ok;
}

} // namespace vvplatform
