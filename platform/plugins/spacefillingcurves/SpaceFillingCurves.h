#ifndef SPACEFILLINGCURVES_H
#define SPACEFILLINGCURVES_H

#include <tulip/LayoutProperty.h>
#include <tulip/PluginLister.h>

// Lays the nodes out as tiles on a square grid, in the order of a Hilbert
// curve (neighbours in node order stay neighbours on the grid).  Every cell
// is as large as the largest node of "Size Property" plus "Nodes spacing".
class SpaceFillingCurves : public tlp::LayoutAlgorithm {
public:
  PLUGININFORMATION("Space Filling Curves", "Velmora Viz", "2024",
                    "Tiles the nodes on a grid along a Hilbert curve.", "1.0", "Velmora Viz")

  SpaceFillingCurves(const tlp::PluginContext *context);
  bool run() override;

  // The cell of position d on the Hilbert curve of a side x side grid (side
  // a power of two).
  static void hilbertCell(unsigned int side, unsigned int d, unsigned int &x, unsigned int &y);
};

#endif
