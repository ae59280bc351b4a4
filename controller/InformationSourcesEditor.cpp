/*
 * Lets the user change how the document's queriers are set up, where they connect and in which
 * order they are asked. Each editor opens a dialog and passes the result to the queriers only once
 * it is accepted, so cancelling leaves them as they were.
 */
#include "InformationSourcesEditor.h"

#include <QAction>

#include <tulip/DataSet.h>
#include <tulip/StringsListSelectionWidget.h>

#include "DocumentParts.h"
#include "InformationQuerrierWrapper.h"
#include "InformationSourcesDialog.h"
#include "InformationSourcesSettings.h"
#include "KeggDataBaseQuerrier.h"
#include "ParameterDialog.h"
#include "PublicHouseQuerrier.h"
#include "QtHelpers.h"

InformationSourcesEditor::InformationSourcesEditor(DocumentParts &parts) : parts(parts) {}

// The action's text is the lookup key and must match a querier's name exactly; for an unknown name
// nothing opens.
void InformationSourcesEditor::showDatabaseProperties(QAction *databaseAction) {
  if (databaseAction == nullptr)
    return;
  const std::string name = databaseAction->text().toStdString();
  DataBaseQuerrier *querrier = parts.informationQuerrier->getQuerrier(name);
  if (querrier == nullptr)
    return;
  // The dialog edits this copy, and the querier sees the new values only through setParameters.
  tlp::DataSet values = querrier->getCurrentParameters();
  const std::string title = name + "Database Parameters";
  // The parameter dialog masks the password field.
  if (tlp::openDataSetDialog(values, nullptr, &querrier->getParameters(), &values, title.c_str(),
                             nullptr, parts.parentWidget())) {
    querrier->setParameters(values);
    // What the user types here is theirs for the next sessions too.
    if (PublicHouseQuerrier *publicHouse = dynamic_cast<PublicHouseQuerrier *>(querrier))
      publicHouse->rememberConnection();
  }
}

void InformationSourcesEditor::editHosts() {
  InformationSourcesDialog dialog(parts.parentWidget());
  if (dialog.exec() != QDialog::Accepted)
    return;
  // The queriers take the stored hosts at once.
  InformationQuerrierWrapper *wrapper = parts.informationQuerrier;
  if (DataBaseQuerrier *publicHouse = wrapper->getQuerrier("PublicHouseQuerrier")) {
    // Starting from the current parameters changes the host alone and keeps the other values, such
    // as those entered in the parameter dialog.
    tlp::DataSet parameters = publicHouse->getCurrentParameters();
    parameters.set("host", InformationSourcesSettings::publicHouseHost());
    publicHouse->setParameters(parameters);
  }
  // setHosts is called on the KEGG class, hence the cast. A querier that is missing or of another
  // class gives null and is skipped.
  if (KeggDataBaseQuerrier *kegg =
          dynamic_cast<KeggDataBaseQuerrier *>(wrapper->getQuerrier("KEGG Querrier")))
    kegg->setHosts(InformationSourcesSettings::keggSoapHost(),
                   InformationSourcesSettings::keggWebHost());
}

void InformationSourcesEditor::editQueryOrder() {
  InformationQuerrierWrapper *wrapper = parts.informationQuerrier;
  // The widget is owned here: its list is read after showDialog has returned, and it is deleted
  // whether or not the dialog was accepted.
  tlp::StringsListSelectionWidget *widget =
      new tlp::StringsListSelectionWidget(nullptr, tlp::StringsListSelectionWidget::DOUBLE_LIST, 0);
  widget->setSelectedStringsListLabel("Selected Databases");
  widget->setUnselectedStringsListLabel("Unselected Databases");
  fillStringListWidget(wrapper->getAllQuerrierNames(), wrapper->getSearchOrder(), widget);
  if (showDialog(QObject::tr("Edit database priority."), widget, parts.parentWidget()))
    wrapper->setSearchOrder(widget->getSelectedStringsList());
  delete widget;
}
