// The controller's dock panel and trees as the user works them: simple and
// advanced modes, element properties, interactor widgets and the trees'
// filters, clicks on tree rows, the compound search, drags and drops onto
// the workspace, scopes and the greying of what lies outside the selected
// one.
#include "ControllerScenario.h"
#include "ControllerTestSupport.h"
#include "DialogAnswerer.h"

#include "DataSetsManager.h"
#include "FindSelectionWidget.h"
#include "MetabolicNetworkGraphRoot.h"
#include "MetabolicScopesTreeWidget.h"
#include "MetabolicTreeWidget.h"
#include "ParameterDialog.h"
#include "ProjectFile.h"
#include "QtHelpers.h"
#include "ScopeGraph.h"
#include "TestSupport.h"
#include "VelmoraVizDockWidget.h"
#include "VelmoraVizElementPropertiesWidget.h"
#include "VelmoraVizPropertyDialog.h"

#include <QDataStream>
#include <QDir>
#include <QDockWidget>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QLayout>
#include <QMimeData>
#include <QRadioButton>
#include <QCheckBox>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidgetItemIterator>

#include <tulip/BooleanProperty.h>
#include <tulip/ColorProperty.h>
#include <tulip/DoubleProperty.h>
#include <tulip/StringProperty.h>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>

using namespace vvtest;

namespace {

QStringList tabTitles(QTabWidget *tabs) {
  QStringList titles;
  for (int i = 0; i < tabs->count(); ++i)
    titles << tabs->tabText(i);
  return titles;
}

// QDataStream writes the number of strings first and then each string; the forged payload of the
// drop test plays on that leading count.
QByteArray dragBytes(const QStringList &strings) {
  QByteArray bytes;
  QDataStream stream(&bytes, QIODevice::WriteOnly);
  stream << strings;
  return bytes;
}

using Document = ControllerDocument;

// Adds nothing to the base fixture; it only gives these tests a suite name of their own.
class ControllerDock : public ControllerScenario {};

} // namespace

// Works on a document that is never opened, so the panel is seen in its starting state. The
// advanced mode is then switched on and off twice, and the menus and tabs must come and go the
// same way in both rounds.
TEST_F(ControllerDock, DockPanelStartsInSimpleModeAndAdvancedModeAddsAlgorithmsOnce) {
  Document doc;
  VelmoraVizDockWidget *dock = doc.controller->getDockWidget();
  ASSERT_NE(dock, nullptr);
  EXPECT_EQ(tabTitles(dock->tabWidget),
            QStringList({"Network Navigation", "Element properties", "Data Sets"}));
  // The tabs are there from the start but stay disabled while no network has been imported.
  EXPECT_FALSE(dock->tabWidget->isEnabled());
  // The panel sits directly inside its dock frame, and the frame carries the title.
  QDockWidget *frame = qobject_cast<QDockWidget *>(dock->parentWidget());
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->windowTitle(), "Info Editor");

  QAction *advanced = doc.action("&Edit", "&Advanced Mode");
  ASSERT_NE(advanced, nullptr);
  EXPECT_FALSE(doc.controller->isAdvancedMode());
  // The second round is the one that matters: a menu or tab left behind by the first, or added
  // again, would break the exact list of titles or the count of 3.
  for (int i = 0; i < 2; ++i) {
    advanced->setChecked(true);
    EXPECT_EQ(doc.host.menuTitles(),
              QStringList({"&File", "&Edit", "&Metabolic Network", "&Algorithms", "&Information",
                           "&Windows", "&Help"}));
    EXPECT_EQ(tabTitles(dock->tabWidget).last(), "Advanced options");
    advanced->setChecked(false);
    EXPECT_FALSE(doc.host.menuTitles().contains("&Algorithms"));
    // Back to the three tabs of the simple mode, so the advanced tab was taken out and not just
    // disabled.
    EXPECT_EQ(dock->tabWidget->count(), 3);
  }
}

