#ifndef METABOLICNETWORKVIEW_H
#define METABOLICNETWORKVIEW_H

#include <tulip/NodeLinkDiagramComponent.h>
#include <tulip/Observable.h>

namespace tlp {
class BooleanProperty;
}

// The view that draws a metabolic network: Tulip's node-link diagram, whose
// settings also take
//   "backgroundColor" (tlp::Color): the scene's background;
//   "labelsVisible" (bool): whether node labels are drawn;
//   "Display" (DataSet): Tulip's rendering parameters ("arrow",
//     "edgeSizeInterpolation", "edgeColorInterpolation", "nodeLabel",
//     "edge3D", "displayMetaNodes", "metaLabel", ...);
// and which emits elementSelected(id, isNode) whenever an element of its
// graph becomes selected ("viewSelection" set to true for it).  Given
// settings without a saved "scene", and whenever it is centred, it fits its
// graph with a margin around it.
class MetabolicNetworkView : public tlp::NodeLinkDiagramComponent {
  Q_OBJECT

public:
  PLUGININFORMATION("Metabolic Network View", "Velmora Viz", "2024",
                    "Draws a metabolic network and reports the elements the user selects.", "1.0",
                    "Velmora Viz")

  MetabolicNetworkView(const tlp::PluginContext *context = nullptr);
  ~MetabolicNetworkView() override;

  void setState(const tlp::DataSet &settings) override;
  tlp::DataSet state() const override;
  void centerView(bool graphChanged = false) override;

signals:
  void elementSelected(unsigned int id, bool isNode);

protected:
  void graphChanged(tlp::Graph *graph) override;
  void treatEvent(const tlp::Event &event) override;

private:
  void applySettings(const tlp::DataSet &settings);
  // Centres the scene with a margin around the graph, without drawing.
  void fitScene();
  void watchSelection(tlp::Graph *graph);

  tlp::BooleanProperty *selection;
  tlp::DataSet ownSettings;
};

#endif
