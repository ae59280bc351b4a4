#ifndef VV_PROJECTFILE_H
#define VV_PROJECTFILE_H

#include <QString>

#include <tulip/DataSet.h>

#include <string>

namespace tlp {
class Graph;
class PluginProgress;
} // namespace tlp

namespace vvplatform {

// What a project holds: the document's root graph (all sub-graphs,
// properties and attributes), the name of the controller that drives it and
// that controller's saved DataSet.
struct ProjectContents {
  tlp::Graph *graph = nullptr; // owned by whoever asked open() for it
  std::string controllerName;
  tlp::DataSet controllerData;
};

// Project files (".vvz").  The graph goes through Tulip's own TLP writer and
// reader; since that writer renumbers nodes and edges, the file also keeps
// the original node and edge ids, and opening rebuilds the graph with them,
// so node, edge and graph ids stored in the controller's DataSet or in
// properties designate the same elements after reopening.
//
// Layout: the magic line "VelmoraVizProject\n", then a Qt data stream of the
// format version, the controller name, the DataSet (Tulip's text form), the
// original node and edge ids in the order the TLP text lists them, each
// edge's original ends, and the compressed TLP text; a SHA-1 of all of it
// closes the file.
class ProjectFile {
public:
  static const char *extension();     // "vvz"
  static QString fileDialogFilter(); // "Velmora Viz project (*.vvz)"

  // Writes the project to `path` through a temporary file renamed over the
  // old one: a failed save leaves the previous file as it was.  False with a
  // message for the user on failure.
  static bool save(const QString &path, tlp::Graph *root, const std::string &controllerName,
                   const tlp::DataSet &controllerData, QString *errorMessage = nullptr);

  // Reads a project.  False with a message for the user when the file is
  // missing, unreadable, not a project, truncated or damaged; `contents` is
  // then left as it was.  On success contents.graph is a new root graph.
  static bool open(const QString &path, ProjectContents &contents,
                   QString *errorMessage = nullptr, tlp::PluginProgress *progress = nullptr);
};

} // namespace vvplatform

#endif
