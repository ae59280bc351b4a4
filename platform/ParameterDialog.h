#ifndef VV_PARAMETERDIALOG_H
#define VV_PARAMETERDIALOG_H

#include <QDialog>

#include <tulip/DataSet.h>
#include <tulip/WithParameter.h>

#include <functional>
#include <map>
#include <string>

namespace tlp {

class Graph;

// A dialog that edits the values of a plug-in's parameter description list,
// one typed editor per parameter: bool (check box), int / unsigned int /
// long (spin box), double / float (number field), std::string (line edit;
// "file::", "anyfile::" and "dir::" names get a browse button; parameters
// whose name holds "password" are masked), tlp::Color (colour button),
// tlp::Size and tlp::Coord (three number fields), tlp::StringCollection
// (drop-down list) and graph properties (the graph's properties of that type).
// Values of other types are kept as they are.  Output parameters are not
// shown.  Each parameter's help is shown under its field.
class ParameterDialog : public QDialog {
  Q_OBJECT

public:
  // Initial values: `inSet` where it holds a value of the declared type, else
  // the declared default.
  ParameterDialog(const ParameterDescriptionList &parameters, const DataSet *inSet,
                  const QString &title, Graph *graph, QWidget *parent = nullptr);

  // `inSet` (when given) with every shown parameter set from its editor.
  DataSet dataSet() const;
  // The editor of a parameter (null when it is not shown).
  QWidget *editor(const std::string &name) const;

  static bool isPasswordParameter(const std::string &name);

  // How openDataSetDialog runs the dialog: exec() unless a hook is set (tests
  // set one to answer without a human).  Returns the previous hook.
  using ExecHook = std::function<int(ParameterDialog &)>;
  static ExecHook setExecHook(ExecHook hook);
  static int run(ParameterDialog &dialog);

private:
  struct Entry {
    std::string name;
    std::string typeName;
    QWidget *editor;
  };
  QWidget *makeEditor(const ParameterDescription &parameter, const DataSet &values);
  // The editors that take more than a widget: a spin box of the integer
  // type's range, a line (with a browse button for paths), a colour button,
  // the list of the graph's properties of the parameter's property type.
  QWidget *makeIntegerEditor(const std::string &name, const std::string &type,
                             const DataSet &values);
  QWidget *makeTextEditor(const std::string &name, const DataSet &values);
  QWidget *makeColorEditor(const std::string &name, const DataSet &values);
  QWidget *makePropertyEditor(const ParameterDescription &parameter, const DataSet &values);
  bool readEditor(const Entry &entry, DataSet &out) const;

  std::vector<Entry> entries;
  DataSet initial;
  Graph *graph;
};

// Shows the parameter dialog over `inDef` (or over `sysDef` when inDef is
// null), titled `title`, initialised from `inSet`.  On acceptance writes the
// values into `outSet` and returns true; on cancel leaves `outSet` alone and
// returns false.
bool openDataSetDialog(DataSet &outSet, const ParameterDescriptionList *sysDef,
                       const ParameterDescriptionList *inDef, const DataSet *inSet = nullptr,
                       const char *title = nullptr, Graph *graph = nullptr,
                       QWidget *parent = nullptr);

} // namespace tlp

#endif
