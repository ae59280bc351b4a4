// The MPEG writer over real FFmpeg: what it writes is read back by ffprobe.
#include "cvcap_ffmpeg.h"

#include "TestSupport.h"
#include "VideoProbe.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>

#include <gtest/gtest.h>

#include <memory>

namespace {

const int MPEG = CV_FOURCC('M', 'P', 'E', 'G');

// A frame that differs from its neighbours: a square moving over a gradient.
QImage syntheticFrame(int width, int height, int index,
                      QImage::Format format = QImage::Format_RGB32) {
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(y));
    for (int x = 0; x < width; ++x)
      line[x] = qRgb((x * 255) / width, (y * 255) / height, (index * 37) % 256);
  }
  QPainter painter(&image);
  painter.fillRect((index * 13) % (width / 2), height / 4, width / 4, height / 4, Qt::white);
  painter.end();
  return format == QImage::Format_RGB32 ? image : image.convertToFormat(format);
}

QByteArray path(const QString &file) {
  return QFile::encodeName(file);
}

struct EncodingCase {
  int width;
  int height;
  double fps;
  int frames;
  QImage::Format format;
  bool colour;
  const char *expectedRate;
};

class MpegWriterEncoding : public ::testing::TestWithParam<EncodingCase> {};

} // namespace

// Every frame given ends up in the file, the B-frames the encoder holds back
// at the end included, as MPEG-2 video of the given size and rate.
TEST_P(MpegWriterEncoding, writesEveryFrameAsMpeg2) {
  const EncodingCase c = GetParam();
  const QString file = QDir(vvtest::tempDir()).filePath("video.mpeg");
  CvVideoWriter *writer =
      cvCreateVideoWriter_FFMPEG(path(file).constData(), MPEG, c.fps, cvSize(c.width, c.height),
                                 c.colour ? 1 : 0);
  ASSERT_NE(writer, nullptr);
  for (int i = 0; i < c.frames; ++i)
    EXPECT_TRUE(writer->writeFrame(syntheticFrame(c.width, c.height, i, c.format))) << i;
  cvReleaseVideoWriter(&writer);
  EXPECT_EQ(writer, nullptr);

  VideoInfo info = probeVideo(file);
  ASSERT_TRUE(info.valid);
  EXPECT_EQ(info.codec, "mpeg2video");
  EXPECT_EQ(info.pixelFormat, "yuv420p");
  EXPECT_EQ(info.width, c.width);
  EXPECT_EQ(info.height, c.height);
  EXPECT_EQ(info.frameRate, c.expectedRate);
  EXPECT_EQ(info.frames, c.frames);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MpegWriterEncoding,
    ::testing::Values(
        // the frame grabber's own use: 25 fps, an even size from 800 x 600
        EncodingCase{800, 602, 25.0, 30, QImage::Format_RGB32, true, "25/1"},
        EncodingCase{320, 240, 25.0, 1, QImage::Format_RGB32, true, "25/1"},
        EncodingCase{160, 120, 25.0, 7, QImage::Format_RGB32, true, "25/1"},
        // 100/2997 is not an MPEG-2 rate: the encoder's closest one is taken
        EncodingCase{320, 240, 29.97, 12, QImage::Format_RGB32, true, "30000/1001"},
        // frames in another format are converted, not misread
        EncodingCase{320, 240, 25.0, 9, QImage::Format_RGB888, true, "25/1"},
        EncodingCase{320, 240, 25.0, 9, QImage::Format_Grayscale8, false, "25/1"},
        EncodingCase{320, 240, 25.0, 9, QImage::Format_RGB32, false, "25/1"}));

