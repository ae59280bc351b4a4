#ifndef DOCUMENTSTATE_H
#define DOCUMENTSTATE_H

#include <QStringList>

#include <tulip/DataSet.h>

namespace tlp {
class Graph;
}

class ControllerMenus;
class ScopeGreying;
struct DocumentParts;

/**
 * The controller's saved state: the graphs a new document gets, the DataSet
 * the project keeps (each part's own state under its key), and a document
 * restored from it, with one message for what its state names but the
 * project does not hold.
 */
class DocumentState {
public:
  DocumentState(DocumentParts &parts, ScopeGreying &greying, ControllerMenus &menus);

  /** Whether the DataSet is a state the controller saved (else the document is new). */
  static bool isSavedState(const tlp::DataSet &dataSet);
  /** A new document: its graphs and properties under root. */
  void initGraphStructure(tlp::Graph *root);
  /** The document under root restored from its saved state. */
  void restore(tlp::Graph *root, const tlp::DataSet &dataSet);
  /** The state to save, key by key. */
  void save(tlp::DataSet &dataSet) const;

private:
  // Which of the document's graphs the saved state named.
  struct KeptGraphs {
    bool elements;
    bool information;
  };
  void initRootGraphHierachy();
  void initRootGraphProperties();
  // The properties of the information graph, with their defaults.
  void initInformationGraphProperties();
  KeptGraphs restoreDocumentGraphs(const tlp::DataSet &dataSet, QStringList &notRestored);
  void restorePages(const tlp::DataSet &dataSet, bool informationKept, QStringList &notRestored);
  void restoreSourcesAndViews(const tlp::DataSet &dataSet);
  void restoreNetwork(const tlp::DataSet &dataSet, bool elementsKept, QStringList &notRestored);
  void reportNotRestored(const tlp::DataSet &dataSet, QStringList &notRestored) const;
  // The restored network in the dock and its views, or the message that it is lost.
  void connectNetwork(const tlp::DataSet &dataSet, bool allRestored);
  void restorePanels(const tlp::DataSet &dataSet);

  DocumentParts &parts;
  ScopeGreying &greying;
  ControllerMenus &menus;
};

#endif // DOCUMENTSTATE_H
