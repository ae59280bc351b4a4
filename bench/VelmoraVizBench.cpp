// velmoraviz-bench: what a user waits for in Velmora Viz, step by step on one
// SBML model, against bare Tulip doing the same work.
//
//   velmoraviz-bench MODEL.xml [--repeats N] [--steps a,b,...] [--keep DIR]
//
// Every step runs both sides in turn, N times each (bare, ours, ours, bare,
// ...), and prints the median time of each side and the minimum, median and
// maximum of the N ratios ours / bare.  Steps whose work has no bare
// counterpart print their time alone, with the reason.  `--help` lists the
// steps.  Run it under a display (xvfb-run on a server).
//
// This file holds the steps' table and the options; the runner and its
// rows are in BenchRunner, the documents the steps work on in BenchDocument,
// the steps themselves by concern in ImportLayoutSteps, ViewSteps,
// ProjectStep and ChildSteps.
#include "BenchDocument.h"
#include "BenchRunner.h"
#include "BenchSteps.h"

#include "CriticalMessage.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <tulip/PluginLibraryLoader.h>
#include <tulip/TlpQtTools.h>
#include <tulip/TlpTools.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace bench;

namespace {

struct Step {
  const char *name;
  const char *description;
  bool byDefault;
};

const std::vector<Step> STEPS = {
    {"import", "the \"SBML\" import plug-in against libSBML's parse into a plain graph", true},
    {"controller",
     "the controller's import (plug-in, styling, trees) up to the network wizard, cancelled, "
     "against the plug-in alone",
     true},
    {"layouts",
     "each layout factory on the styled network against the same Tulip plug-ins run bare with "
     "the same parameters, FM3 with its share of overlap removal and a check that both sides "
     "end on equivalent layouts",
     true},
    {"gem", "the GEM factories the same way (quadratic: minutes on a genome-scale model)", false},
    {"metabolic", "our stand-in \"Metabolic Network Layout\" (its time alone)", true},
    {"view",
     "the styled network laid out, opened and drawn in \"Metabolic Network View\" against "
     "Tulip's \"Node Link Diagram view\" with the same settings",
     true},
    {"greying",
     "greying the network outside a scope of 500 nodes and restoring it, against the same "
     "copies by hand on a plain Tulip graph; with no scope and with the animated zoom (their "
     "times alone)",
     true},
    {"project",
     "the host's save, the project file read and the host's reopen (controller state, trees, "
     "views) against Tulip's .tlpz save, load and load into one view; both file sizes",
     true},
    {"molecules",
     "the 3D molecules of two large cofactors (ATP, coenzyme A) built from their SMILES, "
     "the whole minimisation included (not by default: about a minute)",
     false},
    {"startup",
     "in child processes: velmoraviz's start-up to an idle main window with a new document "
     "against bare Tulip's (Tulip's plug-ins loaded, an empty window)",
     true},
    {"road",
     "in child processes: velmoraviz's whole road, file chosen -> wizard -> Finish -> drawn view, "
     "against the bare pipeline (libSBML, styling, FM^3 road, one view), and the peak memory "
     "of each process with the model drawn",
     true},
};

void printHelp() {
  std::printf("usage: velmoraviz-bench MODEL.xml [--repeats N] [--steps a,b,...] [--keep DIR]\n\n"
              "Runs each step's bare Tulip side and our side in turn, N times each (default 3),\n"
              "and prints the median time of each side and the minimum, median and maximum of\n"
              "the N ratios ours/bare.  --keep DIR keeps the project and .tlpz files there.\n\n"
              "Steps (default: all but gem and molecules):\n");
  for (const Step &step : STEPS)
    std::printf("  %-11s %s\n", step.name, step.description);
}

std::set<std::string> parseSteps(const std::string &list, bool &valid) {
  std::set<std::string> steps;
  std::stringstream in(list);
  std::string name;
  valid = true;
  while (std::getline(in, name, ',')) {
    if (name.empty())
      continue;
    if (std::none_of(STEPS.begin(), STEPS.end(), [&name](const Step &s) { return name == s.name; }))
      valid = false;
    steps.insert(name);
  }
  return steps;
}

} // namespace

