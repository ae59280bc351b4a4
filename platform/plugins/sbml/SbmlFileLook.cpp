#include "SbmlFileLook.h"

#include "SbmlModelReader.h"

#include <sbml/xml/XMLErrorLog.h>
#include <sbml/xml/XMLInputStream.h>
#include <sbml/xml/XMLToken.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstddef>
#include <cstring>

LIBSBML_CPP_NAMESPACE_USE

namespace {

using sbmlread::FileLook;

const unsigned int MAX_NESTING = SbmlModelReader::MAX_NESTING;

bool isAssociation(const std::string &name) {
  return name == "and" || name == "or" || name == "geneProductRef";
}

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
// soon as it holds a second child element, whatever its name.  run()
// returns false when the bytes cannot be read so plainly (another encoding,
// a document type that may declare entities, markup that is not well
// formed): the file is then looked at through libSBML's own XML reader.  On
// true, a suspect association is still to be confirmed through libSBML's
// reader.
class ByteScan {
public:
  ByteScan(const char *begin, const char *end, bool &suspectAssociation)
      : begin(begin), end(end), p(begin), suspect(suspectAssociation) {
    suspect = false;
  }

  bool run(FileLook &look);

private:
  // What the markup at p is, once anything but an element is skipped.
  enum class Markup { Element, Skipped, NotPlain };

  // Past a byte order mark, an ASCII start and a declared encoding in which
  // markup is ASCII.
  bool readPrologue();
  Markup skipOtherMarkup();
  bool readEndTag();
  // Its name, then its attributes up to its ">" or "/>".
  bool readStartTag(const char *&nameBegin, const char *&nameEnd, bool &empty);
  // Follows the association elements and their children.
  void noteStartTag(const char *nameBegin, const char *nameEnd, bool empty);

  const char *find(const char *from, const char *what) const;
  bool startsWith(const char *at, const char *what) const;
  static bool isNameEnd(char c) {
    return c == '>' || c == '/' || c == '<' || std::isspace(static_cast<unsigned char>(c));
  }

  const char *const begin;
  const char *const end;
  const char *p;
  bool &suspect;
  // The depth of the element being read, of the association element being
  // read (0: none) and the number of child elements it has shown.
  unsigned int depth = 0, associationDepth = 0, associationChildren = 0;
};

bool ByteScan::run(FileLook &look) {
  if (!readPrologue())
    return false;
  while ((p = static_cast<const char *>(std::memchr(p, '<', end - p))) != nullptr) {
    const Markup markup = skipOtherMarkup();
    if (markup == Markup::NotPlain)
      return false;
    if (markup == Markup::Skipped)
      continue;
    if (startsWith(p, "</")) {
      if (!readEndTag())
        return false;
      continue;
    }
    const char *nameBegin = nullptr, *nameEnd = nullptr;
    bool empty = false;
    if (!readStartTag(nameBegin, nameEnd, empty))
      return false;
    ++depth;
    if (depth > MAX_NESTING) {
      look.tooDeepLine = lineAt(begin, nameBegin);
      return true;
    }
    noteStartTag(nameBegin, nameEnd, empty);
    if (empty)
      --depth;
  }
  return true;
}

bool ByteScan::readPrologue() {
  if (end - p >= 3 && std::memcmp(p, "\xEF\xBB\xBF", 3) == 0)
    p += 3;
  // UTF-16, UTF-32 and EBCDIC files do not start with an ASCII "<" or blank.
  if (p < end && *p != '<' && !std::isspace(static_cast<unsigned char>(*p)))
    return false;
  if (std::memchr(begin, '\0', std::min<std::ptrdiff_t>(end - begin, 4)) != nullptr)
    return false;
  if (end - p < 5 || std::memcmp(p, "<?xml", 5) != 0)
    return true;
  const char *close = static_cast<const char *>(std::memchr(p, '>', end - p));
  if (close == nullptr)
    return false;
  const std::string declaration(p, close);
  std::string::size_type at = declaration.find("encoding");
  if (at == std::string::npos)
    return true;
  at = declaration.find_first_of("\"'", at);
  if (at == std::string::npos)
    return false;
  std::string::size_type stop = declaration.find(declaration[at], at + 1);
  return stop != std::string::npos && asciiCompatible(declaration.substr(at + 1, stop - at - 1));
}

ByteScan::Markup ByteScan::skipOtherMarkup() {
  // Comments, character data and processing instructions, up to their end.
  static const struct {
    const char *open;
    const char *close;
  } skipped[] = {{"<!--", "-->"}, {"<![CDATA[", "]]>"}, {"<?", "?>"}};
  for (const auto &markup : skipped) {
    if (!startsWith(p, markup.open))
      continue;
    p = find(p + std::strlen(markup.open), markup.close);
    if (p == nullptr)
      return Markup::NotPlain;
    p += std::strlen(markup.close);
    return Markup::Skipped;
  }
  // A document type may declare entities that stand for elements.
  if (startsWith(p, "<!"))
    return Markup::NotPlain;
  return Markup::Element;
}

bool ByteScan::readEndTag() {
  p = static_cast<const char *>(std::memchr(p, '>', end - p));
  if (p == nullptr || depth == 0)
    return false;
  if (depth == associationDepth)
    associationDepth = 0;
  --depth;
  ++p;
  return true;
}

bool ByteScan::readStartTag(const char *&nameBegin, const char *&nameEnd, bool &empty) {
  nameBegin = ++p;
  while (p < end && !isNameEnd(*p))
    ++p;
  if (p == nameBegin || p == end)
    return false;
  nameEnd = p;
  empty = false;
  for (;;) {
    while (p < end && *p != '"' && *p != '\'' && *p != '>' && *p != '<')
      ++p;
    if (p == end || *p == '<')
      return false;
    if (*p == '>') {
      empty = p[-1] == '/';
      ++p;
      return true;
    }
    const char quote = *p;
    p = static_cast<const char *>(std::memchr(p + 1, quote, end - p - 1));
    if (p == nullptr)
      return false;
    ++p;
  }
}

void ByteScan::noteStartTag(const char *nameBegin, const char *nameEnd, bool empty) {
  static const std::string association = "geneProductAssociation";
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
    suspect = true;
  }
}

const char *ByteScan::find(const char *from, const char *what) const {
  const std::size_t length = std::strlen(what);
  for (const char *at = from;; ++at) {
    at = static_cast<const char *>(std::memchr(at, what[0], end - at));
    if (at == nullptr || end - at < static_cast<std::ptrdiff_t>(length))
      return nullptr;
    if (std::memcmp(at, what, length) == 0)
      return at;
  }
}

bool ByteScan::startsWith(const char *at, const char *what) const {
  const std::size_t length = std::strlen(what);
  return end - at >= static_cast<std::ptrdiff_t>(length) && std::memcmp(at, what, length) == 0;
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

} // namespace

namespace sbmlread {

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
    plain = ByteScan(bytes.data(), bytes.data() + bytes.size(), suspect).run(look);
  }
  if (fd >= 0)
    ::close(fd);
  std::string().swap(bytes);
  if (look.tooDeepLine == 0 && (!plain || suspect))
    libsbmlLook(fileName, look);
  return look;
}

} // namespace sbmlread
