/*
 * Checks free helper functions for texts, graphs and properties, and two small iterator classes.
 * The text helpers run over tables, so a further edge case is one more row, while the graph
 * helpers work on a fresh root for each test. Two themes recur: lookups answer with null or an
 * empty result when there is nothing fitting, and iterators run over their own copy, so that the
 * graph or list may change during the walk.
 */
#include <gtest/gtest.h>

#include <list>
#include <memory>

#include <tulip/Graph.h>
#include <tulip/IntegerProperty.h>
#include <tulip/StringProperty.h>

#include "CopyStlIterator.h"
#include "EmptyIterator.h"
#include "GraphTools.h"
#include "VelmoraVizConstants.h"

namespace {

// delimiters is a set of single characters, not one separator: with ";," the text "a,b;c" splits
// at both. Delimiters in a row or at either end give no empty tokens, and an empty set leaves the
// text whole as one token.
struct TokenizeCase {
  std::string text, delimiters;
  std::vector<std::string> expected;
};

TEST(GraphTools, TokenizeTable) {
  const std::vector<TokenizeCase> cases = {
      {"a;;b;", ";", {"a", "b"}},
      {"a,b;c", ";,", {"a", "b", "c"}},
      {";;lead and trail;;", ";", {"lead and trail"}},
      {"", ";", {}},
      {";;;", ";", {}},
      {"whole text", "", {"whole text"}},
      {"ECOLI;META;", ";", {"ECOLI", "META"}},
      {"x", ";", {"x"}},
  };
  for (const TokenizeCase &c : cases) {
    std::vector<std::string> tokens;
    tokenize(c.text, tokens, c.delimiters);
    EXPECT_EQ(tokens, c.expected) << "text '" << c.text << "' delimiters '" << c.delimiters << "'";
  }
}

// tokenize appends to the vector it is given, so a caller that reuses one must clear it first; an
// empty text adds nothing.
TEST(GraphTools, TokenizeKeepsEarlierTokens) {
  std::vector<std::string> tokens = {"before"};
  tokenize("", tokens, ";");
  tokenize("a;b", tokens, ";");
  EXPECT_EQ(tokens, (std::vector<std::string>{"before", "a", "b"}));
}

struct ReplaceCase {
  std::string text, pattern, replacement, expected;
};

// Replacement goes on until the pattern is gone, including matches formed by an earlier step:
// "aaab" with "ab" to "b" becomes "aab", "ab", "b", and "xxa" with "xa" to "ay" becomes "xay",
// then "ayy". A replacement that contains the pattern would never finish that way, so such a case
// gets a single pass.
TEST(GraphTools, ReplaceTable) {
  const std::vector<ReplaceCase> cases = {
      {"f(x)(y)", "(", "_", "f_x)_y)"},
      {"no pattern here", "(", "_", "no pattern here"},
      {"aabb", "ab", "", ""},          // text brought together is replaced too
      {"aaab", "ab", "b", "b"},
      {"xxa", "xa", "ay", "ayy"},      // a new occurrence just before the last one
      {"", "a", "b", ""},
      {"abc", "", "x", "abc"},         // empty pattern: unchanged, terminates
      {"aXa", "a", "aa", "aaXaa"},     // replacement holds the pattern: one pass
      {"ab", "ab", "abab", "abab"},
      {"C00001::x", "::", ":", "C00001:x"},
  };
  for (const ReplaceCase &c : cases)
    EXPECT_EQ(replace(c.text, c.pattern, c.replacement), c.expected)
        << "replace '" << c.pattern << "' by '" << c.replacement << "' in '" << c.text << "'";
}

TEST(GraphTools, ReplaceStaysLinearOnLongTexts) {
  std::string text(200000, 'a');
  EXPECT_EQ(replace(text, "a", "aa").size(), 400000u);
  EXPECT_EQ(replace(text, "aa", "b"), std::string(100000, 'b'));
  // The text collapses from its middle outwards, each removal bringing the next "ab" together.
  // Searching again from the front after each of the 100000 removals would cost quadratic time.
  EXPECT_EQ(replace(std::string(100000, 'a') + std::string(100000, 'b'), "ab", ""), "");
}

// A single colon separates as well as a double one, and empty names are dropped, so "a:b::c" gives
// three names.
TEST(GraphTools, ItemGroupNamesTable) {
  const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
      {"Layout::Tree", {"Layout", "Tree"}},
      {":Layout:Tree:", {"Layout", "Tree"}},
      {"a:b::c", {"a", "b", "c"}},
      {"", {}},
      {"Single", {"Single"}},
  };
  for (const auto &c : cases)
    EXPECT_EQ(getItemGroupNames(c.first), c.second) << c.first;
}