// Drags and drops onto the workspace, in turn on one document: what the
// workspace accepts, the dialogs a drop opens and the scopes it makes.
TEST_F(ControllerDock, WorkspaceAcceptsOnlyTreeDragsAndDroppedNodesMakeOneScope) {
  Document doc;
  doc.open();
  ASSERT_TRUE(doc.import(modelFile("central_metabolism.xml")));
  MetabolicNetworkGraphRoot *network = doc.controller->getMetabolicNetwork();
  QMdiArea *workspace = doc.host.workspace;
  const std::vector<tlp::node> &nodes = network->nodes();
  ASSERT_GE(nodes.size(), 2u);
  // Lists the scopes afresh at each call; the iterator belongs to the caller, who deletes it.
  auto scopeNames = [network]() {
    std::vector<std::string> names;
    tlp::Iterator<std::string> *scopes = network->getScopesList();
    while (scopes->hasNext())
      names.push_back(scopes->next());
    delete scopes;
    return names;
  };
  // Packs bytes the way a tree drag carries them, under the "QStringList" format. The caller owns
  // the object returned.
  auto treeDrag = [](const QByteArray &bytes) {
    auto *data = new QMimeData;
    data->setData("QStringList", bytes);
    return data;
  };
  // Announces 0x7fffffff (2147483647) strings and then ends, so the payload is four bytes long. A
  // reader that reserved room by the count alone would ask for a huge block of memory.
  QByteArray forged;
  {
    QDataStream stream(&forged, QIODevice::WriteOnly);
    stream << quint32(0x7fffffff);
  }

  // One drag and what must come of it. The rows share the document and run in order, so
  // scopesAfter adds up: the scope made by the third row is still expected by the fourth.
  struct Case {
    const char *name;
    QMimeData *data;
    // A row refused at this stage is not dropped, so its remaining fields are not looked at.
    bool enterAccepted;
    // Whether the drop is taken, and how its dialogs are answered in turn.
    bool dropTaken;
    // One entry for each dialog, true to accept it and false to cancel it; an empty list means
    // that no dialog may open.
    std::vector<bool> answers;
    std::vector<std::string> scopesAfter;
  };
  auto *text = new QMimeData;
  text->setText("hello");
  // The strings go in threes: a tag, an id and a third string. The second row holds three such
  // groups and a lone "Node" at the end: an id that is no number, the id 4294967295 (the largest
  // 32-bit value, which Tulip uses for an invalid node), an unknown tag and a cut-off group.
  const std::vector<Case> cases = {
      {"not a tree drag", text, false, false, {}, {}},
      // Bad node ids and unknown tags make no scope; no name is asked.
      {"nothing it knows",
       treeDrag(dragBytes({"Node", "not a number", "", "Node", "4294967295", "", "Graph", "1", "",
                           "Node"})),
       true, true, {}, {}},
      // The scope name is accepted, the network-view wizard that opens the
      // scope cancelled.
      {"two nodes",
       treeDrag(dragBytes({"Node", QString::number(nodes[0].id), "", "Node",
                           QString::number(nodes[1].id), ""})),
       true, true, {true, false}, {"New Scope"}},
      // A count far beyond the payload is not believed.
      {"a forged count", treeDrag(forged), true, true, {}, {"New Scope"}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // Takes over the row's data, so that it is freed at the end of the turn even when the drop is
    // skipped. The events below only point to it, so it must outlive them.
    std::unique_ptr<QMimeData> data(c.data);
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, data.get(), Qt::LeftButton,
                          Qt::NoModifier);
    // The filter is called by hand, with no real drag; its result tells whether the workspace took
    // the event.
    EXPECT_EQ(doc.controller->eventFilter(workspace, &enter), c.enterAccepted);
    if (!c.enterAccepted)
      continue;
    DialogAnswer answer;
    // Has to be set up before the drop: the dialogs open and close within the eventFilter call
    // below.
    answerModalDialogs(&answer, c.answers);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    EXPECT_EQ(doc.controller->eventFilter(workspace, &drop), c.dropTaken);
    // Checks both ways: a dialog missing and a dialog too many both make the numbers differ.
    EXPECT_EQ(answer.shown, int(c.answers.size()));
    if (!c.answers.empty())
      EXPECT_EQ(answer.proposed, "New Scope");
    EXPECT_EQ(scopeNames(), c.scopesAfter);
  }
  // Looked up after the last row, so the forged drop must have left the scope's nodes alone as
  // well.
  ScopeGraph *scope = network->getScope("New Scope");
  ASSERT_NE(scope, nullptr);
  EXPECT_TRUE(scope->isElement(nodes[0]));
  EXPECT_TRUE(scope->isElement(nodes[1]));
}

