#include "SbmlGroups.h"

#include "SbmlNotes.h"

#include <algorithm>
#include <memory>

LIBSBML_CPP_NAMESPACE_USE

namespace sbmlread {

unsigned int PathwayCollector::pathway(const std::string &name) {
  auto found = byName.find(name);
  if (found != byName.end())
    return found->second;
  unsigned int index = pathways.size();
  pathways.push_back(SbmlPathway());
  pathways.back().name = name;
  reactionSets.emplace_back();
  compoundSets.emplace_back();
  byName[name] = index;
  return index;
}

void PathwayCollector::addReaction(unsigned int p, unsigned int reaction) {
  if (reactionSets[p].insert(reaction).second)
    pathways[p].reactions.push_back(reaction);
}

void PathwayCollector::addCompound(unsigned int p, unsigned int compound) {
  if (compoundSets[p].insert(compound).second)
    pathways[p].compounds.push_back(compound);
}

void PathwayCollector::sortMembers() {
  for (SbmlPathway &p : pathways) {
    std::sort(p.reactions.begin(), p.reactions.end());
    std::sort(p.compounds.begin(), p.compounds.end());
  }
}

} // namespace sbmlread

namespace {

using sbmlread::PathwayCollector;

// A member of a group as the walk reads it: a reaction, a compound or
// another group, by index.
struct GroupMember {
  enum Kind { REACTION, COMPOUND, GROUP } kind;
  unsigned int index;
};

// The members of every group, read once, and how many the file writes.
// Members named by meta identifier are looked up in a table made at the
// first of them.
class GroupMembers {
public:
  GroupMembers(Model &model, GroupsModelPlugin &groups,
               const std::map<std::string, unsigned int> &reactionIndex,
               const std::map<std::string, unsigned int> &compoundIndex);

  std::vector<std::vector<GroupMember>> members;
  std::size_t written = 0;

private:
  // The identifier a member names, by identifier or by meta identifier.
  std::string reference(const Member &member);

  Model &model;
  std::unique_ptr<std::map<std::string, std::string>> idByMetaId;
};

GroupMembers::GroupMembers(Model &model, GroupsModelPlugin &groups,
                           const std::map<std::string, unsigned int> &reactionIndex,
                           const std::map<std::string, unsigned int> &compoundIndex)
    : members(groups.getNumGroups()), model(model) {
  const unsigned int count = groups.getNumGroups();
  std::map<std::string, unsigned int> groupIndex;
  for (unsigned int g = 0; g < count; ++g) {
    Group *group = groups.getGroup(g);
    if (group->isSetId())
      groupIndex[group->getId()] = g;
  }
  for (unsigned int g = 0; g < count; ++g) {
    Group *group = groups.getGroup(g);
    for (unsigned int m = 0; m < group->getNumMembers(); ++m) {
      ++written;
      const std::string ref = reference(*group->getMember(m));
      auto reaction = reactionIndex.find(ref);
      if (reaction != reactionIndex.end()) {
        members[g].push_back({GroupMember::REACTION, reaction->second});
        continue;
      }
      auto compound = compoundIndex.find(ref);
      if (compound != compoundIndex.end()) {
        members[g].push_back({GroupMember::COMPOUND, compound->second});
        continue;
      }
      auto nested = groupIndex.find(ref);
      if (nested != groupIndex.end())
        members[g].push_back({GroupMember::GROUP, nested->second});
    }
  }
}

std::string GroupMembers::reference(const Member &member) {
  std::string ref = member.isSetIdRef() ? member.getIdRef() : std::string();
  if (!ref.empty() || !member.isSetMetaIdRef())
    return ref;
  if (!idByMetaId) {
    idByMetaId.reset(new std::map<std::string, std::string>());
    std::unique_ptr<List> all(model.getAllElements());
    for (unsigned int e = 0; all && e < all->getSize(); ++e) {
      SBase *element = static_cast<SBase *>(all->get(e));
      if (element != nullptr && element->isSetMetaId())
        idByMetaId->emplace(element->getMetaId(), element->getId());
    }
  }
  auto found = idByMetaId->find(member.getMetaIdRef());
  return found != idByMetaId->end() ? found->second : ref;
}

// Each pathway is walked with a stack of its own, not by recursion: groups
// nested in a chain are as deep as the model is long.  A group is visited
// once per pathway; one that holds itself, directly or through others, is
// refused.  Nesting lets a small file name a great many memberships (each
// of a chain of groups holds all the groups after it): past a few times
// the members written, the model is refused rather than held in memory.
class GroupWalk {
public:
  GroupWalk(GroupsModelPlugin &groups, const GroupMembers &read, const std::string &fileName,
            PathwayCollector &pathways, const std::function<bool()> &stopped)
      : groups(groups), members(read.members), fileName(fileName), pathways(pathways),
        stopped(stopped), budget(1000000 + 4 * read.written),
        visitedBy(groups.getNumGroups(), 0), onPath(groups.getNumGroups(), 0) {}

