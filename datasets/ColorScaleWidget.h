/*
 * Declares a widget that keeps a pointer to one colour scale and an orientation and draws them
 * from its paint event; getColorScale returns the stored pointer itself, so changes made through
 * it reach the scale the widget holds.
 */
#ifndef COLORSCALEWIDGET_H
#define COLORSCALEWIDGET_H

#include <QWidget>

class QPainter;

namespace tlp {
class ColorScale;
}

// Shows a colour scale as bands or a gradient.
class ColorScaleWidget : public QWidget {
  Q_OBJECT
public:
  explicit ColorScaleWidget(QWidget *parent = nullptr);

  void setColorScale(tlp::ColorScale *scale);
  void setOrientation(Qt::Orientation orientation);
  tlp::ColorScale *getColorScale() const {
    return colorScale;
  }

  QSize minimumSizeHint() const override;
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent *event) override;
  void paintColorScale(QPainter &painter, const QRect &rect);

private:
  tlp::ColorScale *colorScale;
  Qt::Orientation orientation;
};

#endif