// Follows the colours through one scope, another, no scope, and then a save and reopening.
// "viewColor" is what is drawn, while "viewColorReal" keeps each node's own colour as long as a
// scope greys the others.
TEST_F(ControllerDock, SelectedScopeGreysTheRestAndRealColoursComeBack) {
  Document doc;
  doc.open();
  ASSERT_TRUE(doc.import(modelFile("central_metabolism.xml")));
  MetabolicNetworkGraphRoot *network = doc.controller->getMetabolicNetwork();
  MetabolicScopesTreeWidget *tree = doc.controller->getDockWidget()->scopesTreeWidget;
  auto *colors = doc.root->getProperty<tlp::ColorProperty>("viewColor");
  auto *borders = doc.root->getProperty<tlp::ColorProperty>("viewBorderColor");
  auto *kept = doc.root->getProperty<tlp::ColorProperty>("viewColorReal");
  const tlp::Color grey(192, 192, 192, 255);
  // The indexes used below go up to 5, so the model must have at least six nodes.
  const std::vector<tlp::node> nodes = network->nodes();
  ScopeGraph *first = network->createScope("first");
  ScopeGraph *second = network->createScope("second");
  first->addNode(nodes[0], first);
  first->addNode(nodes[1], first);
  second->addNode(nodes[2], second);
  // Taken before any scope is selected, while "viewColor" still holds the nodes' own colours.
  std::map<tlp::node, tlp::Color> real;
  for (tlp::node n : nodes)
    real[n] = colors->getNodeValue(n);

  // Counts the mismatches instead of checking each element, so a failure gives one number and not
  // a line per node. A node outside the scope can count twice, for its fill and for its border.
  // Borders and edges inside the scope are not compared.
  auto greyOutside = [&](ScopeGraph *scope) {
    unsigned int wrong = 0;
    for (tlp::node n : nodes) {
      const bool inside = scope->isElement(n);
      // The kept colour must be the real one on both sides of the scope, not just where the node
      // is greyed.
      if (colors->getNodeValue(n) != (inside ? real[n] : grey) || kept->getNodeValue(n) != real[n])
        ++wrong;
      if (!inside && borders->getNodeValue(n) != grey)
        ++wrong;
    }
    for (tlp::edge e : network->edges())
      if (!scope->isElement(e) && colors->getEdgeValue(e) != grey)
        ++wrong;
    return wrong;
  };

  tree->selectScope("first");
  EXPECT_EQ(doc.controller->getCurrentSelectedMetabolicScope(), first);
  EXPECT_EQ(greyOutside(first), 0u);
  // Goes from one scope to the next without a reset. nodes[2] was grey under "first" and must get
  // its real colour back, which fails if the grey was taken for the real colour on the way.
  tree->selectScope("second");
  EXPECT_EQ(greyOutside(second), 0u);
  EXPECT_EQ(colors->getNodeValue(nodes[0]), grey);

  // A node added to the selected scope takes its real colour at once.
  second->addNode(nodes[5], second);
  // No events are processed after addNode, so the colour must change within that call.
  EXPECT_EQ(colors->getNodeValue(nodes[5]), real[nodes[5]]);
  // A colour set while greyed is kept.
  colors->setNodeValue(nodes[2], tlp::Color(10, 20, 30));
  // The new colour must reach the kept one as well, or the reset below would bring the old colour
  // back.
  EXPECT_EQ(kept->getNodeValue(nodes[2]), tlp::Color(10, 20, 30));
  // Keeps the expected colours in step, since the loop after the reset compares every node with
  // them.
  real[nodes[2]] = tlp::Color(10, 20, 30);

  tree->resetScopeSelection();
  // With no scope selected, the network itself is the current scope.
  EXPECT_EQ(doc.controller->getCurrentSelectedMetabolicScope(), network);
  for (tlp::node n : nodes)
    EXPECT_EQ(colors->getNodeValue(n), real[n]);
  // Both synchronizers, for the fill and for the border, must be in step again once nothing is
  // greyed.
  EXPECT_TRUE(doc.controller->getColorSynchronizer().isSynchronized());
  EXPECT_TRUE(doc.controller->getBorderColorSynchronizer().isSynchronized());

  // The selected scope is saved with the dock panel and selected again.
  tree->selectScope("first");
  tlp::DataSet state;
  tlp::Graph *graph = nullptr;
  // Only the state is used from here on; the graph that is saved is the document's root.
  doc.controller->getData(&graph, &state);
  const QString path = QDir(tempDir()).filePath("scoped.vvz");
  ASSERT_TRUE(vvplatform::ProjectFile::save(path, doc.root.get(), "Velmora Viz", state));
  vvplatform::ProjectContents contents;
  ASSERT_TRUE(vvplatform::ProjectFile::open(path, contents));
  Document reopened;
  // The document takes over the loaded graph before open() gets the saved state, because the scope
  // that state selects lives in this graph.
  reopened.root.reset(contents.graph);
  reopened.open(contents.controllerData);
  ASSERT_NE(reopened.controller->getMetabolicNetwork(), nullptr);
  EXPECT_EQ(reopened.controller->getDockWidget()->currentScopeName(), "first");
  auto *reopenedColors = reopened.root->getProperty<tlp::ColorProperty>("viewColor");
  // Counts the grey nodes of the reopened network, which must be those outside the scope: 20 nodes
  // with 2 in the scope would give 18. It holds only as long as no node inside the scope is of
  // that very grey by itself.
  unsigned int greyed = 0;
  for (tlp::node n : reopened.controller->getMetabolicNetwork()->nodes())
    greyed += reopenedColors->getNodeValue(n) == grey;
  EXPECT_EQ(greyed, reopened.controller->getMetabolicNetwork()->numberOfNodes() -
                        reopened.controller->getMetabolicNetwork()->getScope("first")->numberOfNodes());
}

