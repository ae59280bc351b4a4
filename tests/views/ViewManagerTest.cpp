// The view manager in a real workspace with real Tulip views: network views
// and their settings, the single Information View and molecule view,
// titles following the network's name, closing on graph destruction, the
// edge rendering switches and the data-set views.
#include "ViewManagerTestSupport.h"

#include "TestSupport.h"
#include "TulipPluginWizard.h"
#include "VelmoraVizConstants.h"
#include "VelmoraVizViewManager.h"
#include "ViewSelectionWizardPage.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QMdiSubWindow>

#include <tulip/Color.h>
#include <tulip/ColorProperty.h>
#include <tulip/GlGraphInputData.h>
#include <tulip/LayoutProperty.h>
#include <tulip/SizeProperty.h>
#include <tulip/StringProperty.h>
#include <tulip/DoubleProperty.h>
#include <tulip/GlGraphComposite.h>
#include <tulip/GlMainView.h>
#include <tulip/GlMainWidget.h>
#include <tulip/GlScene.h>
#include <tulip/View.h>

#include <gtest/gtest.h>

using tlp::DataSet;

namespace {

// Each test gets a manager of its own on a fresh workspace, because googletest builds a new
// fixture object per test; only the loading in SetUpTestSuite is shared by the suite.
class ViewManagerTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    ASSERT_TRUE(vvtest::loadDeliverable("docview"));
  }
  void SetUp() override {
    manager.reset(new VelmoraVizViewManager(nullptr));
    manager->attachMainWindow(workspace.facade());
  }
  // The networks of the tests are locals of the test bodies and are already destroyed here. The
  // manager must stay until settling is done, as the closed windows are deleted from the event
  // loop.
  void TearDown() override {
    manager->closeAllViews();
    // The closed views' windows go with their deferred deletion.
    EXPECT_TRUE(vvtest::settle());
    manager.reset();
  }
  // A view without a window gives a text that matches no expected title, so the comparison fails
  // instead of a null pointer being used.
  QString titleOf(tlp::View *view) const {
    QMdiSubWindow *frame = manager->getSubWindowOfView(view);
    return frame ? frame->windowTitle() : QString("<no window>");
  }
  // Works for OpenGL main views only, as the cast result is used directly. The parameters come
  // back as a copy, so they have to be asked for again after a switch.
  tlp::GlGraphRenderingParameters renderingOf(tlp::View *view) {
    auto *gl = dynamic_cast<tlp::GlMainView *>(view);
    return gl->getGlMainWidget()->getScene()->getGlGraphComposite()->getRenderingParameters();
  }

  TestWorkspace workspace;
  std::unique_ptr<VelmoraVizViewManager> manager;
};

// The unnamed namespace keeps this and valueIn apart from the functions of the same names in
// SavedWindowStateTest.cpp when both are linked into one program.
std::vector<std::string> keysOf(const DataSet &ds) {
  std::vector<std::string> keys;
  for (const std::pair<std::string, tlp::DataType *> &entry : ds.getValues())
    keys.push_back(entry.first);
  return keys;
}

// T is deduced from the fallback: 0 reads an int and std::string() a string, so the fallback has
// to be of the type that was stored.
template <typename T>
T valueIn(const DataSet &ds, const std::string &key, T fallback) {
  T value = fallback;
  if (ds.exists(key))
    ds.get(key, value);
  return value;
}

} // namespace

