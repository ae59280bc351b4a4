// The host velmoraviz with a test controller registered as "Velmora Viz":
// document lifecycle, menus, views in the workspace, project files.
#include "HostMainWindow.h"

#include "ApplicationIcon.h"
#include "Controller.h"
#include "ControllerRegistry.h"
#include "ControllerViewsManager.h"
#include "CriticalMessage.h"
#include "ProjectFile.h"
#include "QtProgress.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QToolBar>
#include <QFileInfo>
#include <QIcon>
#include <QImage>

#include <tulip/Graph.h>
#include <tulip/Interactor.h>
#include <tulip/LayoutProperty.h>
#include <tulip/View.h>

#include <gtest/gtest.h>

#include <memory>

using namespace tlp;

namespace {

// Log of the controller's calls in the order they happen. It is shared by the tests in this
// program, so a test that compares it as a whole clears it first.
std::vector<std::string> calls;

// Records what the host does to it and keeps what it is given. The host creates it, so the tests
// reach it through `last`; it hands its views to the manager it holds.
class TestController : public Controller {
public:
  // The constructor sets this and the destructor resets it, so it is null once the newest
  // controller is gone. An older controller destroyed later leaves the pointer alone.
  static TestController *last;
  ControllerViewsManager views;
  QMenu *menu = nullptr;
  Graph *root = nullptr;
  DataSet received;

  TestController() {
    last = this;
  }
  ~TestController() override {
    // The views are closed first, while the manager and the rest of this object still exist.
    views.closeAllViews();
    // Deleting the menu also takes its entry out of the menu bar, as Qt removes a destroyed action
    // from its widgets. The pointer is still null if no main window was attached, and deleting
    // null does nothing.
    delete menu;
    if (last == this)
      last = nullptr;
    calls.push_back("deleted");
  }
  // The facade goes to the base class and to the views manager, as getMainWindowFacade() and
  // createView() are used on them afterwards.
  void attachMainWindow(MainWindowFacade facade) override {
    calls.push_back("attachMainWindow");
    Controller::attachMainWindow(facade);
    views.attachMainWindow(facade);
    // If there is no "&Windows" menu this stays null, and insertMenu() then appends the menu at
    // the end.
    QAction *before = nullptr;
    for (QAction *action : facade.getMenuBar()->actions())
      if (action->text() == "&Windows")
        before = action;
    menu = new QMenu("&Metabolic Network");
    facade.getMenuBar()->insertMenu(before, menu);
  }
  void setData(Graph *graph, DataSet dataSet) override {
    calls.push_back("setData");
    root = graph;
    received = dataSet;
  }
  // Fills in what is stored in the project beside the graph. The entries for the "Pathways" graph
  // and the current node are written only if these exist, so a reader has to cope without them.
  void getData(Graph **graph, DataSet *dataSet) override {
    *graph = root;
    dataSet->set("VelmoraVizVersion", std::string("1.0"));
    // The lookup by name gives null when no such sub-graph exists, as in a new document.
    Graph *pathways = root->getSubGraph("Pathways");
    if (pathways)
      dataSet->set("elementsGraph", int(pathways->getId()));
    // back() on an empty list would be undefined, hence the check on the number of nodes.
    if (root->numberOfNodes() > 0)
      dataSet->set("currentNode", root->nodes().back().id);
  }
  Graph *getGraph() override {
    return root;
  }
};
TestController *TestController::last = nullptr;

} // namespace

// The name given here is the key under which a new document finds its controller; once its factory
// is unregistered, newDocument() fails.
CONTROLLERPLUGIN(TestController, "Velmora Viz", "Brevant Team", "21/11/2008", "Velmora Viz",
                 "1.0")

