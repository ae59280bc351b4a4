/*
 * Fills a combo box in list order, so that currentIndex() is also an index into names.
 */
#include "IntFromListEditor.h"

namespace tlpInt {

IntFromListEditor::IntFromListEditor(QStringList *names, QWidget *parent)
    : QComboBox(parent), names(names) {
  populate();
}

void IntFromListEditor::populate() {
  for (int i = 0; i < names->size(); ++i)
    insertItem(i, names->at(i));
}

} // namespace tlpInt
