// The view manager's saved window state: what each window writes, and the
// windows recreated from it.
#include "ViewManagerTestSupport.h"

#include "CriticalMessage.h"
#include "TestSupport.h"
#include "VelmoraVizConstants.h"
#include "VelmoraVizViewManager.h"

#include <QLabel>
#include <QMdiSubWindow>

#include <tulip/Color.h>
#include <tulip/GlGraphComposite.h>
#include <tulip/GlLayer.h>
#include <tulip/GlMainView.h>
#include <tulip/GlMainWidget.h>
#include <tulip/GlScene.h>
#include <tulip/View.h>

#include <gtest/gtest.h>

using tlp::DataSet;

namespace {

// Lists the keys in the order the data set stores them, which is the order they were first set in.
// The tests compare whole lists, so an extra, missing or moved key fails them.
std::vector<std::string> keysOf(const DataSet &ds) {
  std::vector<std::string> keys;
  for (const std::pair<std::string, tlp::DataType *> &entry : ds.getValues())
    keys.push_back(entry.first);
  return keys;
}

// A missing key gives the fallback, so a check proves the key's presence only with a fallback that
// differs from the expected value: asking for "maximized" with true and expecting false fails when
// the key is absent as well as when it is wrong.
template <typename T>
T valueIn(const DataSet &ds, const std::string &key, T fallback) {
  T value = fallback;
  if (ds.exists(key))
    ds.get(key, value);
  return value;
}

// A saved window entry as the writer makes it.
DataSet windowEntry(const std::string &viewName, const DataSet &settings, unsigned int id,
                    const QRect &frame) {
  // Neither "maximized" nor "name" is written, so restoring has to do without them unless a test
  // adds them.
  DataSet entry;
  entry.set(viewName, settings);
  entry.set("id", id);
  entry.set("x", frame.x());
  entry.set("y", frame.y());
  entry.set("width", frame.width());
  entry.set("height", frame.height());
  return entry;
}

class SavedWindowStateTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    ASSERT_TRUE(vvtest::loadDeliverable("docview"));
  }
  SavedWindowStateTest() : manager(new VelmoraVizViewManager(nullptr)) {
    manager->attachMainWindow(workspace.facade());
  }
  // The body runs before the members go, so the views close while their graphs and the workspace
  // still exist, and settling lets the deferred deletions finish first.
  ~SavedWindowStateTest() override {
    manager->closeAllViews();
    EXPECT_TRUE(vvtest::settle());
  }
  // A second workspace and manager, as a reopened document has.
  struct Reopened {
    // Declared before the manager, which is attached to it and so must be destroyed first.
    TestWorkspace workspace;
    VelmoraVizViewManager manager{nullptr};
    Reopened() {
      manager.attachMainWindow(workspace.facade());
    }
    ~Reopened() {
      manager.closeAllViews();
      EXPECT_TRUE(vvtest::settle());
    }
  };

  TestNetwork net;
  TestWorkspace workspace;
  std::unique_ptr<VelmoraVizViewManager> manager;
};

} // namespace

TEST_F(SavedWindowStateTest, WindowsWithAViewAreSavedUnderTheirPosition) {
  tlp::View *network = manager->getNetworkView(net.drawingGraph, DataSet(), net.network.get(),
                                               QRect(0, 0, 500, 500));
  // A window without a view still takes a position in the workspace. It is the second of three, so
  // position 1 is left out and the saved keys are view0 and view2.
  QMdiSubWindow *plain = workspace.mdi->addSubWindow(new QLabel("no view"));
  plain->show();
  tlp::View *information = manager->getInformationView(net.networkGraph, QRect(0, 0, 500, 500));
  ASSERT_TRUE(network && information);
  manager->getWidgetOfView(network)->setWindowTitle("my network");
  manager->getSubWindowOfView(information)->setGeometry(30, 40, 500, 400);

  DataSet state = manager->getState();
  EXPECT_EQ((std::vector<std::string>{"view0", "view2"}), keysOf(state));
  DataSet first = valueIn(state, "view0", DataSet());
  // The view's name comes first and doubles as the key of its settings, so the first key of an
  // entry tells what kind of window it describes.
  EXPECT_EQ((std::vector<std::string>{METABOLICNETWORKVIEW, "id", "x", "y", "width", "height",
                                      "maximized", "name"}),
            keysOf(first));
  EXPECT_EQ(network->state().toString(), valueIn(first, METABOLICNETWORKVIEW, DataSet()).toString());
  EXPECT_EQ(net.drawingGraph->getId(), valueIn(first, "id", 0u));
  EXPECT_EQ("my network", valueIn(first, "name", std::string()));
  EXPECT_FALSE(valueIn(first, "maximized", true));

  DataSet third = valueIn(state, "view2", DataSet());
  EXPECT_EQ(DOCUMENTVIEW, keysOf(third).front());
  EXPECT_EQ(net.networkGraph->getId(), valueIn(third, "id", 0u));
  EXPECT_EQ(30, valueIn(third, "x", 0));
  EXPECT_EQ(40, valueIn(third, "y", 0));
  EXPECT_EQ(500, valueIn(third, "width", 0));
  EXPECT_EQ(400, valueIn(third, "height", 0));
  EXPECT_EQ("Information View", valueIn(third, "name", std::string()));
  // This window belongs to no view, so closing the views would not cover it.
  delete plain;
}