namespace {

// Catches critical messages for as long as it lives, instead of letting boxes wait for a click.
// Equal positions in both lists belong to the same message. The tests create it before the window,
// so that it also outlives the window.
struct Messages {
  QStringList titles, texts;
  vvplatform::CriticalMessage::Hook previous;
  Messages() {
    // The lambda holds `this`, so the hook must not stay installed after the object is gone; the
    // destructor puts the previous one back.
    previous = vvplatform::CriticalMessage::setHook(
        [this](QWidget *, const QString &title, const QString &text) {
          titles << title;
          texts << text;
        });
  }
  ~Messages() {
    vvplatform::CriticalMessage::setHook(previous);
  }
};

// The texts keep their "&" mnemonic marks and come in the order of the menu bar.
QStringList menuTitles(QMainWindow &window) {
  QStringList titles;
  for (QAction *action : window.menuBar()->actions())
    titles << action->text();
  return titles;
}

// A small graph with a visible layout: a square of four nodes.
void fillSquare(Graph *g) {
  std::vector<node> n;
  g->addNodes(4, n);
  // The modulo closes the ring: for i = 3 the edge goes from the last node back to n[0].
  for (int i = 0; i < 4; ++i)
    g->addEdge(n[i], n[(i + 1) % 4]);
  LayoutProperty *layout = g->getProperty<LayoutProperty>("viewLayout");
  layout->setNodeValue(n[0], Coord(0, 0, 0));
  layout->setNodeValue(n[1], Coord(10, 0, 0));
  layout->setNodeValue(n[2], Coord(10, 10, 0));
  layout->setNodeValue(n[3], Coord(0, 10, 0));
}

} // namespace

TEST(Host, NewDocumentAttachesTheControllerBeforeGivingItTheGraph) {
  // Controllers of earlier tests have left entries in the shared log.
  calls.clear();
  HostMainWindow window;
  window.show();
  ASSERT_TRUE(window.newDocument());
  ASSERT_NE(TestController::last, nullptr);
  // The order is the point: when the graph arrives, the controller must already know the menu bar
  // and the workspace in which it opens views.
  EXPECT_EQ(calls, (std::vector<std::string>{"attachMainWindow", "setData"}));
  EXPECT_EQ(TestController::last->root, window.documentGraph());
  // A new document comes from no project, so there is no stored state to hand over.
  EXPECT_TRUE(TestController::last->received.empty());
  EXPECT_EQ(TestController::last->getMainWindowFacade().getWorkspace(), window.workspace());
  EXPECT_EQ(TestController::last->getMainWindowFacade().getToolBar(), window.mainToolBar());
  // The controller's menu stands before "&Windows".
  EXPECT_EQ(menuTitles(window), (QStringList{"&File", "&Metabolic Network", "&Windows"}));
  QStringList fileEntries;
  for (QAction *action : window.fileMenu()->actions())
    if (!action->isSeparator())
      fileEntries << action->text();
  EXPECT_EQ(fileEntries, (QStringList{"&New", "&Open...", "&Save", "Save &As...", "&Quit"}));

  // Closing the document destroys the controller, and its destructor removes the menu. From here
  // on `last` is null and must not be used.
  window.closeDocument();
  EXPECT_EQ(calls.back(), "deleted");
  EXPECT_EQ(menuTitles(window), (QStringList{"&File", "&Windows"}));
}

