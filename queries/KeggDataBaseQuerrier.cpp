/*
 * Builds text queries for the KEGG SOAP service and turns its answers into hits and entry data. A
 * search assembles its query, then findHits() sends it through find() and splits the answer with
 * extractParts(). The get operations start with fillEntry(), which needs no network; only the
 * compound one goes on to call the service. An empty endpoint means that no SOAP host is set, and
 * is tested before each service call. The calls share one proxy, whose SOAP context is cleaned
 * after each of them.
 */
#include "KeggDataBaseQuerrier.h"

#include <iostream>

#include "InformationSourcesSettings.h"
#include "KeggSoapKEGGProxy.h"
#include "QueryResult.h"
// The XML namespace table the gSOAP runtime looks up by name (visible
// although the library hides its own symbols).
#pragma GCC visibility push(default)
#include "KEGG.nsmap"
#pragma GCC visibility pop

namespace {
// Both paths are joined directly to the host, hence the leading slash; the entry id follows the
// "?" directly.
const char *const SERVICE_PATH = "/keggapi/request_v6.2.cgi";
const char *const ENTRY_PAGE_PATH = "/dbget-bin/www_bget?";
const int CONNECT_TIMEOUT = 10;
const int ANSWER_TIMEOUT = 60;
} // namespace

// The hosts are read once, here: a querier that already exists follows later changes of the
// settings only through setHosts().
KeggDataBaseQuerrier::KeggDataBaseQuerrier() : service(new KEGGProxy()) {
  setTimeouts(CONNECT_TIMEOUT, ANSWER_TIMEOUT);
  setHosts(InformationSourcesSettings::keggSoapHost(), InformationSourcesSettings::keggWebHost());
}

// Defined here because the header only declares KEGGProxy, and unique_ptr needs the complete type
// to delete it.
KeggDataBaseQuerrier::~KeggDataBaseQuerrier() {}

std::string KeggDataBaseQuerrier::querrierName() const {
  return "KEGG Querrier";
}

void KeggDataBaseQuerrier::setHosts(const std::string &soapHost, const std::string &webHost) {
  endpoint = soapHost.empty() ? std::string() : "http://" + soapHost + SERVICE_PATH;
  // Without a web host there is no entry page to point at: the record's
  // page is generated instead.
  entryPagePrefix = webHost.empty() ? std::string() : "http://" + webHost + ENTRY_PAGE_PATH;
  // The proxy keeps a pointer into endpoint's buffer, not a copy. Any change to endpoint must be
  // followed by this assignment, or the pointer may dangle.
  service->soap_endpoint = endpoint.empty() ? nullptr : endpoint.c_str();
}

// The answer limit applies to both sending and receiving. gSOAP reads positive values as seconds
// and zero as no limit.
void KeggDataBaseQuerrier::setTimeouts(int connectSeconds, int answerSeconds) {
  service->soap->connect_timeout = connectSeconds;
  service->soap->send_timeout = answerSeconds;
  service->soap->recv_timeout = answerSeconds;
}

bool KeggDataBaseQuerrier::isValidWord(const std::string &word) const {
  return word.empty() || word[0] != '-';
}

// Runs of separators yield no empty words. With blanksSeparate, "atp -x adp" gives "atp" and
// "adp"; without it, the whole line is one word, kept because it begins with "a".
void KeggDataBaseQuerrier::parseSpaceList(const std::string &text, std::vector<std::string> &words,
                                          bool blanksSeparate) const {
  auto isSeparator = [blanksSeparate](char c) { return c == '\n' || (blanksSeparate && c == ' '); };
  std::string::size_type position = 0;
  while (position < text.size()) {
    while (position < text.size() && isSeparator(text[position]))
      ++position;
    std::string::size_type start = position;
    while (position < text.size() && !isSeparator(text[position]))
      ++position;
    if (position > start) {
      std::string word = text.substr(start, position - start);
      if (isValidWord(word))
        words.push_back(word);
    }
  }
}

void KeggDataBaseQuerrier::extractParts(const std::string &answer, std::vector<Hit> &hits) const {
  if (answer.empty())
    return;
  // Records: a line, and the following lines that begin with a blank.
  std::vector<std::string> records;
  std::string::size_type start = 0;
  while (start < answer.size()) {
    std::string::size_type end = answer.find('\n', start);
    // A line feed followed by a blank continues the record, so the search moves on to the next
    // one. "C1 first\n  second\nC2 third" gives two records, the first being "C1 first\n  second".
    while (end != std::string::npos && end + 1 < answer.size() && answer[end + 1] == ' ')
      end = answer.find('\n', end + 1);
    // The last record may lack a closing line feed; when there is one, start reaches the end of
    // the answer and no empty record is added.
    if (end == std::string::npos) {
      records.push_back(answer.substr(start));
      break;
    }
    records.push_back(answer.substr(start, end - start));
    start = end + 1;
  }
  for (const std::string &record : records) {
    // The id ends at the first blank and the description starts at the next character that is not
    // a blank. Line feeds inside a continued description are kept.
    std::string::size_type blank = record.find(' ');
    if (blank == std::string::npos) {
      hits.push_back(Hit(record, std::string()));
      continue;
    }
    std::string::size_type label = record.find_first_not_of(' ', blank);
    hits.push_back(Hit(record.substr(0, blank),
                       label == std::string::npos ? std::string() : record.substr(label)));
  }
}

