// The frame grabber on a real Tulip view (Node Link Diagram) under Xvfb, and
// the video assembled from its frames, read back by FFmpeg.
#include "MainWidgetSnapshotMaker.h"

#include "TestSupport.h"
#include "ShownView.h"
#include "VideoProbe.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QSignalSpy>

#include <tulip/ColorProperty.h>
#include <tulip/GlMainWidget.h>
#include <tulip/GlScene.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

const QRgb RED = qRgb(230, 20, 20);
const QRgb GREEN = qRgb(20, 210, 30);
const QRgb BLUE = qRgb(20, 30, 220);

class FrameGrabber : public ::testing::Test {
protected:
  // One view for the whole suite: showing it is the slow part.
  static void SetUpTestSuite() {
    shown = new ShownView(400, 300);
  }
  static void TearDownTestSuite() {
    delete shown;
    shown = nullptr;
  }

  void SetUp() override {
    ASSERT_NE(shown->glWidget, nullptr);
    glWidget = shown->glWidget;
    directory = vvtest::tempDir();
  }

  // One redraw of the view in the given background colour.
  void redraw(QRgb background) {
    glWidget->getScene()->setBackgroundColor(
        tlp::Color(qRed(background), qGreen(background), qBlue(background)));
    glWidget->draw();
  }

  static QStringList baseNames(const QStringList &files) {
    QStringList names;
    for (const QString &file : files)
      names << QFileInfo(file).fileName();
    return names;
  }

  static ShownView *shown;
  tlp::GlMainWidget *glWidget = nullptr;
  QString directory;
};

ShownView *FrameGrabber::shown = nullptr;

} // namespace

// With the forced interval each redraw is one PNG stamped 25 ms after the
// previous one, in a private folder of the recording.
TEST_F(FrameGrabber, eachRedrawWritesOneTimeStampedPng) {
  MainWidgetSnapshotMaker maker(directory, "Img", glWidget);
  maker.forceFrameInterval(25);
  maker.startCapture();
  ASSERT_TRUE(maker.isCapturing());
  for (QRgb colour : {RED, GREEN, BLUE})
    redraw(colour);
  maker.stopCapture();
  redraw(RED); // not recorded
  EXPECT_FALSE(maker.isCapturing());

  const QStringList frames = maker.frames();
  EXPECT_EQ(baseNames(frames), QStringList({"Img0.png", "Img25.png", "Img50.png"}));
  const QString folder = maker.recordingDirectory();
  ASSERT_FALSE(folder.isEmpty());
  QFileInfo folderInfo(folder);
  EXPECT_EQ(folderInfo.absolutePath(), QFileInfo(directory).absoluteFilePath());
  EXPECT_EQ(folderInfo.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                        QFile::ReadOther | QFile::WriteOther | QFile::ExeOther),
            QFile::Permissions());
  const QList<QRgb> colours = {RED, GREEN, BLUE};
  for (int i = 0; i < frames.size(); ++i) {
    EXPECT_EQ(QFileInfo(frames[i]).absolutePath(), folderInfo.absoluteFilePath());
    QImage image(frames[i]);
    ASSERT_FALSE(image.isNull()) << frames[i].toStdString();
    EXPECT_EQ(image.size(), glWidget->size());
    EXPECT_FALSE(image.hasAlphaChannel());
    // the frame shows that redraw: its background and the graph on it
    EXPECT_TRUE(closeColour(image.pixel(2, 2), colours[i], 2)) << i << " " << std::hex << image.pixel(2, 2);
    EXPECT_GT(vvtest::nonBackgroundPixels(image), 0) << i;
  }
  // no frame outside the private folder
  EXPECT_EQ(QDir(directory).entryList({"*.png"}, QDir::Files).size(), 0);
}

