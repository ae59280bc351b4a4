#ifndef QUERRIERTABLE_H
#define QUERRIERTABLE_H

#include <map>
#include <string>
#include <vector>

#include "DataBaseQuerrier.h"

// The queriers a group of information sources is made of: a registry by
// querier name and the order in which they are searched (a querier may come
// twice in it, a registered querier may be left out of it).  It owns none of
// them: its user says how long each lives.
class QuerrierTable {
public:
  // Registers the querier under its name unless that name is taken, and in
  // every case appends it to the search order.  A null querier is ignored.
  void add(DataBaseQuerrier *querrier);
  // Registers the querier under its name, in place of the querier that had
  // it (which also leaves the search order), and appends it to the search
  // order.  Returns the querier replaced, for its owner to dispose of; null
  // when the name was free or held by this very querier.
  DataBaseQuerrier *replace(DataBaseQuerrier *querrier);

  // The registered querier of that name, or null.
  DataBaseQuerrier *find(const std::string &name) const;
  // The querier a composite id (querier name, "::", local id) names, with
  // the local id; null when id is no composite id or names no registered
  // querier.
  DataBaseQuerrier *findForId(const std::string &id, std::string &localId) const;

  // Every registered querier, and every registered name, in name order.
  std::vector<DataBaseQuerrier *> all() const;
  std::vector<std::string> names() const;
  // The registry itself, by name.
  const std::map<std::string, DataBaseQuerrier *> &byName() const {
    return querriers;
  }

  // The queriers to search, in order.
  const std::vector<DataBaseQuerrier *> &searchOrder() const {
    return order;
  }
  // Their names, in order.
  std::vector<std::string> searchOrderNames() const;
  // Searches the registered queriers of these names, in this order; unknown
  // names are skipped, a name given twice is searched twice.
  void setSearchOrder(const std::vector<std::string> &names);

private:
  std::map<std::string, DataBaseQuerrier *> querriers;
  std::vector<DataBaseQuerrier *> order;
};

#endif
