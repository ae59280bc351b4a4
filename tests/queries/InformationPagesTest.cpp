// Information pages: what the page builders write for compound, reaction
// and pathway records, and which listed elements become node links.
#include "InformationTestSupport.h"

#include <gtest/gtest.h>

#include "PathwayReaction.h"

using querytest::NetworkWrapper;
using querytest::RecordingGenerator;
using querytest::SmallNetwork;
using Calls = std::vector<std::string>;

namespace {

// The type is always COMPOUND. The coefficient may be negative and is expected on reaction pages
// as separate text after the name, for instance " -2".
ReactionElement participant(const std::string &name, const std::string &id, int coefficient) {
  ReactionElement e;
  e.name = name;
  e.id = id;
  e.type = VelmoraViz::COMPOUND;
  e.coefficient = coefficient;
  return e;
}

// One record type serves two pages: a reaction page lists the pathway's name, a pathway page lists
// the nested reaction. Callers leave the half their page does not use empty.
PathwayReaction membership(const std::string &pathway, const std::string &reaction,
                           const std::string &reactionId, bool hypothetical) {
  PathwayReaction m;
  m.name = pathway;
  m.type = VelmoraViz::PATHWAY;
  m.reaction.name = reaction;
  m.reaction.id = reactionId;
  m.reaction.type = VelmoraViz::REACTION;
  m.hypothetical = hypothetical;
  return m;
}

// Makes search criteria with a single text entry. The key matters: the compound page takes its
// title from "name", the pathway page from "pathwayName".
tlp::DataSet named(const std::string &key, const std::string &name) {
  tlp::DataSet set;
  set.set(key, name);
  return set;
}

// The calls from the first occurrence of token on, count calls long.
Calls slice(const Calls &calls, const std::string &token, size_t count) {
  auto at = std::find(calls.begin(), calls.end(), token);
  // A missing token yields one telling entry instead of an empty list, so the comparison fails
  // with a readable message.
  if (at == calls.end())
    return {"<" + token + " not written>"};
  // The count is capped at what is left, so a number larger than the page, such as 200, means "up
  // to the end".
  return Calls(at, at + std::min<size_t>(count, calls.end() - at));
}

// A network with one compound node and one reaction node, known by the ids M_glc and R_HEX1.
// Records that use these ids should produce links, others plain text, and the node names differ
// from the record names so that the source of a text is visible.
class PagesTest : public ::testing::Test {
protected:
  // The nodes are added after the wrapper was built, so the wrapper has to look elements up in the
  // network when it writes a page.
  PagesTest() : wrapper(net.network.get()) {
    glucose = net.add("M_glc", "glucose in the network");
    hexokinase = net.add("R_HEX1", "hexokinase in the network");
  }
  std::string link(tlp::node n) const {
    return "a:node://" + std::to_string(n.id) + "/";
  }
  // Must stay declared before the wrapper, because members are initialised in this order and the
  // wrapper's constructor takes the network from it.
  SmallNetwork net;
  NetworkWrapper wrapper;
  // Collects calls without ever being cleared, so a test that writes several pages needs a
  // separate recorder for each.
  RecordingGenerator page;
  tlp::node glucose, hexokinase;
};

} // namespace

TEST_F(PagesTest, CompoundWithOnlyItsSource) {
  tlp::DataSet result;
  result.set("SourceQuerrier", std::string("PublicHouse"));
  // The record has no name, yet the title is complete: it comes from the criteria. The source gets
  // a heading of its own before the title and is not part of the header text.
  wrapper.createCompoundHtmlPage(page, result, named("name", "D-glucose"));
  EXPECT_EQ((Calls{"header:Coumpound : D-glucose", "h1", "text:PublicHouse", "/h1", "h1",
                   "text:Compound : D-glucose", "/h1", "footer"}),
            page.calls);
}

