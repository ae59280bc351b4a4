// Saved scenes: what Tulip writes for the views of the application passes
// the check, damaged or crafted scenes do not, and the network view given a
// damaged one opens with a fresh scene.
#include "SceneXmlCheck.h"

#include "TestSupport.h"

#include <QGraphicsView>

#include <tulip/GlGraphComposite.h>
#include <tulip/GlLayer.h>
#include <tulip/GlMainView.h>
#include <tulip/GlMainWidget.h>
#include <tulip/GlScene.h>
#include <tulip/Graph.h>
#include <tulip/LayoutProperty.h>
#include <tulip/PluginLister.h>
#include <tulip/View.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Builds four nodes in a ring: `(i + 1) % 4` wraps the last edge from n[3] back to n[0]. n[0] is
// given no position and keeps the layout default, the origin, so the nodes sit on the corners of a
// square of side 10. The caller owns the graph and must keep it alive longer than the views set on
// it, which get only a raw pointer.
std::unique_ptr<tlp::Graph> square() {
  std::unique_ptr<tlp::Graph> g(tlp::newGraph());
  std::vector<tlp::node> n;
  g->addNodes(4, n);
  for (int i = 0; i < 4; ++i)
    g->addEdge(n[i], n[(i + 1) % 4]);
  tlp::LayoutProperty *layout = g->getProperty<tlp::LayoutProperty>("viewLayout");
  layout->setNodeValue(n[1], tlp::Coord(10, 0, 0));
  layout->setNodeValue(n[2], tlp::Coord(10, 10, 0));
  layout->setNodeValue(n[3], tlp::Coord(0, 10, 0));
  return g;
}

// Returns null when no plugin is registered under `name`, so callers test the result before using
// it. The graphics view is reached only after setupUi, and the state is applied once the graph is
// set, so that a saved scene is restored over the graph it belongs to.
std::unique_ptr<tlp::View> shownView(const std::string &name, tlp::Graph *g,
                                     const tlp::DataSet &settings) {
  std::unique_ptr<tlp::View> view(tlp::PluginLister::getPluginObject<tlp::View>(name, nullptr));
  if (!view)
    return view;
  view->setupUi();
  view->setGraph(g);
  view->setState(settings);
  // This size ends up in the saved scene as the viewport (0,0,400,300). The "fields out of order"
  // craft searches for that exact text, so a change here must be made there too.
  view->graphicsView()->resize(400, 300);
  view->graphicsView()->show();
  view->draw();
  return view;
}

// The scene a view saves in its state.
std::string savedScene(tlp::View *view) {
  // Stays empty when the state has no "scene" entry; callers take an empty result to mean that
  // nothing was saved.
  std::string scene;
  tlp::DataSet state = view->state();
  if (state.exists("scene"))
    state.get("scene", scene);
  return scene;
}

// The scene the network view saves for a small graph.
std::string networkScene() {
  // The graph is declared before the view and so is destroyed after it. The scene is returned as a
  // string of its own and outlives both.
  std::unique_ptr<tlp::Graph> g = square();
  std::unique_ptr<tlp::View> view = shownView("Metabolic Network View", g.get(), tlp::DataSet());
  return view ? savedScene(view.get()) : std::string();
}

// Changes the first occurrence only, on a copy of the text. When `from` is absent the result is
// empty rather than the unchanged text, which lets the caller tell a craft that missed its target
// from one that was applied.
std::string replaced(std::string text, const std::string &from, const std::string &to) {
  size_t at = text.find(from);
  return at == std::string::npos ? std::string() : text.replace(at, from.size(), to);
}

} // namespace

// Every view of the application that saves a scene writes one the check
// takes, and Tulip reads it back.
TEST(SavedScene, WhatTulipWritesForTheViewsPasses) {
  std::unique_ptr<tlp::Graph> g = square();
  for (const char *name : {"Metabolic Network View", "MolecularView", "Node Link Diagram view",
                           "Parallel Coordinates view"}) {
    SCOPED_TRACE(name);
    std::unique_ptr<tlp::View> view = shownView(name, g.get(), tlp::DataSet());
    ASSERT_NE(view, nullptr);
    const std::string scene = savedScene(view.get());
    ASSERT_FALSE(scene.empty());
    std::string why;
    EXPECT_TRUE(vvplatform::checkSceneXml(scene, &why)) << why << "\n" << scene;
    // Saved again after a second draw at another size, as a reopened
    // project saves it.
    tlp::DataSet settings = view->state();
    // The second view starts from the first one's whole state, so the scene just checked is read
    // back by Tulip before it is resized, drawn and saved again.
    std::unique_ptr<tlp::View> again = shownView(name, g.get(), settings);
    ASSERT_NE(again, nullptr);
    again->graphicsView()->resize(640, 480);
    again->draw();
    EXPECT_TRUE(vvplatform::checkSceneXml(savedScene(again.get()), &why)) << why;
  }
}

