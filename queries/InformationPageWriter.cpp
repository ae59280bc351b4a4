/*
 * Lays out the record of a compound, a reaction or a pathway as a page, through whatever output
 * generator it is given. Each page method opens with startPage, writes its blocks in a fixed order
 * and ends with the footer. A block is generally written when QueryResult::read finds its key in
 * the result, so missing data leaves out the heading as well. Elements inside lists go through
 * writeBioElement, which links those present in the network. The criteria of the search supply the
 * name in the title where the record gives none.
 */
#include "InformationPageWriter.h"

#include <sstream>

#include <tulip/StringProperty.h>

#include "DrawableNetworkImpl.h"
#include "OutputGenerator.h"
#include "PathwayReaction.h"
#include "QueryResult.h"

namespace {
// An operation without arguments, passed by pointer so that enclosed can serve titles, headings
// and paragraphs alike.
typedef void (OutputGenerator::*Mark)();

// The text between a start and an end mark (a title, a paragraph, ...).
void enclosed(OutputGenerator &generator, Mark start, Mark end, const std::string &text) {
  (generator.*start)();
  generator.writeString(text);
  (generator.*end)();
}

void title(OutputGenerator &generator, const std::string &text) {
  enclosed(generator, &OutputGenerator::startTitle, &OutputGenerator::endTitle, text);
}

void subTitle(OutputGenerator &generator, const std::string &text) {
  enclosed(generator, &OutputGenerator::startSubTitle, &OutputGenerator::endSubTitle, text);
}

void subSubTitle(OutputGenerator &generator, const std::string &text) {
  enclosed(generator, &OutputGenerator::startSubSubTitle, &OutputGenerator::endSubSubTitle, text);
}

void paragraph(OutputGenerator &generator, const std::string &text) {
  enclosed(generator, &OutputGenerator::startParagraph, &OutputGenerator::endParagraph, text);
}

// The source gets a title of its own above the element's title; a result that does not name its
// source simply goes without.
void sourceTitle(OutputGenerator &generator, const tlp::DataSet &result) {
  std::string source;
  if (QueryResult::read(result, "SourceQuerrier", source))
    title(generator, source);
}

// For texts that may be missing: the caller gets an empty string instead of having to test for the
// key.
std::string readText(const tlp::DataSet &set, const std::string &key) {
  std::string value;
  QueryResult::read(set, key, value);
  return value;
}

// The header and the titles every page starts with: the header's word for
// the element (the compound page's header keeps its old spelling), then the
// title's.
void startPage(OutputGenerator &generator, const tlp::DataSet &result, const std::string &headerWord,
               const std::string &titleWord, const std::string &name) {
  // The header receives an empty parameter set, so no style is passed on to the generator.
  generator.writeHeader(headerWord + " : " + name, tlp::DataSet());
  sourceTitle(generator, result);
  title(generator, titleWord + " : " + name);
}
} // namespace

InformationPageWriter::InformationPageWriter(DrawableNetworkImpl *network) : network(network) {}

void InformationPageWriter::writeStrings(OutputGenerator &generator, const tlp::DataSet &result,
                                         const char *key, const char *heading) const {
  std::vector<std::string> strings;
  // The heading depends on the key being read, not on the number of strings in the list.
  if (QueryResult::read(result, key, strings)) {
    subTitle(generator, heading);
    writeSimpleList(strings, generator);
  }
}

void InformationPageWriter::writeSimpleList(const std::vector<std::string> &values,
                                            OutputGenerator &generator) const {
  generator.startList();
  for (const std::string &value : values) {
    generator.startListItem();
    generator.writeString(value);
    generator.endListItem();
  }
  generator.endList();
}

void InformationPageWriter::writeBioElementList(const std::vector<BioElement> &elements,
                                                OutputGenerator &generator) const {
  generator.startList();
  for (const BioElement &element : elements) {
    generator.startListItem();
    writeBioElement(element, generator);
    generator.endListItem();
  }
  generator.endList();
}

void InformationPageWriter::writeProductsReactantsList(const std::vector<ReactionElement> &elements,
                                                       OutputGenerator &generator) const {
  generator.startList();
  for (const ReactionElement &element : elements) {
    generator.startListItem();
    writeBioElement(element, generator);
    // The coefficient follows the name or link, outside the link itself, after a blank.
    generator.writeString(" " + std::to_string(element.coefficient));
    generator.endListItem();
  }
  generator.endList();
}

