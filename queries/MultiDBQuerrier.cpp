/*
 * Offers several queriers as one by forwarding each call to the table or to a querier in it. The
 * public searches and gets only choose a member function; search and get do the work and call it
 * through a pointer, so the querier's own override runs. Ids leave search in composite form and
 * come back to get in that form, where the name part selects the querier again.
 */
#include "MultiDBQuerrier.h"

MultiDBQuerrier::MultiDBQuerrier() {}

MultiDBQuerrier::~MultiDBQuerrier() {}

void MultiDBQuerrier::addDatabaseQuerrier(DataBaseQuerrier *querrier) {
  table.add(querrier);
}

DataBaseQuerrier *MultiDBQuerrier::getQuerrier(const std::string &name) {
  return table.find(name);
}

std::vector<DataBaseQuerrier *> MultiDBQuerrier::getAllQuerriers() {
  return table.all();
}

std::vector<std::string> MultiDBQuerrier::getAllQuerrierNames() const {
  return table.names();
}

std::vector<std::string> MultiDBQuerrier::getSearchOrder() const {
  return table.searchOrderNames();
}

void MultiDBQuerrier::setSearchOrder(const std::vector<std::string> &names) {
  table.setSearchOrder(names);
}

std::string MultiDBQuerrier::generateId(DataBaseQuerrier *querrier, const std::string &localId) {
  return DataBaseQuerrier::compositeId(querrier, localId);
}

bool MultiDBQuerrier::decryptId(const std::string &id, std::string &name, std::string &localId) {
  return DataBaseQuerrier::splitCompositeId(id, name, localId);
}

// Hits already in the list on entry are kept: only those from index before onwards are cut or
// renamed.
bool MultiDBQuerrier::search(Search operation, const tlp::DataSet &criteria,
                             std::vector<Hit> &hits) {
  std::vector<Hit>::size_type before = hits.size();
  for (DataBaseQuerrier *querrier : table.searchOrder()) {
    bool searched = (querrier->*operation)(criteria, hits);
    if (!searched) {
      // A querier that fails may have added hits; they are dropped before the next one is asked.
      hits.resize(before);
      continue;
    }
    if (hits.size() == before)
      continue;
    // For example, id 12 from PublicHouseQuerrier becomes PublicHouseQuerrier::12.
    for (std::vector<Hit>::size_type i = before; i < hits.size(); ++i)
      hits[i].first = generateId(querrier, hits[i].first);
    break;
  }
  return true;
}

// False comes either from an id that leads to no querier, in which case nothing is called, or from
// the querier itself.
bool MultiDBQuerrier::get(Get operation, const std::string &id, tlp::DataSet &result) {
  std::string localId;
  DataBaseQuerrier *querrier = table.findForId(id, localId);
  return querrier && (querrier->*operation)(localId, result);
}

bool MultiDBQuerrier::searchCoumpound(const tlp::DataSet &criteria, std::vector<Hit> &hits) {
  return search(&DataBaseQuerrier::searchCoumpound, criteria, hits);
}

bool MultiDBQuerrier::searchPathway(const tlp::DataSet &criteria, std::vector<Hit> &hits) {
  return search(&DataBaseQuerrier::searchPathway, criteria, hits);
}

bool MultiDBQuerrier::searchReaction(const tlp::DataSet &criteria, std::vector<Hit> &hits) {
  return search(&DataBaseQuerrier::searchReaction, criteria, hits);
}

bool MultiDBQuerrier::getCoumpound(const std::string &id, tlp::DataSet &result) {
  return get(&DataBaseQuerrier::getCoumpound, id, result);
}

bool MultiDBQuerrier::getPathway(const std::string &id, tlp::DataSet &result) {
  return get(&DataBaseQuerrier::getPathway, id, result);
}

bool MultiDBQuerrier::getReaction(const std::string &id, tlp::DataSet &result) {
  return get(&DataBaseQuerrier::getReaction, id, result);
}

std::string MultiDBQuerrier::querrierName() const {
  return "MDBQuerrier";
}
