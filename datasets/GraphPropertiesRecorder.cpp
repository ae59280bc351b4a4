/*
 * Collects what happens to a graph's properties by listening to Tulip events. startRecording
 * clears the old results and registers this object on the graph and on each property the graph
 * lists; treatEvent then sorts incoming events into the public containers. The map of watched
 * properties ties the steps together: it supplies the names and tells which senders still carry
 * this listener. Results stay readable after stopRecording, since they are cleared only when the
 * next recording starts.
 */
#include "GraphPropertiesRecorder.h"

#include <tulip/Graph.h>
#include <tulip/PropertyInterface.h>

#include <algorithm>

GraphPropertiesRecorder::GraphPropertiesRecorder() : graph(nullptr) {}

GraphPropertiesRecorder::~GraphPropertiesRecorder() {
  unwatchAll();
}

void GraphPropertiesRecorder::startRecording(tlp::Graph *g) {
  // Runs before graph is replaced, because unwatchAll needs the old pointer to take the listener
  // off the previous graph.
  unwatchAll();
  createdProperties.clear();
  deletedProperties.clear();
  changedProperties.clear();
  changedNodes.clear();
  graph = g;
  if (graph == nullptr)
    return;
  graph->addListener(this);
  for (const std::string &name : graph->getProperties())
    watchProperty(graph->getProperty(name));
}

void GraphPropertiesRecorder::stopRecording(tlp::Graph *g) {
  // A stop meant for another graph is ignored, so it cannot end the current recording.
  if (g != graph)
    return;
  unwatchAll();
}

void GraphPropertiesRecorder::watchProperty(tlp::PropertyInterface *property) {
  if (property == nullptr || watched.count(property))
    return;
  watched[property] = property->getName();
  property->addListener(this);
}

void GraphPropertiesRecorder::unwatchAll() {
  for (auto &entry : watched)
    entry.first->removeListener(this);
  watched.clear();
  if (graph != nullptr)
    graph->removeListener(this);
  graph = nullptr;
}

bool GraphPropertiesRecorder::isCreated(const std::string &name) const {
  return std::find(createdProperties.begin(), createdProperties.end(), name) !=
         createdProperties.end();
}

void GraphPropertiesRecorder::propertyValueSet(const std::string &name) {
  // Values written to a property created in this run are part of its creation, so its name stays
  // out of changedProperties.
  if (!isCreated(name))
    changedProperties.insert(name);
}

void GraphPropertiesRecorder::propertyDestroyed(const std::string &name) {
  // A property created, filled and deleted in one run ends up in deletedProperties alone.
  auto it = std::find(createdProperties.begin(), createdProperties.end(), name);
  if (it != createdProperties.end())
    createdProperties.erase(it);
  changedProperties.erase(name);
  deletedProperties.insert(name);
}

void GraphPropertiesRecorder::treatEvent(const tlp::Event &event) {
  if (event.type() == tlp::Event::TLP_DELETE) {
    if (event.sender() == graph) {
      // The watched graph itself goes away: nothing more to record.
      graph = nullptr;
      // The graph pointer is already null here, so a later unwatchAll will not call removeListener
      // on the destroyed graph.
      for (auto &entry : watched)
        entry.first->removeListener(this);
      watched.clear();
      return;
    }
    auto it = watched.find(event.sender());
    if (it != watched.end()) {
      // Copied first, because erasing the entry destroys the string it holds.
      std::string name = it->second;
      watched.erase(it);
      propertyDestroyed(name);
    }
    return;
  }

  if (const tlp::GraphEvent *graphEvent = dynamic_cast<const tlp::GraphEvent *>(&event)) {
    if (graphEvent->getGraph() != graph)
      return;
    switch (graphEvent->getType()) {
    case tlp::GraphEvent::TLP_ADD_LOCAL_PROPERTY: {
      const std::string &name = graphEvent->getPropertyName();
      if (!isCreated(name))
        createdProperties.push_back(name);
      watchProperty(graph->getProperty(name));
      break;
    }
    case tlp::GraphEvent::TLP_BEFORE_DEL_LOCAL_PROPERTY: {
      // A deleted property may be kept alive by the graph's history: it is
      // gone for the caller all the same.
      const std::string &name = graphEvent->getPropertyName();
      // The event precedes the deletion, so the property can still be looked up by name.
      // Unwatching it now keeps a later deletion of the object from being recorded against a new
      // property of the same name.
      tlp::PropertyInterface *property = graph->getProperty(name);
      auto it = watched.find(property);
      if (it != watched.end()) {
        property->removeListener(this);
        watched.erase(it);
      }
      propertyDestroyed(name);
      break;
    }
    default:
      break;
    }
    return;
  }

  if (const tlp::PropertyEvent *propertyEvent = dynamic_cast<const tlp::PropertyEvent *>(&event)) {
    auto it = watched.find(event.sender());
    if (it == watched.end())
      return;
    switch (propertyEvent->getType()) {
    case tlp::PropertyEvent::TLP_AFTER_SET_NODE_VALUE:
      propertyValueSet(it->second);
      changedNodes.insert(propertyEvent->getNode());
      break;
    case tlp::PropertyEvent::TLP_AFTER_SET_EDGE_VALUE:
    case tlp::PropertyEvent::TLP_AFTER_SET_ALL_NODE_VALUE:
    case tlp::PropertyEvent::TLP_AFTER_SET_ALL_EDGE_VALUE:
      propertyValueSet(it->second);
      break;
    default:
      break;
    }
  }
}
