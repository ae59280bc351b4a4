#include "MetabolicNetworkView.h"

#include "SceneXmlCheck.h"

#include <tulip/BooleanProperty.h>
#include <tulip/Color.h>
#include <tulip/GlGraphComposite.h>
#include <tulip/GlGraphRenderingParameters.h>
#include <tulip/GlMainWidget.h>
#include <tulip/GlScene.h>
#include <tulip/Graph.h>

#include <iostream>

PLUGIN(MetabolicNetworkView)

namespace {
// DataSet::get does not check the stored type: read only what has it.
template <typename T>
bool readTyped(const tlp::DataSet &data, const std::string &key, T &value) {
  if (!data.exists(key) || data.getData(key)->getTypeName() != typeid(T).name())
    return false;
  return data.get(key, value);
}
} // namespace

MetabolicNetworkView::MetabolicNetworkView(const tlp::PluginContext *context)
    : tlp::NodeLinkDiagramComponent(context), selection(nullptr) {}

MetabolicNetworkView::~MetabolicNetworkView() {
  if (selection != nullptr)
    selection->removeListener(this);
}

namespace {
// The share of the view a fitted graph takes: the rest is the margin around
// it, so that labels and edges at the border are not cut.
const float FITTED_SHARE = 0.85f;
} // namespace

void MetabolicNetworkView::setState(const tlp::DataSet &given) {
  // Tulip's scene reader trusts its input: a scene it would not read back
  // gives way to a fresh one.
  tlp::DataSet settings = given;
  std::string scene, why;
  if (settings.exists("scene") &&
      (!readTyped(settings, "scene", scene) || !vvplatform::checkSceneXml(scene, &why))) {
    std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " saved scene not used: "
              << (why.empty() ? std::string("it is no text") : why) << std::endl;
    settings.remove("scene");
  }
  tlp::NodeLinkDiagramComponent::setState(settings);
  applySettings(settings);
  watchSelection(graph());
  // A saved scene keeps its camera; anything else is fitted anew, shown by
  // the next draw (the caller draws what it set up).
  if (!settings.exists("scene"))
    fitScene();
}

void MetabolicNetworkView::fitScene() {
  tlp::GlMainWidget *widget = getGlMainWidget();
  if (widget == nullptr)
    return;
  widget->getScene()->centerScene();
  widget->getScene()->zoomFactor(FITTED_SHARE);
}

void MetabolicNetworkView::centerView(bool graphChanged) {
  tlp::GlMainWidget *widget = getGlMainWidget();
  if (widget == nullptr)
    return;
  widget->centerScene(graphChanged, FITTED_SHARE);
}

tlp::DataSet MetabolicNetworkView::state() const {
  tlp::DataSet data = tlp::NodeLinkDiagramComponent::state();
  // Our own keys come back as they were given, the rendering parameters as
  // the scene now has them.
  for (const std::pair<std::string, tlp::DataType *> &entry : ownSettings.getValues())
    data.setData(entry.first, entry.second);
  tlp::GlMainWidget *widget = const_cast<MetabolicNetworkView *>(this)->getGlMainWidget();
  if (widget != nullptr && widget->getScene()->getGlGraphComposite() != nullptr)
    data.set("Display", widget->getScene()->getGlGraphComposite()->getRenderingParameters().getParameters());
  return data;
}

void MetabolicNetworkView::applySettings(const tlp::DataSet &settings) {
  tlp::GlMainWidget *widget = getGlMainWidget();
  if (widget == nullptr)
    return;
  tlp::GlScene *scene = widget->getScene();
  tlp::Color background;
  if (readTyped(settings, "backgroundColor", background)) {
    scene->setBackgroundColor(background);
    ownSettings.set("backgroundColor", background);
  }
  tlp::GlGraphComposite *composite = scene->getGlGraphComposite();
  if (composite == nullptr)
    return;
  tlp::GlGraphRenderingParameters *parameters = composite->getRenderingParametersPointer();
  tlp::DataSet display;
  if (readTyped(settings, "Display", display)) {
    // Only the boolean and integer rendering switches are taken.
    tlp::DataSet checked;
    for (const std::pair<std::string, tlp::DataType *> &entry : display.getValues())
      if (entry.second->getTypeName() == typeid(bool).name() ||
          entry.second->getTypeName() == typeid(int).name())
        checked.setData(entry.first, entry.second);
    parameters->setParameters(checked);
  }
  bool labels;
  if (readTyped(settings, "labelsVisible", labels)) {
    parameters->setViewNodeLabel(labels);
    ownSettings.set("labelsVisible", labels);
  }
  for (const char *key : {"useBackgroundTexture", "checkMetaNodeSize"}) {
    bool flag;
    if (readTyped(settings, key, flag))
      ownSettings.set(key, flag);
  }
}

void MetabolicNetworkView::graphChanged(tlp::Graph *graph) {
  tlp::NodeLinkDiagramComponent::graphChanged(graph);
  watchSelection(graph);
}

void MetabolicNetworkView::watchSelection(tlp::Graph *graph) {
  tlp::BooleanProperty *current =
      graph != nullptr ? graph->getProperty<tlp::BooleanProperty>("viewSelection") : nullptr;
  if (current == selection)
    return;
  if (selection != nullptr)
    selection->removeListener(this);
  selection = current;
  if (selection != nullptr)
    selection->addListener(this);
}

void MetabolicNetworkView::treatEvent(const tlp::Event &event) {
  tlp::NodeLinkDiagramComponent::treatEvent(event);
  if (event.type() == tlp::Event::TLP_DELETE) {
    if (event.sender() == selection)
      selection = nullptr;
    return;
  }
  const tlp::PropertyEvent *propertyEvent = dynamic_cast<const tlp::PropertyEvent *>(&event);
  if (propertyEvent == nullptr || propertyEvent->getProperty() != selection || graph() == nullptr)
    return;
  if (propertyEvent->getType() == tlp::PropertyEvent::TLP_AFTER_SET_NODE_VALUE) {
    tlp::node n = propertyEvent->getNode();
    if (graph()->isElement(n) && selection->getNodeValue(n))
      emit elementSelected(n.id, true);
  } else if (propertyEvent->getType() == tlp::PropertyEvent::TLP_AFTER_SET_EDGE_VALUE) {
    tlp::edge e = propertyEvent->getEdge();
    if (graph()->isElement(e) && selection->getEdgeValue(e))
      emit elementSelected(e.id, false);
  }
}
