/*
 * Records a view as a series of PNG files and turns them into a video. startCapture creates a
 * private folder and connects to the view's redraw signal; each redraw then runs makeSnapshot,
 * which saves a picture with its time in milliseconds in the file name. createVideo reads these
 * times back from the names and repeats frames to fill the fixed video rate. The frames outlive
 * stopCapture and go with reset, which runs at the next start, on a change of view, after a
 * successful video and at destruction. While capturing is set, reset and a change of view do
 * nothing.
 */
#include "MainWidgetSnapshotMaker.h"

#include "cvcap_ffmpeg.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <tulip/GlMainWidget.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iostream>

namespace {

// One video frame lasts 40 ms at 25 frames per second.
const double VIDEO_FRAME_MS = 40.0;
// Has to agree with VIDEO_FRAME_MS: 1000 / 25 = 40.
const double VIDEO_FPS = 25.0;
const float VIDEO_ASPECT_RATIO = 1.33f;

// With the default rounding mode only halves go to the even neighbour: 2.5 gives 2 and 3.5 gives
// 4, but 3.2 gives 3. The result can thus be odd.
int roundToEven(float value) {
  return static_cast<int>(std::lrint(value));
}

} // namespace

MainWidgetSnapshotMaker::MainWidgetSnapshotMaker(QString directory, QString prefix,
                                                 tlp::GlMainWidget *widget)
    : frameIndex(0), directory(directory), prefix(prefix), widget(nullptr), duration(NO_LIMIT),
      elapsed(0), forcedInterval(NO_LIMIT), capturing(false), grabbing(false) {
  // Goes through takeWidget rather than the initialiser, so that the destruction of the view is
  // watched from the start.
  takeWidget(widget);
}

MainWidgetSnapshotMaker::~MainWidgetSnapshotMaker() {
  // A recording still running is stopped, so that its frames go too.
  stopCapture();
  disconnect(destroyedConnection);
  // Works only after stopCapture, since reset returns early while a capture runs.
  reset();
}

void MainWidgetSnapshotMaker::takeWidget(tlp::GlMainWidget *newWidget) {
  // Drops the watch on the previous view first, so that its later destruction no longer reaches
  // this object.
  disconnect(destroyedConnection);
  widget = newWidget;
  if (widget)
    destroyedConnection = connect(widget, &QObject::destroyed, this,
                                  &MainWidgetSnapshotMaker::mainWidgetDeleted,
                                  Qt::DirectConnection);
}

void MainWidgetSnapshotMaker::setGlMainWidgetToCapture(tlp::GlMainWidget *newWidget) {
  if (capturing)
    return;
  // The old frames belong to the old view and are deleted here, so a video has to be made before
  // the view changes.
  reset();
  takeWidget(newWidget);
}

void MainWidgetSnapshotMaker::forceFrameInterval(unsigned int ms) {
  forcedInterval = ms;
}

void MainWidgetSnapshotMaker::resetFrameInterval() {
  forcedInterval = NO_LIMIT;
}

void MainWidgetSnapshotMaker::setFrameOutputNamePrefix(const QString &newPrefix) {
  prefix = newPrefix;
}

void MainWidgetSnapshotMaker::setFrameOutputRepertory(const QString &newDirectory) {
  QFileInfo info(newDirectory);
  // A path that is not an existing directory is ignored and the previous one stays in force.
  if (info.exists() && info.isDir())
    directory = newDirectory;
}

QString MainWidgetSnapshotMaker::recordingDirectory() const {
  return recordingFolder ? recordingFolder->path() : QString();
}

QString MainWidgetSnapshotMaker::frameFileName(unsigned int timeStamp) const {
  // The folder must exist: this is called during a capture, which startCapture begins only with a
  // valid one. With prefix "Img" and stamp 120 the file is Img120.png.
  return recordingFolder->path() + "/" + prefix + QString::number(timeStamp) + ".png";
}

bool MainWidgetSnapshotMaker::startCapture(uint captureDuration) {
  // A second start leaves the running capture and its time limit untouched and counts as success.
  if (capturing)
    return true;
  if (!widget) {
    lastError = tr("There is no OpenGL view to record.");
    return false;
  }
  // Deletes the frames of the previous recording, even if no video was made from them.
  reset();
  // A folder of our own (mode 0700, unpredictable name), so that no other
  // user can read, replace or pre-create the frames.
  recordingFolder.reset(new QTemporaryDir(directory + "/velmoraviz-frames-XXXXXX"));
  if (!recordingFolder->isValid()) {
    std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " cannot create a frame folder in "
              << QFile::encodeName(directory).constData() << ": "
              << recordingFolder->errorString().toLocal8Bit().constData() << std::endl;
    lastError = tr("The frames cannot be stored in %1: %2")
                    .arg(QDir::toNativeSeparators(directory), recordingFolder->errorString());
    recordingFolder.reset();
    return false;
  }
  // Direct: the frame is taken inside the redraw, before drawing returns.
  redrawConnection = connect(widget, &tlp::GlMainWidget::viewDrawn, this,
                             &MainWidgetSnapshotMaker::makeSnapshot, Qt::DirectConnection);
  elapsed = 0;
  duration = captureDuration;
  // Started last before capturing is set, so that creating the folder does not count in the first
  // frame's stamp.
  clock.start();
  capturing = true;
  lastError.clear();
  emit capturingChanged(true);
  return true;
}

