/*
 * Keeps a plain cell's value solely as its display-role string, so reading, writing and cloning
 * all go through Qt::DisplayRole, and Tulip's UTF-8 text is decoded before it is stored.
 */
#include "TulipTableWidgetItem.h"
#include "TulipText.h"

namespace tlpInt {

TulipTableWidgetItem::TulipTableWidgetItem(int type) : QTableWidgetItem(type) {}

TulipTableWidgetItem::TulipTableWidgetItem(const QString &text, int type)
    : QTableWidgetItem(text, type) {}

QTableWidgetItem *TulipTableWidgetItem::clone() const {
  return new TulipTableWidgetItem(data(Qt::DisplayRole).toString(), type());
}

QString TulipTableWidgetItem::textForTulip() const {
  return data(Qt::DisplayRole).toString();
}

void TulipTableWidgetItem::setTextFromTulip(const std::string &text) {
  setData(Qt::DisplayRole, fromTulipText(text));
}

} // namespace tlpInt