// Has three outcomes. A pathway, or an element without an id, is written as its bare name, or not
// at all when the name is empty. An element the network does not know is written as its name, or
// its id when unnamed. An element found there becomes a link to its node.
void InformationPageWriter::writeBioElement(const BioElement &element,
                                            OutputGenerator &generator) const {
  if (element.type == VelmoraViz::PATHWAY || element.id.empty()) {
    if (!element.name.empty())
      generator.writeString(element.name);
    return;
  }
  // Without a network the node is invalid, as a default tlp::node is, so elements are written as
  // plain text.
  tlp::node n = network ? network->findNetworkElementFromId(element.id) : tlp::node();
  if (!n.isValid()) {
    generator.writeString(element.name.empty() ? element.id : element.name);
    return;
  }
  generator.startLink("node://" + std::to_string(n.id) + "/");
  std::string text = element.name;
  // The record's own name comes first; the graph's name property fills in when the record has
  // none.
  if (text.empty()) {
    if (tlp::StringProperty *names = network->getNameProperty())
      text = names->getNodeValue(n);
  }
  generator.writeString(text);
  generator.endLink();
}

namespace {
// The memberships of a reaction in pathways, or of a pathway's reactions:
// one item per entry showing its side (the pathway or the reaction), in bold
// when the membership is hypothetical.
void writeMemberships(const InformationPageWriter &writer, OutputGenerator &generator,
                      const std::vector<PathwayReaction> &entries, bool showReactions) {
  generator.startList();
  for (const PathwayReaction &entry : entries) {
    generator.startListItem();
    if (entry.hypothetical)
      generator.startBold();
    // The entry is itself the pathway's element and holds the reaction as a member. The cast gives
    // both branches the type BioElement, which is what writeBioElement takes.
    writer.writeBioElement(showReactions ? entry.reaction : static_cast<const BioElement &>(entry),
                           generator);
    if (entry.hypothetical)
      generator.endBold();
    generator.endListItem();
  }
  generator.endList();
}
} // namespace

void InformationPageWriter::writeCompoundPage(OutputGenerator &generator,
                                              const tlp::DataSet &result,
                                              const tlp::DataSet &criteria) const {
  // The name comes from the search criteria here, while the reaction and pathway pages look in the
  // result first.
  startPage(generator, result, "Coumpound", "Compound", readText(criteria, "name"));
  writeStrings(generator, result, "synonyms", "Synonyms");
  writeStrings(generator, result, "systematicNames", "Systematics Name");
  const std::pair<const char *, const char *> paragraphs[] = {
      {"formula", "Formula"}, {"mass", "Mass"}, {"smiles", "Smiles string"}, {"comment", "Comment"}};
  // Each pair is a result key and its heading. The values are read as strings, the mass included,
  // and a missing one drops its block without affecting the others.
  for (const auto &block : paragraphs) {
    std::string value;
    if (QueryResult::read(result, block.first, value)) {
      subTitle(generator, block.second);
      paragraph(generator, value);
    }
  }
  std::vector<BioElement> pathways;
  // Read as plain elements here; the reaction page reads the same key as PathwayReaction entries,
  // which also carry the hypothetical mark.
  if (QueryResult::read(result, "pathways", pathways)) {
    subTitle(generator, "Found in pathways");
    writeBioElementList(pathways, generator);
  }
  writeStrings(generator, result, "citations", "Citations");
  generator.writeFooter();
}

namespace {
// The EC number of a reaction, in bold when it is not an official one.
void writeEcNumber(OutputGenerator &generator, const tlp::DataSet &result) {
  std::string ecNumber;
  if (!QueryResult::read(result, "ECNumber", ecNumber))
    return;
  subTitle(generator, "Enzyme Commission number (EC number)");
  // Starts as true so that a number without the flag is shown as official, in normal type.
  bool official = true;
  QueryResult::read(result, "ECNumberIsOfficial", official);
  generator.startParagraph();
  if (!official)
    generator.startBold();
  generator.writeString(ecNumber);
  if (!official)
    generator.endBold();
  generator.endParagraph();
}
} // namespace

