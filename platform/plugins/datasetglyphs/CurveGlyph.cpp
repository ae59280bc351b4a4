// "2D - CurveGlyph": the curve of the node's values over time, from the node
// property "curveGlyphValues" (one value per time point); the names of the
// time points are in "curveGlyphLabelVector".
#include <tulip/DoubleProperty.h>
#include <tulip/GlGraphInputData.h>
#include <tulip/Glyph.h>
#include <tulip/Graph.h>

#include "FlatDrawing.h"

#include <algorithm>
#include <cmath>

// Draws a framed card, then a red curve scaled to the node's own smallest and largest values, so
// heights cannot be compared between nodes. Without usable values the card stays blank.
class CurveGlyph : public tlp::NoShaderGlyph {
public:
  GLYPHINFORMATION("2D - CurveGlyph", "Velmora Viz", "01/01/2009",
                   "A curve of the node's values over time", "1.0", 251)

  CurveGlyph(const tlp::PluginContext *context) : tlp::NoShaderGlyph(context) {}

  void draw(tlp::node n, float) override {
    // White card with a black frame.
    flatdrawing::begin();
    flatdrawing::colour(tlp::Color(255, 255, 255, 255));
    flatdrawing::rectangle(-0.5f, -0.5f, 0.5f, 0.5f, 0, true);
    flatdrawing::colour(tlp::Color(0, 0, 0, 255));
    flatdrawing::rectangle(-0.5f, -0.5f, 0.5f, 0.5f, 0.001f, false);

    tlp::Graph *graph = glGraphInputData->getGraph();
    if (graph == nullptr || !graph->existProperty("curveGlyphValues"))
      return;
    auto *valuesProperty =
        dynamic_cast<tlp::DoubleVectorProperty *>(graph->getProperty("curveGlyphValues"));
    if (valuesProperty == nullptr)
      return;
    const std::vector<double> &values = valuesProperty->getNodeValue(n);
    // Only finite values set the scale; one NaN or infinity would spoil every height.
    std::vector<double> finite;
    for (double v : values)
      if (std::isfinite(v))
        finite.push_back(v);
    if (finite.empty())
      return;
    double min = *std::min_element(finite.begin(), finite.end());
    double max = *std::max_element(finite.begin(), finite.end());
    // Equal values would give a zero range; 1.0 avoids dividing by it, and such a curve is drawn
    // flat at mid-height.
    double range = max > min ? max - min : 1.0;

    flatdrawing::colour(tlp::Color(200, 0, 0, 255));
    glLineWidth(2);
    glBegin(values.size() == 1 ? GL_POINTS : GL_LINE_STRIP);
    for (size_t i = 0; i < values.size(); ++i) {
      // A skipped value keeps its place on the time axis, and the strip joins its neighbours
      // directly.
      if (!std::isfinite(values[i]))
        continue;
      // Values 1, 3, 2 give x = -0.4, 0, 0.4 and y = -0.4, 0.4, 0, leaving a margin of 0.1 inside
      // the frame.
      float x = values.size() == 1 ? 0.f : -0.4f + 0.8f * i / (values.size() - 1);
      float y = max > min ? -0.4f + 0.8f * static_cast<float>((values[i] - min) / range) : 0.f;
      // The depth puts the curve in front of the card at 0 and the frame at 0.001.
      glVertex3f(x, y, 0.002f);
    }
    glEnd();
    glLineWidth(1);
  }
};

PLUGIN(CurveGlyph)
