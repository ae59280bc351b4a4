#ifndef MAINWIDGETSNAPSHOTMAKER_H
#define MAINWIDGETSNAPSHOTMAKER_H

#include <QElapsedTimer>
#include <QImage>
#include <QMetaObject>
#include <QObject>
#include <QSize>
#include <QString>
#include <QStringList>

#include <memory>

class QTemporaryDir;

namespace tlp {
class GlMainWidget;
}

// Records one OpenGL view: while capturing, every redraw of the view is
// saved as a PNG frame whose name carries its time stamp in milliseconds;
// afterwards the frames become an MPEG video at 25 frames per second, each
// frame repeated for the time until the next one.
//
// The frames of one recording go to a private folder of their own, made
// inside the output directory when the capture starts and removed with the
// frames (next capture, widget change, destruction, or once the video is
// made).
class MainWidgetSnapshotMaker : public QObject {
  Q_OBJECT

public:
  MainWidgetSnapshotMaker(QString directory, QString prefix, tlp::GlMainWidget *widget);
  ~MainWidgetSnapshotMaker() override;

  // Ignored while capturing; otherwise the previous recording is removed.
  void setGlMainWidgetToCapture(tlp::GlMainWidget *widget);
  // Frames of a capture are stamped ms apart (frame k at k * ms).
  void forceFrameInterval(unsigned int ms);
  // Frames are stamped with the measured capture time.
  void resetFrameInterval();
  void setFrameOutputNamePrefix(const QString &prefix);
  // Taken only when the path is an existing directory.
  void setFrameOutputRepertory(const QString &directory);

  // Encodes the frames of the last recording into fileName (the container
  // from its extension) and then removes them.  False when nothing was
  // written (capturing, no frame, or a writer or encoding failure; the
  // frames then stay).  Emits videoCreationProgress for every frame.
  bool createVideo(const QString &fileName);

  bool isCapturing() const {
    return capturing;
  }
  tlp::GlMainWidget *glMainWidget() const {
    return widget;
  }
  QString frameOutputRepertory() const {
    return directory;
  }
  QString frameOutputNamePrefix() const {
    return prefix;
  }
  // The forced interval in ms, or (unsigned int)-1 when frames are stamped
  // with the measured time.
  unsigned int frameInterval() const {
    return forcedInterval;
  }
  bool hasForcedFrameInterval() const {
    return forcedInterval != NO_LIMIT;
  }
  // Full paths of the frames of the current recording, in capture order.
  QStringList frames() const {
    return frameFiles;
  }
  // Why the last start failed (empty after a start that succeeded).
  QString captureError() const {
    return lastError;
  }
  // The private folder of the current recording (empty when there is none).
  QString recordingDirectory() const;

  // The smallest size of aspect ratio ratio (width / height) holding size,
  // with even sides.
  static QSize computeNearestSupFormat(const QSize &size, float ratio);
  // The image scaled into size keeping its aspect ratio, centred on black.
  static QImage resizeImage(const QImage &image, const QSize &size);
  // The time stamp a frame file name carries (0 when it carries none).
  unsigned int getImageFrameTime(const QString &fileName) const;

  static const unsigned int NO_LIMIT = static_cast<unsigned int>(-1);

signals:
  void videoCreationProgress(int current, int total);
  // A capture of the widget started (true) or stopped (false).
  void capturingChanged(bool capturing);

public slots:
  // True when the capture runs (it did already, or it started); otherwise
  // captureError() tells why.
  bool startCapture(uint duration = NO_LIMIT);
  void stopCapture();
  void reset();
  void makeSnapshot();
  void mainWidgetDeleted(QObject *obj);

private:
  void takeWidget(tlp::GlMainWidget *newWidget);
  QString frameFileName(unsigned int timeStamp) const;

  unsigned int frameIndex;
  QString directory;
  QString prefix;
  tlp::GlMainWidget *widget;
  QStringList frameFiles;
  QElapsedTimer clock;
  unsigned int duration;
  unsigned int elapsed;
  unsigned int forcedInterval;
  bool capturing;
  QString lastError;

  std::unique_ptr<QTemporaryDir> recordingFolder;
  QMetaObject::Connection redrawConnection;
  QMetaObject::Connection destroyedConnection;
  bool grabbing;
};

#endif
