#ifndef GRAPHMEMENTO_H
#define GRAPHMEMENTO_H

#include <string>
#include <typeinfo>

#include <tulip/DataSet.h>

namespace tlp {
class Graph;
}

// Save/restore contract of every object with state of its own.  Graphs are
// referred to by their Tulip id (an int) and found again under the
// document's root graph.
class GraphMemento {
public:
  virtual ~GraphMemento() {}
  // Brings the object back into the state the DataSet describes; graphs are
  // looked up under root.
  virtual void restoreState(tlp::Graph *root, const tlp::DataSet &state) = 0;
  // A new DataSet describing the object's state.
  virtual tlp::DataSet getState() const = 0;

  // Stores the graph's id as an int under key, unless the key is already
  // present (the first value stays).  A null graph stores nothing.
  static void storeGraphInDataSet(tlp::DataSet &state, const std::string &key, tlp::Graph *graph);
  // The graph whose id is stored under key: root itself or one of its
  // descendants; null when the key is missing, is not an int, or names no
  // graph under root (or root is null).
  static tlp::Graph *getGraphInDataSet(const tlp::DataSet &state, const std::string &key,
                                       tlp::Graph *root);

  // Typed reads of saved state.  The value is read only when the entry
  // exists and holds a value of that type; otherwise false and value is left
  // unchanged.  (DataSet::get does not check the stored type.)
  static bool readInt(const tlp::DataSet &state, const std::string &key, int &value);
  static bool readUnsignedInt(const tlp::DataSet &state, const std::string &key,
                              unsigned int &value);
  static bool readDataSet(const tlp::DataSet &state, const std::string &key, tlp::DataSet &value);
  static bool readString(const tlp::DataSet &state, const std::string &key, std::string &value);
  static bool readBool(const tlp::DataSet &state, const std::string &key, bool &value);

  // Whether the entry under key exists and holds a value of type T.
  template <typename T>
  static bool holds(const tlp::DataSet &state, const std::string &key) {
    return state.exists(key) && state.getTypeName(key) == std::string(typeid(T).name());
  }
  // Typed read of any type: see readInt.
  template <typename T>
  static bool read(const tlp::DataSet &state, const std::string &key, T &value) {
    if (!holds<T>(state, key))
      return false;
    return state.get(key, value);
  }
};

#endif
