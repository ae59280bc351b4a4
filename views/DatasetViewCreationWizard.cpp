/*
 * Offers three views of one data-set graph and builds, for the chosen one, a page holding the
 * matching configuration widget. The graph must be stored before the selection page is added,
 * because adding it already requests the first view's page, whose widget receives dataSetGraph.
 */
#include "DatasetViewCreationWizard.h"

#include "VelmoraVizConstants.h"
#include "ViewConfigurationWizardPage.h"

DatasetViewCreationWizard::DatasetViewCreationWizard(QWidget *parent)
    : TulipPluginWizard(parent), dataSetGraph(nullptr) {
  setWindowTitle(TulipPluginWizard::tr("Dataset view creation wizard"));
}

void DatasetViewCreationWizard::prepareDatasetWizard(tlp::Graph *graph) {
  dataSetGraph = graph;
  std::vector<std::string> views;
  views.push_back(TABLEVIEW);
  views.push_back(HISTOGRAMVIEW);
  views.push_back(PARALLELCOORDVIEW);
  addViewSelectionPage(views);
}

int DatasetViewCreationWizard::displayDatasetWizard(tlp::Graph *graph) {
  prepareDatasetWizard(graph);
  return exec();
}

PluginWizardPage *DatasetViewCreationWizard::generateConfigurationPagesForView(const std::string &viewName) {
  // A name matching none of the three views still returns a page, but initPage is not called on
  // it.
  auto *page = new ViewConfigurationWizardPage(this, nullptr);
  if (viewName == HISTOGRAMVIEW)
    page->initPage(new HistogramViewConfigurationWidget(dataSetGraph, page));
  else if (viewName == PARALLELCOORDVIEW)
    page->initPage(new ParallelCoordinateConfigurationWidget(dataSetGraph, page));
  else if (viewName == TABLEVIEW)
    page->initPage(new TableViewConfigurationWidget(dataSetGraph, page));
  return page;
}
