// Project files built around fuzzed parts, with a correct SHA-1, so that the
// id tables, the controller's DataSet text and the TLP text are reached.
//
// Input: three lines of blank-separated decimal numbers (node ids, edge ids,
// edge ends: the first format), then the controller's DataSet text, a line
// "#TLP" and the TLP text.  A first line "2" makes a container of the second
// format: the next two lines are then the runs of node ids and of edge ids
// (first id, length, ...).
#include "ProjectContainer.h"
#include "ProjectOpen.h"

#include <tulip/Graph.h>

namespace {

QVector<quint32> numbers(const QByteArray &line) {
  QVector<quint32> values;
  for (const QByteArray &word : line.split(' ')) {
    bool ok = false;
    quint32 value = word.toUInt(&ok);
    if (ok)
      values << value;
    if (values.size() >= 100000)
      break;
  }
  return values;
}

} // namespace

VV_FUZZ_TARGET(project_parts) {
  const QByteArray input(reinterpret_cast<const char *>(data), int(size));
  QList<QByteArray> lines;
  int start = 0;
  for (int i = 0; i < 3; ++i) {
    int end = input.indexOf('\n', start);
    if (end < 0)
      return 0;
    lines << input.mid(start, end - start);
    start = end + 1;
  }
  const QByteArray rest = input.mid(start);
  const QByteArray separator("#TLP\n");
  int tlp = rest.indexOf(separator);
  vvtest::ProjectParts parts;
  if (lines[0] == "2") {
    parts.version = 2;
    parts.nodeRuns = numbers(lines[1]);
    parts.edgeRuns = numbers(lines[2]);
  } else {
    parts.version = 1;
    parts.nodeIds = numbers(lines[0]);
    parts.edgeIds = numbers(lines[1]);
    parts.edgeEnds = numbers(lines[2]);
  }
  parts.dataText = tlp < 0 ? QByteArray() : rest.left(tlp);
  parts.tlpText = tlp < 0 ? rest : rest.mid(tlp + separator.size());
  const QByteArray bytes = vvtest::projectBytes(parts);
  const QString path = vvfuzz::writeInput(
      "parts.vvz", reinterpret_cast<const uint8_t *>(bytes.constData()), size_t(bytes.size()));
  vvplatform::ProjectContents contents;
  if (vvfuzz::openProject(path, contents)) {
    QString error;
    // What opens saves and opens again the same.
    const QString again = vvfuzz::writeInput("again.vvz", nullptr, 0);
    if (!vvplatform::ProjectFile::save(again, contents.graph, contents.controllerName,
                                       contents.controllerData, &error))
      vvfuzz::fail("an opened project cannot be saved: " + error.toStdString());
    vvplatform::ProjectContents second;
    if (!vvplatform::ProjectFile::open(again, second, &error))
      vvfuzz::fail("a saved project cannot be opened: " + error.toStdString());
    if (second.graph->numberOfNodes() != contents.graph->numberOfNodes() ||
        second.graph->numberOfEdges() != contents.graph->numberOfEdges())
      vvfuzz::fail("saving and opening changed the graph");
    delete second.graph;
  }
  delete contents.graph;
  return 0;
}
