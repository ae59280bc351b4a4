/*
 * Stores each event an observed graph sends as a small record, so tests can later count events by
 * type and check who sent them.
 */
#ifndef VV_TEST_EVENTRECORDER_H
#define VV_TEST_EVENTRECORDER_H

#include <vector>

#include <tulip/Graph.h>
#include <tulip/Observable.h>

// Records what a listener and an observer of one graph receive.
struct EventRecorder : public tlp::Observable {
  struct Received {
    const tlp::Observable *sender;
    int graphEventType; // -1 for a plain event
    unsigned int element;
  };
  std::vector<Received> events;
  std::vector<std::vector<tlp::node>> bulkNodes;
  int batches = 0;
  void treatEvent(const tlp::Event &ev) override {
    const tlp::GraphEvent *ge = dynamic_cast<const tlp::GraphEvent *>(&ev);
    // Kept for plain events, for bulk additions and for graph events that come later in the
    // enumeration.
    unsigned int element = UINT_MAX;
    if (ge != nullptr) {
      // The comparisons depend on the order of the GraphEvent enumeration: node events first, then
      // edge events, then TLP_ADD_NODES.
      if (ge->getType() <= tlp::GraphEvent::TLP_DEL_NODE)
        element = ge->getNode().id;
      else if (ge->getType() < tlp::GraphEvent::TLP_ADD_NODES)
        element = ge->getEdge().id;
      else if (ge->getType() == tlp::GraphEvent::TLP_ADD_NODES)
        bulkNodes.push_back(ge->getNodes());
    }
    events.push_back({ev.sender(), ge != nullptr ? int(ge->getType()) : -1, element});
  }
  void treatEvents(const std::vector<tlp::Event> &) override {
    ++batches;
  }
  int count(int type) const {
    int c = 0;
    for (const Received &r : events)
      c += r.graphEventType == type;
    return c;
  }
  bool allFrom(const tlp::Observable *sender) const {
    for (const Received &r : events)
      if (r.sender != sender)
        return false;
    return true;
  }
};

#endif