TEST_F(SavedWindowStateTest, RestoredWindowsComeBackWhereTheyWereWithTheirSettings) {
  DataSet white;
  white.set("backgroundColor", tlp::Color(255, 255, 255, 255));
  tlp::View *network = manager->getNetworkView(net.drawingGraph, white, net.network.get(),
                                               QRect(0, 0, 500, 500));
  ASSERT_NE(nullptr, network);
  // The place is changed after opening, so the saved one cannot be the rectangle the view was
  // created with.
  manager->getSubWindowOfView(network)->setGeometry(30, 40, 500, 400);
  tlp::View *molecule = manager->getMolecularView(net.networkGraph, DataSet(), "ATP",
                                                  QRect(0, 0, 500, 500));
  ASSERT_NE(nullptr, molecule);
  manager->getSubWindowOfView(molecule)->showMaximized();
  DataSet state = manager->getState();
  EXPECT_TRUE(valueIn(valueIn(state, "view1", DataSet()), "maximized", false));

  // The first manager keeps its windows open meanwhile; the restored ones belong to a manager and
  // workspace of their own.
  Reopened reopened;
  reopened.manager.restoreState(net.root.get(), state);
  std::vector<tlp::View *> views = reopened.manager.getViews();
  ASSERT_EQ(2u, views.size());
  EXPECT_EQ(METABOLICNETWORKVIEW, reopened.manager.getNameOfView(views[0]));
  EXPECT_EQ(net.drawingGraph, views[0]->graph());
  // The default background is black, so white here can only come from the saved settings.
  EXPECT_EQ(tlp::Color(255, 255, 255, 255),
            valueIn(views[0]->state(), "backgroundColor", tlp::Color()));
  QMdiSubWindow *frame = reopened.manager.getSubWindowOfView(views[0]);
  EXPECT_EQ(QRect(30, 40, 500, 400), frame->geometry());
  EXPECT_FALSE(frame->isMaximized());
  EXPECT_EQ(MOLECULARVIEW, reopened.manager.getNameOfView(views[1]));
  EXPECT_TRUE(reopened.manager.getSubWindowOfView(views[1])->isMaximized());
  EXPECT_EQ("ATP", reopened.manager.getSubWindowOfView(views[1])->windowTitle());
  // The restored molecule view is the single one again.
  EXPECT_EQ(views[1], reopened.manager.getMolecularView(net.networkGraph, DataSet(), "NADH",
                                                        QRect(0, 0, 500, 500)));

  // The network finds its restored window again.
  EXPECT_FALSE(reopened.manager.existViewForNetwork(net.network.get()));
  // Restoring makes the window but does not tie it to a network. This call does, and from then on
  // a change of the network's name reaches the window title.
  reopened.manager.reconnectNetworkToViews(net.network.get());
  EXPECT_EQ(views[0], static_cast<tlp::View *>(reopened.manager.retrieveViewForNetwork(net.network.get())));
  net.network->setAttribute(GRAPHNAMEATTRIBUTE, std::string("renamed"));
  EXPECT_EQ("renamed", frame->windowTitle());
}

