#ifndef TLPINT_SIZEEDITOR_H
#define TLPINT_SIZEEDITOR_H

#include <QWidget>
#include <tulip/Size.h>

class QLineEdit;

namespace tlpInt {

// The editor of a size cell: three number fields width, height, depth.
// The size follows every keystroke.
class SizeEditor : public QWidget {
  Q_OBJECT

public:
  SizeEditor(const tlp::Size &size, QWidget *parent = nullptr);

  tlp::Size getSize() const {
    return size;
  }

private slots:
  void changeW(const QString &);
  void changeH(const QString &);
  void changeD(const QString &);

private:
  tlp::Size size;
  QLineEdit *wEdit;
  QLineEdit *hEdit;
  QLineEdit *dEdit;
};

} // namespace tlpInt

#endif
