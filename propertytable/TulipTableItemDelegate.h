#ifndef TLPINT_TULIPTABLEITEMDELEGATE_H
#define TLPINT_TULIPTABLEITEMDELEGATE_H

#include <QItemDelegate>

class QTableWidget;

namespace tlpInt {

class TulipTableWidgetItem;

// The cell delegate of a typed property table (its parent): makes each
// typed cell's editor, takes the edited value back into the cell, and paints
// colour cells as a plain colour.
class TulipTableItemDelegate : public QItemDelegate {
public:
  explicit TulipTableItemDelegate(QObject *parent = nullptr);

  void paint(QPainter *painter, const QStyleOptionViewItem &option,
             const QModelIndex &index) const override;
  QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                        const QModelIndex &index) const override;
  void setModelData(QWidget *editor, QAbstractItemModel *model,
                    const QModelIndex &index) const override;

protected:
  QTableWidget *table() const;
  // The typed cell at index, null for an empty cell.
  TulipTableWidgetItem *itemAt(const QModelIndex &index) const;
};

} // namespace tlpInt

#endif