void InformationPageWriter::writeReactionPage(OutputGenerator &generator,
                                              const tlp::DataSet &result,
                                              const tlp::DataSet &criteria) const {
  std::string name;
  // The name in the record wins; the one searched for is used when the record has none.
  if (!QueryResult::read(result, "name", name))
    name = readText(criteria, "name");
  startPage(generator, result, "Reaction", "Reaction", name);
  writeStrings(generator, result, "synonyms", "Synonyms");
  double deltaG = 0;
  if (QueryResult::read(result, "deltaG", deltaG)) {
    subTitle(generator, "Delta G subzero prime value");
    std::ostringstream text;
    // A stream with its default format drops trailing zeros: -7.3 is written "-7.3", where
    // std::to_string would give "-7.300000".
    text << deltaG;
    paragraph(generator, text.str());
  }
  writeEcNumber(generator, result);
  bool spontaneous = false;
  // A missing value and a false one differ: the first leaves the block out, the second writes
  // "No".
  if (QueryResult::read(result, "spontaneous", spontaneous)) {
    subTitle(generator, "Is the reaction Spontaneous");
    paragraph(generator, spontaneous ? "Yes" : "No");
  }
  std::string commentText;
  if (QueryResult::read(result, "comment", commentText)) {
    subTitle(generator, "Comment");
    paragraph(generator, commentText);
  }

  // Each side has a heading and two lists, each list being a result key with its own heading.
  // Another kind of participant would be a further pair here, with the array size raised to match.
  const struct {
    const char *heading;
    std::pair<const char *, const char *> lists[2];
  } sides[] = {
      {"Reactants",
       {{"compoundsReactants", "Chemicals Reactants"}, {"proteinsReactants", "Protein Reactants"}}},
      {"Products",
       {{"compoundsProducts", "Chemicals Products"}, {"proteinsProducts", "Protein Products"}}},
  };
  for (const auto &side : sides) {
    // Written for both sides even when they have no participants, unlike the headings of the lists
    // below.
    subTitle(generator, side.heading);
    for (const auto &list : side.lists) {
      std::vector<ReactionElement> elements;
      // An empty list is skipped along with its heading, so a side with chemicals but no proteins
      // shows one list.
      if (QueryResult::read(result, list.first, elements) && !elements.empty()) {
        subSubTitle(generator, list.second);
        writeProductsReactantsList(elements, generator);
      }
    }
  }

  std::vector<PathwayReaction> pathways;
  if (QueryResult::read(result, "pathways", pathways)) {
    subTitle(generator, "Found in pathways");
    // With false, each entry shows the pathway it belongs to, as the reaction is the subject of
    // the page.
    writeMemberships(*this, generator, pathways, false);
  }
  writeStrings(generator, result, "citations", "Citations");
  generator.writeFooter();
}

void InformationPageWriter::writePathwayPage(OutputGenerator &generator,
                                             const tlp::DataSet &result,
                                             const tlp::DataSet &criteria) const {
  std::string name;
  BioElement pathway;
  // The pathway's own record gives the name when present. The fallback is the criterion
  // "pathwayName", not the "name" used by the other two pages.
  if (QueryResult::read(result, "pathway", pathway))
    name = pathway.name;
  else
    name = readText(criteria, "pathwayName");
  startPage(generator, result, "Pathway", "Pathway", name);
  writeStrings(generator, result, "synonyms", "Synonyms");
  std::vector<PathwayReaction> reactions;
  if (QueryResult::read(result, "reactions", reactions)) {
    subTitle(generator, "Reactions");
    // With true, each entry shows its reaction, linked when the network holds it and bold when its
    // membership is hypothetical.
    writeMemberships(*this, generator, reactions, true);
  }
  std::vector<ReactionElement> compounds;
  // The entries are read as ReactionElement, then their BioElement parts are copied into a new
  // list, which is what writeBioElementList takes.
  if (QueryResult::read(result, "compounds", compounds)) {
    subTitle(generator, "Compounds");
    // The compounds of a pathway carry no coefficient.
    writeBioElementList(std::vector<BioElement>(compounds.begin(), compounds.end()), generator);
  }
  const std::pair<const char *, const char *> pathwayLists[] = {
      {"superPathways", "Super Pathways"}, {"subPathways", "Sub Pathways"}};
  for (const auto &list : pathwayLists) {
    std::vector<BioElement> elements;
    if (QueryResult::read(result, list.first, elements)) {
      subTitle(generator, list.second);
      // Elements typed as pathways come out as plain names, since writeBioElement does not link
      // them.
      writeBioElementList(elements, generator);
    }
  }
  writeStrings(generator, result, "citations", "Citations");
  generator.writeFooter();
}