// Follows one view from creation to closing, with a second view beside it to show that the manager
// keeps the two apart.
TEST(Host, ViewsOpenInWorkspaceWindowsAndAreForgottenWhenClosed) {
  HostMainWindow window;
  window.show();
  ASSERT_TRUE(window.newDocument());
  ControllerViewsManager &views = TestController::last->views;
  Graph *root = window.documentGraph();
  Graph *a = root->addSubGraph("A");
  fillSquare(a);
  Graph *b = root->addSubGraph("B");
  // B shares a node with A, so its view has something to show as well.
  b->addNode(a->nodes()[0]);

  // The rectangle is meant for the sub-window around the view, as the check of the frame's
  // geometry below shows.
  View *view = views.createView("Node Link Diagram view", a, DataSet(), true,
                                QRect(30, 40, 400, 300));
  ASSERT_NE(view, nullptr);
  QWidget *widget = views.getWidgetOfView(view);
  ASSERT_NE(widget, nullptr);
  EXPECT_EQ(views.getViewOfWidget(widget), view);
  EXPECT_EQ(views.getNameOfView(view), "Node Link Diagram view");
  EXPECT_EQ(view->graph(), a);
  // The view's widget sits directly in its QMdiSubWindow, so the parent is the frame.
  auto *frame = qobject_cast<QMdiSubWindow *>(widget->parentWidget());
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(window.workspace()->subWindowList(), QList<QMdiSubWindow *>{frame});
  EXPECT_EQ(frame->geometry(), QRect(30, 40, 400, 300));
  EXPECT_EQ(views.getWindows(), QList<QWidget *>{widget});

  // Current view: the view of the active window.
  View *other = views.createView("Node Link Diagram view", b, DataSet());
  ASSERT_NE(other, nullptr);
  // Activation is switched there and back, so the answer has to follow the active window and not
  // just the view created last.
  window.workspace()->setActiveSubWindow(frame);
  EXPECT_EQ(views.getCurrentView(), view);
  window.workspace()->setActiveSubWindow(views.getSubWindowOfView(other));
  EXPECT_EQ(views.getCurrentView(), other);
  window.workspace()->setActiveSubWindow(frame);
  EXPECT_EQ(views.getCurrentView(), view);

  // The "&Windows" menu lists both windows in creation order.
  widget->setWindowTitle("square"); // the frame shows the title of its widget
  EXPECT_EQ(frame->windowTitle(), "square");
  // Emitted by hand so that the window entries are brought up to date without opening the menu on
  // screen.
  emit window.windowsMenu()->aboutToShow();
  QStringList entries;
  for (QAction *action : window.windowsMenu()->actions())
    if (!action->isSeparator())
      entries << action->text();
  EXPECT_EQ(entries, (QStringList{"&Cascade", "&Tile", "&1 square", "&2 Node Link Diagram view"}));

  // It renders the graph.
  view->centerView();
  view->draw();
  // The view has to have painted once before the picture is taken. Of the 200 x 200 = 40000 pixels
  // more than 50 must differ from the background, which an empty view would not reach.
  ASSERT_TRUE(vvtest::waitForPaint(view));
  QImage picture = view->snapshot(QSize(200, 200)).toImage();
  EXPECT_GT(vvtest::nonBackgroundPixels(picture), 50);

  // Its interactors are offered; choosing one makes it current.
  ASSERT_GE(view->interactors().size(), 2);
  Interactor *second = view->interactors()[1];
  // A made-up non-null address, never dereferenced. It shows that changeInteractor() writes its
  // output even if the interactor has no configuration widget and the answer is null.
  QWidget *configuration = reinterpret_cast<QWidget *>(1);
  EXPECT_TRUE(views.changeInteractor(second->action(), &configuration));
  EXPECT_EQ(view->currentInteractor(), second);
  EXPECT_EQ(configuration, second->configurationWidget());
  QAction foreign("foreign", nullptr);
  // An action that belongs to none of the view's interactors is refused. The second argument can
  // be left out.
  EXPECT_FALSE(views.changeInteractor(&foreign));
  EXPECT_TRUE(window.interactorsToolBar()->actions().contains(second->action()));

  // Closing its window forgets it.
  frame->close();
  // From here on the closed view and its widget serve only as keys for lookups and comparisons;
  // they are not dereferenced, as their deletion may be under way.
  EXPECT_EQ(views.getViewOfWidget(widget), nullptr);
  EXPECT_EQ(views.getWidgetOfView(view), nullptr);
  EXPECT_EQ(views.getNameOfView(view), "");
  EXPECT_NE(views.getCurrentView(), view);
  // The manager forgets the view at once, while the workspace drops the sub-window only after the
  // pending events have run.
  ASSERT_EQ(views.getViews().size(), 1u);
  EXPECT_EQ(views.getViews()[0], other);
  // The closed view's window goes with its deferred deletion.
  ASSERT_TRUE(vvtest::settle());
  EXPECT_EQ(window.workspace()->subWindowList().size(), 1);
  window.closeDocument();
  EXPECT_TRUE(window.workspace()->subWindowList().isEmpty());
}

