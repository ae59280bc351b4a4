#ifndef SIMPLEADVANCEDMODESWICTHABLE_H
#define SIMPLEADVANCEDMODESWICTHABLE_H

#include <forward_list>

/**
 * A panel that takes part in the switch between the simple and the advanced
 * interface mode. Panels form a tree: switching a panel runs its own
 * actions, then switches each of its children (the last added first).
 *
 * A panel does not own its children. A child added with addChild records
 * its parent and leaves the parent's list when it is destroyed, so a child
 * destroyed before its parent is never switched again.
 *
 * Every switch runs every panel's actions again, even when the mode does not
 * change. The mode last applied is remembered so that a child added after a
 * switch is brought into that mode at once.
 */
class SimpleAdvancedModeSwicthable {
public:
  enum Mode { UnknownMode, SimpleMode, AdvancedMode };

  SimpleAdvancedModeSwicthable();
  virtual ~SimpleAdvancedModeSwicthable();

  SimpleAdvancedModeSwicthable(const SimpleAdvancedModeSwicthable &) = delete;
  SimpleAdvancedModeSwicthable &operator=(const SimpleAdvancedModeSwicthable &) = delete;

  void switchToSimpleMode();
  void switchToAdvancedMode();

  /** The mode last applied to this panel; UnknownMode before any switch. */
  Mode currentMode() const {
    return mode;
  }

  /**
   * Adds a child at the front; a child already in the list, or this object,
   * is ignored. Once this panel has been switched, the new child is switched
   * to the same mode (so add a child once it is fully constructed, not from
   * the child's own constructor).
   */
  void addChild(SimpleAdvancedModeSwicthable *child);
  /** Removes the child from the list; an unknown child changes nothing. */
  void removeChild(SimpleAdvancedModeSwicthable *child);

protected:
  /** The panel's own changes for simple mode. */
  virtual void switchToSimpleModeActions() = 0;
  /** The panel's own changes for advanced mode. */
  virtual void switchToAdvancedModeActions() = 0;

  /** Notice from a child being destroyed. */
  void childDestroyed(SimpleAdvancedModeSwicthable *child);

private:
  SimpleAdvancedModeSwicthable *parent;
  Mode mode;
  std::forward_list<SimpleAdvancedModeSwicthable *> children;
};

#endif // SIMPLEADVANCEDMODESWICTHABLE_H
