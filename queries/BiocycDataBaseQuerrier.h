#ifndef BIOCYCDATABASEQUERRIER_H
#define BIOCYCDATABASEQUERRIER_H

#include <string>
#include <vector>

#include "BiocycPageGetter.h"
#include "DataBaseQuerrier.h"

// The BioCyc web site as an information source.  Searches turn the criteria
// of an element into BioCyc identifiers; the get operations fetch the site's
// page of the entry and hand it over whole ("htmlPage"), so that no page has
// to be generated for it.
//
// Parameters: "server", the web site's host ("name" or "name:port"), read
// from the user's settings (no built-in value), and "org", the organism
// database, "META" (the default) or "ECOLI".
class BiocycDataBaseQuerrier : public DataBaseQuerrier {
public:
  BiocycDataBaseQuerrier();
  ~BiocycDataBaseQuerrier() override;

  bool searchCoumpound(const tlp::DataSet &criteria, std::vector<Hit> &hits) override;
  bool getCoumpound(const std::string &id, tlp::DataSet &result) override;
  bool searchPathway(const tlp::DataSet &criteria, std::vector<Hit> &hits) override;
  bool getPathway(const std::string &id, tlp::DataSet &result) override;
  bool searchReaction(const tlp::DataSet &criteria, std::vector<Hit> &hits) override;
  bool getReaction(const std::string &id, tlp::DataSet &result) override;

  std::string querrierName() const override;
  // Takes "server" and "org" when present; an "org" other than "META" or
  // "ECOLI" leaves the database as it was.
  void setParameters(const tlp::DataSet &parameters) override;
  tlp::DataSet getCurrentParameters() const override;

  // The host from the user's settings and the database "META".
  void init();
  // The BioCyc form of an identifier: the bars around it removed, every run
  // of "(", ")", "," and "-" made one "-", upper case.
  std::string treatId(const std::string &id) const;

  // The page fetcher, for its time limit.
  BiocycPageGetter &pageGetter() {
    return getter;
  }

private:
  // Takes database when it is one of the BioCyc databases served.
  void proposeDatabase(const std::string &database);
  // Fetches the page of one entry into result.
  bool get(int type, bool substringSearch, const std::string &id, const std::string &basePath,
           tlp::DataSet &result);

  BiocycPageGetter getter;
};

#endif
