// The view manager inside the real controller: which window is active and
// which interactor is chosen reach the controller, and the network views
// and the Information View are connected to its slots.
#include "ViewManagerTestSupport.h"

#include "../controller/ControllerTestSupport.h"
#include "TestSupport.h"
#include "VelmoraVizViewManager.h"

#include <QAction>

#include <tulip/Interactor.h>
#include <tulip/View.h>

#include <gtest/gtest.h>

using tlp::DataSet;

namespace {

QAction *toolBarAction(QToolBar *bar, const QString &text) {
  for (QAction *action : bar->actions())
    if (action->text() == text)
      return action;
  return nullptr;
}

} // namespace

TEST(ViewManagerInController, ActiveWindowsInteractorsAndSignalsReachTheController) {
  ASSERT_TRUE(vvtest::loadDeliverable("docview"));
  TestNetwork net;
  vvtest::HostWindow host;
  host.window.show();
  std::unique_ptr<tlp::Graph> root(tlp::newGraph());
  {
    VelmoraVizController controller;
    controller.attachMainWindow(host.facade());
    controller.setData(root.get(), DataSet());
    VelmoraVizViewManager *manager = controller.getViewManager();
    QAction *redraw =
        vvtest::findAction(vvtest::menuOf(host, "&Metabolic Network"), "&Redraw current view");
    QAction *record = toolBarAction(host.toolBar, "Record widget");
    ASSERT_TRUE(redraw && record);

    // A new network view becomes current: it is a network view and an
    // OpenGL one.
    tlp::View *network = manager->getNetworkView(net.drawingGraph, DataSet(), net.network.get(),
                                                 QRect(0, 0, 500, 500));
    ASSERT_NE(nullptr, network);
    EXPECT_TRUE(redraw->isEnabled());
    EXPECT_TRUE(record->isEnabled());
    EXPECT_TRUE(QObject::disconnect(network, SIGNAL(elementSelected(unsigned int, bool)),
                                    &controller, SLOT(elementSelected(unsigned int, bool))));

    tlp::View *information = manager->getInformationView(net.networkGraph, QRect(0, 0, 500, 500));
    ASSERT_NE(nullptr, information);
    EXPECT_TRUE(QObject::disconnect(information, SIGNAL(linkClicked(std::string)), &controller,
                                    SLOT(informationGraphLinkClicked(std::string))));
    manager->windowActivated(manager->getWidgetOfView(information));
    EXPECT_EQ(information, manager->getCurrentView());
    EXPECT_FALSE(redraw->isEnabled());
    EXPECT_FALSE(record->isEnabled());

    manager->windowActivated(manager->getWidgetOfView(network));
    EXPECT_TRUE(redraw->isEnabled());
    manager->windowActivated(nullptr);
    EXPECT_FALSE(redraw->isEnabled());
    EXPECT_FALSE(record->isEnabled());

    // Interactors of the current view only (the Information View has its
    // navigation interactor).
    manager->windowActivated(manager->getWidgetOfView(information));
    ASSERT_FALSE(information->interactors().isEmpty());
    tlp::Interactor *navigation = information->interactors().last();
    EXPECT_TRUE(manager->changeInteractor(navigation->action()));
    EXPECT_EQ(navigation, information->currentInteractor());
    QAction foreign("not an interactor", nullptr);
    EXPECT_FALSE(manager->changeInteractor(&foreign));
    EXPECT_EQ(navigation, information->currentInteractor());
  }
  EXPECT_TRUE(vvtest::settle());
}
