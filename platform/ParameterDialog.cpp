/*
 * Builds a form with a field for each parameter that is not output-only and turns the fields back
 * into a DataSet. The constructor takes each starting value from the caller's set or from the
 * defaults, makeEditor chooses a widget by type name, and name, type and widget are kept as an
 * entry. Later dataSet() walks the entries and readEditor casts each widget by the same type name,
 * so both must agree on the widget of a type. Property parameters go through one table of kinds in
 * both directions. openDataSetDialog runs this whole path.
 */
#include "ParameterDialog.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <tulip/BooleanProperty.h>
#include <tulip/ColorProperty.h>
#include <tulip/DoubleProperty.h>
#include <tulip/Graph.h>
#include <tulip/GraphProperty.h>
#include <tulip/IntegerProperty.h>
#include <tulip/LayoutProperty.h>
#include <tulip/NumericProperty.h>
#include <tulip/SizeProperty.h>
#include <tulip/StringCollection.h>
#include <tulip/StringProperty.h>

#include <climits>
#include <typeinfo>

namespace tlp {

namespace {

// Compares the stored type name with T's before reading, so a missing entry or one of another type
// gives false and leaves value as the caller set it.
template <typename T>
bool typedValue(const DataSet &ds, const std::string &name, T &value) {
  if (!ds.exists(name) || ds.getTypeName(name) != typeid(T).name())
    return false;
  return ds.get<T>(name, value);
}

// One kind of graph property a parameter may name.
struct PropertyKind {
  std::string typeName;
  std::function<bool(PropertyInterface *)> accepts;
  std::function<void(DataSet &, const std::string &, PropertyInterface *)> store;
  std::function<PropertyInterface *(const DataSet &, const std::string &)> read;
};

// The lambdas remember P once the type is erased, so one table serves concrete and base classes:
// the NumericProperty kind accepts a DoubleProperty as well as an IntegerProperty, since both
// derive from it.
template <typename P>
PropertyKind propertyKind() {
  PropertyKind kind;
  kind.typeName = typeid(P *).name();
  kind.accepts = [](PropertyInterface *p) { return dynamic_cast<P *>(p) != nullptr; };
  kind.store = [](DataSet &ds, const std::string &name, PropertyInterface *p) {
    // Stored as P * and not as PropertyInterface *, because read accepts only the exact type name.
    // A null p becomes a null P *.
    ds.set<P *>(name, dynamic_cast<P *>(p));
  };
  kind.read = [](const DataSet &ds, const std::string &name) -> PropertyInterface * {
    P *p = nullptr;
    typedValue<P *>(ds, name, p);
    return p;
  };
  return kind;
}

const std::vector<PropertyKind> &propertyKinds() {
  static const std::vector<PropertyKind> kinds = {
      propertyKind<BooleanProperty>(), propertyKind<DoubleProperty>(),
      propertyKind<IntegerProperty>(), propertyKind<LayoutProperty>(),
      propertyKind<SizeProperty>(),    propertyKind<ColorProperty>(),
      propertyKind<StringProperty>(),  propertyKind<GraphProperty>(),
      propertyKind<NumericProperty>(), propertyKind<PropertyInterface>()};
  return kinds;
}

// Matches the exact type name, so the order of the table does not matter. Null tells makeEditor
// and readEditor that the type is no property; other results stay valid because the table is a
// constant static.
const PropertyKind *propertyKindOf(const std::string &typeName) {
  for (const PropertyKind &kind : propertyKinds())
    if (kind.typeName == typeName)
      return &kind;
  return nullptr;
}

void showColor(QPushButton *button, const QColor &color) {
  // This dynamic property holds the button's value: the click handler and readEditor take the
  // color from it, while text and style only show it.
  button->setProperty("vvColor", color);
  button->setText(color.name(QColor::HexArgb));
  // The background leaves out alpha. The text color follows the HSV value, the largest of red,
  // green and blue: (100, 50, 0) has 100, below 128, and gets white text; pure blue has 255 and
  // gets black.
  button->setStyleSheet(QString("background-color: %1; color: %2")
                            .arg(color.name())
                            .arg(color.value() < 128 ? "white" : "black"));
}

QDoubleSpinBox *numberField(QWidget *parent, double value) {
  auto *box = new QDoubleSpinBox(parent);
  // Range and decimals must come before the value: QDoubleSpinBox starts with 0 to 99.99 and two
  // decimals, so 250.125 would be cut to 99.99.
  box->setRange(-1e15, 1e15);
  box->setDecimals(6);
  box->setValue(value);
  return box;
}

QWidget *tripleEditor(QWidget *parent, const Vec3f &value) {
  auto *box = new QWidget(parent);
  auto *layout = new QHBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  for (int i = 0; i < 3; ++i) {
    QDoubleSpinBox *field = numberField(box, value[i]);
    // readTriple finds the fields by these names and uses them without a null test, so names and
    // count must stay the same in both.
    field->setObjectName(QString("component%1").arg(i));
    layout->addWidget(field);
  }
  return box;
}

Vec3f readTriple(QWidget *editor) {
  Vec3f v;
  for (int i = 0; i < 3; ++i)
    v[i] = float(editor->findChild<QDoubleSpinBox *>(QString("component%1").arg(i))->value());
  return v;
}

// The description of a parameter's help: the text Tulip's help page gives
// it (its "help" paragraph), else the help as it is.
QString visibleHelp(const std::string &help) {
  const QString text = QString::fromStdString(help);
  const QString start = QStringLiteral("<p class=\"help\">");
  const int from = text.indexOf(start);
  if (from < 0)
    return text.trimmed();
  // Taking the last closing tag keeps inner paragraphs whole. With the 16-character opening tag at
  // 0 and the closing one at 20, begin is 16 and four characters are taken; without a closing tag,
  // to is -1 and the rest is taken.
  const int to = text.lastIndexOf(QStringLiteral("</p>"));
  const int begin = from + start.size();
  return (to > begin ? text.mid(begin, to - begin) : text.mid(begin)).trimmed();
}

ParameterDialog::ExecHook &execHook() {
  static ParameterDialog::ExecHook hook;
  return hook;
}

} // namespace

bool ParameterDialog::isPasswordParameter(const std::string &name) {
  return QString::fromStdString(name).contains("password", Qt::CaseInsensitive);
}

ParameterDialog::ParameterDialog(const ParameterDescriptionList &parameters, const DataSet *inSet,
                                 const QString &title, Graph *graph, QWidget *parent)
    : QDialog(parent), graph(graph) {
  setWindowTitle(title);
  // The dialog works on a copy, which is also what dataSet() starts from; without inSet it stays
  // empty.
  if (inSet)
    initial = *inSet;
  DataSet defaults;
  parameters.buildDefaultDataSet(defaults, graph);

  auto *form = new QFormLayout();
  for (const ParameterDescription &parameter : parameters.getParameters()) {
    if (parameter.getDirection() == OUT_PARAM)
      continue;
    const std::string &name = parameter.getName();
    // The caller's value counts only when its type name equals the parameter's, because makeEditor
    // reads with that type: an int stored for a double parameter is passed over and the default
    // shown.
    const DataSet &source =
        (initial.exists(name) && initial.getTypeName(name) == parameter.getTypeName()) ? initial
                                                                                        : defaults;
    QWidget *editorWidget = makeEditor(parameter, source);
    editorWidget->setObjectName(QString::fromStdString(name));
    editorWidget->setToolTip(QString::fromStdString(parameter.getHelp()));
    QString label = QString::fromStdString(name);
    // Only the label loses its prefix; the object name and the entry keep the full name, which is
    // the key in the DataSet.
    for (const char *prefix : {"file::", "anyfile::", "dir::"})
      if (label.startsWith(prefix))
        label = label.mid(int(strlen(prefix)));
    form->addRow(label, editorWidget);
    // What the parameter asks for, in view under its field (the tool tip
    // alone is easily missed).
    const QString help = visibleHelp(parameter.getHelp());
    if (!help.isEmpty()) {
      auto *text = new QLabel(help, this);
      text->setObjectName(QString::fromStdString(name) + ":help");
      text->setTextFormat(Qt::RichText);
      text->setWordWrap(true);
      text->setMinimumWidth(420);
      form->addRow(text);
    }
    entries.push_back(Entry{name, parameter.getTypeName(), editorWidget});
  }

  auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto *layout = new QVBoxLayout(this);
  if (entries.empty())
    layout->addWidget(new QLabel(tr("No parameter to set."), this));
  layout->addLayout(form);
  layout->addWidget(buttons);
}

// The local values (false, 0, an empty string) stay when values has no entry of that name. The
// dialog is the parent of the widgets and deletes them. A new type needs a branch here and a
// matching one in readEditor.
QWidget *ParameterDialog::makeEditor(const ParameterDescription &parameter,
                                     const DataSet &values) {
  const std::string &name = parameter.getName();
  const std::string &type = parameter.getTypeName();

  if (type == typeid(bool).name()) {
    auto *box = new QCheckBox(this);
    bool value = false;
    values.get<bool>(name, value);
    box->setChecked(value);
    return box;
  }
  if (type == typeid(int).name() || type == typeid(unsigned int).name() ||
      type == typeid(long).name())
    return makeIntegerEditor(name, type, values);
  if (type == typeid(double).name() || type == typeid(float).name()) {
    double value = 0;
    if (type == typeid(double).name()) {
      values.get<double>(name, value);
    } else {
      float f = 0;
      values.get<float>(name, f);
      value = f;
    }
    return numberField(this, value);
  }
  if (type == typeid(std::string).name())
    return makeTextEditor(name, values);
  if (type == typeid(Color).name())
    return makeColorEditor(name, values);
  if (type == typeid(Size).name()) {
    Size value;
    values.get<Size>(name, value);
    return tripleEditor(this, value);
  }
  if (type == typeid(Coord).name()) {
    Coord value;
    values.get<Coord>(name, value);
    return tripleEditor(this, value);
  }
  if (type == typeid(StringCollection).name()) {
    StringCollection value;
    values.get<StringCollection>(name, value);
    auto *box = new QComboBox(this);
    for (size_t i = 0; i < value.size(); ++i)
      box->addItem(QString::fromStdString(value.at(i)));
    box->setCurrentIndex(value.getCurrent());
    return box;
  }
  if (propertyKindOf(type))
    return makePropertyEditor(parameter, values);
  // readEditor returns false for such a type, so dataSet() keeps what initial holds under the
  // name.
  auto *label = new QLabel(tr("(kept as it is)"), this);
  label->setEnabled(false);
  return label;
}

QWidget *ParameterDialog::makeIntegerEditor(const std::string &name, const std::string &type,
                                            const DataSet &values) {
  auto *box = new QSpinBox(this);
  if (type == typeid(unsigned int).name()) {
    box->setRange(0, INT_MAX);
    unsigned int value = 0;
    values.get<unsigned int>(name, value);
    // The cap is applied while the value is still unsigned, since a direct cast to int could turn
    // negative: 3000000000 becomes 2147483647.
    box->setValue(int(std::min<unsigned int>(value, INT_MAX)));
    return box;
  }
  box->setRange(INT_MIN, INT_MAX);
  if (type == typeid(int).name()) {
    int value = 0;
    values.get<int>(name, value);
    box->setValue(value);
  } else {
    long value = 0;
    values.get<long>(name, value);
    box->setValue(int(value));
  }
  return box;
}

QWidget *ParameterDialog::makeTextEditor(const std::string &name, const DataSet &values) {
  std::string value;
  values.get<std::string>(name, value);
  auto *edit = new QLineEdit(QString::fromStdString(value), this);
  if (isPasswordParameter(name))
    edit->setEchoMode(QLineEdit::Password);
  QString qname = QString::fromStdString(name);
  // The prefix picks the browse dialog: an existing file, a file that need not exist yet, or a
  // folder. Only the start of the name is tested, so "anyfile::x" does not count as "file::".
  bool file = qname.startsWith("file::"), anyFile = qname.startsWith("anyfile::"),
       dir = qname.startsWith("dir::");
  if (!file && !anyFile && !dir)
    return edit;
  // A path: the line and a button that browses for it.
  auto *box = new QWidget(this);
  auto *layout = new QHBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  // The constructor names the returned box after the parameter, so the line inside needs a fixed
  // name by which readEditor can find it.
  edit->setParent(box);
  edit->setObjectName("path");
  auto *browse = new QPushButton("...", box);
  layout->addWidget(edit);
  layout->addWidget(browse);
  connect(browse, &QPushButton::clicked, box, [edit, file, dir, box]() {
    QString chosen = dir ? QFileDialog::getExistingDirectory(box, QString(), edit->text())
                     : file ? QFileDialog::getOpenFileName(box, QString(), edit->text())
                            : QFileDialog::getSaveFileName(box, QString(), edit->text());
    if (!chosen.isEmpty())
      edit->setText(chosen);
  });
  return box;
}

QWidget *ParameterDialog::makeColorEditor(const std::string &name, const DataSet &values) {
  Color value;
  values.get<Color>(name, value);
  auto *button = new QPushButton(this);
  showColor(button, QColor(value.getR(), value.getG(), value.getB(), value.getA()));
  connect(button, &QPushButton::clicked, button, [button]() {
    QColor chosen = QColorDialog::getColor(button->property("vvColor").value<QColor>(), button,
                                           tr("Choose a color"), QColorDialog::ShowAlphaChannel);
    // A cancelled color dialog returns an invalid color, and the button keeps its old one.
    if (chosen.isValid())
      showColor(button, chosen);
  });
  return button;
}

QWidget *ParameterDialog::makePropertyEditor(const ParameterDescription &parameter,
                                             const DataSet &values) {
  // Dereferenced without a test: makeEditor calls this only after propertyKindOf has found the
  // type.
  const PropertyKind &kind = *propertyKindOf(parameter.getTypeName());
  auto *box = new QComboBox(this);
  // The blank item stands for no property and is read back as null. A mandatory parameter has
  // none, so when nothing matches current, the first accepted property is selected.
  if (!parameter.isMandatory())
    box->addItem(QString());
  PropertyInterface *current = kind.read(values, parameter.getName());
  // Tulip's defaults leave property parameters out: the default value is
  // the name of the property to propose.
  const std::string &proposed = parameter.getDefaultValue();
  // A property already in values comes first. The proposed one must exist and be of the right
  // kind: a default naming a layout property is ignored for a BooleanProperty parameter.
  if (!current && graph && !proposed.empty() && graph->existProperty(proposed) &&
      kind.accepts(graph->getProperty(proposed)))
    current = graph->getProperty(proposed);
  if (graph) {
    for (const std::string &propertyName : graph->getProperties()) {
      PropertyInterface *property = graph->getProperty(propertyName);
      if (!kind.accepts(property))
        continue;
      box->addItem(QString::fromStdString(propertyName));
      if (property == current)
        box->setCurrentIndex(box->count() - 1);
    }
  }
  // The box is empty only for a mandatory parameter without a graph or an accepted property;
  // readEditor then stores null.
  box->setEnabled(box->count() > 0);
  return box;
}

// The static_casts are unchecked and rely on makeEditor having built the widget for the same type
// name. False means that out was left unchanged.
bool ParameterDialog::readEditor(const Entry &entry, DataSet &out) const {
  const std::string &name = entry.name;
  const std::string &type = entry.typeName;
  QWidget *editorWidget = entry.editor;

  if (type == typeid(bool).name()) {
    out.set<bool>(name, static_cast<QCheckBox *>(editorWidget)->isChecked());
  } else if (type == typeid(int).name()) {
    out.set<int>(name, static_cast<QSpinBox *>(editorWidget)->value());
  } else if (type == typeid(unsigned int).name()) {
    out.set<unsigned int>(name, unsigned(static_cast<QSpinBox *>(editorWidget)->value()));
  } else if (type == typeid(long).name()) {
    out.set<long>(name, long(static_cast<QSpinBox *>(editorWidget)->value()));
  } else if (type == typeid(double).name()) {
    out.set<double>(name, static_cast<QDoubleSpinBox *>(editorWidget)->value());
  } else if (type == typeid(float).name()) {
    out.set<float>(name, float(static_cast<QDoubleSpinBox *>(editorWidget)->value()));
  } else if (type == typeid(std::string).name()) {
    // A plain text editor is the line itself; for a path the widget is a box, the cast gives null
    // and the line is looked up inside it.
    QLineEdit *edit = qobject_cast<QLineEdit *>(editorWidget);
    if (!edit)
      edit = editorWidget->findChild<QLineEdit *>("path");
    out.set<std::string>(name, edit->text().toStdString());
  } else if (type == typeid(Color).name()) {
    QColor c = editorWidget->property("vvColor").value<QColor>();
    out.set<Color>(name, Color(c.red(), c.green(), c.blue(), c.alpha()));
  } else if (type == typeid(Size).name()) {
    out.set<Size>(name, Size(readTriple(editorWidget)));
  } else if (type == typeid(Coord).name()) {
    out.set<Coord>(name, Coord(readTriple(editorWidget)));
  } else if (type == typeid(StringCollection).name()) {
    auto *box = static_cast<QComboBox *>(editorWidget);
    std::vector<std::string> items;
    for (int i = 0; i < box->count(); ++i)
      items.push_back(box->itemText(i).toStdString());
    // A box without items has current index -1, which is raised to 0.
    out.set<StringCollection>(name, StringCollection(items, std::max(box->currentIndex(), 0)));
  } else if (const PropertyKind *kind = propertyKindOf(type)) {
    auto *box = static_cast<QComboBox *>(editorWidget);
    std::string propertyName = box->currentText().toStdString();
    // The name is looked up again here, so a property removed from the graph while the dialog was
    // open gives null and not a dangling pointer.
    PropertyInterface *property =
        (graph && !propertyName.empty() && graph->existProperty(propertyName))
            ? graph->getProperty(propertyName)
            : nullptr;
    kind->store(out, name, property);
  } else {
    return false;
  }
  return true;
}

DataSet ParameterDialog::dataSet() const {
  // Starting from initial keeps entries that have no field, such as output-only parameters or
  // names the list does not contain. A false from readEditor needs no handling, as the old value
  // is already in place.
  DataSet out = initial;
  for (const Entry &entry : entries)
    readEditor(entry, out);
  return out;
}

// Null for an unknown name or an output-only parameter. For a path parameter this is the box
// around the line and its button.
QWidget *ParameterDialog::editor(const std::string &name) const {
  for (const Entry &entry : entries)
    if (entry.name == name)
      return entry.editor;
  return nullptr;
}

// Returns the replaced hook so that a caller can put it back; with an empty hook, run shows the
// dialog again.
ParameterDialog::ExecHook ParameterDialog::setExecHook(ExecHook hook) {
  ExecHook previous = execHook();
  execHook() = hook;
  return previous;
}

int ParameterDialog::run(ParameterDialog &dialog) {
  // The hook stands in for exec(): its result is taken as the dialog code, so openDataSetDialog
  // goes on only when it returns QDialog::Accepted.
  if (execHook())
    return execHook()(dialog);
  return dialog.exec();
}

bool openDataSetDialog(DataSet &outSet, const ParameterDescriptionList *sysDef,
                       const ParameterDescriptionList *inDef, const DataSet *inSet,
                       const char *title, Graph *graph, QWidget *parent) {
  // inDef replaces sysDef as a whole; the two are not merged. When both are null, the empty list
  // gives a dialog without fields.
  const ParameterDescriptionList *parameters = inDef ? inDef : sysDef;
  ParameterDescriptionList none;
  ParameterDialog dialog(parameters ? *parameters : none, inSet,
                         title ? QString::fromUtf8(title) : QObject::tr("Parameters"), graph,
                         parent);
  if (ParameterDialog::run(dialog) != QDialog::Accepted)
    return false;
  // Reached only on acceptance, so outSet is unchanged after "Cancel". The dialog copied inSet
  // when it was built, so both may be the same object.
  outSet = dialog.dataSet();
  return true;
}

} // namespace tlp
