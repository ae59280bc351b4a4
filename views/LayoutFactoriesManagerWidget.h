#ifndef LAYOUTFACTORIESMANAGERWIDGET_H
#define LAYOUTFACTORIESMANAGERWIDGET_H

#include <QString>
#include <QWidget>

#include <string>

#include "ui_LayoutFactoriesManagerWidget.h"

class LayoutFactoriesManager;
class LayoutFactory;

// The layout chooser: a combo box of the manager's display names beside a
// preview picture, read from the preview folder + display name + ".jpg".
class LayoutFactoriesManagerWidget : public QWidget, public Ui::LayoutFactoriesManagerWidget {
  Q_OBJECT

public:
  // Created without a parent: its creator puts it in a layout.
  LayoutFactoriesManagerWidget(LayoutFactoriesManager *manager, const QString &previewFolder);

  // Refills the combo box from the manager.
  void update();
  std::string selectedFactoryName() const;
  LayoutFactory *selectedFactory() const;
  // Selects the item of that exact text; no such item changes nothing.
  void setCurrentSelectedFactory(const std::string &displayName);

public slots:
  void factoriesChanged(const QString &displayName);

private:
  LayoutFactoriesManager *manager;
  QString previewFolder;
};

#endif