// Without it, the stamps are the measured milliseconds of the capture: the
// time between two frames is the time between the redraws (the time taken
// to grab and save a frame left out).
TEST_F(FrameGrabber, measuredStampsFollowTheClock) {
  MainWidgetSnapshotMaker maker(directory, "Img", glWidget);
  maker.startCapture();
  QElapsedTimer around;
  around.start();
  redraw(RED);
  QElapsedTimer between;
  between.start();
  // A gap no redraw makes by itself, so that a stamp from anything but the
  // clock shows.
  ASSERT_TRUE(vvtest::waitFor([&between]() { return between.elapsed() >= 120; }));
  const qint64 waited = between.elapsed();
  redraw(GREEN);
  const qint64 whole = around.elapsed();
  maker.stopCapture();
  const QStringList frames = maker.frames();
  ASSERT_EQ(frames.size(), 2);
  const unsigned int first = maker.getImageFrameTime(frames[0]);
  const unsigned int second = maker.getImageFrameTime(frames[1]);
  // Whole milliseconds on both sides: one may round down where the other
  // did not.
  EXPECT_GE(second - first + 1, waited);
  EXPECT_LE(second, whole + 1);
}

// Frames stamped 0, 100 and 130 ms last 1, 3 and 1 video frames; the video
// has the size computed from the frames and its frames are then removed.
TEST_F(FrameGrabber, videoRepeatsFramesForTheTimeBetweenThem) {
  MainWidgetSnapshotMaker maker(directory, "Img", glWidget);
  maker.forceFrameInterval(100);
  maker.startCapture();
  redraw(RED);   // 0
  redraw(GREEN); // 100
  maker.forceFrameInterval(65);
  redraw(BLUE); // 2 x 65 = 130
  maker.stopCapture();
  ASSERT_EQ(baseNames(maker.frames()), QStringList({"Img0.png", "Img100.png", "Img130.png"}));
  const QStringList frames = maker.frames();
  const QString folder = maker.recordingDirectory();
  const QSize frameSize = QImage(frames[0]).size();

  QSignalSpy progress(&maker, &MainWidgetSnapshotMaker::videoCreationProgress);
  const QString video = QDir(directory).filePath("capture.mpeg");
  ASSERT_TRUE(maker.createVideo(video));

  VideoInfo info = probeVideo(video);
  ASSERT_TRUE(info.valid);
  EXPECT_EQ(info.codec, "mpeg2video");
  EXPECT_EQ(info.frameRate, "25/1");
  const QSize videoSize = MainWidgetSnapshotMaker::computeNearestSupFormat(frameSize, 1.33f);
  EXPECT_EQ(QSize(info.width, info.height), videoSize);
  EXPECT_EQ(info.frames, 5);
  const QList<QImage> decoded = decodeFrames(video);
  ASSERT_EQ(decoded.size(), 5);
  const QList<QRgb> expected = {RED, GREEN, GREEN, GREEN, BLUE};
  for (int i = 0; i < decoded.size(); ++i) {
    // inside the frame, away from the black bands of the fitting
    const QPoint inside(videoSize.width() / 2, videoSize.height() / 8);
    EXPECT_TRUE(closeColour(decoded[i].pixel(inside), expected[i]))
        << i << " " << std::hex << decoded[i].pixel(inside);
  }
  ASSERT_EQ(progress.size(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(progress[i][0].toInt(), i + 1);
    EXPECT_EQ(progress[i][1].toInt(), 3);
  }
  // the frames are in the video now: they and their folder are gone
  EXPECT_TRUE(maker.frames().isEmpty());
  for (const QString &file : frames)
    EXPECT_FALSE(QFile::exists(file));
  EXPECT_FALSE(QFileInfo::exists(folder));
  EXPECT_FALSE(maker.createVideo(video));
}

// A frame lost before the video is made: the next one spans the gap.
TEST_F(FrameGrabber, lostFrameIsSkippedAndTheGapKept) {
  MainWidgetSnapshotMaker maker(directory, "Img", glWidget);
  maker.forceFrameInterval(100);
  maker.startCapture();
  redraw(RED);   // 0
  redraw(GREEN); // 100, lost
  redraw(BLUE);  // 200
  maker.stopCapture();
  ASSERT_EQ(maker.frames().size(), 3);
  ASSERT_TRUE(QFile::remove(maker.frames()[1]));
  const QString video = QDir(directory).filePath("gap.mpeg");
  ASSERT_TRUE(maker.createVideo(video));
  // 1 + ceil(200 / 40)
  EXPECT_EQ(probeVideo(video).frames, 6);
}

// A writer that cannot be opened makes no video and keeps the frames.
TEST_F(FrameGrabber, invalidWriterKeepsTheFrames) {
  MainWidgetSnapshotMaker maker(directory, "Img", glWidget);
  maker.forceFrameInterval(25);
  maker.startCapture();
  redraw(RED);
  redraw(GREEN);
  maker.stopCapture();
  const QStringList frames = maker.frames();
  EXPECT_FALSE(maker.createVideo(QDir(directory).filePath("capture.unknownextension")));
  EXPECT_FALSE(maker.createVideo(QDir(directory).filePath("missing/capture.mpeg")));
  EXPECT_EQ(maker.frames(), frames);
  for (const QString &file : frames)
    EXPECT_TRUE(QFile::exists(file));
  // and the video can still be made from them
  EXPECT_TRUE(maker.createVideo(QDir(directory).filePath("capture.mpeg")));
}

TEST_F(FrameGrabber, captureFollowsItsWidget) {
  MainWidgetSnapshotMaker maker(directory, "Img", nullptr);
  maker.startCapture();
  EXPECT_FALSE(maker.isCapturing());

  maker.setGlMainWidgetToCapture(glWidget);
  maker.forceFrameInterval(25);
  maker.startCapture();
  redraw(RED);
  // while capturing, another widget or a second start changes nothing
  maker.setGlMainWidgetToCapture(nullptr);
  EXPECT_EQ(maker.glMainWidget(), glWidget);
  maker.startCapture();
  redraw(GREEN);
  maker.stopCapture();
  QStringList frames = maker.frames();
  ASSERT_EQ(frames.size(), 2);

  // a new capture starts over: the previous frames are deleted
  maker.startCapture();
  redraw(BLUE);
  maker.stopCapture();
  ASSERT_EQ(baseNames(maker.frames()), QStringList({"Img0.png"}));
  for (const QString &file : frames)
    EXPECT_FALSE(QFile::exists(file));

  // taking another widget deletes the last recording too
  frames = maker.frames();
  maker.setGlMainWidgetToCapture(nullptr);
  EXPECT_TRUE(maker.frames().isEmpty());
  EXPECT_FALSE(QFile::exists(frames[0]));
}

// The capture stops at the first frame stamped at or past its duration;
// later redraws are not recorded.
TEST_F(FrameGrabber, durationLimitStopsTheCapture) {
  MainWidgetSnapshotMaker maker(directory, "Img", glWidget);
  maker.startCapture(50);
  redraw(RED);
  // Redrawn as the events let it, until the measured time reaches the
  // duration.
  ASSERT_TRUE(vvtest::waitFor([&]() {
    if (maker.isCapturing())
      redraw(GREEN);
    return !maker.isCapturing();
  }));
  const QStringList frames = maker.frames();
  ASSERT_GE(frames.size(), 1);
  for (int i = 0; i + 1 < frames.size(); ++i)
    EXPECT_LT(maker.getImageFrameTime(frames[i]), 50u) << i;
  EXPECT_GE(maker.getImageFrameTime(frames.last()), 50u);
  redraw(BLUE);
  EXPECT_EQ(maker.frames(), frames);
}

// Destroying the recorded view stops the capture; its frames stay.
TEST_F(FrameGrabber, destroyedViewStopsTheCapture) {
  auto own = std::make_unique<ShownView>(400, 300);
  ASSERT_NE(own->glWidget, nullptr);
  glWidget = own->glWidget;
  MainWidgetSnapshotMaker maker(directory, "Img", glWidget);
  maker.forceFrameInterval(25);
  maker.startCapture();
  redraw(RED);
  own.reset();
  EXPECT_FALSE(maker.isCapturing());
  EXPECT_EQ(maker.glMainWidget(), nullptr);
  ASSERT_EQ(maker.frames().size(), 1);
  EXPECT_TRUE(QFile::exists(maker.frames()[0]));
  EXPECT_TRUE(maker.createVideo(QDir(directory).filePath("after.mpeg")));
}

// The grabber leaves nothing behind in the output directory.
TEST_F(FrameGrabber, destructionRemovesTheRecording) {
  QString folder;
  {
    MainWidgetSnapshotMaker maker(directory, "Img", glWidget);
    maker.startCapture();
    redraw(RED);
    folder = maker.recordingDirectory();
    ASSERT_TRUE(QFileInfo::exists(folder));
  }
  EXPECT_FALSE(QFileInfo::exists(folder));
  EXPECT_TRUE(QDir(directory).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}
