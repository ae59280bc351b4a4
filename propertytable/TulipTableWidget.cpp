/*
 * Turns Tulip property values into typed table cells. The setTulip...Item methods ask the matching
 * create method for a cell, put it in the table and then update the column title if that is
 * enabled. The create methods test the property's name and exact class in a fixed order, take
 * values from the typed property where they can and from its Tulip text otherwise, and end with a
 * plain text cell. Vector values become a ListItem that pairs a sample element cell with a handler
 * for the whole text.
 */
#include "TulipTableWidget.h"
#include "ColorTableItem.h"
#include "CoordTableItem.h"
#include "DynamicTypeHandler.h"
#include "EdgeExtremityGlyphTableItem.h"
#include "EdgeShapeTableItem.h"
#include "FileTableFontItem.h"
#include "FileTableItem.h"
#include "GlyphTableItem.h"
#include "LabelPositionTableItem.h"
#include "ListItem.h"
#include "SelectionTableItem.h"
#include "SizeTableItem.h"
#include "TulipTableItemDelegate.h"
#include "TulipText.h"

#include <tulip/BooleanProperty.h>
#include <tulip/ColorProperty.h>
#include <tulip/DoubleProperty.h>
#include <tulip/IntegerProperty.h>
#include <tulip/LayoutProperty.h>
#include <tulip/SizeProperty.h>
#include <tulip/StringProperty.h>

#include <typeinfo>

