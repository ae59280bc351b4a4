// Project files as raw bytes: opening any file ends in a refusal or a graph.
#include "FuzzTarget.h"
#include "ProjectFile.h"

#include <tulip/Graph.h>

VV_FUZZ_TARGET(project_raw) {
  const QString path = vvfuzz::writeInput("input.vvz", data, size);
  vvplatform::ProjectContents contents;
  QString error;
  bool opened = vvplatform::ProjectFile::open(path, contents, &error);
  if (opened != (contents.graph != nullptr) || (!opened && error.isEmpty()))
    vvfuzz::fail("open returned " + std::to_string(opened) + " with \"" + error.toStdString() +
                 "\"");
  delete contents.graph;
  return 0;
}
