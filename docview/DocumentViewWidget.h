#ifndef DOCVIEW_DOCUMENTVIEWWIDGET_H
#define DOCVIEW_DOCUMENTVIEWWIDGET_H

#include <QWidget>

// The Document View's content widget (the "No source property selected"
// text, or the open document under "Go Back").
class DocumentViewWidget : public QWidget {
public:
  explicit DocumentViewWidget(QWidget *parent) : QWidget(parent) {}
  QSize sizeHint() const override {
    return QSize(500, 500);
  }
};

#endif
