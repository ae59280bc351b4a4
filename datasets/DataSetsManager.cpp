/*
 * Keeps the data sets as sub-graphs of one graph, with a map from name to sub-graph for lookup,
 * and shows them as glyphs inside the nodes. Showing a glyph overwrites node shapes, so a
 * synchronizer mirrors the standard shapes into a second property from which they are restored.
 * setDataSetGraph or restoreState must supply the graph before data sets can be made. An import
 * runs the loader plug-in on the root, copies the properties it created into a new sub-graph and
 * deletes them from the root. Changes to the list end in notifyObservers, unless removeDataSet is
 * told not to.
 */
#include "DataSetsManager.h"

#include "DataSetTimePoints.h"
#include "DataSetsGlyphConfigurationStrategy.h"
#include "GraphPropertiesRecorder.h"
#include "QtHelpers.h"
#include "VelmoraVizConstants.h"

#include "CriticalMessage.h"
#include "ParameterDialog.h"
#include "QtProgress.h"

#include <tulip/Graph.h>
#include <tulip/PluginLister.h>

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include <cmath>
#include <iostream>

const std::string DataSetsManager::viewShapeSave = "viewShapeSave";
const std::string DataSetsManager::dataLoaderPlugin = "Velmora Viz CSV Data Loader";

namespace {
const char *STATE_GRAPH_KEY = "graph";
const char *FILE_PARAMETER = "file::filename";
} // namespace

DataSetsManager::DataSetsManager() : dataSetsGraph(nullptr) {}

DataSetsManager::~DataSetsManager() {}

void DataSetsManager::notifyObservers() {
  sendEvent(tlp::Event(*this, tlp::Event::TLP_MODIFICATION));
}

// Ties the shape property to its mirror; copyFirst fills the mirror from the present shapes.
// Without a graph, or when either property has the wrong type, the synchronizer is given null
// properties instead.
void DataSetsManager::bindShapes(bool copyFirst) {
  if (dataSetsGraph == nullptr) {
    shapeSynchronizer.synchronize(nullptr, nullptr, false);
    return;
  }
  // A document saved without the mirror has no kept shapes: take them now.
  if (!dataSetsGraph->existProperty(viewShapeSave))
    copyFirst = true;
  // getProperty creates a property that is missing, so the existence test above has to come before
  // these calls.
  tlp::IntegerProperty *shapes = dataSetsGraph->getProperty<tlp::IntegerProperty>(VIEWSHAPE);
  tlp::IntegerProperty *saved = dataSetsGraph->getProperty<tlp::IntegerProperty>(viewShapeSave);
  if (shapes == nullptr || saved == nullptr) {
    std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " \"" << VIEWSHAPE << "\" or \""
              << viewShapeSave << "\" is not an integer property: node shapes are not kept"
              << std::endl;
    shapeSynchronizer.synchronize(nullptr, nullptr, false);
    return;
  }
  shapeSynchronizer.synchronize(shapes, saved, copyFirst);
}

void DataSetsManager::setDataSetGraph(tlp::Graph *graph) {
  dataSetsGraph = graph;
  // For a newly set graph the present shapes count as the standard ones, hence the first copy.
  bindShapes(true);
  initDataSetList();
}

void DataSetsManager::restoreState(tlp::Graph *root, const tlp::DataSet &state) {
  // A state without the graph leaves the manager as it is.
  if (!state.exists(STATE_GRAPH_KEY))
    return;
  dataSetsGraph = GraphMemento::getGraphInDataSet(state, STATE_GRAPH_KEY, root);
  initDataSetList();
  // The kept shapes are those of the saved document (glyphs may have been
  // shown when it was saved): no first copy.
  bindShapes(false);
}

// The graph alone is stored, since initDataSetList rebuilds the names from its sub-graphs.
tlp::DataSet DataSetsManager::getState() const {
  tlp::DataSet state;
  if (dataSetsGraph != nullptr)
    GraphMemento::storeGraphInDataSet(state, STATE_GRAPH_KEY, dataSetsGraph);
  return state;
}

