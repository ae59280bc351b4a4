#include "SbmlModelReader.h"

#include <sbml/SBMLTypes.h>
#include <sbml/packages/fbc/common/FbcExtensionTypes.h>
#include <sbml/packages/groups/common/GroupsExtensionTypes.h>
#include <sbml/xml/XMLInputStream.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>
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

// An fbc association as text, as libSBML's toInfix writes it ("(a and (b or
// c))", a gene product by its label, one libSBML does not know by its id),
// with the labels looked up in a table made once: libSBML looks each one up
// along the whole list of gene products.  The depth of the recursion is that
// of the file's elements, which the look before reading bounds.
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
  std::string message = trimmed(e.getMessage());
  std::replace(message.begin(), message.end(), '\n', ' ');
  const unsigned int line = isDeclarationError(e) ? 1 : e.getLine();
  if (line > 0)
    return "line " + std::to_string(line) + ": " + message;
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

// What a look at a file before libSBML reads it finds.  libSBML reads notes
// and annotations into trees by recursion, in a time that grows with the
// square of their depth, and crashes past some thousands of levels; it also
// crashes while it reads an fbc gene product association that holds anything
// after its association (an SBML file never does: the association is its
// last child).  Both are refused before libSBML reads anything.
struct FileLook {
  // The line of the first element nested deeper than MAX_NESTING (0: none).
  unsigned int tooDeepLine = 0;
  // The line of the first element that follows the association of a gene
  // product association (0: none).
  unsigned int misplacedAssociationLine = 0;
};

// The line of a byte of a file: 1 + the line ends before it.
unsigned int lineAt(const char *begin, const char *at) {
  return 1 + static_cast<unsigned int>(std::count(begin, at, '\n'));
}

// Encodings in which markup is plain ASCII, as the byte scan below reads it.
bool asciiCompatible(std::string encoding) {
  for (char &c : encoding)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const char *name : {"utf-8", "utf8", "us-ascii", "ascii", "latin1", "iso-latin-1"})
    if (encoding == name)
      return true;
  for (const char *prefix : {"iso-8859-", "iso8859-", "windows-125", "cp125"})
    if (encoding.compare(0, std::strlen(prefix), prefix) == 0)
      return true;
  return false;
}

