#ifndef KEGGDATABASEQUERRIER_H
#define KEGGDATABASEQUERRIER_H

#include <memory>
#include <string>
#include <vector>

#include "DataBaseQuerrier.h"

class KEGGProxy;

// The KEGG web service, asked over SOAP: the searches send one full-text
// query to "bfind" and read its text answer as hits (entry id, description);
// the get operations give the address of the entry's web page ("url") and,
// for a compound, its MOL file ("molFile", from "bget").
//
// The service endpoint ("http://", the KEGG SOAP host,
// "/keggapi/request_v6.2.cgi") and the entry page prefix ("http://", the KEGG
// web host, "/dbget-bin/www_bget?") come from the user's settings
// (InformationSourcesSettings); neither host has a built-in value.  The
// querier has no parameters.
class KeggDataBaseQuerrier : public DataBaseQuerrier {
public:
  KeggDataBaseQuerrier();
  ~KeggDataBaseQuerrier() override;

  bool searchCoumpound(const tlp::DataSet &criteria, std::vector<Hit> &hits) override;
  bool getCoumpound(const std::string &id, tlp::DataSet &result) override;
  bool searchPathway(const tlp::DataSet &criteria, std::vector<Hit> &hits) override;
  bool getPathway(const std::string &id, tlp::DataSet &result) override;
  bool searchReaction(const tlp::DataSet &criteria, std::vector<Hit> &hits) override;
  bool getReaction(const std::string &id, tlp::DataSet &result) override;
  std::string querrierName() const override;
  // Whether a SOAP host is set: without one no search can run.
  bool isConfigured() const override;
  // Whether the last search got no answer from the SOAP host.
  bool lastSearchUnreachable() const override;

  // False for a word that begins with "-".
  bool isValidWord(const std::string &word) const;
  // Appends the valid words of text, separated by line feeds and, when
  // blanksSeparate is set, by blanks.
  void parseSpaceList(const std::string &text, std::vector<std::string> &words,
                      bool blanksSeparate) const;
  // Appends one hit per record of a bfind answer.
  void extractParts(const std::string &answer, std::vector<Hit> &hits) const;

  // Points the querier at other hosts ("name" or "name:port"); an empty
  // host leaves the service, or the entry pages, without an address.
  void setHosts(const std::string &soapHost, const std::string &webHost);
  std::string getEndpoint() const {
    return endpoint;
  }
  std::string getEntryPagePrefix() const {
    return entryPagePrefix;
  }

  // Connection and answer time limits of the service calls, in seconds.
  void setTimeouts(int connectSeconds, int answerSeconds);

private:
  // A word query of the reaction and pathway searches.
  std::string wordQuery(const std::string &prefix, const tlp::DataSet &criteria) const;
  // Calls bfind; false (with a diagnostic) when the call fails.
  bool find(const std::string &query, std::string &answer);
  // Runs the query and appends its hits; false, said on std::cerr naming
  // what was searched, when bfind failed.
  bool findHits(const std::string &query, std::vector<Hit> &hits, const char *what);
  void fillEntry(const std::string &id, tlp::DataSet &result) const;

  std::unique_ptr<KEGGProxy> service;
  std::string endpoint;
  bool unreachable = false;
  std::string entryPagePrefix;
};

#endif
