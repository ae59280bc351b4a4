#ifndef VIEWCONFIGURATIONWIZARDPAGE_H
#define VIEWCONFIGURATIONWIZARDPAGE_H

#include <string>
#include <vector>

#include <QString>
#include <QWidget>

#include <tulip/DataSet.h>

#include "PluginWizardPage.h"

namespace tlp {
class Graph;
class GraphPropertiesSelectionWidget;
} // namespace tlp

// Configures one view on a graph; its result is the view's settings.
class ViewConfigurationWidget : public QWidget {
public:
  ViewConfigurationWidget(tlp::Graph *graph, QWidget *parent = nullptr);

  tlp::Graph *getGraph() const {
    return graph;
  }
  virtual tlp::DataSet generateDataSet() const = 0;

private:
  tlp::Graph *graph;
};

// A configuration widget made of property selectors laid out one under the
// other.
class StandardTulipViewConfigurationWidget : public ViewConfigurationWidget {
public:
  StandardTulipViewConfigurationWidget(tlp::Graph *graph, QWidget *parent = nullptr);

protected:
  // A selector over the graph's properties of the given types, every offered
  // property selected; includeViewProperties also offers the "view..." ones.
  tlp::GraphPropertiesSelectionWidget *
  createPropertiesSelectionWidget(const std::vector<std::string> &propertyTypes,
                                  bool includeViewProperties);
  // A titled selector of the graph's "double" properties, appended to the
  // widget's layout.
  tlp::GraphPropertiesSelectionWidget *addDoublePropertiesSelectionWidgetToWidget(const QString &title);

  tlp::Graph *standardGraph;
};

// "Table view": "data" > "displayedProperties", each selected name and ";",
// then "name;".
class TableViewConfigurationWidget : public StandardTulipViewConfigurationWidget {
public:
  TableViewConfigurationWidget(tlp::Graph *graph, QWidget *parent = nullptr);
  tlp::DataSet generateDataSet() const override;
  tlp::GraphPropertiesSelectionWidget *getPropertiesSelector() const {
    return propertiesSelector;
  }

private:
  tlp::GraphPropertiesSelectionWidget *propertiesSelector;
};

// "Histogram view": "histo<i>" > "property name" for the i-th selected name.
class HistogramViewConfigurationWidget : public StandardTulipViewConfigurationWidget {
public:
  HistogramViewConfigurationWidget(tlp::Graph *graph, QWidget *parent = nullptr);
  tlp::DataSet generateDataSet() const override;
  tlp::GraphPropertiesSelectionWidget *getPropertiesSelector() const {
    return propertiesSelector;
  }

private:
  tlp::GraphPropertiesSelectionWidget *propertiesSelector;
};

// "Parallel Coordinates view": "selectedProperties" > "<i>" the i-th
// selected name.
class ParallelCoordinateConfigurationWidget : public StandardTulipViewConfigurationWidget {
public:
  ParallelCoordinateConfigurationWidget(tlp::Graph *graph, QWidget *parent = nullptr);
  tlp::DataSet generateDataSet() const override;
  tlp::GraphPropertiesSelectionWidget *getPropertiesSelector() const {
    return propertiesSelector;
  }

private:
  tlp::GraphPropertiesSelectionWidget *propertiesSelector;
};

// The configuration page of the data-set view wizard: hosts the
// configuration widget of the chosen view.  The view shows the widget's
// graph.  Without a widget the page gives no graph and empty settings.
class ViewConfigurationWizardPage : public PluginWizardPage {
public:
  ViewConfigurationWizardPage(TulipPluginWizard *wizard, QWidget *parent = nullptr);

  tlp::Graph *getResultGraph() const override;
  tlp::DataSet getResultDataSet() const override;
  // Replaces (and deletes) the hosted widget.
  virtual void initPage(ViewConfigurationWidget *widget);

  ViewConfigurationWidget *getConfigurationWidget() const {
    return configurationWidget;
  }

private:
  ViewConfigurationWidget *configurationWidget;
};

#endif
