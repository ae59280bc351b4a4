/*
 * Passes names through tulipPluginName and asks Tulip's plug-in registry whether the results
 * exist, so the plug-ins must be loaded before it runs.
 */
#include "PluginNames.h"

#include <tulip/PluginLister.h>
#include <tulip/View.h>
#include <tulip/Glyph.h>

#include <gtest/gtest.h>

// The names the system uses must resolve to plug-ins Tulip 5.4 really has.
TEST(PluginNames, OldNamesResolveToRegisteredPlugins) {
  for (const char *name : {"Table view", "Metric Mapping", "tlp", "Reachable Sub-Graph",
                           "GEM (Frick)", "FM^3 (OGDF)", "Circular", "Histogram view",
                           "Parallel Coordinates view", "Node Link Diagram view",
                           "3D - Sphere", "3D - Cube OutLined", "2D - Square"}) {
    std::string resolved = vvplatform::tulipPluginName(name);
    EXPECT_TRUE(tlp::PluginLister::pluginExists(resolved)) << name << " -> " << resolved;
  }
  // Compares only the text: this name must pass through unchanged, whether or not such a plug-in
  // is registered.
  EXPECT_EQ(vvplatform::tulipPluginName("SBML"), "SBML");
}
