#ifndef TLPINT_VECTORFIELDSEDITOR_H
#define TLPINT_VECTORFIELDSEDITOR_H

#include <QString>
#include <QStringList>

class QBoxLayout;
class QLineEdit;
class QValidator;
class QWidget;

namespace tlpInt {

// What the point and size editors share: their three number fields.
namespace VectorFieldsEditor {

// The start texts of three components, as a text stream writes doubles
// (precision 6, like %g).
QStringList componentTexts(double a, double b, double c);

// Lays out three number fields under editor and returns them.
void buildFields(QWidget *editor, const QStringList &texts, QLineEdit *fields[3]);

// Reads a number from a field's text; false (and component unchanged) when
// the text holds no number.
bool readComponent(const QString &text, float &component);

} // namespace VectorFieldsEditor

} // namespace tlpInt

#endif