TEST_F(PagesTest, CompoundBlocksInOrderWithUnlinkedPathways) {
  tlp::DataSet result;
  result.set("name", std::string("ignored: the criteria name titles a compound"));
  // Stored first but expected last: the page builder fixes the order of the blocks, not the order
  // in which the record was filled.
  result.set("citations", std::vector<std::string>{"Smith 2001"});
  result.set("synonyms", std::vector<std::string>{"dextrose"});
  // A key that is present with an empty list still gives its heading and an empty ul, whereas an
  // absent key, as in the previous test, gives nothing.
  result.set("systematicNames", std::vector<std::string>{});
  result.set("formula", std::string("C6H12O6"));
  result.set("mass", std::string("180.16"));
  result.set("smiles", std::string("OCC1OC(O)C(O)C(O)C1O"));
  result.set("comment", std::string("sweet"));
  BioElement pathway;
  pathway.name = "glycolysis";
  // This id belongs to a node of the network, so a lookup by id alone would wrongly give a link
  // here.
  pathway.id = "M_glc"; // a pathway is never linked, whatever its id
  pathway.type = VelmoraViz::PATHWAY;
  result.set("pathways", std::vector<BioElement>{pathway});
  wrapper.createCompoundHtmlPage(page, result, named("name", "D-glucose"));
  EXPECT_EQ((Calls{"header:Coumpound : D-glucose", "h1", "text:Compound : D-glucose", "/h1",
                   "h2", "text:Synonyms", "/h2", "ul", "li", "text:dextrose", "/li", "/ul",
                   "h2", "text:Systematics Name", "/h2", "ul", "/ul",
                   "h2", "text:Formula", "/h2", "p", "text:C6H12O6", "/p",
                   "h2", "text:Mass", "/h2", "p", "text:180.16", "/p",
                   "h2", "text:Smiles string", "/h2", "p", "text:OCC1OC(O)C(O)C(O)C1O", "/p",
                   "h2", "text:Comment", "/h2", "p", "text:sweet", "/p",
                   "h2", "text:Found in pathways", "/h2", "ul", "li", "text:glycolysis", "/li",
                   "/ul", "h2", "text:Citations", "/h2", "ul", "li", "text:Smith 2001", "/li",
                   "/ul", "footer"}),
            page.calls);
}

TEST_F(PagesTest, ReactionWithoutAnyKeyStillHasReactantsAndProducts) {
  // The Reactants and Products headings do not depend on any key, unlike the other blocks. Without
  // a name in record or criteria the title ends after the colon.
  wrapper.createReactionHtmlPage(page, tlp::DataSet(), tlp::DataSet());
  EXPECT_EQ((Calls{"header:Reaction : ", "h1", "text:Reaction : ", "/h1", "h2",
                   "text:Reactants", "/h2", "h2", "text:Products", "/h2", "footer"}),
            page.calls);
}

TEST_F(PagesTest, ReactionLinksParticipantsTheNetworkHolds) {
  tlp::DataSet result;
  result.set("SourceQuerrier", std::string("PublicHouse"));
  // Unlike on a compound page, the name in the record wins over the one in the criteria.
  result.set("name", std::string("glucose phosphorylation"));
  result.set("ECNumber", std::string("9.9.9.9"));
  // An EC number marked as not official is set in bold; without this key, as in
  // DeltaGAndEcNumberForms, it is plain text.
  result.set("ECNumberIsOfficial", false);
  result.set("spontaneous", true);
  // The first reactant is in the network and becomes a link. The second has neither a name nor a
  // node, so its id is shown, and its coefficient keeps the sign.
  result.set("compoundsReactants",
             std::vector<ReactionElement>{participant("D-glucose", "M_glc", 1),
                                          participant("", "M_unknown", -2)});
  // An empty list of proteins gives no heading at all, in contrast to the empty lists of a
  // compound page.
  result.set("proteinsReactants", std::vector<ReactionElement>{});
  // Without a name in the record, the text is the name the network holds for that id. The order is
  // thus record name, network name, id.
  result.set("compoundsProducts", std::vector<ReactionElement>{participant("", "M_glc", 2)});
  // A hypothetical membership is shown in bold, a confirmed one as plain text.
  result.set("pathways", std::vector<PathwayReaction>{membership("glycolysis", "", "", true),
                                                      membership("TCA", "", "", false)});
  wrapper.createReactionHtmlPage(page, result, named("name", "criteria name"));
  const Calls &c = page.calls;
  EXPECT_EQ("header:Reaction : glucose phosphorylation", c.front());
  EXPECT_EQ((Calls{"h2", "text:Enzyme Commission number (EC number)", "/h2", "p", "b",
                   "text:9.9.9.9", "/b", "/p", "h2", "text:Is the reaction Spontaneous", "/h2",
                   "p", "text:Yes", "/p", "h2", "text:Reactants", "/h2", "h3",
                   "text:Chemicals Reactants", "/h3", "ul", "li", link(glucose),
                   "text:D-glucose", "/a", "text: 1", "/li", "li", "text:M_unknown", "text: -2",
                   "/li", "/ul", "h2", "text:Products", "/h2", "h3", "text:Chemicals Products",
                   "/h3", "ul", "li", link(glucose), "text:glucose in the network", "/a",
                   "text: 2", "/li", "/ul", "h2", "text:Found in pathways", "/h2", "ul", "li",
                   "b", "text:glycolysis", "/b", "/li", "li", "text:TCA", "/li", "/ul",
                   "footer"}),
            slice(c, "h2", 200));
}

