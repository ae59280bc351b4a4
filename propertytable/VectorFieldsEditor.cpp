/*
 * Turns three numbers into texts, shows them in validated line edits and parses a text back, with
 * QTextStream in both directions so that the number form does not follow the user's locale.
 */
#include "VectorFieldsEditor.h"

#include <QDoubleValidator>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTextStream>

namespace tlpInt {
namespace VectorFieldsEditor {

QStringList componentTexts(double a, double b, double c) {
  QString text;
  QTextStream stream(&text);
  // The space is only a separator for the split below: 1.5, 0 and -2 give "1.5 0 -2", hence "1.5",
  // "0" and "-2".
  stream << a << ' ' << b << ' ' << c;
  stream.flush();
  return text.split(' ', Qt::SkipEmptyParts);
}

void buildFields(QWidget *editor, const QStringList &texts, QLineEdit *fields[3]) {
  QHBoxLayout *layout = new QHBoxLayout(editor);
  layout->setSpacing(3);
  layout->setContentsMargins(0, 0, 0, 0);
  QDoubleValidator *validator = new QDoubleValidator(editor);
  // The fields speak Tulip's number form, whatever the user's locale.
  validator->setLocale(QLocale::c());

  for (int i = 0; i < 3; ++i) {
    // value(i) is an empty string past the end of texts, so a shorter list leaves the remaining
    // fields blank.
    fields[i] = new QLineEdit(texts.value(i), editor);
    fields[i]->setValidator(validator);
    fields[i]->setFrame(true);
    fields[i]->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    layout->addWidget(fields[i]);
  }
}

bool readComponent(const QString &text, float &component) {
  QByteArray bytes = text.toLatin1();
  QTextStream stream(&bytes, QIODevice::ReadOnly);
  float value = 0;
  stream >> value;

  if (stream.status() != QTextStream::Ok)
    return false;

  component = value;
  return true;
}

} // namespace VectorFieldsEditor
} // namespace tlpInt
