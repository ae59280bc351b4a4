#ifndef DOCVIEW_GRAPHDATALOADER_H
#define DOCVIEW_GRAPHDATALOADER_H

#include "DataLoader.h"
#include "NodeUrl.h"

namespace tlp {
class Graph;
}

// Loads node URLs (node://<id>/<property>): the node's value of that
// property of the graph, answered before load returns.
class GraphDataLoader : public DataLoader {
public:
  explicit GraphDataLoader(tlp::Graph *graph) : graph(graph) {}
  ~GraphDataLoader() override {}

  void load(const QUrl &url) override;
  bool getData(DataWithMimeType &data) override;
  DataLoader *clone() override {
    return new GraphDataLoader(graph);
  }

  tlp::Graph *graph;

private:
  NodeUrl nodeUrl;
};

#endif
