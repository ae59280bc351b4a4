// The "Video recorder" panel driving the frame grabber of a real Node Link
// Diagram view under Xvfb: the warning box, the recording of redraws, the
// file dialog (answered as it shows) and the MPEG video written where the
// user chose, the frame settings and the simple/advanced mode.
#include "CaptureVideoWidget.h"
#include "MainWidgetSnapshotMaker.h"

#include "DialogAnswerer.h"
#include "TestSupport.h"
#include "ShownView.h"
#include "VideoProbe.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <tulip/GlMainWidget.h>
#include <tulip/GlScene.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

class CapturePanelTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    // Qt's own dialogs, which the test can answer.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    shown = new ShownView(320, 240);
  }
  static void TearDownTestSuite() {
    delete shown;
    shown = nullptr;
  }

  void SetUp() override {
    ASSERT_NE(shown->glWidget, nullptr);
    glWidget = shown->glWidget;
    directory = vvtest::tempDir();
    panel = std::make_unique<CaptureVideoWidget>();
    // what the dock does right after building the panel
    panel->setTimestampBetweenEachFrames(25);
  }
  void TearDown() override {
    panel.reset();
  }

  MainWidgetSnapshotMaker *maker() const {
    return panel->snapshotMaker();
  }
  void redraws(int count) {
    for (int i = 0; i < count; ++i)
      glWidget->draw();
  }
  // The next start's warning box, answered with its button of that role.
  void answerWarning(QMessageBox::ButtonRole role) {
    dialogs.expect<QMessageBox>(
        [role](QMessageBox *box) {
          for (QAbstractButton *button : box->buttons())
            if (box->buttonRole(button) == role) {
              button->click();
              return;
            }
          box->reject();
        },
        "Starting video capture");
  }
  // The next save dialog, answered with that file (or cancelled when empty).
  void answerFileDialog(const QString &file, QString *startDirectory = nullptr) {
    dialogs.expect<QFileDialog>(
        [file, startDirectory](QFileDialog *dialog) {
          if (startDirectory)
            *startDirectory = dialog->directory().absolutePath();
          if (file.isEmpty()) {
            dialog->reject();
            return;
          }
          dialog->selectFile(file);
          static_cast<QDialog *>(dialog)->accept(); // QFileDialog::accept
        },
        "Select a file for saving the video");
  }
  // Whether action shows a modal box of class D (it is then rejected).
  template <typename D>
  static bool showsA(const std::function<void()> &action) {
    int seen = 0;
    vvtest::DialogAnswerer watch;
    watch.always<D>([&seen](D *dialog) {
      ++seen;
      dialog->reject();
    });
    action();
    return seen > 0;
  }
  // One recording of count redraws, the warning box answered "Don't show
  // again" the first time.
  void record(int count) {
    if (firstStart)
      answerWarning(QMessageBox::RejectRole);
    firstStart = false;
    panel->startStop();
    ASSERT_TRUE(maker()->isCapturing());
    redraws(count);
  }

  // Runs action and answers the critical box it shows; the box's title, or
  // an empty string when none came.
  QString failureTitleOf(const std::function<void()> &action) {
    QString title;
    dialogs.expect<QMessageBox>(
        [&title](QMessageBox *box) {
          title = box->windowTitle();
          box->accept();
        },
        "Video capture failed");
    action();
    dialogs.waitUntilAnswered();
    return title;
  }
  bool showsTheStoppedState() const {
    return !panel->isRecording() && !maker()->isCapturing() &&
           panel->startStopCapturePushButton->text() == "Start";
  }

  static ShownView *shown;
  tlp::GlMainWidget *glWidget = nullptr;
  QString directory;
  std::unique_ptr<CaptureVideoWidget> panel;
  bool firstStart = true;
  vvtest::DialogAnswerer dialogs;
};

ShownView *CapturePanelTest::shown = nullptr;

} // namespace

TEST_F(CapturePanelTest, NewPanelThenTheFirstOpenGlView) {
  EXPECT_EQ(QString("Form"), panel->windowTitle());
  EXPECT_EQ(QString(), panel->selectedFramesOutputRepertoryLineEdit->text());
  EXPECT_EQ(QString(), panel->selectedFramesNamePrefix->text());
  EXPECT_TRUE(panel->frameTimeStampManagementGroupBox->isChecked());
  EXPECT_EQ(25, panel->intervalBetweenEachFramesSpinBox->value());
  EXPECT_FALSE(panel->startStopCapturePushButton->isEnabled());
  EXPECT_FALSE(panel->outputFramesConfigurationWidget->isEnabled());
  EXPECT_EQ(QString("Start"), panel->startStopCapturePushButton->text());
  EXPECT_EQ(25u, maker()->frameInterval());

  panel->setNewGlMainWidget(glWidget);
  EXPECT_EQ(glWidget, maker()->glMainWidget());
  EXPECT_EQ(QDir::tempPath(), panel->selectedFramesOutputRepertoryLineEdit->text());
  EXPECT_EQ(QString("Img"), panel->selectedFramesNamePrefix->text());
  EXPECT_TRUE(panel->startStopCapturePushButton->isEnabled());
  EXPECT_TRUE(panel->outputFramesConfigurationWidget->isEnabled());
}

