#ifndef VELMORAVIZCONSTANTS_H
#define VELMORAVIZCONSTANTS_H

#include <string>

#include "SbmlImportNames.h"

// Names shared by every part of the library: graphs, properties, graph
// attributes and plug-ins of a metabolic document.  The values are part of
// the saved documents and of the plug-in names the host resolves: never
// change them.  Each source file that includes this header holds its own
// copy of the strings.

// Graphs of the document.
static const std::string ELEMENTSGRAPH = "elements";
static const std::string ELEMENTSINFORMATIONGRAPH = "elementsInformation";

// Tulip's view properties.
static const std::string VIEWBORDERCOLOR = "viewBorderColor";
static const std::string VIEWBORDERWIDTH = "viewBorderWidth";
static const std::string VIEWCOLOR = "viewColor";
static const std::string VIEWLABEL = "viewLabel";
static const std::string VIEWLABELPOSITION = "viewLabelPosition";
static const std::string VIEWLAYOUT = "viewLayout";
static const std::string VIEWMETRIC = "viewMetric";
static const std::string VIEWROTATION = "viewRotation";
static const std::string VIEWSELECTION = "viewSelection";
static const std::string VIEWSHAPE = "viewShape";
static const std::string VIEWSIZE = "viewSize";
static const std::string VIEWSRCANCHORSIZE = "viewSrcAnchorSize";
static const std::string VIEWSRCANCHORSHAPE = "viewSrcAnchorShape";
static const std::string VIEWTGTANCHORSIZE = "viewTgtAnchorSize";
static const std::string VIEWTGTANCHORSHAPE = "viewTgtAnchorShape";
static const std::string VIEWMETAGRAPH = "viewMetaGraph";

// Colours kept while a scope greys the rest of the network.
static const std::string VIEWCOLORREAL = "viewColorReal";
static const std::string VIEWBORDERCOLORREAL = "viewBorderColorReal";

// Metabolic node properties.
static const std::string ELEMENT_TYPE_PROPERTY = "elementType";
static const std::string NAMEPROPERTY = "name";
static const std::string IDPROPERTY = "id";
static const std::string PATHWAYLISTPROPERTY = "subSystem";
static const std::string ISREACTIONPROPERTY = "reaction";
static const std::string ISREVERSIBLEPROPERTY = "reversible";
static const std::string LISTOFREACTANTSPROPERTY = "listOfReactants";
static const std::string LISTOFPRODUCTSPROPERTY = "listOfProducts";

// Properties of the information graph.
static const std::string INFORMATION_GRAPH_URL_PROPERTY = "url";
static const std::string INFORMATION_GRAPH_GENERATED_PAGES_PROPERTY = "htmlPage";
static const std::string INFORMATION_GRAPH_MOLECULAR_GRAPH_PROPERTY = "molecule";

// Graph attribute naming a graph (pathways, scopes, data sets, networks).
static const std::string GRAPHNAMEATTRIBUTE = "name";

// Graph attributes the "SBML" import leaves (SBMLIMPORTWARNINGSATTRIBUTE):
// SbmlImportNames.h.

// Plug-ins and views called by name.
static const std::string SBMLFILEIMPORTPLUGIN = "SBML";
static const std::string DOCUMENTVIEW = "Document View";
static const std::string METABOLICNETWORKVIEW = "Metabolic Network View";
static const std::string MOLECULARVIEW = "MolecularView";
static const std::string TABLEVIEW = "Table view";
static const std::string HISTOGRAMVIEW = "Histogram view";
static const std::string PARALLELCOORDVIEW = "Parallel Coordinates view";

namespace VelmoraViz {

// What a node of the document stands for, stored as a plain integer in the
// root graph's "elementType" property.
enum ElementType { UNDEFINED = 0, COMPOUND = 1, REACTION = 2, PATHWAY = 3 };

} // namespace VelmoraViz

#endif
