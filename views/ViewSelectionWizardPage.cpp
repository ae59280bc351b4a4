/*
 * Builds a wizard page from a list of names and reports which one is picked. The button text is
 * the only record of a name: a click reaches selectedViewChanged() through the button group, and
 * both the emitted signal and selectedViewName() read the name back from that text.
 */
#include "ViewSelectionWizardPage.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

ViewSelectionWizardPage::ViewSelectionWizardPage(const std::vector<std::string> &viewNames,
                                                 QWidget *parent)
    : QWizardPage(parent), firstLabel(nullptr), secondLabel(nullptr), buttonGroup(nullptr) {
  setTitle(tr("Choose the kind of view you want to use"));
  auto *pageLayout = new QVBoxLayout(this);
  auto *introduction = new QLabel(tr("This wizard will help you to choose a view."), this);
  introduction->setWordWrap(true);
  pageLayout->addWidget(introduction);

  auto *row = new QHBoxLayout();
  auto *buttonWidget = new QWidget(this);
  // Must be set before fillViewButtonWidget() runs, as that adds buttons to this layout.
  buttonWidget->setLayout(new QVBoxLayout());
  row->addWidget(buttonWidget);
  auto *labels = new QVBoxLayout();
  firstLabel = new QLabel(this);
  secondLabel = new QLabel(this);
  labels->addWidget(firstLabel);
  labels->addWidget(secondLabel);
  row->addLayout(labels);
  pageLayout->addLayout(row);

  buttonGroup = new QButtonGroup(this);
  buttonGroup->setExclusive(true);
  fillViewButtonWidget(buttonWidget, viewNames, buttonGroup);
  // Signatures are matched as text at run time, so a renamed slot still compiles but no longer
  // connects.
  connect(buttonGroup, SIGNAL(buttonClicked(QAbstractButton *)), this,
          SLOT(selectedViewChanged(QAbstractButton *)));
  QList<QAbstractButton *> buttons = buttonGroup->buttons();
  if (!buttons.isEmpty()) {
    buttons.first()->setChecked(true);
    // setChecked() does not fire buttonClicked, so the slot is called directly.
    selectedViewChanged(buttons.first());
  }
}

void ViewSelectionWizardPage::fillViewButtonWidget(QWidget *buttonWidget,
                                                   const std::vector<std::string> &viewNames,
                                                   QButtonGroup *group) {
  for (const std::string &name : viewNames) {
    auto *button = new QRadioButton(QString::fromStdString(name), buttonWidget);
    // The group only tracks the button; buttonWidget owns it.
    group->addButton(button);
    buttonWidget->layout()->addWidget(button);
  }
}

std::string ViewSelectionWizardPage::selectedViewName() const {
  QAbstractButton *button = buttonGroup->checkedButton();
  // For names "A" and "B" with no click yet, this gives "A"; an empty list leaves no checked
  // button.
  return button ? button->text().toStdString() : std::string();
}

void ViewSelectionWizardPage::selectedViewChanged(QAbstractButton *button) {
  if (!button)
    return;
  std::string name = button->text().toStdString();
  displayInformationForView(name);
  // Also emitted when the user clicks the button that is already checked.
  emit viewSelectionChange(name);
}

void ViewSelectionWizardPage::displayInformationForView(const std::string &) {}
