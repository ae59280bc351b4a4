#ifndef VV_TEST_PROJECT_CONTAINER_H
#define VV_TEST_PROJECT_CONTAINER_H

// Builds project files (".vvz") from their parts, the way ProjectFile::save
// lays them out, with a correct closing SHA-1: crafted files that pass the
// integrity check and reach the id tables and the TLP text.  Shared by the
// project tests and the project fuzz target.

#include <QByteArray>
#include <QCryptographicHash>
#include <QDataStream>
#include <QString>
#include <QVector>

namespace vvtest {

struct ProjectParts {
  quint32 version = 1;
  QString controllerName = QStringLiteral("Velmora Viz");
  QByteArray dataText;
  QVector<quint32> nodeIds, edgeIds, edgeEnds;
  QByteArray tlpText; // compressed into the file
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

inline QByteArray projectBytes(const ProjectParts &parts) {
  QByteArray payload;
  QDataStream out(&payload, QIODevice::WriteOnly);
  out.setVersion(QDataStream::Qt_5_15);
  out << parts.version << parts.controllerName << parts.dataText << parts.nodeIds << parts.edgeIds
      << parts.edgeEnds << qCompress(parts.tlpText);
  return sealProject(payload);
}

// The parts of a project file written by ProjectFile::save; false when the
// bytes are not one.
inline bool readProjectParts(const QByteArray &bytes, ProjectParts &parts) {
  if (!bytes.startsWith(projectMagic()) || bytes.size() < projectMagic().size() + 20)
    return false;
  QByteArray payload = bytes.mid(projectMagic().size(), bytes.size() - projectMagic().size() - 20);
  QDataStream in(payload);
  in.setVersion(QDataStream::Qt_5_15);
  QByteArray compressed;
  in >> parts.version >> parts.controllerName >> parts.dataText >> parts.nodeIds >> parts.edgeIds >>
      parts.edgeEnds >> compressed;
  parts.tlpText = qUncompress(compressed);
  return in.status() == QDataStream::Ok && !parts.tlpText.isEmpty();
}

} // namespace vvtest

#endif
