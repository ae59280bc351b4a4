/*
 * Puts a Tulip graph into a GL scene and ties the graph's lifetime to the widget that draws it.
 */
#include "MyGlMainWidget.h"

#include <tulip/GlGraphComposite.h>
#include <tulip/GlLayer.h>
#include <tulip/GlScene.h>
#include <tulip/Graph.h>

MyGlMainWidget::MyGlMainWidget(tlp::Graph *graph) : tlp::GlMainWidget(nullptr, nullptr), ownedGraph(graph) {
  showGraph(this, graph);
  // Comes after showGraph, as the camera is centred on what the scene holds by then.
  getScene()->centerScene();
}

MyGlMainWidget::~MyGlMainWidget() {
  tlp::GlScene *scene = getScene();
  // The composite draws from the graph, so it leaves the layer and is deleted before the graph
  // goes.
  tlp::GlGraphComposite *composite = scene->getGlGraphComposite();
  if (composite != nullptr && scene->getGraphLayer() != nullptr) {
    scene->getGraphLayer()->deleteGlEntity(composite);
    delete composite;
  }
  delete ownedGraph;
}

tlp::GlGraphComposite *MyGlMainWidget::showGraph(tlp::GlMainWidget *widget, tlp::Graph *graph) {
  tlp::GlScene *scene = widget->getScene();
  tlp::GlLayer *layer = scene->getLayer("Main");
  if (layer == nullptr)
    layer = scene->createLayer("Main");
  tlp::GlGraphComposite *old = scene->getGlGraphComposite();
  if (old != nullptr) {
    layer->deleteGlEntity(old);
    delete old;
  }
  tlp::GlGraphComposite *composite = new tlp::GlGraphComposite(graph, scene);
  layer->addGlEntity(composite, "graph");
  return composite;
}
