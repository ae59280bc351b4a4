#ifndef OUTPUTGENERATOR_H
#define OUTPUTGENERATOR_H

#include <string>

#include <tulip/DataSet.h>

// An abstract document writer: a document is described by a sequence of
// structural calls (title, paragraph, list, link, text, ...).  The writer
// keeps no document state; callers pair start and end operations.
class OutputGenerator {
public:
  virtual ~OutputGenerator() {}

  // Starts the document; parameters may hold a style sheet under "style".
  virtual void writeHeader(const std::string &title, const tlp::DataSet &parameters) = 0;
  virtual void writeFooter() = 0;
  virtual void startList() = 0;
  virtual void startListItem() = 0;
  virtual void endListItem() = 0;
  virtual void endList() = 0;
  virtual void writeString(const std::string &text) = 0;
  virtual void startParagraph() = 0;
  virtual void endParagraph() = 0;
  virtual void startBold() = 0;
  virtual void endBold() = 0;
  virtual void startTypewriter() = 0;
  virtual void endTypewriter() = 0;
  virtual void startEmphasis() = 0;
  virtual void endEmphasis() = 0;
  virtual void writeRuler() = 0;
  virtual void startDescription() = 0;
  virtual void endDescription() = 0;
  virtual void startDescItem() = 0;
  virtual void endDescItem() = 0;
  virtual void startCenter() = 0;
  virtual void endCenter() = 0;
  virtual void startSmall() = 0;
  virtual void endSmall() = 0;
  virtual void writeDescItem() = 0;
  virtual void startTitle() = 0;
  virtual void endTitle() = 0;
  virtual void startSubTitle() = 0;
  virtual void endSubTitle() = 0;
  virtual void startSubSubTitle() = 0;
  virtual void endSubSubTitle() = 0;
  virtual void startSection() = 0;
  virtual void endSection() = 0;
  virtual void lineBreak() = 0;
  virtual void startLink(const std::string &url) = 0;
  virtual void endLink() = 0;
  virtual void startSubsection() = 0;
  virtual void endSubsection() = 0;
  virtual void startSubsubsection() = 0;
  virtual void endSubsubsection() = 0;
};

#endif
