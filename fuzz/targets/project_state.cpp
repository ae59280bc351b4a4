// The controller's saved state of a project the application saved (a network
// with scopes, data sets and their windows), fuzzed inside a well-formed
// container around that project's graph: the project is opened (its state
// checked and read), the network's saved state is read back by its own
// readers, and then the network and the document are closed.
//
// Input: the saved state, in Tulip's DataSet text form.
#include "ProjectContainer.h"
#include "ProjectOpen.h"

#include "GraphMemento.h"
#include "MetabolicNetworkGraphRoot.h"

#include <QFile>

#include <tulip/Graph.h>

namespace {

// The parts of the saved document and its graph text, compressed once.
struct Document {
  vvtest::ProjectParts parts;
  QByteArray compressed;
};

const Document &document() {
  static Document doc = []() {
    Document d;
    QFile file(VV_FUZZ_DATA_DIR "/network-document.vvz");
    if (!file.open(QIODevice::ReadOnly) || !vvtest::readProjectParts(file.readAll(), d.parts))
      vvfuzz::fail("the saved document " + file.fileName().toStdString() + " cannot be read");
    d.compressed = qCompress(d.parts.tlpText);
    return d;
  }();
  return doc;
}

} // namespace

VV_FUZZ_TARGET(project_state) {
  vvtest::ProjectParts parts = document().parts;
  parts.dataText = QByteArray(reinterpret_cast<const char *>(data), int(size));
  const QByteArray bytes = vvtest::projectBytesWithCompressed(parts, document().compressed);
  const QString path = vvfuzz::writeInput(
      "state.vvz", reinterpret_cast<const uint8_t *>(bytes.constData()), size_t(bytes.size()));
  vvplatform::ProjectContents contents;
  if (vvfuzz::openProject(path, contents)) {
    tlp::DataSet networkState;
    if (GraphMemento::readDataSet(contents.controllerData, "metabolicNetworkRoot", networkState))
      delete MetabolicNetworkGraphRoot::restoreFromState(contents.graph, networkState);
  }
  delete contents.graph;
  return 0;
}
