/*
 * Compares a property's value on a graph's nodes and edges with a wanted value and folds the hits
 * into the boolean property viewSelection. The dialog's controls hold the whole query: the setters
 * write to them, find and matches read them back, so code can run a search without showing the
 * dialog. OK runs find before closing; Cancel leaves the selection alone.
 */
#include "FindSelectionWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <tulip/BooleanProperty.h>
#include <tulip/Graph.h>
#include <tulip/NumericProperty.h>
#include <tulip/PropertyInterface.h>

namespace tlp {

FindSelectionWidget::FindSelectionWidget(Graph *graph, const std::string &currentProperty,
                                         QWidget *parent)
    : QDialog(parent), graph(graph), properties(new QComboBox(this)),
      operators(new QComboBox(this)), value(new QLineEdit(this)), modes(new QComboBox(this)),
      elements(new QComboBox(this)), caseSensitive(new QCheckBox(tr("Case sensitive"), this)),
      regexp(new QCheckBox(tr("Regular expression"), this)), result(new QLabel(this)),
      found(-1) {
  setWindowTitle(tr("Find elements"));
  if (graph)
    for (const std::string &name : graph->getProperties())
      properties->addItem(QString::fromStdString(name));
  int proposed = properties->findText(QString::fromStdString(currentProperty));
  if (proposed >= 0)
    properties->setCurrentIndex(proposed);
  // The entries must stay in the order of the Operator enum, because setOperator and matches cast
  // between enum value and index: CONTAINS is 6, the last entry. The same holds for modes with
  // Mode and elements with Elements.
  operators->addItems({"=", "!=", "<", "<=", ">", ">=", tr("contains")});
  modes->addItems({tr("Set selection"), tr("Add to selection"), tr("Remove from selection"),
                   tr("Select in selection")});
  elements->addItems({tr("Nodes"), tr("Edges"), tr("Nodes and edges")});
  caseSensitive->setChecked(false);

  auto *form = new QFormLayout();
  form->addRow(tr("Property"), properties);
  form->addRow(tr("Operator"), operators);
  form->addRow(tr("Value"), value);
  form->addRow(QString(), caseSensitive);
  form->addRow(QString(), regexp);
  form->addRow(tr("Elements"), elements);
  form->addRow(tr("Selection"), modes);
  auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &FindSelectionWidget::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(result);
  layout->addWidget(buttons);
  value->setFocus();
}

std::string FindSelectionWidget::propertyName() const {
  return properties->currentText().toStdString();
}

void FindSelectionWidget::setPropertyName(const std::string &name) {
  int index = properties->findText(QString::fromStdString(name));
  if (index >= 0)
    properties->setCurrentIndex(index);
}

void FindSelectionWidget::setOperator(Operator op) {
  operators->setCurrentIndex(int(op));
}

void FindSelectionWidget::setValue(const QString &text) {
  value->setText(text);
}

void FindSelectionWidget::setMode(Mode mode) {
  modes->setCurrentIndex(int(mode));
}

void FindSelectionWidget::setElements(Elements which) {
  elements->setCurrentIndex(int(which));
}

void FindSelectionWidget::setCaseSensitive(bool sensitive) {
  caseSensitive->setChecked(sensitive);
}

void FindSelectionWidget::setRegularExpression(bool on) {
  regexp->setChecked(on);
}

bool FindSelectionWidget::matches(const std::string &text, bool numeric, double number) const {
  QString element = QString::fromStdString(text);
  QString wanted = value->text();
  Qt::CaseSensitivity cs = caseSensitive->isChecked() ? Qt::CaseSensitive : Qt::CaseInsensitive;
  Operator op = Operator(operators->currentIndex());
  bool wantedIsNumber = false;
  double wantedNumber = wanted.toDouble(&wantedIsNumber);
  // The ordering operators ignore the regular expression box. For = and != the pattern must cover
  // the whole text: with the group, a|b becomes ^(?:a|b)$ and rejects ab, which ^a|b$ would
  // accept. An invalid pattern hits nothing, so != then holds.
  if (regexp->isChecked() && (op == EQUAL || op == DIFFERENT || op == CONTAINS)) {
    QRegularExpression expression(
        op == CONTAINS ? wanted : "^(?:" + wanted + ")$",
        cs == Qt::CaseSensitive ? QRegularExpression::NoPatternOption
                                : QRegularExpression::CaseInsensitiveOption);
    bool hit = expression.isValid() && expression.match(element).hasMatch();
    return op == DIFFERENT ? !hit : hit;
  }
  int order;
  // The comparison is numeric only when both sides are numbers: 10 against 9 gives order 1,
  // whereas as text 10 sorts before 9 and the order is negative.
  if (numeric && wantedIsNumber)
    order = number < wantedNumber ? -1 : (number > wantedNumber ? 1 : 0);
  else
    order = QString::compare(element, wanted, cs);
  switch (op) {
  case EQUAL:
    return order == 0;
  case DIFFERENT:
    return order != 0;
  case LESS:
    return order < 0;
  case LESS_OR_EQUAL:
    return order <= 0;
  case GREATER:
    return order > 0;
  case GREATER_OR_EQUAL:
    return order >= 0;
  case CONTAINS:
    // Works on the text even for numeric properties, so 1 is found in 210; an empty value is
    // contained in any text.
    return element.contains(wanted, cs);
  }
  return false;
}

int FindSelectionWidget::find() {
  // Reset before the early returns, which therefore report 0 and leave the selection and the label
  // as they were.
  found = 0;
  if (!graph || properties->currentText().isEmpty())
    return found;
  std::string name = propertyName();
  // The list was filled when the dialog was built, so the property may have gone since.
  if (!graph->existProperty(name))
    return found;
  PropertyInterface *property = graph->getProperty(name);
  auto *numeric = dynamic_cast<NumericProperty *>(property);
  BooleanProperty *selection = graph->getProperty<BooleanProperty>("viewSelection");
  if (!selection)
    return found;
  Mode mode = Mode(modes->currentIndex());
  Elements which = Elements(elements->currentIndex());

  // Gives the new selection state of one element. For a hit not yet selected, set and add give
  // true, remove and select-in give false.
  auto update = [&](bool hit, bool selected) {
    switch (mode) {
    case SET_SELECTION:
      return hit;
    case ADD_TO_SELECTION:
      return selected || hit;
    case REMOVE_FROM_SELECTION:
      return selected && !hit;
    case SELECT_IN_SELECTION:
      return selected && hit;
    }
    return selected;
  };

  // Notifications are held until unholdObservers, so that observers get the changes as one batch;
  // a return between the two would leave them held.
  Observable::holdObservers();
  if (which != EDGES) {
    for (node n : graph->nodes()) {
      // The match is taken before the element's own selection is written, so a search on
      // viewSelection itself still reads the old value.
      bool hit = matches(property->getNodeStringValue(n), numeric != nullptr,
                         numeric ? numeric->getNodeDoubleValue(n) : 0);
      found += hit ? 1 : 0;
      selection->setNodeValue(n, update(hit, selection->getNodeValue(n)));
    }
  } else if (mode == SET_SELECTION) {
    // Setting replaces the whole selection, so nodes selected earlier are cleared although only
    // edges are searched; the other modes leave them as they are.
    for (node n : graph->nodes())
      selection->setNodeValue(n, false);
  }
  if (which != NODES) {
    for (edge e : graph->edges()) {
      bool hit = matches(property->getEdgeStringValue(e), numeric != nullptr,
                         numeric ? numeric->getEdgeDoubleValue(e) : 0);
      found += hit ? 1 : 0;
      selection->setEdgeValue(e, update(hit, selection->getEdgeValue(e)));
    }
  } else if (mode == SET_SELECTION) {
    for (edge e : graph->edges())
      selection->setEdgeValue(e, false);
  }
  Observable::unholdObservers();
  result->setText(tr("%n element(s) found", nullptr, found));
  return found;
}

void FindSelectionWidget::accept() {
  find();
  QDialog::accept();
}

} // namespace tlp