// Uses real mouse clicks on the rows, so the whole path from the tree to the selection and the
// properties tab is run. The last step goes through the context menu's action instead.
TEST_F(ControllerDock, ClickingATreeElementSelectsItAndShowsItsProperties) {
  Document doc;
  doc.open();
  ASSERT_TRUE(doc.import(vvtest::shippedModel()));
  doc.controller->getPreferencesDialog()->setQueryInformation(false);
  MetabolicNetworkGraphRoot *network = doc.controller->getMetabolicNetwork();
  VelmoraVizDockWidget *dock = doc.controller->getDockWidget();
  MetabolicTreeWidget *tree = dock->pathwayTreeWidget;
  auto *names = doc.root->getProperty<tlp::StringProperty>("name");
  auto *selection = doc.root->getProperty<tlp::BooleanProperty>("viewSelection");
  // A set, so that the comparisons below do not depend on the order of the nodes.
  auto selectedNodes = [&]() {
    std::set<tlp::node> selected;
    for (tlp::node n : network->nodes())
      if (selection->getNodeValue(n))
        selected.insert(n);
    return selected;
  };
  doc.host.window.show();
  // A click needs rows that are laid out and visible, so the window must be on screen first.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&doc.host.window));
  // Goes back to the first tab each time, because a click that works switches to the properties
  // tab and hides the tree. The row is scrolled into view before its rectangle is read: the
  // rectangle is in viewport coordinates, and a click on a row out of sight would miss.
  auto click = [tree, dock](QTreeWidgetItem *item) {
    dock->tabWidget->setCurrentIndex(0);
    ASSERT_TRUE(tree->isVisible());
    tree->scrollToItem(item);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier,
                      tree->visualItemRect(item).center());
  };

  // A pathway: its elements become the selection, its properties are shown.
  QTreeWidgetItem *pathwayItem = tree->topLevelItem(0);
  // The name in the first column is used below to look up the pathway's graph, so the row must be
  // one that stands for a graph.
  ASSERT_EQ(pathwayItem->type(), int(TulipGraphTreeItem::ItemType));
  const QString pathwayName = pathwayItem->text(0);
  tlp::Graph *pathway = network->getCluster(pathwayName.toStdString());
  ASSERT_NE(pathway, nullptr);
  click(pathwayItem);
  // Equal sets mean that nothing outside the pathway was selected either.
  EXPECT_EQ(selectedNodes(), std::set<tlp::node>(pathway->nodes().begin(), pathway->nodes().end()));
  EXPECT_EQ(dock->tabWidget->currentWidget(), dock->elementPropertiesTabWidget);
  EXPECT_EQ(dock->propertiesWidget->label->text(), "Pathway : " + pathwayName);

  // A compound under it: the selection becomes that compound alone.
  tree->topLevelItem(0)->setExpanded(true);
  // Stops at the first child whose third column says "Compound". The pathway was expanded just
  // before, as the rows under a collapsed item have no rectangle to click on.
  QTreeWidgetItem *compoundItem = nullptr;
  for (int i = 0; i < tree->topLevelItem(0)->childCount() && compoundItem == nullptr; ++i)
    if (tree->topLevelItem(0)->child(i)->text(2) == "Compound")
      compoundItem = tree->topLevelItem(0)->child(i);
  ASSERT_NE(compoundItem, nullptr);
  // The cast is unchecked and relies on compound rows being node items.
  const tlp::node compound = static_cast<TulipNodeTreeItem *>(compoundItem)->getNode();
  dock->tabWidget->setCurrentIndex(0);
  click(compoundItem);
  // One node exactly: the click replaces the pathway's selection and does not add to it.
  EXPECT_EQ(selectedNodes(), std::set<tlp::node>{compound});
  EXPECT_EQ(dock->tabWidget->currentWidget(), dock->elementPropertiesTabWidget);
  EXPECT_EQ(dock->propertiesWidget->label->text(),
            "Compound : " + QString::fromStdString(names->getNodeValue(compound)));

  // "Show properties" of a pathway's context menu shows it the same way.
  dock->tabWidget->setCurrentIndex(0);
  // Calls the action's handler directly, without opening the menu. The second pathway is used so
  // that the label has to change, which needs a model with two pathways or more.
  tree->computeContextMenuAction(tree->topLevelItem(1), tree->getShowPropertiesAction());
  EXPECT_EQ(dock->tabWidget->currentWidget(), dock->elementPropertiesTabWidget);
  EXPECT_EQ(dock->propertiesWidget->label->text(), "Pathway : " + tree->topLevelItem(1)->text(0));
}