TEST_F(ViewManagerTest, NetworkViewSettingsGetTheDefaultsTheyLack) {
  DataSet completed = manager->configurateDataSetForMetabolicNetworkView(DataSet());
  EXPECT_EQ((std::vector<std::string>{"backgroundColor", "labelsVisible", "Display"}),
            keysOf(completed));
  EXPECT_EQ(tlp::Color(0, 0, 0, 255), valueIn(completed, "backgroundColor", tlp::Color()));
  EXPECT_TRUE(valueIn(completed, "labelsVisible", false));
  DataSet display = valueIn(completed, "Display", DataSet());
  EXPECT_EQ((std::vector<std::string>{"arrow", "edgeSizeInterpolation", "edgeColorInterpolation"}),
            keysOf(display));
  EXPECT_TRUE(valueIn(display, "arrow", false));
  // Without a preferences dialog, edge size interpolation is off.
  EXPECT_FALSE(valueIn(display, "edgeSizeInterpolation", true));
  EXPECT_FALSE(valueIn(display, "edgeColorInterpolation", true));

  // Present keys keep their values and places; "Display" only gains what it lacks.
  DataSet given;
  // This set has one of the three default keys, with the opposite of its default value, and one
  // key the defaults do not know. Only the two interpolation keys are missing and get appended.
  DataSet ownDisplay;
  ownDisplay.set("arrow", false);
  ownDisplay.set("mine", 7);
  given.set("Display", ownDisplay);
  given.set("backgroundColor", tlp::Color(255, 255, 255, 255));
  completed = manager->configurateDataSetForMetabolicNetworkView(given);
  // Only "labelsVisible" was missing, and it goes to the end; "Display" stays first although the
  // defaults place it last.
  EXPECT_EQ((std::vector<std::string>{"Display", "backgroundColor", "labelsVisible"}),
            keysOf(completed));
  EXPECT_EQ(tlp::Color(255, 255, 255, 255), valueIn(completed, "backgroundColor", tlp::Color()));
  display = valueIn(completed, "Display", DataSet());
  EXPECT_EQ((std::vector<std::string>{"arrow", "mine", "edgeSizeInterpolation",
                                      "edgeColorInterpolation"}),
            keysOf(display));
  EXPECT_FALSE(valueIn(display, "arrow", true));
  EXPECT_EQ(7, valueIn(display, "mine", 0));
}

// Labels are readable whatever the layout left as background: the black of
// the network-view defaults, the white of the grouped layout, and black
// again when the same window is laid out anew.
TEST_F(ViewManagerTest, NetworkViewLabelsContrastWithTheBackground) {
  TestNetwork net;
  tlp::Graph *root = net.root.get();
  tlp::LayoutProperty *layout = root->getProperty<tlp::LayoutProperty>("viewLayout");
  // Nodes stand in a row at x = 0, 12, 24 and so on; at a width of 6 this leaves gaps of 6 between
  // them, so that neighbours do not overlap.
  int x = 0;
  for (tlp::node n : root->nodes())
    layout->setNodeValue(n, tlp::Coord(12.f * x++, 0, 0));
  root->getProperty<tlp::SizeProperty>("viewSize")->setAllNodeValue(tlp::Size(6, 6, 1));
  root->getProperty<tlp::StringProperty>("viewLabel")->setAllNodeValue("MWMWM");
  // A border could be drawn in a colour of its own and be counted as label.
  root->getProperty<tlp::DoubleProperty>("viewBorderWidth")->setAllNodeValue(0);
  // The nodes take the background's colour: what differs from it is label.
  tlp::ColorProperty *colours = root->getProperty<tlp::ColorProperty>("viewColor");

  // background is the colour expected in the window; it is also passed as a setting when
  // setBackground is true. Otherwise it has to equal the default, which is black.
  struct Case {
    const char *name;
    bool setBackground;
    tlp::Color background;
  };
  const tlp::Color black(0, 0, 0, 255), white(255, 255, 255, 255);
  // The order matters. The network keeps its window, so the third case meets the white left by the
  // second and has to bring back the black default along with light labels.
  for (const Case &c : {Case{"defaults", false, black}, Case{"white background", true, white},
                        Case{"laid out anew on the defaults", false, black},
                        Case{"dark blue background", true, tlp::Color(20, 30, 90, 255)}}) {
    SCOPED_TRACE(c.name);
    DataSet settings;
    if (c.setBackground)
      settings.set("backgroundColor", c.background);
    colours->setAllNodeValue(c.background);
    tlp::View *view =
        manager->getNetworkView(net.drawingGraph, settings, net.network.get(), QRect(0, 0, 500, 300));
    ASSERT_NE(view, nullptr);
    tlp::GlMainWidget *widget = dynamic_cast<tlp::GlMainView *>(view)->getGlMainWidget();
    ASSERT_EQ(widget->getScene()->getBackgroundColor(), c.background);
    const tlp::Color label = widget->getScene()
                                 ->getGlGraphComposite()
                                 ->getInputData()
                                 ->getElementLabelColor()
                                 ->getNodeValue(net.drawingGraph->getOneNode());
    // The brightness V runs from 0 to 255. On black (0) the label needs at least 128, on white
    // (255) at most 127, and on the dark blue, whose V is its largest channel 90, at least 218.
    EXPECT_GE(std::abs(int(label.getV()) - int(c.background.getV())), 128)
        << "label " << label << " on " << c.background;
    // As drawn: the labels stand out of the background.
    const QImage picture = widget->createPicture(500, 300, false);
    // Counts the pixels at least 96 brighter or darker than the background. The limit is below the
    // 128 asked of the label colour, which leaves room for the softened edges of letters.
    int standingOut = 0;
    const QColor background(c.background.getR(), c.background.getG(), c.background.getB());
    for (int py = 0; py < picture.height(); ++py)
      for (int px = 0; px < picture.width(); ++px)
        standingOut += std::abs(QColor(picture.pixel(px, py)).value() - background.value()) >= 96;
    // More than 50 of the 500 x 300 = 150000 pixels: enough to tell text from a stray dot, without
    // fixing the font or its size.
    EXPECT_GT(standingOut, 50);
  }
}

