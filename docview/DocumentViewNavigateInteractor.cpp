/*
 * Builds "Navigate" from three components stacked in construct; the constructor itself only sets
 * the icon and the label.
 */
#include "DocumentViewNavigateInteractor.h"

#include "ToolTipInteractorComponent.h"
#include "ZoomInteractor.h"

#include <tulip/MouseInteractors.h>

DocumentViewNavigateInteractor::DocumentViewNavigateInteractor(const tlp::PluginContext *)
    : DocumentViewInteractor(":/tulip/gui/icons/i_navigation.png", "Navigate") {}

void DocumentViewNavigateInteractor::construct() {
  push_back(new ToolTipInteractorComponent());
  push_back(new ZoomInteractor());
  push_back(new tlp::MouseNKeysNavigator());
}
