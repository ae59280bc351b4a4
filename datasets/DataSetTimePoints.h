#ifndef DATASETTIMEPOINTS_H
#define DATASETTIMEPOINTS_H

#include <string>
#include <vector>

namespace tlp {
class Graph;
}

// Graph attribute of a data set (vector of strings) naming its time-point
// properties in the order of the data, as the loader created them.
extern const char *const DATASET_TIME_POINTS_ATTRIBUTE;

// The names of a data set's local properties in the data's own order: first
// those recorded in DATASET_TIME_POINTS_ATTRIBUTE, in that order, then every
// other local property in Tulip's order.  Tulip lists local properties by
// name ("t10" before "t2"), which is not the order of a time series.
std::vector<std::string> orderedLocalPropertyNames(tlp::Graph *dataSet);

#endif