class GraphToolsOnGraph : public ::testing::Test {
protected:
  void SetUp() override {
    root.reset(tlp::newGraph());
  }
  std::unique_ptr<tlp::Graph> root;
};

TEST_F(GraphToolsOnGraph, FindSubGraphSearchesDirectChildrenOnly) {
  tlp::Graph *a = root->addSubGraph("a");
  a->addSubGraph("x");
  EXPECT_EQ(findSubGraph(root.get(), "x"), nullptr);
  EXPECT_EQ(findSubGraph(root.get(), "a"), a);
  tlp::Graph *x = root->addSubGraph("x");
  EXPECT_EQ(findSubGraph(root.get(), "x"), x);
  tlp::Graph *nameless = root->addSubGraph();
  // Tulip gives a new sub-graph a default name, so the attribute has to be removed to get a graph
  // without one; the search treats it as named with the empty text.
  nameless->removeAttribute("name");
  EXPECT_EQ(findSubGraph(root.get(), ""), nameless);
  EXPECT_EQ(findSubGraph(nullptr, "a"), nullptr);
}

TEST_F(GraphToolsOnGraph, GraphNameOfWrongTypedAttributeIsEmpty) {
  tlp::Graph *g = root->addSubGraph("n");
  EXPECT_EQ(getGraphName(g), "n");
  // An integer stored under the name attribute is not converted to text: the graph counts as
  // nameless, and the search below finds it as such.
  g->setAttribute<int>("name", 12);
  EXPECT_EQ(getGraphName(g), "");
  EXPECT_EQ(findSubGraph(root.get(), ""), g);
}

TEST_F(GraphToolsOnGraph, TestGraphFuncComparesShapes) {
  root->addNodes(3);
  EXPECT_TRUE(testGraphFunc(root.get(), root.get()));
  std::unique_ptr<tlp::Graph> other(tlp::newGraph());
  other->addNodes(3);
  EXPECT_TRUE(testGraphFunc(root.get(), other.get()));
  root->addSubGraph("s");
  EXPECT_FALSE(testGraphFunc(root.get(), other.get()));
  tlp::Graph *t = other->addSubGraph("t");
  // The sub-graphs are called "s" and "t" and still match: names play no part in the comparison.
  EXPECT_TRUE(testGraphFunc(root.get(), other.get()));
  // The two roots still have equal node and sub-graph counts; the difference lies one level down,
  // so the comparison has to descend into the sub-graphs.
  t->addNode(other->nodes()[0]);
  EXPECT_FALSE(testGraphFunc(root.get(), other.get()));
  other->addEdge(other->nodes()[0], other->nodes()[1]);
  EXPECT_FALSE(testGraphFunc(other.get(), root.get()));
}

TEST_F(GraphToolsOnGraph, NodesEqualToAsSetAndIterator) {
  tlp::IntegerProperty *type = root->getProperty<tlp::IntegerProperty>(ELEMENT_TYPE_PROPERTY);
  // Asked before any node exists: an empty graph gives an empty set.
  EXPECT_TRUE(getNodesSetEqualsTo(root.get(), type, 1, true).empty());
  std::vector<tlp::node> nodes;
  root->addNodes(6, nodes);
  // The values run 0, 1, 2, 0, 1, 2, so the nodes at 1 and 4 hold the value 1.
  for (unsigned int i = 0; i < nodes.size(); ++i)
    type->setNodeValue(nodes[i], i % 3);
  std::set<tlp::node> ones = getNodesSetEqualsTo(root.get(), type, 1, true);
  std::set<tlp::node> others = getNodesSetEqualsTo(root.get(), type, 1, false);
  EXPECT_EQ(ones, (std::set<tlp::node>{nodes[1], nodes[4]}));
  // Together with the loop below this shows a clean split: the sizes add up to all six nodes and
  // no node is in both sets.
  EXPECT_EQ(ones.size() + others.size(), nodes.size());
  for (tlp::node n : ones)
    EXPECT_EQ(others.count(n), 0u);

  tlp::Iterator<tlp::node> *it = getNodesIteratorEqualsTo(root.get(), type, 1);
  type->setNodeValue(nodes[0], 1); // the iterator runs over its own copy
  std::vector<tlp::node> seen;
  while (it->hasNext())
    seen.push_back(it->next());
  delete it;
  EXPECT_EQ(seen, (std::vector<tlp::node>{nodes[1], nodes[4]}));

  tlp::StringProperty *name = root->getProperty<tlp::StringProperty>("name");
  name->setNodeValue(nodes[5], "glc");
  EXPECT_EQ(getNodesSetEqualsTo(root.get(), name, std::string("glc"), true),
            (std::set<tlp::node>{nodes[5]}));
  // The cast tells the template which property type is meant, which a bare nullptr could not; a
  // null property gives an empty set.
  EXPECT_TRUE(getNodesSetEqualsTo(root.get(), static_cast<tlp::IntegerProperty *>(nullptr), 1,
                                  true)
                  .empty());
}

