#ifndef TLPINT_TULIPTABLEITEMDELEGATEADVANCED_H
#define TLPINT_TULIPTABLEITEMDELEGATEADVANCED_H

#include "TulipTableItemDelegate.h"

namespace tlpInt {

// The cell delegate that also draws a vector cell as a column of its
// elements, one 18-pixel line each, and sizes rows to fit them.
class TulipTableItemDelegateAdvanced : public TulipTableItemDelegate {
public:
  // The height of one line.
  static const int LINE_HEIGHT = 18;

  explicit TulipTableItemDelegateAdvanced(QObject *parent = nullptr);

  void paint(QPainter *painter, const QStyleOptionViewItem &option,
             const QModelIndex &index) const override;
  QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
  void internalPaint(QPainter *painter, const QStyleOptionViewItem &option,
                     TulipTableWidgetItem *element) const;
};

} // namespace tlpInt

#endif