// The views cover the graph itself twice, a graph inside it, a sibling and the parent. Closing for
// A also takes the view on the graph inside it, so of five views those on B and the root remain,
// in their order of creation.
TEST(Host, CloseViewsRelatedToGraphClosesExactlyThatGraphsWindows) {
  HostMainWindow window;
  window.show();
  ASSERT_TRUE(window.newDocument());
  ControllerViewsManager &views = TestController::last->views;
  Graph *root = window.documentGraph();
  fillSquare(root);
  Graph *a = root->addSubGraph("A");
  a->addNode(root->nodes()[0]);
  Graph *inner = a->addSubGraph("inside A");
  Graph *b = root->addSubGraph("B");
  b->addNode(root->nodes()[1]);

  View *onA1 = views.createView("Node Link Diagram view", a, DataSet());
  View *onB = views.createView("Node Link Diagram view", b, DataSet());
  View *onA2 = views.createView("Node Link Diagram view", a, DataSet());
  View *onRoot = views.createView("Node Link Diagram view", root, DataSet());
  View *onInner = views.createView("Node Link Diagram view", inner, DataSet());
  ASSERT_TRUE(onA1 && onB && onA2 && onRoot && onInner);
  // One of the views about to be closed is made the current one, so that the manager must not go
  // on naming it afterwards.
  window.workspace()->setActiveSubWindow(views.getSubWindowOfView(onA2));
  ASSERT_EQ(views.getCurrentView(), onA2);

  views.closeViewsRelatedToGraph(a);
  EXPECT_EQ(views.getViews(), (std::vector<View *>{onB, onRoot}));
  EXPECT_EQ(window.workspace()->subWindowList().size(), 2);
  EXPECT_NE(views.getCurrentView(), onA2);
  // A null graph relates to no view, so nothing is closed.
  views.closeViewsRelatedToGraph(nullptr);
  EXPECT_EQ(views.getViews().size(), 2u);
  views.closeAllViews();
  EXPECT_TRUE(views.getViews().empty());
  EXPECT_TRUE(window.workspace()->subWindowList().isEmpty());
  // An unknown view name gives null rather than a failure.
  EXPECT_EQ(views.createView("No Such View", root, DataSet()), nullptr);
}

// The first window is destroyed at the end of the block, so whatever the second one knows must
// come from the file.
TEST(Host, SavedProjectReopensWithTheControllersDataSet) {
  QString path = QDir(vvtest::tempDir()).filePath("session.vvz");
  unsigned lastNode;
  unsigned pathwaysId;
  {
    HostMainWindow window;
    ASSERT_TRUE(window.newDocument());
    Graph *root = window.documentGraph();
    fillSquare(root);
    // Removing the second node leaves a gap in the ids, so an id is no longer the same as a
    // position. Saving must keep the ids, or "currentNode" would point to another node.
    root->delNode(root->nodes()[1]);
    pathwaysId = root->addSubGraph("Pathways")->getId();
    lastNode = root->nodes().back().id;
    ASSERT_TRUE(window.saveProject(path));
    EXPECT_EQ(window.projectPath(), QFileInfo(path).absoluteFilePath());
  }
  // Drops the entries written by the first window, including the "deleted" of its controller.
  calls.clear();
  HostMainWindow window;
  ASSERT_TRUE(window.openProject(path));
  EXPECT_EQ(calls, (std::vector<std::string>{"attachMainWindow", "setData"}));
  // A reference into the controller, valid only as long as the window keeps its document.
  DataSet &received = TestController::last->received;
  std::string version;
  int elementsGraph = -1;
  unsigned currentNode = 0;
  EXPECT_TRUE(received.get("VelmoraVizVersion", version));
  EXPECT_TRUE(received.get("elementsGraph", elementsGraph));
  EXPECT_TRUE(received.get("currentNode", currentNode));
  // The controller stores this id as an int and the node's as an unsigned, so they are read back
  // with these types and only then converted.
  EXPECT_EQ(unsigned(elementsGraph), pathwaysId);
  EXPECT_EQ(currentNode, lastNode);
  Graph *root = window.documentGraph();
  // Matching numbers are not enough: both ids must still lead to their elements in the reopened
  // graph.
  EXPECT_TRUE(root->isElement(node(currentNode)));
  ASSERT_NE(root->getDescendantGraph(elementsGraph), nullptr);
  EXPECT_EQ(root->getDescendantGraph(elementsGraph)->getName(), "Pathways");
  EXPECT_TRUE(window.windowTitle().contains("session.vvz"));
}

