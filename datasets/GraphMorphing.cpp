/*
 * Interpolates node sizes and colours linearly between two copied sets of values. A GraphMorphing
 * holds one morphing per property name, and each morphing keeps the begin values and the
 * difference to the end values for each node. setFrameNumber() has to come before animate(), since
 * it computes those differences. animate() then turns the frame into a fraction t and writes begin
 * + t * difference to the target property.
 */
#include "GraphMorphing.h"

#include "GraphTools.h"

#include <tulip/ColorProperty.h>
#include <tulip/Graph.h>
#include <tulip/Observable.h>
#include <tulip/SizeProperty.h>




// ---------------------------------------------------------------- sizes

SizePropertyMorphing::SizePropertyMorphing(tlp::Graph *graph, tlp::SizeProperty *begin,
                                           tlp::SizeProperty *end, tlp::SizeProperty *target) {
  // Calls the base class overload that copies the values; the differences wait for the overload
  // taking a frame count.
  initMorphing(graph, begin, end, target);
}

// The base class deletes the begin and end copies, and the target is not owned.
SizePropertyMorphing::~SizePropertyMorphing() {
  delete increment;
}

void SizePropertyMorphing::initMorphing(tlp::Graph *graph, unsigned int frameCount) {
  buildIncrement(graph, begin, end, frameCount);
}

// Stores the whole difference, not a share per frame; frameCount matters only when it is zero,
// which leaves all differences at zero.
void SizePropertyMorphing::buildIncrement(tlp::Graph *graph, tlp::SizeProperty *b,
                                          tlp::SizeProperty *e, unsigned int frameCount) {
  delete increment;
  increment = new tlp::SizeProperty(graph);
  // A node given no difference below stays at its begin value.
  increment->setAllNodeValue(tlp::Size(0, 0, 0));
  if (frameCount == 0)
    return;
  for (tlp::node n : graph->nodes()) {
    const tlp::Size &from = b->getNodeValue(n);
    const tlp::Size &to = e->getNodeValue(n);
    increment->setNodeValue(n, tlp::Size(to[0] - from[0], to[1] - from[1], to[2] - from[2]));
  }
}

// A width going from 1 to 3 has a difference of 2, so t = 0.25 writes 1.5.
void SizePropertyMorphing::animate(float t, tlp::node n, tlp::Graph *) {
  if (target == nullptr || increment == nullptr)
    return;
  const tlp::Size &from = begin->getNodeValue(n);
  const tlp::Size &delta = increment->getNodeValue(n);
  tlp::Size value;
  for (unsigned int i = 0; i < 3; ++i) {
    float step = t * delta[i];
    value[i] = from[i] + step;
  }
  target->setNodeValue(n, value);
}

// ---------------------------------------------------------------- colours

ColorPropertyMorphing::ColorPropertyMorphing(tlp::Graph *graph, tlp::ColorProperty *begin,
                                             tlp::ColorProperty *end, tlp::ColorProperty *target) {
  // With zero differences, animate() writes the begin colours until a frame count is set.
  increments.setAll(tlp::Vector<short, 4>(0));
  initMorphing(graph, begin, end, target);
}

void ColorPropertyMorphing::initMorphing(tlp::Graph *graph, unsigned int frameCount) {
  buildIncrement(graph, begin, end, frameCount);
}

void ColorPropertyMorphing::buildIncrement(tlp::Graph *graph, tlp::ColorProperty *b,
                                           tlp::ColorProperty *e, unsigned int frameCount) {
  increments.setAll(tlp::Vector<short, 4>(0));
  if (frameCount == 0)
    return;
  for (tlp::node n : graph->nodes()) {
    const tlp::Color &from = b->getNodeValue(n);
    const tlp::Color &to = e->getNodeValue(n);
    tlp::Vector<short, 4> delta;
    // The difference needs a signed type wider than a channel: 200 to 50 gives -150.
    for (unsigned int c = 0; c < 4; ++c)
      delta[c] = static_cast<short>(static_cast<int>(to[c]) - static_cast<int>(from[c]));
    increments.set(n.id, delta);
  }
}

void ColorPropertyMorphing::animate(float t, tlp::node n, tlp::Graph *) {
  if (target == nullptr)
    return;
  const tlp::Color &from = begin->getNodeValue(n);
  const tlp::Vector<short, 4> &delta = increments.get(n.id);
  tlp::Color value;
  // With 200 and -150, t = 0.25 gives 162.5, stored as 162. The clamping matters for t outside 0
  // to 1, because converting an out-of-range double to unsigned char is undefined.
  for (unsigned int c = 0; c < 4; ++c) {
    // Exact in double precision; truncated toward zero, not rounded.
    double v = static_cast<double>(from[c]) + static_cast<double>(delta[c]) * static_cast<double>(t);
    if (v < 0)
      v = 0;
    if (v > 255)
      v = 255;
    value[c] = static_cast<unsigned char>(v);
  }
  target->setNodeValue(n, value);
}

// ---------------------------------------------------------------- graph

GraphMorphing::GraphMorphing(tlp::Graph *graph) : graph(graph) {}

// Deletes the morphings only; the graph and its target properties remain.
GraphMorphing::~GraphMorphing() {
  for (auto &entry : morphings)
    delete entry.second;
}

template <typename PROPERTY, typename MORPHING>
void GraphMorphing::addMorphing(PROPERTY *begin, PROPERTY *end, const std::string &name) {
  // The first morphing added under a name wins, and later ones are ignored.
  if (graph == nullptr || morphings.count(name))
    return;
  PROPERTY *target = getTypedProperty<PROPERTY>(graph, name);
  if (target != nullptr)
    morphings[name] = new MORPHING(graph, begin, end, target);
}

void GraphMorphing::addSizeMorphing(tlp::SizeProperty *begin, tlp::SizeProperty *end,
                                    const std::string &name) {
  addMorphing<tlp::SizeProperty, SizePropertyMorphing>(begin, end, name);
}

void GraphMorphing::addColorMorphing(tlp::ColorProperty *begin, tlp::ColorProperty *end,
                                     const std::string &name) {
  addMorphing<tlp::ColorProperty, ColorPropertyMorphing>(begin, end, name);
}

// The base class keeps the count that animate() reads back. A morphing added after this call has
// no differences until the next one.
void GraphMorphing::setFrameNumber(unsigned int frameCount) {
  AbstractAnimation::setFrameNumber(frameCount);
  for (auto &entry : morphings)
    entry.second->initMorphing(graph, frameCount);
}

void GraphMorphing::animate(unsigned int frame) {
  unsigned int count = getFrameNumber();
  if (graph == nullptr || count == 0)
    return;
  // Frame 5 of 25 gives 0.2; frame 0 gives the begin values, and a frame equal to the count gives
  // the end values.
  float t = static_cast<float>(frame) / static_cast<float>(count);
  // Holds back notifications while the nodes are written, and needs the matching unhold below to
  // release them.
  tlp::Observable::holdObservers();
  for (tlp::node n : graph->nodes())
    for (auto &entry : morphings)
      entry.second->animate(t, n, graph);
  tlp::Observable::unholdObservers();
}
