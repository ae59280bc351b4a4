/*
 * Supplies the data-set tests with a small in-memory graph, with text and CSV files in a temporary
 * folder, and with a scripted answer to the parameter dialog. writeCsv composes its text and
 * leaves the writing to writeText, whose returned path can be passed to answerParameterDialog. The
 * dialog hook has to be installed before the dialog runs.
 */
#include "DataSetsTestSupport.h"

#include "ParameterDialog.h"
#include "TestSupport.h"

#include <tulip/BooleanProperty.h>
#include <tulip/Graph.h>
#include <tulip/IntegerProperty.h>
#include <tulip/StringProperty.h>

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>

namespace dstest {

Document makeDocument(unsigned int count) {
  Document document;
  document.root.reset(tlp::newGraph());
  tlp::Graph *root = document.root.get();
  tlp::StringProperty *ids = root->getLocalProperty<tlp::StringProperty>("id");
  tlp::StringProperty *names = root->getLocalProperty<tlp::StringProperty>("name");
  tlp::BooleanProperty *reactions = root->getLocalProperty<tlp::BooleanProperty>("reaction");
  tlp::IntegerProperty *shapes = root->getLocalProperty<tlp::IntegerProperty>("viewShape");
  for (unsigned int i = 0; i < count; ++i) {
    tlp::node n = root->addNode();
    ids->setNodeValue(n, "C" + std::to_string(i));
    names->setNodeValue(n, "compound " + std::to_string(i));
    reactions->setNodeValue(n, i % 2 == 1);
    shapes->setNodeValue(n, 100 + i);
  }
  root->addSubGraph("elements");
  // The sub-graph belongs to root, so dataSets is valid as long as the Document that holds root.
  document.dataSets = root->addSubGraph("DataSets");
  return document;
}

QString writeText(const QString &fileName, const QByteArray &text) {
  const QString path = QDir(vvtest::tempDir()).filePath(fileName);
  QFile file(path);
  file.open(QIODevice::WriteOnly | QIODevice::Truncate);
  file.write(text);
  // The QFile destructor closes and flushes on return, so the caller can read the file at once.
  return path;
}

QString writeCsv(const QString &fileName, const std::vector<std::string> &timePoints,
                 const std::vector<std::string> &ids,
                 const std::function<double(int, int)> &value) {
  QByteArray text = "id";
  for (const std::string &name : timePoints)
    text += "," + QByteArray::fromStdString(name);
  text += "\n";
  for (size_t row = 0; row < ids.size(); ++row) {
    text += QByteArray::fromStdString(ids[row]);
    // Seventeen significant digits are enough for a double to be read back unchanged.
    for (size_t column = 0; column < timePoints.size(); ++column)
      text += "," + QByteArray::number(value(row, column), 'g', 17);
    text += "\n";
  }
  return writeText(fileName, text);
}

std::vector<std::string> timePointNames(int count) {
  std::vector<std::string> names;
  for (int i = 1; i <= count; ++i)
    names.push_back("t" + std::to_string(i));
  return names;
}

void answerParameterDialog(const QString &path) {
  // path is copied into the hook, which runs after this call has returned.
  tlp::ParameterDialog::setExecHook([path](tlp::ParameterDialog &dialog) {
    if (path.isEmpty())
      return int(QDialog::Rejected);
    QWidget *editor = dialog.editor("file::filename");
    // The editor may be the line edit itself or a widget that contains one named path.
    QLineEdit *edit = qobject_cast<QLineEdit *>(editor);
    if (edit == nullptr && editor != nullptr)
      edit = editor->findChild<QLineEdit *>("path");
    if (edit == nullptr)
      return int(QDialog::Rejected);
    edit->setText(path);
    return int(QDialog::Accepted);
  });
}

} // namespace dstest
