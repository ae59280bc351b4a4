#ifndef VV_PROJECTFILE_H
#define VV_PROJECTFILE_H

#include <QByteArray>
#include <QString>

#include <tulip/DataSet.h>

#include <iosfwd>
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
// the original node and edge ids, and opening gives the graph back with
// them, so node, edge and graph ids stored in the controller's DataSet or in
// properties designate the same elements after reopening.
//
// Layout: the magic line "VelmoraVizProject\n", then a Qt data stream of the
// format version, the controller name, the DataSet (Tulip's text form), the
// original node and edge ids in the order the TLP text lists them, the
// strings Tulip's TLP text cannot carry (tabs and carriage returns of string
// values, strings of vectors and attributes cut at a NUL), and the
// compressed TLP text; a SHA-1 of all of it closes the file.  Format 2 keeps
// the ids as runs of consecutive ids (first id, length); format 1, still
// read, kept every id and each edge's original ends, and no strings beside
// the text.
class ProjectFile {
public:
  static const char *extension();     // "vvz"
  static QString fileDialogFilter(); // "Velmora Viz project (*.vvz)"

  // Writes the project to `path` through a temporary file renamed over the
  // old one: a failed save leaves the previous file as it was.  What would
  // not open again (see open) is not written: the message says why.  False
  // with a message for the user on failure.  On success `digest`, when
  // given, receives digest() of what was written.
  static bool save(const QString &path, tlp::Graph *root, const std::string &controllerName,
                   const tlp::DataSet &controllerData, QString *errorMessage = nullptr,
                   QByteArray *digest = nullptr);

  // Reads a project.  False with a message for the user, saying what is
  // wrong, when the file is missing, unreadable, not a project, truncated
  // or damaged; `contents` is then left as it was.  On success
  // contents.graph is a new root graph.
  static bool open(const QString &path, ProjectContents &contents,
                   QString *errorMessage = nullptr, tlp::PluginProgress *progress = nullptr);

  // A fingerprint of what save() writes of the document: its nodes and
  // edges, sub-graphs, property values and attributes by id, and the
  // controller's DataSet, without what the clock or a redraw changes (the
  // date Tulip's writer stamps on the graph, the numbering it gives, the
  // views' scenes with their cameras and viewports).  It reads the graph and
  // changes nothing of it.
  static QByteArray digest(tlp::Graph *root, const tlp::DataSet &controllerData);

  // Writes the graph with Tulip's TLP writer, as a project holds it.  That
  // writer renumbers the node and edge values of graph attributes in place
  // as it goes: they are given back their values afterwards, so that the
  // graph is as it was.  Values it writes for elements no longer in the
  // graph are left out.
  static bool writeTlp(tlp::Graph *root, std::ostream &out);
};

} // namespace vvplatform

#endif
