/*
 * Sets up the molecule's look each time settings arrive: the base class restores its state first,
 * so the background, 3D edges and hidden arrows set afterwards win over it.
 */
#include "MolecularView.h"

#include <tulip/Color.h>
#include <tulip/GlGraphComposite.h>
#include <tulip/GlGraphRenderingParameters.h>
#include <tulip/GlMainWidget.h>
#include <tulip/GlScene.h>
#include <tulip/Graph.h>

PLUGIN(MolecularView)

MolecularView::MolecularView(const tlp::PluginContext *context)
    : tlp::NodeLinkDiagramComponent(context) {}

void MolecularView::setState(const tlp::DataSet &settings) {
  tlp::NodeLinkDiagramComponent::setState(settings);
  tlp::GlMainWidget *widget = getGlMainWidget();
  if (widget == nullptr)
    return;
  tlp::GlScene *scene = widget->getScene();
  tlp::Color background(20, 20, 30, 255);
  // A colour stored under another type leaves the dark default in place.
  if (settings.exists("backgroundColor") &&
      settings.getData("backgroundColor")->getTypeName() == typeid(tlp::Color).name())
    settings.get("backgroundColor", background);
  scene->setBackgroundColor(background);
  if (scene->getGlGraphComposite() != nullptr) {
    tlp::GlGraphRenderingParameters *parameters =
        scene->getGlGraphComposite()->getRenderingParametersPointer();
    parameters->setEdge3D(true);
    parameters->setViewArrow(false);
  }
  // The camera is fitted last, and only to a graph with something in it.
  if (graph() != nullptr && !graph()->isEmpty())
    centerView(false);
}
