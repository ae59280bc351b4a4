#ifndef DOCVIEW_DOCUMENTVIEWPROPERTIESWIDGET_H
#define DOCVIEW_DOCUMENTVIEWPROPERTIESWIDGET_H

#include "ui_DocumentViewerConfigurationWidget.h"

#include <QWidget>

// The Document View's settings panel: the source property, whether its
// values are URLs, and the animation of mode switches.  The view applies
// the choice when propertiesUpdated() is emitted ("Apply").
class DocumentViewPropertiesWidget : public QWidget, public Ui_DocumentViewerConfigurationWidget {
  Q_OBJECT
public:
  explicit DocumentViewPropertiesWidget(QWidget *parent = nullptr);

signals:
  void propertiesUpdated();

protected slots:
  void animationCheckBoxStateChanged();
};

#endif
