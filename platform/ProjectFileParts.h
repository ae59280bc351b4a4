#ifndef VV_PROJECTFILEPARTS_H
#define VV_PROJECTFILEPARTS_H

// The pieces of the project reader and writer (ProjectFile.cpp), shared by
// the files that make them: the graph text, the graph rebuilt with its
// original ids, the strings kept beside the text.  Not for other callers.

#include <QByteArray>
#include <QDataStream>
#include <QIODevice>
#include <QVector>
#include <QtEndian>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tlp {
class Graph;
}

namespace vvplatform {
namespace projectfile {

// The graph text may not unpack to more than this many bytes, nor to more
// than zlib's best ratio (about 1:1032) allows for its compressed size.
const quint64 MAX_GRAPH_TEXT = 512u << 20;
const quint64 MAX_COMPRESSION_RATIO = 1100;

// Whether the length that opens the next value of the stream (a string, a
// byte array or a vector, of unitSize bytes per element) fits in what is
// left of the stream: a forged length then cannot make the reader allocate
// more than the file holds.
inline bool nextLengthFits(QDataStream &in, quint64 unitSize) {
  QIODevice *device = in.device();
  QByteArray head = device->peek(4);
  if (head.size() != 4)
    return false;
  quint32 length = qFromBigEndian<quint32>(head.constData());
  if (length == 0xffffffffu) // a null string or array
    return unitSize == 1;
  return quint64(length) * unitSize <= quint64(device->bytesAvailable() - 4);
}

// Reads the next value of the stream once its length is known to fit.
template <typename T>
bool readBounded(QDataStream &in, quint64 unitSize, T &value) {
  if (!nextLengthFits(in, unitSize))
    return false;
  in >> value;
  return in.status() == QDataStream::Ok;
}

// The original ids of the elements the TLP text lists, in its order.
struct IdTables {
  std::vector<unsigned int> nodeIds;  // original id of the i-th node of the TLP text
  std::vector<unsigned int> edgeIds;  // original id of the i-th edge of the TLP text
  std::vector<unsigned int> edgeEnds; // original source and target of each edge, in pairs
};

// The TLP text unpacked once, into an anonymous memory file that Tulip's
// reader reads by name and the check reads through a mapping: the text is
// held once, however large.
class UnpackedText {
public:
  UnpackedText() = default;
  UnpackedText(const UnpackedText &) = delete;
  UnpackedText &operator=(const UnpackedText &) = delete;
  ~UnpackedText() {
    release();
  }

  // Unpacks a qCompress block (its announced size, big-endian, then a zlib
  // stream) of `size` bytes.  Refuses an implausible announced size, and a
  // stream that unpacks to more or less than it announces: zlib never
  // writes past the announced size.
  bool unpack(const char *data, size_t size, std::string &why);

  std::string_view text() const {
    return std::string_view(bytes, length);
  }
  // A name Tulip's reader opens the text by.
  std::string path() const {
    return "/proc/self/fd/" + std::to_string(fd);
  }
  void release();

private:
  int fd = -1;
  char *bytes = nullptr;
  size_t length = 0;
};

// Tulip's TLP text of the graph as a project holds it (ProjectFile::writeTlp).
bool tlpTextOf(tlp::Graph *root, std::string &text);

// A new root graph equal to `imported` (as Tulip's reader built it), whose
// nodes and edges carry the original ids of the tables.  Null when the tables
// do not fit the graph.
tlp::Graph *rebuildWithIds(tlp::Graph *imported, const IdTables &ids);

// Puts back the root's "file" attribute as the text wrote it ("(type
// "file" value)"), or removes the one Tulip's reader set to the name it
// read the text by.
void restoreFileAttribute(tlp::Graph *graph, const std::string &entry);

// Strings Tulip's TLP text cannot carry: its reader turns the tabs and
// carriage returns of string values into other characters, and its writer
// cuts the strings of string vectors and of graph attributes at their first
// NUL.  The project keeps those values beside the text and opening puts them
// back.
struct KeptValue {
  enum Kind : quint8 { NodeValue, EdgeValue, NodeDefault, EdgeDefault, Attribute };
  quint8 kind = NodeValue;
  bool vector = false; // a vector of strings, else one string
  quint32 graph = 0;
  QByteArray name;     // of the property or attribute
  quint32 element = 0; // original node or edge id
  QVector<QByteArray> strings;
};

// The strings of the graph its text cannot carry, as the project keeps them
// (empty when there are none).
QByteArray keptValuesOf(tlp::Graph *root);
// Reads the kept values; false when they are not what keptValuesOf writes.
bool readKeptValues(const QByteArray &bytes, std::vector<KeptValue> &kept);
// Puts the kept values back into the graph (in original ids), defaults
// first; false when one names nothing of it.
bool restoreKeptValues(tlp::Graph *root, const std::vector<KeptValue> &kept);

} // namespace projectfile
} // namespace vvplatform

#endif
