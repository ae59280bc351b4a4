/*
 * Keeps a file name as the cell's own text: the editor starts from that text, and its name is
 * copied back when the edit ends.
 */
#include "FileTableItem.h"
#include "FilenameEditor.h"

#include <QCoreApplication>
#include <QTableWidget>

namespace tlpInt {

FileTableItem::FileTableItem(const QString &fileName, int type)
    : TulipTableWidgetItem(fileName, type) {}

QTableWidgetItem *FileTableItem::clone() const {
  return new FileTableItem(text(), type());
}

QWidget *FileTableItem::createEditor(QTableWidget *table) const {
  FilenameEditor *editor = new FilenameEditor(table->viewport());
  editor->setFilter("Images (*.png *.jpeg *.jpg *.bmp)");
  editor->setFileName(text());
  return editor;
}

void FileTableItem::setContentFromEditor(QWidget *editor) {
  QString name = static_cast<FilenameEditor *>(editor)->fileName();

  // An empty string is not null, so clearing the line edit does clear the cell.
  if (!name.isNull()) {
    setText(name);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
  }
}

} // namespace tlpInt
