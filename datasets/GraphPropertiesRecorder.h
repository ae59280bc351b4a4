#ifndef GRAPHPROPERTIESRECORDER_H
#define GRAPHPROPERTIESRECORDER_H

#include <tulip/Graph.h>
#include <tulip/Observable.h>

#include <map>
#include <set>
#include <string>
#include <vector>

/**
 * Watches one graph while a plug-in runs on it and records what the run did
 * to the graph's properties: the local properties it created (in creation
 * order), the existing properties it changed, the properties destroyed, and
 * the nodes that received a value.
 *
 * It listens (rather than observes) so that nothing is missed while Tulip's
 * observers are held by the plug-in.
 */
class GraphPropertiesRecorder : public tlp::Observable {
public:
  GraphPropertiesRecorder();
  ~GraphPropertiesRecorder() override;

  void startRecording(tlp::Graph *graph);
  void stopRecording(tlp::Graph *graph);

  std::vector<std::string> createdProperties;
  std::set<std::string> deletedProperties;
  std::set<std::string> changedProperties;
  std::set<tlp::node> changedNodes;

protected:
  void treatEvent(const tlp::Event &event) override;

private:
  void watchProperty(tlp::PropertyInterface *property);
  void unwatchAll();
  void propertyDestroyed(const std::string &name);
  void propertyValueSet(const std::string &name);
  bool isCreated(const std::string &name) const;

  tlp::Graph *graph;
  // Names of the watched properties, kept here because a property's name is
  // gone by the time its deletion event reaches us.
  std::map<tlp::Observable *, std::string> watched;
};

#endif
