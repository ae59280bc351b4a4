#ifndef VV_TEST_PROJECT_CONTAINER_H
#define VV_TEST_PROJECT_CONTAINER_H

// Builds project files (".vvz") from their parts, the way ProjectFile::save
// lays them out, with a correct closing SHA-1: crafted files that pass the
// integrity check and reach the id tables, the saved state and the TLP text.
// Both formats: 1 (every id, each edge's ends) and 2 (runs of consecutive
// ids).  Shared by the project tests and the project fuzz targets.

#include <QByteArray>
#include <QCryptographicHash>
#include <QDataStream>
#include <QString>
#include <QVector>

namespace vvtest {

struct ProjectParts {
  quint32 version = 2;
  QString controllerName = QStringLiteral("Velmora Viz");
  QByteArray dataText;
  QVector<quint32> nodeIds, edgeIds, edgeEnds; // format 1
  QVector<quint32> nodeRuns, edgeRuns;         // format 2: (first id, length) pairs
  QByteArray keptStrings;                      // format 2: strings kept beside the text
  QByteArray tlpText;                          // compressed into the file
};

inline const QByteArray &projectMagic() {
  static const QByteArray magic("VelmoraVizProject\n");
  return magic;
}

// The magic line, the payload and the SHA-1 of both.
inline QByteArray sealProject(const QByteArray &payload) {
  QByteArray bytes = projectMagic() + payload;
  return bytes + QCryptographicHash::hash(bytes, QCryptographicHash::Sha1);
}

// The payload up to the id tables.
inline void writeHead(QDataStream &out, const ProjectParts &parts) {
  out.setVersion(QDataStream::Qt_5_15);
  out << parts.version << parts.controllerName << parts.dataText;
}

inline void writeTables(QDataStream &out, const ProjectParts &parts) {
  if (parts.version == 1)
    out << parts.nodeIds << parts.edgeIds << parts.edgeEnds;
  else
    out << parts.nodeRuns << parts.edgeRuns << parts.keptStrings;
}

// The payload with the compressed graph text as given.
inline QByteArray projectBytesWithCompressed(const ProjectParts &parts,
                                             const QByteArray &compressed) {
  QByteArray payload;
  QDataStream out(&payload, QIODevice::WriteOnly);
  writeHead(out, parts);
  writeTables(out, parts);
  out << compressed;
  return sealProject(payload);
}

inline QByteArray projectBytes(const ProjectParts &parts) {
  return projectBytesWithCompressed(parts, qCompress(parts.tlpText));
}

// The parts of a project file written by ProjectFile::save (or by the first
// format's writer); false when the bytes are not one.
inline bool readProjectParts(const QByteArray &bytes, ProjectParts &parts) {
  if (!bytes.startsWith(projectMagic()) || bytes.size() < projectMagic().size() + 20)
    return false;
  QByteArray payload = bytes.mid(projectMagic().size(), bytes.size() - projectMagic().size() - 20);
  QDataStream in(payload);
  in.setVersion(QDataStream::Qt_5_15);
  QByteArray compressed;
  in >> parts.version >> parts.controllerName >> parts.dataText;
  if (parts.version == 1)
    in >> parts.nodeIds >> parts.edgeIds >> parts.edgeEnds;
  else
    in >> parts.nodeRuns >> parts.edgeRuns >> parts.keptStrings;
  in >> compressed;
  parts.tlpText = qUncompress(compressed);
  return in.status() == QDataStream::Ok && !parts.tlpText.isEmpty();
}

} // namespace vvtest

#endif
