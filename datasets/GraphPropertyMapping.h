#ifndef GRAPHPROPERTYMAPPING_H
#define GRAPHPROPERTYMAPPING_H

#include <tulip/Color.h>
#include <tulip/ColorProperty.h>
#include <tulip/ColorScale.h>
#include <tulip/Node.h>
#include <tulip/Size.h>
#include <tulip/SizeProperty.h>

// Writes, for one node, a value computed from the node's normalised data
// value (0 .. 1).
class GraphMappingInterface {
public:
  virtual void update(tlp::node n, double normalisedValue) = 0;
};

// The type through which mappings are owned and deleted.
class GraphPropertyMapping : public GraphMappingInterface {
public:
  virtual ~GraphPropertyMapping() {}
};

// A mapping that writes into an output property (not owned).
template <typename PROPERTY, typename VALUE>
class GraphPropertyMappingOutput : public GraphPropertyMapping {
public:
  explicit GraphPropertyMappingOutput(PROPERTY *output) : output(output) {}
  void update(tlp::node n, double normalisedValue) override {
    output->setNodeValue(n, compute(static_cast<float>(normalisedValue)));
  }
  virtual VALUE compute(float value) = 0;

protected:
  PROPERTY *output;
};

// The concrete mappings live in the project's namespace: Tulip's own plug-ins
// have classes of these names ("Color Mapping" is a class ColorMapping).
namespace velmoraviz {

// The colour of a colour scale at the normalised value.
class ColorMapping : public GraphPropertyMappingOutput<tlp::ColorProperty, tlp::Color> {
public:
  ColorMapping(tlp::ColorProperty *output, const tlp::ColorScale *scale)
      : GraphPropertyMappingOutput(output), scale(scale) {}
  tlp::Color compute(float value) override {
    return scale->getColorAtPos(value);
  }

private:
  const tlp::ColorScale *scale;
};

// A cube whose side runs from minimum to maximum with the normalised value.
class SizeMapping : public GraphPropertyMappingOutput<tlp::SizeProperty, tlp::Size> {
public:
  SizeMapping(tlp::SizeProperty *output, double minimum, double maximum)
      : GraphPropertyMappingOutput(output), minimum(minimum), maximum(maximum) {}
  tlp::Size compute(float value) override {
    float s = static_cast<float>(minimum + (maximum - minimum) * value);
    return tlp::Size(s, s, s);
  }

private:
  double minimum;
  double maximum;
};

} // namespace velmoraviz

#endif