  // The members of group g and of the groups it holds into pathway p.
  // False as walkGroups.
  bool walkPathway(unsigned int g, unsigned int p, std::string &refusal);

private:
  struct Frame {
    unsigned int group;
    std::size_t next;
  };

  GroupsModelPlugin &groups;
  const std::vector<std::vector<GroupMember>> &members;
  const std::string &fileName;
  PathwayCollector &pathways;
  const std::function<bool()> &stopped;
  const std::size_t budget;
  std::size_t work = 0;
  std::vector<unsigned int> visitedBy;
  std::vector<char> onPath;
  std::vector<Frame> stack;
};

bool GroupWalk::walkPathway(unsigned int g, unsigned int p, std::string &refusal) {
  const unsigned int walk = g + 1;
  stack.assign(1, Frame{g, 0});
  visitedBy[g] = walk;
  onPath[g] = 1;
  while (!stack.empty()) {
    Frame &top = stack.back();
    if (top.next == members[top.group].size()) {
      onPath[top.group] = 0;
      stack.pop_back();
      continue;
    }
    const GroupMember member = members[top.group][top.next++];
    if (++work > budget) {
      refusal = "The groups of the SBML model in \"" + fileName +
                "\" hold one another too many times to be read.";
      return false;
    }
    if (work % 65536 == 0 && stopped())
      return false;
    if (member.kind == GroupMember::REACTION) {
      pathways.addReaction(p, member.index);
    } else if (member.kind == GroupMember::COMPOUND) {
      pathways.addCompound(p, member.index);
    } else if (onPath[member.index]) {
      refusal = "The group \"" + groups.getGroup(member.index)->getId() +
                "\" of the SBML model in \"" + fileName + "\" holds itself.";
      return false;
    } else if (visitedBy[member.index] != walk) {
      visitedBy[member.index] = walk;
      onPath[member.index] = 1;
      stack.push_back(Frame{member.index, 0});
    }
  }
  return true;
}

} // namespace

namespace sbmlread {

bool walkGroups(Model &model, GroupsModelPlugin &groups, const std::string &fileName,
                const std::map<std::string, unsigned int> &reactionIndex,
                const std::map<std::string, unsigned int> &compoundIndex,
                PathwayCollector &pathways, const std::function<bool()> &stopped,
                std::string &refusal) {
  const GroupMembers read(model, groups, reactionIndex, compoundIndex);
  GroupWalk walk(groups, read, fileName, pathways, stopped);
  for (unsigned int g = 0; g < groups.getNumGroups(); ++g) {
    if (stopped())
      return false;
    Group *group = groups.getGroup(g);
    if (group->getKind() != GROUP_KIND_PARTONOMY)
      continue;
    std::string name = trimmed(group->getName());
    if (name.empty())
      name = group->getId();
    if (!walk.walkPathway(g, pathways.pathway(name), refusal))
      return false;
  }
  return true;
}

} // namespace sbmlread
