/*
 * Decodes image bytes into a label that scales its picture with its own size. The caller gets a
 * label even when decoding fails, so a null check does not reveal the error.
 */
#include "ImageDataRenderer.h"

#include <QLabel>
#include <QPixmap>

#include <iostream>

QWidget *ImageDataRenderer::getWidget(const DataWithMimeType &data, const QUrl &url) {
  QLabel *label = new QLabel();
  label->setScaledContents(true);
  QPixmap pixmap;
  if (pixmap.loadFromData(data.data)) {
    label->setPixmap(pixmap);
    label->resize(pixmap.size());
  } else {
    std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " "
              << "pixmap is null" << std::endl;
    label->clear();
    label->setText("Error while loading image " + url.toString());
  }
  return label;
}