// Start, three redraws, stop: the video is written to the chosen file, with
// ".mpeg" added to a name without suffix, and the frames are gone.
TEST_F(CapturePanelTest, RecordingBecomesTheVideoOfTheChosenFile) {
  maker()->setFrameOutputRepertory(directory);
  panel->setNewGlMainWidget(glWidget);
  record(3);
  EXPECT_EQ(QString("Stop"), panel->startStopCapturePushButton->text());
  EXPECT_FALSE(panel->outputFramesConfigurationWidget->isEnabled());
  const QStringList frames = maker()->frames();
  ASSERT_EQ(3, frames.size());

  QString startDirectory;
  answerFileDialog(QDir(directory).filePath("capture"), &startDirectory);
  panel->startStop();
  EXPECT_EQ(QFileInfo(directory).absoluteFilePath(), startDirectory);
  EXPECT_FALSE(maker()->isCapturing());
  EXPECT_EQ(QString("Start"), panel->startStopCapturePushButton->text());
  EXPECT_TRUE(panel->outputFramesConfigurationWidget->isEnabled());
  EXPECT_FALSE(QFile::exists(QDir(directory).filePath("capture")));
  VideoInfo info = probeVideo(QDir(directory).filePath("capture.mpeg"));
  ASSERT_TRUE(info.valid);
  EXPECT_EQ(QString("mpeg2video"), info.codec);
  EXPECT_EQ(3, info.frames); // 25 ms apart: one video frame each
  for (const QString &frame : frames)
    EXPECT_FALSE(QFile::exists(frame));
  EXPECT_TRUE(maker()->frames().isEmpty());

  // "Don't show again": the next start shows no box; a file with its
  // own suffix keeps it
  EXPECT_FALSE(showsA<QMessageBox>([this] { panel->startStop(); }));
  EXPECT_TRUE(maker()->isCapturing());
  redraws(2);
  answerFileDialog(QDir(directory).filePath("clip.avi"));
  panel->startStop();
  EXPECT_TRUE(probeVideo(QDir(directory).filePath("clip.avi")).valid);
  EXPECT_FALSE(QFile::exists(QDir(directory).filePath("clip.avi.mpeg")));
  // What the closed dialogs left to do (their deletion) is done here.
  EXPECT_TRUE(vvtest::settle());
}

TEST_F(CapturePanelTest, WarningAnsweredOkShowsAgain) {
  panel->setNewGlMainWidget(glWidget);
  answerWarning(QMessageBox::AcceptRole);
  panel->startStop();
  EXPECT_TRUE(maker()->isCapturing());
  panel->startStop(); // no redraw: no file dialog either
  answerWarning(QMessageBox::AcceptRole);
  panel->startStop();
  EXPECT_TRUE(maker()->isCapturing());
  EXPECT_FALSE(showsA<QFileDialog>([this] { panel->startStop(); }));
  EXPECT_EQ(QString("Start"), panel->startStopCapturePushButton->text());
}

// A cancelled dialog writes nothing; the frames stay until the next capture.
TEST_F(CapturePanelTest, CancelledFileDialogKeepsTheFramesUntilTheNextCapture) {
  panel->setNewGlMainWidget(glWidget);
  record(2);
  const QStringList frames = maker()->frames();
  answerFileDialog(QString());
  panel->startStop();
  EXPECT_EQ(frames, maker()->frames());
  for (const QString &frame : frames)
    EXPECT_TRUE(QFile::exists(frame));
  EXPECT_TRUE(QDir(directory).entryList(QDir::Files).isEmpty());

  record(1);
  for (const QString &frame : frames)
    EXPECT_FALSE(QFile::exists(frame));
  answerFileDialog(QString());
  panel->startStop();
}

// A video that cannot be written is reported; the frames stay.
TEST_F(CapturePanelTest, FailedVideoIsReported) {
  panel->setNewGlMainWidget(glWidget);
  record(2);
  const QStringList frames = maker()->frames();
  QString title;
  // MPEG-2 in an MP4 container is refused by FFmpeg
  answerFileDialog(QDir(directory).filePath("clip.mp4"));
  dialogs.expect<QMessageBox>([&title](QMessageBox *box) {
    title = box->windowTitle();
    box->accept();
  });
  panel->startStop();
  EXPECT_TRUE(dialogs.waitUntilAnswered());
  EXPECT_EQ(QString("Video generation failed"), title);
  EXPECT_EQ(frames, maker()->frames());
  EXPECT_EQ(QString("Start"), panel->startStopCapturePushButton->text());
}

