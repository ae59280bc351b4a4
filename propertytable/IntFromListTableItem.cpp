/*
 * Keeps the integer as the cell's value and derives the text from it through the virtual
 * valueToText(). An edit goes from the editor's index to an entry of names and through
 * textToValue() to the integer, while Tulip text is converted directly. A subclass may attach
 * names after construction, but must do so before an editor is created.
 */
#include "IntFromListTableItem.h"
#include "IntFromListEditor.h"
#include "TulipText.h"

#include <QTableWidget>
#include <tulip/PropertyTypes.h>

namespace tlpInt {

IntFromListTableItem::IntFromListTableItem(QStringList *names, int type)
    : TulipTableWidgetItem(type), names(names), value(0) {}

void IntFromListTableItem::setValue(int v) {
  value = v;
  setText(valueToText(v));
}

QString IntFromListTableItem::textForTulip() const {
  return fromTulipText(tlp::IntegerType::toString(value));
}

void IntFromListTableItem::setTextFromTulip(const std::string &text) {
  int v = 0;

  if (tlp::IntegerType::fromString(v, text))
    setValue(v);
}

QString IntFromListTableItem::valueToText(int) const {
  return "error";
}

int IntFromListTableItem::textToValue(const QString &) const {
  return 0;
}

QWidget *IntFromListTableItem::createEditor(QTableWidget *table) const {
  IntFromListEditor *editor = new IntFromListEditor(names, table->viewport());
  QString current = valueToText(value);

  // A value whose text is not in the list matches nothing, and the combo box stays on its first
  // entry.
  for (int i = 0; i < names->size(); ++i) {
    if (names->at(i) == current)
      editor->setCurrentIndex(i);
  }

  return editor;
}

void IntFromListTableItem::setContentFromEditor(QWidget *editor) {
  int index = static_cast<IntFromListEditor *>(editor)->currentIndex();

  // An empty list (no glyph registered) has no entry to take.
  if (index < 0 || index >= names->size())
    return;

  setValue(textToValue(names->at(index)));
}

} // namespace tlpInt
