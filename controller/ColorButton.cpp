/*
 * Keeps one chosen colour and paints the button with it, through both the palette and a style
 * sheet. A click opens the colour dialog, and its result goes through setColor(QColor), which
 * stores the colour, repaints and emits colorChanged; the Tulip overload converts its colour and
 * ends there too.
 */
#include "ColorButton.h"

#include <QColorDialog>
#include <QPalette>

ColorButton::ColorButton(QWidget *parent) : QPushButton(parent) {
  connect(this, SIGNAL(clicked(bool)), this, SLOT(showColorChooser()));
}

QColor ColorButton::getQtColor() const {
  return colorSet ? color : palette().brush(QPalette::Button).color();
}

tlp::Color ColorButton::getTlpColor() const {
  const QColor c = getQtColor();
  return tlp::Color(c.red(), c.green(), c.blue(), c.alpha());
}

QColor ColorButton::contrastingTextColor(const QColor &color) {
  // The HSV value is the largest of the three channels: pure blue (0, 0, 255) has 255 and so gets
  // black text.
  return color.value() < 128 ? QColor(255, 255, 255, 255) : QColor(0, 0, 0, 255);
}

QString ColorButton::styleSheetFor(const QColor &color) {
  const auto hex = [](int component) {
    // Padded to two digits, so 5 gives "05"; a single digit would break the #rrggbb form.
    return QString::number(component, 16).rightJustified(2, QLatin1Char('0'));
  };
  const bool whiteText = contrastingTextColor(color) == QColor(255, 255, 255, 255);
  return QStringLiteral("background-color: #") + hex(color.red()) + hex(color.green()) +
         hex(color.blue()) + QStringLiteral("; color: #") +
         (whiteText ? QStringLiteral("ffffff") : QStringLiteral("000000")) + QStringLiteral(";");
}

void ColorButton::setColor(const QColor &newColor) {
  if (!newColor.isValid())
    return;
  color = newColor;
  colorSet = true;
  QPalette pal = palette();
  pal.setBrush(QPalette::All, QPalette::Button, QBrush(color, Qt::SolidPattern));
  pal.setBrush(QPalette::All, QPalette::ButtonText,
               QBrush(contrastingTextColor(color), Qt::SolidPattern));
  setPalette(pal);
  setStyleSheet(styleSheetFor(color));
  emit colorChanged(color);
}

void ColorButton::setColor(const tlp::Color &color) {
  setColor(QColor(color.getR(), color.getG(), color.getB(), color.getA()));
}

void ColorButton::showColorChooser() {
  // The dialog is a child of the button: it must not inherit the button's
  // own colours while it is open.
  const QString ownStyleSheet = styleSheet();
  setStyleSheet(parentWidget() != nullptr ? parentWidget()->styleSheet() : QString());
  const QColor chosen = QColorDialog::getColor(getQtColor(), this, tr("Choose a color"),
                                               QColorDialog::ShowAlphaChannel);
  // Put back before setColor, which writes a new sheet: the other order would bring the old
  // colours back. After a cancel the colour is invalid and this sheet stays.
  setStyleSheet(ownStyleSheet);
  if (chosen.isValid())
    setColor(chosen);
}
