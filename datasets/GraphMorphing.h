#ifndef GRAPHMORPHING_H
#define GRAPHMORPHING_H

#include "Animation.h"

#include <tulip/MutableContainer.h>
#include <tulip/Node.h>
#include <tulip/Vector.h>

#include <map>
#include <string>

namespace tlp {
class Graph;
class SizeProperty;
class ColorProperty;
} // namespace tlp

// Moves one node property of a graph from begin values to end values.
class PropertyMorphing {
public:
  virtual ~PropertyMorphing() {}
  virtual void initMorphing(tlp::Graph *graph, unsigned int frameCount) = 0;
  virtual void animate(float t, tlp::node n, tlp::Graph *graph) = 0;
};

class SizePropertyMorphing : public PropertyMorphing {
public:
  SizePropertyMorphing(tlp::Graph *graph, tlp::SizeProperty *begin, tlp::SizeProperty *end,
                       tlp::SizeProperty *target);
  ~SizePropertyMorphing() override;

  void initMorphing(tlp::Graph *graph, tlp::SizeProperty *begin, tlp::SizeProperty *end,
                    tlp::SizeProperty *target);
  void initMorphing(tlp::Graph *graph, unsigned int frameCount) override;
  void animate(float t, tlp::node n, tlp::Graph *graph) override;

private:
  void buildIncrement(tlp::Graph *graph, tlp::SizeProperty *begin, tlp::SizeProperty *end,
                      unsigned int frameCount);

  tlp::SizeProperty *begin;
  tlp::SizeProperty *end;
  tlp::SizeProperty *target;
  tlp::SizeProperty *increment;
};

class ColorPropertyMorphing : public PropertyMorphing {
public:
  ColorPropertyMorphing(tlp::Graph *graph, tlp::ColorProperty *begin, tlp::ColorProperty *end,
                        tlp::ColorProperty *target);
  ~ColorPropertyMorphing() override;

  void initMorphing(tlp::Graph *graph, tlp::ColorProperty *begin, tlp::ColorProperty *end,
                    tlp::ColorProperty *target);
  void initMorphing(tlp::Graph *graph, unsigned int frameCount) override;
  void animate(float t, tlp::node n, tlp::Graph *graph) override;

private:
  void buildIncrement(tlp::Graph *graph, tlp::ColorProperty *begin, tlp::ColorProperty *end,
                      unsigned int frameCount);

  tlp::ColorProperty *begin;
  tlp::ColorProperty *end;
  tlp::ColorProperty *target;
  // One signed difference per channel (red, green, blue, alpha).
  tlp::MutableContainer<tlp::Vector<short, 4>> increments;
};

/**
 * An animation that moves node properties of a graph, node by node, from
 * begin values to end values; each frame reaches observers as one batch.
 */
class GraphMorphing : public AbstractAnimation {
public:
  explicit GraphMorphing(tlp::Graph *graph);
  ~GraphMorphing() override;

  void addSizeMorphing(tlp::SizeProperty *begin, tlp::SizeProperty *end, const std::string &name);
  void addColorMorphing(tlp::ColorProperty *begin, tlp::ColorProperty *end,
                        const std::string &name);

  void setFrameNumber(unsigned int frameCount) override;
  void animate(unsigned int frame) override;

  bool hasMorphing(const std::string &name) const {
    return morphings.count(name) != 0;
  }

private:
  tlp::Graph *graph;
  std::map<std::string, PropertyMorphing *> morphings;
};

#endif
