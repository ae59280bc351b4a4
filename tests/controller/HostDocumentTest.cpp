// The controller "Velmora Viz" in the host's own main window: a document
// saved or reopened there is not taken for modified.
#include "ControllerTestSupport.h"
#include "HostMainWindow.h"
#include "TestSupport.h"
#include "MetabolicNetworkGraphRoot.h"
#include "VelmoraVizController.h"
#include "VelmoraVizViewManager.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QWizard>

#include <tulip/Graph.h>

#include <gtest/gtest.h>

namespace {

// A host window whose "save before closing?" question is counted and refused.
class CountingWindow : public HostMainWindow {
public:
  int asked = 0;
  QString saveName;

protected:
  int askSaveChanges() override {
    ++asked;
    return QMessageBox::Cancel;
  }
  QString askSaveFileName() override {
    return saveName;
  }
};

} // namespace

TEST(HostDocument, QuittingRightAfterSaveAsOrAfterReopeningAsksNothing) {
  ASSERT_TRUE(vvtest::loadDeliverable("docview"));
  vvtest::RecordedMessages messages;
  CountingWindow window;
  window.show();
  ASSERT_TRUE(window.newDocument());
  auto *controller = dynamic_cast<VelmoraVizController *>(window.documentController());
  ASSERT_NE(controller, nullptr);
  {
    // The network-view wizard after the import is cancelled.
    vvtest::CancelModalDialogs wizards;
    ASSERT_TRUE(controller->importNetworkFile(vvtest::shippedModel()));
  }
  // With the network shown in a view, whose window is saved too.
  MetabolicNetworkGraphRoot *network = controller->getMetabolicNetwork();
  ASSERT_NE(network, nullptr);
  ASSERT_NE(controller->getViewManager()->getNetworkView(network->getDrawingGraph(),
                                                         tlp::DataSet(), network,
                                                         QRect(0, 0, 400, 300)),
            nullptr);
  vvtest::processEventsFor(200);
  window.saveName = QDir(vvtest::tempDir()).filePath("imported.vvz");
  ASSERT_TRUE(window.saveAs());
  vvtest::processEventsFor(200);
  EXPECT_FALSE(window.isModified());
  EXPECT_TRUE(window.close());
  EXPECT_EQ(window.asked, 0);

  window.show();
  ASSERT_TRUE(window.openProject(window.saveName));
  vvtest::processEventsFor(200);
  controller = dynamic_cast<VelmoraVizController *>(window.documentController());
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(controller->getViewManager()->getViews().size(), 1u);
  EXPECT_FALSE(window.isModified());
  EXPECT_TRUE(window.close());
  EXPECT_EQ(window.asked, 0);
  EXPECT_TRUE(messages.messages.empty());
}
