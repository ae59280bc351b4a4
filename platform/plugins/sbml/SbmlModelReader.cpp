#include "SbmlModelReader.h"

#include <sbml/SBMLTypes.h>
#include <sbml/packages/fbc/common/FbcExtensionTypes.h>
#include <sbml/packages/groups/common/GroupsExtensionTypes.h>
#include <sbml/xml/XMLInputStream.h>

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <unistd.h>

LIBSBML_CPP_NAMESPACE_USE

namespace {

std::string trimmed(const std::string &text) {
  const char *blanks = " \t\r\n\f\v";
  std::string::size_type begin = text.find_first_not_of(blanks);
  if (begin == std::string::npos)
    return std::string();
  std::string::size_type end = text.find_last_not_of(blanks);
  return text.substr(begin, end - begin + 1);
}

// Upper-cased, without blanks and underscores: "EC Number" and "EC_NUMBER"
// compare equal.
std::string normalisedKey(const std::string &key) {
  std::string result;
  for (char c : key) {
    if (c == ' ' || c == '_' || c == '\t')
      continue;
    result += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return result;
}

void splitLines(const std::string &text, std::vector<std::string> &lines) {
  std::string::size_type start = 0;
  while (start <= text.size()) {
    std::string::size_type end = text.find('\n', start);
    if (end == std::string::npos)
      end = text.size();
    std::string line = trimmed(text.substr(start, end - start));
    if (!line.empty())
      lines.push_back(line);
    start = end + 1;
  }
}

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
  if (name == "p" || name == "li") {
    std::string text;
    appendText(node, text);
    splitLines(text, lines);
    return;
  }
  for (unsigned int i = 0; i < node.getNumChildren(); ++i)
    collectLines(node.getChild(i), lines);
}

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

// "(a or b)" -> "a or b", when the outer parentheses enclose everything.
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

// EC numbers named by the element's annotations (identifiers.org "ec-code"
// or MIRIAM "urn:miriam:ec-code:" resources).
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
      if (!number.empty() && std::find(numbers.begin(), numbers.end(), number) == numbers.end())
        numbers.push_back(number);
    }
  }
  std::string joined;
  for (const std::string &number : numbers)
    joined += (joined.empty() ? "" : ", ") + number;
  return joined;
}

// Error numbers below this one come from libSBML's XML layer: the file is
// not well-formed XML.
const unsigned int XML_ERROR_CODE_LIMIT = 10000;

// "line 12: <message>", the message on one line.
std::string describe(const SBMLError &e) {
  std::string message = trimmed(e.getMessage());
  std::replace(message.begin(), message.end(), '\n', ' ');
  if (e.getLine() > 0)
    return "line " + std::to_string(e.getLine()) + ": " + message;
  return message;
}

struct PathwayCollector {
  std::vector<SbmlPathway> &pathways;
  std::map<std::string, unsigned int> byName;
  std::vector<std::set<unsigned int>> reactionSets, compoundSets;

  explicit PathwayCollector(std::vector<SbmlPathway> &p) : pathways(p) {}

  unsigned int pathway(const std::string &name) {
    auto found = byName.find(name);
    if (found != byName.end())
      return found->second;
    unsigned int index = pathways.size();
    pathways.push_back(SbmlPathway());
    pathways.back().name = name;
    reactionSets.emplace_back();
    compoundSets.emplace_back();
    byName[name] = index;
    return index;
  }
  void addReaction(unsigned int p, unsigned int reaction) {
    if (reactionSets[p].insert(reaction).second)
      pathways[p].reactions.push_back(reaction);
  }
  void addCompound(unsigned int p, unsigned int compound) {
    if (compoundSets[p].insert(compound).second)
      pathways[p].compounds.push_back(compound);
  }
  void sortMembers() {
    for (SbmlPathway &p : pathways) {
      std::sort(p.reactions.begin(), p.reactions.end());
      std::sort(p.compounds.begin(), p.compounds.end());
    }
  }
};

} // namespace

std::vector<std::string> SbmlModelReader::notesValues(const std::vector<std::string> &lines,
                                                      const std::string &key) {
  std::vector<std::string> values;
  const std::string wanted = normalisedKey(key);
  for (const std::string &line : lines) {
    std::string::size_type colon = line.find(':');
    if (colon == std::string::npos)
      continue;
    if (normalisedKey(line.substr(0, colon)) != wanted)
      continue;
    std::string value = trimmed(line.substr(colon + 1));
    if (!value.empty())
      values.push_back(value);
  }
  return values;
}

