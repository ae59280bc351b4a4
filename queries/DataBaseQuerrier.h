#ifndef DATABASEQUERRIER_H
#define DATABASEQUERRIER_H

#include <string>
#include <utility>
#include <vector>

#include <tulip/DataSet.h>
#include <tulip/WithParameter.h>

// One information source: a distant database searched for compounds,
// reactions and pathways by criteria taken from one network element, then
// asked for the full record of one of the entries it found.
//
// A search adds hits to a list: pairs (local id, label).  The local id is the
// source's own identifier of the entry (any characters, "::" included) and is
// interpreted by nobody but the querier that produced it; the label is what
// the user sees when several hits are offered.  A search returns true when
// the source was searched (with or without hits) and false when the search
// itself failed; hits left behind by a failed search are discarded by the
// caller.  A get operation fills an empty result DataSet with the entry's
// record (see QueryResult.h) and returns false when reading it failed.
//
// Settings (server, user, ...) are declared in the constructor as parameters
// of the tlp::WithParameter base, and exchanged through setParameters and
// getCurrentParameters.
class DataBaseQuerrier : public tlp::WithParameter {
public:
  // A search hit: (local id, label).
  typedef std::pair<std::string, std::string> Hit;

  // Separator a querier uses when it cuts one text value of its source into
  // a list of values.
  static const std::string separator;

  virtual ~DataBaseQuerrier();

  virtual bool searchCoumpound(const tlp::DataSet &criteria, std::vector<Hit> &hits) = 0;
  virtual bool getCoumpound(const std::string &id, tlp::DataSet &result) = 0;
  virtual bool searchPathway(const tlp::DataSet &criteria, std::vector<Hit> &hits) = 0;
  virtual bool getPathway(const std::string &id, tlp::DataSet &result) = 0;
  virtual bool searchReaction(const tlp::DataSet &criteria, std::vector<Hit> &hits) = 0;
  virtual bool getReaction(const std::string &id, tlp::DataSet &result) = 0;

  // The querier's fixed name: its registry key, the text of its menu entry
  // and the key of its parameters in the saved state.  Never holds "::".
  virtual std::string querrierName() const = 0;

  // Whether the source has an address to be asked at (a host set in the
  // user's settings or its parameters); true by default.
  virtual bool isConfigured() const;
  // Whether the last search failed because the source could not be reached
  // (no connection, no answer); false by default.
  virtual bool lastSearchUnreachable() const;
  // When the source refused the last search (a login it turned down): the
  // user's text saying so and what to do; empty otherwise and by default.
  virtual std::string lastSearchRefusal() const;

  // Applies the parameter values present in the set (by parameter name).
  // The default has no parameter and ignores the call.
  virtual void setParameters(const tlp::DataSet &parameters);
  // One entry per declared parameter holding the value in effect; the
  // default returns an empty set.
  virtual tlp::DataSet getCurrentParameters() const;

  // Composite element ids name the querier that found an entry: its name,
  // "::", then its local id.
  static std::string compositeId(const DataBaseQuerrier *querrier, const std::string &localId);
  // Cuts a composite id at its first "::"; false when it holds none.
  static bool splitCompositeId(const std::string &id, std::string &name, std::string &localId);

protected:
  // The help of a declared parameter, in Tulip's layout: a small table of
  // its type and default value beside the description.
  static std::string parameterHelp(const std::string &type, const std::string &defaultValue,
                                   const std::string &description);
};

#endif