int main(int argc, char **argv) {
  // The policy velmoraviz gives OpenMP (platform/host/main.cpp): threads
  // that sleep while they wait, unless a policy is given.  Both sides run
  // with it; libgomp reads it when it is loaded, hence the new start.
  if (std::getenv("OMP_WAIT_POLICY") == nullptr) {
    setenv("OMP_WAIT_POLICY", "passive", 1);
    setenv(OWN_WAIT_POLICY, "1", 1);
    execv("/proc/self/exe", argv);
  }
  std::set<std::string> steps;
  for (const Step &step : STEPS)
    if (step.byDefault)
      steps.insert(step.name);
  QString keep;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      printHelp();
      return 0;
    }
    if (arg == "--repeats" && i + 1 < argc) {
      repeats = std::max(1, std::atoi(argv[++i]));
    } else if (arg == "--steps" && i + 1 < argc) {
      bool valid = true;
      steps = parseSteps(argv[++i], valid);
      if (!valid) {
        std::cerr << "velmoraviz-bench: unknown step in " << argv[i] << " (--help lists them)"
                  << std::endl;
        return 2;
      }
    } else if (arg == "--keep" && i + 1 < argc) {
      keep = QString::fromLocal8Bit(argv[++i]);
    } else if (model.empty() && arg.compare(0, 1, "-") != 0) {
      model = arg;
    } else {
      std::cerr << "velmoraviz-bench: unexpected " << arg << " (--help for the options)"
                << std::endl;
      return 2;
    }
  }
  if (model.empty() || !QFileInfo::exists(QString::fromStdString(model))) {
    std::cerr << "velmoraviz-bench: give an SBML file (--help for the options)" << std::endl;
    return 2;
  }
  model = QFileInfo(QString::fromStdString(model)).absoluteFilePath().toStdString();
  // User settings of the run's own, for this process and its children: every
  // run starts from the application's defaults and changes no one's settings.
  QTemporaryDir settingsFolder;
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(settingsFolder.path()));
  if (qEnvironmentVariableIsEmpty("TLP_DIR"))
    qputenv("TLP_DIR", "/usr/lib/x86_64-linux-gnu/");
  if (qEnvironmentVariableIsEmpty("VV_PLUGIN_DIR"))
    qputenv("VV_PLUGIN_DIR", VV_DEFAULT_PLUGIN_DIR);
  QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  QTemporaryDir temporary;
  workDir = keep.isEmpty() ? temporary.path() : keep;
  QDir().mkpath(workDir);

  // As the host starts: our stand-ins with Tulip's own plug-ins, before
  // Tulip lists its glyphs.  The controller is the one built into this
  // program.
  tlp::initTulipLib();
  tlp::PluginLibraryLoader::loadPluginsFromDir(qgetenv("VV_PLUGIN_DIR").toStdString());
  tlp::initTulipSoftware();
  // The controller needs the "Document View" of the other deliverable.
  const QString docview = QDir(qEnvironmentVariable("VV_PLUGIN_DIR")).filePath("libdocview.so");
  if (!tlp::PluginLibraryLoader::loadPluginLibrary(QFile::encodeName(docview).toStdString())) {
    std::cerr << "velmoraviz-bench: cannot load " << docview.toStdString() << std::endl;
    return 1;
  }
  // Messages the application would show go to the error stream.
  vvplatform::CriticalMessage::setHook([](QWidget *, const QString &title, const QString &text) {
    std::cerr << "message \"" << title.toStdString() << "\": " << text.toStdString() << std::endl;
  });

  warmUp();
  header();
  if (steps.count("import"))
    stepImport();
  if (steps.count("controller"))
    stepController();
  if (steps.count("layouts") || steps.count("gem"))
    stepLayouts(steps.count("gem") != 0);
  if (steps.count("metabolic"))
    stepMetabolic();
  if (steps.count("view"))
    stepView();
  if (steps.count("greying"))
    stepGreying();
  if (steps.count("project"))
    stepProject();
  if (steps.count("molecules"))
    stepMolecules();
  if (steps.count("startup") || steps.count("road"))
    stepChildren(steps.count("road") != 0);
  if (failures > 0)
    std::printf("%d runs failed\n", failures);
  return failures > 0 ? 1 : 0;
}
