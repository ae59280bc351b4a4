#ifndef INFORMATIONQUERRIERWRAPPER_H
#define INFORMATIONQUERRIERWRAPPER_H

#include <string>
#include <vector>

#include <QObject>

#include <tulip/Color.h>

#include "BioElement.h"
#include "DataBaseQuerrier.h"
#include "GraphMemento.h"
#include "HtmlPageGenerator.h"
#include "QuerrierTable.h"
#include "ReactionElement.h"
#include "VelmoraVizConstants.h"

namespace OpenBabel {
class OBMol;
}
namespace tlp {
class Graph;
class PluginProgress;
}
class DrawableNetworkImpl;
class OutputGenerator;
class VelmoraVizController;

// The controller's entry point to distant information: owns the registered
// queriers (the PublicHouse querier, then the KEGG querier), keeps the order
// in which they are searched, names every hit by a composite id (querier
// name, "::", the querier's local id), runs one information request from end
// to end (search, choice among several hits, record, HTML page or address,
// 3D molecule), and saves the search order and the queriers' parameters
// (never a password) with the document.  The pages are written by
// InformationPageWriter, the molecules drawn by MolecularGraphBuilder.
class InformationQuerrierWrapper : public QObject, public GraphMemento {
  Q_OBJECT

public:
  explicit InformationQuerrierWrapper(VelmoraVizController *controller);
  ~InformationQuerrierWrapper() override;

  // The registered querier of that name, or null.
  DataBaseQuerrier *getQuerrier(const std::string &name);
  // Every registered querier, in name order.
  std::vector<DataBaseQuerrier *> getAllQuerriers();
  // Every registered name, in name order.
  std::vector<std::string> getAllQuerrierNames() const;
  // The names of the queriers searched, in search order.
  std::vector<std::string> getSearchOrder() const;
  // Searches the registered queriers of the given names, in that order;
  // unknown names are skipped, a name given twice is searched twice.
  void setSearchOrder(const std::vector<std::string> &names);

  // The hits of the first querier of the search order that finds any, with
  // composite ids; a querier that fails or finds nothing passes its turn.
  // Always true: the outcome is the hits list (empty when nothing was found).
  bool searchCoumpound(tlp::DataSet criteria, std::vector<DataBaseQuerrier::Hit> &hits,
                       tlp::PluginProgress *progress);
  bool searchReaction(tlp::DataSet criteria, std::vector<DataBaseQuerrier::Hit> &hits,
                      tlp::PluginProgress *progress);
  bool searchPathway(tlp::DataSet criteria, std::vector<DataBaseQuerrier::Hit> &hits,
                     tlp::PluginProgress *progress);
  // The record of a composite id, from the querier it names; false when the
  // id is no composite id, names no registered querier, or the get failed.
  bool getCoumpound(const std::string &id, tlp::DataSet &result, tlp::PluginProgress *progress);
  bool getReaction(const std::string &id, tlp::DataSet &result, tlp::PluginProgress *progress);
  bool getPathway(const std::string &id, tlp::DataSet &result, tlp::PluginProgress *progress);

  // One information request about one network element of the given type,
  // described by criteria ("org", "name", "id", ...).  On success result
  // holds the record, "url" or "htmlPage" and, for a compound with a
  // structure, "molecularGraph" (the id of a new sub-graph of root holding
  // the molecule).  On failure the text of getLastError() says why ("Bad
  // object type", "No result", "User cancel", "error during get").  With
  // several hits the user picks one in the dialog "Multiple Results".
  // progress must not be null.
  bool getInformation(VelmoraViz::ElementType type, const tlp::DataSet &criteria,
                      tlp::DataSet &result, tlp::Graph *root, tlp::PluginProgress *progress);
  // The text of the last failed request (kept after later successes).
  const std::string &getLastError() const {
    return lastError;
  }
  // Whether the last request failed because no source of the search order
  // has an address (NO_SOURCE_CONFIGURED), a source refused the login (its
  // own text says so) or none of them could be searched (NO_SOURCE_REACHED):
  // the next requests will fail alike.
  bool lastFailureIsUnavailableSources() const {
    return sourcesUnavailable;
  }
  // True when the search order names queriers but none has an address.
  bool noSourceConfigured() const;
  static const char *const NO_SOURCE_CONFIGURED;
  static const char *const NO_SOURCE_REACHED;

  // Removes a molecule graph made by a request from the document: its atoms
  // and bonds from the whole of root (null: the molecule's root), then the
  // graph itself.  Nothing happens for a null molecule.
  static void deleteMolecularGraph(tlp::Graph *molecule, tlp::Graph *root);

  // What the last restoreState told about saved server addresses that were
  // not applied (the user's own settings were kept), empty when every saved
  // address matched.
  const std::string &getRestoreNotice() const {
    return restoreNotice;
  }