// Goes through the panel's parts in turn: the properties of an element, the page of the
// interactor's settings, and the filters shared by the pathway and scope trees.
TEST_F(ControllerDock, DockPanelShowsElementsInteractorAndViewWidgetsAndFiltersBothTrees) {
  Document doc;
  doc.open();
  ASSERT_TRUE(doc.import(modelFile("central_metabolism.xml")));
  VelmoraVizDockWidget *dock = doc.controller->getDockWidget();
  auto *names = doc.root->getProperty<tlp::StringProperty>("name");
  const tlp::node reaction = *doc.controller->getElementsOfType(VelmoraViz::REACTION).begin();
  const tlp::node compound = *doc.controller->getElementsOfType(VelmoraViz::COMPOUND).begin();
  doc.controller->getPreferencesDialog()->setQueryInformation(false);
  // The second argument tells a node (true) from an edge (false).
  doc.controller->elementSelected(reaction.id, true);
  EXPECT_EQ(dock->tabWidget->currentWidget(), dock->elementPropertiesTabWidget);
  EXPECT_EQ(dock->propertiesWidget->label->text(),
            "Reaction : " + QString::fromStdString(names->getNodeValue(reaction)));
  // The order counts too: the properties are listed as the preferences give them for reactions.
  EXPECT_EQ(dock->propertiesWidget->getNodeListedProperties(),
            vectorStringtoQStringList(doc.controller->getPreferencesDialog()->getReactionProperties()));
  doc.controller->elementSelected(compound.id, true);
  EXPECT_EQ(dock->propertiesWidget->label->text(),
            "Compound : " + QString::fromStdString(names->getNodeValue(compound)));
  // Edges and unknown nodes are ignored.
  dock->tabWidget->setCurrentIndex(0);
  // The first tab was made current just above, so staying on it shows that neither call brought
  // the properties up. 4000000 is an id far beyond the nodes of this small model.
  doc.controller->elementSelected(0, false);
  doc.controller->elementSelected(4000000, true);
  EXPECT_EQ(dock->tabWidget->currentIndex(), 0);

  // One interactor widget at a time; the label stands in for a missing one.
  QLayout *interactorPage = dock->interactorConfigurationWidgetTab->layout();
  doc.controller->changeInteractorWidget(nullptr);
  // The page holds one widget even when the interactor has none, because the label takes the
  // place.
  ASSERT_EQ(interactorPage->count(), 1);
  EXPECT_EQ(interactorPage->itemAt(0)->widget(), dock->noInteractorConfigurationLabel());
  QLabel own("interactor settings");
  doc.controller->changeInteractorWidget(&own);
  // Still one: the new widget replaces the label instead of joining it.
  ASSERT_EQ(interactorPage->count(), 1);
  EXPECT_EQ(interactorPage->itemAt(0)->widget(), &own);
  EXPECT_TRUE(dock->noInteractorConfigurationLabel()->isHidden());
  // The label "own" is a local variable, so the page gives it up before the test ends.
  dock->setInteractorConfigurationWidget(nullptr);

  // Filters reach both trees: switching a radio button off changes nothing.
  auto visibleItems = [](QTreeWidget *tree) {
    int count = 0;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
      count += !(*it)->isHidden();
    return count;
  };
  // Gives the scopes tree a compound row, without which hiding the compounds could not lower its
  // count.
  ScopeGraph *scope = doc.controller->getMetabolicNetwork()->createScope("s");
  scope->addNode(compound, scope);
  // The counts below are the baseline of the filter checks, so the updates still queued for the
  // trees must be over first.
  ASSERT_TRUE(vvtest::settle());
  const int pathwayItems = visibleItems(dock->pathwayTreeWidget);
  const int scopeItems = visibleItems(dock->scopesTreeWidget);
  dock->selectedElementsRadioButton->setChecked(true);
  // Sends the signal by hand with "false", since a click on a radio button of a group cannot
  // switch it off. The handler must leave the filtering to the button that was switched on.
  QMetaObject::invokeMethod(dock->allElementsRadioButton, "clicked", Q_ARG(bool, false));
  EXPECT_EQ(visibleItems(dock->pathwayTreeWidget), pathwayItems);
  // The box starts checked, so one click switches the compounds off; the next line makes sure of
  // it.
  dock->displayCompoundsCheckBox->click();
  EXPECT_FALSE(dock->displayCompoundsCheckBox->isChecked());
  ASSERT_TRUE(vvtest::settle());
  // Both trees must lose rows, as the one check box serves them both.
  EXPECT_LT(visibleItems(dock->pathwayTreeWidget), pathwayItems);
  EXPECT_LT(visibleItems(dock->scopesTreeWidget), scopeItems);
}