TEST_F(ViewManagerTest, OneNetworkViewPerNetworkTitledOnceAndReused) {
  TestNetwork net;
  net.drawingGraph->setAttribute(GRAPHNAMEATTRIBUTE, std::string("glycolysis"));
  // The window's first title comes from the name of the graph shown.
  tlp::View *view = manager->getNetworkView(net.drawingGraph, DataSet(), net.network.get(),
                                            QRect(0, 0, 500, 500));
  ASSERT_NE(nullptr, view);
  EXPECT_EQ(METABOLICNETWORKVIEW, manager->getNameOfView(view));
  EXPECT_EQ("glycolysis", titleOf(view));
  EXPECT_EQ(view, manager->getCurrentView());
  EXPECT_TRUE(manager->existViewForNetwork(net.network.get()));
  EXPECT_TRUE(manager->isNetworkView(view));
  EXPECT_EQ(net.network.get(), manager->getNetworkForView(view));
  EXPECT_EQ(view, manager->retrieveViewForNetwork(net.network.get()));
  EXPECT_EQ(tlp::Color(0, 0, 0, 255), valueIn(view->state(), "backgroundColor", tlp::Color()));

  tlp::Graph *other = net.root->addSubGraph("other");
  other->setAttribute(GRAPHNAMEATTRIBUTE, std::string("other name"));
  DataSet white;
  white.set("backgroundColor", tlp::Color(255, 255, 255, 255));
  // The network is the key: a second call for it returns the same view, which takes over the new
  // graph and settings. The title stays as first given, though the new graph has another name.
  EXPECT_EQ(view, manager->getNetworkView(other, white, net.network.get(), QRect(0, 0, 500, 500)));
  EXPECT_EQ(other, view->graph());
  EXPECT_EQ(tlp::Color(255, 255, 255, 255), valueIn(view->state(), "backgroundColor", tlp::Color()));
  EXPECT_EQ("glycolysis", titleOf(view));
  EXPECT_EQ(1, workspace.mdi->subWindowList().size());

  // Closing the window forgets the network's view.
  manager->closeView(view);
  EXPECT_FALSE(manager->existViewForNetwork(net.network.get()));
  EXPECT_FALSE(manager->isNetworkView(view));
}

TEST_F(ViewManagerTest, TheNetworkNameFollowsInTheTitleOfItsWindowOnly) {
  TestNetwork net;
  tlp::View *view = manager->getNetworkView(net.drawingGraph, DataSet(), net.network.get(),
                                            QRect(0, 0, 500, 500));
  ASSERT_NE(nullptr, view);
  net.network->setAttribute(GRAPHNAMEATTRIBUTE, std::string("TCA cycle"));
  EXPECT_EQ("TCA cycle", titleOf(view));
  // Another attribute, or the name of a graph that is no mapped network.
  net.network->setAttribute("comment", std::string("not a name"));
  // The name of the drawing serves for the first title of a window; a later change to it is not
  // followed.
  net.drawingGraph->setAttribute(GRAPHNAMEATTRIBUTE, std::string("drawing renamed"));
  net.root->setAttribute(GRAPHNAMEATTRIBUTE, std::string("root renamed"));
  EXPECT_EQ("TCA cycle", titleOf(view));
  // A change of the network graph itself comes through its facade.
  net.networkGraph->setAttribute(GRAPHNAMEATTRIBUTE, std::string("Pentose phosphate"));
  EXPECT_EQ("Pentose phosphate", titleOf(view));
}

