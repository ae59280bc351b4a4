// HTML page writer: the tags each operation writes, the escaping of text and
// attribute values, and a whole page checked by an HTML 4.01 Strict validator.
#include "HtmlPageGenerator.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

namespace {

// No line feed ends this constant, because the page has <HTML> directly after the doctype on the
// same line; the expectations below therefore append "<HTML>\n" to it.
const std::string DOCTYPE =
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\" \"http://www.w3.org/TR/html4/strict.dtd\">";

// Gives each caller a new generator with its own stream, so the returned text holds only what the
// given calls wrote. It also means that setOstream itself must write nothing, or the cases that
// expect an empty string would fail.
std::string written(const std::function<void(HtmlPageGenerator &)> &calls) {
  HtmlPageGenerator generator;
  std::ostringstream out;
  generator.setOstream(out);
  calls(generator);
  return out.str();
}

// The page a compound's information page is made of.
std::string compoundPage(HtmlPageGenerator &generator, std::ostringstream &out) {
  // The generator stays bound to the caller's stream after the return. PageIsValidHtml401Strict
  // reads that stream again later, so the text must not be taken out of it here.
  generator.setOstream(out);
  // The title holds all three characters that are escaped in text, and the empty DataSet has no
  // "style" entry, so the head gets no style element.
  generator.writeHeader("ATP & <friends>", tlp::DataSet());
  generator.startTitle();
  generator.writeString("ATP");
  generator.endTitle();
  generator.startSubTitle();
  generator.writeString("Synonyms");
  generator.endSubTitle();
  generator.startList();
  generator.startListItem();
  generator.writeString("adenosine 5'-triphosphate");
  generator.endListItem();
  generator.startListItem();
  // The only link on the page, which is why the XPath queries //li/a and //li/a/@href of the
  // validity test find exactly this text and this address. A second link placed before it would
  // change what they return.
  generator.startLink("node://12/");
  generator.writeString("a < b > c & d");
  generator.endLink();
  generator.endListItem();
  generator.startListItem();
  generator.startBold();
  generator.writeString("hypothetical");
  generator.endBold();
  generator.endListItem();
  generator.endList();
  generator.startSubSubTitle();
  generator.writeString("Comment");
  generator.endSubSubTitle();
  generator.startParagraph();
  // Double quotes need no escaping in text, only inside an attribute value, so they are expected
  // unchanged in the page.
  generator.writeString("Energy \"currency\" of the cell");
  generator.endParagraph();
  generator.writeFooter();
  return out.str();
}

// Every call writes the same file name in the test directory, so a new page replaces the earlier
// one and an earlier returned path then leads to the new text.
QString writeFile(const std::string &text) {
  QString path = QDir(vvtest::tempDir()).filePath("page.html");
  QFile file(path);
  // EXPECT and not ASSERT, since googletest's fatal assertions return without a value and so
  // compile only in functions returning void.
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  // The size is passed explicitly and the file is not opened in text mode, so the bytes land
  // unchanged. QFile flushes and closes when it goes out of scope, before the caller starts a
  // program on the path.
  file.write(text.data(), static_cast<qint64>(text.size()));
  return path;
}

// Runs a program; returns its exit code (-1 when it could not run) and
// its error output.
int run(const QString &program, const QStringList &arguments, QString &output,
        const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment()) {
  // On an early return the destructor of QProcess ends a program that is still running, so a
  // hanging validator does not outlive the call.
  QProcess process;
  process.setProcessEnvironment(environment);
  process.start(program, arguments);
  // False both when the program did not start and when it needed more than 30 seconds; output then
  // keeps whatever the caller had in it.
  if (!process.waitForFinished(30000))
    return -1;
  // Replaces the earlier contents. Standard output comes first and error output after it, whatever
  // the order in which the program wrote them.
  output = QString::fromLocal8Bit(process.readAllStandardOutput() + process.readAllStandardError());
  // The exit code means something only after a normal exit; a crash is turned into -1 so that it
  // can't pass for success.
  return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

// Catalog given to onsgmls with -c. It leads from the public identifier in the page's doctype to a
// DTD on disk, so validation needs no network.
const char *const SGML_CATALOG = "/usr/share/xml/w3c-sgml-lib/schema/dtd/sgml.soc";

} // namespace

// Runs each table row on its own generator. End operations are called without their start, so the
// generator must write its tags without checking that they balance: endList alone still gives
// "</ul>\n".
TEST(HtmlPageGenerator, EachOperationWritesItsTags) {
  struct Case {
    // Printed when a row fails, as the expected text alone would not tell which of the rows with
    // empty output went wrong.
    const char *operation;
    std::function<void(HtmlPageGenerator &)> call;
    std::string expected;
  };
  // The line feeds are part of the contract: a container such as <ul> is followed by one, while
  // <li> or <h1> keeps its text on the same line and only the end tag breaks it.
  // PageLinesAreLaidOutOnePerElement depends on the same strings.
  const std::vector<Case> cases = {
      {"writeFooter", [](HtmlPageGenerator &g) { g.writeFooter(); }, "</BODY>\n</HTML>\n"},
      {"startList", [](HtmlPageGenerator &g) { g.startList(); }, "<ul>\n"},
      {"startListItem", [](HtmlPageGenerator &g) { g.startListItem(); }, "<li>"},
      {"endListItem", [](HtmlPageGenerator &g) { g.endListItem(); }, "</li>\n"},
      {"endList", [](HtmlPageGenerator &g) { g.endList(); }, "</ul>\n"},
      {"startParagraph", [](HtmlPageGenerator &g) { g.startParagraph(); }, "<p>\n"},
      {"endParagraph", [](HtmlPageGenerator &g) { g.endParagraph(); }, "</p>\n"},
      {"startBold", [](HtmlPageGenerator &g) { g.startBold(); }, "<b>"},
      {"endBold", [](HtmlPageGenerator &g) { g.endBold(); }, "</b>"},
      {"startEmphasis", [](HtmlPageGenerator &g) { g.startEmphasis(); }, "<em>"},
      {"endEmphasis", [](HtmlPageGenerator &g) { g.endEmphasis(); }, "</em>\n"},
      {"writeRuler", [](HtmlPageGenerator &g) { g.writeRuler(); }, "<hr/>\n"},
      {"startCenter", [](HtmlPageGenerator &g) { g.startCenter(); }, "<center>\n"},
      {"endCenter", [](HtmlPageGenerator &g) { g.endCenter(); }, "</center>\n"},
      {"startSmall", [](HtmlPageGenerator &g) { g.startSmall(); }, "<small>"},
      {"endSmall", [](HtmlPageGenerator &g) { g.endSmall(); }, "</small>\n"},
      {"startTitle", [](HtmlPageGenerator &g) { g.startTitle(); }, "<h1>"},
      {"endTitle", [](HtmlPageGenerator &g) { g.endTitle(); }, "</h1>\n"},
      {"startSubTitle", [](HtmlPageGenerator &g) { g.startSubTitle(); }, "<h2>"},
      {"endSubTitle", [](HtmlPageGenerator &g) { g.endSubTitle(); }, "</h2>\n"},
      {"startSubSubTitle", [](HtmlPageGenerator &g) { g.startSubSubTitle(); }, "<h3>"},
      {"endSubSubTitle", [](HtmlPageGenerator &g) { g.endSubSubTitle(); }, "</h3>\n"},
      {"lineBreak", [](HtmlPageGenerator &g) { g.lineBreak(); }, "<br/>\n"},
      {"link", [](HtmlPageGenerator &g) {
         // Three calls in one row, to show that the start tag, the text and the end tag join
         // without any white space between them.
         g.startLink("node://3/");
         g.writeString("ATP");
         g.endLink();
       },
       "<a href=\"node://3/\">ATP</a>"},
      // No HTML counterpart: nothing at all, not even a line feed.
      {"startTypewriter", [](HtmlPageGenerator &g) { g.startTypewriter(); }, ""},
      {"endTypewriter", [](HtmlPageGenerator &g) { g.endTypewriter(); }, ""},
      {"startDescription", [](HtmlPageGenerator &g) { g.startDescription(); }, ""},
      {"endDescription", [](HtmlPageGenerator &g) { g.endDescription(); }, ""},
      {"startDescItem", [](HtmlPageGenerator &g) { g.startDescItem(); }, ""},
      {"endDescItem", [](HtmlPageGenerator &g) { g.endDescItem(); }, ""},
      {"writeDescItem", [](HtmlPageGenerator &g) { g.writeDescItem(); }, ""},
      {"startSection", [](HtmlPageGenerator &g) { g.startSection(); }, ""},
      {"endSection", [](HtmlPageGenerator &g) { g.endSection(); }, ""},
      {"startSubsection", [](HtmlPageGenerator &g) { g.startSubsection(); }, ""},
      {"endSubsection", [](HtmlPageGenerator &g) { g.endSubsection(); }, ""},
      {"startSubsubsection", [](HtmlPageGenerator &g) { g.startSubsubsection(); }, ""},
      {"endSubsubsection", [](HtmlPageGenerator &g) { g.endSubsubsection(); }, ""},
      {"empty writeString", [](HtmlPageGenerator &g) { g.writeString(""); }, ""},
  };
  // EXPECT_EQ lets the loop go on, so one run reports every row that differs.
  for (const Case &c : cases)
    EXPECT_EQ(c.expected, written(c.call)) << c.operation;
}

TEST(HtmlPageGenerator, EscapesMarkupInTextTitleAndAttributes) {
  // In text &, < and > become entities and double quotes stay. Bytes above 0x7f pass through as
  // they are: \xc3\xa9 is one UTF-8 character, while \xff is not valid UTF-8 at all, so the writer
  // must neither decode nor drop bytes.
  EXPECT_EQ("a &amp; b &lt;c&gt; \"q\" \xc3\xa9\xff",
            written([](HtmlPageGenerator &g) { g.writeString("a & b <c> \"q\" \xc3\xa9\xff"); }));
  // An attribute value also needs its double quotes escaped, because they delimit it. Each
  // character is escaped once: b="2" becomes b=&quot;2&quot;, and the & of &quot; is not turned
  // into &amp; again.
  EXPECT_EQ("<a href=\"x?a=1&amp;b=&quot;2&quot;&lt;&gt;\"></a>",
            written([](HtmlPageGenerator &g) {
              g.startLink("x?a=1&b=\"2\"<>");
              g.endLink();
            }));
  // Only the title element is compared here; the rest of the head is covered by the header test.
  std::string head = written([](HtmlPageGenerator &g) { g.writeHeader("R&D <1>", tlp::DataSet()); });
  EXPECT_NE(std::string::npos, head.find("<title>\nR&amp;D &lt;1&gt;</title>\n"));
}

TEST(HtmlPageGenerator, HeaderWithAndWithoutStyleSheet) {
  // An empty title still gets its element, which HTML 4.01 requires in every head. The text ends
  // with an open <BODY>, which writeFooter closes.
  EXPECT_EQ(DOCTYPE + "<HTML>\n<HEAD>\n<title>\n</title>\n</HEAD>\n<BODY>\n",
            written([](HtmlPageGenerator &g) { g.writeHeader("", tlp::DataSet()); }));

  tlp::DataSet parameters;
  // Style text goes out raw, unlike the title. HTML 4.01 does not decode entities inside a style
  // element, so writing "h1 &gt; b" would break the selector.
  parameters.set("style", std::string("h1 > b { color: red; } /* & */"));
  // Only the "style" key may reach the page; the exact comparison below would fail if this entry
  // left a trace.
  parameters.set("other", std::string("ignored"));
  EXPECT_EQ(DOCTYPE +
                "<HTML>\n<HEAD>\n<title>\nT</title>\n<style type=\"text/css\">\n"
                "h1 > b { color: red; } /* & */</style>\n</HEAD>\n<BODY>\n",
            written([&](HtmlPageGenerator &g) { g.writeHeader("T", parameters); }));

  // A style stored with another type is no style sheet.
  tlp::DataSet wrongType;
  // An int under the key that is read as a string. Searching the whole header for "style" works
  // because neither the doctype nor the title "T" contains that word.
  wrongType.set("style", 3);
  EXPECT_EQ(std::string::npos,
            written([&](HtmlPageGenerator &g) { g.writeHeader("T", wrongType); }).find("style"));
}

TEST(HtmlPageGenerator, ReusedForSeveralDocumentsAndSilentWithoutStream) {
  HtmlPageGenerator generator;
  // Without a stream, calls must do nothing and must not be kept for later: the first stream is
  // expected to hold "one" and not "nowhere<h1>one".
  generator.writeString("nowhere");
  generator.startTitle();
  std::ostringstream first, second;
  generator.setOstream(first);
  generator.writeString("one");
  // Changing the stream sends later text to the new one only; nothing already written is moved or
  // repeated.
  generator.setOstream(second);
  generator.writeString("two");
  EXPECT_EQ("one", first.str());
  EXPECT_EQ("two", second.str());
}

TEST(HtmlPageGenerator, PageLinesAreLaidOutOnePerElement) {
  HtmlPageGenerator generator;
  std::ostringstream out;
  // Title and paragraph text start on the line after their start tag, whereas headings and list
  // items stay on one line. A link or bold text inside an item adds no line feed of its own.
  EXPECT_EQ(DOCTYPE + "<HTML>\n"
                      "<HEAD>\n"
                      "<title>\n"
                      "ATP &amp; &lt;friends&gt;</title>\n"
                      "</HEAD>\n"
                      "<BODY>\n"
                      "<h1>ATP</h1>\n"
                      "<h2>Synonyms</h2>\n"
                      "<ul>\n"
                      "<li>adenosine 5'-triphosphate</li>\n"
                      "<li><a href=\"node://12/\">a &lt; b &gt; c &amp; d</a></li>\n"
                      "<li><b>hypothetical</b></li>\n"
                      "</ul>\n"
                      "<h3>Comment</h3>\n"
                      "<p>\n"
                      "Energy \"currency\" of the cell</p>\n"
                      "</BODY>\n"
                      "</HTML>\n",
            compoundPage(generator, out));
}

TEST(HtmlPageGenerator, PageIsValidHtml401Strict) {
  HtmlPageGenerator generator;
  // Kept until the end of the test, since the damaged page and the page read back by xmllint are
  // both made from its contents.
  std::ostringstream out;
  QString path = writeFile(compoundPage(generator, out));

  // OpenSP against the W3C's HTML 4.01 Strict DTD (packages opensp and
  // w3c-sgml-lib, installed by scripts/install-deps.sh).
  ASSERT_FALSE(QStandardPaths::findExecutable("onsgmls").isEmpty())
      << "onsgmls missing: run scripts/install-deps.sh";
  // Checked beforehand so that a missing catalog is reported as such and not as a list of
  // validation errors.
  ASSERT_TRUE(QFile::exists(SGML_CATALOG)) << "w3c-sgml-lib missing: run scripts/install-deps.sh";
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // Together these two settings make OpenSP read the page as Unicode instead of by the locale.
  // They go into a copy of the environment, so the xmllint runs below are not affected.
  environment.insert("SP_CHARSET_FIXED", "YES");
  environment.insert("SP_ENCODING", "XML");
  QString output;
  EXPECT_EQ(0, run("onsgmls", {"-s", "-c", SGML_CATALOG, path}, output, environment)) << output.toStdString();
  // With -s the validator prints only its messages, so empty output also rules out warnings that
  // leave the exit code at 0.
  EXPECT_TRUE(output.isEmpty()) << output.toStdString();

  // The validator does see faults: the same page with a misplaced element.
  std::string broken = out.str();
  // The 4 is the length of "<h1>", so the tag is replaced by itself with <b> in front. A heading
  // is a block element and may not stand inside the inline <b>, which is also never closed.
  broken.replace(broken.find("<h1>"), 4, "<b><h1>");
  // Overwrites the valid page on disk, which is why that page is written once more before xmllint
  // reads it.
  QString brokenPath = writeFile(broken);
  EXPECT_NE(0, run("onsgmls", {"-s", "-c", SGML_CATALOG, brokenPath}, output, environment));

  // Parsed back by libxml2's HTML parser, the texts come out unescaped.
  path = writeFile(out.str());
  // XPath's string() returns the text of the first matching node with its entities decoded, so
  // this shows that escaping and parsing cancel out.
  ASSERT_EQ(0, run("xmllint", {"--html", "--xpath", "string(//li/a)", path}, output))
      << output.toStdString();
  EXPECT_EQ("a < b > c & d", output.trimmed().toStdString());
  ASSERT_EQ(0, run("xmllint", {"--html", "--xpath", "string(//li/a/@href)", path}, output));
  EXPECT_EQ("node://12/", output.trimmed().toStdString());
  ASSERT_EQ(0, run("xmllint", {"--html", "--xpath", "string(//title)", path}, output));
  // Besides the line feed xmllint prints at the end, trimmed() removes the one writeHeader puts
  // after <title>.
  EXPECT_EQ("ATP & <friends>", output.trimmed().toStdString());
}
