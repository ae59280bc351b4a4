/*
 * Paints a Tulip color scale as a bar with a black outline, in equal bands or as a smooth
 * gradient. The setters store their value and request a repaint, and painting reads the scale
 * afresh each time. The widget never deletes the scale, so its owner must keep it alive while it
 * is set here. A null scale leaves just the outline.
 */
#include "ColorScaleWidget.h"

#include <QLinearGradient>
#include <QPaintEvent>
#include <QPainter>

#include <tulip/ColorScale.h>

ColorScaleWidget::ColorScaleWidget(QWidget *parent)
    : QWidget(parent), colorScale(nullptr), orientation(Qt::Horizontal) {}

void ColorScaleWidget::setColorScale(tlp::ColorScale *scale) {
  colorScale = scale;
  update();
}

void ColorScaleWidget::setOrientation(Qt::Orientation o) {
  if (o == orientation)
    return;
  orientation = o;
  update();
}

QSize ColorScaleWidget::minimumSizeHint() const {
  return orientation == Qt::Horizontal ? QSize(100, 50) : QSize(50, 100);
}

QSize ColorScaleWidget::sizeHint() const {
  return minimumSizeHint();
}

void ColorScaleWidget::paintEvent(QPaintEvent *event) {
  QPainter painter(this);
  QRect rect = event->rect();
  if (colorScale != nullptr)
    paintColorScale(painter, rect);
  painter.setPen(Qt::black);
  painter.setBrush(Qt::NoBrush);
  // A one-pixel outline covers one pixel more than the rectangle's size, so 100 by 50 is drawn as
  // 99 by 49 to keep the right and bottom edges visible.
  painter.drawRect(rect.adjusted(0, 0, -1, -1));
}

void ColorScaleWidget::paintColorScale(QPainter &painter, const QRect &rect) {
  std::map<float, tlp::Color> colors = colorScale->getColorMap();
  painter.setPen(Qt::NoPen);
  auto toQColor = [](const tlp::Color &c) { return QColor(c[0], c[1], c[2], c[3]); };
  if (!colorScale->isGradient()) {
    int n = colors.size();
    if (n == 0)
      return;
    // Bands follow the map's ascending keys but ignore their spacing: four colors over a width of
    // 100 start at 0, 25, 50 and 75.
    int i = 0;
    for (auto &entry : colors) {
      painter.setBrush(toQColor(entry.second));
      if (orientation == Qt::Horizontal) {
        double band = rect.width() / static_cast<double>(n);
        painter.drawRect(QRectF(rect.left() + i * band, rect.top(), band, rect.height()));
      } else {
        double band = rect.height() / static_cast<double>(n);
        // Vertical bands stack upwards, and QRect's bottom() is top + height - 1, hence the + 1.
        // With height 100 and four colors, the first starts at 100 - 25 = 75 and the last at 0.
        painter.drawRect(QRectF(rect.left(), rect.bottom() + 1 - (i + 1) * band, rect.width(), band));
      }
      ++i;
    }
    return;
  }
  QLinearGradient gradient;
  if (orientation == Qt::Horizontal) {
    gradient.setStart(rect.left(), rect.center().y());
    gradient.setFinalStop(rect.right(), rect.center().y());
  } else {
    // Starting at the bottom puts position 0 there, so low keys lie at the bottom as they do with
    // bands.
    gradient.setStart(rect.center().x(), rect.bottom());
    gradient.setFinalStop(rect.center().x(), rect.top());
  }
  for (auto &entry : colors)
    gradient.setColorAt(entry.first, toQColor(entry.second));
  painter.setBrush(gradient);
  painter.drawRect(rect);
}