// Drives the search dialog twice: the name of a reaction must find nothing, although a node bears
// it, and the name of a compound must find that one node.
TEST_F(ControllerDock, CompoundSearchOffersOnlyCompoundsAndSelectsWhatItFinds) {
  Document doc;
  doc.open();
  // Its first compound and first reaction have names of their own.
  ASSERT_TRUE(doc.import(modelFile("notes_level2.xml")));
  auto *names = doc.root->getProperty<tlp::StringProperty>("name");
  auto *selection = doc.root->getProperty<tlp::BooleanProperty>("viewSelection");
  const tlp::node reaction = *doc.controller->getElementsOfType(VelmoraViz::REACTION).begin();
  const tlp::node compound = *doc.controller->getElementsOfType(VelmoraViz::COMPOUND).begin();
  // Starts from an empty selection, so that the nodes counted at the end are those the search
  // selected.
  selection->setAllNodeValue(false);
  // -1 cannot be a number of items found, so it would show that the answer never ran.
  int foundReaction = -1, foundCompound = -1;
  unsigned int searched = 0;
  DialogAnswerer dialogs;
  // Registered before the action is triggered, because the dialog runs inside trigger() and the
  // answer is called from its event loop.
  dialogs.expect<tlp::FindSelectionWidget>([&](tlp::FindSelectionWidget *dialog) {
    EXPECT_EQ(dialog->propertyName(), "name");
    dialog->setOperator(tlp::FindSelectionWidget::EQUAL);
    dialog->setValue(QString::fromStdString(names->getNodeValue(reaction)));
    // Searches without closing the dialog, which leaves it open for the second name.
    foundReaction = dialog->find();
    dialog->setValue(QString::fromStdString(names->getNodeValue(compound)));
    // Accepting searches with the second name and closes the dialog; the number found is then read
    // from the dialog while it still exists.
    dialog->accept();
    foundCompound = dialog->getNbItemsFound();
  });
  doc.action("&Edit", "Compounds")->trigger();
  EXPECT_EQ(foundReaction, 0);
  EXPECT_EQ(foundCompound, 1);
  for (tlp::node n : doc.controller->getMetabolicNetwork()->nodes())
    if (selection->getNodeValue(n))
      ++searched;
  EXPECT_EQ(searched, 1u);
  EXPECT_TRUE(selection->getNodeValue(compound));
}

