#ifndef DATASETVIEWCREATIONWIZARD_H
#define DATASETVIEWCREATIONWIZARD_H

#include "TulipPluginWizard.h"

// Chooses a table, histogram or parallel-coordinates view of a data set and
// the "double" properties it shows.
class DatasetViewCreationWizard : public TulipPluginWizard {
public:
  explicit DatasetViewCreationWizard(QWidget *parent = nullptr);

  // Runs the wizard on the data-set graph; 1 when accepted.
  int displayDatasetWizard(tlp::Graph *dataSetGraph);
  // Builds the view selection page over the three views without running
  // the wizard (displayDatasetWizard does this, then exec()).
  void prepareDatasetWizard(tlp::Graph *dataSetGraph);

  PluginWizardPage *generateConfigurationPagesForView(const std::string &viewName) override;

private:
  tlp::Graph *dataSetGraph;
};

#endif