TEST_F(GraphToolsOnGraph, TypedPropertyRefusesTypeClash) {
  root->getLocalProperty<tlp::StringProperty>("reaction");
  EXPECT_EQ(getTypedProperty<tlp::IntegerProperty>(root.get(), "reaction"), nullptr);
  EXPECT_NE(getTypedProperty<tlp::StringProperty>(root.get(), "reaction"), nullptr);
  tlp::Graph *sub = root->addSubGraph();
  // The sub-graph inherits the root's text property, so the clash is found there too.
  EXPECT_EQ(getTypedProperty<tlp::IntegerProperty>(sub, "reaction"), nullptr);
  // The local lookup ignores inherited properties, so an integer property of the same name can be
  // made on the sub-graph, where it hides the root's.
  tlp::IntegerProperty *local = getTypedLocalProperty<tlp::IntegerProperty>(sub, "reaction");
  ASSERT_NE(local, nullptr);
  EXPECT_EQ(local->getGraph(), sub);
  EXPECT_EQ(getTypedProperty<tlp::IntegerProperty>(nullptr, "x"), nullptr);
}

// Calling next on an empty iterator is allowed and gives the type's null value: an invalid node,
// an edge with id UINT_MAX, or a null pointer.
TEST(Iterators, EmptyIteratorsHaveNothing) {
  EmptyIterator<tlp::node> nodes;
  EXPECT_FALSE(nodes.hasNext());
  EXPECT_FALSE(nodes.next().isValid());
  EmptyIterator<tlp::edge> edges;
  EXPECT_FALSE(edges.hasNext());
  EXPECT_EQ(edges.next().id, UINT_MAX);
  EmptyIterator<tlp::Graph *> graphs;
  EXPECT_FALSE(graphs.hasNext());
  EXPECT_EQ(graphs.next(), nullptr);
}

TEST(Iterators, CopyStlIteratorRunsOverItsCopy) {
  std::list<std::string> scopes = {"s1", "s2"};
  CopyStlIterator<std::string, std::list<std::string>> it(scopes);
  // The list is emptied before the first read, so both names can come only from the iterator's
  // copy.
  scopes.clear();
  std::vector<std::string> seen;
  while (it.hasNext())
    seen.push_back(it.next());
  EXPECT_EQ(seen, (std::vector<std::string>{"s1", "s2"}));
  std::vector<std::string> none;
  CopyStlIterator<std::string, std::vector<std::string>> empty(none);
  EXPECT_FALSE(empty.hasNext());
}

TEST(SharedNames, ElementTypeIsTheSameInEverySubGraph) {
  std::unique_ptr<tlp::Graph> root(tlp::newGraph());
  tlp::IntegerProperty *type = root->getLocalProperty<tlp::IntegerProperty>(ELEMENT_TYPE_PROPERTY);
  // This also sets the default for nodes added later, which is why followedLink reads as UNDEFINED
  // without being given a value.
  type->setAllNodeValue(VelmoraViz::UNDEFINED);
  tlp::node compound = root->addNode();
  tlp::Graph *info = root->addSubGraph(ELEMENTSINFORMATIONGRAPH);
  tlp::node followedLink = info->addNode();
  type->setNodeValue(compound, VelmoraViz::COMPOUND);
  info->addNode(compound);
  tlp::IntegerProperty *seen = info->getProperty<tlp::IntegerProperty>(ELEMENT_TYPE_PROPERTY);
  EXPECT_EQ(seen, type);
  EXPECT_EQ(seen->getNodeValue(followedLink), VelmoraViz::UNDEFINED);
  EXPECT_EQ(seen->getNodeValue(compound), VelmoraViz::COMPOUND);
  // Pins the numbers themselves, so that reordering the constants shows up here.
  EXPECT_EQ(VelmoraViz::REACTION, 2);
  EXPECT_EQ(VelmoraViz::PATHWAY, 3);
}

} // namespace
