/*
 * Turns the notes, annotations and gene associations that libSBML holds for an element into plain
 * strings for the model reader. Notes markup is first flattened into trimmed, non-empty lines,
 * which are then searched for a key before the first colon. Gene association trees and annotation
 * resources take separate paths, straight from libSBML objects to text. Nothing is kept between
 * calls, and a value that is absent comes back as an empty string, which the reader takes as the
 * sign to try its next source.
 */
#include "SbmlNotes.h"

#include "SbmlModelReader.h"

#include <algorithm>
#include <cctype>

LIBSBML_CPP_NAMESPACE_USE

namespace sbmlread {

std::string trimmed(const std::string &text) {
  const char *blanks = " \t\r\n\f\v";
  std::string::size_type begin = text.find_first_not_of(blanks);
  if (begin == std::string::npos)
    return std::string();
  std::string::size_type end = text.find_last_not_of(blanks);
  return text.substr(begin, end - begin + 1);
}

// Both sides of a key comparison must pass through here: "EC Number" and "ec_number" both become
// "ECNUMBER".
std::string normalisedKey(const std::string &key) {
  std::string result;
  for (char c : key) {
    if (c == ' ' || c == '_' || c == '\t')
      continue;
    // toupper is undefined for negative values, which bytes of non-ASCII text can be where char is
    // signed, hence the cast.
    result += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return result;
}

} // namespace sbmlread

namespace {

using sbmlread::trimmed;

void splitLines(const std::string &text, std::vector<std::string> &lines) {
  std::string::size_type start = 0;
  while (start <= text.size()) {
    std::string::size_type end = text.find('\n', start);
    if (end == std::string::npos)
      end = text.size();
    std::string line = trimmed(text.substr(start, end - start));
    if (!line.empty())
      lines.push_back(line);
    // For the last line end is text.size(), so start moves past it and the loop ends.
    start = end + 1;
  }
}

// Joins the text of nested markup without a separator, so a key and a value set in bold within one
// paragraph stay on one line.
void appendText(const XMLNode &node, std::string &text) {
  if (node.isText()) {
    text += node.getCharacters();
    return;
  }
  for (unsigned int i = 0; i < node.getNumChildren(); ++i)
    appendText(node.getChild(i), text);
}

// The lines of a notes block: one per paragraph or list item, or per line of
// plain text outside them.
void collectLines(const XMLNode &node, std::vector<std::string> &lines) {
  if (node.isText()) {
    splitLines(node.getCharacters(), lines);
    return;
  }
  const std::string &name = node.getName();
  // The paragraph is taken whole and not descended into again, so items nested in it are not
  // collected twice.
  if (name == "p" || name == "li") {
    std::string text;
    appendText(node, text);
    splitLines(text, lines);
    return;
  }
  for (unsigned int i = 0; i < node.getNumChildren(); ++i)
    collectLines(node.getChild(i), lines);
}

} // namespace

namespace sbmlread {

std::vector<std::string> notesLines(const SBase *element) {
  std::vector<std::string> lines;
  if (element->isSetNotes()) {
    const XMLNode *notes = const_cast<SBase *>(element)->getNotes();
    if (notes != nullptr)
      collectLines(*notes, lines);
  }
  return lines;
}

std::string firstValue(const std::vector<std::string> &lines, const std::string &key) {
  std::vector<std::string> values = SbmlModelReader::notesValues(lines, key);
  return values.empty() ? std::string() : values.front();
}

// Strips a pair only when the first parenthesis closes at the last character: "((a and b))"
// becomes "a and b", but "(a) or (b)" stays, as depth is back to 0 at its third character.
std::string withoutOuterParentheses(std::string text) {
  while (text.size() >= 2 && text.front() == '(' && text.back() == ')') {
    int depth = 0;
    bool enclosesAll = true;
    for (std::string::size_type i = 0; i < text.size(); ++i) {
      if (text[i] == '(')
        ++depth;
      else if (text[i] == ')')
        --depth;
      if (depth == 0 && i + 1 < text.size()) {
        enclosesAll = false;
        break;
      }
    }
    if (!enclosesAll)
      break;
    text = trimmed(text.substr(1, text.size() - 2));
  }
  return text;
}

std::string ecNumbersFromAnnotation(SBase *element) {
  std::vector<std::string> numbers;
  List *terms = element->getCVTerms();
  if (terms == nullptr)
    return std::string();
  for (unsigned int i = 0; i < terms->getSize(); ++i) {
    CVTerm *term = static_cast<CVTerm *>(terms->get(i));
    XMLAttributes *resources = term != nullptr ? term->getResources() : nullptr;
    if (resources == nullptr)
      continue;
    for (int r = 0; r < resources->getLength(); ++r) {
      const std::string uri = resources->getValue(r);
      std::string number;
      std::string::size_type at = uri.find("ec-code/");
      if (at != std::string::npos)
        number = uri.substr(at + 8);
      else if ((at = uri.find("ec-code:")) != std::string::npos)
        number = uri.substr(at + 8);
      // Several resources may name the same number; it is kept once, at its first place.
      if (!number.empty() && std::find(numbers.begin(), numbers.end(), number) == numbers.end())
        numbers.push_back(number);
    }
  }
  std::string joined;
  for (const std::string &number : numbers)
    joined += (joined.empty() ? "" : ", ") + number;
  return joined;
}

// Builds the infix text recursively, with each junction in its own parentheses so that no operator
// precedence is needed: an "and" of G1 and an "or" of G2 and G3 gives "(G1 and (G2 or G3))". A
// product without an entry in labels appears under its identifier.
std::string associationText(const FbcAssociation &association,
                            const std::unordered_map<std::string, std::string> &labels) {
  if (association.isGeneProductRef()) {
    const std::string &product = static_cast<const GeneProductRef &>(association).getGeneProduct();
    auto label = labels.find(product);
    return label != labels.end() ? label->second : product;
  }
  const ListOfFbcAssociations *children = nullptr;
  const char *junction = nullptr;
  if (association.isFbcAnd()) {
    children = static_cast<const FbcAnd &>(association).getListOfAssociations();
    junction = " and ";
  } else if (association.isFbcOr()) {
    children = static_cast<const FbcOr &>(association).getListOfAssociations();
    junction = " or ";
  }
  // At the top level this empty text makes the reader fall back to the model's annotation, then to
  // the notes.
  if (children == nullptr || children->size() == 0)
    return std::string();
  std::string text = "(";
  for (unsigned int i = 0; i < children->size(); ++i) {
    if (i > 0)
      text += junction;
    text += associationText(*static_cast<const FbcAssociation *>(children->get(i)), labels);
  }
  return text + ")";
}

} // namespace sbmlread

std::vector<std::string> SbmlModelReader::notesValues(const std::vector<std::string> &lines,
                                                      const std::string &key) {
  std::vector<std::string> values;
  const std::string wanted = sbmlread::normalisedKey(key);
  for (const std::string &line : lines) {
    std::string::size_type colon = line.find(':');
    if (colon == std::string::npos)
      continue;
    if (sbmlread::normalisedKey(line.substr(0, colon)) != wanted)
      continue;
    // Only the first colon separates, so "SUBSYSTEM: A: B" gives "A: B". Blank values are dropped,
    // which lets firstValue reach a later line with the same key.
    std::string value = sbmlread::trimmed(line.substr(colon + 1));
    if (!value.empty())
      values.push_back(value);
  }
  return values;
}
