#ifndef SBMLNOTES_H
#define SBMLNOTES_H

// What the "SBML" import reads of an element beside its SBML structure: the
// lines of its notes, the EC numbers of its annotations and its fbc gene
// product association as text.

#include <sbml/SBMLTypes.h>
#include <sbml/packages/fbc/common/FbcExtensionTypes.h>

#include <string>
#include <unordered_map>
#include <vector>

namespace sbmlread {

// text without its leading and trailing blanks.
std::string trimmed(const std::string &text);

// Upper-cased, without blanks and underscores: "EC Number" and "EC_NUMBER"
// compare equal.
std::string normalisedKey(const std::string &key);

// The lines of the element's notes: one per paragraph or list item, or per
// line of plain text outside them; blank lines left out.
std::vector<std::string> notesLines(const LIBSBML_CPP_NAMESPACE::SBase *element);

// The first value of "KEY: value" lines (SbmlModelReader::notesValues);
// empty when there is none.
std::string firstValue(const std::vector<std::string> &lines, const std::string &key);

// "(a or b)" -> "a or b", when the outer parentheses enclose everything.
std::string withoutOuterParentheses(std::string text);

// EC numbers named by the element's annotations (identifiers.org "ec-code"
// or MIRIAM "urn:miriam:ec-code:" resources), joined by ", ".
std::string ecNumbersFromAnnotation(LIBSBML_CPP_NAMESPACE::SBase *element);

// An fbc association as text, as libSBML's toInfix writes it ("(a and (b or
// c))", a gene product by its label, one libSBML does not know by its id),
// with the labels looked up in a table made once: libSBML looks each one up
// along the whole list of gene products.  The depth of the recursion is that
// of the file's elements, which the look before reading bounds.
std::string associationText(const LIBSBML_CPP_NAMESPACE::FbcAssociation &association,
                            const std::unordered_map<std::string, std::string> &labels);

} // namespace sbmlread

#endif
