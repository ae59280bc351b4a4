#include "NodeUrl.h"

#include <gtest/gtest.h>

namespace {

TEST(NodeUrl, WritesTheNodeAndTheOptionalProperty) {
  EXPECT_EQ(NodeUrl(tlp::node(12), "htmlPage").toUrl(), "node://12/htmlPage");
  EXPECT_EQ(NodeUrl(tlp::node(12), "").toUrl(), "node://12");
  EXPECT_EQ(NodeUrl(tlp::node(0), "url").toUrl(), "node://0/url");
  EXPECT_EQ(NodeUrl(tlp::node(), "htmlPage").toUrl(), "");
  EXPECT_EQ(NodeUrl(tlp::node(), "").toUrl(), "");
}

struct ParseCase {
  const char *text;
  unsigned int node; // UINT_MAX: not a node URL
  const char *property;
};

class NodeUrlParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(NodeUrlParse, ReadsTheNodeIdFromTheHost) {
  const ParseCase &c = GetParam();
  const NodeUrl url = NodeUrl::parseNodeUrl(QUrl(QString::fromUtf8(c.text)));
  EXPECT_EQ(url.node.id, c.node) << c.text;
  EXPECT_EQ(url.propertyName, c.property) << c.text;
  EXPECT_EQ(url.isValid(), c.node != UINT_MAX) << c.text;
  // The string overload reads the same.
  const NodeUrl fromText = NodeUrl::parseNodeUrl(QString::fromUtf8(c.text));
  EXPECT_EQ(fromText.node.id, c.node) << c.text;
  EXPECT_EQ(fromText.propertyName, c.property) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, NodeUrlParse,
    ::testing::Values(ParseCase{"node://12/htmlPage", 12, "htmlPage"},
                      ParseCase{"node://12/", 12, ""}, ParseCase{"node://12", 12, ""},
                      ParseCase{"node://0/url", 0, "url"},
                      // Qt 5 writes a numeric host back in the dotted IPv4 form.
                      ParseCase{"node://0.0.0.12/htmlPage", 12, "htmlPage"},
                      ParseCase{"node://0.1.0.1/x", 65537, "x"},
                      ParseCase{"node://4294967294/x", 4294967294u, "x"},
                      ParseCase{"NODE://7/htmlPage", 7, "htmlPage"},
                      ParseCase{"node://7/a%20b", 7, "a b"},
                      // The invalid node id names no node.
                      ParseCase{"node://4294967295/x", UINT_MAX, ""},
                      ParseCase{"node://www.kegg.jp/x", UINT_MAX, ""},
                      ParseCase{"node:///htmlPage", UINT_MAX, ""},
                      // Web addresses are never node URLs, numeric hosts included.
                      ParseCase{"http://www.genome.jp/dbget-bin/www_bget?cpd:C00031", UINT_MAX, ""},
                      ParseCase{"http://42/x", UINT_MAX, ""},
                      ParseCase{"ftp://42/x", UINT_MAX, ""},
                      ParseCase{"http://192.168.0.1/index.html", UINT_MAX, ""},
                      ParseCase{"file:///tmp/page.html", UINT_MAX, ""},
                      ParseCase{"htmlPage", UINT_MAX, ""}, ParseCase{"", UINT_MAX, ""}));

TEST(NodeUrl, RoundTripsThroughQUrlAndItsText) {
  for (unsigned int id : {0u, 1u, 12u, 255u, 256u, 65536u, 123456789u, 4294967294u}) {
    const NodeUrl written(tlp::node(id), "htmlPage");
    const QUrl url = written.toQUrl();
    // Through the QUrl itself and through the normalised text a view hands back.
    for (const QUrl &again : {url, QUrl(url.toString())}) {
      const NodeUrl read = NodeUrl::parseNodeUrl(again);
      EXPECT_EQ(read.node, written.node) << url.toString().toStdString();
      EXPECT_EQ(read.propertyName, "htmlPage");
    }
  }
}

} // namespace
