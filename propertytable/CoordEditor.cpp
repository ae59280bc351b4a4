/*
 * Edits a point through three line edits whose change signals write the parsed component straight
 * into coord, so getCoord() is current without a commit step.
 */
#include "CoordEditor.h"
#include "VectorFieldsEditor.h"

#include <QLineEdit>

namespace tlpInt {

CoordEditor::CoordEditor(const tlp::Coord &c, QWidget *parent) : QWidget(parent), coord(c) {
  QLineEdit *fields[3];
  VectorFieldsEditor::buildFields(
      this, VectorFieldsEditor::componentTexts(coord.getX(), coord.getY(), coord.getZ()), fields);
  xEdit = fields[0];
  yEdit = fields[1];
  zEdit = fields[2];
  // Connected only after buildFields has returned, so the initial texts do not reach the slots and
  // coord keeps the exact value passed in.
  connect(xEdit, SIGNAL(textChanged(const QString &)), this, SLOT(changeX(const QString &)));
  connect(yEdit, SIGNAL(textChanged(const QString &)), this, SLOT(changeY(const QString &)));
  connect(zEdit, SIGNAL(textChanged(const QString &)), this, SLOT(changeZ(const QString &)));
  setFocusPolicy(Qt::StrongFocus);
}

// A field that holds no number (empty, a lone sign) keeps the last value.
void CoordEditor::changeX(const QString &text) {
  VectorFieldsEditor::readComponent(text, coord[0]);
}

void CoordEditor::changeY(const QString &text) {
  VectorFieldsEditor::readComponent(text, coord[1]);
}

void CoordEditor::changeZ(const QString &text) {
  VectorFieldsEditor::readComponent(text, coord[2]);
}

} // namespace tlpInt