// The look over the bytes of the file, with no parser: every element is
// counted as it opens and closes, and an association element is suspect as
// soon as it holds a second child element, whatever its name.  Returns
// false when the bytes cannot be read so plainly (another encoding, a
// document type that may declare entities, markup that is not well formed):
// the file is then looked at through libSBML's own XML reader.  On true, a
// suspect association is still to be confirmed through libSBML's reader.
bool byteLook(const char *begin, const char *end, FileLook &look, bool &suspectAssociation) {
  suspectAssociation = false;
  const char *p = begin;
  if (end - p >= 3 && std::memcmp(p, "\xEF\xBB\xBF", 3) == 0)
    p += 3;
  // UTF-16, UTF-32 and EBCDIC files do not start with an ASCII "<" or blank.
  if (p < end && *p != '<' && !std::isspace(static_cast<unsigned char>(*p)))
    return false;
  if (std::memchr(begin, '\0', std::min<std::ptrdiff_t>(end - begin, 4)) != nullptr)
    return false;
  if (end - p >= 5 && std::memcmp(p, "<?xml", 5) == 0) {
    const char *close = static_cast<const char *>(std::memchr(p, '>', end - p));
    if (close == nullptr)
      return false;
    const std::string declaration(p, close);
    std::string::size_type at = declaration.find("encoding");
    if (at != std::string::npos) {
      at = declaration.find_first_of("\"'", at);
      if (at == std::string::npos)
        return false;
      std::string::size_type stop = declaration.find(declaration[at], at + 1);
      if (stop == std::string::npos || !asciiCompatible(declaration.substr(at + 1, stop - at - 1)))
        return false;
    }
  }

  auto find = [&](const char *from, const char *what) -> const char * {
    const std::size_t length = std::strlen(what);
    for (const char *at = from;; ++at) {
      at = static_cast<const char *>(std::memchr(at, what[0], end - at));
      if (at == nullptr || end - at < static_cast<std::ptrdiff_t>(length))
        return nullptr;
      if (std::memcmp(at, what, length) == 0)
        return at;
    }
  };
  auto startsWith = [&](const char *at, const char *what) {
    const std::size_t length = std::strlen(what);
    return end - at >= static_cast<std::ptrdiff_t>(length) && std::memcmp(at, what, length) == 0;
  };
  auto isNameEnd = [](char c) {
    return c == '>' || c == '/' || c == '<' || std::isspace(static_cast<unsigned char>(c));
  };
  static const std::string association = "geneProductAssociation";

  // The depth of the association element being read (0: none) and the
  // number of child elements it has shown.
  unsigned int depth = 0, associationDepth = 0, associationChildren = 0;
  while ((p = static_cast<const char *>(std::memchr(p, '<', end - p))) != nullptr) {
    if (startsWith(p, "<!--")) {
      p = find(p + 4, "-->");
      if (p == nullptr)
        return false;
      p += 3;
      continue;
    }
    if (startsWith(p, "<![CDATA[")) {
      p = find(p + 9, "]]>");
      if (p == nullptr)
        return false;
      p += 3;
      continue;
    }
    if (startsWith(p, "<?")) {
      p = find(p + 2, "?>");
      if (p == nullptr)
        return false;
      p += 2;
      continue;
    }
    // A document type may declare entities that stand for elements.
    if (startsWith(p, "<!"))
      return false;
    if (startsWith(p, "</")) {
      p = static_cast<const char *>(std::memchr(p, '>', end - p));
      if (p == nullptr || depth == 0)
        return false;
      if (depth == associationDepth)
        associationDepth = 0;
      --depth;
      ++p;
      continue;
    }
    // A start tag: its name, then its attributes up to its ">" or "/>".
    const char *nameBegin = ++p;
    while (p < end && !isNameEnd(*p))
      ++p;
    if (p == nameBegin || p == end)
      return false;
    const char *nameEnd = p;
    bool empty = false;
    for (;;) {
      while (p < end && *p != '"' && *p != '\'' && *p != '>' && *p != '<')
        ++p;
      if (p == end || *p == '<')
        return false;
      if (*p == '>') {
        empty = p[-1] == '/';
        ++p;
        break;
      }
      const char quote = *p;
      p = static_cast<const char *>(std::memchr(p + 1, quote, end - p - 1));
      if (p == nullptr)
        return false;
      ++p;
    }
    ++depth;
    if (depth > MAX_NESTING) {
      look.tooDeepLine = lineAt(begin, nameBegin);
      return true;
    }
    if (associationDepth == 0) {
      // The name, whatever its prefix.
      const std::size_t length = nameEnd - nameBegin;
      if (length >= association.size() &&
          std::memcmp(nameEnd - association.size(), association.data(), association.size()) == 0 &&
          (length == association.size() || nameEnd[-1 - int(association.size())] == ':') && !empty) {
        associationDepth = depth;
        associationChildren = 0;
      }
    } else if (depth == associationDepth + 1 && ++associationChildren == 2) {
      suspectAssociation = true;
    }
    if (empty)
      --depth;
  }
  return true;
}

