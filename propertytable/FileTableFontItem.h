#ifndef TLPINT_FILETABLEFONTITEM_H
#define TLPINT_FILETABLEFONTITEM_H

#include "FileTableItem.h"

namespace tlpInt {

// A font-file cell ("viewFont"): a file cell whose editor offers font files.
class FileTableFontItem : public FileTableItem {
public:
  explicit FileTableFontItem(const QString &fileName);

  QTableWidgetItem *clone() const override;

  QWidget *createEditor(QTableWidget *table) const;
};

} // namespace tlpInt

#endif
