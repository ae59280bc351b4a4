#ifndef MULTIDBQUERRIER_H
#define MULTIDBQUERRIER_H

#include <string>
#include <vector>

#include "DataBaseQuerrier.h"
#include "QuerrierTable.h"

// A querier standing for a group of other queriers: a search asks them in the
// search order and returns the hits of the first one that finds anything,
// each local id made composite (querier name, "::", local id); a get hands
// the composite id's local part to the querier it names.
//
// The queriers are not owned: they must outlive this object.
class MultiDBQuerrier : public DataBaseQuerrier {
public:
  MultiDBQuerrier();
  ~MultiDBQuerrier() override;

  // Registers the querier under its name unless that name is taken, and in
  // every case appends it to the search order.
  void addDatabaseQuerrier(DataBaseQuerrier *querrier);
  // The registered querier of that name, or null.
  DataBaseQuerrier *getQuerrier(const std::string &name);
  // The registered queriers and their names, in name order.
  std::vector<DataBaseQuerrier *> getAllQuerriers();
  std::vector<std::string> getAllQuerrierNames() const;
  // The names of the search order, in order (a querier may appear twice).
  std::vector<std::string> getSearchOrder() const;
  // The registered queriers of these names, in this order; unknown names
  // are skipped.
  void setSearchOrder(const std::vector<std::string> &names);

  std::string generateId(DataBaseQuerrier *querrier, const std::string &localId);
  // Splits id at its first "::"; false when it holds none.
  bool decryptId(const std::string &id, std::string &name, std::string &localId);

  // Always true; an empty list means that no querier found anything.
  bool searchCoumpound(const tlp::DataSet &criteria, std::vector<Hit> &hits) override;
  bool searchPathway(const tlp::DataSet &criteria, std::vector<Hit> &hits) override;
  bool searchReaction(const tlp::DataSet &criteria, std::vector<Hit> &hits) override;
  // False when the id is no composite id or names no registered querier.
  bool getCoumpound(const std::string &id, tlp::DataSet &result) override;
  bool getPathway(const std::string &id, tlp::DataSet &result) override;
  bool getReaction(const std::string &id, tlp::DataSet &result) override;

  std::string querrierName() const override;

private:
  typedef bool (DataBaseQuerrier::*Search)(const tlp::DataSet &, std::vector<Hit> &);
  typedef bool (DataBaseQuerrier::*Get)(const std::string &, tlp::DataSet &);
  bool search(Search operation, const tlp::DataSet &criteria, std::vector<Hit> &hits);
  bool get(Get operation, const std::string &id, tlp::DataSet &result);

  QuerrierTable table;
};

#endif
