#ifndef TLPINT_COORDEDITOR_H
#define TLPINT_COORDEDITOR_H

#include <QWidget>
#include <tulip/Coord.h>

class QLineEdit;

namespace tlpInt {

// The editor of a point cell: three number fields x, y, z.  The point
// follows every keystroke.
class CoordEditor : public QWidget {
  Q_OBJECT

public:
  CoordEditor(const tlp::Coord &coord, QWidget *parent = nullptr);

  tlp::Coord getCoord() const {
    return coord;
  }

private slots:
  void changeX(const QString &);
  void changeY(const QString &);
  void changeZ(const QString &);

private:
  tlp::Coord coord;
  QLineEdit *xEdit;
  QLineEdit *yEdit;
  QLineEdit *zEdit;
};

} // namespace tlpInt

#endif
