/*
 * Fills the dialog's two reminder rows, where each setter toggles the container widget so that a
 * row's caption and value appear or vanish together.
 */
#include "SingleListSelectionDialog.h"

SingleListSelectionDialog::SingleListSelectionDialog(const std::string &name, std::string id,
                                                     QWidget *parent)
    : QDialog(parent) {
  // Creates the child widgets, so it must run before the setters that dereference them.
  setupUi(this);
  setSearchedObjectName(name);
  setSearchedObjectId(id);
}

SingleListSelectionDialog::~SingleListSelectionDialog() {}

void SingleListSelectionDialog::setSearchedObjectName(const std::string &name) {
  if (name.empty()) {
    searchedObjectNameWidget->hide();
    return;
  }
  searchedObjectName->setText(QString::fromStdString(name));
  searchedObjectNameWidget->show();
}

void SingleListSelectionDialog::setSearchedObjectId(const std::string &id) {
  if (id.empty()) {
    searchedObjectIdWidget->hide();
    return;
  }
  searchedObjectId->setText(QString::fromStdString(id));
  searchedObjectIdWidget->show();
}
