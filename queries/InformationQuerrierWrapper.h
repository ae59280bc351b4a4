#ifndef INFORMATIONQUERRIERWRAPPER_H
#define INFORMATIONQUERRIERWRAPPER_H

#include <map>
#include <string>
#include <vector>

#include <QObject>

#include <tulip/Color.h>

#include "DataBaseQuerrier.h"
#include "GraphMemento.h"
#include "HtmlPageGenerator.h"

namespace OpenBabel {
class OBMol;
}
namespace tlp {
class Graph;
}
class VelmoraVizController;

// The controller's entry point to distant information: owns the registered
// queriers, keeps the order in which they are searched, names every hit by
// a composite id (querier name, "::", the querier's local id), turns a
// compound's structure into a molecule graph, and saves the search order and
// the queriers' parameters (never a password) with the document.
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
  // Applies a saved search order and saved querier parameters, when present.
  void restoreState(tlp::Graph *root, const tlp::DataSet &state) override;

protected:
  // Takes ownership of the querier, registers it under its name and appends
  // it to the search order.
  void registerQuerrier(DataBaseQuerrier *querrier);

private:
  // The queriers to search, in order; not owned.
  std::vector<DataBaseQuerrier *> searchOrder;
  // The registry, by querier name; owns the queriers.
  std::map<std::string, DataBaseQuerrier *> querriers;
  VelmoraVizController *controller;
  HtmlPageGenerator htmlGenerator;
  // Text of the last failure of an information request.
  std::string lastError;
};

#endif
