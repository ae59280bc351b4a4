#ifndef VV_FUZZ_PROJECT_OPEN_H
#define VV_FUZZ_PROJECT_OPEN_H

#include "FuzzTarget.h"
#include "ProjectFile.h"

namespace vvfuzz {

// Opens a project file as the host does; any outcome but a graph or a
// refusal with a message is a failure.
inline bool openProject(const QString &path, vvplatform::ProjectContents &contents) {
  QString error;
  bool opened = vvplatform::ProjectFile::open(path, contents, &error);
  if (opened != (contents.graph != nullptr) || (!opened && error.isEmpty()))
    fail("open returned " + std::to_string(opened) + " with \"" + error.toStdString() + "\"");
  return opened;
}

} // namespace vvfuzz

#endif
