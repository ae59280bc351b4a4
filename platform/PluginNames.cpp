/*
 * Translates plug-in names by exact, case-sensitive lookup in one fixed table.
 */
#include "PluginNames.h"

#include <map>

namespace vvplatform {

std::string tulipPluginName(const std::string &name) {
  static const std::map<std::string, std::string> renamed = {
      {"Table view", "Spreadsheet view"},
      {"Metric Mapping", "Color Mapping"},
      {"tlp", "TLP Import"},
      {"Reachable Sub-Graph", "Reachable SubGraph"},
  };
  auto it = renamed.find(name);
  // No new name is also a key, so translating "Color Mapping" again leaves it unchanged.
  return it == renamed.end() ? name : it->second;
}

} // namespace vvplatform
