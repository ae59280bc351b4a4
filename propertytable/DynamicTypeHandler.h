#ifndef TLPINT_DYNAMICTYPEHANDLER_H
#define TLPINT_DYNAMICTYPEHANDLER_H

#include "DynamicTypeHandlerInterface.h"

#include <tulip/PropertyTypes.h>

#include <iostream>
#include <string>
#include <vector>

namespace tlpInt {

// Start value of a freshly parsed element: what Tulip's parser starts from
// (empty, 0, false, (0,0,0) or opaque black).
template <typename T>
inline T dynamicTypeHandlerStartValue() {
  return T();
}
template <>
inline tlp::Color dynamicTypeHandlerStartValue<tlp::Color>() {
  return tlp::Color(0, 0, 0, 255);
}
template <>
inline tlp::Coord dynamicTypeHandlerStartValue<tlp::Coord>() {
  // Also tlp::Size, the same type in Tulip 5.
  return tlp::Coord(0, 0, 0);
}

// A private copy of one vector value, parsed from and written to Tulip's
// text forms by the vector type VectorType and its element type Type.
template <typename VectorType, typename Type>
class DynamicTypeHandler : public DynamicTypeHandlerInterface {
public:
  explicit DynamicTypeHandler(const std::string &text) {
    // A text Tulip does not accept leaves whatever the parser produced.
    VectorType::fromString(value, text);
  }

  std::string getString() override {
    return VectorType::toString(value);
  }

  unsigned int size() override {
    return static_cast<unsigned int>(value.size());
  }

  std::string get(unsigned int i) override {
    typename Type::RealType element = value[i];
    return Type::toString(element);
  }

  void set(unsigned int i, const std::string &text) override {
    typename Type::RealType element = dynamicTypeHandlerStartValue<typename Type::RealType>();
    Type::fromString(element, text);
    unsigned int n = size();

    if (i == n || value.empty()) {
      value.push_back(element);
    } else if (i > n - 1) {
      std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " Error index too high !"
                << std::endl;
    } else {
      value[i] = element;
    }
  }

  void clear() override {
    value.clear();
  }

private:
  typename VectorType::RealType value;
};

} // namespace tlpInt

#endif
