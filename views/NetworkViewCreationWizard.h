#ifndef NETWORKVIEWCREATIONWIZARD_H
#define NETWORKVIEWCREATIONWIZARD_H

#include <string>
#include <vector>

#include "TulipPluginWizard.h"

class DrawableNetworkImpl;
class VelmoraVizViewManager;

// Lays a network (or scope) out with a layout factory chosen by the user
// and shows it in the network's "Metabolic Network View": one page, no view
// choice.
class NetworkViewCreationWizard : public TulipPluginWizard {
  Q_OBJECT

public:
  NetworkViewCreationWizard(VelmoraVizViewManager *viewManager,
                            const std::vector<std::string> &layoutPlugins,
                            const std::vector<std::string> &generalPlugins,
                            QWidget *parent = nullptr);
  ~NetworkViewCreationWizard() override;

  // Runs the wizard on the network; 1 when accepted, 0 otherwise.
  int displayNetwork(DrawableNetworkImpl *network);
  // Installs the page for the network without running the wizard
  // (displayNetwork does this, then exec()).
  void prepareNetworkWizard(DrawableNetworkImpl *network);

  std::string getViewName() const override;
  PluginWizardPage *generateConfigurationPagesForView(const std::string &viewName) override;

private:
  DrawableNetworkImpl *network;
  VelmoraVizViewManager *viewManager;
  std::vector<std::string> layoutPlugins;
  std::vector<std::string> generalPlugins;
};

#endif