// Cut anywhere, or changed into what Tulip's writer never emits, a scene is
// refused.
TEST(SavedScene, DamagedOrCraftedScenesAreRefused) {
  const std::string scene = networkScene();
  // The unaltered scene has to pass first, or the refusals below would say nothing about the
  // damage.
  ASSERT_TRUE(vvplatform::checkSceneXml(scene));
  // Samples the prefixes of length 0, 7, 14 and so on. The bound is strict, so the empty text is
  // tried but the complete scene never is.
  for (size_t cut = 0; cut < scene.size(); cut += 7) {
    SCOPED_TRACE("cut at " + std::to_string(cut));
    EXPECT_FALSE(vvplatform::checkSceneXml(scene.substr(0, cut)));
  }
  // The search texts must match what Tulip writes to the character, line breaks and indentation
  // included. The two cases that only add text before or after the scene need no match.
  const std::vector<std::pair<const char *, std::string>> crafted = {
      {"no Main layer", replaced(scene, "name=\"Main\"", "name=\"Other\"")},
      {"two layers of one name", replaced(scene, "name=\"Foreground\"", "name=\"Main\"")},
      {"unknown entity type", replaced(scene, "type=\"Gl2DRect\"", "type=\"GlBomb\"")},
      {"a layer holding a rectangle", replaced(scene, "<GlEntity type=\"GlComposite\">",
                                               "<GlEntity type=\"Gl2DRect\">")},
      {"unknown element", replaced(scene, "<visible>", "<invisible></invisible><visible>")},
      {"missing camera field", replaced(scene, "<zoomFactor>1</zoomFactor>", "")},
      {"fields out of order", replaced(scene, "<viewport>(0,0,400,300)</viewport>\n  "
                                              "<background>(255,255,255,255)</background>",
                                       "<background>(255,255,255,255)</background><viewport>"
                                       "(0,0,400,300)</viewport>")},
      {"comment", replaced(scene, "<children>", "<!-- x --><children>")},
      {"processing instruction", "<?xml version=\"1.0\"?>" + scene},
      {"entity reference", replaced(scene, "(255,255,255,255)", "&amp;")},
      {"empty element tag", replaced(scene, "<children>\n      </children>", "<children/>")},
      {"single-quoted attribute", replaced(scene, "name=\"Main\"", "name='Main'")},
      {"unclosed element", replaced(scene, "</scene>", "")},
      {"text after the scene", scene + "<scene>"},
      {"element inside a value", replaced(scene, "<d3>0</d3>", "<d3><d3>0</d3></d3>")},
      {"a carriage return between tags", replaced(scene, "</background>", "</background>\r")},
      {"a tab between tags", replaced(scene, "</background>", "</background>\t")},
  };
  for (const auto &c : crafted) {
    SCOPED_TRACE(c.first);
    // An empty text is refused as well, as the cut at 0 shows, so without this test a craft that
    // found nothing to replace would pass unnoticed.
    ASSERT_FALSE(c.second.empty()) << "the craft did not apply";
    std::string why;
    EXPECT_FALSE(vvplatform::checkSceneXml(c.second, &why));
    EXPECT_FALSE(why.empty());
  }
  // Composites nested deeper than Tulip's reader goes.
  std::string deep = scene;
  // Ends right after the opening children tag, so that inserting at `at + hulls.size()` puts the
  // new composites inside Hulls and not beside it.
  const std::string hulls = "<GlEntity name=\"Hulls\" type=\"GlComposite\">\n          <data>\n"
                            "            <visible>0</visible>\n            <stencil>65535</stencil>\n"
                            "            <children>\n";
  size_t at = deep.find(hulls);
  ASSERT_NE(at, std::string::npos);
  std::string open, close;
  for (int i = 0; i < 40; ++i) {
    open += "<GlEntity type=\"GlComposite\"><children>";
    close += "</children></GlEntity>";
  }
  deep.insert(at + hulls.size(), open + close);
  EXPECT_FALSE(vvplatform::checkSceneXml(deep));
}

// The network view given a damaged saved scene, or a "scene" that is no
// text, opens with a fresh scene holding its graph.
TEST(MetabolicNetworkView, ADamagedSavedSceneGivesAFreshOne) {
  const std::string scene = networkScene();
  ASSERT_FALSE(scene.empty());
  std::unique_ptr<tlp::Graph> g = square();
  std::vector<tlp::DataSet> damaged(3);
  damaged[0].set("scene", scene.substr(0, scene.find("<GlLayer name=\"Main\">")));
  damaged[1].set("scene", scene.substr(0, scene.size() / 2));
  // Here the key exists but holds an integer, so the view meets a wrong type and not just a
  // malformed text.
  damaged[2].set("scene", 42);
  for (size_t i = 0; i < damaged.size(); ++i) {
    SCOPED_TRACE("case " + std::to_string(i));
    std::unique_ptr<tlp::View> view = shownView("Metabolic Network View", g.get(), damaged[i]);
    ASSERT_NE(view, nullptr);
    tlp::GlScene *glScene = dynamic_cast<tlp::GlMainView *>(view.get())->getGlMainWidget()->getScene();
    ASSERT_NE(glScene->getLayer("Main"), nullptr);
    ASSERT_NE(glScene->getGlGraphComposite(), nullptr);
    // Compares pointers: the fresh scene must show the very graph handed to the view.
    EXPECT_EQ(glScene->getGlGraphComposite()->getGraph(), g.get());
    // What the view saves next must pass too, so the damage is not carried into the next saved
    // project.
    EXPECT_TRUE(vvplatform::checkSceneXml(savedScene(view.get())));
  }
}
