#ifndef DATASETELEMENTSTREEWIDGET_H
#define DATASETELEMENTSTREEWIDGET_H

#include "GraphMemento.h"
#include "TulipTreeWidget.h"

#include <string>

class QAction;
class QMenu;
class QModelIndex;
class DataSetsManager;
class DataSetsGlyphConfigurationStrategy;

namespace tlp {
class BooleanProperty;
}

/**
 * The tree of the document's data sets: one item per data set with an item
 * per node below it.  One data set is current (marked with an arrow), the
 * one the Data Player plays; a double click makes a data set current, or
 * none when it already is.  The context menu selects nodes, shows a data
 * set as heat maps or curves, imports and removes data sets.  Data sets are
 * dragged as ["DataSet", name].
 */
class DataSetElementsTreeWidget : public TulipTreeWidget, public GraphMemento {
  Q_OBJECT

public:
  explicit DataSetElementsTreeWidget(QWidget *parent = nullptr);
  ~DataSetElementsTreeWidget() override;

  void setDataSetManager(DataSetsManager *manager);
  DataSetsManager *getDataSetManager() const {
    return dataSetManager;
  }

  void selectDataset(const std::string &name);
  const std::string &getCurrentDataSetName() const {
    return currentDataSetName;
  }
  void displayDataSetGlyphs(const std::string &name, DataSetsGlyphConfigurationStrategy *strategy);
  void selectMostChangingElements(TulipGraphTreeItem *item, tlp::BooleanProperty *selection);
  void select(const QList<QTreeWidgetItem *> &items, tlp::Graph *graph,
              tlp::BooleanProperty *selection);

  void updateTreeWidget() override;

  void restoreState(tlp::Graph *root, const tlp::DataSet &state) override;
  tlp::DataSet getState() const override;

  // The context menu of an item (null: empty space) and its answer, open to
  // the tests and to whoever builds the menu elsewhere.
  void buildMenu(QTreeWidgetItem *item, QMenu *menu) override;
  void computeContextMenuAction(QTreeWidgetItem *item, QAction *action) override;
  QStringList encodeMimeData(QTreeWidgetItem *item) const override;

  QAction *selectAllElementsAction;
  QAction *selectMostChangingElementsAction;
  QAction *importDataSetAction;
  QAction *removeDataSetAction;
  QAction *removeAllDataSetsAction;
  QMenu *glyphsMenu;
  QAction *restoreGlyphsAction;
  QAction *heatMapsAction;
  QAction *curvesAction;

signals:
  void dataSetSelectionChanged();

public slots:
  void addNewDataset();

private slots:
  void modelIndexDoubleClicked(const QModelIndex &index);

protected:
  QStringList getColumnList() override;
  bool displayNode(tlp::Graph *graph, tlp::node n) override;
  QTreeWidgetItem *createGraphTreeItem(tlp::Graph *parent, tlp::Graph *graph) override;
  QTreeWidgetItem *createNodeTreeItem(tlp::Graph *graph, tlp::node n) override;
  void deleteItems(const QList<QTreeWidgetItem *> &items) override;

private:
  tlp::BooleanProperty *selectionProperty() const;

  DataSetsManager *dataSetManager;
  std::string currentDataSetName;
};

#endif