TEST(Host, FailedOpenOrSaveShowsAMessageAndKeepsTheDocument) {
  Messages messages;
  HostMainWindow window;
  ASSERT_TRUE(window.newDocument());
  Controller *controller = window.documentController();
  Graph *graph = window.documentGraph();
  QString folder = vvtest::tempDir();
  QString foreign = QDir(folder).filePath("notes.vvz");
  {
    QFile f(foreign);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("just some text\n");
  }
  QString truncated = QDir(folder).filePath("cut.vvz");
  // A real project is cut to half its size, so it begins like a valid one. That is what leads to
  // the "damaged" message instead of "not a Velmora Viz project".
  ASSERT_TRUE(window.saveProject(truncated));
  {
    QFile f(truncated);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.resize(f.size() / 2);
  }
  // A fresh document replaces the one saved to the file that was cut, and its pointers are the
  // ones compared after each failure.
  window.closeDocument();
  ASSERT_TRUE(window.newDocument());
  controller = window.documentController();
  graph = window.documentGraph();

  for (const QString &bad : {foreign, truncated, QDir(folder).filePath("missing.vvz")}) {
    EXPECT_FALSE(window.openProject(bad));
    EXPECT_EQ(window.documentController(), controller);
    EXPECT_EQ(window.documentGraph(), graph);
    // `last` would have changed had another controller been created, even for a moment: the
    // constructor moves it and the destructor sets it to null. So the failure must come before a
    // controller is made.
    EXPECT_EQ(TestController::last, controller);
  }
  // ASSERT, because the texts are then read by index, in the order in which the loop tried the
  // files.
  ASSERT_EQ(messages.texts.size(), 3);
  EXPECT_TRUE(messages.texts[0].contains("not a Velmora Viz project"));
  EXPECT_TRUE(messages.texts[1].contains("damaged"));
  EXPECT_TRUE(messages.texts[2].contains("does not exist"));
  EXPECT_EQ(messages.titles[0], "Cannot open the project");

  // Folders that do not exist are not created for a save; it fails with a message of its own.
  EXPECT_FALSE(window.saveProject(QDir(folder).filePath("no/such/folder/x.vvz")));
  ASSERT_EQ(messages.texts.size(), 4);
  EXPECT_EQ(messages.titles[3], "Cannot save the project");
  EXPECT_EQ(window.documentController(), controller);
}

TEST(Host, WithoutTheControllerRegisteredAClearMessageSaysSo) {
  Messages messages;
  ControllerFactory *factory = ControllerRegistry::factory("Velmora Viz");
  ASSERT_NE(factory, nullptr);
  // The registry is shared by the whole program, so the factory is kept and registered again below
  // for the tests that follow.
  ControllerRegistry::unregisterFactory(factory);
  HostMainWindow window;
  EXPECT_FALSE(window.newDocument());
  EXPECT_FALSE(window.hasDocument());
  // This stands before the ASSERT, which would leave the function on failure and the later tests
  // without a controller.
  ControllerRegistry::registerFactory(factory);
  ASSERT_EQ(messages.texts.size(), 1);
  EXPECT_TRUE(messages.texts[0].contains("No controller named \"Velmora Viz\" is registered"))
      << messages.texts[0].toStdString();
  EXPECT_TRUE(window.newDocument());
}

namespace {
// A host window whose questions are answered by the test.
class AnsweringWindow : public HostMainWindow {
public:
  // Cancel as the start value means that a question nobody expected keeps the document and makes
  // close() fail visibly.
  int answer = QMessageBox::Cancel;
  QString saveName;
  // Counts the questions, so a test can also tell that none was asked.
  int asked = 0;
  // The host gets only a plain pointer to a window it opens; the windows are owned here and go
  // with this object.
  std::vector<std::unique_ptr<HostMainWindow>> siblings;

protected:
  int askSaveChanges() override {
    ++asked;
    return answer;
  }
  QString askSaveFileName() override {
    return saveName;
  }
  HostMainWindow *createSiblingWindow() override {
    siblings.emplace_back(new HostMainWindow());
    return siblings.back().get();
  }
};
} // namespace

