/*
 * Copies four host settings into line edits when the dialog is built and writes them back on OK;
 * Cancel leaves the settings as they were. The constructor fills each field from its settings
 * getter, and accept() walks the same four keys, finding each widget through field(). A new host
 * therefore needs an editor, a branch in field() and an entry in accept()'s list.
 */
#include "InformationSourcesDialog.h"

#include "InformationSourcesSettings.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
// The example is placeholder text, shown only while the field is empty, so it is never saved as a
// value.
QLineEdit *hostField(const std::string &value, const QString &example, const QString &tip,
                     QWidget *parent) {
  QLineEdit *field = new QLineEdit(QString::fromStdString(value), parent);
  field->setPlaceholderText(example);
  field->setToolTip(tip);
  field->setClearButtonEnabled(true);
  return field;
}
} // namespace

InformationSourcesDialog::InformationSourcesDialog(QWidget *parent)
    : QDialog(parent),
      publicHouse(hostField(InformationSourcesSettings::publicHouseHost(), tr("e.g. 127.0.0.1"),
                            tr("Host of the PublicHouse BioWarehouse MySQL server; its port, "
                               "database and login are set under \"PublicHouseQuerrier\""),
                            this)),
      keggSoap(hostField(InformationSourcesSettings::keggSoapHost(), tr("host or host:port"),
                         tr("Host of the KEGG SOAP service"), this)),
      keggWeb(hostField(InformationSourcesSettings::keggWebHost(), tr("host or host:port"),
                        tr("Host of the KEGG entry web pages"), this)),
      biocyc(hostField(InformationSourcesSettings::biocycHost(), tr("host"),
                       tr("Host of the BioCyc web site"), this)) {
  setWindowTitle(tr("Information source hosts"));
  // Created without a parent; addLayout() below hands it to the dialog's main layout.
  QFormLayout *form = new QFormLayout();
  form->addRow(tr("PublicHouse host"), publicHouse);
  form->addRow(tr("KEGG SOAP host"), keggSoap);
  form->addRow(tr("KEGG web host"), keggWeb);
  form->addRow(tr("BioCyc host"), biocyc);
  QLabel *where = new QLabel(
      tr("These hosts are kept in your own settings (the group \"InformationSources\" of "
         "Tulip/VelmoraViz), not in projects. A source without a host is not asked."),
      this);
  where->setWordWrap(true);
  QDialogButtonBox *buttons =
      new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
  // OK goes to this class's accept(), which saves before closing.
  connect(buttons, &QDialogButtonBox::accepted, this, &InformationSourcesDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  QVBoxLayout *layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(where);
  layout->addWidget(buttons);
}

// Comparing a std::string with the key constants compares characters, not pointers, so a key built
// at run time also matches.
QLineEdit *InformationSourcesDialog::field(const std::string &key) const {
  if (key == InformationSourcesSettings::PUBLIC_HOUSE_HOST)
    return publicHouse;
  if (key == InformationSourcesSettings::KEGG_SOAP_HOST)
    return keggSoap;
  if (key == InformationSourcesSettings::KEGG_WEB_HOST)
    return keggWeb;
  if (key == InformationSourcesSettings::BIOCYC_HOST)
    return biocyc;
  return nullptr;
}

void InformationSourcesDialog::accept() {
  // Each key listed here must have a branch in field(), because the result is used without a null
  // test. Trimming turns " myhost:80 " into "myhost:80", and a field of blanks into an empty
  // value, which removes the setting.
  for (const char *key :
       {InformationSourcesSettings::PUBLIC_HOUSE_HOST, InformationSourcesSettings::KEGG_SOAP_HOST,
        InformationSourcesSettings::KEGG_WEB_HOST, InformationSourcesSettings::BIOCYC_HOST})
    InformationSourcesSettings::setValue(key, field(key)->text().trimmed().toStdString());
  QDialog::accept();
}
