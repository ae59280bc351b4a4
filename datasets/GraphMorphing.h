#ifndef GRAPHMORPHING_H
#define GRAPHMORPHING_H

#include "Animation.h"

#include <tulip/ColorProperty.h>
#include <tulip/MutableContainer.h>
#include <tulip/Node.h>
#include <tulip/SizeProperty.h>
#include <tulip/Vector.h>

#include <map>
#include <string>

// Moves one node property of a graph from begin values to end values.
class PropertyMorphing {
public:
  virtual ~PropertyMorphing() {}
  virtual void initMorphing(tlp::Graph *graph, unsigned int frameCount) = 0;
  virtual void animate(float t, tlp::node n, tlp::Graph *graph) = 0;
};

// The begin and end values of one morphing, copied when it is set up (later
// changes of their sources do not reach it), and the property it writes.
template <typename PROPERTY>
class PropertyValuesMorphing : public PropertyMorphing {
public:
  ~PropertyValuesMorphing() override {
    delete begin;
    delete end;
  }

  void initMorphing(tlp::Graph *graph, PROPERTY *newBegin, PROPERTY *newEnd, PROPERTY *newTarget) {
    delete begin;
    delete end;
    begin = copyOf(graph, newBegin);
    end = copyOf(graph, newEnd);
    target = newTarget;
  }

protected:
  PropertyValuesMorphing() = default;

  PROPERTY *begin = nullptr;
  PROPERTY *end = nullptr;
  PROPERTY *target = nullptr;

private:
  // A private copy: an unnamed property on the graph, not registered in it,
  // holding all the source's values.
  static PROPERTY *copyOf(tlp::Graph *graph, PROPERTY *source) {
    PROPERTY *copy = new PROPERTY(graph);
    if (source != nullptr)
      *copy = *source;
    return copy;
  }
};

// Moves node sizes, each dimension by its own share of the difference.
class SizePropertyMorphing : public PropertyValuesMorphing<tlp::SizeProperty> {
public:
  SizePropertyMorphing(tlp::Graph *graph, tlp::SizeProperty *begin, tlp::SizeProperty *end,
                       tlp::SizeProperty *target);
  ~SizePropertyMorphing() override;

  using PropertyValuesMorphing<tlp::SizeProperty>::initMorphing;
  void initMorphing(tlp::Graph *graph, unsigned int frameCount) override;
  void animate(float t, tlp::node n, tlp::Graph *graph) override;

private:
  void buildIncrement(tlp::Graph *graph, tlp::SizeProperty *begin, tlp::SizeProperty *end,
                      unsigned int frameCount);

  tlp::SizeProperty *increment = nullptr;
};

// Moves node colours, each channel (alpha included) by its own share of the
// difference.
class ColorPropertyMorphing : public PropertyValuesMorphing<tlp::ColorProperty> {
public:
  ColorPropertyMorphing(tlp::Graph *graph, tlp::ColorProperty *begin, tlp::ColorProperty *end,
                        tlp::ColorProperty *target);

  using PropertyValuesMorphing<tlp::ColorProperty>::initMorphing;
  void initMorphing(tlp::Graph *graph, unsigned int frameCount) override;
  void animate(float t, tlp::node n, tlp::Graph *graph) override;

private:
  void buildIncrement(tlp::Graph *graph, tlp::ColorProperty *begin, tlp::ColorProperty *end,
                      unsigned int frameCount);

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
  // Adds a morphing of the graph's property of that name, unless one exists.
  template <typename PROPERTY, typename MORPHING>
  void addMorphing(PROPERTY *begin, PROPERTY *end, const std::string &name);

  tlp::Graph *graph;
  std::map<std::string, PropertyMorphing *> morphings;
};

#endif
