// The stand-in views "Metabolic Network View" and "MolecularView", created by
// name: the network settings reach Tulip's rendering parameters, and the
// selection of an element is reported by elementSelected.
#include "TestSupport.h"

#include <QSignalSpy>

#include <tulip/BooleanProperty.h>
#include <tulip/Color.h>
#include <tulip/GlGraphComposite.h>
#include <tulip/GlGraphRenderingParameters.h>
#include <tulip/GlMainView.h>
#include <tulip/GlMainWidget.h>
#include <tulip/GlScene.h>
#include <tulip/Graph.h>
#include <tulip/PluginLister.h>
#include <tulip/TlpTools.h>
#include <tulip/View.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Makes a view from its registered plug-in name and brings it to a usable state. The result is
// null when the lister yields no object for the name, so callers assert on it before touching the
// view. The graph stays owned by the caller.
std::unique_ptr<tlp::View> createView(const std::string &name, tlp::Graph *g,
                                      const tlp::DataSet &settings) {
  std::unique_ptr<tlp::View> view(tlp::PluginLister::getPluginObject<tlp::View>(name, nullptr));
  if (view) {
    // The widgets exist only once setupUi has run, so the graph and then the settings come after
    // it.
    view->setupUi();
    view->setGraph(g);
    view->setState(settings);
  }
  return view;
}

} // namespace

TEST(MetabolicNetworkView, TakesTheNetworkSettingsAndReportsSelections) {
  ASSERT_TRUE(tlp::PluginLister::pluginExists("Metabolic Network View"));
  EXPECT_EQ(tlp::PluginLister::pluginInformation("Metabolic Network View").release(), "1.0");
  std::unique_ptr<tlp::Graph> g(tlp::newGraph());
  tlp::node a = g->addNode(), b = g->addNode();
  tlp::edge e = g->addEdge(a, b);

  // The settings have two levels: the arrow and interpolation flags go in a nested set stored
  // under "Display", while the background colour and label visibility sit at the top.
  tlp::DataSet display;
  display.set("arrow", false);
  display.set("edgeSizeInterpolation", true);
  display.set("edgeColorInterpolation", true);
  tlp::DataSet settings;
  settings.set("backgroundColor", tlp::Color(255, 0, 0, 255));
  settings.set("labelsVisible", false);
  settings.set("Display", display);
  std::unique_ptr<tlp::View> view = createView("Metabolic Network View", g.get(), settings);
  ASSERT_NE(view, nullptr);
  // The scene is reachable only through GlMainView, so a view of another kind gives null here and
  // ends the test.
  auto *glView = dynamic_cast<tlp::GlMainView *>(view.get());
  ASSERT_NE(glView, nullptr);
  tlp::GlScene *scene = glView->getGlMainWidget()->getScene();
  EXPECT_EQ(scene->getBackgroundColor(), tlp::Color(255, 0, 0, 255));
  const tlp::GlGraphRenderingParameters &parameters =
      scene->getGlGraphComposite()->getRenderingParameters();
  EXPECT_FALSE(parameters.isViewArrow());
  EXPECT_FALSE(parameters.isViewNodeLabel());
  EXPECT_TRUE(parameters.isEdgeSizeInterpolate());
  EXPECT_TRUE(parameters.isEdgeColorInterpolate());
  tlp::DataSet kept = view->state();
  // Starts as the opposite of the expected value, so false can only have come from the saved
  // state.
  bool labels = true;
  EXPECT_TRUE(kept.get("labelsVisible", labels));
  EXPECT_FALSE(labels);

  // SIGNAL matches by text at run time, so a changed signature shows up as an invalid spy rather
  // than a build error.
  QSignalSpy spy(view.get(), SIGNAL(elementSelected(unsigned int, bool)));
  ASSERT_TRUE(spy.isValid());
  tlp::BooleanProperty *selection = g->getProperty<tlp::BooleanProperty>("viewSelection");
  // Only elements becoming selected are reported: of these four writes, the two that set false add
  // nothing. Node b gives (b.id, true) and edge e gives (e.id, false), the flag telling node from
  // edge.
  selection->setAllNodeValue(false);
  selection->setNodeValue(b, true);
  selection->setEdgeValue(e, true);
  selection->setNodeValue(a, false);
  ASSERT_EQ(spy.count(), 2);
  EXPECT_EQ(spy[0][0].toUInt(), b.id);
  EXPECT_TRUE(spy[0][1].toBool());
  EXPECT_EQ(spy[1][0].toUInt(), e.id);
  EXPECT_FALSE(spy[1][1].toBool());

  // A new graph: its selection is the one watched.
  std::unique_ptr<tlp::Graph> other(tlp::newGraph());
  tlp::node c = other->addNode();
  view->setGraph(other.get());
  // This write to the former graph must go unreported. With both graphs watched the count would
  // reach 4 instead of 3.
  selection->setNodeValue(a, true);
  other->getProperty<tlp::BooleanProperty>("viewSelection")->setNodeValue(c, true);
  ASSERT_EQ(spy.count(), 3);
  EXPECT_EQ(spy[2][0].toUInt(), c.id);
}

TEST(MolecularView, ShowsAMoleculeGraphIn3D) {
  ASSERT_TRUE(tlp::PluginLister::pluginExists("MolecularView"));
  EXPECT_EQ(tlp::PluginLister::pluginInformation("MolecularView").release(), "1.0");
  std::unique_ptr<tlp::Graph> molecule(tlp::newGraph());
  tlp::node c = molecule->addNode(), o = molecule->addNode();
  molecule->addEdge(c, o);
  // The settings are empty, so the 3D edges checked below must come from the view itself.
  std::unique_ptr<tlp::View> view = createView("MolecularView", molecule.get(), tlp::DataSet());
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->graph(), molecule.get());
  auto *glView = dynamic_cast<tlp::GlMainView *>(view.get());
  ASSERT_NE(glView, nullptr);
  EXPECT_TRUE(glView->getGlMainWidget()->getScene()->getGlGraphComposite()->getRenderingParameters().isEdge3D());
}
