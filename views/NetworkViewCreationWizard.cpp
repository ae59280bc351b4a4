/*
 * Offers one configuration page for laying out a given network. displayNetwork() stores the
 * network, has the page built around it and then runs the dialog modally; the page is built anew
 * for each call.
 */
#include "NetworkViewCreationWizard.h"

#include "DrawableNetworkWizardPage.h"
#include "LayoutFactoriesManagerWidget.h"
#include "VelmoraVizConstants.h"

NetworkViewCreationWizard::NetworkViewCreationWizard(VelmoraVizViewManager *viewManager,
                                                     const std::vector<std::string> &layoutPlugins,
                                                     const std::vector<std::string> &generalPlugins,
                                                     QWidget *parent)
    : TulipPluginWizard(parent), network(nullptr), viewManager(viewManager),
      layoutPlugins(layoutPlugins), generalPlugins(generalPlugins) {
  setWindowTitle(tr("Metabolic network view wizard"));
}

NetworkViewCreationWizard::~NetworkViewCreationWizard() {}

// The network is stored first because the page generator takes it from the member, not from an
// argument.
void NetworkViewCreationWizard::prepareNetworkWizard(DrawableNetworkImpl *drawn) {
  network = drawn;
  setConfigurationPage(generateConfigurationPagesForView(METABOLICNETWORKVIEW));
}

int NetworkViewCreationWizard::displayNetwork(DrawableNetworkImpl *drawn) {
  prepareNetworkWizard(drawn);
  return exec();
}

std::string NetworkViewCreationWizard::getViewName() const {
  return METABOLICNETWORKVIEW;
}

// The view name is ignored, as this wizard serves a single kind of view. The page has no parent
// yet; it gets one when it is added to the wizard.
PluginWizardPage *NetworkViewCreationWizard::generateConfigurationPagesForView(const std::string &) {
  auto *page = new DrawableNetworkWizardPage(this, viewManager, network, layoutPlugins,
                                             generalPlugins, nullptr);
  page->getFactoriesWidget()->setCurrentSelectedFactory("FM3 Layout (fast)");
  return page;
}
