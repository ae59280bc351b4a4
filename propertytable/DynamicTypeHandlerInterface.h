#ifndef TLPINT_DYNAMICTYPEHANDLERINTERFACE_H
#define TLPINT_DYNAMICTYPEHANDLERINTERFACE_H

#include <string>

namespace tlpInt {

// Text access to the elements of one vector value whose element type the
// caller does not know (a vector cell and its editor).
class DynamicTypeHandlerInterface {
public:
  virtual ~DynamicTypeHandlerInterface() {}
  // The whole vector in Tulip's text form.
  virtual std::string getString() = 0;
  virtual unsigned int size() = 0;
  // Element i in Tulip's text form; i must be below size().
  virtual std::string get(unsigned int i) = 0;
  // Writes element i from its text; i == size() (or any i on an empty
  // vector) appends.
  virtual void set(unsigned int i, const std::string &value) = 0;
  virtual void clear() = 0;
};

} // namespace tlpInt

#endif
