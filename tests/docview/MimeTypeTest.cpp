/*
 * Checks how MIME types are read and compared: a Content-Type value is split into two halves, a
 * type is guessed from a URL, and the shared manager maps extensions to types. The first two tests
 * walk tables of Case rows and stream the input into each expectation, so a failing row names
 * itself.
 */
#include "MIMEType.h"
#include "MIMETypeManager.h"

#include <gtest/gtest.h>

#include <set>

namespace {

struct Case {
  const char *input;
  const char *type;
  const char *subType;
};

std::string show(const MIMEType &m) {
  return m.type + "/" + m.subType;
}

} // namespace

TEST(MimeType, ContentTypeHeaders) {
  // The halves are neither trimmed nor lower-cased: "text/html ;charset=x" gives "html " with its
  // space. Semicolons ahead of the subtype are skipped, so "text/;html" still gives html, and
  // without a slash both halves stay empty.
  const Case cases[] = {
      {"text/html; charset=UTF-8", "text", "html"},
      {"text/html", "text", "html"},
      {"text/;html", "text", "html"},
      {"text/html ;charset=x", "text", "html "},
      {"TEXT/HTML", "TEXT", "HTML"},
      {"image/png", "image", "png"},
      {"/html", "", "html"},
      {"texthtml", "", ""},
      {"", "", ""},
      {"text/", "text", ""},
      {"text/;;", "text", ""},
  };
  for (const Case &c : cases) {
    MIMEType m = MIMEType::fromString(c.input);
    EXPECT_EQ(m.type, c.type) << c.input;
    EXPECT_EQ(m.subType, c.subType) << c.input;
  }
}

TEST(MimeType, FileExtensions) {
  // Only the last suffix of the path counts, in either case. The query is left out, so
  // page.php?x=1.png is html, not png, and a.tar.gz falls back to text/plain.
  const Case cases[] = {
      {"file:///d/PAGE.HTM", "text", "html"},
      {"file:///d/page.htm", "text", "html"},
      {"http://h/page.html", "text", "html"},
      {"http://h/page.php?x=1.png", "text", "html"},
      {"file:///d/notes.txt", "text", "plain"},
      {"file:///d/a.xml", "text", "xml"},
      {"file:///d/a.gif", "image", "gif"},
      {"file:///d/a.jpg", "image", "jpeg"},
      {"file:///d/a.JPEG", "image", "jpeg"},
      {"file:///d/a.png", "image", "png"},
      {"file:///d/g.tlp", "application", "tulip"},
      {"file:///d/m.mpg", "video", "mpeg"},
      {"file:///d/a.tar.gz", "text", "plain"},
      {"file:///d/notes", "text", "plain"},
      {"file:///d/notes.", "text", "plain"},
      {"file:///dir.d/file", "text", "plain"},
      {"http://h/", "text", "plain"},
  };
  for (const Case &c : cases)
    EXPECT_EQ(show(MIMEType::guessMimeType(QUrl(c.input), QByteArray())),
              std::string(c.type) + "/" + c.subType)
        << c.input;
}

TEST(MimeType, ManagerAndOrdering) {
  MIMETypeManager *manager = MIMETypeManager::getInstance();
  EXPECT_EQ(manager, MIMETypeManager::getInstance());
  EXPECT_EQ(show(manager->getMimeTypeForExtension("HTML")), "text/html");
  EXPECT_TRUE(manager->getMimeTypeForExtension("gz").type.empty());

  // One of the four entries is a duplicate, which leaves three, and "image" sorts before "text".
  std::set<MIMEType> set{MIMEType("text", "html"), MIMEType("text", "html"),
                         MIMEType("image", "png"), MIMEType("text", "*")};
  EXPECT_EQ(set.size(), 3u);
  EXPECT_EQ(show(*set.begin()), "image/png");
  EXPECT_TRUE(MIMEType("text", "a") < MIMEType("text", "b"));
  EXPECT_FALSE(MIMEType("text", "a") < MIMEType("text", "a"));
}