TEST_F(ViewManagerTest, OneInformationViewWithTheDocumentSettings) {
  TestNetwork net;
  tlp::Graph *information = net.root->addSubGraph("elementsInformation");
  tlp::View *view = manager->getInformationView(information, QRect(0, 0, 500, 500));
  ASSERT_NE(nullptr, view);
  EXPECT_EQ(DOCUMENTVIEW, manager->getNameOfView(view));
  EXPECT_EQ("Information View", titleOf(view));
  EXPECT_EQ(information, view->graph());
  DataSet state = view->state();
  // None of these was passed in: the manager supplies them itself when it creates the view.
  EXPECT_EQ("url", valueIn(state, "sourceProperty", std::string()));
  EXPECT_EQ(1, valueIn(state, "linkDelegationPolicy", 0));
  EXPECT_EQ(512, valueIn(state, "textureSize", 0));

  // Here the existing view wins and the graph given is ignored, unlike the network and molecule
  // views, which switch to the new graph.
  EXPECT_EQ(view, manager->getInformationView(net.drawingGraph, QRect(0, 0, 500, 500)));
  EXPECT_EQ(information, view->graph());

  manager->closeView(view);
  // Closing deletes the window later, from the event loop; without settling, the old one could
  // still be counted at the end.
  ASSERT_TRUE(vvtest::settle());
  tlp::View *again = manager->getInformationView(information, QRect(0, 0, 500, 500));
  ASSERT_NE(nullptr, again);
  EXPECT_EQ("Information View", titleOf(again));
  EXPECT_EQ("url", valueIn(again->state(), "sourceProperty", std::string()));
  EXPECT_EQ(1, workspace.mdi->subWindowList().size());
}

TEST_F(ViewManagerTest, OneMoleculeViewRetitledForEachMolecule) {
  TestNetwork net;
  tlp::Graph *first = net.root->addSubGraph("molecule 1");
  tlp::Graph *second = net.root->addSubGraph("molecule 2");
  tlp::View *view = manager->getMolecularView(first, DataSet(), "ATP", QRect(0, 0, 500, 500));
  ASSERT_NE(nullptr, view);
  EXPECT_EQ(MOLECULARVIEW, manager->getNameOfView(view));
  EXPECT_EQ("ATP", titleOf(view));
  // No network is part of this call, so there is one molecule view for the whole manager; both its
  // graph and its title change.
  EXPECT_EQ(view, manager->getMolecularView(second, DataSet(), "NADH", QRect(0, 0, 500, 500)));
  EXPECT_EQ(second, view->graph());
  EXPECT_EQ("NADH", titleOf(view));
  EXPECT_EQ(1, workspace.mdi->subWindowList().size());
}

TEST_F(ViewManagerTest, DestroyingAGraphClosesEveryWindowShowingIt) {
  TestNetwork net;
  // A clone holds the same nodes and edges but is a graph of its own, so it can be deleted without
  // harming the drawing graph.
  tlp::Graph *shown = net.root->addCloneSubGraph("shown");
  TestNetwork otherNet;
  tlp::View *first = manager->getNetworkView(shown, DataSet(), net.network.get(),
                                             QRect(0, 0, 500, 500));
  // A second network on the same graph gets a window of its own, since network views are kept per
  // network.
  tlp::View *second = manager->getNetworkView(shown, DataSet(), otherNet.network.get(),
                                              QRect(0, 0, 500, 500));
  tlp::View *unrelated = manager->getMolecularView(net.drawingGraph, DataSet(), "kept",
                                                   QRect(0, 0, 500, 500));
  ASSERT_TRUE(first && second && unrelated);
  ASSERT_EQ(3u, manager->getViews().size());

  net.root->delSubGraph(shown);
  ASSERT_TRUE(vvtest::settle());
  EXPECT_EQ(std::vector<tlp::View *>{unrelated}, manager->getViews());
  EXPECT_FALSE(manager->existViewForNetwork(net.network.get()));
  EXPECT_FALSE(manager->existViewForNetwork(otherNet.network.get()));

  // The remaining view is still observed: it goes with its own graph.
  net.root->delSubGraph(net.drawingGraph);
  ASSERT_TRUE(vvtest::settle());
  EXPECT_TRUE(manager->getViews().empty());
}

