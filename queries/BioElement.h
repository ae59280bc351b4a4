#ifndef BIOELEMENT_H
#define BIOELEMENT_H

#include <string>

#include "VelmoraVizConstants.h"

// A reference to one element of a distant database, as stored in the result
// DataSet of an information request.
struct BioElement {
  // The element's name as the database gives it; may be empty.
  std::string name;
  // The element's identifier in the source's cross-references (what a
  // network element carries in its "id" property); empty when none is given.
  std::string id;
  // Compound, reaction or pathway (protein participants count as compounds).
  VelmoraViz::ElementType type = VelmoraViz::UNDEFINED;
};

#endif
