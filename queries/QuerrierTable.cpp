/*
 * Keeps queriers in two structures that own none of them: a map that answers lookups by name and a
 * vector that holds the search sequence. Registration writes to both, while setSearchOrder
 * rebuilds only the vector from map entries, so a querier has to be registered before it can be
 * ordered. Composite ids are split first, then resolved through the same map.
 */
#include "QuerrierTable.h"

#include <algorithm>

void QuerrierTable::add(DataBaseQuerrier *querrier) {
  if (!querrier)
    return;
  // insert leaves an existing entry alone, so a second querier of the same name is searched but
  // not found by name.
  querriers.insert(std::make_pair(querrier->querrierName(), querrier));
  order.push_back(querrier);
}

DataBaseQuerrier *QuerrierTable::replace(DataBaseQuerrier *querrier) {
  if (!querrier)
    return nullptr;
  // A free name gets a null entry here, which makes previous null.
  DataBaseQuerrier *&entry = querriers[querrier->querrierName()];
  DataBaseQuerrier *previous = entry != querrier ? entry : nullptr;
  if (previous)
    order.erase(std::remove(order.begin(), order.end(), previous), order.end());
  entry = querrier;
  order.push_back(querrier);
  return previous;
}

DataBaseQuerrier *QuerrierTable::find(const std::string &name) const {
  auto found = querriers.find(name);
  return found == querriers.end() ? nullptr : found->second;
}

DataBaseQuerrier *QuerrierTable::findForId(const std::string &id, std::string &localId) const {
  std::string name, local;
  if (!DataBaseQuerrier::splitCompositeId(id, name, local))
    return nullptr;
  DataBaseQuerrier *querrier = find(name);
  // localId is written only on success.
  if (querrier)
    localId = local;
  return querrier;
}

std::vector<DataBaseQuerrier *> QuerrierTable::all() const {
  std::vector<DataBaseQuerrier *> queriersByName;
  for (const auto &entry : querriers)
    queriersByName.push_back(entry.second);
  return queriersByName;
}

std::vector<std::string> QuerrierTable::names() const {
  std::vector<std::string> registered;
  for (const auto &entry : querriers)
    registered.push_back(entry.first);
  return registered;
}

std::vector<std::string> QuerrierTable::searchOrderNames() const {
  std::vector<std::string> searched;
  for (DataBaseQuerrier *querrier : order)
    searched.push_back(querrier->querrierName());
  return searched;
}

void QuerrierTable::setSearchOrder(const std::vector<std::string> &names) {
  order.clear();
  for (const std::string &name : names)
    if (DataBaseQuerrier *querrier = find(name))
      order.push_back(querrier);
}
