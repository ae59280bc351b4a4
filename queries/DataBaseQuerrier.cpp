#include "DataBaseQuerrier.h"

const std::string DataBaseQuerrier::separator = ";";

DataBaseQuerrier::~DataBaseQuerrier() {}

void DataBaseQuerrier::setParameters(const tlp::DataSet &) {}

tlp::DataSet DataBaseQuerrier::getCurrentParameters() const {
  return tlp::DataSet();
}
