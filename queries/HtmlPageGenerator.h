#ifndef HTMLPAGEGENERATOR_H
#define HTMLPAGEGENERATOR_H

#include <string>
#include <utility>
#include <vector>

#include "AbstractOutputGenerator.h"

// Writes documents as HTML 4.01 Strict text.  Text and attribute values are
// written byte for byte with the markup characters replaced by character
// references; no character encoding is applied.  Operations without an HTML
// counterpart (typewriter, descriptions, sections) write nothing.  While no
// stream is set every call writes nothing.
class HtmlPageGenerator : public AbstractOutputGenerator {
public:
  HtmlPageGenerator();

  void writeHeader(const std::string &title, const tlp::DataSet &parameters) override;
  void writeFooter() override;
  void startList() override;
  void startListItem() override;
  void endListItem() override;
  void endList() override;
  void writeString(const std::string &text) override;
  void startParagraph() override;
  void endParagraph() override;
  void startBold() override;
  void endBold() override;
  void startTypewriter() override;
  void endTypewriter() override;
  void startEmphasis() override;
  void endEmphasis() override;
  void writeRuler() override;
  void startDescription() override;
  void endDescription() override;
  void startDescItem() override;
  void endDescItem() override;
  void startCenter() override;
  void endCenter() override;
  void startSmall() override;
  void endSmall() override;
  void writeDescItem() override;
  void startTitle() override;
  void endTitle() override;
  void startSubTitle() override;
  void endSubTitle() override;
  void startSubSubTitle() override;
  void endSubSubTitle() override;
  void startSection() override;
  void endSection() override;
  void lineBreak() override;
  void startLink(const std::string &url) override;
  void endLink() override;
  void startSubsection() override;
  void endSubsection() override;
  void startSubsubsection() override;
  void endSubsubsection() override;

  // "<tag name="value" ...>", then a line feed when lineFeed is set.
  void createBeginTag(const std::string &tag,
                      const std::vector<std::pair<std::string, std::string>> &attributes,
                      bool lineFeed);
  void createBeginTag(const std::string &tag, bool lineFeed);
  // "</tag>", then a line feed when lineFeed is set.
  void createEndTag(const std::string &tag, bool lineFeed);
  // "<tag/>", then a line feed when lineFeed is set.
  void createSingleTag(const std::string &tag, bool lineFeed);

private:
  void writeRaw(const std::string &text);
  void writeLineFeed();
  void writeEscaped(const std::string &text, bool escapeQuote);
};

#endif
