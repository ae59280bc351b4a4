#include "LayoutOnCopy.h"

#include "WorkerThread.h"

#include <tulip/BooleanProperty.h>
#include <tulip/ColorProperty.h>
#include <tulip/DataSet.h>
#include <tulip/DoubleProperty.h>
#include <tulip/Graph.h>
#include <tulip/IntegerProperty.h>
#include <tulip/LayoutProperty.h>
#include <tulip/Observable.h>
#include <tulip/PluginLister.h>
#include <tulip/PluginProgress.h>
#include <tulip/PropertyAlgorithm.h>
#include <tulip/SizeProperty.h>
#include <tulip/StringProperty.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <tuple>

namespace vvplatform {

const char *const LAYOUT_STOPPED_KEPT = "Layout stopped: the previous drawing is kept";
const char *const LAYOUT_CANCELLED_KEPT = "Layout cancelled: the previous drawing is kept";
const char *const LAYOUT_STOPPED_REACHED = "Layout stopped: the positions reached are kept";

namespace {

// The input properties every layout run copies besides those its
// parameters name.
const char *const ALWAYS_COPIED[] = {"viewSize", "viewRotation"};

// What the plug-in works on: built on the GUI thread, then owned by the job
// alone.  The properties without a name are destroyed before the graph.
struct LayoutCopy {
  std::unique_ptr<tlp::Graph> graph;
  // The copy's elements standing for the user graph's i-th node and edge
  // (a plug-in may add elements of its own, and deleting them may reorder
  // the graph's lists).
  std::vector<tlp::node> nodes;
  std::vector<tlp::edge> edges;
  tlp::LayoutProperty *result = nullptr;
  std::vector<std::unique_ptr<tlp::PropertyInterface>> unnamed;
  tlp::DataSet parameters;
  std::string algorithm;
};

// What comes back, by value.
struct LayoutOutput {
  bool done = false;
  std::string error;
  std::vector<tlp::Coord> nodes;
  std::vector<std::vector<tlp::Coord>> edges;

  // The positions the plug-in had reached at one of its last reports, for
  // a stopped run that the GUI thread stops waiting for: the job writes
  // them while it runs, so they are read under the lock.
  std::mutex reachedMutex;
  std::vector<tlp::Coord> reachedNodes;
  std::vector<std::vector<tlp::Coord>> reachedEdges;
  std::chrono::steady_clock::time_point reachedAt;
};

// How often at most a running plug-in's positions are taken at its reports.
constexpr std::chrono::milliseconds REACHED_INTERVAL(200);

// Builds the copy of graph, its elements in graph's order: copy.nodes[i]
// (edges[i]) stands for graph->nodes()[i] (edges()[i]).
class CopyBuilder {
public:
  CopyBuilder(tlp::Graph *graph, LayoutCopy &copy) : graph(graph), copy(copy) {
    copy.graph.reset(tlp::newGraph());
    copy.graph->addNodes(graph->numberOfNodes(), copy.nodes);
    std::vector<std::pair<tlp::node, tlp::node>> ends;
    ends.reserve(graph->numberOfEdges());
    for (tlp::edge e : graph->edges()) {
      const std::pair<tlp::node, tlp::node> &end = graph->ends(e);
      ends.emplace_back(copy.nodes[graph->nodePos(end.first)],
                        copy.nodes[graph->nodePos(end.second)]);
    }
    copy.graph->addEdges(ends, copy.edges);
  }

  // The copy's property standing for source: the one of the same name when
  // graph reaches source by that name, an unnamed one otherwise.
  tlp::PropertyInterface *propertyFor(tlp::PropertyInterface *source) {
    if (source == nullptr)
      return nullptr;
    const std::string &name = source->getName();
    if (!name.empty() && graph->existProperty(name) && graph->getProperty(name) == source)
      return named(name);
    auto known = unnamedCopies.find(source);
    if (known != unnamedCopies.end())
      return known->second;
    tlp::PropertyInterface *target = source->clonePrototype(copy.graph.get(), "");
    if (target == nullptr)
      return nullptr;
    copy.unnamed.emplace_back(target);
    fill(target, source);
    unnamedCopies[source] = target;
    return target;
  }

  // The copy's property of that name, made from graph's when graph has one
  // (null otherwise).
  tlp::PropertyInterface *named(const std::string &name) {
    auto known = namedCopies.find(name);
    if (known != namedCopies.end())
      return known->second;
    tlp::PropertyInterface *target = nullptr;
    if (graph->existProperty(name)) {
      tlp::PropertyInterface *source = graph->getProperty(name);
      target = source->clonePrototype(copy.graph.get(), name);
      if (target != nullptr)
        fill(target, source);
    }
    namedCopies[name] = target;
    return target;
  }

