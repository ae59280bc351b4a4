/*
 * Shows an edge shape id by name and turns a chosen name back into its id, both through the one
 * edgeShapes table. The first item built fills the static name list and later items share it. The
 * base class starts with a null list, so the constructor attaches names before an editor can ask
 * for it.
 */
#include "EdgeShapeTableItem.h"

#include <tulip/TulipViewSettings.h>

namespace tlpInt {

namespace {
struct EdgeShapeName {
  int id;
  const char *name;
};

// Tulip's edge shapes, in their id order, with the names Tulip gives them.
const EdgeShapeName edgeShapes[] = {
    {tlp::EdgeShape::Polyline, "Polyline"},
    {tlp::EdgeShape::BezierCurve, "Bezier Curve"},
    {tlp::EdgeShape::CatmullRomCurve, "Catmull-Rom Spline"},
    {tlp::EdgeShape::CubicBSplineCurve, "Cubic B-Spline"}};
} // namespace

QStringList *EdgeShapeTableItem::edgeShapeNames = nullptr;

EdgeShapeTableItem::EdgeShapeTableItem(int value)
    : IntFromListTableItem(nullptr, EDGE_SHAPE_ITEM) {
  if (!edgeShapeNames) {
    edgeShapeNames = new QStringList();

    for (const EdgeShapeName &shape : edgeShapes)
      edgeShapeNames->append(shape.name);
  }

  names = edgeShapeNames;
  // Not left to the base constructor, where valueToText() would still be the base version and give
  // "error".
  setValue(value);
}

QTableWidgetItem *EdgeShapeTableItem::clone() const {
  return new EdgeShapeTableItem(value);
}

QString EdgeShapeTableItem::valueToText(int v) const {
  for (const EdgeShapeName &shape : edgeShapes) {
    if (shape.id == v)
      return shape.name;
  }

  return "invalid shape id";
}

int EdgeShapeTableItem::textToValue(const QString &text) const {
  for (const EdgeShapeName &shape : edgeShapes) {
    if (text == shape.name)
      return shape.id;
  }

  return tlp::EdgeShape::Polyline;
}

} // namespace tlpInt