// The look through libSBML's own XML reader, so that the file is seen
// exactly as libSBML will read it.
void libsbmlLook(const std::string &fileName, FileLook &look) {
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
      if (depth > MAX_NESTING) {
        look.tooDeepLine = std::max(1u, token.getLine());
        return;
      }
      if (associationDepth == 0) {
        if (token.getName() == "geneProductAssociation") {
          associationDepth = depth;
          associationRead = false;
        }
      } else if (depth == associationDepth + 1 && look.misplacedAssociationLine == 0) {
        if (associationRead)
          look.misplacedAssociationLine = std::max(1u, token.getLine());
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
}

// The bytes are looked at first, which costs next to nothing; libSBML's
// reader is asked only when they cannot be read plainly or show a suspect
// association.
FileLook lookAt(const std::string &fileName) {
  FileLook look;
  bool plain = false, suspect = false;
  // The bytes are read, not mapped: a file cut short while it is looked at
  // gives fewer bytes, not a fault.
  std::string bytes;
  const int fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat info;
  if (fd >= 0 && ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
    bytes.resize(static_cast<std::size_t>(info.st_size));
    std::size_t got = 0;
    while (got < bytes.size()) {
      const ssize_t n = ::read(fd, &bytes[got], bytes.size() - got);
      if (n < 0 && errno == EINTR)
        continue;
      if (n <= 0)
        break;
      got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    plain = byteLook(bytes.data(), bytes.data() + bytes.size(), look, suspect);
  }
  if (fd >= 0)
    ::close(fd);
  std::string().swap(bytes);
  if (look.tooDeepLine == 0 && (!plain || suspect))
    libsbmlLook(fileName, look);
  return look;
}

} // namespace

bool SbmlModelReader::fail(const std::string &message) {
  error = message;
  problemList.clear();
  std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " " << message << std::endl;
  return false;
}

namespace {

// A member of a group as the walk reads it: a reaction, a compound or
// another group, by index.
struct GroupMember {
  enum Kind { REACTION, COMPOUND, GROUP } kind;
  unsigned int index;
};

// The pathways of the groups of kind partonomy.  False when the model is
// refused (the reason in refusal) or when stopped() said so (refusal empty).
bool walkGroups(Model &model, GroupsModelPlugin &groups, const std::string &fileName,
                const std::map<std::string, unsigned int> &reactionIndex,
                const std::map<std::string, unsigned int> &compoundIndex,
                PathwayCollector &pathways, const std::function<bool()> &stopped,
                std::string &refusal) {
  const unsigned int count = groups.getNumGroups();
  std::map<std::string, unsigned int> groupIndex;
  for (unsigned int g = 0; g < count; ++g) {
    Group *group = groups.getGroup(g);
    if (group->isSetId())
      groupIndex[group->getId()] = g;
  }

  // The members of every group, read once.  Members named by meta
  // identifier are looked up in a table made at the first of them.
  std::unique_ptr<std::map<std::string, std::string>> idByMetaId;
  std::vector<std::vector<GroupMember>> members(count);
  std::size_t written = 0;
  for (unsigned int g = 0; g < count; ++g) {
    Group *group = groups.getGroup(g);
    for (unsigned int m = 0; m < group->getNumMembers(); ++m) {
      Member *member = group->getMember(m);
      ++written;
      std::string ref = member->isSetIdRef() ? member->getIdRef() : std::string();
      if (ref.empty() && member->isSetMetaIdRef()) {
        if (!idByMetaId) {
          idByMetaId.reset(new std::map<std::string, std::string>());
          std::unique_ptr<List> all(model.getAllElements());
          for (unsigned int e = 0; all && e < all->getSize(); ++e) {
            SBase *element = static_cast<SBase *>(all->get(e));
            if (element != nullptr && element->isSetMetaId())
              idByMetaId->emplace(element->getMetaId(), element->getId());
          }
        }
        auto found = idByMetaId->find(member->getMetaIdRef());
        if (found != idByMetaId->end())
          ref = found->second;
      }
      auto reaction = reactionIndex.find(ref);
      if (reaction != reactionIndex.end()) {
        members[g].push_back({GroupMember::REACTION, reaction->second});
        continue;
      }
      auto compound = compoundIndex.find(ref);
      if (compound != compoundIndex.end()) {
        members[g].push_back({GroupMember::COMPOUND, compound->second});
        continue;
      }
      auto nested = groupIndex.find(ref);
      if (nested != groupIndex.end())
        members[g].push_back({GroupMember::GROUP, nested->second});
    }
  }

  // Each pathway is walked with a stack of its own, not by recursion: groups
  // nested in a chain are as deep as the model is long.  A group is visited
  // once per pathway; one that holds itself, directly or through others, is
  // refused.  Nesting lets a small file name a great many memberships (each
  // of a chain of groups holds all the groups after it): past a few times
  // the members written, the model is refused rather than held in memory.
  const std::size_t budget = 1000000 + 4 * written;
  std::size_t work = 0;
  std::vector<unsigned int> visitedBy(count, 0);
  std::vector<char> onPath(count, 0);
  struct Frame {
    unsigned int group;
    std::size_t next;
  };
  std::vector<Frame> stack;
  for (unsigned int g = 0; g < count; ++g) {
    if (stopped())
      return false;
    Group *group = groups.getGroup(g);
    if (group->getKind() != GROUP_KIND_PARTONOMY)
      continue;
    std::string name = trimmed(group->getName());
    if (name.empty())
      name = group->getId();
    const unsigned int p = pathways.pathway(name);
    const unsigned int walk = g + 1;
    stack.assign(1, Frame{g, 0});
    visitedBy[g] = walk;
    onPath[g] = 1;
    while (!stack.empty()) {
      Frame &top = stack.back();
      if (top.next == members[top.group].size()) {
        onPath[top.group] = 0;
        stack.pop_back();
        continue;
      }
      const GroupMember member = members[top.group][top.next++];
      if (++work > budget) {
        refusal = "The groups of the SBML model in \"" + fileName +
                  "\" hold one another too many times to be read.";
        return false;
      }
      if (work % 65536 == 0 && stopped())
        return false;
      if (member.kind == GroupMember::REACTION) {
        pathways.addReaction(p, member.index);
      } else if (member.kind == GroupMember::COMPOUND) {
        pathways.addCompound(p, member.index);
      } else if (onPath[member.index]) {
        refusal = "The group \"" + groups.getGroup(member.index)->getId() +
                  "\" of the SBML model in \"" + fileName + "\" holds itself.";
        return false;
      } else if (visitedBy[member.index] != walk) {
        visitedBy[member.index] = walk;
        onPath[member.index] = 1;
        stack.push_back(Frame{member.index, 0});
      }
    }
  }
  return true;
}

} // namespace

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

  const FileLook look = lookAt(fileName);
  if (look.tooDeepLine != 0)
    return fail("The file \"" + fileName + "\" cannot be imported: line " +
                std::to_string(look.tooDeepLine) + ": its elements are nested more than " +
                std::to_string(MAX_NESTING) + " levels deep.");
  if (look.misplacedAssociationLine != 0)
    return fail("The file \"" + fileName + "\" is not a valid SBML file: line " +
                std::to_string(look.misplacedAssociationLine) +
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
    if (e->getSeverity() >= LIBSBML_SEV_FATAL ||
        (e->getErrorId() < XML_ERROR_CODE_LIMIT && !isDeclarationError(*e))) {
      if (refusal == nullptr)
        refusal = e;
      continue;
    }
    // In file order: the declaration comes first.
    problemList.insert(isDeclarationError(*e) ? problemList.begin() : problemList.end(),
                       describe(*e));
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

  // fbc version 2: the labels of the gene products, the first of each id
  // as libSBML finds it.
  std::unordered_map<std::string, std::string> geneLabels;
  if (fbcModel != nullptr)
    for (unsigned int g = 0; g < fbcModel->getNumGeneProducts(); ++g) {
      const GeneProduct *product = fbcModel->getGeneProduct(g);
      geneLabels.emplace(product->getId(), product->getLabel());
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
    // Species and reactions share one space of identifiers.
    if (compoundIndex.count(reaction.id) != 0)
      return fail("The SBML model in \"" + fileName + "\" defines \"" + reaction.id +
                  "\" as a species and as a reaction.");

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
      reaction.geneAssociation = withoutOuterParentheses(
          associationText(*fbc->getGeneProductAssociation()->getAssociation(), geneLabels));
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
  std::string groupsRefusal;
  if (groups != nullptr && !walkGroups(*model, *groups, fileName, reactionIndex, compoundIndex,
                                       pathways, stopped, groupsRefusal))
    return groupsRefusal.empty() ? false : fail(groupsRefusal);
  pathways.sortMembers();
  return true;
}
