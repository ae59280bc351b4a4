#ifndef TLPINT_FILETABLEITEM_H
#define TLPINT_FILETABLEITEM_H

#include "TulipTableWidgetItem.h"

class QTableWidget;
class QWidget;

namespace tlpInt {

// A file-name cell (a node's texture): the file name is the text.
class FileTableItem : public TulipTableWidgetItem {
public:
  FileTableItem(const QString &fileName, int type = FILE_ITEM);

  QTableWidgetItem *clone() const override;

  QWidget *createEditor(QTableWidget *table) const;
  // Takes the editor's file name unless it is a null string.
  void setContentFromEditor(QWidget *editor);
};

} // namespace tlpInt

#endif
