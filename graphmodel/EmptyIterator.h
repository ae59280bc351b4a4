#ifndef EMPTYITERATOR_H
#define EMPTYITERATOR_H

#include <tulip/Iterator.h>

// A Tulip iterator over nothing; next() gives the default value of T (the
// invalid node or edge, a null pointer).
template <typename T>
class EmptyIterator : public tlp::Iterator<T> {
public:
  bool hasNext() override {
    return false;
  }
  T next() override {
    return T();
  }
};

#endif
