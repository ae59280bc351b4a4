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
                      ParseCase{"htmlPage", UINT_MAX, ""}, ParseCase{"", UINT_MAX, ""},
                      // Encoded names come back whole.
                      ParseCase{"node://3/a%3Fb%23c%2541", 3, "a?b#c%41"},
                      ParseCase{"node://3/a%2Fb", 3, "a/b"},
                      // Only decimal ids without user or port.
                      ParseCase{"node://u@12/x", UINT_MAX, ""},
                      ParseCase{"node://u:p@12/x", UINT_MAX, ""},
                      ParseCase{"node://12:80/x", UINT_MAX, ""},
                      ParseCase{"node://-1/x", UINT_MAX, ""},
                      ParseCase{"node://12a/x", UINT_MAX, ""},
                      ParseCase{"node://0.0.0.256/x", UINT_MAX, ""},
                      ParseCase{"node://99999999999/x", UINT_MAX, ""}));

// Texts QUrl reads as IPv4 addresses: the text itself names no node.
TEST(NodeUrl, TextWithANonDecimalHostNamesNoNode) {
  for (const char *text : {"node://012/x", "node://0x10/x", "node://1.2/x", "node://1.2.3/x",
                           "node://0x7f.1/x", "node://00/x",
                           "node://0.0.0.012/x"}) {
    const NodeUrl url = NodeUrl::parseNodeUrl(QString::fromUtf8(text));
    EXPECT_FALSE(url.isValid()) << text << " read as " << url.node.id;
    EXPECT_EQ(url.propertyName, "") << text;
  }
}

// A QUrl is read through its own text.  Where Qt rewrote the host of the
// text it was made from, the QUrl names the node of the rewritten form; an
// empty user part ("@") leaves no node id, whichever way the URL is read.
TEST(NodeUrl, AQUrlIsReadThroughItsOwnText) {
  const ParseCase cases[] = {
      {"node://012/x", 10, "x"},          // node://0.0.0.10/x
      {"node://0x10/x", 16, "x"},         // node://0.0.0.16/x
      {"node://1.2/x", 16777218, "x"},    // node://1.0.0.2/x
      {"node://%31%32/x", 12, "x"},       // node://0.0.0.12/x
      {"node://12:/x", 12, "x"},          // the empty port is dropped
      {"node://12/a%zz", 12, "a%zz"},     // node://0.0.0.12/a%25zz
      {"node://@12/x", UINT_MAX, ""},     // node://@0.0.0.12/x
      {"node://@0.0.0.12/x", UINT_MAX, ""},
  };
  for (const ParseCase &c : cases) {
    SCOPED_TRACE(c.text);
    const QUrl url(QString::fromUtf8(c.text));
    const NodeUrl read = NodeUrl::parseNodeUrl(url);
    EXPECT_EQ(read.node.id, c.node);
    EXPECT_EQ(read.propertyName, c.property);
    const NodeUrl fromText = NodeUrl::parseNodeUrl(url.toString(QUrl::FullyEncoded));
    EXPECT_EQ(fromText.node, read.node);
    EXPECT_EQ(fromText.propertyName, read.propertyName);
  }
  // The text itself, by contrast, names no node with a user part either.
  EXPECT_FALSE(NodeUrl::parseNodeUrl(QStringLiteral("node://@12/x")).isValid());
}

TEST(NodeUrl, EveryPropertyNameSurvivesTheRoundTrip) {
  std::string bytes;
  for (int c = 1; c < 256; ++c)
    bytes += char(c);
  for (const std::string &name :
       {std::string("htmlPage"), std::string("a?b"), std::string("a#b"), std::string("100%"),
        std::string("%41%zz"), std::string("a/b/"), std::string("a b+c&d=e"),
        std::string("caf\xc3\xa9"), std::string("?"), std::string("#"), std::string("/"), bytes}) {
    const NodeUrl written(tlp::node(7), name);
    const QUrl url = written.toQUrl();
    for (const NodeUrl &read :
         {NodeUrl::parseNodeUrl(QString::fromStdString(written.toUrl())),
          NodeUrl::parseNodeUrl(url), NodeUrl::parseNodeUrl(QUrl(url.toString())),
          NodeUrl::parseNodeUrl(url.toString())}) {
      EXPECT_EQ(read.node, tlp::node(7)) << written.toUrl();
      EXPECT_EQ(read.propertyName, name) << written.toUrl();
    }
  }
  EXPECT_EQ(NodeUrl(tlp::node(3), "a?b").toUrl(), "node://3/a%3Fb");
}

// Names written before names were encoded keep reading as they did.
TEST(NodeUrl, RawNamesOfEarlierProjectsReadWhole) {
  for (const char *text : {"node://5/a?b#c", "node://5/a b"}) {
    const std::string name = std::string(text).substr(9);
    EXPECT_EQ(NodeUrl::parseNodeUrl(QString::fromUtf8(text)).propertyName, name) << text;
    EXPECT_EQ(NodeUrl::parseNodeUrl(QUrl(QString::fromUtf8(text))).propertyName, name) << text;
  }
}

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