TEST_F(SavedWindowStateTest, EntriesWithoutNameMaximizedOrAKnownGraph) {
  tlp::Graph *sub = net.drawingGraph->addSubGraph("under the drawing");
  DataSet state;
  // No graph below the root has this id, and the window opens on the root itself. The entry also
  // lacks a name and the maximized flag, which gives an empty title and a normal window.
  DataSet unknownGraph = windowEntry(METABOLICNETWORKVIEW, DataSet(), 987654, QRect(10, 10, 300, 200));
  state.set("view0", unknownGraph);
  DataSet noId;
  noId.set(MOLECULARVIEW, DataSet());
  noId.set("name", std::string("same graph as before"));
  state.set("view1", noId);
  // A view name that does not exist makes no window: four entries yield three views. The skipped
  // number view2 does not end the reading either.
  DataSet unknownView = windowEntry("No Such View", DataSet(), 0, QRect(5, 5, 300, 200));
  state.set("view3", unknownView);
  // The id is found at any depth below the root, here on a subgraph of the drawing graph.
  DataSet descendant = windowEntry(DOCUMENTVIEW, DataSet(), sub->getId(), QRect(5, 5, 300, 200));
  state.set("view4", descendant);

  manager->restoreState(net.root.get(), state);
  std::vector<tlp::View *> views = manager->getViews();
  ASSERT_EQ(3u, views.size());
  EXPECT_EQ(net.root.get(), views[0]->graph());
  EXPECT_EQ("", manager->getSubWindowOfView(views[0])->windowTitle().toStdString());
  EXPECT_FALSE(manager->getSubWindowOfView(views[0])->isMaximized());
  EXPECT_EQ(QRect(10, 10, 300, 200), manager->getSubWindowOfView(views[0])->geometry());
  // No id: the graph of the previous entry; no geometry: placed by the
  // workspace, as a new window.
  EXPECT_EQ(net.root.get(), views[1]->graph());
  EXPECT_EQ("same graph as before", manager->getSubWindowOfView(views[1])->windowTitle().toStdString());
  EXPECT_EQ(workspace.newWindowSize(), manager->getSubWindowOfView(views[1])->size());
  EXPECT_EQ(sub, views[2]->graph());
  // The restored Document View is the Information View again.
  EXPECT_EQ(views[2], manager->getInformationView(net.root.get(), QRect(0, 0, 500, 500)));

  // A Document View on a descendant of the drawing graph is no network
  // view: only "Metabolic Network View" windows take the network's settings.
  manager->reconnectNetworkToViews(net.network.get());
  EXPECT_FALSE(manager->isNetworkView(views[2]));
  // This window is of the network kind but shows the root graph, and reconnecting leaves it alone.
  EXPECT_FALSE(manager->isNetworkView(views[0]));

  // An empty state opens nothing more.
  manager->restoreState(net.root.get(), DataSet());
  EXPECT_EQ(3u, manager->getViews().size());
}

// Windows whose saved scene is damaged (a project cut short, a crafted one)
// open with a fresh scene of their graph, and one notice says which.
TEST_F(SavedWindowStateTest, DamagedSavedScenesOpenTheirWindowsFreshWithOneNotice) {
  ASSERT_NE(nullptr, manager->getNetworkView(net.drawingGraph, DataSet(), net.network.get(),
                                             QRect(0, 0, 500, 500)));
  ASSERT_NE(nullptr, manager->getMolecularView(net.networkGraph, DataSet(), "ATP",
                                               QRect(0, 0, 500, 500)));
  DataSet state = manager->getState();
  ASSERT_EQ((std::vector<std::string>{"view0", "view1"}), keysOf(state));
  for (const char *key : {"view0", "view1"}) {
    // valueIn hands out copies, so each changed set has to be put back into the one around it:
    // settings into window, window into state.
    DataSet window = valueIn(state, key, DataSet());
    const std::string viewName = keysOf(window).front();
    DataSet settings = valueIn(window, viewName, DataSet());
    const std::string scene = valueIn(settings, "scene", std::string());
    // Without a saved scene there would be nothing to damage and the checks below would prove
    // nothing.
    ASSERT_FALSE(scene.empty()) << key;
    // Keeps the first half: a scene text of 1000 characters is cut to 500 and ends before its
    // structure is complete.
    settings.set("scene", scene.substr(0, scene.size() / 2));
    window.set(viewName, settings);
    state.set(key, window);
  }
  std::vector<std::pair<QString, QString>> messages;
  vvplatform::CriticalMessage::Hook previous = vvplatform::CriticalMessage::setHook(
      [&messages](QWidget *, const QString &title, const QString &text) {
        messages.emplace_back(title, text);
      });
  Reopened reopened;
  reopened.manager.restoreState(net.root.get(), state);
  // Put back before the assertions, since a failing ASSERT leaves the test at once and the hook
  // refers to the local list of messages.
  vvplatform::CriticalMessage::setHook(previous);

  std::vector<tlp::View *> views = reopened.manager.getViews();
  ASSERT_EQ(2u, views.size());
  for (tlp::View *view : views) {
    tlp::GlScene *scene = dynamic_cast<tlp::GlMainView *>(view)->getGlMainWidget()->getScene();
    ASSERT_NE(nullptr, scene->getLayer("Main"));
    ASSERT_NE(nullptr, scene->getGlGraphComposite());
    EXPECT_EQ(view->graph(), scene->getGlGraphComposite()->getGraph());
  }
  // Two damaged windows, one message: the notice is collected over the whole restore.
  ASSERT_EQ(1u, messages.size());
  EXPECT_EQ("Saved drawings not used", messages[0].first.toStdString());
  EXPECT_TRUE(messages[0].second.contains("ATP")) << messages[0].second.toStdString();
}