// Tries the possible answers on a document with content: cancel, save without a file name, save
// with one, and at last discard.
TEST(Host, ClosingAWindowAsksBeforeTheDocumentGoes) {
  AnsweringWindow window;
  window.show();
  ASSERT_TRUE(window.newDocument());
  fillSquare(window.documentGraph());
  Controller *controller = window.documentController();

  window.answer = QMessageBox::Cancel;
  EXPECT_FALSE(window.close());
  EXPECT_EQ(window.documentController(), controller);

  // "Save" through "Save As..." that the user cancels keeps the window open.
  window.answer = QMessageBox::Save;
  // An empty name is what a cancelled file dialog gives. Nothing gets saved, so closing has to be
  // refused or the document would be lost.
  window.saveName.clear();
  EXPECT_FALSE(window.close());
  EXPECT_TRUE(window.hasDocument());

  // The name has no extension on purpose: the host has to add ".vvz".
  window.saveName = QDir(vvtest::tempDir()).filePath("closing");
  EXPECT_TRUE(window.close());
  EXPECT_FALSE(window.hasDocument());
  EXPECT_TRUE(QFileInfo::exists(window.saveName + ".vvz"));
  // One question for each of the three attempts to close, and none beyond that.
  EXPECT_EQ(window.asked, 3);

  // "&New" on a window holding a document opens another window.
  window.show();
  ASSERT_TRUE(window.newDocument());
  controller = window.documentController();
  // Unlike newDocument(), this must leave the present document alone and turn to
  // createSiblingWindow().
  window.newFile();
  EXPECT_EQ(window.documentController(), controller);
  ASSERT_EQ(window.siblings.size(), 1u);
  EXPECT_TRUE(window.siblings[0]->hasDocument());
  window.answer = QMessageBox::Discard;
  EXPECT_TRUE(window.close());
  EXPECT_FALSE(window.hasDocument());
}

// The number of questions is checked along with isModified(), as the flag alone does not show
// whether closing heeds it.
TEST(Host, AfterSavingOrOpeningNothingIsAskedUntilTheDocumentChanges) {
  const QString folder = vvtest::tempDir();
  AnsweringWindow window;
  window.show();
  ASSERT_TRUE(window.newDocument());
  // A new document with nothing in it is not worth asking about; one with
  // something in it is.
  EXPECT_FALSE(window.isModified());
  fillSquare(window.documentGraph());
  EXPECT_TRUE(window.isModified());
  window.saveName = QDir(folder).filePath("saved-as");
  ASSERT_TRUE(window.saveAs());
  EXPECT_FALSE(window.isModified());
  // Quitting right after "Save As" asks nothing.
  EXPECT_TRUE(window.close());
  EXPECT_EQ(window.asked, 0);

  // A reopened project is unmodified until something changes in it.
  window.show();
  ASSERT_TRUE(window.openProject(window.saveName + ".vvz"));
  EXPECT_FALSE(window.isModified());
  window.documentGraph()->addNode();
  EXPECT_TRUE(window.isModified());
  // With Cancel the window keeps its document, which is then saved and changed once more.
  window.answer = QMessageBox::Cancel;
  EXPECT_FALSE(window.close());
  EXPECT_EQ(window.asked, 1);
  ASSERT_TRUE(window.save());
  EXPECT_FALSE(window.isModified());
  // A change of a property value counts as well.
  window.documentGraph()->getProperty<LayoutProperty>("viewLayout")->setNodeValue(
      window.documentGraph()->nodes()[0], Coord(5, 5, 5));
  EXPECT_TRUE(window.isModified());
  window.answer = QMessageBox::Discard;
  EXPECT_TRUE(window.close());
  // Counted over the whole test: one question answered with Cancel and one with Discard. The close
  // right after "Save As" added none.
  EXPECT_EQ(window.asked, 2);
}

namespace {
// Switches the time zone of the whole process; an empty text removes the variable instead of
// setting it to nothing. tzset() makes the C library read it again.
void setTimeZone(const std::string &zone) {
  if (zone.empty())
    unsetenv("TZ");
  else
    setenv("TZ", zone.c_str(), 1);
  tzset();
}
} // namespace

