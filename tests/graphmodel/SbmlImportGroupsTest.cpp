// The "SBML" import's pathways from groups of the groups package that hold
// other groups.
#include "SbmlImportTestSupport.h"

using namespace sbmltest;

// Pathways from groups holding other groups: every member of the nested
// groups once, a chain of groups as long as a file may hold, and no group
// that holds itself.
TEST(SbmlImport, NestedGroups) {
  struct Case {
    const char *what;
    std::string groups;
    // The reactions of the pathway "P"; empty: the model is refused.
    std::set<std::string> reactions;
  };
  const std::vector<Case> cases = {
      {"nested once", group("P", "partonomy", {"G1"}) + group("G1", "collection", {"R1"}), {"R1"}},
      {"two ways to one group",
       group("P", "partonomy", {"G1", "G2"}) + group("G1", "collection", {"G3", "R2"}) +
           group("G2", "collection", {"G3"}) + group("G3", "collection", {"R1"}),
       {"R1", "R2"}},
      {"a member by its meta identifier",
       R"(<groups:group groups:id="P" groups:name="P" groups:kind="partonomy"><groups:listOfMembers>
          <groups:member groups:metaIdRef="meta_R1"/></groups:listOfMembers></groups:group>)",
       {"R1"}},
      {"a group holding itself", group("P", "partonomy", {"R1", "P"}), {}},
      {"a group holding the pathway",
       group("P", "partonomy", {"G1"}) + group("G1", "collection", {"R1", "P"}), {}},
      {"a cycle below the pathway",
       group("P", "partonomy", {"G1"}) + group("G1", "collection", {"G2"}) +
           group("G2", "collection", {"R2", "G1"}),
       {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    const std::string file = writeFile("groups.xml", levelThreeModel("", c.groups));
    if (c.reactions.empty()) {
      const std::string error = refusal(file);
      EXPECT_NE(error.find("holds itself"), std::string::npos) << error;
      continue;
    }
    Document doc;
    tlp::SimplePluginProgress progress;
    ASSERT_EQ(doc.import(file, &progress), doc.imported) << progress.getError();
    EXPECT_EQ(reactionIds(doc, "P"), c.reactions);
  }

  // Groups in a chain, the last holding R1: with 50,000 of them, one
  // pathway with R1 when only the first is a pathway; with 5,000, refused
  // when every one of them is (each would hold every group after it).
  for (const char *kind : {"collection", "partonomy"}) {
    SCOPED_TRACE(kind);
    const unsigned int chain = std::string(kind) == "partonomy" ? 5000 : 50000;
    std::string groups = group("P", "partonomy", {"C1"});
    for (unsigned int i = 1; i < chain; ++i)
      groups += group("C" + std::to_string(i), kind, {"C" + std::to_string(i + 1)});
    groups += group("C" + std::to_string(chain), kind, {"R1"});
    const std::string file = writeFile("chain.xml", levelThreeModel("", groups));
    if (std::string(kind) == "partonomy") {
      const std::string error = refusal(file);
      EXPECT_NE(error.find("too many times"), std::string::npos) << error;
      continue;
    }
    Document doc;
    tlp::SimplePluginProgress progress;
    ASSERT_EQ(doc.import(file, &progress), doc.imported) << progress.getError();
    EXPECT_EQ(doc.imported->numberOfSubGraphs(), 1u);
    EXPECT_EQ(reactionIds(doc, "P"), (std::set<std::string>{"R1"}));
  }
}
