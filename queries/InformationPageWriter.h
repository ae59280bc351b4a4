#ifndef INFORMATIONPAGEWRITER_H
#define INFORMATIONPAGEWRITER_H

#include <string>
#include <vector>

#include <tulip/DataSet.h>

#include "BioElement.h"
#include "ReactionElement.h"

class DrawableNetworkImpl;
class OutputGenerator;

// Writes the information page of a compound, a reaction or a pathway from
// the record an information request returned (see QueryResult.h) through an
// output generator.  Each listed compound or reaction that the network holds
// (by its "id") is a link "node://<node id>/" to its node; pathways and
// elements the network lacks are plain text.
class InformationPageWriter {
public:
  // The network whose nodes the page links to; null links nothing.
  explicit InformationPageWriter(DrawableNetworkImpl *network);

  // The pages: a header, the record's source, a title naming the element
  // (taken from the record, else from the request's criteria), then one
  // section per field the record holds.
  void writeCompoundPage(OutputGenerator &generator, const tlp::DataSet &result,
                         const tlp::DataSet &criteria) const;
  void writeReactionPage(OutputGenerator &generator, const tlp::DataSet &result,
                         const tlp::DataSet &criteria) const;
  void writePathwayPage(OutputGenerator &generator, const tlp::DataSet &result,
                        const tlp::DataSet &criteria) const;

  // Lists: one item per string, per element, or per participant followed
  // by its coefficient.
  void writeSimpleList(const std::vector<std::string> &values, OutputGenerator &generator) const;
  void writeBioElementList(const std::vector<BioElement> &elements,
                           OutputGenerator &generator) const;
  void writeProductsReactantsList(const std::vector<ReactionElement> &elements,
                                  OutputGenerator &generator) const;
  // One element: a link to its node when the network holds it (its text the
  // element's name, else the node's name), else its name (or its id).
  void writeBioElement(const BioElement &element, OutputGenerator &generator) const;

private:
  // The string list under key, under its heading, when the record holds it.
  void writeStrings(OutputGenerator &generator, const tlp::DataSet &result, const char *key,
                    const char *heading) const;

  DrawableNetworkImpl *network;
};

#endif
