#ifndef VV_TEST_VIDEO_PROBE_H
#define VV_TEST_VIDEO_PROBE_H

#include <QImage>
#include <QList>
#include <QString>

// What FFmpeg's own tools read back from a video file.
struct VideoInfo {
  bool valid = false;
  QString codec;     // "mpeg2video"
  QString pixelFormat;
  int width = 0;
  int height = 0;
  QString frameRate; // "25/1"
  int frames = -1;   // decoded frames
};

VideoInfo probeVideo(const QString &path);

// Every frame of the video, decoded by ffmpeg.
QList<QImage> decodeFrames(const QString &path);

// True when the colours are equal within the tolerance on each channel
// (MPEG-2 is lossy).
bool closeColour(QRgb a, QRgb b, int tolerance = 24);

#endif
