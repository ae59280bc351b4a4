/*
 * Answers searches and page requests for compounds, reactions and pathways through one
 * BiocycPageGetter, whose host and database are the only settings kept. A search turns the
 * criteria into Hit entries and returns false when the criteria it needs are missing; the
 * identifier of a hit is what the matching get method expects. The three get methods share one
 * private get, which differs by entry type, search kind and base path and stores the fetched page
 * in the result.
 */
#include "BiocycDataBaseQuerrier.h"

#include <cctype>

#include <tulip/StringCollection.h>

#include "GraphTools.h"
#include "InformationSourcesSettings.h"
#include "QueryResult.h"

namespace {
const int COMPOUND = 0;
const int REACTION = 1;
const int PATHWAY = 2;
const int FOUND = 200;
const char *const COMPOUND_BASE_PATH = "/ECOLI/new-image?type=LOCUS-POSITION&object=EG11024";

// The string under key, or the empty string; false when key holds no string.
bool text(const tlp::DataSet &criteria, const std::string &key, std::string &value) {
  // Cleared first, so that a failed read cannot leave an earlier value in the caller's variable.
  value.clear();
  return QueryResult::read(criteria, key, value);
}
} // namespace

BiocycDataBaseQuerrier::BiocycDataBaseQuerrier() {
  // Needed before the parameters are declared, because getter.host serves as the default value of
  // "server".
  init();
  addInParameter<std::string>("server", parameterHelp("string", getter.host, "The biocyc site"),
                              getter.host);
  addInParameter<tlp::StringCollection>(
      "org", parameterHelp("StringCollection", BiocycPageGetter::meta, "The database to query"),
      "ECOLI;META;");
}

BiocycDataBaseQuerrier::~BiocycDataBaseQuerrier() {}

void BiocycDataBaseQuerrier::init() {
  getter.host = InformationSourcesSettings::biocycHost();
  proposeDatabase(BiocycPageGetter::meta);
}

void BiocycDataBaseQuerrier::proposeDatabase(const std::string &database) {
  // Other names are ignored without a message, so the getter keeps the database it had.
  if (database == BiocycPageGetter::meta || database == BiocycPageGetter::ecoli)
    getter.database = database;
}

std::string BiocycDataBaseQuerrier::querrierName() const {
  return "BiocycQuerrier";
}

void BiocycDataBaseQuerrier::setParameters(const tlp::DataSet &parameters) {
  QueryResult::read(parameters, "server", getter.host);
  tlp::StringCollection org;
  if (QueryResult::read(parameters, "org", org))
    proposeDatabase(org.getCurrentString());
}

tlp::DataSet BiocycDataBaseQuerrier::getCurrentParameters() const {
  tlp::DataSet parameters;
  parameters.set("server", getter.host);
  tlp::StringCollection org;
  org.push_back(BiocycPageGetter::ecoli);
  org.push_back(BiocycPageGetter::meta);
  // Both databases are offered and the one in use is made current, which is the entry
  // setParameters reads back through getCurrentString.
  org.setCurrent(getter.database);
  parameters.set("org", org);
  return parameters;
}

std::string BiocycDataBaseQuerrier::treatId(const std::string &id) const {
  std::string result = id;
  // A lone "|" is both first and last character, and size() - 2 would wrap around for it, so it is
  // mapped to the empty string directly. Example for the whole method: "|a(b)|" loses its bars,
  // becomes "a-b-" and ends as "A-B-".
  if (!result.empty() && result.front() == '|' && result.back() == '|')
    result = result.size() == 1 ? std::string() : result.substr(1, result.size() - 2);
  result = replace(result, "(", "-");
  result = replace(result, ")", "-");
  result = replace(result, ",", "-");
  result = replace(result, "--", "-");
  for (char &c : result)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return result;
}

bool BiocycDataBaseQuerrier::searchCoumpound(const tlp::DataSet &criteria,
                                             std::vector<Hit> &hits) {
  std::string id, name, page;
  if (!text(criteria, "id", id))
    return false;
  text(criteria, "name", name);
  std::string identifier = treatId(id);
  // The site is asked whether the compound exists, and the fetched page is then dropped. When it
  // is not found the method still returns true, with no hit added: the result tells that the
  // criteria were usable, not that something matched.
  if (getter.idSearch(COMPOUND, identifier, page) == FOUND)
    hits.push_back(Hit(identifier, name));
  return true;
}

bool BiocycDataBaseQuerrier::searchReaction(const tlp::DataSet &criteria,
                                            std::vector<Hit> &hits) {
  std::string id, name, ecNumber;
  bool hasId = text(criteria, "id", id);
  // The EC number is looked up only when there is no "id".
  if (!hasId && !text(criteria, "ecNumber", ecNumber))
    return false;
  text(criteria, "name", name);
  // Added without asking the site, unlike a compound, so the hit does not prove that the entry
  // exists.
  hits.push_back(Hit(treatId(id), name));
  return true;
}

bool BiocycDataBaseQuerrier::searchPathway(const tlp::DataSet &criteria,
                                           std::vector<Hit> &hits) {
  std::string name, pathwayName;
  if (!text(criteria, "name", name))
    return false;
  // The network's criteria name a pathway by "name" only.
  if (!text(criteria, "pathwayName", pathwayName))
    pathwayName = name;
  // The name doubles as the identifier, which works because getPathway looks it up by substring
  // search instead of by exact identifier.
  hits.push_back(Hit(pathwayName, pathwayName));
  return true;
}

bool BiocycDataBaseQuerrier::get(int type, bool substringSearch, const std::string &id,
                                 const std::string &basePath, tlp::DataSet &result) {
  // Set before the page is fetched, so the source is named in the result even when the method
  // returns false.
  result.set("SourceQuerrier", std::string("BioCyc"));
  std::string page;
  int status = substringSearch ? getter.substringSearch(type, id, page)
                               : getter.idSearch(type, id, page);
  if (status != FOUND)
    return false;
  result.set("htmlPage", page);
  // The base URL is the host followed by basePath: compounds add COMPOUND_BASE_PATH, while
  // reactions and pathways pass an empty path and get the host alone.
  result.set("htmlPageBaseUrl", "http://" + getter.host + basePath);
  return true;
}

bool BiocycDataBaseQuerrier::getCoumpound(const std::string &id, tlp::DataSet &result) {
  return get(COMPOUND, false, id, COMPOUND_BASE_PATH, result);
}

bool BiocycDataBaseQuerrier::getReaction(const std::string &id, tlp::DataSet &result) {
  return get(REACTION, false, id, "", result);
}

bool BiocycDataBaseQuerrier::getPathway(const std::string &id, tlp::DataSet &result) {
  // The true selects the substring search, since a pathway hit carries a name.
  return get(PATHWAY, true, id, "", result);
}
