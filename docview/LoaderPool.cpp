/*
 * Lends a fixed set of loader slots to document requests and queues the nodes that find none free.
 * Slots and queue have a mutex each, and no method holds both. The pool does not move waiting
 * nodes into freed slots: its user calls giveBack, then nextWaiting and take.
 */
#include "LoaderPool.h"

#include "LoaderWrapper.h"

#include <algorithm>

LoaderPool::LoaderPool() : busyCount(0) {}

LoaderPool::~LoaderPool() {
  for (LoaderWrapper *wrapper : loaders)
    delete wrapper;
}

const std::vector<LoaderWrapper *> &LoaderPool::fill(unsigned int count) {
  busyCount = 0;
  for (unsigned int i = 0; i < count; ++i)
    loaders.push_back(new LoaderWrapper());
  return loaders;
}

void LoaderPool::dispose(const QObject *receiver) {
  for (LoaderWrapper *wrapper : loaders) {
    // Receivers are cut off before the stop, so a load that ends because of it is not reported to
    // them.
    wrapper->disconnect(receiver);
    wrapper->blockSignals(true);
    wrapper->stop();
    wrapper->deleteLater();
  }
  loaders.clear();
}

LoaderWrapper *LoaderPool::take() {
  // Finding a free slot and marking it happen under one lock, so two callers cannot get the same
  // slot.
  QMutexLocker lock(&loadersMutex);
  for (LoaderWrapper *wrapper : loaders)
    if (!wrapper->locked) {
      wrapper->lock();
      ++busyCount;
      return wrapper;
    }
  return nullptr;
}

void LoaderPool::giveBack(LoaderWrapper *wrapper) {
  QMutexLocker lock(&loadersMutex);
  // A second return of the same slot is ignored; otherwise the unsigned count could wrap below
  // zero.
  if (!wrapper->locked)
    return;
  wrapper->unlock();
  --busyCount;
}

bool LoaderPool::owns(const LoaderWrapper *wrapper) const {
  return std::find(loaders.begin(), loaders.end(), wrapper) != loaders.end();
}

unsigned int LoaderPool::busy() const {
  QMutexLocker lock(&loadersMutex);
  return busyCount;
}

LoaderWrapper *LoaderPool::busyOn(tlp::node n) const {
  QMutexLocker lock(&loadersMutex);
  for (LoaderWrapper *wrapper : loaders)
    if (wrapper->locked && wrapper->node == n)
      return wrapper;
  return nullptr;
}

void LoaderPool::stopAll() {
  for (LoaderWrapper *wrapper : loaders)
    wrapper->stop();
}

void LoaderPool::wait(tlp::node n) {
  QMutexLocker lock(&waitingMutex);
  waitingNodes.push_back(n);
}

bool LoaderPool::isWaiting(tlp::node n) const {
  QMutexLocker lock(&waitingMutex);
  return std::find(waitingNodes.begin(), waitingNodes.end(), n) != waitingNodes.end();
}

bool LoaderPool::stopWaiting(tlp::node n) {
  QMutexLocker lock(&waitingMutex);
  auto found = std::find(waitingNodes.begin(), waitingNodes.end(), n);
  if (found == waitingNodes.end())
    return false;
  // Removes the first entry only: wait does not reject duplicates, so a node queued twice is still
  // waiting once.
  waitingNodes.erase(found);
  return true;
}

bool LoaderPool::nextWaiting(tlp::node &n) {
  QMutexLocker lock(&waitingMutex);
  if (waitingNodes.empty())
    return false;
  n = waitingNodes.front();
  waitingNodes.pop_front();
  return true;
}

void LoaderPool::clearWaiting() {
  QMutexLocker lock(&waitingMutex);
  waitingNodes.clear();
}