TEST_F(CapturePanelTest, ViewChangesWhileIdleAndWhileCapturing) {
  panel->setNewGlMainWidget(glWidget);
  record(1);
  // while capturing the active view's changes are ignored
  panel->setNewGlMainWidget(nullptr);
  EXPECT_EQ(glWidget, maker()->glMainWidget());
  EXPECT_TRUE(maker()->isCapturing());
  redraws(1);
  maker()->stopCapture(); // stopped outside the panel: its frames stay
  const QStringList frames = maker()->frames();
  ASSERT_EQ(2, frames.size());

  // idle: a view without OpenGL disables the panel and drops the frames
  // the panel's stop, the file dialog cancelled: the frames stay
  answerFileDialog(QString());
  panel->startStop();
  for (const QString &frame : frames)
    EXPECT_TRUE(QFile::exists(frame));
  panel->setNewGlMainWidget(nullptr);
  EXPECT_FALSE(panel->startStopCapturePushButton->isEnabled());
  EXPECT_FALSE(panel->outputFramesConfigurationWidget->isEnabled());
  EXPECT_EQ(QString(), panel->selectedFramesNamePrefix->text());
  for (const QString &frame : frames)
    EXPECT_FALSE(QFile::exists(frame));
}

// The recorded view closed while recording: the panel's stop still turns
// the frames into a video, and the view made active meanwhile comes next.
TEST_F(CapturePanelTest, ClosedViewsRecordingStillBecomesAVideo) {
  auto own = std::make_unique<ShownView>(320, 240);
  ASSERT_NE(own->glWidget, nullptr);
  panel->setNewGlMainWidget(own->glWidget);
  record(0);
  own->glWidget->draw();
  own->glWidget->draw();
  own.reset();
  EXPECT_FALSE(maker()->isCapturing());
  EXPECT_TRUE(panel->isRecording());
  panel->setNewGlMainWidget(glWidget); // the next window becomes active
  ASSERT_EQ(2, maker()->frames().size());

  answerFileDialog(QDir(directory).filePath("closed.mpeg"));
  panel->startStop();
  EXPECT_FALSE(panel->isRecording());
  EXPECT_EQ(2, probeVideo(QDir(directory).filePath("closed.mpeg")).frames);
  EXPECT_EQ(QString("Start"), panel->startStopCapturePushButton->text());
  EXPECT_EQ(glWidget, maker()->glMainWidget());
  EXPECT_TRUE(panel->startStopCapturePushButton->isEnabled());
}

TEST_F(CapturePanelTest, FrameTimingSettings) {
  panel->setNewGlMainWidget(glWidget);
  panel->intervalBetweenEachFramesSpinBox->setValue(40);
  EXPECT_EQ(40u, maker()->frameInterval());
  panel->frameTimeStampManagementGroupBox->setChecked(false);
  EXPECT_FALSE(maker()->hasForcedFrameInterval());
  // measured stamps while unchecked
  record(1);
  QElapsedTimer sinceFirst;
  sinceFirst.start();
  ASSERT_TRUE(vvtest::waitFor([&sinceFirst]() { return sinceFirst.elapsed() >= 60; }));
  redraws(1);
  maker()->stopCapture();
  ASSERT_EQ(2, maker()->frames().size());
  EXPECT_GE(maker()->getImageFrameTime(maker()->frames()[1]), 60u);
  answerFileDialog(QString());
  panel->startStop();

  panel->frameTimeStampManagementGroupBox->setChecked(true);
  EXPECT_EQ(40u, maker()->frameInterval());
  // a new view shows the maker's settings again
  panel->setNewGlMainWidget(nullptr);
  maker()->resetFrameInterval();
  panel->setNewGlMainWidget(glWidget);
  EXPECT_FALSE(panel->frameTimeStampManagementGroupBox->isChecked());
  EXPECT_FALSE(maker()->hasForcedFrameInterval());
}

// The tool-bar action may start the panel while no OpenGL view is active:
// no capture runs, so the panel keeps its start state and says why.
TEST_F(CapturePanelTest, StartStateUntilACaptureRuns) {
  QSignalSpy changes(panel.get(), SIGNAL(recordingChanged(bool)));
  EXPECT_EQ(QString("Video capture failed"), failureTitleOf([this] { panel->startStop(); }));
  EXPECT_TRUE(showsTheStoppedState());
  EXPECT_FALSE(panel->startStopCapturePushButton->isEnabled());

  // A capture that runs, and its stop, are told.
  panel->setNewGlMainWidget(glWidget);
  EXPECT_TRUE(showsTheStoppedState());
  record(1);
  EXPECT_TRUE(panel->isRecording());
  EXPECT_EQ(QString("Stop"), panel->startStopCapturePushButton->text());
  answerFileDialog(QString());
  panel->startStop();
  EXPECT_TRUE(showsTheStoppedState());
  ASSERT_EQ(2, changes.count());
  EXPECT_TRUE(changes.at(0).at(0).toBool());
  EXPECT_FALSE(changes.at(1).at(0).toBool());
}

