/*
 * Lists the manager's display names in a combo box and shows a picture for the current one. The
 * text of the combo box is the only state of the selection: its change signal leads to
 * factoriesChanged, and selectedFactory looks the text up in the manager. The manager is kept as a
 * plain pointer, so it has to outlive the widget.
 */
#include "LayoutFactoriesManagerWidget.h"

#include "LayoutFactoriesManager.h"

#include <QFile>
#include <QPixmap>

// The preview pictures are among the main library's compiled-in resources
// (VelmoraVizRessource); registering them here makes them available to any
// binary that uses the chooser.
static void registerLayoutPreviews() {
  static bool registered = false;
  if (!registered) {
    // This macro declares a function of the global namespace, so the function using it must stay
    // outside any namespace.
    Q_INIT_RESOURCE(VelmoraVizRessource);
    registered = true;
  }
}

LayoutFactoriesManagerWidget::LayoutFactoriesManagerWidget(LayoutFactoriesManager *manager,
                                                           const QString &previewFolder)
    : QWidget(nullptr), manager(manager), previewFolder(previewFolder) {
  registerLayoutPreviews();
  // Creates the combo box and the label, so it has to come before the connection and the filling.
  setupUi(this);
  // Connected before the combo box is filled, so that the first name shows
  // its preview at once.
  connect(layoutComboBox, SIGNAL(currentTextChanged(QString)), this,
          SLOT(factoriesChanged(QString)));
  update();
}

// Hides QWidget::update: called through this class it refills the list and asks for no repaint.
void LayoutFactoriesManagerWidget::update() {
  layoutComboBox->clear();
  if (manager == nullptr)
    return;
  for (const std::string &name : manager->availableFactories())
    layoutComboBox->addItem(QString::fromStdString(name));
}

void LayoutFactoriesManagerWidget::factoriesChanged(const QString &displayName) {
  const QString path = previewFolder + displayName + ".jpg";
  QPixmap picture;
  // For "Hierarchical" in the folder ":layoutPreviews/" the path is
  // ":layoutPreviews/Hierarchical.jpg". An empty name, a missing file and an unreadable picture
  // all end in the text below.
  if (!displayName.isEmpty() && QFile::exists(path) && picture.load(path)) {
    previewLabel->setPixmap(
        picture.scaled(previewLabel->size(), Qt::KeepAspectRatio, Qt::FastTransformation));
  } else {
    previewLabel->setPixmap(QPixmap());
    previewLabel->setText(tr("No preview available"));
  }
}

std::string LayoutFactoriesManagerWidget::selectedFactoryName() const {
  return layoutComboBox->currentText().toStdString();
}

LayoutFactory *LayoutFactoriesManagerWidget::selectedFactory() const {
  const std::string name = selectedFactoryName();
  if (manager == nullptr || name.empty())
    return nullptr;
  return manager->getFactory(name);
}

void LayoutFactoriesManagerWidget::setCurrentSelectedFactory(const std::string &displayName) {
  const int index =
      layoutComboBox->findText(QString::fromStdString(displayName), Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (index >= 0)
    layoutComboBox->setCurrentIndex(index);
}
