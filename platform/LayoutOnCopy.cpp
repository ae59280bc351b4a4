#include "LayoutOnCopy.h"

#include "LayoutExchange.h"
#include "LayoutProcess.h"
#include "WorkerThread.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <tulip/DataSet.h>
#include <tulip/Graph.h>
#include <tulip/LayoutProperty.h>
#include <tulip/Observable.h>
#include <tulip/PluginLister.h>
#include <tulip/PluginProgress.h>
#include <tulip/TlpTools.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <tuple>

namespace vvplatform {

const char *const LAYOUT_STOPPED_KEPT = "Layout stopped: the previous drawing is kept";
const char *const LAYOUT_CANCELLED_KEPT = "Layout cancelled: the previous drawing is kept";
const char *const LAYOUT_STOPPED_REACHED = "Layout stopped: the positions reached are kept";

namespace {

// The input properties every layout run copies besides those its
// parameters name.
const char *const ALWAYS_COPIED[] = {"viewSize", "viewRotation"};

// What the plug-in works on: built on the GUI thread, then written for the
// layout program (or owned by the job alone).  Every property of the copy
// has a name.
struct LayoutCopy {
  std::unique_ptr<tlp::Graph> graph;
  // The copy's elements standing for the user graph's i-th node and edge
  // (a plug-in may add elements of its own, and deleting them may reorder
  // the graph's lists).
  std::vector<tlp::node> nodes;
  std::vector<tlp::edge> edges;
  tlp::LayoutProperty *result = nullptr;
  tlp::DataSet parameters;
  std::string algorithm;
};

// What comes back, by value.
struct LayoutOutput {
  bool done = false;
  std::string error;
  // The layout program was ended under a stopped or cancelled plug-in;
  // reached tells whether the positions are those it reached at one of its
  // last reports.
  bool ended = false;
  bool reached = false;
  std::vector<tlp::Coord> nodes;
  std::vector<std::vector<tlp::Coord>> edges;
};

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
    tlp::PropertyInterface *target = source->clonePrototype(copy.graph.get(), ownName());
    if (target == nullptr)
      return nullptr;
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
    // A property of its own, apart from every input (the same positions
    // under layout's name among them): a plug-in that reads the positions
    // to start from by name, as "Fast Overlap Removal" does, reads them
    // unchanged while it writes, as when Tulip runs it into a new property.
    tlp::PropertyInterface *target = layout->clonePrototype(copy.graph.get(), ownName());
    fill(target, layout);
    copy.result = static_cast<tlp::LayoutProperty *>(target);
  }

private:
  // A name of the copy for a property the user's graph does not reach by
  // name, so that the copy can be written and read back whole; none of the
  // user's graph, whose properties come under their own names.
  std::string ownName() {
    std::string name;
    do
      name = "velmoraviz run property " + std::to_string(++ownNames);
    while (copy.graph->existProperty(name) || graph->existProperty(name));
    return name;
  }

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
  int ownNames = 0;
};

