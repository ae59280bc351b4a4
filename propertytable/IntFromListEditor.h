#ifndef TLPINT_INTFROMLISTEDITOR_H
#define TLPINT_INTFROMLISTEDITOR_H

#include <QComboBox>
#include <QStringList>

namespace tlpInt {

// The editor of a glyph, edge shape, label position or edge-end cell: a
// choice among the names of the item's class-wide list (not owned).
class IntFromListEditor : public QComboBox {
public:
  IntFromListEditor(QStringList *names, QWidget *parent = nullptr);

private:
  void populate();

  QStringList *names;
};

} // namespace tlpInt

#endif
