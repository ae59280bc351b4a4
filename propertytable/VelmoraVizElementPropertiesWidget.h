#ifndef VELMORAVIZELEMENTPROPERTIESWIDGET_H
#define VELMORAVIZELEMENTPROPERTIESWIDGET_H

#include "ui_VelmoraVizElementsPropertiesWidget.h"

#include <QStringList>
#include <QWidget>

#include <tulip/Edge.h>
#include <tulip/Graph.h>
#include <tulip/Node.h>
#include <tulip/Observable.h>

#include <set>

namespace tlp {
class PropertyInterface;
}

// The "Element properties" panel: a title line above a two-column table
// showing, for one node or one edge of a graph, one row per property (its
// name, then the element's value as a typed, read-only cell).  Either the
// listed property names or every property of the graph are shown.
//
// The panel listens to its graph: deleting the shown element or the graph
// forgets the element; adding or removing a property, or changing a shown
// value of the element (or a name of a listed reactant or product),
// refreshes the table once the current batch of events is over.
class VelmoraVizElementPropertiesWidget : public QWidget,
                                          public Ui::VelmoraVizElementsPropertiesWidget,
                                          public tlp::Observable {
  Q_OBJECT

public:
  explicit VelmoraVizElementPropertiesWidget(QWidget *parent = nullptr);
  ~VelmoraVizElementPropertiesWidget() override;

  tlp::Graph *getGraph() const {
    return graph;
  }
  tlp::ElementType getDisplayMode() const {
    return displayMode;
  }
  tlp::node getCurrentNode() const {
    return currentNode;
  }
  tlp::edge getCurrentEdge() const {
    return currentEdge;
  }
  // Whether the element of the current mode is shown.
  bool isElementDisplayed() const {
    return displayMode == tlp::NODE ? nodeDisplayed : edgeDisplayed;
  }
  bool getDisplayAllProperties() const {
    return displayAllProperties;
  }
  QStringList getNodeListedProperties() const {
    return nodeListedProperties;
  }
  QStringList getEdgeListedProperties() const {
    return edgeListedProperties;
  }

  // Graph notifications: the shown element or the graph goes away.
  virtual void delNode(tlp::Graph *graph, tlp::node n);
  virtual void delEdge(tlp::Graph *graph, tlp::edge e);
  virtual void destroy(tlp::Graph *graph);

  void treatEvent(const tlp::Event &event) override;

signals:
  void tulipNodePropertyChanged(tlp::Graph *, tlp::node, QString, QString);
  void tulipEdgePropertyChanged(tlp::Graph *, tlp::edge, QString, QString);

public slots:
  void updateElementTable();
  void setDisplayMode(tlp::ElementType mode);
  void setCurrentNode(tlp::Graph *graph, tlp::node n);
  void setCurrentEdge(tlp::Graph *graph, tlp::edge e);
  void setGraph(tlp::Graph *graph);
  void setCurrentListedProperties(QStringList properties);
  void setNodeListedProperties(QStringList properties);
  void setEdgeListedProperties(QStringList properties);
  void setDisplayAllProperties(bool visible);
  void nodePropertyChanged(tlp::Graph *graph, tlp::node n, QString property, QString value);
  void edgePropertyChanged(tlp::Graph *graph, tlp::edge e, QString property, QString value);
  void clearTable();

protected slots:
  void updateTable();

private:
  void setGraphInternal(tlp::Graph *graph);
  void setColumnTitles();
  // Fills row r: the name cell and, when the graph has that property, the
  // value cell (emptied when it has not).
  void fillRow(int row, const std::string &name);
  void watchProperty(tlp::PropertyInterface *property);
  void unwatchProperties();
  void scheduleRefresh();

  tlp::ElementType displayMode;
  tlp::node currentNode;
  tlp::edge currentEdge;
  bool nodeDisplayed;
  bool edgeDisplayed;
  bool displayAllProperties;
  tlp::Graph *graph;
  QStringList nodeListedProperties;
  QStringList edgeListedProperties;

  // Properties whose values the table shows, listened to for changes.
  std::set<tlp::PropertyInterface *> watchedProperties;
  tlp::PropertyInterface *namesProperty;
  bool refreshPending;
};

#endif