// Runs the same algorithm on a scope in the simple mode and in the advanced one. Both times only
// the scope's nodes may change, and only the advanced mode may ask for parameters.
TEST_F(ControllerDock, AnalysisRunOnTheSelectedScopeKeepsTheRestAndAdvancedModeAsksParameters) {
  Document doc;
  doc.open();
  ASSERT_TRUE(doc.import(vvtest::shippedModel()));
  MetabolicNetworkGraphRoot *network = doc.controller->getMetabolicNetwork();
  const std::vector<tlp::node> nodes = network->nodes();
  ASSERT_GE(nodes.size(), 3u);
  ScopeGraph *scope = network->createScope("part");
  scope->addNode(nodes[0], scope);
  doc.controller->getDockWidget()->scopesTreeWidget->selectScope("part");
  ASSERT_EQ(doc.controller->getCurrentSelectedMetabolicScope(), scope);

  auto *selection = doc.root->getProperty<tlp::BooleanProperty>("viewSelection");
  selection->setAllNodeValue(false);
  // Two nodes outside the scope are selected while the scope's own node is not, so the run must
  // add that node without clearing the others.
  selection->setNodeValue(nodes[1], true);
  selection->setNodeValue(nodes[2], true);
  // A spanning forest selects every node of the scope.
  QAction select(QStringLiteral("Spanning Forest"), nullptr);
  int asked = 0;
  // The hook takes the place of the dialog's own exec: it counts the call and accepts the
  // parameters as they are. The previous hook is kept to be put back at the end.
  tlp::ParameterDialog::ExecHook previous =
      tlp::ParameterDialog::setExecHook([&asked](tlp::ParameterDialog &) {
        ++asked;
        return int(QDialog::Accepted);
      });
  doc.controller->changeSelection(&select);
  EXPECT_EQ(asked, 0);
  EXPECT_TRUE(selection->getNodeValue(nodes[0]));
  // Outside the scope the selection stays as it was.
  EXPECT_TRUE(selection->getNodeValue(nodes[1]));
  EXPECT_TRUE(selection->getNodeValue(nodes[2]));

  doc.action("&Edit", "&Advanced Mode")->setChecked(true);
  // Cleared again, otherwise the second run would pass on what the first one had selected.
  selection->setNodeValue(nodes[0], false);
  doc.controller->changeSelection(&select);
  // One in all: the simple run added nothing to the count.
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(selection->getNodeValue(nodes[0]));
  EXPECT_TRUE(selection->getNodeValue(nodes[1]));
  doc.action("&Edit", "&Advanced Mode")->setChecked(false);
  // The hook refers to the local counter and is shared by all parameter dialogs, so it must not
  // outlive this test.
  tlp::ParameterDialog::setExecHook(previous);
}

