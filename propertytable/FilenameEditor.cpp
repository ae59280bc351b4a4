/*
 * Combines a text field with a file dialog. The line edit holds the file name itself: typing,
 * setFileName() and the dialog all end there, and its textChanged signal goes out as
 * fileNameChanged. Typed names are kept as they are, while a picked one is first made relative to
 * the working directory.
 */
#include "FilenameEditor.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace tlpInt {

FilenameEditor::FilenameEditor(QWidget *parent) : QWidget(parent) {
  QHBoxLayout *layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);

  lineEdit = new QLineEdit(this);
  lineEdit->setFrame(false);
  lineEdit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  connect(lineEdit, SIGNAL(textChanged(const QString &)), this,
          SIGNAL(fileNameChanged(const QString &)));
  layout->addWidget(lineEdit);

  button = new QPushButton("...", this);
  button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
  button->setFixedWidth(button->fontMetrics().horizontalAdvance(" ... "));
  layout->addWidget(button);
  connect(button, SIGNAL(clicked()), this, SLOT(buttonPressed()));

  // Focus given to the whole editor lands in the text field, so typing works at once.
  setFocusProxy(lineEdit);
}

QString FilenameEditor::fileName() const {
  return lineEdit->text();
}

void FilenameEditor::setFileName(const QString &name) {
  lineEdit->setText(name);
}

QString FilenameEditor::filter() const {
  return _filter;
}

void FilenameEditor::setFilter(const QString &f) {
  _filter = f;
}

// Drops the leading directories both paths share, adds one ".." for each directory left in base,
// then descends into what is left of the file's directory. With "/" as separator, base /a/b and
// file /a/c/f.txt share "" and "a"; "b" gives "../" and "c" gives "c/", so the result is
// "../c/f.txt".
QString FilenameEditor::relativeFileName(const QString &base, const QString &file) {
  const QString sep = QDir::separator();
  QStringList cur = base.split(sep, Qt::KeepEmptyParts);
  QFileInfo info(file);
  QStringList dir = info.dir().absolutePath().split(sep, Qt::KeepEmptyParts);

  while (!cur.isEmpty() && !dir.isEmpty() && cur.first() == dir.first()) {
    cur.removeFirst();
    dir.removeFirst();
  }

  QString result;

  for (int i = 0; i < cur.size(); ++i)
    result += ".." + sep;

  if (!dir.isEmpty())
    result += dir.join(sep) + sep;

  return result + info.fileName();
}

void FilenameEditor::buttonPressed() {
  QFileDialog *dialog = new QFileDialog(this, "Choose a file", "./", _filter);
  dialog->setModal(true);
  dialog->setFileMode(QFileDialog::ExistingFile);

  if (dialog->exec() == QDialog::Accepted && !dialog->selectedFiles().isEmpty()) {
    QString file = dialog->selectedFiles().first();

    if (!file.isNull())
      setFileName(relativeFileName(QDir::currentPath(), file));
  }

  delete dialog;
}

} // namespace tlpInt
