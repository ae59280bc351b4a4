// The host while a layout of the network-view wizard runs (the wizard that
// follows an import): closing the window, "&Quit", "&Open...", "&New",
// closing the document or importing again never pull the document from
// under the run; closing and quitting cancel the run.
#include "AlgorithmList.h"
#include "BlockingLayout.h"
#include "ControllerTestSupport.h"
#include "HostMainWindow.h"
#include "MetabolicNetworkGraphRoot.h"
#include "TestSupport.h"
#include "VelmoraVizController.h"
#include "WorkerThread.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QSettings>
#include <QTimer>
#include <QWizard>

#include <tulip/Graph.h>

#include <gtest/gtest.h>

#include <functional>

using vvtest::BlockingLayout;

namespace {

// A host window that discards the document when asked, and opens no other
// window.
class DiscardingWindow : public HostMainWindow {
public:
  int siblings = 0;

protected:
  int askSaveChanges() override {
    return QMessageBox::Discard;
  }
  QString askOpenFileName() override {
    return vvtest::shippedModel();
  }
  HostMainWindow *createSiblingWindow() override {
    ++siblings;
    return nullptr;
  }
};

QAction *fileAction(HostMainWindow &window, const QString &text) {
  for (QAction *action : window.fileMenu()->actions())
    if (action->text() == text)
      return action;
  return nullptr;
}

struct Interruption {
  const char *name;
  std::function<void(DiscardingWindow &, VelmoraVizController *)> act;
  // Whether the run is cancelled (else it goes on until the plug-in ends).
  bool cancels;
};

} // namespace

TEST(HostLongRun, TheDocumentStaysUnderARunningLayoutAndClosingOrQuittingCancelsIt) {
  ASSERT_TRUE(vvtest::loadDeliverable("docview"));
  // The wizard offers the blocking layout only (loaded first).
  BlockingLayout::reset();
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, vvtest::tempDir());
  AlgorithmList lists;
  lists.setLayoutPlugins({BlockingLayout::NAME});
  lists.setGeneralPlugins({});
  lists.save();

  const Interruption interruptions[] = {
      {"the window's close", [](DiscardingWindow &w, VelmoraVizController *) { w.close(); }, true},
      {"&Quit",
       [](DiscardingWindow &w, VelmoraVizController *) { fileAction(w, "&Quit")->trigger(); },
       true},
      {"closing the document",
       [](DiscardingWindow &w, VelmoraVizController *) { w.closeDocument(); }, true},
      {"&Open...",
       [](DiscardingWindow &w, VelmoraVizController *) { fileAction(w, "&Open...")->trigger(); },
       false},
      {"&New",
       [](DiscardingWindow &w, VelmoraVizController *) { fileAction(w, "&New")->trigger(); },
       false},
      {"importing again",
       [](DiscardingWindow &, VelmoraVizController *c) {
         c->importNetworkFile(vvtest::shippedModel());
       },
       false},
  };
  for (const Interruption &interruption : interruptions) {
    SCOPED_TRACE(interruption.name);
    BlockingLayout::reset();
    vvtest::RecordedMessages messages;
    DiscardingWindow window;
    window.show();
    ASSERT_TRUE(window.newDocument());
    tlp::Graph *document = window.documentGraph();
    auto *controller = dynamic_cast<VelmoraVizController *>(window.documentController());
    ASSERT_NE(controller, nullptr);

    // Finish in the wizard, then the interruption while the layout runs.
    bool finished = false, interrupted = false, stillBlocked = false, windowShown = false;
    QTimer driver;
    driver.setInterval(10);
    QObject::connect(&driver, &QTimer::timeout, [&]() {
      QWizard *wizard = qobject_cast<QWizard *>(QApplication::activeModalWidget());
      if (!finished && wizard != nullptr) {
        finished = true;
        // Queued: the layout runs from the wizard's loop, and this timer goes
        // on firing meanwhile (Qt does not fire a timer inside its own slot).
        QMetaObject::invokeMethod(wizard->button(QWizard::FinishButton), "click",
                                  Qt::QueuedConnection);
        return;
      }
      if (finished && !interrupted && BlockingLayout::blocked()) {
        interrupted = true;
        interruption.act(window, controller);
        windowShown = window.isVisible();
        // The plug-in has not got to its end.
        stillBlocked = BlockingLayout::runs() == 1 &&
                       (BlockingLayout::blocked() || BlockingLayout::endedWhileBlocked());
        if (!interruption.cancels)
          BlockingLayout::release();
      }
    });
    driver.start();
    EXPECT_TRUE(controller->importNetworkFile(vvtest::shippedModel()));
    driver.stop();
    const bool endedWhileBlocked = BlockingLayout::endedWhileBlocked();

    ASSERT_TRUE(interrupted);
    EXPECT_TRUE(stillBlocked);
    EXPECT_TRUE(windowShown);
    // The document is the same, with its network.
    EXPECT_TRUE(window.hasDocument());
    EXPECT_EQ(document, window.documentGraph());
    EXPECT_EQ(controller, window.documentController());
    EXPECT_NE(nullptr, controller->getMetabolicNetwork());
    EXPECT_EQ(0, window.siblings);
    if (interruption.cancels) {
      // The run ended at once, the plug-in still blocked.
      EXPECT_TRUE(endedWhileBlocked);
    } else {
      // Refused with a message; the run went on.
      EXPECT_EQ(1u, messages.messages.size());
      EXPECT_FALSE(endedWhileBlocked);
    }
    ASSERT_TRUE(BlockingLayout::releaseAndWait());
    EXPECT_FALSE(vvplatform::ActiveRun::any());
    // Once the run has ended the window closes as it always does.
    EXPECT_TRUE(window.close());
    EXPECT_FALSE(window.hasDocument());
  }
}
