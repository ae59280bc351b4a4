#ifndef DOCVIEW_LOADERPOOL_H
#define DOCVIEW_LOADERPOOL_H

#include <QMutex>

#include <tulip/Node.h>

#include <deque>
#include <vector>

class LoaderWrapper;
class QObject;

// The Document View's loaders: a few slots (LoaderWrapper) lent out one
// document request at a time, and the nodes that wait, in order, for a slot
// to come free.
class LoaderPool {
public:
  LoaderPool();
  // The pool owns its slots until dispose.
  ~LoaderPool();

  // Makes the slots; returns them so that their owner hears their loads end.
  const std::vector<LoaderWrapper *> &fill(unsigned int count);
  // Stops every slot and hands it to the event loop to delete (a loader may
  // still be on the stack); receiver no longer hears them.
  void dispose(const QObject *receiver);

  // A free slot, now lent out, or null when all are busy.
  LoaderWrapper *take();
  // Gives a lent slot back (and disposes of the loader it holds).
  void giveBack(LoaderWrapper *wrapper);
  // Whether the slot is one of the pool's.
  bool owns(const LoaderWrapper *wrapper) const;
  // How many slots are lent out.
  unsigned int busy() const;
  // The lent slot serving n, or null.
  LoaderWrapper *busyOn(tlp::node n) const;
  // Stops the load of every slot.
  void stopAll();

  // The nodes waiting for a slot.
  void wait(tlp::node n);
  bool isWaiting(tlp::node n) const;
  // Takes n out of the queue; false when it was not waiting.
  bool stopWaiting(tlp::node n);
  // Takes the node that waited longest out of the queue; false when none.
  bool nextWaiting(tlp::node &n);
  void clearWaiting();

private:
  std::vector<LoaderWrapper *> loaders;
  unsigned int busyCount;
  mutable QMutex loadersMutex;
  std::deque<tlp::node> waitingNodes;
  mutable QMutex waitingMutex;
};

#endif
