#include "SbmlModelReader.h"

#include "SbmlFileLook.h"
#include "SbmlGroups.h"
#include "SbmlNotes.h"

#include <sbml/SBMLTypes.h>
#include <sbml/packages/fbc/common/FbcExtensionTypes.h>
#include <sbml/packages/groups/common/GroupsExtensionTypes.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <memory>
#include <unordered_map>

LIBSBML_CPP_NAMESPACE_USE

namespace {

using sbmlread::firstValue;
using sbmlread::notesLines;
using sbmlread::PathwayCollector;
using sbmlread::withoutOuterParentheses;

// Error numbers below this one come from libSBML's XML layer: the file is
// not well-formed XML.
const unsigned int XML_ERROR_CODE_LIMIT = 10000;

const unsigned int MAX_NESTING = SbmlModelReader::MAX_NESTING;

// A missing XML declaration, or one without its encoding: libSBML reads the
// file all the same (as UTF-8) and tells it once it has read the whole file,
// with the file's last line.
bool isDeclarationError(const SBMLError &e) {
  return e.getErrorId() == MissingXMLDecl || e.getErrorId() == MissingXMLEncoding;
}

// "line 12: <message>", the message on one line.  The declaration's errors
// are told at line 1, where the declaration is or belongs.
std::string describe(const SBMLError &e) {
  std::string message = sbmlread::trimmed(e.getMessage());
  std::replace(message.begin(), message.end(), '\n', ' ');
  const unsigned int line = isDeclarationError(e) ? 1 : e.getLine();
  if (line > 0)
    return "line " + std::to_string(line) + ": " + message;
  return message;
}

// Whether libSBML may be given the file: a regular, readable file that the
// look before reading lets through.  False with the reason in refusal.
bool checkFile(const std::string &fileName, std::string &refusal) {
  if (fileName.empty()) {
    refusal = "No SBML file was given.";
    return false;
  }
  struct stat info;
  if (stat(fileName.c_str(), &info) != 0 || !S_ISREG(info.st_mode) ||
      access(fileName.c_str(), R_OK) != 0) {
    refusal = "The file \"" + fileName + "\" cannot be read.";
    return false;
  }
  const sbmlread::FileLook look = sbmlread::lookAt(fileName);
  if (look.tooDeepLine != 0)
    refusal = "The file \"" + fileName + "\" cannot be imported: line " +
              std::to_string(look.tooDeepLine) + ": its elements are nested more than " +
              std::to_string(MAX_NESTING) + " levels deep.";
  else if (look.misplacedAssociationLine != 0)
    refusal = "The file \"" + fileName + "\" is not a valid SBML file: line " +
              std::to_string(look.misplacedAssociationLine) +
              ": a gene product association holds more than its association.";
  return refusal.empty();
}

// The model of a document libSBML has read.  Only what keeps the model from
// being read refuses it: an XML layer that is not well formed, a fatal error
// or no model at all (null, the reason in refusal).  Other errors (a
// chemical formula with a charge in it, empty containers, a package libSBML
// does not know, ...) are added to problems for the user, in file order.
Model *readableModel(SBMLDocument &document, const std::string &fileName,
                     std::vector<std::string> &problems, std::string &refusal) {
  const SBMLError *refused = nullptr;
  for (unsigned int i = 0; i < document.getNumErrors(); ++i) {
    const SBMLError *e = document.getError(i);
    if (e->getSeverity() < LIBSBML_SEV_ERROR)
      continue;
    if (e->getSeverity() >= LIBSBML_SEV_FATAL ||
        (e->getErrorId() < XML_ERROR_CODE_LIMIT && !isDeclarationError(*e))) {
      if (refused == nullptr)
        refused = e;
      continue;
    }
    // In file order: the declaration comes first.
    problems.insert(isDeclarationError(*e) ? problems.begin() : problems.end(), describe(*e));
  }
  Model *model = document.getModel();
  if (refused != nullptr)
    refusal = "The file \"" + fileName + "\" is not a valid SBML file: " + describe(*refused);
  else if (model == nullptr)
    refusal = "The file \"" + fileName + "\" holds no SBML model.";
  return refusal.empty() ? model : nullptr;
}

// One reading of a model into plain data, with the indices it builds as it
// goes.  Each step returns false when the model is refused (the reason in
// refusal()) or when stopped() said so (refusal() empty).
class ModelRead {
public:
  ModelRead(Model &model, const std::string &fileName, SbmlModelData &data,
            const std::function<bool()> &stopped)
      : model(model), fileName(fileName), data(data), stopped(stopped), pathways(data.pathways) {}

  bool readCompounds();
  // The fbc package's gene associations and gene product labels, which the
  // reactions name.
  void readGeneProducts();
  bool readReactions();
  // Groups of kind partonomy are pathways; members naming other groups are
  // taken with their own members.
  bool readGroups();

