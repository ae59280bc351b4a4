#ifndef DRAWABLENETWORK_H
#define DRAWABLENETWORK_H

namespace tlp {
class Graph;
}

// A network that views draw through a drawing graph of its own, which
// layouts may change freely.
class DrawableNetwork {
public:
  virtual ~DrawableNetwork() {}
  virtual tlp::Graph *getDrawingGraph() const = 0;
  // Brings the drawing graph back to the network's content and resets its
  // local layout.
  virtual void cleanDrawingGraph() = 0;
};

#endif
