#ifndef TLPINT_INTFROMLISTTABLEITEM_H
#define TLPINT_INTFROMLISTTABLEITEM_H

#include "TulipTableWidgetItem.h"

#include <QStringList>

class QTableWidget;
class QWidget;

namespace tlpInt {

// A cell holding an integer that is shown by name (a glyph, an edge shape,
// a label position, an edge-end glyph) and chosen from a class-wide list of
// names.  Its Tulip text is the integer, not the name.
class IntFromListTableItem : public TulipTableWidgetItem {
public:
  void setValue(int value);
  int getValue() const {
    return value;
  }
  QStringList *getNames() const {
    return names;
  }

  QString textForTulip() const override;
  // Takes an integer text; any other text changes nothing.
  void setTextFromTulip(const std::string &text) override;

  virtual QString valueToText(int value) const;
  virtual int textToValue(const QString &text) const;

  QWidget *createEditor(QTableWidget *table) const;
  void setContentFromEditor(QWidget *editor);

protected:
  IntFromListTableItem(QStringList *names, int type);

  QStringList *names;
  int value;
};

} // namespace tlpInt

#endif
