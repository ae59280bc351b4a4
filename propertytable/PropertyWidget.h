#ifndef TLPINT_PROPERTYWIDGET_H
#define TLPINT_PROPERTYWIDGET_H

#include "TulipTableWidget.h"

#include <tulip/Observable.h>

#include <string>
#include <vector>

namespace tlp {
class Graph;
class PropertyInterface;
} // namespace tlp

namespace tlpInt {

// A typed property table bound to one graph.  Subclasses fill its rows
// through the item hooks.  When a property is shown (changeProperty), the
// table lists every node (or edge) of the graph, its id beside its value,
// follows the graph and the property through Tulip events, and writes an
// edited value back into the property.  While no property is shown the
// table's own changes never touch the graph.
class PropertyWidget : public TulipTableWidget, public tlp::Observable {
  Q_OBJECT

public:
  explicit PropertyWidget(QWidget *parent = nullptr, const char *name = nullptr);
  ~PropertyWidget() override;

  tlp::Graph *getGraph() const {
    return boundGraph;
  }
  // The property shown over all elements, null when none is.
  tlp::PropertyInterface *getShownProperty() const {
    return shownProperty;
  }
  unsigned int getElementCount() const {
    return elementCount;
  }
  bool isShowElementPropertiesConnected() const {
    return propertiesEntryConnected;
  }

  void treatEvent(const tlp::Event &event) override;

signals:
  void tulipNodePropertyChanged(tlp::Graph *, tlp::node, const QString &property,
                                const QString &value);
  void tulipEdgePropertyChanged(tlp::Graph *, tlp::edge, const QString &property,
                                const QString &value);
  void showElementProperties(unsigned int eltId, bool isNode);

public slots:
  void setGraph(tlp::Graph *);

private slots:
  void showContextMenu(const QPoint &pos);

public slots:
  void changeProperty(tlp::Graph *, const std::string &name);
  void selectNodeOrEdge(bool);
  void changePropertyValue(int, int);
  void changePropertyNodeValue(int, int);
  void changePropertyEdgeValue(int, int);
  void filterSelection(bool);
  void scroll(int);
  void update();
  void updateNodes();
  void updateEdges();
  void updateNbElements();
  void setAllEdgeValue();
  void setAllNodeValue();
  void setAll();

protected:
  void connectNotify(const QMetaMethod &signal) override;

private slots:
  void refreshIfPending();

private:
  void observe(tlp::Graph *graph, tlp::PropertyInterface *property);
  void stopObserving();
  void scheduleRefresh();
  // Writes the value cell edited in the row into the shown property, for the
  // node or the edge the row lists (its id returned with the value); false
  // when there was nothing to write or Tulip refused the text.
  bool storeEditedValue(int row, int column, bool nodes, unsigned int &id, QString &value);
  std::vector<unsigned int> listedElements() const;
  // One row for each listed element: its id, then its value of the shown
  // property as a node's value or as an edge's.
  void fillRows(bool nodes);
  // The one value the user gives for every listed element, as Tulip text;
  // false when cancelled.
  bool askValueForAll(std::string &value);
  // Asks the one value, then gives it to every listed node or edge.
  void setAllValues(bool nodes);
  void forgetProperty();

  tlp::Graph *boundGraph;
  int scrollRow;
  bool showNodes;
  bool selectionOnly;
  bool propertiesEntryConnected;
  unsigned int elementCount;
  tlp::PropertyInterface *shownProperty;
  std::string shownPropertyName;
  bool refilling;
  // Observed Tulip objects and a refresh already asked for.
  tlp::Graph *observedGraph;
  tlp::PropertyInterface *observedProperty;
  tlp::PropertyInterface *observedSelection;
  bool refreshPending;
  bool writingValue;
};

} // namespace tlpInt

#endif
