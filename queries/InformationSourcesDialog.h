#ifndef INFORMATIONSOURCESDIALOG_H
#define INFORMATIONSOURCESDIALOG_H

#include <QDialog>

#include <string>

class QLineEdit;

// Edits where the information sources live: the PublicHouse MySQL host, the
// KEGG SOAP and web hosts and the BioCyc host.  It shows the values of the
// user's settings (InformationSourcesSettings) and writes them back there
// when accepted; an emptied field removes its setting.
class InformationSourcesDialog : public QDialog {
  Q_OBJECT

public:
  explicit InformationSourcesDialog(QWidget *parent = nullptr);

  // The field of one setting key (InformationSourcesSettings' names), null
  // for another key.
  QLineEdit *field(const std::string &key) const;

public slots:
  void accept() override;

private:
  QLineEdit *publicHouse;
  QLineEdit *keggSoap;
  QLineEdit *keggWeb;
  QLineEdit *biocyc;
};

#endif
