// The benchmark's steps, each printing its rows (see the program's --help).
#ifndef VV_BENCHSTEPS_H
#define VV_BENCHSTEPS_H

namespace bench {

// The import and the layouts (ImportLayoutSteps.cpp): "import",
// "controller", "layouts" (with GEM: "gem"), "metabolic".
void stepImport();
void stepController();
void stepLayouts(bool withGem);
void stepMetabolic();

// The views and what they show (ViewSteps.cpp): "view", "greying",
// "molecules".
void stepView();
void stepGreying();
void stepMolecules();

// The project file (ProjectStep.cpp): "project".
void stepProject();

// In child processes (ChildSteps.cpp): "startup" and, with road, "road" and
// the peak memory.
void stepChildren(bool withRoad);

// Set when the benchmark chose the OpenMP wait policy itself.
extern const char *const OWN_WAIT_POLICY;

} // namespace bench

#endif
