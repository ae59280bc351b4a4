#ifndef INFORMATIONSOURCESEDITOR_H
#define INFORMATIONSOURCESEDITOR_H

class QAction;
struct DocumentParts;

/**
 * The "&Information" menu's editors of the information sources: a querier's
 * parameters, the hosts of the sources and the order in which the queriers
 * are asked.
 */
class InformationSourcesEditor {
public:
  explicit InformationSourcesEditor(DocumentParts &parts);

  /** The parameter dialog of the querier named by the action's text. */
  void showDatabaseProperties(QAction *databaseAction);
  /**
   * "Information source hosts...": the hosts in the user's settings, handed
   * to the queriers when changed.
   */
  void editHosts();
  /** "Edit database priority": the queriers asked, in order. */
  void editQueryOrder();

private:
  DocumentParts &parts;
};

#endif // INFORMATIONSOURCESEDITOR_H