// Tree rows dropped onto the workspace, in turn on one document; what names
// nothing of the document is left aside.
TEST_F(ControllerDock, WorkspaceDropsOfPathwaysScopesAndDataSetsOpenTheirWizards) {
  Document doc;
  doc.open();
  ASSERT_TRUE(doc.import(vvtest::shippedModel()));
  MetabolicNetworkGraphRoot *network = doc.controller->getMetabolicNetwork();
  // The first pathway will do; the iterator is the caller's to delete.
  tlp::Iterator<std::string> *clusters = network->clusterList();
  ASSERT_TRUE(clusters->hasNext());
  const std::string pathway = clusters->next();
  delete clusters;
  DataSetsManager *dataSets = doc.controller->getDataSetsManager();
  // Made without a name, this property only carries the sample: 2.0 for nodes[0], the one node of
  // the data set.
  tlp::DoubleProperty samples(doc.root.get());
  const std::vector<tlp::node> nodes = network->nodes();
  samples.setNodeValue(nodes[0], 2.0);
  dataSets->createDataSet("measures", {nodes[0]}, {{"t0", &samples}});
  // The last row drops this data set by name, so it has to exist by then.
  ASSERT_NE(dataSets->getDataSetGraph("measures"), nullptr);

  // A drop and the dialogs it opens. The order of the rows matters: the second one drops the scope
  // "New View" that the first one makes.
  struct Case {
    const char *name;
    // Each element is a pair, a tag and a name. Every row joins a real name with an unknown one,
    // so the unknown one must be passed over without stopping the rest.
    std::vector<QStringList> dropped;
    // The dialogs the drop opens, answered in turn (the first one's line
    // edit proposes the name of a new scope, when it has one).
    std::vector<bool> answers;
    // Stays empty when the first dialog has no line edit.
    QString proposed;
  };
  const std::vector<Case> cases = {
      // Pathways make one new scope holding them, shown through the network
      // wizard (cancelled).
      {"pathways",
       {QStringList({"Cluster", QString::fromStdString(pathway)}),
        QStringList({"Cluster", "no such pathway"})},
       {true, false},
       "New View"},
      // A scope is shown again through the wizard.
      {"scopes", {QStringList({"Scope", "no such scope"}), QStringList({"Scope", "New View"})},
       {false}, ""},
      // A data set opens the data-set view wizard.
      {"data sets",
       {QStringList({"DataSet", "no such data set"}), QStringList({"DataSet", "measures"})},
       {false}, ""},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    DialogAnswer answers;
    answerModalDialogs(&answers, c.answers);
    // Hands over the elements already decoded, past the drag events and their payload that the
    // earlier drop test covers.
    doc.controller->dropElements(c.dropped);
    // An unknown name must not open a dialog of its own, which would make one more than the row
    // lists.
    EXPECT_EQ(answers.shown, int(c.answers.size()));
    EXPECT_EQ(answers.proposed, c.proposed);
  }
  ASSERT_TRUE(network->existScope("New View"));
  // The scope was made and filled although the wizard that would have shown it was cancelled.
  EXPECT_TRUE(network->getScope("New View")->isCluster(pathway));
  EXPECT_EQ(network->getScope("no such scope"), nullptr);
}

// Counts the observers of a scope to show that selecting it adds one, that renaming it keeps that
// one, and that selecting another scope takes it away.
TEST_F(ControllerDock, RenamingTheCurrentScopeKeepsItGreyedAndObservedOnce) {
  Document doc;
  doc.open();
  ASSERT_TRUE(doc.import(vvtest::shippedModel()));
  MetabolicNetworkGraphRoot *network = doc.controller->getMetabolicNetwork();
  const std::vector<tlp::node> nodes = network->nodes();
  ScopeGraph *first = network->createScope("first");
  first->addNode(nodes[0], first);
  ScopeGraph *second = network->createScope("second");
  second->addNode(nodes[1], second);
  MetabolicScopesTreeWidget *tree = doc.controller->getDockWidget()->scopesTreeWidget;
  // Measured before the selection, since a new scope may have observers already; only the
  // difference counts.
  const unsigned int unobserved = first->countObservers();
  tree->selectScope("first");
  ASSERT_EQ(first->countObservers(), unobserved + 1);

  // The rename dialog gets the new name.
  DialogAnswerer dialogs;
  // Any dialog that shows no progress fits QDialog; typeText fills in its first line edit and
  // accepts it. The rename below runs the dialog before it returns, so the answer is set up first.
  dialogs.expect<QDialog>(typeText("renamed"));
  QList<QTreeWidgetItem *> items = tree->findItems("first", Qt::MatchExactly, 0);
  // One row exactly, so that the item renamed is surely the selected scope.
  ASSERT_EQ(items.size(), 1);
  tree->renameItem(items.front());
  ASSERT_TRUE(network->existScope("renamed"));
  // The same object as before: the rename changes the scope's name and does not make a new scope.
  EXPECT_EQ(doc.controller->getCurrentSelectedMetabolicScope(), first);
  // A count of unobserved + 2 would mean that the rename had the scope observed a second time.
  EXPECT_EQ(first->countObservers(), unobserved + 1);

  // Another scope selected: the renamed one is no longer observed.
  tree->selectScope("second");
  EXPECT_EQ(first->countObservers(), unobserved);
  // Its changes no longer grey anything anew: the outside of "second" stays grey.
  auto *colors = doc.root->getProperty<tlp::ColorProperty>("viewColor");
  // nodes[0] was put in the renamed scope only, so it lies outside "second" and must be grey.
  EXPECT_EQ(colors->getNodeValue(nodes[0]), tlp::Color(192, 192, 192, 255));
}
