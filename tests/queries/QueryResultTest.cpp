// Result records: BioElement, ReactionElement and PathwayReaction stored in a
// result DataSet and read back, only with the type they were written with.
#include "BioElement.h"
#include "PathwayReaction.h"
#include "QueryResult.h"
#include "ReactionElement.h"

#include <gtest/gtest.h>

namespace {

// Name and id may both be empty, as for the unnamed reaction used further down; the type then is
// all that tells what the record stands for.
BioElement bio(const std::string &name, const std::string &id, VelmoraViz::ElementType type) {
  BioElement element;
  element.name = name;
  element.id = id;
  element.type = type;
  return element;
}

// The type is fixed to COMPOUND, so a participant compares equal, through expectSame, to a bio()
// record built with the same name, id and COMPOUND.
ReactionElement participant(const std::string &name, const std::string &id, int coefficient) {
  ReactionElement element;
  element.name = name;
  element.id = id;
  element.type = VelmoraViz::COMPOUND;
  element.coefficient = coefficient;
  return element;
}

PathwayReaction membership(const BioElement &pathway, const BioElement &reaction,
                           bool hypothetical) {
  PathwayReaction entry;
  // Assigning through a base reference fills only the BioElement part of the entry, which
  // describes the pathway. The reaction and the flag are not touched by it and have to be set
  // separately.
  static_cast<BioElement &>(entry) = pathway;
  entry.reaction = reaction;
  entry.hypothetical = hypothetical;
  return entry;
}

// Takes base references so that ReactionElement and PathwayReaction can be passed too, but
// compares only the three base fields. The coefficient, the nested reaction and the hypothetical
// flag need checks of their own.
void expectSame(const BioElement &expected, const BioElement &actual) {
  EXPECT_EQ(expected.name, actual.name);
  EXPECT_EQ(expected.id, actual.id);
  EXPECT_EQ(expected.type, actual.type);
}

} // namespace

TEST(QueryResult, CompoundRecordReadsBack) {
  tlp::DataSet result;
  result.set("SourceQuerrier", std::string("PublicHouse"));
  result.set("name", std::string("ATP"));
  result.set("synonyms", std::vector<std::string>{"adenosine triphosphate", "ATP"});
  result.set("pathways", std::vector<BioElement>{bio("glycolysis", "", VelmoraViz::PATHWAY),
                                                 bio("TCA cycle", "", VelmoraViz::PATHWAY)});

  // The result DataSet is copied around during a request: records survive.
  tlp::DataSet copy(result);
  std::string source;
  ASSERT_TRUE(QueryResult::read(copy, "SourceQuerrier", source));
  EXPECT_EQ("PublicHouse", source);
  std::vector<BioElement> pathways;
  ASSERT_TRUE(QueryResult::read(copy, "pathways", pathways));
  // Has to be an ASSERT: the lines below index the vector, which would be out of bounds had fewer
  // records come back.
  ASSERT_EQ(2u, pathways.size());
  expectSame(bio("glycolysis", "", VelmoraViz::PATHWAY), pathways[0]);
  expectSame(bio("TCA cycle", "", VelmoraViz::PATHWAY), pathways[1]);
  // Keys keep the order in which they were first written.
  std::vector<std::string> keys;
  for (const std::pair<std::string, tlp::DataType *> &entry : copy.getValues())
    keys.push_back(entry.first);
  // Sorted keys would put "pathways" before "synonyms"; the expected list has them the other way
  // round, so it matches insertion order only.
  EXPECT_EQ((std::vector<std::string>{"SourceQuerrier", "name", "synonyms", "pathways"}), keys);
}