// Leaves the frames and their folder in place for createVideo. A repeated call does nothing and
// sends no second signal.
void MainWidgetSnapshotMaker::stopCapture() {
  if (!capturing)
    return;
  disconnect(redrawConnection);
  capturing = false;
  emit capturingChanged(false);
}

void MainWidgetSnapshotMaker::reset() {
  if (capturing)
    return;
  // Two frames with equal stamps share one file name and appear twice in the list, hence the check
  // that the file still exists.
  for (const QString &file : frameFiles) {
    if (QFile::exists(file))
      QFile::remove(file);
  }
  frameFiles.clear();
  frameIndex = 0;
  if (recordingFolder) {
    recordingFolder->remove();
    recordingFolder.reset();
  }
}

void MainWidgetSnapshotMaker::makeSnapshot() {
  // Grabbing may render the widget again: that redraw is not a new frame.
  if (!capturing || !widget || grabbing)
    return;
  grabbing = true;
  elapsed += static_cast<unsigned int>(clock.elapsed());
  // The forced interval gives evenly spaced stamps whatever the real timing: with 100, frames 0, 1
  // and 2 get 0, 100 and 200. Otherwise the stamp is the measured time so far.
  unsigned int timeStamp = forcedInterval != NO_LIMIT ? forcedInterval * frameIndex : elapsed;
  // The scene as just drawn, without alpha.  A view's widget draws offscreen
  // (the view shows its picture), so the scene is rendered into a picture
  // of the widget's size rather than read from a window's frame buffer.
  QImage frame = widget->createPicture(widget->width(), widget->height(), false,
                                       QImage::Format_RGB32);
  QString fileName = frameFileName(timeStamp);
  // A frame that cannot be saved shows up when the video is made.
  frame.save(fileName);
  frameFiles.append(fileName);
  // The time spent grabbing and saving is not part of the recording.
  clock.restart();
  ++frameIndex;
  grabbing = false;
  // The limit counts measured time even when stamps are forced. It is checked after saving, so the
  // frame that reaches the limit is still part of the recording.
  if (duration != NO_LIMIT && duration <= elapsed)
    stopCapture();
}

void MainWidgetSnapshotMaker::mainWidgetDeleted(QObject *obj) {
  if (!widget || obj != static_cast<QObject *>(widget))
    return;
  // Ends the capture but keeps the frames, so a recording whose view has been closed can still
  // become a video.
  stopCapture();
  disconnect(destroyedConnection);
  widget = nullptr;
}

unsigned int MainWidgetSnapshotMaker::getImageFrameTime(const QString &fileName) const {
  // Undoes frameFileName: "Img120.png" has the base name "Img120", and cutting the prefix "Img"
  // leaves 120. The prefix must still be the one the file was named with; a rest that is no number
  // gives 0.
  QString stamp = QFileInfo(fileName).baseName().mid(prefix.length());
  bool ok = false;
  unsigned int value = stamp.toUInt(&ok);
  return ok ? value : 0;
}

// Finds a size close to the ratio by enlarging one side, so a picture of the given size fits in
// without being scaled down. With ratio 1.33, 1000x500 becomes 1000x752, since 1000 / 1.33 is
// about 752, and 400x400 becomes 532x400.
QSize MainWidgetSnapshotMaker::computeNearestSupFormat(const QSize &size, float ratio) {
  int w = size.width();
  int h = size.height();
  int width = w;
  int height = h;
  if (roundToEven(static_cast<float>(h) * ratio) != w) {
    if (w > h) {
      int fittedHeight = roundToEven(static_cast<float>(w) / ratio);
      if (fittedHeight >= h)
        height = fittedHeight;
      else
        width = roundToEven(static_cast<float>(h) * ratio);
    } else {
      int fittedWidth = roundToEven(static_cast<float>(h) * ratio);
      if (fittedWidth >= w)
        width = fittedWidth;
      else
        height = roundToEven(static_cast<float>(w) / ratio);
    }
  }
  // Odd sides grow by one, so both end up even, at the price of a slight deviation from the ratio.
  if (width % 2)
    ++width;
  if (height % 2)
    ++height;
  return QSize(width, height);
}