  const std::string &refusal() const {
    return refusalText;
  }

private:
  bool refuse(const std::string &reason) {
    refusalText = reason;
    return false;
  }
  SbmlCompound compoundOf(Species &species) const;
  bool readParticipants(const std::string &reactionId, ListOfSpeciesReferences &list,
                        std::vector<SbmlParticipant> &into);
  // Gene and protein associations and EC numbers, from the fbc package, the
  // annotations and the notes.
  void readAssociations(Reaction &sbmlReaction, const std::vector<std::string> &notes,
                        SbmlReaction &reaction) const;

  Model &model;
  const std::string &fileName;
  SbmlModelData &data;
  const std::function<bool()> &stopped;
  PathwayCollector pathways;
  std::map<std::string, unsigned int> compoundIndex, reactionIndex;
  // fbc version 1 keeps the gene associations in the model's annotation,
  // each naming its reaction.
  std::map<std::string, std::string> annotatedAssociations;
  // fbc version 2: the labels of the gene products, the first of each id as
  // libSBML finds it.
  std::unordered_map<std::string, std::string> geneLabels;
  std::string refusalText;
};

bool ModelRead::readCompounds() {
  for (unsigned int i = 0; i < model.getNumSpecies(); ++i) {
    if (i % 64 == 0 && stopped())
      return false;
    Species *species = model.getSpecies(i);
    if (species->getId().empty())
      return refuse("The species number " + std::to_string(i + 1) + " of \"" + fileName +
                    "\" has no identifier.");
    SbmlCompound compound = compoundOf(*species);
    if (!compoundIndex.emplace(compound.id, data.compounds.size()).second)
      return refuse("The SBML model in \"" + fileName + "\" defines the species \"" +
                    compound.id + "\" twice.");
    data.compounds.push_back(compound);
  }
  return true;
}

SbmlCompound ModelRead::compoundOf(Species &species) const {
  SbmlCompound compound;
  compound.id = species.getId();
  compound.name = species.isSetName() ? species.getName() : species.getId();
  compound.compartment = species.getCompartment();
  if (species.isSetInitialAmount())
    compound.initialAmount = species.getInitialAmount();
  else if (species.isSetInitialConcentration())
    compound.initialAmount = species.getInitialConcentration();
  std::vector<std::string> notes = notesLines(&species);
  FbcSpeciesPlugin *fbc = dynamic_cast<FbcSpeciesPlugin *>(species.getPlugin("fbc"));
  if (fbc != nullptr && fbc->isSetChemicalFormula())
    compound.formula = fbc->getChemicalFormula();
  else
    compound.formula = firstValue(notes, "FORMULA");
  compound.smiles = firstValue(notes, "SMILES");
  return compound;
}

void ModelRead::readGeneProducts() {
  FbcModelPlugin *fbcModel = dynamic_cast<FbcModelPlugin *>(model.getPlugin("fbc"));
  if (fbcModel == nullptr)
    return;
  for (unsigned int g = 0; g < fbcModel->getNumGeneAssociations(); ++g) {
    GeneAssociation *association = fbcModel->getGeneAssociation(g);
    if (association != nullptr && association->isSetAssociation() &&
        association->isSetReaction())
      annotatedAssociations.emplace(
          association->getReaction(),
          withoutOuterParentheses(association->getAssociation()->toInfix()));
  }
  for (unsigned int g = 0; g < fbcModel->getNumGeneProducts(); ++g) {
    const GeneProduct *product = fbcModel->getGeneProduct(g);
    geneLabels.emplace(product->getId(), product->getLabel());
  }
}

bool ModelRead::readReactions() {
  for (unsigned int i = 0; i < model.getNumReactions(); ++i) {
    if (i % 64 == 0 && stopped())
      return false;
    Reaction *sbmlReaction = model.getReaction(i);
    if (sbmlReaction->getId().empty())
      return refuse("The reaction number " + std::to_string(i + 1) + " of \"" + fileName +
                    "\" has no identifier.");
    SbmlReaction reaction;
    reaction.id = sbmlReaction->getId();
    reaction.name = sbmlReaction->isSetName() ? sbmlReaction->getName() : sbmlReaction->getId();
    reaction.reversible = sbmlReaction->getReversible();
    if (!reactionIndex.emplace(reaction.id, data.reactions.size()).second)
      return refuse("The SBML model in \"" + fileName + "\" defines the reaction \"" +
                    reaction.id + "\" twice.");
    // Species and reactions share one space of identifiers.
    if (compoundIndex.count(reaction.id) != 0)
      return refuse("The SBML model in \"" + fileName + "\" defines \"" + reaction.id +
                    "\" as a species and as a reaction.");
    if (!readParticipants(reaction.id, *sbmlReaction->getListOfReactants(), reaction.reactants) ||
        !readParticipants(reaction.id, *sbmlReaction->getListOfProducts(), reaction.products))
      return false;
    const std::vector<std::string> notes = notesLines(sbmlReaction);
    readAssociations(*sbmlReaction, notes, reaction);
    data.reactions.push_back(reaction);
    for (const std::string &subSystem : SbmlModelReader::notesValues(notes, "SUBSYSTEM"))
      pathways.addReaction(pathways.pathway(subSystem), data.reactions.size() - 1);
  }
  return true;
}

// A species named twice in one list is one participant, its coefficients
// added.
bool ModelRead::readParticipants(const std::string &reactionId, ListOfSpeciesReferences &list,
                                 std::vector<SbmlParticipant> &into) {
  for (unsigned int r = 0; r < list.size(); ++r) {
    SpeciesReference *ref = static_cast<SpeciesReference *>(list.get(r));
    auto found = compoundIndex.find(ref->getSpecies());
    if (found == compoundIndex.end())
      return refuse("The reaction \"" + reactionId + "\" of \"" + fileName +
                    "\" refers to the unknown species \"" + ref->getSpecies() + "\".");
    double coefficient = ref->isSetStoichiometry() ? ref->getStoichiometry() : 1.0;
    auto same = std::find_if(into.begin(), into.end(), [&](const SbmlParticipant &p) {
      return p.compound == found->second;
    });
    if (same != into.end()) {
      same->stoichiometry += coefficient;
    } else {
      SbmlParticipant participant;
      participant.compound = found->second;
      participant.stoichiometry = coefficient;
      into.push_back(participant);
    }
  }
  return true;
}

void ModelRead::readAssociations(Reaction &sbmlReaction, const std::vector<std::string> &notes,
                                 SbmlReaction &reaction) const {
  FbcReactionPlugin *fbc = dynamic_cast<FbcReactionPlugin *>(sbmlReaction.getPlugin("fbc"));
  if (fbc != nullptr && fbc->isSetGeneProductAssociation() &&
      fbc->getGeneProductAssociation()->isSetAssociation())
    reaction.geneAssociation = withoutOuterParentheses(sbmlread::associationText(
        *fbc->getGeneProductAssociation()->getAssociation(), geneLabels));
  if (reaction.geneAssociation.empty()) {
    auto annotated = annotatedAssociations.find(reaction.id);
    if (annotated != annotatedAssociations.end())
      reaction.geneAssociation = annotated->second;
  }
  if (reaction.geneAssociation.empty())
    reaction.geneAssociation = firstValue(notes, "GENE_ASSOCIATION");
  reaction.proteinAssociation = firstValue(notes, "PROTEIN_ASSOCIATION");
  reaction.ecNumber = firstValue(notes, "EC Number");
  if (reaction.ecNumber.empty())
    reaction.ecNumber = firstValue(notes, "PROTEIN_CLASS");
  if (reaction.ecNumber.empty())
    reaction.ecNumber = sbmlread::ecNumbersFromAnnotation(&sbmlReaction);
}

bool ModelRead::readGroups() {
  GroupsModelPlugin *groups = dynamic_cast<GroupsModelPlugin *>(model.getPlugin("groups"));
  if (groups != nullptr && !sbmlread::walkGroups(model, *groups, fileName, reactionIndex,
                                                 compoundIndex, pathways, stopped, refusalText))
    return false;
  pathways.sortMembers();
  return true;
}

} // namespace