// A data set is known by its name alone: an empty or blank one could never
// be chosen again.
static bool isBlankName(const std::string &name) {
  // Trimming serves the test only: "  " is blank, while " a " is accepted with its spaces.
  return QString::fromStdString(name).trimmed().isEmpty();
}

static std::string dataSetName(tlp::Graph *graph) {
  std::string name;
  const tlp::DataSet &attributes = graph->getAttributes();
  if (attributes.getTypeName(GRAPHNAMEATTRIBUTE) == attributes.getTypeName<std::string>())
    attributes.get(GRAPHNAMEATTRIBUTE, name);
  return name;
}

void DataSetsManager::initDataSetList() {
  dataSets.clear();
  if (dataSetsGraph != nullptr) {
    // When two sub-graphs carry the same name, the later one takes the entry and the earlier one
    // cannot be found by name.
    for (tlp::Graph *sub : dataSetsGraph->subGraphs())
      dataSets[dataSetName(sub)] = sub;
  }
  notifyObservers();
}

bool DataSetsManager::isDataSet(const std::string &name) const {
  return dataSets.count(name) != 0;
}

// Reads the names from the sub-graphs themselves, whereas isDataSet and numberOfDataSets answer
// from the map.
std::set<std::string> DataSetsManager::dataSetList() const {
  std::set<std::string> names;
  if (dataSetsGraph != nullptr) {
    for (tlp::Graph *sub : dataSetsGraph->subGraphs())
      names.insert(dataSetName(sub));
  }
  return names;
}

unsigned int DataSetsManager::numberOfDataSets() const {
  return dataSets.size();
}

tlp::Graph *DataSetsManager::getDataSetGraph(const std::string &name) {
  auto it = dataSets.find(name);
  return it == dataSets.end() ? nullptr : it->second;
}

std::vector<tlp::DoubleProperty *>
DataSetsManager::getDatasetProperties(tlp::Graph *dataSet) const {
  std::vector<tlp::DoubleProperty *> samples;
  if (dataSet == nullptr)
    return samples;
  for (const std::string &name : orderedLocalPropertyNames(dataSet)) {
    // The type is checked before the property is fetched as a double one. Filtering keeps the
    // order of the names, on which the variation between neighbours depends.
    if (dataSet->getProperty(name)->getTypename() != "double" || name.compare(0, 4, "view") == 0)
      continue;
    samples.push_back(dataSet->getLocalProperty<tlp::DoubleProperty>(name));
  }
  return samples;
}

// Adds up the absolute steps between neighbouring samples: 1, 4, 2 gives 3 + 2 = 5, although the
// ends differ by only 1. With fewer than two samples the result is 0.
double DataSetsManager::computePropertiesVariationForNode(
    tlp::node n, const std::vector<tlp::DoubleProperty *> &samples) const {
  double variation = 0;
  for (size_t i = 1; i < samples.size(); ++i)
    variation += std::fabs(samples[i]->getNodeValue(n) - samples[i - 1]->getNodeValue(n));
  return variation;
}

std::vector<tlp::node> DataSetsManager::getMostChangingNodes(tlp::Graph *dataSet,
                                                             unsigned int count) const {
  std::vector<tlp::node> result;
  if (dataSet == nullptr)
    return result;
  const std::vector<tlp::DoubleProperty *> samples = getDatasetProperties(dataSet);
  std::map<tlp::node, double> variations;
  for (tlp::node n : dataSet->nodes())
    variations[n] = computePropertiesVariationForNode(n, samples);
  // Each round takes the largest variation left and removes it, so the result runs from most to
  // least changing and is shorter than count when nodes run out. The strict comparison lets the
  // first node in map order win a tie: with 2, 5, 5 and a count of 2, the second node comes before
  // the third.
  while (result.size() < count && !variations.empty()) {
    auto best = variations.begin();
    for (auto it = variations.begin(); it != variations.end(); ++it)
      if (it->second > best->second)
        best = it;
    result.push_back(best->first);
    variations.erase(best);
  }
  return result;
}

