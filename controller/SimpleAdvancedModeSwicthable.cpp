/*
 * Passes a simple or advanced mode down a tree of panels. A switch records the mode, runs the
 * panel's own actions and then switches its children, recursively. Parent and child point at each
 * other without owning, so adding, removing and destroying keep both sides in step.
 */
#include "SimpleAdvancedModeSwicthable.h"

SimpleAdvancedModeSwicthable::SimpleAdvancedModeSwicthable() : parent(nullptr), mode(UnknownMode) {}

SimpleAdvancedModeSwicthable::~SimpleAdvancedModeSwicthable() {
  if (parent != nullptr)
    parent->childDestroyed(this);
  // The children outlive this list: they no longer have a parent to tell.
  for (SimpleAdvancedModeSwicthable *child : children)
    if (child->parent == this)
      child->parent = nullptr;
}

// The mode is stored before the actions run, so a child added by them already receives it.
void SimpleAdvancedModeSwicthable::switchToSimpleMode() {
  mode = SimpleMode;
  switchToSimpleModeActions();
  for (SimpleAdvancedModeSwicthable *child : children)
    child->switchToSimpleMode();
}

void SimpleAdvancedModeSwicthable::switchToAdvancedMode() {
  mode = AdvancedMode;
  switchToAdvancedModeActions();
  for (SimpleAdvancedModeSwicthable *child : children)
    child->switchToAdvancedMode();
}

void SimpleAdvancedModeSwicthable::addChild(SimpleAdvancedModeSwicthable *child) {
  if (child == nullptr || child == this)
    return;
  for (SimpleAdvancedModeSwicthable *known : children)
    if (known == child)
      return;
  // A panel has one parent: moving it leaves the former parent's list.
  if (child->parent != nullptr && child->parent != this)
    child->parent->removeChild(child);
  // A child is switched at once to the mode in force here; while that is still UnknownMode, it
  // keeps its own.
  children.push_front(child);
  child->parent = this;
  if (mode == SimpleMode)
    child->switchToSimpleMode();
  else if (mode == AdvancedMode)
    child->switchToAdvancedMode();
}

void SimpleAdvancedModeSwicthable::removeChild(SimpleAdvancedModeSwicthable *child) {
  bool found = false;
  children.remove_if([child, &found](SimpleAdvancedModeSwicthable *known) {
    if (known != child)
      return false;
    found = true;
    return true;
  });
  // Cleared only when the child was really listed here, so removing a stranger changes nothing.
  if (found && child->parent == this)
    child->parent = nullptr;
}

// Called from the child's destructor, so it may only use the child's base part; removeChild()
// touches just its parent pointer.
void SimpleAdvancedModeSwicthable::childDestroyed(SimpleAdvancedModeSwicthable *child) {
  removeChild(child);
}