// A start whose frame folder cannot be made (the output directory went
// away) shows the failure and leaves the panel stopped and usable.
TEST_F(CapturePanelTest, FailedStartIsShownAndThePanelStaysStopped) {
  const QString gone = QDir(vvtest::tempDir()).filePath("gone");
  ASSERT_TRUE(QDir().mkpath(gone));
  panel->setNewGlMainWidget(glWidget);
  panel->setFramesOutputDirectory(gone);
  ASSERT_TRUE(QDir(gone).removeRecursively());
  QSignalSpy changes(panel.get(), SIGNAL(recordingChanged(bool)));
  answerWarning(QMessageBox::RejectRole);
  firstStart = false;
  EXPECT_EQ(QString("Video capture failed"), failureTitleOf([this] { panel->startStop(); }));
  EXPECT_TRUE(showsTheStoppedState());
  EXPECT_TRUE(panel->outputFramesConfigurationWidget->isEnabled());
  EXPECT_TRUE(panel->startStopCapturePushButton->isEnabled());
  EXPECT_EQ(0, changes.count());

  // The next start, with a directory that exists, records.
  panel->setFramesOutputDirectory(directory);
  record(2);
  EXPECT_EQ(2, maker()->frames().size());
  answerFileDialog(QString());
  panel->startStop();
}

// "Browse" chooses the output directory; the two fields set the directory
// and the frame name prefix, and show what is in force after a refusal.
TEST_F(CapturePanelTest, BrowseAndTheFieldsSetWhatTheyName) {
  panel->setNewGlMainWidget(glWidget);
  const QString chosen = vvtest::tempDir();
  dialogs.expect<QFileDialog>(
      [chosen](QFileDialog *dialog) {
        dialog->setDirectory(chosen);
        dialog->selectFile(chosen);
        static_cast<QDialog *>(dialog)->accept();
      },
      "Select output directory for frames");
  panel->selectFramesOutputRepertoryPushButton->click();
  EXPECT_EQ(QFileInfo(chosen).absoluteFilePath(), QFileInfo(maker()->frameOutputRepertory()).absoluteFilePath());
  EXPECT_EQ(maker()->frameOutputRepertory(), panel->selectedFramesOutputRepertoryLineEdit->text());

  auto type = [](QLineEdit *field, const QString &text) {
    field->setText(text);
    QTest::keyClick(field, Qt::Key_Return);
  };
  type(panel->selectedFramesOutputRepertoryLineEdit, directory);
  EXPECT_EQ(directory, maker()->frameOutputRepertory());
  type(panel->selectedFramesOutputRepertoryLineEdit, QDir(directory).filePath("missing"));
  EXPECT_EQ(directory, maker()->frameOutputRepertory());
  EXPECT_EQ(directory, panel->selectedFramesOutputRepertoryLineEdit->text());

  type(panel->selectedFramesNamePrefix, "Shot_1-");
  EXPECT_EQ(QString("Shot_1-"), maker()->frameOutputNamePrefix());
  // a path or a dot would take the frames out of their folder or their stamps
  for (const QString &refused : {QString("../x"), QString("a/b"), QString("a.b")}) {
    type(panel->selectedFramesNamePrefix, refused);
    EXPECT_EQ(QString("Shot_1-"), maker()->frameOutputNamePrefix());
    EXPECT_EQ(QString("Shot_1-"), panel->selectedFramesNamePrefix->text());
  }
  record(1);
  ASSERT_EQ(1, maker()->frames().size());
  EXPECT_TRUE(QFileInfo(maker()->frames()[0]).fileName().startsWith("Shot_1-"));
  EXPECT_TRUE(maker()->frames()[0].startsWith(QFileInfo(directory).absoluteFilePath()) ||
              maker()->frames()[0].startsWith(directory));
  answerFileDialog(QString());
  panel->startStop();
}

TEST_F(CapturePanelTest, ModeSwitchShowsOrHidesTheFrameSettings) {
  panel->show();
  panel->switchToSimpleMode();
  EXPECT_TRUE(panel->outputFramesConfigurationWidget->isHidden());
  EXPECT_TRUE(panel->startStopCapturePushButton->isVisible());
  panel->switchToAdvancedMode();
  EXPECT_FALSE(panel->outputFramesConfigurationWidget->isHidden());
}