void DataSetsManager::createDataSet(
    const std::string &name, const std::set<tlp::node> &nodes,
    const std::vector<std::pair<std::string, tlp::DoubleProperty *>> &values) {
  if (isBlankName(name)) {
    std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " the data set \"" << name
              << "\" is not created: a data set needs a name that is not empty or blank"
              << std::endl;
    return;
  }
  // A name in use is refused, so replacing a data set means removing the old one first.
  if (dataSetsGraph == nullptr || isDataSet(name) || nodes.empty() || values.empty())
    return;
  tlp::Graph *dataSet = dataSetsGraph->addSubGraph(name);
  std::vector<std::string> timePoints;
  std::vector<tlp::DoubleProperty *> targets;
  for (const auto &value : values) {
    tlp::DoubleProperty *target = dataSet->getLocalProperty<tlp::DoubleProperty>(value.first);
    if (target == nullptr || value.second == nullptr) {
      std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " the sample \"" << value.first
                << "\" cannot be stored as a double property" << std::endl;
      // The null entry keeps targets[i] paired with values[i]; without it, later samples would be
      // written into the wrong property.
      targets.push_back(nullptr);
      continue;
    }
    targets.push_back(target);
    timePoints.push_back(value.first);
  }
  // The data's order of the time points: Tulip lists properties by name.
  dataSet->setAttribute(DATASET_TIME_POINTS_ATTRIBUTE, timePoints);
  tlp::IntegerProperty *shapes = shapeSynchronizer.getSource();
  tlp::IntegerProperty *saved = shapeSynchronizer.getDestination();
  for (tlp::node n : nodes) {
    // Nodes that are no longer in the root graph are passed over.
    if (!dataSetsGraph->getRoot()->isElement(n))
      continue;
    // A node new to the "DataSets" graph brings its own shape into the
    // mirror (the first copy only covered the nodes the graph had then).
    if (shapes != nullptr && saved != nullptr && !dataSetsGraph->isElement(n))
      saved->setNodeValue(n, shapes->getNodeValue(n));
    // Tulip also adds the node to the parent graph when it is not there yet, so the mirror test
    // above has to run before this.
    dataSet->addNode(n);
    for (size_t i = 0; i < values.size(); ++i)
      if (targets[i] != nullptr)
        targets[i]->setNodeValue(n, values[i].second->getNodeValue(n));
  }
  dataSets[name] = dataSet;
  notifyObservers();
}

void DataSetsManager::removeDataSet(const std::string &name, bool notify) {
  auto it = dataSets.find(name);
  if (it == dataSets.end())
    return;
  tlp::Graph *dataSet = it->second;
  tlp::Observable::holdObservers();
  // The shapes are restored while the sub-graph still exists, because it tells which nodes to
  // restore.
  hideHeatMapGlyphsForGraph(dataSet);
  if (dataSetsGraph != nullptr && dataSet->getSuperGraph() == dataSetsGraph)
    dataSetsGraph->delSubGraph(dataSet);
  dataSets.erase(it);
  tlp::Observable::unholdObservers();
  // Callers that pass false have to notify the observers themselves.
  if (notify)
    notifyObservers();
}

void DataSetsManager::removeAllDataSet() {
  // Every sub-graph of the "DataSets" graph goes, those whose name another
  // one carries too (left out of the list) included.
  if (dataSetsGraph != nullptr) {
    tlp::Observable::holdObservers();
    // A copy, since deleting sub-graphs changes the list that would otherwise be walked.
    const std::vector<tlp::Graph *> all = dataSetsGraph->subGraphs();
    for (tlp::Graph *dataSet : all) {
      hideHeatMapGlyphsForGraph(dataSet);
      dataSetsGraph->delSubGraph(dataSet);
    }
    tlp::Observable::unholdObservers();
  }
  dataSets.clear();
  notifyObservers();
}