// Tulip's writer stamps the day's date on the graph: a document opened or
// saved on one day and closed on the next is not taken for modified, nor is
// a fresh one closed right away.
TEST(Host, TheNextDayAnUnchangedDocumentIsNotModified) {
  const char *zone = getenv("TZ");
  // Copied into a string because the pointer from getenv() may not outlast the next change of the
  // variable.
  const std::string previousZone = zone != nullptr ? zone : "";
  // Twenty-six hours apart: never the same day.
  const std::string west = "Etc/GMT+12", east = "Etc/GMT-14";
  AnsweringWindow window;
  window.show();

  // The signs of these zone names run backwards: Etc/GMT+12 is 12 hours behind UTC and Etc/GMT-14
  // is 14 hours ahead. At 11:00 UTC on the 5th it is 23:00 on the 4th in one and 01:00 on the 6th
  // in the other, so a switch moves the date without any waiting.
  setTimeZone(west);
  ASSERT_TRUE(window.newDocument());
  setTimeZone(east);
  EXPECT_FALSE(window.isModified());

  setTimeZone(west);
  fillSquare(window.documentGraph());
  window.saveName = QDir(vvtest::tempDir()).filePath("yesterday");
  ASSERT_TRUE(window.saveAs());
  setTimeZone(east);
  EXPECT_FALSE(window.isModified());

  // The reopened project is dated anew in the west, so loading is tested apart from saving.
  setTimeZone(west);
  ASSERT_TRUE(window.openProject(window.saveName + ".vvz"));
  setTimeZone(east);
  EXPECT_FALSE(window.isModified());
  // Had a question been asked, Cancel would have made close() fail, so its success shows there was
  // none.
  window.answer = QMessageBox::Cancel;
  EXPECT_TRUE(window.close());
  EXPECT_EQ(window.asked, 0);
  // The zone is process-wide, so later tests need the earlier one back.
  setTimeZone(previousZone);
}

TEST(Host, MainAndViewWindowsWearTheApplicationIcon) {
  HostMainWindow window;
  ASSERT_TRUE(window.newDocument());
  const QIcon icon = window.windowIcon();
  // A picture that loads, and the application's own.
  ASSERT_FALSE(icon.availableSizes().isEmpty());
  // Rendered pictures are compared because QIcon has no comparison of its own.
  EXPECT_EQ(icon.pixmap(32).toImage(), vvplatform::applicationIcon().pixmap(32).toImage());
  Graph *root = window.documentGraph();
  fillSquare(root);
  View *view = TestController::last->views.createView("Node Link Diagram view", root, DataSet());
  ASSERT_NE(view, nullptr);
  // value(0) gives null for an empty list, where an index would be out of range, so the ASSERT
  // below can report it.
  QMdiSubWindow *sub = window.workspace()->subWindowList().value(0);
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(sub->windowIcon().pixmap(16).toImage(), icon.pixmap(16).toImage());
}

namespace {
// A host window that opens the file it is given and counts, over itself and
// the windows it opens, how often a project file is read.
class CountingWindow : public HostMainWindow {
public:
  // The counter belongs to the test and is shared by pointer with the windows opened from here, so
  // it has to outlive them all.
  explicit CountingWindow(int *reads, QString file = QString()) : reads(reads), file(file) {}
  std::vector<std::unique_ptr<CountingWindow>> siblings;

protected:
  QString askOpenFileName() override {
    return file;
  }
  // The new window gets the same counter but no file, since it is handed its project and does not
  // ask for one.
  HostMainWindow *createSiblingWindow() override {
    siblings.emplace_back(new CountingWindow(reads));
    siblings.back()->show();
    return siblings.back().get();
  }
  // Only counts and passes the call on, so the real reading and its errors stay as they are.
  bool readProject(const QString &path, vvplatform::ProjectContents &contents, QString *error,
                   tlp::PluginProgress *progress) override {
    ++*reads;
    return HostMainWindow::readProject(path, contents, error, progress);
  }

private:
  int *reads;
  QString file;
};
} // namespace