bool SbmlModelReader::fail(const std::string &message) {
  error = message;
  problemList.clear();
  std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " " << message << std::endl;
  return false;
}

bool SbmlModelReader::read(const std::string &fileName, SbmlModelData &data,
                           const Continue &keepGoing) {
  error.clear();
  problemList.clear();
  cancelled = false;
  data = SbmlModelData();
  const std::function<bool()> stopped = [&]() {
    if (keepGoing && !keepGoing()) {
      cancelled = true;
      error = "The import was cancelled.";
      return true;
    }
    return false;
  };

  std::string refusal;
  if (!checkFile(fileName, refusal))
    return fail(refusal);
  std::unique_ptr<SBMLDocument> document(readSBMLFromFile(fileName.c_str()));
  if (!document)
    return fail("The file \"" + fileName + "\" cannot be read.");
  if (stopped())
    return false;
  Model *model = readableModel(*document, fileName, problemList, refusal);
  if (model == nullptr)
    return fail(refusal);

  data.modelId = model->getId();
  data.modelName = model->getName();
  data.level = document->getLevel();
  ModelRead reading(*model, fileName, data, stopped);
  bool read = reading.readCompounds();
  if (read) {
    reading.readGeneProducts();
    read = reading.readReactions() && reading.readGroups();
  }
  if (!read)
    return reading.refusal().empty() ? false : fail(reading.refusal());
  return true;
}
