#ifndef SBMLGROUPS_H
#define SBMLGROUPS_H

// The pathways of an SBML model as the "SBML" import gathers them: from the
// sub-systems of the reactions' notes and from the groups package's groups
// of kind partonomy, whose members may be other groups.

#include "SbmlModelReader.h"

#include <sbml/SBMLTypes.h>
#include <sbml/packages/groups/common/GroupsExtensionTypes.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace sbmlread {

// The pathways being gathered, each by its name, each member once.
struct PathwayCollector {
  std::vector<SbmlPathway> &pathways;
  std::map<std::string, unsigned int> byName;
  std::vector<std::set<unsigned int>> reactionSets, compoundSets;

  explicit PathwayCollector(std::vector<SbmlPathway> &p) : pathways(p) {}

  // The index of the pathway named name, made when it is new.
  unsigned int pathway(const std::string &name);
  void addReaction(unsigned int p, unsigned int reaction);
  void addCompound(unsigned int p, unsigned int compound);
  // Every pathway's members in model order.
  void sortMembers();
};

// Adds the pathways of the groups of kind partonomy, each with the members
// of the groups it holds.  False when the model is refused (the reason in
// refusal: a group that holds itself, groups that hold one another too many
// times) or when stopped() said so (refusal empty).
bool walkGroups(LIBSBML_CPP_NAMESPACE::Model &model,
                LIBSBML_CPP_NAMESPACE::GroupsModelPlugin &groups, const std::string &fileName,
                const std::map<std::string, unsigned int> &reactionIndex,
                const std::map<std::string, unsigned int> &compoundIndex,
                PathwayCollector &pathways, const std::function<bool()> &stopped,
                std::string &refusal);

} // namespace sbmlread

#endif