// Fits the image into the size without distorting it and centres it on black. A 1000x500 image in
// 1000x752 keeps its scale and gets bars of 126 rows above and below.
QImage MainWidgetSnapshotMaker::resizeImage(const QImage &image, const QSize &size) {
  if (image.size() == size)
    return image.copy();
  QImage scaled = image.scaled(size, Qt::KeepAspectRatio, Qt::FastTransformation);
  QImage result(size, image.format());
  if (result.isNull())
    return result;
  if (result.colorCount() > 0)
    result.setColorTable(image.colorTable());
  result.fill(QColor(0, 0, 0, 255));
  int left = (size.width() - scaled.width()) / 2;
  int top = (size.height() - scaled.height()) / 2;
  // Whole rows can be copied only when both images have the same 32-bit format; other formats go
  // pixel by pixel below. The offsets are not negative, because the scaled image never exceeds the
  // target size.
  if (result.depth() == 32 && scaled.format() == result.format()) {
    for (int y = 0; y < scaled.height(); ++y)
      std::memcpy(reinterpret_cast<QRgb *>(result.scanLine(y + top)) + left, scaled.constScanLine(y),
                  static_cast<size_t>(scaled.width()) * sizeof(QRgb));
  } else {
    for (int y = 0; y < scaled.height(); ++y)
      for (int x = 0; x < scaled.width(); ++x)
        result.setPixel(x + left, y + top, scaled.pixel(x, y));
  }
  return result;
}

bool MainWidgetSnapshotMaker::createVideo(const QString &fileName) {
  if (capturing || frameFiles.isEmpty())
    return false;

  // The first frame gives the video its size; without it there is none.
  QImage first(frameFiles.first());
  QSize videoSize = computeNearestSupFormat(first.size(), VIDEO_ASPECT_RATIO);
  CvVideoWriter_FFMPEG *writer = nullptr;
  if (!first.isNull())
    writer = static_cast<CvVideoWriter_FFMPEG *>(cvCreateVideoWriter_FFMPEG(
        QFile::encodeName(fileName).constData(), CV_FOURCC('M', 'P', 'E', 'G'), VIDEO_FPS,
        cvSize(videoSize.width(), videoSize.height()), 1));
  if (!writer) {
    std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " Invalid writter" << std::endl;
    return false;
  }

  bool ok = true;
  const int total = frameFiles.size();
  // Counts from 1 and advances only for frames that could be read, so skipped files leave the
  // reported progress short of the total.
  int written = 1;
  unsigned int lastStamp = 0;
  for (int i = 0; i < total && ok; ++i) {
    const QString &file = frameFiles.at(i);
    QImage image(file);
    if (image.isNull()) {
      std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " image "
                << QFile::encodeName(file).constData() << " don't exist skipping" << std::endl;
      // Leaves lastStamp alone, so the next readable frame also fills the time of the skipped one.
      continue;
    }
    unsigned int stamp = getImageFrameTime(file);
    // Each frame lasts until the next one; frames closer than one video
    // frame to the previous one are dropped.
    int repeats = 1;
    // The gap before a frame sets how often that frame is written: stamps 100 and 190 differ by 90
    // ms, 90 / 40 is 2.25, so the second is written 3 times. An equal or smaller stamp gives 0,
    // and the first frame is written once.
    if (i > 0)
      repeats = stamp > lastStamp
                    ? static_cast<int>(std::ceil((stamp - lastStamp) / VIDEO_FRAME_MS))
                    : 0;
    // Needed beyond the first frame's adjustment, since the view may have changed its size while
    // recording.
    if (image.size() != videoSize)
      image = resizeImage(image, videoSize);
    if (image.format() != QImage::Format_RGB32)
      image = image.convertToFormat(QImage::Format_RGB32);
    for (int r = 0; r < repeats && ok; ++r)
      ok = writer->writeFrame(image);
    emit videoCreationProgress(written, total);
    ++written;
    lastStamp = stamp;
  }

  // Closed explicitly because its result counts towards success.
  bool finished = writer->close();
  // The release function takes the address of a base class pointer, which the derived writer
  // variable cannot supply directly.
  CvVideoWriter *released = writer;
  cvReleaseVideoWriter(&released);
  // Returns before the reset, so after a failed write the frames remain and createVideo can be
  // called again.
  if (!ok || !finished) {
    std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " the video "
              << QFile::encodeName(fileName).constData() << " could not be written" << std::endl;
    return false;
  }
  // The video holds the recording now: its frames go.
  reset();
  return true;
}
