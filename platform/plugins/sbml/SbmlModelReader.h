#ifndef SBMLMODELREADER_H
#define SBMLMODELREADER_H

#include <functional>
#include <string>
#include <vector>

// What the "SBML" import keeps of one compound (an SBML species).
struct SbmlCompound {
  std::string id;
  std::string name;
  std::string compartment;
  double initialAmount = 0.0;
  std::string formula;
  std::string smiles;
};

// One reactant or product of a reaction: the compound's index in
// SbmlModelData::compounds and its stoichiometric coefficient.
struct SbmlParticipant {
  unsigned int compound = 0;
  double stoichiometry = 1.0;
};

// What the "SBML" import keeps of one reaction.
struct SbmlReaction {
  std::string id;
  std::string name;
  bool reversible = false;
  std::vector<SbmlParticipant> reactants;
  std::vector<SbmlParticipant> products;
  std::string geneAssociation;
  std::string proteinAssociation;
  std::string ecNumber;
};

// A pathway: the model's sub-system or partonomy group of that name, with the
// reactions and compounds it names itself (indices, in model order).
struct SbmlPathway {
  std::string name;
  std::vector<unsigned int> reactions;
  std::vector<unsigned int> compounds;
};

// Everything the "SBML" import keeps of one model, in model order.
struct SbmlModelData {
  std::string modelId;
  std::string modelName;
  unsigned int level = 0;
  std::vector<SbmlCompound> compounds;
  std::vector<SbmlReaction> reactions;
  std::vector<SbmlPathway> pathways;
};

// Reads an SBML file into plain data, with libSBML:
// - Level 2 models carry gene and protein associations, sub-systems and EC
//   numbers in the notes of their reactions ("GENE_ASSOCIATION:",
//   "PROTEIN_ASSOCIATION:", "SUBSYSTEM:", "EC Number:" or "PROTEIN_CLASS:"),
//   and formulas and SMILES strings in the notes of their species;
// - Level 3 models carry gene-product associations in the fbc package and
//   pathways as groups of kind "partonomy" in the groups package; EC numbers
//   come from the "ec-code" annotations. Notes are read as well.
//   Level 3 fbc version 1 models give their gene associations in the
//   model's annotation (listOfGeneAssociations); other packages a model
//   declares are passed over and its core content is read.
// A file that cannot be read, that is not well-formed XML, that holds no
// model, that libSBML cannot read at all (a fatal error) or whose species
// and reactions cannot be told apart (missing or duplicate identifiers, one
// identifier for a species and a reaction, unknown species) fails with a
// message for the user; so does a file libSBML cannot read safely (elements
// nested deeper than MAX_NESTING, a gene product association holding more
// than its association), refused before libSBML reads it, and one whose
// groups hold themselves or one another too many times. Other errors
// libSBML finds do not stop the reading: they are kept as problems() (a
// missing XML declaration or encoding among them, told at line 1).
class SbmlModelReader {
public:
  // Called now and then while reading; returning false stops the reading.
  using Continue = std::function<bool()>;

  // Files whose elements nest deeper than this are refused before libSBML
  // reads them: real models nest a few tens deep.
  static constexpr unsigned int MAX_NESTING = 256;

  bool read(const std::string &fileName, SbmlModelData &data, const Continue &keepGoing = Continue());

  // Text for the user of the last failure; empty after a success.
  const std::string &errorMessage() const {
    return error;
  }
  // What libSBML found wrong in the last model read without stopping it,
  // each as "line N: message", in file order; empty after a failure.
  const std::vector<std::string> &problems() const {
    return problemList;
  }
  // True when the last read stopped because keepGoing said so.
  bool wasCancelled() const {
    return cancelled;
  }

  // "KEY: value" lines of a notes text, keys compared without regard to case,
  // blanks or underscores. Exposed for the tests of the notes convention.
  static std::vector<std::string> notesValues(const std::vector<std::string> &lines,
                                              const std::string &key);

private:
  bool fail(const std::string &message);

  std::string error;
  std::vector<std::string> problemList;
  bool cancelled = false;
};

#endif