  // Information pages: the record of a result written through generator;
  // each listed compound or reaction that the current network holds (by its
  // "id") is a link "node://<node id>/".
  void createCompoundHtmlPage(OutputGenerator &generator, const tlp::DataSet &result,
                              const tlp::DataSet &criteria) const;
  void createReactionHtmlPage(OutputGenerator &generator, const tlp::DataSet &result,
                              const tlp::DataSet &criteria) const;
  void createPathwayHtmlPage(OutputGenerator &generator, const tlp::DataSet &result,
                             const tlp::DataSet &criteria) const;
  void writeSimpleList(const std::vector<std::string> &values, OutputGenerator &generator) const;
  void writeBioElementList(const std::vector<BioElement> &elements,
                           OutputGenerator &generator) const;
  void writeProductsReactantsList(const std::vector<ReactionElement> &elements,
                                  OutputGenerator &generator) const;
  void writeBioElement(const BioElement &element, OutputGenerator &generator) const;

  // The composite id of a querier's local id: its name, "::", the local id.
  std::string generateId(DataBaseQuerrier *querrier, const std::string &localId) const;
  // Splits a composite id at its first "::": the querier's name before it,
  // the local id (possibly empty, possibly holding "::") after it.  False,
  // with name and localId untouched, when id holds no "::".
  bool decryptId(const std::string &id, std::string &name, std::string &localId) const;

  // A new, unnamed sub-graph of parent holding the molecule: one sphere per
  // atom at its 3D position, coloured by element, one straight edge per
  // single bond, two offset polylines per double or aromatic bond, three
  // edges per triple bond; its layout centred on the origin.  Null (and no
  // sub-graph) when molecule or parent is null.  The molecule is only read.
  tlp::Graph *generateMolecularGraph(OpenBabel::OBMol *molecule, tlp::Graph *parent) const;
  // The colour of an element by atomic number: H white, C dark grey, N blue,
  // O red, P orange, S yellow, any other magenta.
  tlp::Color getColorForAtom(unsigned int atomicNumber) const;

  // "searchList": the search order's names, each followed by ";";
  // "databasesPreferences": per querier name, its parameters less "password".
  tlp::DataSet getState() const override;
  // Applies a saved search order and saved querier parameters, when present,
  // but never their "host", "port" and "user": those stay the user's own.
  void restoreState(tlp::Graph *root, const tlp::DataSet &state) override;

protected:
  // The network whose nodes the pages link to: the controller's current
  // network, null without a controller or a network.
  virtual DrawableNetworkImpl *getCurrentNetwork() const;

  // Takes ownership of the querier, registers it under its name and appends
  // it to the search order.
  void registerQuerrier(DataBaseQuerrier *querrier);

private:
  enum SearchKind { COMPOUND_SEARCH, REACTION_SEARCH, PATHWAY_SEARCH };
  bool search(SearchKind kind, const tlp::DataSet &criteria,
              std::vector<DataBaseQuerrier::Hit> &hits, tlp::PluginProgress *progress);
  bool get(SearchKind kind, const std::string &id, tlp::DataSet &result);
  // Shows the comment and lets the progress dialog repaint.
  void comment(tlp::PluginProgress *progress, const std::string &text) const;

  // The steps of getInformation.
  // Records why the request failed (and whether for want of sources), says
  // it on std::cerr; always false.
  bool failRequest(const std::string &text, bool unavailable);
  // Searches the sources in order; false, with the reason recorded, when
  // none is configured, none could be searched, or nothing was found.
  bool findHits(SearchKind kind, const tlp::DataSet &criteria,
                std::vector<DataBaseQuerrier::Hit> &hits, tlp::PluginProgress *progress);
  // The only hit, or the one the user picks in "Multiple Results"; false
  // ("User cancel") when the user picks none.
  bool chooseHit(const std::vector<DataBaseQuerrier::Hit> &hits, const tlp::DataSet &criteria,
                 std::string &chosenId);
  // Adds "htmlPage" to a record that holds neither an address nor a page.
  void storePage(SearchKind kind, const tlp::DataSet &criteria, tlp::DataSet &result,
                 tlp::PluginProgress *progress);
  // Adds "molecularGraph" for a compound's structure (its MOL file winning
  // over its SMILES string), or "moleculeRefused" when it was refused.
  void addMolecule(tlp::DataSet &result, tlp::Graph *root, tlp::PluginProgress *progress);

  // The registry and the search order; the wrapper owns the queriers.
  QuerrierTable table;
  VelmoraVizController *controller;
  HtmlPageGenerator htmlGenerator;
  // Text of the last failure of an information request.
  std::string lastError;
  bool sourcesUnavailable = false;
  // Whether a querier of the last search was reached (with hits, none, or
  // a search it could not run).
  bool lastSearchAnswered = false;
  // What the sources that refused the last search said.
  std::vector<std::string> lastSearchRefusals;
  std::string restoreNotice;
};

#endif
