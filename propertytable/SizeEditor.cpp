/*
 * Builds three line edits from the starting size, then copies every readable change of a field
 * into the matching component, so getSize can be asked at any moment.
 */
#include "SizeEditor.h"
#include "VectorFieldsEditor.h"

#include <QLineEdit>

namespace tlpInt {

SizeEditor::SizeEditor(const tlp::Size &s, QWidget *parent) : QWidget(parent), size(s) {
  // A child widget paints no background by default, so the cell would show between the fields.
  setAutoFillBackground(true);
  QLineEdit *fields[3];
  VectorFieldsEditor::buildFields(
      this, VectorFieldsEditor::componentTexts(size.getW(), size.getH(), size.getD()), fields);
  wEdit = fields[0];
  hEdit = fields[1];
  dEdit = fields[2];
  // Connected after buildFields, so nothing done while building the fields reaches the slots.
  connect(wEdit, SIGNAL(textChanged(const QString &)), this, SLOT(changeW(const QString &)));
  connect(hEdit, SIGNAL(textChanged(const QString &)), this, SLOT(changeH(const QString &)));
  connect(dEdit, SIGNAL(textChanged(const QString &)), this, SLOT(changeD(const QString &)));
  setFocusPolicy(Qt::StrongFocus);
}

// A field that holds no number (empty, a lone sign) keeps the last value.
void SizeEditor::changeW(const QString &text) {
  VectorFieldsEditor::readComponent(text, size[0]);
}

void SizeEditor::changeH(const QString &text) {
  VectorFieldsEditor::readComponent(text, size[1]);
}

void SizeEditor::changeD(const QString &text) {
  VectorFieldsEditor::readComponent(text, size[2]);
}

} // namespace tlpInt