TEST_F(PagesTest, DeltaGAndEcNumberForms) {
  struct Case {
    double deltaG;
    std::string text;
  };
  // Values are written with six significant digits: 1234567 has seven, so it is rounded to
  // 1.23457e+06, while -12.5 and 0.5 fit as they are.
  for (const Case &k : {Case{-12.5, "-12.5"}, Case{1234567, "1.23457e+06"}, Case{0.5, "0.5"}}) {
    RecordingGenerator p;
    tlp::DataSet result;
    result.set("deltaG", k.deltaG);
    result.set("ECNumber", std::string("2.7.1.1"));
    wrapper.createReactionHtmlPage(p, result, tlp::DataSet());
    // Twelve calls cover exactly the two blocks of six, each made of a heading and a paragraph,
    // and leave out the reactants that follow.
    EXPECT_EQ((Calls{"h2", "text:Delta G subzero prime value", "/h2", "p", "text:" + k.text,
                     "/p", "h2", "text:Enzyme Commission number (EC number)", "/h2", "p",
                     "text:2.7.1.1", "/p"}),
              slice(p.calls, "h2", 12));
  }
}

TEST_F(PagesTest, PathwayTitleReactionsCompoundsAndNoComment) {
  tlp::DataSet result;
  BioElement self;
  self.name = "glycolysis";
  self.id = "501";
  self.type = VelmoraViz::PATHWAY;
  // The title comes from this element, so the "pathwayName" of the criteria must not appear in the
  // page.
  result.set("pathway", self);
  result.set("comment", std::string("never shown"));
  // The first reaction is hypothetical and in the network, so the bold tags enclose the link. The
  // second has no name and no node, which leaves its id as text.
  result.set("reactions",
             std::vector<PathwayReaction>{membership("", "hexokinase", "R_HEX1", true),
                                          membership("", "", "R_NONE", false)});
  // Unlike in a reaction's lists, no coefficient is expected after the compound's name.
  result.set("compounds", std::vector<ReactionElement>{participant("D-glucose", "M_glc", 0)});
  result.set("subPathways", std::vector<BioElement>{});
  wrapper.createPathwayHtmlPage(page, result, named("pathwayName", "criteria pathway"));
  EXPECT_EQ((Calls{"header:Pathway : glycolysis", "h1", "text:Pathway : glycolysis", "/h1",
                   "h2", "text:Reactions", "/h2", "ul", "li", "b", link(hexokinase),
                   "text:hexokinase", "/a", "/b", "/li", "li", "text:R_NONE", "/li", "/ul",
                   "h2", "text:Compounds", "/h2", "ul", "li", link(glucose), "text:D-glucose",
                   "/a", "/li", "/ul", "h2", "text:Sub Pathways", "/h2", "ul", "/ul",
                   "footer"}),
            page.calls);

  RecordingGenerator fromCriteria, emptyName;
  // Without a "pathway" entry the title falls back to the criteria.
  wrapper.createPathwayHtmlPage(fromCriteria, tlp::DataSet(), named("pathwayName", "TCA"));
  EXPECT_EQ("header:Pathway : TCA", fromCriteria.calls.front());
  // An entry that is present but has an empty name does not fall back: presence decides, so the
  // title stays empty even though the criteria say "TCA".
  self.name = "";
  tlp::DataSet nameless;
  nameless.set("pathway", self);
  wrapper.createPathwayHtmlPage(emptyName, nameless, named("pathwayName", "TCA"));
  EXPECT_EQ("header:Pathway : ", emptyName.calls.front());
}

TEST(Pages, WithoutANetworkElementsAreText) {
  // With no network there is nothing to look up, so even an id that PagesTest links is written as
  // text.
  NetworkWrapper wrapper(nullptr);
  RecordingGenerator page;
  // The second participant has neither name nor id; no text call is made for it, not even an empty
  // one, and only its coefficient remains.
  wrapper.writeProductsReactantsList({participant("D-glucose", "M_glc", 1), participant("", "", 3)},
                                     page);
  EXPECT_EQ((Calls{"ul", "li", "text:D-glucose", "text: 1", "/li", "li", "text: 3", "/li", "/ul"}),
            page.calls);
}
