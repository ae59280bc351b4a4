/*
 * Turns calls for titles, lists, paragraphs and links into HTML tags written straight to the
 * output stream. The start and end operations go through the tag helpers, which go through
 * writeRaw, while text and attribute values pass through writeEscaped. No record of open tags is
 * kept, so the caller must pair and nest the start and end calls correctly, between writeHeader
 * and writeFooter.
 */
#include "HtmlPageGenerator.h"

#include "QueryResult.h"

namespace {
const char *const STRICT_DOCTYPE =
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\" \"http://www.w3.org/TR/html4/strict.dtd\">";
const std::string STYLE_PARAMETER = "style";
} // namespace

HtmlPageGenerator::HtmlPageGenerator() {}

// For markup and style text, which must keep their '<' and '>'; text meant to be read goes through
// writeEscaped.
void HtmlPageGenerator::writeRaw(const std::string &text) {
  if (stream)
    *stream << text;
}

void HtmlPageGenerator::writeLineFeed() {
  // Flushing at each line feed makes the finished lines visible to a reader of the stream before
  // the document ends.
  if (stream)
    *stream << '\n' << std::flush;
}

void HtmlPageGenerator::writeEscaped(const std::string &text, bool escapeQuote) {
  if (!stream)
    return;
  std::string out;
  out.reserve(text.size());
  // One pass over the input, so the '&' of a reference just added is not escaped again: "a<b&c"
  // gives "a&lt;b&amp;c". Text that already holds "&amp;" comes out as "&amp;amp;".
  for (char c : text) {
    switch (c) {
    case '&':
      out += "&amp;";
      break;
    case '<':
      out += "&lt;";
      break;
    case '>':
      out += "&gt;";
      break;
    case '"':
      // A quote would end an attribute value, but is harmless in running text and stays as it is
      // there.
      if (escapeQuote) {
        out += "&quot;";
        break;
      }
      out += c;
      break;
    default:
      out += c;
    }
  }
  *stream << out;
}

void HtmlPageGenerator::createBeginTag(
    const std::string &tag, const std::vector<std::pair<std::string, std::string>> &attributes,
    bool lineFeed) {
  writeRaw("<" + tag);
  // Attributes appear in the order given. Their names, like the tag, are written as they are; only
  // the values are escaped.
  for (const auto &attribute : attributes) {
    writeRaw(" " + attribute.first + "=\"");
    writeEscaped(attribute.second, true);
    writeRaw("\"");
  }
  writeRaw(">");
  if (lineFeed)
    writeLineFeed();
}

void HtmlPageGenerator::createBeginTag(const std::string &tag, bool lineFeed) {
  createBeginTag(tag, std::vector<std::pair<std::string, std::string>>(), lineFeed);
}

void HtmlPageGenerator::createEndTag(const std::string &tag, bool lineFeed) {
  writeRaw("</" + tag + ">");
  if (lineFeed)
    writeLineFeed();
}

void HtmlPageGenerator::createSingleTag(const std::string &tag, bool lineFeed) {
  writeRaw("<" + tag + "/>");
  if (lineFeed)
    writeLineFeed();
}

void HtmlPageGenerator::writeHeader(const std::string &title, const tlp::DataSet &parameters) {
  writeRaw(STRICT_DOCTYPE);
  createBeginTag("HTML", true);
  createBeginTag("HEAD", true);
  createBeginTag("title", true);
  writeEscaped(title, false);
  createEndTag("title", true);
  std::string style;
  // The style block is left out when the parameters hold no style. Its text is written raw because
  // a browser does not decode character references there, and a selector such as "ul > li" would
  // break.
  if (QueryResult::read(parameters, STYLE_PARAMETER, style)) {
    createBeginTag("style", {{"type", "text/css"}}, true);
    writeRaw(style);
    createEndTag("style", true);
  }
  createEndTag("HEAD", true);
  // The body stays open for the calls that follow, until writeFooter closes it together with the
  // HTML element.
  createBeginTag("BODY", true);
}

void HtmlPageGenerator::writeFooter() {
  createEndTag("BODY", true);
  createEndTag("HTML", true);
}

void HtmlPageGenerator::startList() {
  createBeginTag("ul", true);
}
void HtmlPageGenerator::startListItem() {
  // No line feed here but one after the end tag, so an item holding plain text takes one line.
  createBeginTag("li", false);
}
void HtmlPageGenerator::endListItem() {
  createEndTag("li", true);
}
void HtmlPageGenerator::endList() {
  createEndTag("ul", true);
}
void HtmlPageGenerator::writeString(const std::string &text) {
  writeEscaped(text, false);
}
void HtmlPageGenerator::startParagraph() {
  createBeginTag("p", true);
}
void HtmlPageGenerator::endParagraph() {
  createEndTag("p", true);
}
void HtmlPageGenerator::startBold() {
  createBeginTag("b", false);
}
void HtmlPageGenerator::endBold() {
  createEndTag("b", false);
}
// Text between these two calls is written without any markup; the empty pairs below work alike.
void HtmlPageGenerator::startTypewriter() {}
void HtmlPageGenerator::endTypewriter() {}
void HtmlPageGenerator::startEmphasis() {
  createBeginTag("em", false);
}
void HtmlPageGenerator::endEmphasis() {
  createEndTag("em", true);
}
void HtmlPageGenerator::writeRuler() {
  createSingleTag("hr", true);
}
void HtmlPageGenerator::startDescription() {}
void HtmlPageGenerator::endDescription() {}
void HtmlPageGenerator::startDescItem() {}
void HtmlPageGenerator::endDescItem() {}
void HtmlPageGenerator::startCenter() {
  createBeginTag("center", true);
}
void HtmlPageGenerator::endCenter() {
  createEndTag("center", true);
}
void HtmlPageGenerator::startSmall() {
  createBeginTag("small", false);
}
void HtmlPageGenerator::endSmall() {
  createEndTag("small", true);
}
void HtmlPageGenerator::writeDescItem() {}
void HtmlPageGenerator::startTitle() {
  createBeginTag("h1", false);
}
void HtmlPageGenerator::endTitle() {
  createEndTag("h1", true);
}
void HtmlPageGenerator::startSubTitle() {
  createBeginTag("h2", false);
}
void HtmlPageGenerator::endSubTitle() {
  createEndTag("h2", true);
}
void HtmlPageGenerator::startSubSubTitle() {
  createBeginTag("h3", false);
}
void HtmlPageGenerator::endSubSubTitle() {
  createEndTag("h3", true);
}
void HtmlPageGenerator::startSection() {}
void HtmlPageGenerator::endSection() {}
void HtmlPageGenerator::lineBreak() {
  createSingleTag("br", true);
}
void HtmlPageGenerator::startLink(const std::string &url) {
  // The address is escaped as an attribute value: "?a=1&b=2" is written "?a=1&amp;b=2", which a
  // browser reads back as the original.
  createBeginTag("a", {{"href", url}}, false);
}
void HtmlPageGenerator::endLink() {
  createEndTag("a", false);
}
void HtmlPageGenerator::startSubsection() {}
void HtmlPageGenerator::endSubsection() {}
void HtmlPageGenerator::startSubsubsection() {}
void HtmlPageGenerator::endSubsubsection() {}
