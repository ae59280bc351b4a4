// The scene of a saved view (the "scene" of its settings): a scene the check
// accepts is read by Tulip's scene reader without failing, and gives a scene
// with its "Main" layer holding the graph.
//
// Input: the scene text.
#include "FuzzTarget.h"
#include "SceneXmlCheck.h"

#include <tulip/GlGraphComposite.h>
#include <tulip/GlLayer.h>
#include <tulip/GlScene.h>
#include <tulip/Graph.h>

#include <memory>

VV_FUZZ_TARGET(project_scene) {
  std::string scene(reinterpret_cast<const char *>(data), size);
  if (!vvplatform::checkSceneXml(scene))
    return 0;
  static std::unique_ptr<tlp::Graph> graph = []() {
    std::unique_ptr<tlp::Graph> g(tlp::newGraph());
    tlp::node a = g->addNode(), b = g->addNode();
    g->addEdge(a, b);
    return g;
  }();
  tlp::GlScene glScene;
  glScene.setWithXML(scene, graph.get());
  if (glScene.getLayer("Main") == nullptr || glScene.getGlGraphComposite() == nullptr ||
      glScene.getGlGraphComposite()->getGraph() != graph.get())
    vvfuzz::fail("an accepted scene gives no \"Main\" layer holding the graph");
  return 0;
}
