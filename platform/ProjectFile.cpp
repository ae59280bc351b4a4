#include "ProjectFile.h"

#include "ProjectFileParts.h"
#include "TlpTextCheck.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QVector>

#include <tulip/Graph.h>
#include <tulip/ImportModule.h>
#include <tulip/SimplePluginProgress.h>

#include <climits>
#include <iostream>
#include <memory>
#include <sstream>

// The project container: its parts written and read back, every length and
// bound checked before anything is allocated for it.
namespace vvplatform {

using namespace projectfile;

namespace {

const QByteArray MAGIC("VelmoraVizProject\n");
// Format 1 kept every original id and each edge's original ends; format 2
// keeps runs of consecutive ids (the ends follow from the TLP text).
const quint32 FIRST_FORMAT = 1;
const quint32 FORMAT_VERSION = 2;
const int DIGEST_SIZE = 20; // SHA-1

// Runs of consecutive ids, as (first id, length) pairs, of the elements in
// the order Tulip's writer lists them.
template <typename Element>
QVector<quint32> runsOf(const std::vector<Element> &elements) {
  QVector<quint32> runs;
  for (const Element &e : elements) {
    if (!runs.isEmpty() && runs[runs.size() - 2] + runs.back() == e.id)
      ++runs.back();
    else
      runs << e.id << 1;
  }
  return runs;
}

// The number of ids the runs hold; false for runs no writer makes (empty,
// odd, or running past the last valid id).
bool countRuns(const QVector<quint32> &runs, quint64 &count) {
  count = 0;
  if (runs.size() % 2 != 0)
    return false;
  for (int i = 0; i < runs.size(); i += 2) {
    if (runs[i + 1] == 0 || quint64(runs[i]) + runs[i + 1] > quint64(UINT32_MAX))
      return false;
    count += runs[i + 1];
  }
  return count < quint64(UINT32_MAX);
}

bool identityRuns(const QVector<quint32> &runs) {
  return runs.isEmpty() || (runs.size() == 2 && runs[0] == 0);
}

std::vector<unsigned int> expandRuns(const QVector<quint32> &runs) {
  std::vector<unsigned int> ids;
  for (int i = 0; i < runs.size(); i += 2)
    for (quint32 k = 0; k < runs[i + 1]; ++k)
      ids.push_back(runs[i] + k);
  return ids;
}

bool isIdentity(const std::vector<unsigned int> &ids) {
  for (size_t i = 0; i < ids.size(); ++i)
    if (ids[i] != i)
      return false;
  return true;
}

QString damaged(const QString &path, const std::string &why) {
  return QObject::tr("The project \"%1\" is damaged or incomplete (it may have been truncated); "
                     "it cannot be opened (%2).")
      .arg(QDir::toNativeSeparators(path), QString::fromStdString(why));
}

// Tulip's DataSet writer puts keys between quotes as they are, and its
// reader stops a key at the first quote or backslash: keys holding either
// (a scope named by the user, say) would make the saved state unreadable.
// Format 2 writes those characters, and the percent sign, as %22, %5C and
// %25.
std::string encodedKey(const std::string &key) {
  if (key.find_first_of("\"\\%") == std::string::npos)
    return key;
  std::string encoded;
  for (char c : key) {
    if (c == '"')
      encoded += "%22";
    else if (c == '\\')
      encoded += "%5C";
    else if (c == '%')
      encoded += "%25";
    else
      encoded += c;
  }
  return encoded;
}

std::string decodedKey(const std::string &key) {
  if (key.find('%') == std::string::npos)
    return key;
  std::string decoded;
  for (size_t i = 0; i < key.size(); ++i) {
    const std::string code = key.substr(i, 3);
    if (code == "%22" || code == "%5C" || code == "%25") {
      decoded += code == "%22" ? '"' : code == "%5C" ? '\\' : '%';
      i += 2;
    } else {
      decoded += key[i];
    }
  }
  return decoded;
}

tlp::DataSet withKeys(const tlp::DataSet &data, std::string (*convert)(const std::string &)) {
  tlp::DataSet converted;
  for (const std::pair<std::string, tlp::DataType *> &entry : data.getValues()) {
    if (entry.second->getTypeName() == typeid(tlp::DataSet).name())
      converted.set(convert(entry.first),
                    withKeys(*static_cast<tlp::DataSet *>(entry.second->value), convert));
    else
      converted.setData(convert(entry.first), entry.second);
  }
  return converted;
}

// Why the parts of a project would not open again, empty when they would:
// the same bounds and checks as open.
std::string unreadable(const std::string &tlpText, const std::string &dataText,
                       unsigned int nodeCount, unsigned int edgeCount) {
  std::string why;
  if (tlpText.size() > MAX_GRAPH_TEXT)
    return "its graph text is larger than " + std::to_string(MAX_GRAPH_TEXT >> 20) + " MB";
  if (nodeCount > tlpText.size() || edgeCount > tlpText.size())
    return "more nodes or edges than its graph text describes";
  if (!checkTlpText(tlpText, nodeCount, edgeCount, &why))
    return "its graph: " + why;
  if (!checkDataSetText(dataText, &why))
    return "its saved state: " + why;
  return std::string();
}

// The parts of a project as its container holds them, read before its graph.
struct StoredParts {
  quint32 version = 0;
  QString controllerName;
  tlp::DataSet controllerData;
  IdTables ids;                // format 1
  QVector<quint32> nodeRuns;   // format 2
  QVector<quint32> edgeRuns;   // format 2
  std::vector<KeptValue> kept; // format 2
  bool identity = false;       // the text's numbering is the graph's own
  quint64 nodeCount = 0, edgeCount = 0;
  const char *compressed = nullptr; // the compressed graph text, in the payload
  quint32 compressedSize = 0;
};

// Reads the id tables of either format and the strings kept beside the
// text; false with the reason in `why` when they are damaged.
bool readIds(QDataStream &in, StoredParts &parts, std::string &why) {
  if (parts.version == FIRST_FORMAT) {
    QVector<quint32> nodeIds, edgeIds, edgeEnds;
    if (!readBounded(in, 4, nodeIds) || !readBounded(in, 4, edgeIds) ||
        !readBounded(in, 4, edgeEnds) || edgeEnds.size() != 2 * edgeIds.size()) {
      why = "its id tables are cut short";
      return false;
    }
    IdTables &ids = parts.ids;
    ids.nodeIds.assign(nodeIds.begin(), nodeIds.end());
    ids.edgeIds.assign(edgeIds.begin(), edgeIds.end());
    ids.edgeEnds.assign(edgeEnds.begin(), edgeEnds.end());
    parts.nodeCount = ids.nodeIds.size();
    parts.edgeCount = ids.edgeIds.size();
    parts.identity = isIdentity(ids.nodeIds) && isIdentity(ids.edgeIds);
    return true;
  }
  QByteArray keptBytes;
  if (!readBounded(in, 4, parts.nodeRuns) || !readBounded(in, 4, parts.edgeRuns) ||
      !countRuns(parts.nodeRuns, parts.nodeCount) || !countRuns(parts.edgeRuns, parts.edgeCount)) {
    why = "its id tables are damaged";
    return false;
  }
  if (!readBounded(in, 1, keptBytes) || !readKeptValues(keptBytes, parts.kept)) {
    why = "its strings kept beside the graph text are damaged";
    return false;
  }
  parts.identity = identityRuns(parts.nodeRuns) && identityRuns(parts.edgeRuns);
  return true;
}

// Reads what follows the format version in the payload: the controller's
// name and saved state, the id tables, and where the compressed graph text
// lies.  False with the reason in `why` when a part is cut short or
// damaged.
bool readParts(QDataStream &in, const QByteArray &payload, StoredParts &parts, std::string &why) {
  // Every length is checked against the bytes left before anything is
  // allocated for it.
  QByteArray dataText;
  if (!readBounded(in, 1, parts.controllerName) || !readBounded(in, 1, dataText)) {
    why = "its parts are cut short";
    return false;
  }
  if (!readIds(in, parts, why))
    return false;
  // The compressed graph text closes the payload; it is read where it lies.
  in >> parts.compressedSize;
  const qint64 compressedAt = in.device()->pos();
  if (in.status() != QDataStream::Ok || qint64(parts.compressedSize) != payload.size() - compressedAt) {
    why = "its graph text is cut short";
    return false;
  }
  parts.compressed = payload.constData() + compressedAt;

  if (!checkDataSetText(std::string_view(dataText.constData(), size_t(dataText.size())), &why)) {
    why = "its saved state: " + why;
    return false;
  }
  if (!dataText.isEmpty()) {
    std::istringstream dataStream(dataText.toStdString());
    if (!tlp::DataSet::read(dataStream, parts.controllerData)) {
      why = "its saved state cannot be read";
      return false;
    }
    if (parts.version != FIRST_FORMAT)
      parts.controllerData = withKeys(parts.controllerData, decodedKey);
  }
  return true;
}

// The graph Tulip's reader built, with the original ids of the parts: as
// read when the text's numbering is the graph's own, rebuilt otherwise.
// Null with the reason in `why` when the tables do not fit it.
tlp::Graph *withOriginalIds(std::unique_ptr<tlp::Graph> imported, StoredParts &parts,
                            std::string &why) {
  why = "its id tables do not fit its graph";
  IdTables &ids = parts.ids;
  if (parts.identity) {
    if (imported->numberOfNodes() != parts.nodeCount || imported->numberOfEdges() != parts.edgeCount)
      return nullptr;
    for (size_t i = 0; i < ids.edgeEnds.size(); i += 2) {
      const std::pair<tlp::node, tlp::node> &ends = imported->ends(tlp::edge(unsigned(i / 2)));
      if (ends.first.id != ids.edgeEnds[i] || ends.second.id != ids.edgeEnds[i + 1])
        return nullptr;
    }
    return imported.release();
  }
  if (parts.version == FORMAT_VERSION) {
    ids.nodeIds = expandRuns(parts.nodeRuns);
    ids.edgeIds = expandRuns(parts.edgeRuns);
    // The original ends are those the text gives, in original ids.
    const std::vector<tlp::edge> &edges = imported->edges();
    if (imported->numberOfNodes() != ids.nodeIds.size() || edges.size() != ids.edgeIds.size())
      return nullptr;
    ids.edgeEnds.reserve(2 * edges.size());
    for (tlp::edge e : edges) {
      const std::pair<tlp::node, tlp::node> &ends = imported->ends(e);
      ids.edgeEnds.push_back(ids.nodeIds[ends.first.id]);
      ids.edgeEnds.push_back(ids.nodeIds[ends.second.id]);
    }
  }
  return rebuildWithIds(imported.get(), ids);
}

// Unpacks, checks and reads the graph text of the parts and gives the graph
// back with its original ids and kept strings.  Null with the reason in
// `why` when any of it is damaged.
tlp::Graph *graphOf(StoredParts &parts, tlp::PluginProgress *progress, std::string &why) {
  UnpackedText text;
  if (!text.unpack(parts.compressed, parts.compressedSize, why))
    return nullptr;
  // Tulip's TLP reader trusts its input: only text of the form our writer
  // emits, consistent with the id tables, goes to it.  A graph of ours
  // describes each of its elements in its text.
  if (parts.nodeCount > text.text().size() || parts.edgeCount > text.text().size()) {
    why = "more nodes or edges than its graph text describes";
    return nullptr;
  }
  TlpTextFacts facts;
  if (!checkTlpText(text.text(), unsigned(parts.nodeCount), unsigned(parts.edgeCount), &why,
                    &facts)) {
    why = "its graph: " + why;
    return nullptr;
  }
  tlp::SimplePluginProgress ownProgress;
  tlp::PluginProgress *reading = progress != nullptr ? progress : &ownProgress;
  tlp::DataSet importParameters;
  importParameters.set("file::filename", text.path());
  std::unique_ptr<tlp::Graph> imported(
      tlp::importGraph("TLP Import", importParameters, reading, nullptr));
  text.release();
  if (!imported) {
    why = "Tulip's reader refused its graph: " + reading->getError();
    return nullptr;
  }
  restoreFileAttribute(imported.get(), facts.rootFileAttribute);
  std::unique_ptr<tlp::Graph> graph(withOriginalIds(std::move(imported), parts, why));
  if (!graph)
    return nullptr;
  if (!restoreKeptValues(graph.get(), parts.kept)) {
    why = "its strings kept beside the graph text name nothing of it";
    return nullptr;
  }
  return graph.release();
}

} // namespace

const char *ProjectFile::extension() {
  return "vvz";
}

QString ProjectFile::fileDialogFilter() {
  return QObject::tr("Velmora Viz project (*.vvz)");
}

bool ProjectFile::save(const QString &path, tlp::Graph *root, const std::string &controllerName,
                       const tlp::DataSet &controllerData, QString *errorMessage,
                       QByteArray *digest) {
  const char *function = __PRETTY_FUNCTION__;
  const QString shown = QDir::toNativeSeparators(path);
  auto fail = [&](int line, const QString &text) {
    std::cerr << function << ":" << line << " " << text.toStdString() << std::endl;
    if (errorMessage)
      *errorMessage = text;
    return false;
  };
  if (!root)
    return fail(__LINE__, QObject::tr("There is no document to save."));

  std::string tlpText;
  if (!tlpTextOf(root, tlpText))
    return fail(__LINE__,
                QObject::tr("The graph could not be written (Tulip's TLP writer failed)."));
  std::string dataText;
  {
    std::ostringstream out;
    tlp::DataSet::write(out, withKeys(controllerData, encodedKey));
    dataText = out.str();
  }
  const QVector<quint32> nodeRuns = runsOf(root->nodes());
  const QVector<quint32> edgeRuns = runsOf(root->edges());
  const QByteArray keptValues = keptValuesOf(root);

  // What would not open again is not written: the previous file stays.
  const std::string why =
      unreadable(tlpText, dataText, root->numberOfNodes(), root->numberOfEdges());
  if (!why.empty())
    return fail(__LINE__,
                QObject::tr("The project cannot be saved as \"%1\": it could not be opened again "
                            "(%2). The previous file is kept.")
                    .arg(shown, QString::fromStdString(why)));

  QByteArray payload;
  {
    QDataStream out(&payload, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_5_15);
    out << FORMAT_VERSION << QString::fromStdString(controllerName)
        << QByteArray::fromStdString(dataText) << nodeRuns << edgeRuns << keptValues
        << qCompress(QByteArray::fromRawData(tlpText.data(), int(tlpText.size())));
  }
  QCryptographicHash hash(QCryptographicHash::Sha1);
  hash.addData(MAGIC);
  hash.addData(payload);
  const QByteArray check = hash.result();

  QSaveFile file(path);
  // Unbuffered, each write reaches the system at once and a failure (a full
  // disk) keeps the system's own error text.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
    return fail(__LINE__, QObject::tr("The project cannot be saved as \"%1\": %2.")
                              .arg(shown, file.errorString()));
  if (file.write(MAGIC) != MAGIC.size() || file.write(payload) != payload.size() ||
      file.write(check) != check.size()) {
    QString reason = file.errorString();
    file.cancelWriting();
    return fail(__LINE__,
                QObject::tr("The project cannot be saved as \"%1\": %2.").arg(shown, reason));
  }
  if (!file.commit())
    return fail(__LINE__, QObject::tr("The project cannot be saved as \"%1\": %2.")
                              .arg(shown, file.errorString()));
  if (digest)
    *digest = ProjectFile::digest(root, controllerData);
  return true;
}

bool ProjectFile::open(const QString &path, ProjectContents &contents, QString *errorMessage,
                       tlp::PluginProgress *progress) {
  const char *function = __PRETTY_FUNCTION__;
  auto fail = [&](int line, const QString &text) {
    std::cerr << function << ":" << line << " " << text.toStdString() << std::endl;
    if (errorMessage)
      *errorMessage = text;
    return false;
  };
  auto refuse = [&](int line, const std::string &why) { return fail(line, damaged(path, why)); };
  const QString shown = QDir::toNativeSeparators(path);
  QFileInfo info(path);
  if (!info.exists())
    return fail(__LINE__, QObject::tr("The project \"%1\" does not exist.").arg(shown));
  QFile file(path);
  if (info.isDir() || !file.open(QIODevice::ReadOnly))
    return fail(__LINE__, QObject::tr("The project \"%1\" cannot be read: %2.")
                              .arg(shown, info.isDir() ? QObject::tr("it is a folder")
                                                       : file.errorString()));
  const QByteArray bytes = file.readAll();
  file.close();
  if (!bytes.startsWith(MAGIC))
    return fail(__LINE__, QObject::tr("\"%1\" is not a Velmora Viz project.").arg(shown));
  if (bytes.size() < MAGIC.size() + DIGEST_SIZE)
    return refuse(__LINE__, "it ends before its content");
  const int checkedSize = bytes.size() - DIGEST_SIZE;
  if (QCryptographicHash::hash(QByteArray::fromRawData(bytes.constData(), checkedSize),
                               QCryptographicHash::Sha1) !=
      QByteArray::fromRawData(bytes.constData() + checkedSize, DIGEST_SIZE))
    return refuse(__LINE__, "its integrity check fails");

  const QByteArray payload =
      QByteArray::fromRawData(bytes.constData() + MAGIC.size(), checkedSize - MAGIC.size());
  QDataStream in(payload);
  in.setVersion(QDataStream::Qt_5_15);
  StoredParts parts;
  in >> parts.version;
  if (in.status() != QDataStream::Ok)
    return refuse(__LINE__, "it ends before its content");
  if (parts.version != FIRST_FORMAT && parts.version != FORMAT_VERSION)
    return fail(__LINE__,
                QObject::tr("The project \"%1\" was written by another version of Velmora Viz "
                            "(format %2); it cannot be opened.")
                    .arg(shown)
                    .arg(parts.version));
  std::string why;
  if (!readParts(in, payload, parts, why))
    return refuse(__LINE__, why);
  tlp::Graph *graph = graphOf(parts, progress, why);
  if (graph == nullptr)
    return refuse(__LINE__, why);

  contents.graph = graph;
  contents.controllerName = parts.controllerName.toStdString();
  contents.controllerData = parts.controllerData;
  return true;
}

} // namespace vvplatform
