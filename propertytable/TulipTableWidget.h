#ifndef TLPINT_TULIPTABLEWIDGET_H
#define TLPINT_TULIPTABLEWIDGET_H

#include <QColor>
#include <QTableWidget>
#include <string>

#include <tulip/Edge.h>
#include <tulip/Node.h>

namespace tlp {
class PropertyInterface;
}

namespace tlpInt {

class TulipTableWidgetItem;

// A table whose cells are typed views of Tulip property values: the cell
// class is chosen from the property's name and, failing that, its class.
// The four item hooks are virtual so that subclasses can change the cells.
class TulipTableWidget : public QTableWidget {
  Q_OBJECT
  Q_PROPERTY(QColor backColor1 READ getBackColor1 WRITE setBackColor1 RESET resetBackColor1)
  Q_PROPERTY(QColor backColor2 READ getBackColor2 WRITE setBackColor2 RESET resetBackColor2)
  Q_PROPERTY(bool updateColumnTitle READ getUpdateColumnTitle WRITE setUpdateColumnTitle)

public:
  explicit TulipTableWidget(QWidget *parent = nullptr, const char *name = nullptr);

  QColor getBackColor1() const {
    return backColor1;
  }
  QColor getBackColor2() const {
    return backColor2;
  }
  bool getUpdateColumnTitle() const {
    return updateColumnTitle;
  }
  // backColor1 for odd rows, backColor2 for even rows.
  QColor backgroundColor(int row) const;

  // The typed cell of a node's (an edge's) value of property; the caller
  // owns it.  property must not be null.
  virtual TulipTableWidgetItem *createTulipWidgetItemForNode(const tlp::PropertyInterface *property,
                                                              std::string name,
                                                              const tlp::node &n);
  virtual TulipTableWidgetItem *createTulipWidgetItemForEdge(const tlp::PropertyInterface *property,
                                                              std::string name,
                                                              const tlp::edge &e);
  // Places that cell at (row, column); with updateColumnTitle the column's
  // header then shows the property's name.
  virtual void setTulipNodeItem(const tlp::PropertyInterface *property, std::string name,
                                const tlp::node &n, int row, int column);
  virtual void setTulipEdgeItem(const tlp::PropertyInterface *property, std::string name,
                                const tlp::edge &e, int row, int column);

public slots:
  void setBackColor1(QColor color);
  void resetBackColor1();
  void setBackColor2(QColor color);
  void resetBackColor2();
  void setUpdateColumnTitle(bool update);

private:
  void setColumnTitle(int column, const std::string &name);

  QColor backColor1;
  QColor backColor2;
  bool updateColumnTitle;
};

} // namespace tlpInt

#endif