// A parameter that points to a property of the user's graph points to the
// copy's property instead; true when key held a property pointer.
bool redirectProperty(tlp::DataSet &parameters, const std::string &key, CopyBuilder &builder) {
  if (!layoutexchange::isPropertyPointer(parameters.getTypeName(key)))
    return false;
  tlp::PropertyInterface *source = layoutexchange::propertyPointer(parameters, key);
  layoutexchange::setPropertyPointer(parameters, key, builder.propertyFor(source));
  return true;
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
      if (layoutexchange::isPropertyPointer(parameter.getTypeName()) &&
          !parameter.getDefaultValue().empty())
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

// In place, for a program without an application or a plug-in built into
// the program itself (the layout program cannot load it): the plug-in on
// the copy, then its positions.
void layOutCopy(LayoutCopy &copy, tlp::PluginProgress *progress, LayoutOutput &output) {
  output.done = layoutexchange::runLayoutPlugin(copy.graph.get(), copy.algorithm, copy.result,
                                                copy.parameters, progress, output.error);
  if (!output.done)
    return;
  layoutexchange::Positions positions =
      layoutexchange::positionsOf(copy.nodes, copy.edges, copy.result);
  output.nodes.swap(positions.nodes);
  output.edges.swap(positions.edges);
}

// Whether the plug-in runs in the layout program: it does unless this
// program has no application (the fuzz targets) or the plug-in is built into
// this program (test probes), which no other program can load.
bool runsInLayoutProgram(const std::string &algorithm) {
  QCoreApplication *application = QCoreApplication::instance();
  if (application == nullptr || QThread::currentThread() != application->thread())
    return false;
  return tlp::PluginLister::pluginExists(algorithm) &&
         !tlp::PluginLister::getPluginLibrary(algorithm).empty();
}

// On the GUI thread: the copy written into a folder of its own for the
// layout program, and the job that hands it over there; null (error says
// why) when the copy cannot be written.
std::function<void(WorkerProgress &)> programJob(const LayoutCopy &copy,
                                                 const std::shared_ptr<LayoutOutput> &output,
                                                 std::string &error) {
  auto folder = std::make_shared<QTemporaryDir>();
  if (!folder->isValid()) {
    error = "cannot make a folder for the layout run: " + folder->errorString().toStdString();
    return nullptr;
  }
  const std::string path = QFile::encodeName(folder->path()).toStdString();
  layoutexchange::Request request;
  request.algorithm = copy.algorithm;
  request.result = copy.result->getName();
  // Tulip's own plug-ins are loaded by the program anyway.
  request.library = tlp::PluginLister::getPluginLibrary(copy.algorithm);
  const QString libraryFolder =
      QFileInfo(QFile::decodeName(request.library.c_str())).absolutePath();
  if (!tlp::TulipPluginsPath.empty() &&
      libraryFolder == QDir(QFile::decodeName(tlp::TulipPluginsPath.c_str())).absolutePath())
    request.library.clear();
  request.parameters = copy.parameters;
  if (!tlp::saveGraph(copy.graph.get(), path + "/" + layoutexchange::GRAPH_FILE)) {
    error = "cannot write the graph to lay out into " + path;
    return nullptr;
  }
  if (!layoutexchange::writeRequest(path + "/" + layoutexchange::REQUEST_FILE, request, error))
    return nullptr;
  const std::string program = layoutProgramPath();
  return [folder, path, program, output](WorkerProgress &progress) {
    LayoutProcessRun run;
    runInLayoutProgram(program, path, progress, run);
    LayoutOutput &out = *output;
    out.done = run.done;
    out.error = run.error;
    out.ended = run.ended;
    out.reached = run.reached;
    out.nodes.swap(run.positions.nodes);
    out.edges.swap(run.positions.edges);
  };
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

  std::function<void(WorkerProgress &)> job;
  if (runsInLayoutProgram(algorithm)) {
    job = programJob(*copy, output, result.error);
    if (!job) {
      std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " " << result.error << std::endl;
      return result;
    }
  } else {
    job = [copy, output](WorkerProgress &workerProgress) mutable {
      layOutCopy(*copy, &workerProgress, *output);
      // The copy goes with the job, on the thread that ran it.
      copy.reset();
    };
  }
  copy.reset();
  WorkerRunEnd end =
      runOnWorker("Running \"" + algorithm + "\"", job, progress, WORKER_STOP_GRACE);
  job = nullptr;

  tlp::ProgressState state = progress != nullptr ? progress->state() : tlp::TLP_CONTINUE;
  // A run without a progress ends early only when the host cancelled it.
  if (progress == nullptr && (end == WorkerRunEnd::Abandoned || output->ended))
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
    const bool given = end == WorkerRunEnd::Finished && (output->done || output->reached);
    // What the plug-in laid out by the time it stopped, or what it last
    // reported it had reached when it had to be ended.
    if (given && isUsableDrawing(output->nodes) &&
        (output->done || movesSomeNode(graph, nodes, *output, layout))) {
      applyOutput(graph, nodes, edges, *output, layout);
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
