/*
 * Finds the nodes of one element type by matching the root graph's type property; without a root
 * graph or that property the set is empty.
 */
#include "DocumentParts.h"

#include <tulip/Graph.h>
#include <tulip/IntegerProperty.h>

#include "GraphTools.h"

std::set<tlp::node> DocumentParts::elementsOfType(VelmoraViz::ElementType type) const {
  if (rootGraph == nullptr)
    return std::set<tlp::node>();
  tlp::IntegerProperty *types = rootGraph->getProperty<tlp::IntegerProperty>(ELEMENT_TYPE_PROPERTY);
  if (types == nullptr)
    return std::set<tlp::node>();
  return getNodesSetEqualsTo(rootGraph, types, static_cast<int>(type), true);
}