TEST(MpegWriter, frameColoursSurviveTheRgbConversion) {
  const QString file = QDir(vvtest::tempDir()).filePath("colours.mpeg");
  CvVideoWriter *writer =
      cvCreateVideoWriter_FFMPEG(path(file).constData(), MPEG, 25.0, cvSize(64, 48), 1);
  ASSERT_NE(writer, nullptr);
  const QList<QRgb> colours = {qRgb(220, 30, 30), qRgb(30, 200, 40), qRgb(20, 40, 210)};
  for (QRgb colour : colours) {
    QImage frame(64, 48, QImage::Format_RGB32);
    frame.fill(colour);
    ASSERT_TRUE(writer->writeFrame(frame));
  }
  cvReleaseVideoWriter(&writer);
  const QList<QImage> decoded = decodeFrames(file);
  ASSERT_EQ(decoded.size(), colours.size());
  for (int i = 0; i < colours.size(); ++i)
    EXPECT_TRUE(closeColour(decoded[i].pixel(32, 24), colours[i]))
        << i << " " << std::hex << decoded[i].pixel(32, 24);
}

// A name with ':' is a file, not a protocol.
TEST(MpegWriter, fileNameWithColonIsAFile) {
  const QString dir = vvtest::tempDir();
  const QString previous = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(dir));
  CvVideoWriter *writer =
      cvCreateVideoWriter_FFMPEG("clip:1.mpeg", MPEG, 25.0, cvSize(64, 48), 1);
  bool wrote = writer && writer->writeFrame(syntheticFrame(64, 48, 0));
  cvReleaseVideoWriter(&writer);
  QDir::setCurrent(previous);
  EXPECT_TRUE(wrote);
  const QString file = QDir(dir).filePath("clip:1.mpeg");
  ASSERT_TRUE(QFileInfo::exists(file));
  EXPECT_EQ(probeVideo(file).frames, 1);
}

// Files the writer cannot make give no writer at all.
TEST(MpegWriter, refusesWhatItCannotWrite) {
  const QString dir = vvtest::tempDir();
  struct Case {
    QString file;
    const char *why;
  };
  const QList<Case> cases = {
      {QDir(dir).filePath("video.nosuchextension"), "unknown extension"},
      {QDir(dir).filePath("missing/folder/video.mpeg"), "unwritable folder"},
      // MP4 refuses the 'MPEG' tag when the header is written
      {QDir(dir).filePath("video.mp4"), "header refused"},
  };
  for (const Case &c : cases) {
    CvVideoWriter *writer =
        cvCreateVideoWriter_FFMPEG(path(c.file).constData(), MPEG, 25.0, cvSize(64, 48), 1);
    EXPECT_EQ(writer, nullptr) << c.why;
    delete writer;
  }
  EXPECT_FALSE(QFileInfo::exists(QDir(dir).filePath("missing")));
}

// A full disk is a failure, not a finished video.
TEST(MpegWriter, writeFailureIsReported) {
  const QString link = QDir(vvtest::tempDir()).filePath("full.mpeg");
  ASSERT_TRUE(QFile::link("/dev/full", link));
  CvVideoWriter_FFMPEG writer;
  ASSERT_TRUE(writer.open(path(link).constData(), MPEG, 25.0, cvSize(320, 240), true));
  bool allWritten = true;
  for (int i = 0; i < 40; ++i)
    allWritten = writer.writeFrame(syntheticFrame(320, 240, i)) && allWritten;
  bool closed = writer.close();
  EXPECT_FALSE(allWritten && closed);
  // Closed in any case: a second close and further frames do nothing.
  EXPECT_TRUE(writer.close());
  EXPECT_FALSE(writer.writeFrame(syntheticFrame(320, 240, 0)));
}

TEST(MpegWriter, unopenedWriterWritesNothing) {
  CvVideoWriter_FFMPEG writer;
  EXPECT_FALSE(writer.writeFrame(syntheticFrame(64, 48, 0)));
  CvVideoWriter base;
  EXPECT_FALSE(base.writeFrame(syntheticFrame(64, 48, 0)));
  CvVideoWriter *none = nullptr;
  cvReleaseVideoWriter(&none);
  cvReleaseVideoWriter(nullptr);
}

TEST(MpegWriter, cvRoundTiesToEven) {
  EXPECT_EQ(cvRound(2.5), 2);
  EXPECT_EQ(cvRound(3.5), 4);
  EXPECT_EQ(cvRound(-2.5), -2);
  EXPECT_EQ(cvRound(29.97 * 100), 2997);
  EXPECT_EQ(cvRound(2.4999), 2);
}
