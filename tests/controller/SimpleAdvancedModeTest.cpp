/*
 * Checks how a mode switch travels through a tree of panels. The tests link panels with addChild,
 * switch one of them and compare the shared journal with the expected visiting order. Children are
 * passed by address and stay owned by the test, so the destruction cases can end their lives at
 * chosen moments. Journal entries pile up until a test clears them to look at one step alone.
 */
#include "SimpleAdvancedModeSwicthable.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// A panel that writes what it does into a shared journal.
class Panel : public SimpleAdvancedModeSwicthable {
public:
  Panel(const std::string &name, std::vector<std::string> &journal)
      : name(name), journal(journal) {}

protected:
  void switchToSimpleModeActions() override {
    journal.push_back(name + ":simple");
  }
  void switchToAdvancedModeActions() override {
    journal.push_back(name + ":advanced");
  }

private:
  std::string name;
  // A reference, so that the panels of a test write into one list and their order can be compared;
  // it must outlive them.
  std::vector<std::string> &journal;
};

using Journal = std::vector<std::string>;

TEST(SimpleAdvancedMode, SwitchingTheRootSwitchesTheTreeDepthFirstNewestChildFirst) {
  Journal journal;
  // The dock panel's tree: data-set panel (with the player), then capture panel.
  Panel dock("dock", journal), dataSets("dataSets", journal), player("player", journal),
      capture("capture", journal);
  dataSets.addChild(&player);
  dock.addChild(&dataSets);
  dock.addChild(&capture);

  dock.switchToAdvancedMode();
  EXPECT_EQ(journal, (Journal{"dock:advanced", "capture:advanced", "dataSets:advanced",
                              "player:advanced"}));
  journal.clear();
  dock.switchToSimpleMode();
  EXPECT_EQ(journal,
            (Journal{"dock:simple", "capture:simple", "dataSets:simple", "player:simple"}));
  // No switch is suppressed.
  journal.clear();
  dock.switchToSimpleMode();
  EXPECT_EQ(journal.size(), 4u);
  EXPECT_EQ(dock.currentMode(), SimpleAdvancedModeSwicthable::SimpleMode);
}

TEST(SimpleAdvancedMode, DuplicatesAndSelfAreIgnoredUnknownChildrenChangeNothing) {
  Journal journal;
  Panel root("root", journal), child("child", journal), stranger("stranger", journal);
  root.addChild(&child);
  root.addChild(&child);
  // Were root accepted as its own child, the walk down the tree would come back to root without
  // end.
  root.addChild(&root);
  root.removeChild(&stranger);
  root.switchToAdvancedMode();
  EXPECT_EQ(journal, (Journal{"root:advanced", "child:advanced"}));

  journal.clear();
  root.removeChild(&child);
  root.switchToSimpleMode();
  EXPECT_EQ(journal, (Journal{"root:simple"}));
}

TEST(SimpleAdvancedMode, ChildrenAddedLaterTakeTheCurrentMode) {
  Journal journal;
  Panel root("root", journal), early("early", journal), late("late", journal),
      grandChild("grandChild", journal);
  root.addChild(&early);
  EXPECT_TRUE(journal.empty()); // no mode yet: nothing is switched

  root.switchToAdvancedMode();
  journal.clear();
  // Neither panel has a mode yet, so this link journals nothing; it is root's addChild below that
  // switches late and, through it, grandChild.
  late.addChild(&grandChild);
  root.addChild(&late);
  EXPECT_EQ(journal, (Journal{"late:advanced", "grandChild:advanced"}));
  EXPECT_EQ(late.currentMode(), SimpleAdvancedModeSwicthable::AdvancedMode);

  journal.clear();
  root.switchToSimpleMode();
  EXPECT_EQ(journal,
            (Journal{"root:simple", "late:simple", "grandChild:simple", "early:simple"}));
}

TEST(SimpleAdvancedMode, ADestroyedChildIsNeverSwitchedAgain) {
  Journal journal;
  Panel root("root", journal);
  {
    Panel shortLived("shortLived", journal);
    // No removeChild follows: the end of the scope alone must break the link, or the switch below
    // would reach a dead panel.
    root.addChild(&shortLived);
  }
  root.switchToAdvancedMode();
  EXPECT_EQ(journal, (Journal{"root:advanced"}));

  // A parent destroyed first leaves its children usable.
  auto parent = std::make_unique<Panel>("parent", journal);
  Panel orphan("orphan", journal);
  parent->addChild(&orphan);
  // The orphan is a local object still attached here, so the parent may let go of it but must not
  // delete it.
  parent.reset();
  journal.clear();
  orphan.switchToSimpleMode();
  EXPECT_EQ(journal, (Journal{"orphan:simple"}));
}

} // namespace
