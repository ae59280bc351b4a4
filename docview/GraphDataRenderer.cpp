/*
 * Turns the bytes of a Tulip document into a graph and wraps that graph in an OpenGL widget. The
 * text goes to the TLP import directly from memory, with no temporary file.
 */
#include "GraphDataRenderer.h"

#include "MyGlMainWidget.h"

#include <tulip/DataSet.h>
#include <tulip/Graph.h>
#include <tulip/TlpTools.h>

#include <iostream>

QWidget *GraphDataRenderer::getWidget(const DataWithMimeType &data, const QUrl &) {
  if (data.mimeType.type != "application" || data.mimeType.subType != "tulip")
    return nullptr;
  tlp::Graph *graph = tlp::newGraph();
  tlp::DataSet parameters;
  parameters.set("file::data", documentText(data.data).toStdString());
  // A document that does not parse is a failure, not an empty graph.
  if (tlp::importGraph("TLP Import", parameters, nullptr, graph) == nullptr) {
    std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " "
              << "the Tulip document could not be read" << std::endl;
    // The graph was created here and no widget has received it yet, so this exit must free it.
    delete graph;
    return nullptr;
  }
  return new MyGlMainWidget(graph);
}