bool KeggDataBaseQuerrier::isConfigured() const {
  return !endpoint.empty();
}

bool KeggDataBaseQuerrier::lastSearchUnreachable() const {
  return unreachable;
}

bool KeggDataBaseQuerrier::find(const std::string &query, std::string &answer) {
  // Cleared first, so that a search without a host reports "not configured" rather than
  // "unreachable".
  unreachable = false;
  if (endpoint.empty())
    return false;
  bool found = service->bfind(query, answer) == SOAP_OK;
  // No connection, or no answer in time (a fault sent by the service is an answer).
  unreachable =
      !found && (service->soap->error == SOAP_TCP_ERROR || service->soap->error == SOAP_EOF);
  // The answer is a copy: free what the call left in the SOAP context.
  service->destroy();
  return found;
}

// With prefix "rn " and name "atp adp" the result is "rn atp  .or. adp ", each word bringing its
// own trailing blank. Without a name, the prefix alone is returned.
std::string KeggDataBaseQuerrier::wordQuery(const std::string &prefix,
                                            const tlp::DataSet &criteria) const {
  std::string query = prefix;
  std::string name;
  if (QueryResult::read(criteria, "name", name)) {
    std::vector<std::string> words;
    parseSpaceList(name, words, true);
    for (size_t i = 0; i < words.size(); ++i) {
      if (i > 0)
        query += " .or. ";
      query += words[i] + " ";
    }
  }
  return query;
}

bool KeggDataBaseQuerrier::findHits(const std::string &query, std::vector<Hit> &hits,
                                    const char *what) {
  std::string answer;
  // Also taken when no SOAP host is set; hits is then left as it was.
  if (!find(query, answer)) {
    std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " Error when getting " << what
              << std::endl;
    return false;
  }
  extractParts(answer, hits);
  return true;
}

bool KeggDataBaseQuerrier::searchCoumpound(const tlp::DataSet &criteria, std::vector<Hit> &hits) {
  // Unlike wordQuery(), the name is added whole, without splitting it into words. Name "glucose"
  // and id "C00031" give "compound glucose  .or. C00031".
  std::string query = "compound ";
  std::string value;
  if (QueryResult::read(criteria, "name", value))
    query += value + " ";
  if (QueryResult::read(criteria, "id", value))
    query += " .or. " + value;
  return findHits(query, hits, "compound");
}

bool KeggDataBaseQuerrier::searchReaction(const tlp::DataSet &criteria, std::vector<Hit> &hits) {
  std::string query = wordQuery("rn ", criteria);
  std::cout << query << std::endl;
  return findHits(query, hits, "reaction");
}

bool KeggDataBaseQuerrier::searchPathway(const tlp::DataSet &criteria, std::vector<Hit> &hits) {
  std::string query = wordQuery("path ", criteria);
  std::cout << query << std::endl;
  return findHits(query, hits, "pathway");
}

// Without a web host "url" is not set at all, so readers of the result must allow for its absence.
void KeggDataBaseQuerrier::fillEntry(const std::string &id, tlp::DataSet &result) const {
  result.set("SourceQuerrier", std::string("KEGG"));
  if (!entryPagePrefix.empty())
    result.set("url", entryPagePrefix + id);
}

// Succeeds even without a host or when bget fails: the result then simply has no "molFile".
bool KeggDataBaseQuerrier::getCoumpound(const std::string &id, tlp::DataSet &result) {
  fillEntry(id, result);
  std::string molFile;
  if (endpoint.empty())
    return true;
  if (service->bget("-f m " + id, molFile) == SOAP_OK)
    result.set("molFile", molFile);
  // Runs after a failed call too, so repeated lookups do not pile up data in the SOAP context.
  service->destroy();
  return true;
}

// Makes no service call: the result holds just what fillEntry() sets, so it works without a SOAP
// host.
bool KeggDataBaseQuerrier::getReaction(const std::string &id, tlp::DataSet &result) {
  fillEntry(id, result);
  std::cout << entryPagePrefix << id << std::endl;
  return true;
}

bool KeggDataBaseQuerrier::getPathway(const std::string &id, tlp::DataSet &result) {
  fillEntry(id, result);
  std::cout << entryPagePrefix << id << std::endl;
  return true;
}
