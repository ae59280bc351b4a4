// The documents the benchmark's steps work on: the model imported by the
// "SBML" plug-in alone, or a whole document of the host driven by its
// controller as the application drives it.
#ifndef VV_BENCHDOCUMENT_H
#define VV_BENCHDOCUMENT_H

#include "BenchSupport.h"

#include <tulip/DataSet.h>

#include <memory>

class HostMainWindow;
class MetabolicNetworkGraphRoot;
class QMdiArea;
class VelmoraVizController;
class VelmoraVizViewManager;

namespace tlp {
class Graph;
class LayoutProperty;
} // namespace tlp

namespace bench {

// The "SBML" import plug-in into a document-like hierarchy.
struct Imported {
  std::unique_ptr<tlp::Graph> root;
  tlp::Graph *graph = nullptr;
  Imported();
};

// A document in the host's own main window, driven by the controller as the
// application drives it.
struct Document {
  std::unique_ptr<HostMainWindow> window;
  VelmoraVizController *controller = nullptr;

  Document();
  ~Document();
  // "&Import Network" past its file dialog, the network wizard answered.
  bool import(ModalDriver::WizardAnswer answer);
  MetabolicNetworkGraphRoot *network() const;
  tlp::Graph *drawing() const;
  tlp::LayoutProperty *layout() const;
  QMdiArea *workspace() const;
};

// A document with the model imported, the network wizard answered: cancelled,
// the styled network is ready to be laid out; finished, it is laid out by
// "FM3 Layout (fast)" and shown in its view.
std::unique_ptr<Document> importedDocument(ModalDriver::WizardAnswer answer);

// The settings our network view is given, for Tulip's view to draw the same.
tlp::DataSet viewSettings(VelmoraVizViewManager *manager);

// What the first run of a kind pays once per process (OpenMP's thread teams
// on the GUI thread and on the layout thread, the plug-ins' first use, the
// first OpenGL drawing: shaders, fonts) paid here, on a small graph, so
// that it falls on neither side of a step.
void warmUp();

} // namespace bench

#endif
