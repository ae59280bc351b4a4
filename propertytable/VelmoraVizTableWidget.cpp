/*
 * Builds the value cells of the panel's table, replacing the node ids in reactant and product
 * lists with the nodes' names. setTulipNodeItem asks createTulipWidgetItemForNode for the cell,
 * which looks up each id in the "name" property of the graph chosen by namesGraph; other node
 * properties and all edges are left to the base class. The delegate installed by the constructor
 * draws the cells.
 */
#include "VelmoraVizTableWidget.h"

#include "DynamicTypeHandler.h"
#include "ListItem.h"
#include "TulipTableItemDelegateAdvanced.h"
#include "VelmoraVizConstants.h"

#include <tulip/Graph.h>
#include <tulip/StringProperty.h>
#include <tulip/IntegerProperty.h>

#include <vector>

namespace {

bool isNodeListProperty(const std::string &name) {
  return name == LISTOFREACTANTSPROPERTY || name == LISTOFPRODUCTSPROPERTY;
}

} // namespace

VelmoraVizTableWidget::VelmoraVizTableWidget(QWidget *parent)
    : tlpInt::PropertyWidget(parent, "") {
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  QAbstractItemDelegate *previous = itemDelegate();
  setItemDelegate(new tlpInt::TulipTableItemDelegateAdvanced(this));
  // A Qt view does not delete the delegate it is given up for, so the old one is freed here, once
  // the view no longer uses it.
  delete previous;
}

void VelmoraVizTableWidget::resizeRowsToCells() {
  for (int row = 0; row < rowCount(); ++row)
    setRowHeight(row, sizeHintForRow(row));
}

tlp::Graph *VelmoraVizTableWidget::namesGraph(const tlp::PropertyInterface *listProperty) const {
  if (getGraph())
    return getGraph();

  return listProperty ? listProperty->getGraph() : nullptr;
}

tlpInt::TulipTableWidgetItem *
VelmoraVizTableWidget::createTulipWidgetItemForNode(const tlp::PropertyInterface *property,
                                                    std::string name, const tlp::node &n) {
  const tlp::IntegerVectorProperty *ids =
      isNodeListProperty(name) ? dynamic_cast<const tlp::IntegerVectorProperty *>(property)
                               : nullptr;

  // Another property, or one with a list's name but not holding integer vectors, gets the base
  // class's ordinary cell.
  if (!ids)
    return tlpInt::TulipTableWidget::createTulipWidgetItemForNode(property, name, n);

  std::vector<std::string> names;
  tlp::Graph *graph = namesGraph(property);
  tlp::StringProperty *nameProperty = nullptr;

  if (graph) {
    if (graph->existProperty(NAMEPROPERTY))
      // null when "name" is of another type: the names are then empty
      nameProperty = dynamic_cast<tlp::StringProperty *>(graph->getProperty(NAMEPROPERTY));
    else
      nameProperty = graph->getLocalProperty<tlp::StringProperty>(NAMEPROPERTY);
  }

  // Each id yields exactly one text, so order and length match the stored list. Ids 3, -1, 5 give
  // the name of node 3, the property's default name, and the name of node 5; -1 is caught before
  // the cast, which would turn it into a huge unsigned id.
  for (int id : ids->getNodeValue(n)) {
    if (!nameProperty)
      names.push_back(std::string());
    else if (id >= 0)
      names.push_back(nameProperty->getNodeValue(tlp::node(static_cast<unsigned int>(id))));
    else
      names.push_back(nameProperty->getNodeDefaultValue());
  }

  return new tlpInt::ListItem(
      new tlpInt::TulipTableWidgetItem(""),
      new tlpInt::DynamicTypeHandler<tlp::StringVectorType, tlp::StringType>(
          tlp::StringVectorType::toString(names)));
}

tlpInt::TulipTableWidgetItem *
VelmoraVizTableWidget::createTulipWidgetItemForEdge(const tlp::PropertyInterface *property,
                                                    std::string name, const tlp::edge &e) {
  return tlpInt::TulipTableWidget::createTulipWidgetItemForEdge(property, name, e);
}

void VelmoraVizTableWidget::setTulipNodeItem(const tlp::PropertyInterface *property,
                                             std::string name, const tlp::node &n, int row,
                                             int column) {
  tlpInt::TulipTableWidgetItem *item = createTulipWidgetItemForNode(property, name, n);
  // Replaces whatever flags the new item had, leaving it neither selectable nor editable.
  item->setFlags(Qt::ItemIsEnabled);
  setItem(row, column, item);
}

void VelmoraVizTableWidget::setTulipEdgeItem(const tlp::PropertyInterface *property,
                                             std::string name, const tlp::edge &e, int row,
                                             int column) {
  tlpInt::TulipTableWidget::setTulipEdgeItem(property, name, e, row, column);
}
