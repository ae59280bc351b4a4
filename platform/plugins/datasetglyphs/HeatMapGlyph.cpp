// "2D - HeatMapGlyph": one coloured box per time point, from the node
// properties "viewHeatMapBoxCoords" (four corners per box, in the glyph's own
// space) and "viewHeatMapBoxColors" (one colour per box).
#include <tulip/ColorProperty.h>
#include <tulip/LayoutProperty.h>
#include <tulip/GlGraphInputData.h>
#include <tulip/Glyph.h>
#include <tulip/Graph.h>

#include "FlatDrawing.h"

class HeatMapGlyph : public tlp::NoShaderGlyph {
public:
  GLYPHINFORMATION("2D - HeatMapGlyph", "Velmora Viz", "01/01/2009",
                   "A heat map of the node's values over time", "1.0", 250)

  HeatMapGlyph(const tlp::PluginContext *context) : tlp::NoShaderGlyph(context) {}

  void draw(tlp::node n, float) override {
    tlp::Graph *graph = glGraphInputData->getGraph();
    if (graph == nullptr || !graph->existProperty("viewHeatMapBoxCoords") ||
        !graph->existProperty("viewHeatMapBoxColors"))
      return;
    auto *coordsProperty =
        dynamic_cast<tlp::CoordVectorProperty *>(graph->getProperty("viewHeatMapBoxCoords"));
    auto *colorsProperty =
        dynamic_cast<tlp::ColorVectorProperty *>(graph->getProperty("viewHeatMapBoxColors"));
    if (coordsProperty == nullptr || colorsProperty == nullptr)
      return;
    const std::vector<tlp::Coord> &coords = coordsProperty->getNodeValue(n);
    const std::vector<tlp::Color> &colors = colorsProperty->getNodeValue(n);
    size_t boxes = std::min(coords.size() / 4, colors.size());

    flatdrawing::begin();
    glBegin(GL_QUADS);
    for (size_t i = 0; i < boxes; ++i) {
      flatdrawing::colour(colors[i]);
      for (size_t k = 0; k < 4; ++k) {
        const tlp::Coord &p = coords[4 * i + k];
        glVertex3f(p[0], p[1], p[2]);
      }
    }
    glEnd();
    // A thin frame around the strip.
    flatdrawing::colour(tlp::Color(0, 0, 0, 255));
    flatdrawing::rectangle(-0.3f, -0.3f, 0.3f, 0.3f, 0, false);
  }
};

PLUGIN(HeatMapGlyph)
