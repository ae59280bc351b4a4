#include "MultiDBQuerrier.h"

MultiDBQuerrier::MultiDBQuerrier() {}

MultiDBQuerrier::~MultiDBQuerrier() {}

void MultiDBQuerrier::addDatabaseQuerrier(DataBaseQuerrier *querrier) {
  if (!querrier)
    return;
  querriers.insert(std::make_pair(querrier->querrierName(), querrier));
  searchOrder.push_back(querrier);
}

DataBaseQuerrier *MultiDBQuerrier::getQuerrier(const std::string &name) {
  std::map<std::string, DataBaseQuerrier *>::const_iterator it = querriers.find(name);
  return it == querriers.end() ? nullptr : it->second;
}

std::vector<DataBaseQuerrier *> MultiDBQuerrier::getAllQuerriers() {
  std::vector<DataBaseQuerrier *> all;
  for (const auto &entry : querriers)
    all.push_back(entry.second);
  return all;
}

std::vector<std::string> MultiDBQuerrier::getAllQuerrierNames() const {
  std::vector<std::string> names;
  for (const auto &entry : querriers)
    names.push_back(entry.first);
  return names;
}

std::vector<std::string> MultiDBQuerrier::getSearchOrder() const {
  std::vector<std::string> names;
  for (DataBaseQuerrier *querrier : searchOrder)
    names.push_back(querrier->querrierName());
  return names;
}

void MultiDBQuerrier::setSearchOrder(const std::vector<std::string> &names) {
  searchOrder.clear();
  for (const std::string &name : names) {
    DataBaseQuerrier *querrier = getQuerrier(name);
    if (querrier)
      searchOrder.push_back(querrier);
  }
}

std::string MultiDBQuerrier::generateId(DataBaseQuerrier *querrier, const std::string &localId) {
  return DataBaseQuerrier::compositeId(querrier, localId);
}

bool MultiDBQuerrier::decryptId(const std::string &id, std::string &name, std::string &localId) {
  return DataBaseQuerrier::splitCompositeId(id, name, localId);
}

bool MultiDBQuerrier::search(Search operation, const tlp::DataSet &criteria,
                             std::vector<Hit> &hits) {
  std::vector<Hit>::size_type before = hits.size();
  for (DataBaseQuerrier *querrier : searchOrder) {
    bool searched = (querrier->*operation)(criteria, hits);
    if (!searched) {
      hits.resize(before);
      continue;
    }
    if (hits.size() == before)
      continue;
    for (std::vector<Hit>::size_type i = before; i < hits.size(); ++i)
      hits[i].first = generateId(querrier, hits[i].first);
    break;
  }
  return true;
}

bool MultiDBQuerrier::get(Get operation, const std::string &id, tlp::DataSet &result) {
  std::string name, localId;
  if (!decryptId(id, name, localId))
    return false;
  DataBaseQuerrier *querrier = getQuerrier(name);
  if (!querrier)
    return false;
  return (querrier->*operation)(localId, result);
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
