#ifndef MOLECULARVIEW_H
#define MOLECULARVIEW_H

#include <tulip/NodeLinkDiagramComponent.h>

// Shows a molecule graph (one node per atom, its bonds as edges) in 3D:
// Tulip's node-link diagram with atoms as spheres, on a dark background,
// edges drawn in 3D without arrows, the camera fitted to the molecule.
class MolecularView : public tlp::NodeLinkDiagramComponent {
  Q_OBJECT

public:
  PLUGININFORMATION("MolecularView", "Velmora Viz", "2024", "Shows a molecule graph in 3D.",
                    "1.0", "Velmora Viz")

  MolecularView(const tlp::PluginContext *context = nullptr);

  void setState(const tlp::DataSet &settings) override;
};

#endif
