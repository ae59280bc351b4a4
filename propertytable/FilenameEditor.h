#ifndef TLPINT_FILENAMEEDITOR_H
#define TLPINT_FILENAMEEDITOR_H

#include <QWidget>

class QLineEdit;
class QPushButton;

namespace tlpInt {

// The editor of a file cell: a line edit and a "..." button that chooses an
// existing file, which is then written relative to the working directory.
class FilenameEditor : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QString fileName READ fileName WRITE setFileName)
  Q_PROPERTY(QString filter READ filter WRITE setFilter)

public:
  explicit FilenameEditor(QWidget *parent = nullptr);

  QString fileName() const;
  QString filter() const;

  // The name of file, relative to the directory base (both absolute).
  static QString relativeFileName(const QString &base, const QString &file);

signals:
  void fileNameChanged(const QString &);

public slots:
  void setFileName(const QString &name);
  void setFilter(const QString &filter);

private slots:
  void buttonPressed();

private:
  QLineEdit *lineEdit;
  QPushButton *button;
  QString _filter;
};

} // namespace tlpInt

#endif
