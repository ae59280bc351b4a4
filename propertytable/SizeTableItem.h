/*
 * Declares a cell that stores the numeric size beside the text the table shows.
 */
#ifndef TLPINT_SIZETABLEITEM_H
#define TLPINT_SIZETABLEITEM_H

#include "TulipTableWidgetItem.h"

#include <tulip/Size.h>

class QWidget;

namespace tlpInt {

// A size cell (width, height, depth).
class SizeTableItem : public TulipTableWidgetItem {
public:
  explicit SizeTableItem(const tlp::Size &size);

  QTableWidgetItem *clone() const override;
  void setTextFromTulip(const std::string &text) override;

  const tlp::Size &getSize() const {
    return size;
  }
  // Replaces the size and rewrites the shown text from it.
  void setSize(const tlp::Size &size);

  // The delegate calls this after casting a cell whose type is SIZE_ITEM.
  QWidget *createEditor(QWidget *parent) const;
  void setContentFromEditor(QWidget *editor);

private:
  tlp::Size size;
};

} // namespace tlpInt

#endif
