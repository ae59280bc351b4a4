#ifndef SBMLFILELOOK_H
#define SBMLFILELOOK_H

// The look the "SBML" import takes at a file before libSBML reads it.
// libSBML reads notes and annotations into trees by recursion, in a time
// that grows with the square of their depth, and crashes past some thousands
// of levels; it also crashes while it reads an fbc gene product association
// that holds anything after its association (an SBML file never does: the
// association is its last child).  Both are refused before libSBML reads
// anything.

#include <string>

namespace sbmlread {

// What the look finds.
struct FileLook {
  // The line of the first element nested deeper than
  // SbmlModelReader::MAX_NESTING (0: none).
  unsigned int tooDeepLine = 0;
  // The line of the first element that follows the association of a gene
  // product association (0: none).
  unsigned int misplacedAssociationLine = 0;
};

// The bytes of the file are looked at first, which costs next to nothing;
// libSBML's own XML reader is asked only when they cannot be read plainly
// (another encoding, a document type, markup that is not well formed) or
// show a suspect association.  A file that cannot be read finds nothing.
FileLook lookAt(const std::string &fileName);

} // namespace sbmlread

#endif
