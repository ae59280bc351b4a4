/*
 * Runs a modal colour dialog on each press, keeps the accepted colour for getColor, and paints the
 * button with it.
 */
#include "TlpIntColorButton.h"

#include <QColorDialog>
#include <QPaintEvent>
#include <QPainter>

namespace tlpInt {

ColorButton::ColorButton(const QRgb &c, QWidget *parent, const char *, Qt::WindowFlags)
    : QPushButton(parent), color(c) {
  connect(this, SIGNAL(pressed()), this, SLOT(colorDialog()));
  // Needs the connection above: the dialog opens here, and the constructor goes on after it
  // closes.
  emit pressed();
  setFocusPolicy(Qt::StrongFocus);
}

void ColorButton::colorDialog() {
  QColor chosen = QColorDialog::getColor(QColor::fromRgba(color), parentWidget(), QString(),
                                         QColorDialog::ShowAlphaChannel);

  // A cancelled dialog returns an invalid colour, which keeps the old one.
  if (chosen.isValid())
    color = chosen.rgba();
}

void ColorButton::paintEvent(QPaintEvent *event) {
  QPainter painter(this);
  painter.fillRect(event->rect(), QColor(color));
}

} // namespace tlpInt
