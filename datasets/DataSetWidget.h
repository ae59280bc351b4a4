#ifndef DATASETWIDGET_H
#define DATASETWIDGET_H

#include "GraphMemento.h"
#include "SimpleAdvancedModeSwicthable.h"
#include "ui_DataSetWidget.h"

#include <QWidget>

class DataSetsManager;

/**
 * The dock's "Data Sets" tab: the tree of the document's data sets, the
 * import button, the local properties of the selected data set and the
 * Data Player, which plays the current data set.
 */
class DataSetWidget : public QWidget,
                      public Ui::DataSetWidget,
                      public SimpleAdvancedModeSwicthable,
                      public GraphMemento {
  Q_OBJECT

public:
  explicit DataSetWidget(QWidget *parent = nullptr);
  ~DataSetWidget() override;

  void setDataSetsManager(DataSetsManager *manager);
  DataSetsManager *getDataSetsManager() const {
    return dataSetManager;
  }

  void restoreState(tlp::Graph *root, const tlp::DataSet &state) override;
  tlp::DataSet getState() const override;

protected:
  void switchToSimpleModeActions() override;
  void switchToAdvancedModeActions() override;

private slots:
  void datasetSelectionChanged();
  void dataSetItemSelectionChanged();

private:
  void updatePropertiesWidgetWithDatasetGraph(tlp::Graph *dataSet);

  DataSetsManager *dataSetManager;
};

#endif
