#ifndef QUERYRESULT_H
#define QUERYRESULT_H

#include <string>
#include <typeinfo>

#include <tulip/DataSet.h>

// Typed access to the result DataSet of one information request.
//
// Each key holds one value of one type, and the type is part of the format:
// "pathways", for instance, is a std::vector<BioElement> in a compound's
// record and a std::vector<PathwayReaction> in a reaction's record.  The
// readers below hand a value back only when the key holds a value of exactly
// the requested type (tlp::DataSet::get converts blindly), so a reader that
// asks with the wrong type sees an absent key instead of garbage.
//
// Keys shared by every record:
//   "SourceQuerrier" string   the source of the record ("PublicHouse", "KEGG")
//   "url"            string   an address to show; no page is generated
//   "htmlPage"       string   a complete HTML page
//   "htmlPageBaseUrl" string  base address of the fetched page
// Compounds: "name", "formula", "mass", "comment", "smiles", "molFile"
// (strings), "systematicNames", "synonyms", "citations" (vectors of strings),
// "pathways" (std::vector<BioElement>), "molecularGraph" (unsigned int).
// Reactions: "name", "ECNumber", "comment" (strings), "deltaG" (double),
// "ECNumberIsOfficial", "spontaneous" (bool), "synonyms", "citations"
// (vectors of strings), "compoundsReactants", "proteinsReactants",
// "compoundsProducts", "proteinsProducts" (std::vector<ReactionElement>),
// "pathways" (std::vector<PathwayReaction>).
// Pathways: "pathway" (BioElement), "comment" (string), "reactions"
// (std::vector<PathwayReaction>), "compounds" (std::vector<ReactionElement>),
// "superPathways", "subPathways" (std::vector<BioElement>), "synonyms",
// "citations" (vectors of strings).
// A list key is present only when its list holds an entry.
class QueryResult {
public:
  // Whether key exists and holds a value of type T.
  template <typename T>
  static bool holds(const tlp::DataSet &result, const std::string &key) {
    return result.exists(key) && result.getTypeName(key) == std::string(typeid(T).name());
  }

  // Copies the value under key into value when key holds a T; otherwise
  // returns false and leaves value unchanged.
  template <typename T>
  static bool read(const tlp::DataSet &result, const std::string &key, T &value) {
    if (!holds<T>(result, key))
      return false;
    return result.get(key, value);
  }
};

#endif
