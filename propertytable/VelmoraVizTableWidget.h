#ifndef VELMORAVIZTABLEWIDGET_H
#define VELMORAVIZTABLEWIDGET_H

#include "PropertyWidget.h"

// The value table of the element properties panel: node cells are read-only,
// and a reaction's reactants and products ("listOfReactants",
// "listOfProducts", lists of node ids) show as the names of those nodes,
// read from the graph given to setGraph.
class VelmoraVizTableWidget : public tlpInt::PropertyWidget {
public:
  explicit VelmoraVizTableWidget(QWidget *parent = nullptr);

  tlpInt::TulipTableWidgetItem *createTulipWidgetItemForNode(const tlp::PropertyInterface *property,
                                                              std::string name,
                                                              const tlp::node &n) override;
  tlpInt::TulipTableWidgetItem *createTulipWidgetItemForEdge(const tlp::PropertyInterface *property,
                                                              std::string name,
                                                              const tlp::edge &e) override;
  void setTulipNodeItem(const tlp::PropertyInterface *property, std::string name,
                        const tlp::node &n, int row, int column) override;
  void setTulipEdgeItem(const tlp::PropertyInterface *property, std::string name,
                        const tlp::edge &e, int row, int column) override;

  // Every row as high as its cells ask (the hidden row header's own text
  // does not count).
  void resizeRowsToCells();

  // The graph whose "name" property names the listed reactants and
  // products: the table's graph, else the graph of the list property.
  tlp::Graph *namesGraph(const tlp::PropertyInterface *listProperty) const;
};

#endif
