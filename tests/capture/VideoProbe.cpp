/*
 * Reads a video file back through FFmpeg's command line tools, so that tests can check its format
 * and its pictures. Each tool runs as a child process and blocks the caller for up to 60 seconds.
 * ffprobe's key=value lines fill a VideoInfo, while ffmpeg writes the frames as PNG files that are
 * then loaded in order. A failure shows only in the result: valid stays false, or the list is
 * empty.
 */
#include "VideoProbe.h"

#include "TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>

#include <cstdlib>

// Paths go through FFmpeg's file protocol so that no name is taken for
// another protocol.
static QString fileUrl(const QString &path) {
  return "file:" + QFileInfo(path).absoluteFilePath();
}

VideoInfo probeVideo(const QString &path) {
  VideoInfo info;
  QProcess probe;
  // -count_frames makes ffprobe decode the whole stream, so nb_read_frames counts frames that were
  // really read.
  probe.start("ffprobe", {"-v", "error", "-select_streams", "v:0", "-count_frames",
                          "-show_entries",
                          "stream=codec_name,pix_fmt,width,height,r_frame_rate,nb_read_frames",
                          "-of", "default=noprint_wrappers=1", fileUrl(path)});
  if (!probe.waitForFinished(60000) || probe.exitCode() != 0)
    return info;
  const QStringList lines =
      QString::fromLocal8Bit(probe.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
  for (const QString &line : lines) {
    const QString key = line.section('=', 0, 0);
    // Takes all that follows the first '=', so "r_frame_rate=25/1" gives "25/1".
    const QString value = line.section('=', 1).trimmed();
    if (key == "codec_name")
      info.codec = value;
    else if (key == "pix_fmt")
      info.pixelFormat = value;
    else if (key == "width")
      info.width = value.toInt();
    else if (key == "height")
      info.height = value.toInt();
    else if (key == "r_frame_rate")
      info.frameRate = value;
    else if (key == "nb_read_frames")
      info.frames = value.toInt();
  }
  info.valid = !info.codec.isEmpty();
  return info;
}

QList<QImage> decodeFrames(const QString &path) {
  QList<QImage> frames;
  QDir out(vvtest::tempDir());
  QProcess decoder;
  // With passthrough, ffmpeg neither repeats nor drops frames to even out the rate.
  decoder.start("ffmpeg", {"-v", "error", "-i", fileUrl(path), "-vsync", "passthrough",
                           "file:" + out.filePath("f%04d.png")});
  if (!decoder.waitForFinished(60000) || decoder.exitCode() != 0)
    return frames;
  // The zero-padded numbers make name order the frame order, up to 9999 frames.
  for (const QString &file : out.entryList({"f*.png"}, QDir::Files, QDir::Name))
    frames.append(QImage(out.filePath(file)));
  return frames;
}

bool closeColour(QRgb a, QRgb b, int tolerance) {
  return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
         std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}
