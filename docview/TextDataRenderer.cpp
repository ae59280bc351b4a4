#include "TextDataRenderer.h"

#include <QTextBrowser>

QWidget *TextDataRenderer::getWidget(const DataWithMimeType &data, const QUrl &) {
  QTextBrowser *browser = new QTextBrowser();
  browser->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  browser->resize(512, 512);
  // Links in a text document are never followed by the browser itself.
  browser->setOpenLinks(false);
  browser->setText(documentText(data.data));
  return browser;
}
