/*
 * Merges the recorded order of the time points with Tulip's own listing, using one set of seen
 * names so that no name appears twice.
 */
#include "DataSetTimePoints.h"

#include <tulip/Graph.h>

#include <set>

const char *const DATASET_TIME_POINTS_ATTRIBUTE = "timePoints";

std::vector<std::string> orderedLocalPropertyNames(tlp::Graph *dataSet) {
  std::vector<std::string> names;
  if (dataSet == nullptr)
    return names;
  std::set<std::string> seen;
  std::vector<std::string> recorded;
  const tlp::DataSet &attributes = dataSet->getAttributes();
  if (attributes.getTypeName(DATASET_TIME_POINTS_ATTRIBUTE) ==
      attributes.getTypeName<std::vector<std::string>>())
    attributes.get(DATASET_TIME_POINTS_ATTRIBUTE, recorded);
  for (const std::string &name : recorded) {
    // Recorded names whose property is gone are dropped: t1, t2, t10 without t2 gives t1, t10.
    if (dataSet->existLocalProperty(name) && seen.insert(name).second)
      names.push_back(name);
  }
  for (const std::string &name : dataSet->getLocalProperties()) {
    if (seen.insert(name).second)
      names.push_back(name);
  }
  return names;
}
