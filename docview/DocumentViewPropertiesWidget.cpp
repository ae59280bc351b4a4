/*
 * Wires up the settings form: the animation box enables or greys out its step count, and a click
 * on "Apply" is relayed as propertiesUpdated.
 */
#include "DocumentViewPropertiesWidget.h"

DocumentViewPropertiesWidget::DocumentViewPropertiesWidget(QWidget *parent) : QWidget(parent) {
  // Creates the child widgets, so it has to run before the connections that use them.
  setupUi(this);
  connect(animationCheckBox, SIGNAL(stateChanged(int)), this,
          SLOT(animationCheckBoxStateChanged()));
  connect(applyPushButton, SIGNAL(clicked(bool)), this, SIGNAL(propertiesUpdated()));
}

void DocumentViewPropertiesWidget::animationCheckBoxStateChanged() {
  bool on = animationCheckBox->isChecked();
  animationStepsLabel->setEnabled(on);
  animationStepsSpinBox->setEnabled(on);
}
