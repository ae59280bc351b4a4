/*
 * Gives a file cell the font type and an editor that filters on *.ttf; taking the chosen name back
 * from the editor is inherited from FileTableItem.
 */
#include "FileTableFontItem.h"
#include "FilenameEditor.h"

#include <QTableWidget>

namespace tlpInt {

FileTableFontItem::FileTableFontItem(const QString &fileName)
    : FileTableItem(fileName, FONT_FILE_ITEM) {}

QTableWidgetItem *FileTableFontItem::clone() const {
  return new FileTableFontItem(text());
}

QWidget *FileTableFontItem::createEditor(QTableWidget *table) const {
  FilenameEditor *editor = new FilenameEditor(table->viewport());
  editor->setFilter("Font (*.ttf)");
  editor->setFileName(text());
  return editor;
}

} // namespace tlpInt