// "&Open..." in a window that holds a document reads the project once: into
// the new window when it opens, or not at all past the message when it
// cannot be read, the current document staying as it was.
TEST(Host, OpeningBesideADocumentReadsTheProjectOnce) {
  const QString folder = vvtest::tempDir();
  const QString saved = QDir(folder).filePath("beside.vvz");
  const QString damaged = QDir(folder).filePath("damaged.vvz");
  {
    HostMainWindow writer;
    ASSERT_TRUE(writer.newDocument());
    fillSquare(writer.documentGraph());
    ASSERT_TRUE(writer.saveProject(saved));
    writer.closeDocument();
  }
  QFile file(damaged);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("not a project");
  file.close();

  struct Case {
    QString path;
    bool opens;
  };
  for (const Case &c : {Case{saved, true}, Case{damaged, false}}) {
    SCOPED_TRACE(c.path.toStdString());
    Messages messages;
    // Declared before the window, which keeps a pointer to it.
    int reads = 0;
    CountingWindow window(&reads, c.path);
    window.show();
    ASSERT_TRUE(window.newDocument());
    Graph *current = window.documentGraph();
    window.openFile();
    // Counted over both windows: a first reading to check the file and a second to load it would
    // give 2.
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(window.documentGraph(), current);
    if (c.opens) {
      EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join("\n").toStdString();
      ASSERT_EQ(window.siblings.size(), 1u);
      ASSERT_TRUE(window.siblings[0]->hasDocument());
      EXPECT_EQ(window.siblings[0]->documentGraph()->numberOfNodes(), 4u);
      // The path has to reach the new window too, although the file was chosen in the old one.
      EXPECT_EQ(window.siblings[0]->projectPath(), QFileInfo(saved).absoluteFilePath());
    } else {
      // A failed opening must not leave an empty window behind.
      EXPECT_TRUE(window.siblings.empty());
      ASSERT_EQ(messages.titles.size(), 1);
      EXPECT_EQ(messages.titles[0], "Cannot open the project");
    }
  }
}

namespace {
// A host window whose reading of a project reports `steps` steps at once,
// or (steps < 0) steps until its progress dialog shows, then reads the
// file.
class SlowReadingWindow : public HostMainWindow {
public:
  explicit SlowReadingWindow(int steps) : steps(steps) {}
  bool dialogShown = false;

protected:
  bool readProject(const QString &path, vvplatform::ProjectContents &contents, QString *error,
                   tlp::PluginProgress *progress) override {
    // The cast gives null if the host passes another kind of progress, and the loop is then
    // skipped.
    auto *dialog = dynamic_cast<tlp::QtProgress *>(progress);
    // A reading that lasts reports step after step until its dialog shows.
    const long long limit = steps < 0 ? 4000000000LL : steps;
    for (long long step = 0; dialog != nullptr && step < limit; ++step) {
      // The modulo keeps the step between 0 and 999, within the maximum of 1000 and the range of
      // an int, however long the loop runs.
      progress->progress(int(step % 1000), 1000);
      // Stops at the first sight of the dialog, so the lasting case takes only as long as the
      // dialog's own delay. The limit of 4000000000, too large for a 32-bit int and hence a long
      // long, ends the loop if it never shows.
      if (dialog->isVisible()) {
        dialogShown = true;
        break;
      }
    }
    return HostMainWindow::readProject(path, contents, error, progress);
  }

private:
  int steps;
};
} // namespace

// Opening a project that reads at once flashes no progress dialog; one
// whose reading lasts shows it.
TEST(Host, TheProgressOfOpeningAProjectShowsOnlyWhenTheReadingLasts) {
  const QString saved = QDir(vvtest::tempDir()).filePath("progress.vvz");
  {
    HostMainWindow writer;
    ASSERT_TRUE(writer.newDocument());
    fillSquare(writer.documentGraph());
    ASSERT_TRUE(writer.saveProject(saved));
    writer.closeDocument();
  }
  // Three steps are over before the dialog should appear; -1 keeps reporting until it does.
  struct Case {
    const char *name;
    int steps;
    bool shows;
  } cases[] = {{"a reading of a few steps", 3, false}, {"a reading that lasts", -1, true}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    SlowReadingWindow window(c.steps);
    window.show();
    ASSERT_TRUE(window.openProject(saved));
    EXPECT_EQ(c.shows, window.dialogShown);
    // The progress must not affect the result: the four nodes of the square arrive in both cases.
    EXPECT_EQ(window.documentGraph()->numberOfNodes(), 4u);
  }
}
