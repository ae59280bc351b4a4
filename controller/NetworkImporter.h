#ifndef NETWORKIMPORTER_H
#define NETWORKIMPORTER_H

#include <string>

#include <QString>

namespace tlp {
class Graph;
}

class ControllerMenus;
class MetabolicNetworkGraphRoot;
class NetworkStyler;
struct DocumentParts;

/**
 * "&Import Network": reads an SBML file through the import plug-in "SBML"
 * into a new network under "elements", which replaces the current network
 * model and gets its look from the preferences.
 */
class NetworkImporter {
public:
  NetworkImporter(DocumentParts &parts, NetworkStyler &styler, ControllerMenus &menus);

  /** Asks for the file, then imports it. */
  void importFromDialog();
  /**
   * Imports the file; on failure the document is left as it was, a message
   * tells the user, and the result is false.
   */
  bool importFile(const QString &path);

private:
  // What one run of the import plug-in left.
  struct ImportResult {
    tlp::Graph *networkRoot = nullptr;
    MetabolicNetworkGraphRoot *network = nullptr;
    std::string error;
    bool cancelled = false;
    std::string warnings;
  };
  // A document to import into, and no other long operation running.
  bool canImport() const;
  // Runs the import plug-in into a new network graph (observers held by the caller).
  ImportResult readNetwork(const QString &path) const;
  // The new network replaces the current one in every part that shows it.
  void installNetwork(MetabolicNetworkGraphRoot *network);
  void reportFailure(const QString &path, const ImportResult &result) const;

  DocumentParts &parts;
  NetworkStyler &styler;
  ControllerMenus &menus;
};

#endif // NETWORKIMPORTER_H
