#ifndef DOCVIEW_VIEW_TEST_SUPPORT_H
#define DOCVIEW_VIEW_TEST_SUPPORT_H

#include "DialogAnswerer.h"
#include "DocumentView.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QMessageBox>

#include <tulip/Camera.h>
#include <tulip/GlMainWidget.h>
#include <tulip/GlScene.h>
#include <tulip/LayoutProperty.h>

// Where node n's tile is on the preview widget (widget coordinates).
inline QPoint tileCenter(DocumentView *view, tlp::node n, tlp::LayoutProperty *layout) {
  tlp::GlMainWidget *widget = view->getPreviewWidget();
  tlp::Camera &camera = widget->getScene()->getGraphCamera();
  tlp::Coord screen = camera.worldTo2DViewport(layout->getNodeValue(n));
  screen = widget->viewportToScreen(screen);
  return QPoint(int(screen.x()), widget->height() - int(screen.y()));
}

// Pixels of the picture close to the given colour.
inline int pixelsLike(const QImage &image, const QColor &color, int tolerance = 40) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      QColor c = image.pixelColor(x, y);
      if (std::abs(c.red() - color.red()) < tolerance &&
          std::abs(c.green() - color.green()) < tolerance &&
          std::abs(c.blue() - color.blue()) < tolerance)
        ++count;
    }
  return count;
}

inline QByteArray colouredPage(const char *color) {
  return QByteArray("<html><body style='margin:0;background:") + color +
         "'><div style='height:2000px'></div></body></html>";
}

// Closes the message boxes that show meanwhile; their titles are kept.  Any
// other dialog the test expects is told to its answerer.
struct MessageBoxCloser {
  QStringList titles;
  vvtest::DialogAnswerer dialogs;
  MessageBoxCloser() {
    dialogs.always<QMessageBox>([this](QMessageBox *box) {
      titles << box->windowTitle();
      box->done(QMessageBox::Ok);
    });
  }
};

#endif
