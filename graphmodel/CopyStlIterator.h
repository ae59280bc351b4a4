#ifndef COPYSTLITERATOR_H
#define COPYSTLITERATOR_H

#include <tulip/StlIterator.h>

// A Tulip iterator over a private copy of a standard container: later
// changes of the original do not reach the iteration.
template <typename T, typename CONTAINER>
class CopyStlIterator : public tlp::Iterator<T> {
public:
  explicit CopyStlIterator(const CONTAINER &container)
      : copy(container), it(copy.cbegin(), copy.cend()) {}
  bool hasNext() override {
    return it.hasNext();
  }
  T next() override {
    return it.next();
  }

private:
  CopyStlIterator(const CopyStlIterator &) = delete;
  CopyStlIterator &operator=(const CopyStlIterator &) = delete;
  const CONTAINER copy;
  tlp::StlIterator<T, typename CONTAINER::const_iterator> it;
};

#endif
