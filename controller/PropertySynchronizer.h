#ifndef PROPERTYSYNCHRONIZER_H
#define PROPERTYSYNCHRONIZER_H

#include <tulip/AbstractProperty.h>
#include <tulip/Graph.h>
#include <tulip/Observable.h>
#include <tulip/PropertyInterface.h>

/**
 * Keeps one Tulip property (the destination) equal to another (the source).
 *
 * While attached, every value written into the source is written at once
 * into the destination (through its ordinary setters, so the destination's
 * own observers hear of it). The synchronizer is a Tulip listener, not an
 * observer: it is told of each change immediately, also while observers are
 * held with Observable::holdObservers(), so the destination is always
 * current.
 *
 * It can be detached (unsynchronize) while the source is changed without the
 * destination following, and the kept values can be copied back into the
 * source (restoreSourceNodeValues / restoreSourceEdgeValues).
 *
 * The synchronizer owns neither property. It watches both for their
 * deletion: when either is deleted, the link ends (detached, no pair).
 *
 * P is a Tulip property class with node and edge values, such as
 * tlp::ColorProperty or tlp::IntegerProperty.
 */
template <typename P>
class PropertySynchronizer : public tlp::Observable {
public:
  PropertySynchronizer() : synchronized(false), source(nullptr), destination(nullptr) {}

  ~PropertySynchronizer() override {
    setPair(nullptr, nullptr);
  }

  PropertySynchronizer(const PropertySynchronizer &) = delete;
  PropertySynchronizer &operator=(const PropertySynchronizer &) = delete;

  /**
   * Keeps destination equal to source from now on. With copyFirst, the
   * whole source is first copied into the destination. Stays detached when
   * either property is null.
   */
  void synchronize(P *source, P *destination, bool copyFirst) {
    setPair(source, destination);
    if (copyFirst && this->source != nullptr && this->destination != nullptr)
      assignProperty(*this->destination, *this->source);
    resynchronize();
  }

  /** Stops following the source; the pair is kept. */
  void unsynchronize() {
    if (source != nullptr)
      synchronized = false;
  }

  /** Follows the kept pair again (nothing is copied by this call). */
  void resynchronize() {
    if (source != nullptr && destination != nullptr)
      synchronized = true;
  }

  bool isSynchronized() const {
    return synchronized;
  }

  P *getSource() const {
    return source;
  }
  P *getDestination() const {
    return destination;
  }

  /**
   * Copies the destination's value of every node of graph back into the
   * source, without the change flowing back; the attach state is kept.
   * Values the source already has are not written again (no notification).
   */
  void restoreSourceNodeValues(tlp::Graph *graph) {
    if (graph == nullptr || source == nullptr || destination == nullptr)
      return;
    const bool wasSynchronized = synchronized;
    unsynchronize();
    // Only what differs is written: an unchanged value would still notify
    // every observer of the source (the trees rebuild on each batch).
    for (tlp::node n : graph->nodes()) {
      const auto &kept = destination->getNodeValue(n);
      if (source->getNodeValue(n) != kept)
        source->setNodeValue(n, kept);
    }
    if (wasSynchronized)
      resynchronize();
  }

  /** The same as restoreSourceNodeValues for the edges of graph. */
  void restoreSourceEdgeValues(tlp::Graph *graph) {
    if (graph == nullptr || source == nullptr || destination == nullptr)
      return;
    const bool wasSynchronized = synchronized;
    unsynchronize();
    for (tlp::edge e : graph->edges()) {
      const auto &kept = destination->getEdgeValue(e);
      if (source->getEdgeValue(e) != kept)
        source->setEdgeValue(e, kept);
    }
    if (wasSynchronized)
      resynchronize();
  }

protected:
  void treatEvent(const tlp::Event &event) override {
    if (event.type() == tlp::Event::TLP_DELETE) {
      if (event.sender() == source || event.sender() == destination) {
        // The property is going away: forget both without touching it.
        source = nullptr;
        destination = nullptr;
        synchronized = false;
      }
      return;
    }
    if (!synchronized || event.sender() != source)
      return;
    const tlp::PropertyEvent *propertyEvent = dynamic_cast<const tlp::PropertyEvent *>(&event);
    if (propertyEvent == nullptr)
      return;
    switch (propertyEvent->getType()) {
    case tlp::PropertyEvent::TLP_AFTER_SET_NODE_VALUE: {
      const tlp::node n = propertyEvent->getNode();
      destination->setNodeValue(n, source->getNodeValue(n));
      break;
    }
    case tlp::PropertyEvent::TLP_AFTER_SET_EDGE_VALUE: {
      const tlp::edge e = propertyEvent->getEdge();
      destination->setEdgeValue(e, source->getEdgeValue(e));
      break;
    }
    case tlp::PropertyEvent::TLP_AFTER_SET_ALL_NODE_VALUE:
      destination->setAllNodeValue(source->getNodeDefaultValue());
      break;
    case tlp::PropertyEvent::TLP_AFTER_SET_ALL_EDGE_VALUE:
      destination->setAllEdgeValue(source->getEdgeDefaultValue());
      break;
    default:
      break;
    }
  }

private:
  // Tulip's property assignment (default values, then every non-default
  // value), reached through the base that declares it.
  template <class Tnode, class Tedge, class Tprop>
  static void assignProperty(tlp::AbstractProperty<Tnode, Tedge, Tprop> &to,
                             tlp::AbstractProperty<Tnode, Tedge, Tprop> &from) {
    to = from;
  }

  // Replaces the watched pair. Both properties are listened to for as long
  // as they are set, so that the deletion of either is always heard.
  void setPair(P *newSource, P *newDestination) {
    if (source != nullptr && source != newSource && source != newDestination)
      source->removeListener(this);
    if (destination != nullptr && destination != source && destination != newSource &&
        destination != newDestination)
      destination->removeListener(this);
    source = newSource;
    destination = newDestination;
    if (source != nullptr)
      source->addListener(this);
    if (destination != nullptr)
      destination->addListener(this);
    if (source == nullptr || destination == nullptr)
      synchronized = false;
  }

  bool synchronized;
  P *source;
  P *destination;
};

#endif // PROPERTYSYNCHRONIZER_H
