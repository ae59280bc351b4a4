#ifndef DATASETSMANAGER_H
#define DATASETSMANAGER_H

#include "GraphMemento.h"
#include "PropertySynchronizer.h"

#include <tulip/DoubleProperty.h>
#include <tulip/IntegerProperty.h>
#include <tulip/Node.h>
#include <tulip/Observable.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

class QWidget;
class DataSetsGlyphConfigurationStrategy;

namespace tlp {
class Graph;
}

/**
 * The experimental data sets of one document.
 *
 * A data set is a direct sub-graph of the root's "DataSets" graph, named by
 * its "name" attribute; its nodes are the network nodes it has values for
 * and its time points are local double properties (their order is kept in
 * the graph attribute "timePoints").  The manager keeps an index of them by
 * name, imports new ones through the plug-in "Velmora Viz CSV Data Loader",
 * shows one as glyphs and gives the nodes their own glyphs back, for which
 * "viewShapeSave" mirrors every node's "viewShape".
 *
 * Observers of the manager (tlp::Observable) are told after every change of
 * its list.
 */
class DataSetsManager : public tlp::Observable, public GraphMemento {
public:
  static const std::string viewShapeSave;
  // The data loader plug-in the import runs.
  static const std::string dataLoaderPlugin;

  DataSetsManager();
  ~DataSetsManager() override;

  void restoreState(tlp::Graph *root, const tlp::DataSet &state) override;
  tlp::DataSet getState() const override;

  // Binds a new document's "DataSets" graph; "viewShapeSave" takes a copy
  // of "viewShape" and follows it from now on.
  void setDataSetGraph(tlp::Graph *dataSetsGraph);
  tlp::Graph *getDataSetsGraph() const {
    return dataSetsGraph;
  }

  bool isDataSet(const std::string &name) const;
  std::set<std::string> dataSetList() const;
  unsigned int numberOfDataSets() const;
  tlp::Graph *getDataSetGraph(const std::string &name);
  // The samples of a data set: its local double properties not named
  // "view...", in the data's order.
  std::vector<tlp::DoubleProperty *> getDatasetProperties(tlp::Graph *dataSet) const;
  double computePropertiesVariationForNode(tlp::node n,
                                           const std::vector<tlp::DoubleProperty *> &samples) const;
  std::vector<tlp::node> getMostChangingNodes(tlp::Graph *dataSet, unsigned int count) const;

  // Imports a data file chosen by the user; the name of the data set made,
  // or the empty string.
  static std::string showCreateDataSetDialog(QWidget *parent, DataSetsManager &manager);
  void createDataSet(const std::string &name, const std::set<tlp::node> &nodes,
                     const std::vector<std::pair<std::string, tlp::DoubleProperty *>> &values);
  void removeDataSet(const std::string &name, bool notify);
  void removeAllDataSet();
  void initDataSetList();

  void showHeatMapGlyph(const std::string &name, DataSetsGlyphConfigurationStrategy *strategy);
  void hideHeatMapGlyph();
  void hideHeatMapGlyphsForGraph(tlp::Graph *graph);

  const PropertySynchronizer<tlp::IntegerProperty> &shapeMirror() const {
    return shapeSynchronizer;
  }

protected:
  void restoreStandardGlyphsForGraph(tlp::Graph *graph);
  void notifyObservers();

private:
  void bindShapes(bool copyFirst);

  tlp::Graph *dataSetsGraph;
  std::map<std::string, tlp::Graph *> dataSets;
  PropertySynchronizer<tlp::IntegerProperty> shapeSynchronizer;
};

#endif
