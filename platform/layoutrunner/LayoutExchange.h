#ifndef VV_LAYOUTEXCHANGE_H
#define VV_LAYOUTEXCHANGE_H

#include <tulip/Coord.h>
#include <tulip/DataSet.h>
#include <tulip/Edge.h>
#include <tulip/Node.h>

#include <string>
#include <vector>

namespace tlp {
class Graph;
class LayoutProperty;
class PluginProgress;
class PropertyInterface;
} // namespace tlp

// What the application and its layout program (velmoraviz-layout) hand each
// other for one layout run.  The application writes a folder holding the
// private copy of the graph (GRAPH_FILE, Tulip's binary format) and the
// request (REQUEST_FILE); the program lays the copy out and writes the
// positions (POSITIONS_FILE) or, while the plug-in runs, the positions it
// reached at its last reports (REACHED_FILE).  On the program's socket
// (descriptor PROGRAM_SOCKET in the program) the two speak in lines:
//   application -> program: "run <folder>", "stop";
//   program -> application: "step <step> <max>", "comment <text>",
//                           "end <0 done | 1 failed> <error>".
namespace vvplatform {
namespace layoutexchange {

extern const char *const GRAPH_FILE;
extern const char *const REQUEST_FILE;
extern const char *const POSITIONS_FILE;
extern const char *const REACHED_FILE;
constexpr int PROGRAM_SOCKET = 3;

// The positions of a graph's nodes and the bends of its edges, in the
// order of the graph's elements.
struct Positions {
  std::vector<tlp::Coord> nodes;
  std::vector<std::vector<tlp::Coord>> edges;
};
Positions positionsOf(const std::vector<tlp::node> &nodes, const std::vector<tlp::edge> &edges,
                      const tlp::LayoutProperty *layout);
// Written under another name, then renamed: a reader never sees half a
// file.
bool writePositions(const std::string &path, const Positions &positions);
bool readPositions(const std::string &path, Positions &positions);

struct Request {
  std::string algorithm;
  // The copy's layout property the plug-in writes.
  std::string result;
  // The plug-in library to load besides Tulip's own plug-ins ("" when the
  // plug-in is one of these).
  std::string library;
  // The plug-in's parameters; a property is named by its name in the copy.
  tlp::DataSet parameters;
};
// False (and error says why) when a parameter cannot be handed over: a
// property of no name or a value of a type that has no written form.
bool writeRequest(const std::string &path, const Request &request, std::string &error);
// The parameters point to the properties of graph that they name.
bool readRequest(const std::string &path, tlp::Graph *graph, Request &request,
                 std::string &error);
// Reads only the algorithm, result and library (graph not read yet).
bool readRequestHead(const std::string &path, Request &request, std::string &error);

// Runs the layout plug-in algorithm on graph as Graph::applyPropertyAlgorithm
// does (the same refusals, the same "result" parameter, the same errors),
// without Tulip's hold on observers and its process-wide table of the
// algorithms running.
bool runLayoutPlugin(tlp::Graph *graph, const std::string &algorithm, tlp::LayoutProperty *result,
                     tlp::DataSet &parameters, tlp::PluginProgress *progress, std::string &error);

// Whether a parameter of that type name (tlp::DataSet::getTypeName) points
// to a property, the property it points to (null when none), and the same
// parameter pointing to another property (of the same class).
bool isPropertyPointer(const std::string &typeName);
tlp::PropertyInterface *propertyPointer(const tlp::DataSet &parameters, const std::string &key);
void setPropertyPointer(tlp::DataSet &parameters, const std::string &key,
                        tlp::PropertyInterface *property);

// One line of text on the socket: no line break inside.
std::string escapeLine(const std::string &text);
std::string unescapeLine(const std::string &text);

} // namespace layoutexchange
} // namespace vvplatform

#endif
