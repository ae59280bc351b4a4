#ifndef COLORBUTTON_H
#define COLORBUTTON_H

#include <QColor>
#include <QPushButton>
#include <QString>

#include <tulip/Color.h>

/**
 * A push button that shows a colour (its background, with a contrasting
 * black or white text) and lets the user choose another one with Qt's
 * colour dialog. The colour lives in the button's palette.
 */
class ColorButton : public QPushButton {
  Q_OBJECT
public:
  explicit ColorButton(QWidget *parent = nullptr);

  QColor getQtColor() const;
  tlp::Color getTlpColor() const;

  /** Shows the colour and emits colorChanged; an invalid colour is ignored. */
  void setColor(const QColor &newColor);
  void setColor(const tlp::Color &color);

  /** White for dark colours (HSV value below 128), black otherwise. */
  static QColor contrastingTextColor(const QColor &color);
  /** "background-color: #rrggbb; color: #rrggbb;" for the colour. */
  static QString styleSheetFor(const QColor &color);

public slots:
  void showColorChooser();

signals:
  void colorChanged(QColor);

private:
  // The colour given to setColor, kept apart from the palette: the style
  // sheet that shows it replaces the palette's brushes with opaque ones when
  // it is applied.  Until then the palette (as a form sets it) is the colour.
  QColor color;
  bool colorSet = false;
};

#endif // COLORBUTTON_H
