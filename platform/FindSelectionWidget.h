#ifndef VV_FINDSELECTIONWIDGET_H
#define VV_FINDSELECTIONWIDGET_H

#include <QDialog>

#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace tlp {

class Graph;

// The search dialog: finds the elements of a graph whose property value
// compares to a given value, and sets, extends, reduces or narrows the
// graph's selection ("viewSelection") with them when the user accepts.
class FindSelectionWidget : public QDialog {
  Q_OBJECT

public:
  enum Mode { SET_SELECTION = 0, ADD_TO_SELECTION, REMOVE_FROM_SELECTION, SELECT_IN_SELECTION };
  enum Elements { NODES = 0, EDGES, NODES_AND_EDGES };
  enum Operator { EQUAL = 0, DIFFERENT, LESS, LESS_OR_EQUAL, GREATER, GREATER_OR_EQUAL, CONTAINS };

  // `currentProperty` is the property proposed first (when the graph has it).
  FindSelectionWidget(Graph *graph, const std::string &currentProperty,
                      QWidget *parent = nullptr);

  std::string propertyName() const;
  void setPropertyName(const std::string &name);
  void setOperator(Operator op);
  void setValue(const QString &value);
  void setMode(Mode mode);
  void setElements(Elements elements);
  void setCaseSensitive(bool sensitive);
  void setRegularExpression(bool regexp);

  // Runs the search and updates the selection; the number of elements found.
  int find();
  // Elements found by the last search (-1 before any).
  int getNbItemsFound() const {
    return found;
  }

public slots:
  void accept() override;

private:
  bool matches(const std::string &text, bool numeric, double number) const;

  Graph *graph;
  QComboBox *properties;
  QComboBox *operators;
  QLineEdit *value;
  QComboBox *modes;
  QComboBox *elements;
  QCheckBox *caseSensitive;
  QCheckBox *regexp;
  QLabel *result;
  int found;
};

} // namespace tlp

#endif