TEST_F(ViewManagerTest, EdgeInterpolationSwitchesChangeOpenGlViewsOnly) {
  TestNetwork net;
  tlp::View *network = manager->getNetworkView(net.drawingGraph, DataSet(), net.network.get(),
                                               QRect(0, 0, 500, 500));
  // A view that is not an OpenGL main view.
  tlp::View *other = manager->getInformationView(net.root.get(), QRect(0, 0, 500, 500));
  ASSERT_TRUE(network && other);
  // Makes sure the test has a view to which the switches do not apply; otherwise the last
  // comparison would show nothing.
  ASSERT_EQ(nullptr, dynamic_cast<tlp::GlMainView *>(other));
  DataSet otherState = other->state();

  manager->setUseEdgeSizeInterpolation(true);
  manager->setUseEdgeColorInterpolation(true);
  EXPECT_TRUE(renderingOf(network).isEdgeSizeInterpolate());
  EXPECT_TRUE(renderingOf(network).isEdgeColorInterpolate());
  // Switching one off leaves the other on: the two settings are independent.
  manager->setUseEdgeSizeInterpolation(false);
  EXPECT_FALSE(renderingOf(network).isEdgeSizeInterpolate());
  EXPECT_TRUE(renderingOf(network).isEdgeColorInterpolate());
  manager->setUseEdgeColorInterpolation(false);
  EXPECT_FALSE(renderingOf(network).isEdgeColorInterpolate());
  EXPECT_EQ(otherState.toString(), other->state().toString());
}

TEST_F(ViewManagerTest, DataSetViewsAreMadeFromTheAcceptedWizardOnly) {
  TestNetwork net;
  tlp::Graph *dataSet = net.root->addCloneSubGraph("experiment");
  // Made on the subgraph itself, so they belong to the experiment and not to the root.
  dataSet->getLocalProperty<tlp::DoubleProperty>("t0");
  dataSet->getLocalProperty<tlp::DoubleProperty>("t1");

  vvtest::DialogAnswerer dialogs;
  // The answer is registered first, as showDataSet does not return until the wizard is closed.
  // Rejecting gives null and opens no window.
  dialogs.expect<TulipPluginWizard>([](TulipPluginWizard *wizard) { wizard->reject(); });
  EXPECT_EQ(nullptr, manager->showDataSet(dataSet));
  EXPECT_TRUE(manager->getViews().empty());

  dialogs.expect<TulipPluginWizard>([](TulipPluginWizard *wizard) {
    // Picks the view by the text of its button, so the test does not depend on the order of the
    // buttons.
    for (QAbstractButton *b : wizard->getViewSelectionPage()->getButtonGroup()->buttons())
      if (b->text() == "Parallel Coordinates view")
        b->click();
    wizard->accept();
  });
  tlp::View *view = manager->showDataSet(dataSet);
  ASSERT_NE(nullptr, view);
  EXPECT_EQ(PARALLELCOORDVIEW, manager->getNameOfView(view));
  EXPECT_EQ(dataSet, view->graph());
  QMdiSubWindow *frame = manager->getSubWindowOfView(view);
  ASSERT_NE(nullptr, frame);
  // Sized to the workspace, which places it.
  EXPECT_EQ(workspace.newWindowSize(), frame->size());
  // Tulip's parallel coordinates view does not survive the deletion of its
  // graph's root: it goes first, as the controller closes views first.
  manager->closeAllViews();
}