  // The layout the plug-in writes, holding layout's positions to start from.
  void result(tlp::LayoutProperty *layout) {
    const std::string &name = layout->getName();
    tlp::PropertyInterface *target = nullptr;
    if (!name.empty() && graph->existProperty(name) && graph->getProperty(name) == layout) {
      target = layout->clonePrototype(copy.graph.get(), name);
      namedCopies[name] = target;
    } else {
      target = layout->clonePrototype(copy.graph.get(), "");
      copy.unnamed.emplace_back(target);
      unnamedCopies[layout] = target;
    }
    fill(target, layout);
    copy.result = static_cast<tlp::LayoutProperty *>(target);
  }

private:
  void fill(tlp::PropertyInterface *target, tlp::PropertyInterface *source) {
    size_t i = 0;
    for (tlp::node n : graph->nodes())
      target->copy(copy.nodes[i++], n, source);
    i = 0;
    for (tlp::edge e : graph->edges())
      target->copy(copy.edges[i++], e, source);
  }

  tlp::Graph *graph;
  LayoutCopy &copy;
  std::map<std::string, tlp::PropertyInterface *> namedCopies;
  std::map<tlp::PropertyInterface *, tlp::PropertyInterface *> unnamedCopies;
};

// A parameter that points to a property of the user's graph points to the
// copy's property instead; true when key held a property pointer of type T.
template <typename T>
bool redirect(tlp::DataSet &parameters, const std::string &key, const std::string &typeName,
              CopyBuilder &builder) {
  if (typeName != typeid(T *).name())
    return false;
  T *source = nullptr;
  parameters.get(key, source);
  parameters.set(key, dynamic_cast<T *>(builder.propertyFor(source)));
  return true;
}

bool redirectProperty(tlp::DataSet &parameters, const std::string &key, CopyBuilder &builder) {
  const std::string typeName = parameters.getTypeName(key);
  return redirect<tlp::PropertyInterface>(parameters, key, typeName, builder) ||
         redirect<tlp::NumericProperty>(parameters, key, typeName, builder) ||
         redirect<tlp::LayoutProperty>(parameters, key, typeName, builder) ||
         redirect<tlp::SizeProperty>(parameters, key, typeName, builder) ||
         redirect<tlp::DoubleProperty>(parameters, key, typeName, builder) ||
         redirect<tlp::IntegerProperty>(parameters, key, typeName, builder) ||
         redirect<tlp::BooleanProperty>(parameters, key, typeName, builder) ||
         redirect<tlp::ColorProperty>(parameters, key, typeName, builder) ||
         redirect<tlp::StringProperty>(parameters, key, typeName, builder);
}

bool isPropertyType(const std::string &typeName) {
  for (const char *name :
       {typeid(tlp::PropertyInterface *).name(), typeid(tlp::NumericProperty *).name(),
        typeid(tlp::LayoutProperty *).name(), typeid(tlp::SizeProperty *).name(),
        typeid(tlp::DoubleProperty *).name(), typeid(tlp::IntegerProperty *).name(),
        typeid(tlp::BooleanProperty *).name(), typeid(tlp::ColorProperty *).name(),
        typeid(tlp::StringProperty *).name()})
    if (typeName == name)
      return true;
  return false;
}

std::shared_ptr<LayoutCopy> buildCopy(tlp::Graph *graph, const std::string &algorithm,
                                      tlp::LayoutProperty *layout, const tlp::DataSet *parameters) {
  auto copy = std::make_shared<LayoutCopy>();
  copy->algorithm = algorithm;
  CopyBuilder builder(graph, *copy);
  builder.result(layout);
  for (const char *name : ALWAYS_COPIED)
    builder.named(name);
  // Properties the plug-in takes by name when it is not given one.
  if (tlp::PluginLister::pluginExists(algorithm)) {
    const tlp::ParameterDescriptionList &description =
        tlp::PluginLister::getPluginParameters(algorithm);
    for (const tlp::ParameterDescription &parameter : description.getParameters())
      if (isPropertyType(parameter.getTypeName()) && !parameter.getDefaultValue().empty())
        builder.named(parameter.getDefaultValue());
  }
  if (parameters != nullptr) {
    copy->parameters = *parameters;
    std::vector<std::string> keys;
    for (const std::pair<std::string, tlp::DataType *> &entry : parameters->getValues())
      keys.push_back(entry.first);
    for (const std::string &key : keys)
      // Any other pointer (a graph, ...) would reach the user's data from
      // the worker: such a parameter is left out.
      if (!redirectProperty(copy->parameters, key, builder) &&
          copy->parameters.getTypeName(key).compare(0, 1, "P") == 0) {
        std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " the parameter \"" << key
                  << "\" of \"" << algorithm << "\" is left out: it points to data of the graph"
                  << std::endl;
        copy->parameters.remove(key);
      }
  }
  return copy;
}

// Runs the plug-in on the copy as Graph::applyPropertyAlgorithm does (the
// same refusals, the same "result" parameter, the same errors), without
// what that adds for a graph others share: Tulip's hold on observers and its
// table of the algorithms running, which is no more than a map any thread
// may write (the GUI thread runs property algorithms of its own meanwhile).
bool runPlugin(LayoutCopy &copy, tlp::PluginProgress *progress, std::string &error) {
  if (copy.graph->isEmpty()) {
    error = "The graph is empty";
    return false;
  }
  tlp::AlgorithmContext context(copy.graph.get(), &copy.parameters, progress);
  copy.parameters.set<tlp::PropertyInterface *>("result", copy.result);
  std::unique_ptr<tlp::Plugin> made(tlp::PluginLister::getPluginObject(copy.algorithm, &context));
  tlp::PropertyAlgorithm *plugin = dynamic_cast<tlp::PropertyAlgorithm *>(made.get());
  if (plugin == nullptr) {
    error = copy.algorithm + " - No algorithm available with this name";
    return false;
  }
  bool done = plugin->check(error);
  if (done) {
    done = plugin->run();
    if (!done)
      error = progress->getError();
  }
  return done;
}

// On the worker (or in place): the plug-in on the copy, then its positions.
void layOutCopy(LayoutCopy &copy, tlp::PluginProgress *progress, LayoutOutput &output) {
  output.done = runPlugin(copy, progress, output.error);
  if (!output.done)
    return;
  output.nodes.reserve(copy.nodes.size());
  for (tlp::node n : copy.nodes)
    output.nodes.push_back(copy.result->getNodeValue(n));
  output.edges.reserve(copy.edges.size());
  for (tlp::edge e : copy.edges)
    output.edges.push_back(copy.result->getEdgeValue(e));
}

// On the worker, at one of the plug-in's reports: its positions so far.
void keepReached(const LayoutCopy &copy, LayoutOutput &output) {
  const auto now = std::chrono::steady_clock::now();
  if (now - output.reachedAt < REACHED_INTERVAL && !output.reachedNodes.empty())
    return;
  std::vector<tlp::Coord> nodes;
  nodes.reserve(copy.nodes.size());
  for (tlp::node n : copy.nodes)
    nodes.push_back(copy.result->getNodeValue(n));
  std::vector<std::vector<tlp::Coord>> edges;
  edges.reserve(copy.edges.size());
  for (tlp::edge e : copy.edges)
    edges.push_back(copy.result->getEdgeValue(e));
  std::lock_guard<std::mutex> lock(output.reachedMutex);
  output.reachedNodes.swap(nodes);
  output.reachedEdges.swap(edges);
  output.reachedAt = std::chrono::steady_clock::now();
}

// On the GUI thread, once it stopped waiting for a stopped run: the
// positions the plug-in last reported it had reached, when they draw
// something.
bool takeReached(LayoutOutput &output, LayoutOutput &reached) {
  std::lock_guard<std::mutex> lock(output.reachedMutex);
  if (!isUsableDrawing(output.reachedNodes))
    return false;
  reached.nodes = output.reachedNodes;
  reached.edges = output.reachedEdges;
  return true;
}

// Whether positions put some node elsewhere than layout has it now.
bool movesSomeNode(tlp::Graph *graph, const std::vector<tlp::node> &nodes,
                   const LayoutOutput &output, const tlp::LayoutProperty *layout) {
  for (size_t i = 0; i < nodes.size() && i < output.nodes.size(); ++i)
    if (graph->isElement(nodes[i]) && layout->getNodeValue(nodes[i]) != output.nodes[i])
      return true;
  return false;
}

void applyOutput(tlp::Graph *graph, const std::vector<tlp::node> &nodes,
                 const std::vector<tlp::edge> &edges, const LayoutOutput &output,
                 tlp::LayoutProperty *layout) {
  tlp::Observable::holdObservers();
  // The graph cannot change while a run is active; an element gone anyway
  // is left aside.
  for (size_t i = 0; i < nodes.size() && i < output.nodes.size(); ++i)
    if (graph->isElement(nodes[i]))
      layout->setNodeValue(nodes[i], output.nodes[i]);
  for (size_t i = 0; i < edges.size() && i < output.edges.size(); ++i)
    if (graph->isElement(edges[i]))
      layout->setEdgeValue(edges[i], output.edges[i]);
  tlp::Observable::unholdObservers();
}

} // namespace

bool isUsableDrawing(const std::vector<tlp::Coord> &positions) {
  std::vector<std::tuple<float, float, float>> places;
  places.reserve(positions.size());
  for (const tlp::Coord &c : positions) {
    if (!std::isfinite(c[0]) || !std::isfinite(c[1]) || !std::isfinite(c[2]))
      return false;
    places.emplace_back(c[0], c[1], c[2]);
  }
  if (places.size() < 2)
    return true;
  std::sort(places.begin(), places.end());
  size_t distinct = std::unique(places.begin(), places.end()) - places.begin();
  return distinct * 2 > places.size();
}

bool isUsableDrawing(tlp::Graph *graph, const tlp::LayoutProperty *layout) {
  std::vector<tlp::Coord> positions;
  positions.reserve(graph->numberOfNodes());
  for (tlp::node n : graph->nodes())
    positions.push_back(layout->getNodeValue(n));
  return isUsableDrawing(positions);
}

LayoutRunResult runLayoutOnCopy(tlp::Graph *graph, const std::string &algorithm,
                                tlp::LayoutProperty *layout, const tlp::DataSet *parameters,
                                tlp::PluginProgress *progress) {
  LayoutRunResult result;
  if (graph == nullptr || layout == nullptr) {
    result.error = "no graph or no layout property to lay out";
    return result;
  }
  std::shared_ptr<LayoutCopy> copy = buildCopy(graph, algorithm, layout, parameters);
  const std::vector<tlp::node> nodes = graph->nodes();
  const std::vector<tlp::edge> edges = graph->edges();
  auto output = std::make_shared<LayoutOutput>();

  WorkerRunEnd end = runOnWorker(
      "Running \"" + algorithm + "\"",
      [copy, output](WorkerProgress &workerProgress) mutable {
        LayoutCopy &laidOut = *copy;
        LayoutOutput &kept = *output;
        workerProgress.setReportHook([&laidOut, &kept]() { keepReached(laidOut, kept); });
        layOutCopy(*copy, &workerProgress, *output);
        workerProgress.setReportHook(nullptr);
        // The copy goes with the job, on the thread that ran it.
        copy.reset();
      },
      progress, WORKER_STOP_GRACE);
  copy.reset();

  tlp::ProgressState state = progress != nullptr ? progress->state() : tlp::TLP_CONTINUE;
  // A run without a progress ends early only when the host cancelled it.
  if (progress == nullptr && end == WorkerRunEnd::Abandoned)
    state = tlp::TLP_CANCEL;
  if (end == WorkerRunEnd::Finished && !output->done && state == tlp::TLP_CONTINUE) {
    result.error = output->error;
    return result;
  }
  if (state == tlp::TLP_CONTINUE) {
    applyOutput(graph, nodes, edges, *output, layout);
    result.end = LayoutRunEnd::Finished;
    result.positionsApplied = true;
    return result;
  }
  if (state == tlp::TLP_STOP) {
    result.end = LayoutRunEnd::Stopped;
    LayoutOutput reached;
    if (end == WorkerRunEnd::Finished && output->done && isUsableDrawing(output->nodes)) {
      applyOutput(graph, nodes, edges, *output, layout);
      result.positionsApplied = true;
      progress->setComment(LAYOUT_STOPPED_REACHED);
    } else if (end == WorkerRunEnd::Abandoned && takeReached(*output, reached) &&
               movesSomeNode(graph, nodes, reached, layout)) {
      // The plug-in goes on alone; what it reported last is kept.
      applyOutput(graph, nodes, edges, reached, layout);
      result.positionsApplied = true;
      progress->setComment(LAYOUT_STOPPED_REACHED);
    } else {
      progress->setComment(LAYOUT_STOPPED_KEPT);
    }
    return result;
  }
  result.end = LayoutRunEnd::Cancelled;
  if (progress != nullptr)
    progress->setComment(LAYOUT_CANCELLED_KEPT);
  return result;
}

} // namespace vvplatform
