#include "NodeUrl.h"

#include <gtest/gtest.h>

namespace {

// A "%" that does not start two hexadecimal digits is no escape: it stays in
// the name as it is written, as in the text a QUrl gives back (where it is
// written "%25").  Valid escapes of either case give their byte.
TEST(NodeUrlDecoding, AnInvalidEscapeStaysAsItIsWritten) {
  const struct {
    const char *text;
    const char *name;
    // Whether a QUrl made of the text reads the same name.  Qt, given a
    // path that holds an invalid escape beside valid ones, writes every "%"
    // of it as "%25": the QUrl then names the text as it stands.
    bool sameThroughQUrl;
  } cases[] = {
      {"node://4/a%zzb", "a%zzb", true},
      {"node://4/%zz", "%zz", true},
      {"node://4/%4g", "%4g", true},
      {"node://4/%g4", "%g4", true},
      {"node://4/%", "%", true},
      {"node://4/a%", "a%", true},
      {"node://4/a%4", "a%4", true},
      {"node://4/100%", "100%", true},
      {"node://4/%-1x", "%-1x", true},
      {"node://4/% 1", "% 1", true},
      {"node://4/%e9%C3%A9", "\xe9\xc3\xa9", true},
      {"node://4/%2541", "%41", true},
      {"node://4/%%41", "%A", false},
      {"node://4/%41%zz%42", "A%zzB", false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text);
    const NodeUrl read = NodeUrl::parseNodeUrl(QString::fromUtf8(c.text));
    EXPECT_EQ(read.node, tlp::node(4));
    EXPECT_EQ(read.propertyName, c.name);
    const NodeUrl throughQUrl = NodeUrl::parseNodeUrl(QUrl(QString::fromUtf8(c.text)));
    EXPECT_EQ(throughQUrl.node, tlp::node(4));
    if (c.sameThroughQUrl)
      EXPECT_EQ(throughQUrl.propertyName, c.name);
    else
      EXPECT_EQ(throughQUrl.propertyName, std::string(c.text).substr(9));
  }
}

} // namespace
