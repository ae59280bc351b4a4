#ifndef REACTIONELEMENT_H
#define REACTIONELEMENT_H

#include "BioElement.h"

// A participant of a reaction, or a compound of a pathway.
struct ReactionElement : public BioElement {
  // Stoichiometric coefficient; 0 when the database gives none or a value
  // that is not an integer, and always 0 for the compounds of a pathway.
  int coefficient = 0;
};

#endif