namespace tlpInt {

namespace {

const QColor defaultBackColor1(236, 245, 255, 255);
const QColor defaultBackColor2(250, 250, 250, 255);

// The property's dynamic class is exactly P (not a subclass).
template <typename P>
const P *exactly(const tlp::PropertyInterface *property) {
  // Comparing typeid rejects subclasses, which a dynamic_cast would accept, so a class derived
  // from tlp::DoubleVectorProperty falls through to the plain text cell. The equality is also what
  // makes the static_cast valid. The property must not be null, as typeid on a dereferenced null
  // pointer throws.
  return typeid(*property) == typeid(P) ? static_cast<const P *>(property) : nullptr;
}

QRgb toQRgb(const tlp::Color &c) {
  return qRgba(c.getR(), c.getG(), c.getB(), c.getA());
}

// VectorType is the Tulip type of the whole value and Type that of one element. The element cell
// is a sample that the advanced delegate clones and fills with each element's text, so its class
// must be able to read the text of Type.
template <typename VectorType, typename Type>
ListItem *listCell(TulipTableWidgetItem *element, const std::string &text) {
  return new ListItem(element, new DynamicTypeHandler<VectorType, Type>(text));
}

// The vector cells, common to nodes and edges; null for another class.
ListItem *vectorCell(const tlp::PropertyInterface *property, const std::string &text) {
  // The value put in each sample cell below is a placeholder: the real elements come from the text
  // given to the handler.
  if (exactly<tlp::StringVectorProperty>(property))
    return listCell<tlp::StringVectorType, tlp::StringType>(new TulipTableWidgetItem(""), text);

  if (exactly<tlp::ColorVectorProperty>(property))
    return listCell<tlp::ColorVectorType, tlp::ColorType>(new ColorTableItem(qRgba(0, 0, 0, 255)),
                                                          text);

  if (exactly<tlp::SizeVectorProperty>(property))
    return listCell<tlp::SizeVectorType, tlp::SizeType>(new SizeTableItem(tlp::Size(0, 0, 0)),
                                                        text);

  if (exactly<tlp::BooleanVectorProperty>(property))
    return listCell<tlp::BooleanVectorType, tlp::BooleanType>(new SelectionTableItem(false), text);

  if (exactly<tlp::DoubleVectorProperty>(property))
    return listCell<tlp::DoubleVectorType, tlp::DoubleType>(new TulipTableWidgetItem("0"), text);

  if (exactly<tlp::IntegerVectorProperty>(property))
    return listCell<tlp::IntegerVectorType, tlp::IntegerType>(new TulipTableWidgetItem("0"), text);

  // Coordinates are paired with tlp::PointType, the Tulip type that reads and writes a single
  // point.
  if (exactly<tlp::CoordVectorProperty>(property))
    return listCell<tlp::CoordVectorType, tlp::PointType>(new CoordTableItem(tlp::Coord(0, 0, 0)),
                                                          text);

  return nullptr;
}

} // namespace

TulipTableWidget::TulipTableWidget(QWidget *parent, const char *)
    : QTableWidget(parent), backColor1(), backColor2(), updateColumnTitle(false) {
  // The members start as invalid colours, so both resets are needed before backgroundColor can
  // return a usable one.
  resetBackColor1();
  resetBackColor2();
  // The parent given here does two jobs: the delegate finds its table through it, and it ties the
  // delegate's lifetime to the table, since setItemDelegate does not take ownership.
  setItemDelegate(new TulipTableItemDelegate(this));
}

QColor TulipTableWidget::backgroundColor(int row) const {
  // Rows count from 0, so the first row gets backColor2 and the second backColor1.
  return (row % 2) ? backColor1 : backColor2;
}

void TulipTableWidget::setBackColor1(QColor color) {
  backColor1 = color;
}

void TulipTableWidget::resetBackColor1() {
  backColor1 = defaultBackColor1;
}

void TulipTableWidget::setBackColor2(QColor color) {
  backColor2 = color;
}

void TulipTableWidget::resetBackColor2() {
  backColor2 = defaultBackColor2;
}

void TulipTableWidget::setUpdateColumnTitle(bool update) {
  updateColumnTitle = update;
}

// The order of the tests matters: names that call for a special cell come before the general class
// tests, or a font property would end as plain text. The two shape and position names also require
// an exact IntegerProperty, because the cell needs the integer; otherwise the property goes on to
// the later tests.
TulipTableWidgetItem *
TulipTableWidget::createTulipWidgetItemForNode(const tlp::PropertyInterface *property,
                                               std::string name, const tlp::node &n) {
  const tlp::IntegerProperty *integer = exactly<tlp::IntegerProperty>(property);

  if (name == "viewShape" && integer)
    return new GlyphTableItem(integer->getNodeValue(n));

  if (name == "viewLabelPosition" && integer)
    return new LabelPositionTableItem(integer->getNodeValue(n));

  // Read after the integer cells, which do not use the text.
  std::string text = property->getNodeStringValue(n);

  // The texture and font names are enough by themselves, whatever the property's class, because
  // the cell is built from the text.
  if (name == "viewTexture")
    return new FileTableItem(fromTulipText(text), FILE_ITEM);

  if (name == "viewFont")
    return new FileTableFontItem(fromTulipText(text));

  if (const tlp::BooleanProperty *p = exactly<tlp::BooleanProperty>(property))
    return new SelectionTableItem(p->getNodeValue(n));

  if (const tlp::ColorProperty *p = exactly<tlp::ColorProperty>(property))
    return new ColorTableItem(toQRgb(p->getNodeValue(n)));

  if (const tlp::SizeProperty *p = exactly<tlp::SizeProperty>(property))
    return new SizeTableItem(p->getNodeValue(n));

  // A node's layout value is a single point, unlike an edge's, which is a list of points.
  if (const tlp::LayoutProperty *p = exactly<tlp::LayoutProperty>(property))
    return new CoordTableItem(p->getNodeValue(n));

  if (ListItem *list = vectorCell(property, text))
    return list;

  // Whatever no test claimed, such as a double or an ordinary integer, is shown as its Tulip text.
  return new TulipTableWidgetItem(fromTulipText(text));
}

// Follows the node version with other special names. Here the boolean, colour and size classes are
// tested before viewFont, so a property of one of those classes keeps its typed cell even under
// that name. An edge has no special cell for viewTexture or viewLabelPosition, and these follow
// the class tests or end as text.
TulipTableWidgetItem *
TulipTableWidget::createTulipWidgetItemForEdge(const tlp::PropertyInterface *property,
                                               std::string name, const tlp::edge &e) {
  const tlp::IntegerProperty *integer = exactly<tlp::IntegerProperty>(property);

  if ((name == "viewTgtAnchorShape" || name == "viewSrcAnchorShape") && integer)
    return new EdgeExtremityGlyphTableItem(integer->getEdgeValue(e));

  if (const tlp::BooleanProperty *p = exactly<tlp::BooleanProperty>(property))
    return new SelectionTableItem(p->getEdgeValue(e));

  if (const tlp::ColorProperty *p = exactly<tlp::ColorProperty>(property))
    return new ColorTableItem(toQRgb(p->getEdgeValue(e)));

  if (const tlp::SizeProperty *p = exactly<tlp::SizeProperty>(property))
    return new SizeTableItem(p->getEdgeValue(e));

  // For an edge this name selects from the edge shapes, while the node version builds a
  // GlyphTableItem for it.
  if (name == "viewShape" && integer)
    return new EdgeShapeTableItem(integer->getEdgeValue(e));

  std::string text = property->getEdgeStringValue(e);

  if (name == "viewFont")
    return new FileTableFontItem(fromTulipText(text));

  // An edge's layout value is its list of bends, so it is shown as a list of coordinates read from
  // the text. The name alone decides: a LayoutProperty with another name matches no class test
  // here and becomes plain text.
  if (name == "viewLayout")
    return listCell<tlp::LineType, tlp::PointType>(new CoordTableItem(tlp::Coord(0, 0, 0)), text);

  if (ListItem *list = vectorCell(property, text))
    return list;

  return new TulipTableWidgetItem(fromTulipText(text));
}

void TulipTableWidget::setTulipNodeItem(const tlp::PropertyInterface *property, std::string name,
                                        const tlp::node &n, int row, int column) {
  // The create method is virtual, so a subclass that overrides it changes the cells placed here as
  // well. The table takes ownership of the new cell and deletes the one it replaces.
  setItem(row, column, createTulipWidgetItemForNode(property, name, n));
  setColumnTitle(column, name);
}

void TulipTableWidget::setTulipEdgeItem(const tlp::PropertyInterface *property, std::string name,
                                        const tlp::edge &e, int row, int column) {
  setItem(row, column, createTulipWidgetItemForEdge(property, name, e));
  // Every placed cell sets the title again, so when a column mixes properties the last one placed
  // names it.
  setColumnTitle(column, name);
}

void TulipTableWidget::setColumnTitle(int column, const std::string &name) {
  if (!updateColumnTitle)
    return;

  QTableWidgetItem *header = horizontalHeaderItem(column);

  // An existing header item is updated in place, which keeps its font, alignment and other data; a
  // column without one gets a new item that the table owns.
  if (header)
    header->setData(Qt::DisplayRole, fromTulipText(name));
  else
    setHorizontalHeaderItem(column, new QTableWidgetItem(fromTulipText(name)));
}

} // namespace tlpInt
