/*
 * Routes painting, editor creation and the storing of edits to the typed cell behind a model
 * index. Each operation looks the cell up with itemAt and switches on its type tag, which decides
 * the class the cell is cast to. Cells without a special case, and indexes without a typed cell,
 * go to QItemDelegate. An editor made by a typed cell is later read back by that cell's
 * setContentFromEditor, so the two switches have to stay in step.
 */
#include "TulipTableItemDelegate.h"
#include "ColorTableItem.h"
#include "CoordTableItem.h"
#include "FileTableFontItem.h"
#include "FileTableItem.h"
#include "IntFromListTableItem.h"
#include "ListItem.h"
#include "SizeTableItem.h"

#include <QPainter>
#include <QTableWidget>

namespace tlpInt {

TulipTableItemDelegate::TulipTableItemDelegate(QObject *parent) : QItemDelegate(parent) {}

QTableWidget *TulipTableItemDelegate::table() const {
  // The table is found through the QObject parent, so with a null parent, or one that is not a
  // QTableWidget, itemAt returns null and the QItemDelegate behaviour applies.
  return qobject_cast<QTableWidget *>(parent());
}

TulipTableWidgetItem *TulipTableItemDelegate::itemAt(const QModelIndex &index) const {
  QTableWidget *t = table();

  if (!t || !index.isValid())
    return nullptr;

  // The dynamic cast also gives null for a plain QTableWidgetItem placed in the table.
  return dynamic_cast<TulipTableWidgetItem *>(t->item(index.row(), index.column()));
}

void TulipTableItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                   const QModelIndex &index) const {
  TulipTableWidgetItem *item = itemAt(index);

  if (item && item->type() == COLOR_ITEM) {
    painter->fillRect(option.rect, QColor(static_cast<ColorTableItem *>(item)->getColor()));
    // Returning here skips the base painting, so a colour cell shows no text, selection highlight
    // or focus frame.
    return;
  }

  QItemDelegate::paint(painter, option, index);
}

QWidget *TulipTableItemDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                              const QModelIndex &index) const {
  TulipTableWidgetItem *item = itemAt(index);

  if (item) {
    // Not null here, since itemAt returns a cell only when the table was found.
    QTableWidget *t = table();

    switch (item->type()) {
    case COLOR_ITEM:
      return static_cast<ColorTableItem *>(item)->createEditor(t);
    case FILE_ITEM:
      return static_cast<FileTableItem *>(item)->createEditor(t);
    case SIZE_ITEM:
      return static_cast<SizeTableItem *>(item)->createEditor(t->viewport());
    case COORD_ITEM:
      return static_cast<CoordTableItem *>(item)->createEditor(t);
    // These four types share the IntFromListTableItem editor code; a new type of that family needs
    // its case here and in setModelData.
    case GLYPH_ITEM:
    case EDGE_SHAPE_ITEM:
    case LABEL_POSITION_ITEM:
    case EDGE_EXTREMITY_GLYPH_ITEM:
      return static_cast<IntFromListTableItem *>(item)->createEditor(t);
    case FONT_FILE_ITEM:
      return static_cast<FileTableFontItem *>(item)->createEditor(t);
    case LIST_ITEM:
      return static_cast<ListItem *>(item)->createEditor(t);
    default:
      break;
    }
  }

  // Boolean and plain text cells arrive here, and Qt picks the editor from the type of the edit
  // data, for example a True/False combo box for a bool.
  return QItemDelegate::createEditor(parent, option, index);
}

void TulipTableItemDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                          const QModelIndex &index) const {
  TulipTableWidgetItem *item = itemAt(index);

  if (item) {
    switch (item->type()) {
    case COLOR_ITEM:
      static_cast<ColorTableItem *>(item)->setContentFromEditor(editor);
      return;
    case FILE_ITEM:
    // A font cell takes its value back through FileTableItem, although FileTableFontItem made its
    // editor.
    case FONT_FILE_ITEM:
      static_cast<FileTableItem *>(item)->setContentFromEditor(editor);
      return;
    case SIZE_ITEM:
      static_cast<SizeTableItem *>(item)->setContentFromEditor(editor);
      return;
    case COORD_ITEM:
      static_cast<CoordTableItem *>(item)->setContentFromEditor(editor);
      return;
    case GLYPH_ITEM:
    case EDGE_SHAPE_ITEM:
    case LABEL_POSITION_ITEM:
    case EDGE_EXTREMITY_GLYPH_ITEM:
      static_cast<IntFromListTableItem *>(item)->setContentFromEditor(editor);
      return;
    case LIST_ITEM:
      static_cast<ListItem *>(item)->setContentFromEditor(editor);
      return;
    default:
      break;
    }
  }

  // Typed cells returned above because their editors are read by the cell itself; the base class
  // instead copies the editor's user property into the model.
  QItemDelegate::setModelData(editor, model, index);
}

} // namespace tlpInt