namespace {

bool isAssociation(const std::string &name) {
  return name == "and" || name == "or" || name == "geneProductRef";
}

// libSBML 5 crashes while it reads an fbc gene product association that holds
// anything after its association (an SBML file never does: the association is
// its last child).  The file is looked at through libSBML's own XML reader,
// so that it is seen exactly as libSBML will read it.  Gives the line of the
// first such element, or 0.
unsigned int misplacedAssociationContent(const std::string &fileName) {
  XMLErrorLog log;
  XMLInputStream stream(fileName.c_str(), true, "", &log);
  // The depth of the association element being read (0: none) and whether
  // its association has been read.
  unsigned int depth = 0, associationDepth = 0;
  bool associationRead = false;
  while (stream.isGood()) {
    const XMLToken token = stream.next();
    if (token.isEOF())
      break;
    if (token.isStart()) {
      ++depth;
      if (associationDepth == 0) {
        if (token.getName() == "geneProductAssociation") {
          associationDepth = depth;
          associationRead = false;
        }
      } else if (depth == associationDepth + 1) {
        if (associationRead)
          return std::max(1u, token.getLine());
        associationRead = isAssociation(token.getName());
      }
    }
    // An empty element is one token, start and end at once.
    if (token.isEnd() && depth > 0) {
      if (depth == associationDepth)
        associationDepth = 0;
      --depth;
    }
  }
  // What is not well formed is left to libSBML, which refuses it.
  return 0;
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
  auto stopped = [&]() {
    if (keepGoing && !keepGoing()) {
      cancelled = true;
      error = "The import was cancelled.";
      return true;
    }
    return false;
  };

  if (fileName.empty())
    return fail("No SBML file was given.");
  struct stat info;
  if (stat(fileName.c_str(), &info) != 0 || !S_ISREG(info.st_mode) ||
      access(fileName.c_str(), R_OK) != 0)
    return fail("The file \"" + fileName + "\" cannot be read.");

  if (const unsigned int line = misplacedAssociationContent(fileName))
    return fail("The file \"" + fileName + "\" is not a valid SBML file: line " +
                std::to_string(line) +
                ": a gene product association holds more than its association.");
  std::unique_ptr<SBMLDocument> document(readSBMLFromFile(fileName.c_str()));
  if (!document)
    return fail("The file \"" + fileName + "\" cannot be read.");
  if (stopped())
    return false;

  // Only what keeps the model from being read stops the import: an XML
  // layer that is not well formed, a fatal error or no model at all. Other
  // errors (a chemical formula with a charge in it, empty containers, a
  // package libSBML does not know, ...) are kept as problems for the user.
  const SBMLError *refusal = nullptr;
  for (unsigned int i = 0; i < document->getNumErrors(); ++i) {
    const SBMLError *e = document->getError(i);
    if (e->getSeverity() < LIBSBML_SEV_ERROR)
      continue;
    if (e->getSeverity() >= LIBSBML_SEV_FATAL || e->getErrorId() < XML_ERROR_CODE_LIMIT) {
      if (refusal == nullptr)
        refusal = e;
      continue;
    }
    problemList.push_back(describe(*e));
  }
  Model *model = document->getModel();
  if (refusal != nullptr)
    return fail("The file \"" + fileName + "\" is not a valid SBML file: " + describe(*refusal));
  if (model == nullptr)
    return fail("The file \"" + fileName + "\" holds no SBML model.");

  data.modelId = model->getId();
  data.modelName = model->getName();
  data.level = document->getLevel();

  std::map<std::string, unsigned int> compoundIndex;
  for (unsigned int i = 0; i < model->getNumSpecies(); ++i) {
    if (i % 64 == 0 && stopped())
      return false;
    Species *species = model->getSpecies(i);
    if (species->getId().empty())
      return fail("The species number " + std::to_string(i + 1) + " of \"" + fileName +
                  "\" has no identifier.");
    SbmlCompound compound;
    compound.id = species->getId();
    compound.name = species->isSetName() ? species->getName() : species->getId();
    compound.compartment = species->getCompartment();
    if (species->isSetInitialAmount())
      compound.initialAmount = species->getInitialAmount();
    else if (species->isSetInitialConcentration())
      compound.initialAmount = species->getInitialConcentration();
    std::vector<std::string> notes = notesLines(species);
    FbcSpeciesPlugin *fbc = dynamic_cast<FbcSpeciesPlugin *>(species->getPlugin("fbc"));
    if (fbc != nullptr && fbc->isSetChemicalFormula())
      compound.formula = fbc->getChemicalFormula();
    else
      compound.formula = firstValue(notes, "FORMULA");
    compound.smiles = firstValue(notes, "SMILES");
    if (!compoundIndex.emplace(compound.id, data.compounds.size()).second)
      return fail("The SBML model in \"" + fileName + "\" defines the species \"" + compound.id +
                  "\" twice.");
    data.compounds.push_back(compound);
  }

  // fbc version 1 keeps the gene associations in the model's annotation,
  // each naming its reaction.
  std::map<std::string, std::string> annotatedAssociations;
  FbcModelPlugin *fbcModel = dynamic_cast<FbcModelPlugin *>(model->getPlugin("fbc"));
  if (fbcModel != nullptr)
    for (unsigned int g = 0; g < fbcModel->getNumGeneAssociations(); ++g) {
      GeneAssociation *association = fbcModel->getGeneAssociation(g);
      if (association != nullptr && association->isSetAssociation() &&
          association->isSetReaction())
        annotatedAssociations.emplace(
            association->getReaction(),
            withoutOuterParentheses(association->getAssociation()->toInfix()));
    }

  PathwayCollector pathways(data.pathways);
  std::map<std::string, unsigned int> reactionIndex;
  for (unsigned int i = 0; i < model->getNumReactions(); ++i) {
    if (i % 64 == 0 && stopped())
      return false;
    Reaction *sbmlReaction = model->getReaction(i);
    if (sbmlReaction->getId().empty())
      return fail("The reaction number " + std::to_string(i + 1) + " of \"" + fileName +
                  "\" has no identifier.");
    SbmlReaction reaction;
    reaction.id = sbmlReaction->getId();
    reaction.name = sbmlReaction->isSetName() ? sbmlReaction->getName() : sbmlReaction->getId();
    reaction.reversible = sbmlReaction->getReversible();
    if (!reactionIndex.emplace(reaction.id, data.reactions.size()).second)
      return fail("The SBML model in \"" + fileName + "\" defines the reaction \"" + reaction.id +
                  "\" twice.");

    auto participants = [&](ListOfSpeciesReferences *list,
                            std::vector<SbmlParticipant> &into) -> bool {
      for (unsigned int r = 0; r < list->size(); ++r) {
        SpeciesReference *ref = static_cast<SpeciesReference *>(list->get(r));
        auto found = compoundIndex.find(ref->getSpecies());
        if (found == compoundIndex.end())
          return fail("The reaction \"" + reaction.id + "\" of \"" + fileName +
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
    };
    if (!participants(sbmlReaction->getListOfReactants(), reaction.reactants) ||
        !participants(sbmlReaction->getListOfProducts(), reaction.products))
      return false;

    std::vector<std::string> notes = notesLines(sbmlReaction);
    FbcReactionPlugin *fbc = dynamic_cast<FbcReactionPlugin *>(sbmlReaction->getPlugin("fbc"));
    if (fbc != nullptr && fbc->isSetGeneProductAssociation() &&
        fbc->getGeneProductAssociation()->isSetAssociation())
      reaction.geneAssociation =
          withoutOuterParentheses(fbc->getGeneProductAssociation()->getAssociation()->toInfix());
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
      reaction.ecNumber = ecNumbersFromAnnotation(sbmlReaction);
    data.reactions.push_back(reaction);

    for (const std::string &subSystem : notesValues(notes, "SUBSYSTEM"))
      pathways.addReaction(pathways.pathway(subSystem), data.reactions.size() - 1);
  }

  // Groups of kind partonomy are pathways; members naming other groups are
  // taken with their own members.
  GroupsModelPlugin *groups = dynamic_cast<GroupsModelPlugin *>(model->getPlugin("groups"));
  if (groups != nullptr) {
    std::map<std::string, Group *> groupById;
    for (unsigned int g = 0; g < groups->getNumGroups(); ++g) {
      Group *group = groups->getGroup(g);
      if (group->isSetId())
        groupById[group->getId()] = group;
    }
    std::function<void(Group *, unsigned int, std::set<Group *> &)> addMembers =
        [&](Group *group, unsigned int p, std::set<Group *> &visited) {
          if (!visited.insert(group).second)
            return;
          for (unsigned int m = 0; m < group->getNumMembers(); ++m) {
            Member *member = group->getMember(m);
            std::string ref = member->isSetIdRef() ? member->getIdRef() : std::string();
            if (ref.empty() && member->isSetMetaIdRef()) {
              SBase *element = model->getElementByMetaId(member->getMetaIdRef());
              if (element != nullptr)
                ref = element->getId();
            }
            auto reaction = reactionIndex.find(ref);
            if (reaction != reactionIndex.end()) {
              pathways.addReaction(p, reaction->second);
              continue;
            }
            auto compound = compoundIndex.find(ref);
            if (compound != compoundIndex.end()) {
              pathways.addCompound(p, compound->second);
              continue;
            }
            auto nested = groupById.find(ref);
            if (nested != groupById.end())
              addMembers(nested->second, p, visited);
          }
        };
    for (unsigned int g = 0; g < groups->getNumGroups(); ++g) {
      if (stopped())
        return false;
      Group *group = groups->getGroup(g);
      if (group->getKind() != GROUP_KIND_PARTONOMY)
        continue;
      std::string name = trimmed(group->getName());
      if (name.empty())
        name = group->getId();
      std::set<Group *> visited;
      addMembers(group, pathways.pathway(name), visited);
    }
  }
  pathways.sortMembers();
  return true;
}
