/*
 * Turns the properties picked in a wizard page into the settings of a table, histogram or parallel
 * coordinates view. Each configuration widget builds its selector while it is constructed and
 * reads it again whenever generateDataSet is called, so the settings follow the selection at that
 * moment. The page hosts one such widget at a time, set through initPage, and forwards result
 * requests to it.
 */
#include "ViewConfigurationWizardPage.h"

#include <sstream>

#include <QLabel>
#include <QVBoxLayout>

#include <tulip/GraphPropertiesSelectionWidget.h>

ViewConfigurationWidget::ViewConfigurationWidget(tlp::Graph *graph, QWidget *parent)
    : QWidget(parent), graph(graph) {}

// The base class keeps its graph pointer private, so a second copy is held here for the selectors.
StandardTulipViewConfigurationWidget::StandardTulipViewConfigurationWidget(tlp::Graph *graph,
                                                                           QWidget *parent)
    : ViewConfigurationWidget(graph, parent), standardGraph(graph) {
  // Derived constructors add their selector from their initialiser list, which runs after this
  // body, so the layout already exists by then.
  setLayout(new QVBoxLayout());
}

tlp::GraphPropertiesSelectionWidget *StandardTulipViewConfigurationWidget::createPropertiesSelectionWidget(
    const std::vector<std::string> &propertyTypes, bool includeViewProperties) {
  auto *selector = new tlp::GraphPropertiesSelectionWidget(
      standardGraph, this, tlp::StringsListSelectionWidget::SIMPLE_LIST, 0, propertyTypes,
      includeViewProperties);
  // Leaving the list untouched therefore yields every offered property.
  selector->selectAllStrings();
  return selector;
}

tlp::GraphPropertiesSelectionWidget *
StandardTulipViewConfigurationWidget::addDoublePropertiesSelectionWidgetToWidget(const QString &title) {
  auto *box = new QVBoxLayout();
  box->addWidget(new QLabel(title, this));
  tlp::GraphPropertiesSelectionWidget *selector =
      createPropertiesSelectionWidget(std::vector<std::string>(1, "double"), false);
  box->addWidget(selector);
  // addLayout belongs to QBoxLayout, not QLayout; the cast holds because the constructor installs
  // a QVBoxLayout, and a layout of a non-box type would break it.
  static_cast<QBoxLayout *>(layout())->addLayout(box);
  return selector;
}

TableViewConfigurationWidget::TableViewConfigurationWidget(tlp::Graph *graph, QWidget *parent)
    : StandardTulipViewConfigurationWidget(graph, parent),
      propertiesSelector(addDoublePropertiesSelectionWidgetToWidget(QObject::tr("Properties to visualize"))) {}

// With "a" and "b" selected the string is "a;b;name;"; with nothing selected it is "name;".
tlp::DataSet TableViewConfigurationWidget::generateDataSet() const {
  std::ostringstream displayed;
  for (const std::string &name : propertiesSelector->getSelectedProperties())
    displayed << name << ";";
  displayed << "name" << ";";
  tlp::DataSet data;
  data.set("displayedProperties", displayed.str());
  tlp::DataSet settings;
  settings.set("data", data);
  return settings;
}

HistogramViewConfigurationWidget::HistogramViewConfigurationWidget(tlp::Graph *graph,
                                                                   QWidget *parent)
    : StandardTulipViewConfigurationWidget(graph, parent),
      propertiesSelector(addDoublePropertiesSelectionWidgetToWidget(QObject::tr("Properties to visualize"))) {}

// Indices follow the selection order without gaps: two selected names give "histo0" and "histo1".
// An empty selection gives an empty data set.
tlp::DataSet HistogramViewConfigurationWidget::generateDataSet() const {
  tlp::DataSet settings;
  std::vector<std::string> selected = propertiesSelector->getSelectedProperties();
  for (size_t i = 0; i < selected.size(); ++i) {
    std::ostringstream key;
    key << "histo" << i;
    tlp::DataSet histogram;
    histogram.set("property name", selected[i]);
    settings.set(key.str(), histogram);
  }
  return settings;
}

ParallelCoordinateConfigurationWidget::ParallelCoordinateConfigurationWidget(tlp::Graph *graph,
                                                                             QWidget *parent)
    : StandardTulipViewConfigurationWidget(graph, parent),
      propertiesSelector(addDoublePropertiesSelectionWidgetToWidget(QObject::tr("Properties to visualize"))) {}

// Keys are plain decimal indices, "0", "1" and so on. "selectedProperties" is set even when
// nothing is selected, and is then empty.
tlp::DataSet ParallelCoordinateConfigurationWidget::generateDataSet() const {
  tlp::DataSet properties;
  std::vector<std::string> selected = propertiesSelector->getSelectedProperties();
  for (size_t i = 0; i < selected.size(); ++i) {
    std::ostringstream key;
    key << i;
    properties.set(key.str(), selected[i]);
  }
  tlp::DataSet settings;
  settings.set("selectedProperties", properties);
  return settings;
}

ViewConfigurationWizardPage::ViewConfigurationWizardPage(TulipPluginWizard *wizard, QWidget *parent)
    : PluginWizardPage(wizard, parent), configurationWidget(nullptr) {
  setLayout(new QVBoxLayout());
}

// The old widget is deleted before the new one is stored, so widget must not be the one already
// hosted, and pointers to the old one or its selector become invalid. Adding the new widget to the
// layout makes it a child of the page, which then owns it. Null leaves the page empty.
void ViewConfigurationWizardPage::initPage(ViewConfigurationWidget *widget) {
  if (configurationWidget) {
    layout()->removeWidget(configurationWidget);
    delete configurationWidget;
  }
  configurationWidget = widget;
  if (widget)
    layout()->addWidget(widget);
}

tlp::Graph *ViewConfigurationWizardPage::getResultGraph() const {
  return configurationWidget ? configurationWidget->getGraph() : nullptr;
}

// Settings are generated afresh on each call, so a result fetched earlier doesn't reflect later
// changes of selection.
tlp::DataSet ViewConfigurationWizardPage::getResultDataSet() const {
  return configurationWidget ? configurationWidget->generateDataSet() : tlp::DataSet();
}
