#ifndef TLPINT_COLORTABLEITEM_H
#define TLPINT_COLORTABLEITEM_H

#include "TulipTableWidgetItem.h"

#include <QRgb>

class QTableWidget;
class QWidget;

namespace tlpInt {

// A colour cell; the colour is kept as a QRgb, alpha included.
class ColorTableItem : public TulipTableWidgetItem {
public:
  explicit ColorTableItem(const QRgb &color);

  QTableWidgetItem *clone() const override;
  void setTextFromTulip(const std::string &text) override;

  QRgb getColor() const {
    return color;
  }
  void setColor(const QRgb &color);

  QWidget *createEditor(QTableWidget *table) const;
  void setContentFromEditor(QWidget *editor);

private:
  QRgb color;
};

} // namespace tlpInt

#endif
