#ifndef SIZEWIDGET_H
#define SIZEWIDGET_H

#include <QString>
#include <QWidget>

#include <tulip/Size.h>

class QLineEdit;

/** Three number fields editing a Tulip size: width, height and depth. */
class SizeWidget : public QWidget {
  Q_OBJECT
public:
  explicit SizeWidget(QWidget *parent = nullptr, const tlp::Size &size = tlp::Size(1, 1, 1));

  tlp::Size getSize() const {
    return size;
  }
  /** Stores the size and shows it (6 significant digits, which the stored size then holds). */
  void setSize(const tlp::Size &size);

  /** Gives the keyboard focus to the width field. */
  void setFocus();

  QLineEdit *widthEdit() const {
    return wEdit;
  }
  QLineEdit *heightEdit() const {
    return hEdit;
  }
  QLineEdit *depthEdit() const {
    return dEdit;
  }

public slots:
  void changeW(const QString &text);
  void changeH(const QString &text);
  void changeD(const QString &text);

private:
  tlp::Size size;
  QLineEdit *wEdit;
  QLineEdit *hEdit;
  QLineEdit *dEdit;
};

#endif // SIZEWIDGET_H
