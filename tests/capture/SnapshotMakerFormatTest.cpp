// The frame grabber's pure parts: video size, frame fitting and time stamps.
#include "MainWidgetSnapshotMaker.h"

#include <QDir>

#include <gtest/gtest.h>

// Checks the size a frame is grown to for the 1.33 ratio: no side shrinks, and both come out even.
TEST(SnapshotMakerFormat, nearestSupFormatHasTheRatioAndEvenSides) {
  struct Case {
    QSize in;
    QSize out;
  };
  // 800 / 1.33 is 601.5, so a height of 600 grows to 602; 400 / 1.33 is 300.75 and gives 302,
  // because 301 is odd. 500x800 is too narrow instead, so its width grows to 800 * 1.33 = 1064.
  const Case cases[] = {
      {{800, 600}, {800, 602}},   {{640, 480}, {640, 482}}, {{1330, 1000}, {1330, 1000}},
      {{500, 800}, {1064, 800}},  {{1000, 500}, {1000, 752}}, {{801, 603}, {802, 604}},
      {{400, 300}, {400, 302}},
  };
  for (const Case &c : cases)
    EXPECT_EQ(MainWidgetSnapshotMaker::computeNearestSupFormat(c.in, 1.33f), c.out)
        << c.in.width() << "x" << c.in.height();
}

TEST(SnapshotMakerFormat, resizeCentresTheFrameOnBlack) {
  QImage frame(800, 600, QImage::Format_RGB32);
  frame.fill(qRgb(200, 10, 10));
  // The marked corner shows that the frame is moved and not scaled: it must come back at (0, 1),
  // as (602 - 600) / 2 is 1.
  frame.setPixel(0, 0, qRgb(1, 2, 3));
  QImage fitted = MainWidgetSnapshotMaker::resizeImage(frame, QSize(800, 602));
  ASSERT_EQ(fitted.size(), QSize(800, 602));
  EXPECT_EQ(fitted.format(), QImage::Format_RGB32);
  // one opaque black row above and below, the frame at row offset 1
  for (int x : {0, 399, 799}) {
    EXPECT_EQ(fitted.pixel(x, 0), qRgba(0, 0, 0, 255));
    EXPECT_EQ(fitted.pixel(x, 601), qRgba(0, 0, 0, 255));
  }
  EXPECT_EQ(fitted.pixel(0, 1), qRgb(1, 2, 3));
  EXPECT_EQ(fitted.pixel(799, 600), qRgb(200, 10, 10));

  // a narrower frame gets black sides
  QImage tall(100, 200, QImage::Format_RGB32);
  // With (300 - 100) / 2 = 100 the frame fills columns 100 to 199, so the checks sit on both sides
  // of each edge.
  tall.fill(qRgb(10, 200, 10));
  QImage sides = MainWidgetSnapshotMaker::resizeImage(tall, QSize(300, 200));
  EXPECT_EQ(sides.pixel(99, 100), qRgba(0, 0, 0, 255));
  EXPECT_EQ(sides.pixel(100, 100), qRgb(10, 200, 10));
  EXPECT_EQ(sides.pixel(199, 100), qRgb(10, 200, 10));
  EXPECT_EQ(sides.pixel(200, 100), qRgba(0, 0, 0, 255));

  // the right size already: an equal copy
  QImage same = MainWidgetSnapshotMaker::resizeImage(frame, frame.size());
  EXPECT_EQ(same, frame);
}

TEST(SnapshotMakerFormat, frameTimeComesFromTheFileName) {
  MainWidgetSnapshotMaker maker(QDir::tempPath(), "Img", nullptr);
  EXPECT_EQ(maker.getImageFrameTime("/tmp/x/Img0.png"), 0u);
  EXPECT_EQ(maker.getImageFrameTime("/tmp/x/Img1250.png"), 1250u);
  EXPECT_EQ(maker.getImageFrameTime("Img75.png"), 75u);
  // A name without a number gives 0, the same result as a frame at time 0.
  EXPECT_EQ(maker.getImageFrameTime("/tmp/x/Imgabc.png"), 0u);
  // The prefix is changed on the same maker, so parsing has to follow the current one.
  maker.setFrameOutputNamePrefix("Shot_");
  EXPECT_EQ(maker.getImageFrameTime("/tmp/x/Shot_40.png"), 40u);
}

TEST(SnapshotMakerFormat, withoutWidgetNothingIsRecorded) {
  MainWidgetSnapshotMaker maker(QDir::tempPath(), "Img", nullptr);
  maker.startCapture();
  EXPECT_FALSE(maker.isCapturing());
  EXPECT_FALSE(maker.createVideo(QDir::tempPath() + "/never.mpeg"));
  EXPECT_FALSE(QFile::exists(QDir::tempPath() + "/never.mpeg"));
  // settings
  EXPECT_FALSE(maker.hasForcedFrameInterval());
  maker.forceFrameInterval(25);
  EXPECT_EQ(maker.frameInterval(), 25u);
  maker.resetFrameInterval();
  EXPECT_FALSE(maker.hasForcedFrameInterval());
  // A folder that does not exist is refused and the previous one stays in force.
  maker.setFrameOutputRepertory("/no/such/folder");
  EXPECT_EQ(maker.frameOutputRepertory(), QDir::tempPath());
}
