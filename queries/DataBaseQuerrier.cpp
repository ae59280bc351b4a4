/*
 * Holds the defaults a source inherits when it has no settings and no failure details to report,
 * plus helpers shared by the sources. compositeId and splitCompositeId are inverses as long as the
 * source name holds no "::".
 */
#include "DataBaseQuerrier.h"

const std::string DataBaseQuerrier::separator = ";";

namespace {
const std::string COMPOSITE_ID_SEPARATOR = "::";
}

DataBaseQuerrier::~DataBaseQuerrier() {}

bool DataBaseQuerrier::isConfigured() const {
  return true;
}

bool DataBaseQuerrier::lastSearchUnreachable() const {
  return false;
}

std::string DataBaseQuerrier::lastSearchRefusal() const {
  return std::string();
}

void DataBaseQuerrier::setParameters(const tlp::DataSet &) {}

tlp::DataSet DataBaseQuerrier::getCurrentParameters() const {
  return tlp::DataSet();
}

std::string DataBaseQuerrier::compositeId(const DataBaseQuerrier *querrier,
                                          const std::string &localId) {
  return querrier->querrierName() + COMPOSITE_ID_SEPARATOR + localId;
}

// The first separator is the one that counts, so "source::a::b" gives "source" and "a::b". When
// there is none, name and localId are left as they were.
bool DataBaseQuerrier::splitCompositeId(const std::string &id, std::string &name,
                                        std::string &localId) {
  std::string::size_type position = id.find(COMPOSITE_ID_SEPARATOR);
  if (position == std::string::npos)
    return false;
  name = id.substr(0, position);
  localId = id.substr(position + COMPOSITE_ID_SEPARATOR.size());
  return true;
}

// The three texts are placed in the table as markup, so tags and character references in them take
// effect.
std::string DataBaseQuerrier::parameterHelp(const std::string &type, const std::string &defaultValue,
                                            const std::string &description) {
  return "<table><tr><td><table CELLSPACING=5 bgcolor=\"#EEEEEE\"><tr><td><b>type</b></td><td>"
         "<FONT COLOR=\"red\">" +
         type + "</td></tr><tr><td><b>default</b></td><td><FONT COLOR=\"red\">" + defaultValue +
         "</td></tr></table></td><td>" + description + "</td></tr></table>";
}