TEST(QueryResult, ReactionAndPathwayRecordsReadBack) {
  tlp::DataSet reaction;
  reaction.set("compoundsReactants", std::vector<ReactionElement>{participant("ATP", "C00002", 1),
                                                                  participant("H2O", "C00001", 2)});
  // Seen from a reaction, the pathway part is filled and the nested reaction is blank but for its
  // type. The pathway record below uses the same struct the other way round.
  reaction.set("pathways", std::vector<PathwayReaction>{membership(
                               bio("glycolysis", "PWY-1", VelmoraViz::PATHWAY),
                               bio("", "", VelmoraViz::REACTION), true)});
  reaction.set("deltaG", -30.5);
  reaction.set("ECNumberIsOfficial", false);

  std::vector<ReactionElement> reactants;
  ASSERT_TRUE(QueryResult::read(reaction, "compoundsReactants", reactants));
  ASSERT_EQ(2u, reactants.size());
  expectSame(bio("H2O", "C00001", VelmoraViz::COMPOUND), reactants[1]);
  EXPECT_EQ(2, reactants[1].coefficient);
  std::vector<PathwayReaction> pathways;
  ASSERT_TRUE(QueryResult::read(reaction, "pathways", pathways));
  ASSERT_EQ(1u, pathways.size());
  expectSame(bio("glycolysis", "PWY-1", VelmoraViz::PATHWAY), pathways[0]);
  expectSame(bio("", "", VelmoraViz::REACTION), pathways[0].reaction);
  EXPECT_TRUE(pathways[0].hypothetical);
  double deltaG = 0;
  ASSERT_TRUE(QueryResult::read(reaction, "deltaG", deltaG));
  EXPECT_DOUBLE_EQ(-30.5, deltaG);

  tlp::DataSet pathway;
  pathway.set("pathway", bio("glycolysis", "42", VelmoraViz::PATHWAY));
  // Here the base part is the blank one, and the nested reaction carries the name and id.
  pathway.set("reactions", std::vector<PathwayReaction>{membership(
                               bio("", "", VelmoraViz::PATHWAY),
                               bio("hexokinase", "R00299", VelmoraViz::REACTION), false)});
  BioElement self;
  ASSERT_TRUE(QueryResult::read(pathway, "pathway", self));
  expectSame(bio("glycolysis", "42", VelmoraViz::PATHWAY), self);
  std::vector<PathwayReaction> reactions;
  ASSERT_TRUE(QueryResult::read(pathway, "reactions", reactions));
  ASSERT_EQ(1u, reactions.size());
  expectSame(bio("hexokinase", "R00299", VelmoraViz::REACTION), reactions[0].reaction);
  EXPECT_TRUE(reactions[0].name.empty());
  EXPECT_FALSE(reactions[0].hypothetical);
}

// A read with another type than the stored one returns false and leaves the output variable as it
// was, so callers can preset a default. Nothing is converted, not even between number types.
TEST(QueryResult, AKeyReadsOnlyWithTheTypeItWasWrittenWith) {
  tlp::DataSet result;
  result.set("pathways", std::vector<BioElement>{bio("glycolysis", "", VelmoraViz::PATHWAY)});
  result.set("ECNumberIsOfficial", true);
  result.set("molecularGraph", 7u);
  result.set("mass", std::string("507.18"));

  // "pathways" of a compound read as a reaction's list: absent, untouched.
  std::vector<PathwayReaction> memberships(1);
  // A marker inside a vector of size one shows both kinds of change: a cleared or resized list,
  // and an overwritten element.
  memberships[0].name = "untouched";
  EXPECT_FALSE(QueryResult::read(result, "pathways", memberships));
  ASSERT_EQ(1u, memberships.size());
  EXPECT_EQ("untouched", memberships[0].name);
  EXPECT_TRUE(QueryResult::holds<std::vector<BioElement>>(result, "pathways"));

  // Neither stored value could turn into -1: true would become 1 and the graph id 7, so a silent
  // conversion would show.
  int asInt = -1;
  EXPECT_FALSE(QueryResult::read(result, "ECNumberIsOfficial", asInt));
  EXPECT_FALSE(QueryResult::read(result, "molecularGraph", asInt));
  EXPECT_EQ(-1, asInt);
  double asDouble = -1;
  // The mass is stored as text; it is not parsed into 507.18 on the way out.
  EXPECT_FALSE(QueryResult::read(result, "mass", asDouble));
  std::string asString = "untouched";
  EXPECT_FALSE(QueryResult::read(result, "molecularGraph", asString));
  // This key was never written: an absent key gives the same false as a wrong type.
  EXPECT_FALSE(QueryResult::read(result, "smiles", asString));
  EXPECT_EQ("untouched", asString);
  unsigned int graphId = 0;
  // Read with its own unsigned type, the value is still 7 after the two failed reads of the same
  // key.
  EXPECT_TRUE(QueryResult::read(result, "molecularGraph", graphId));
  EXPECT_EQ(7u, graphId);
}