void DataSetsManager::showHeatMapGlyph(const std::string &name,
                                       DataSetsGlyphConfigurationStrategy *strategy) {
  tlp::Graph *dataSet = getDataSetGraph(name);
  if (dataSet == nullptr || strategy == nullptr)
    return;
  // Glyphs of a data set shown earlier are undone first. An unknown name or a null strategy has
  // already returned, leaving the present display alone.
  hideHeatMapGlyph();
  // While the glyph id is written, the link to the mirror must be off; otherwise the glyph would
  // overwrite the kept shapes and they could not be restored. It is switched on again at the end.
  shapeSynchronizer.unsynchronize();
  const int glyph = strategy->getGlyphId();
  // The glyph's properties are written on the root graph, while the loop below changes the shapes
  // of this data set's nodes only.
  strategy->configure(dataSet, dataSet->getRoot());
  tlp::IntegerProperty *shapes = dataSet->getProperty<tlp::IntegerProperty>(VIEWSHAPE);
  if (shapes != nullptr) {
    for (tlp::node n : dataSet->nodes())
      shapes->setNodeValue(n, glyph);
  }
  shapeSynchronizer.resynchronize();
}

void DataSetsManager::hideHeatMapGlyph() {
  if (dataSetsGraph != nullptr)
    restoreStandardGlyphsForGraph(dataSetsGraph);
}

void DataSetsManager::hideHeatMapGlyphsForGraph(tlp::Graph *graph) {
  restoreStandardGlyphsForGraph(graph);
}

void DataSetsManager::restoreStandardGlyphsForGraph(tlp::Graph *graph) {
  // Copies the kept shapes back without them flowing into the mirror again.
  shapeSynchronizer.restoreSourceNodeValues(graph);
}

// The answer to a name clash of the import.
enum class ClashAnswer { Replace, Rename, Cancel };

static ClashAnswer askAboutClash() {
  QMessageBox box;
  box.setWindowTitle(QObject::tr("Replace existing data?"));
  box.setText(QObject::tr("Replace existing data?"));
  box.setInformativeText(
      QObject::tr("A dataset with the same name already exist do you want to replace it?"));
  QPushButton *replace = box.addButton(QObject::tr("Replace"), QMessageBox::YesRole);
  QPushButton *rename = box.addButton(QObject::tr("Rename"), QMessageBox::NoRole);
  box.addButton(QObject::tr("Cancel"), QMessageBox::RejectRole);
  box.exec();
  if (box.clickedButton() == replace)
    return ClashAnswer::Replace;
  if (box.clickedButton() == rename)
    return ClashAnswer::Rename;
  // Closing the box without choosing a button counts as Cancel too.
  return ClashAnswer::Cancel;
}

// Asks for another name for the new data set; false when cancelled (the
// name is then kept).
static bool askForName(QWidget *parent, std::string &name) {
  QLineEdit *edit = new QLineEdit(QString::fromStdString(name));
  const bool accepted = showDialog(QObject::tr("Select a title for the new dataset"), edit, parent);
  if (accepted)
    name = edit->text().toStdString();
  // The editor is made without a parent and deleted here, after its text has been read.
  delete edit;
  return accepted;
}

