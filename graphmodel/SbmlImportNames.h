#ifndef SBMLIMPORTNAMES_H
#define SBMLIMPORTNAMES_H

#include <string>

// What the "SBML" import leaves on a graph for the library to read.  The
// import is a plug-in library of its own: it includes this header alone,
// the library through VelmoraVizConstants.h.

// Graph attribute the "SBML" import leaves on the imported graph when the
// model had problems that did not stop it: one text for the user.
static const std::string SBMLIMPORTWARNINGSATTRIBUTE = "importWarnings";

#endif
