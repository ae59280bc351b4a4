// Project files as raw bytes: opening any file ends in a refusal or a graph.
#include "ProjectOpen.h"

#include <tulip/Graph.h>

VV_FUZZ_TARGET(project_raw) {
  const QString path = vvfuzz::writeInput("input.vvz", data, size);
  vvplatform::ProjectContents contents;
  vvfuzz::openProject(path, contents);
  delete contents.graph;
  return 0;
}