// Returns the name of the new data set, or an empty string when the import is cancelled, fails or
// yields nothing usable.
std::string DataSetsManager::showCreateDataSetDialog(QWidget *parent, DataSetsManager &manager) {
  if (manager.dataSetsGraph == nullptr)
    return std::string();
  tlp::Graph *root = manager.dataSetsGraph->getRoot();
  if (!tlp::PluginLister::pluginExists(dataLoaderPlugin)) {
    vvplatform::CriticalMessage::show(
        parent, QObject::tr("Data set import"),
        QObject::tr("The data loader plug-in \"%1\" is not installed.")
            .arg(QString::fromStdString(dataLoaderPlugin)));
    return std::string();
  }

  GraphPropertiesRecorder recorder;
  // Recording has to start before the plug-in runs, since the recorder is what later tells which
  // properties were created and which nodes changed.
  recorder.startRecording(root);

  const tlp::ParameterDescriptionList &definitions =
      tlp::PluginLister::getPluginParameters(dataLoaderPlugin);
  tlp::DataSet parameters;
  definitions.buildDefaultDataSet(parameters, root);
  bool loaded = false;
  // The dialog writes into the same DataSet that the plug-in receives and from which the file name
  // is read afterwards.
  if (tlp::openDataSetDialog(parameters, &definitions, &definitions, &parameters,
                             "Tulip Parameter Editor", root, parent)) {
    tlp::QtProgress progress(parent, dataLoaderPlugin);
    std::string error;
    loaded = root->applyAlgorithm(dataLoaderPlugin, error, &parameters, &progress);
    if (!loaded) {
      if (error.empty())
        error = progress.getError();
      vvplatform::CriticalMessage::show(
          parent, QObject::tr("Data set import"),
          QObject::tr("The data file could not be loaded:\n%1").arg(QString::fromStdString(error)));
    }
  }
  // Reached after success, failure and cancelling alike, so recording is stopped before any of the
  // returns below.
  recorder.stopRecording(root);
  if (!loaded)
    return std::string();

  std::string name;
  if (parameters.getTypeName(FILE_PARAMETER) == parameters.getTypeName<std::string>())
    parameters.get(FILE_PARAMETER, name);
  // The last part of the path is the first proposal: "data/run.csv" gives "run.csv". A path that
  // ends in a slash gives an empty name, which the loop below asks about.
  const size_t slash = name.rfind('/');
  if (slash != std::string::npos)
    name = name.substr(slash + 1);

  std::vector<std::pair<std::string, tlp::DoubleProperty *>> samples;
  for (const std::string &created : recorder.createdProperties) {
    if (!root->existLocalProperty(created))
      continue;
    tlp::PropertyInterface *property = root->getProperty(created);
    if (property->getTypename() == "double")
      samples.push_back(std::make_pair(created, static_cast<tlp::DoubleProperty *>(property)));
  }
  // The loader's properties on the root are temporary, because createDataSet copies their values.
  // Every exit from here on has to call this, or they would stay in the root graph.
  auto dropSamples = [root, &samples]() {
    for (const auto &sample : samples)
      if (root->existLocalProperty(sample.first))
        root->delLocalProperty(sample.first);
  };

  // Nothing to make a data set of: an existing data set must not be
  // replaced by nothing.
  if (samples.empty() || recorder.changedNodes.empty()) {
    dropSamples();
    return std::string();
  }

  // Runs until the name is neither blank nor taken, so a name typed by the user is tested again.
  while (isBlankName(name) || manager.isDataSet(name)) {
    if (isBlankName(name)) {
      // Refused before anything is made; the user names it or gives up.
      vvplatform::CriticalMessage::show(
          parent, QObject::tr("Data set import"),
          QObject::tr("A data set needs a name that is not empty or blank."));
      if (!askForName(parent, name)) {
        dropSamples();
        return std::string();
      }
      continue;
    }
    const ClashAnswer answer = askAboutClash();
    if (answer == ClashAnswer::Replace) {
      // The old data set goes first, because createDataSet refuses a name in use. The name is then
      // free and the loop can end.
      manager.removeDataSet(name, true);
      break;
    }
    if (answer == ClashAnswer::Cancel) {
      dropSamples();
      return std::string();
    }
    // Cancelling here keeps the name, so the next round asks about the clash again.
    askForName(parent, name);
  }

  manager.createDataSet(name, recorder.changedNodes, samples);
  dropSamples();
  // createDataSet returns nothing, so looking the name up shows whether the data set was made.
  return manager.isDataSet(name) ? name : std::string();
}
