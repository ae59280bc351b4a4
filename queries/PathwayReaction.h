#ifndef PATHWAYREACTION_H
#define PATHWAYREACTION_H

#include "BioElement.h"

// The membership of one reaction in one pathway.  The BioElement part
// describes the pathway.  The side that is the subject of the request keeps
// an empty name and id: the reaction part in a reaction's "pathways" list,
// the pathway part in a pathway's "reactions" list.
struct PathwayReaction : public BioElement {
  BioElement reaction;
  // The database marks this membership as hypothetical.
  bool hypothetical = false;
};

#endif
