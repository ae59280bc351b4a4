/*
 * Turns graphs into integer ids for saved state and back into pointers, and instantiates the
 * header's checked read for the common types. Failed lookups are reported by return value, without
 * a message.
 */
#include "GraphMemento.h"

#include <iostream>

#include <tulip/Graph.h>

void GraphMemento::storeGraphInDataSet(tlp::DataSet &state, const std::string &key,
                                       tlp::Graph *graph) {
  if (graph == nullptr) {
    std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " no graph to store under \"" << key
              << "\"" << std::endl;
    return;
  }
  if (state.exists(key))
    return;
  state.set<int>(key, static_cast<int>(graph->getId()));
}

tlp::Graph *GraphMemento::getGraphInDataSet(const tlp::DataSet &state, const std::string &key,
                                            tlp::Graph *root) {
  if (root == nullptr)
    return nullptr;
  int id = 0;
  if (!readInt(state, key, id))
    return nullptr;
  // The root is compared separately because getDescendantGraph() searches only below it. With root
  // id 0, a stored 0 gives root and a stored 4 is searched among the descendants.
  if (static_cast<unsigned int>(id) == root->getId())
    return root;
  return root->getDescendantGraph(static_cast<unsigned int>(id));
}

bool GraphMemento::readInt(const tlp::DataSet &state, const std::string &key, int &value) {
  return read<int>(state, key, value);
}

// The type must match exactly, with no conversion: a value stored with set<int> is not found here,
// even when it is positive.
bool GraphMemento::readUnsignedInt(const tlp::DataSet &state, const std::string &key,
                                   unsigned int &value) {
  return read<unsigned int>(state, key, value);
}

bool GraphMemento::readDataSet(const tlp::DataSet &state, const std::string &key,
                               tlp::DataSet &value) {
  return read<tlp::DataSet>(state, key, value);
}

bool GraphMemento::readString(const tlp::DataSet &state, const std::string &key,
                              std::string &value) {
  return read<std::string>(state, key, value);
}

bool GraphMemento::readBool(const tlp::DataSet &state, const std::string &key, bool &value) {
  return read<bool>(state, key, value);
}
