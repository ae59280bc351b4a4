#ifndef TLPINT_COLORBUTTON_H
#define TLPINT_COLORBUTTON_H

#include <QPushButton>
#include <QRgb>

namespace tlpInt {

// The editor of a colour cell: a button painted with the colour (opaque)
// that asks for a colour, alpha included, each time it is pressed.  It asks
// once at construction, so opening a colour cell shows the colour dialog
// at once.
class ColorButton : public QPushButton {
  Q_OBJECT
  Q_PROPERTY(QRgb color READ getColor)

public:
  ColorButton(const QRgb &color, QWidget *parent = nullptr, const char *name = nullptr,
              Qt::WindowFlags flags = Qt::WindowFlags());

  QRgb getColor() const {
    return color;
  }

public slots:
  void colorDialog();

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  QRgb color;
};

} // namespace tlpInt

#endif
