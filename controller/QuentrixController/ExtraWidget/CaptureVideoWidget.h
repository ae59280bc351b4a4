#ifndef CAPTUREVIDEOWIDGET_H
#define CAPTUREVIDEOWIDGET_H

#include "SimpleAdvancedModeSwicthable.h"
#include "ui_CaptureVideoWidget.h"

#include <QPointer>
#include <QWidget>

class MainWidgetSnapshotMaker;

namespace tlp {
class GlMainWidget;
}

// The "Video recorder" panel: records the active OpenGL view while the user
// works and, when the recording stops, asks for a file and encodes the
// recorded frames into an MPEG video there.  Simple mode hides the frame
// settings.
class CaptureVideoWidget : public QWidget,
                           public Ui::CaptureVideoWidget,
                           public SimpleAdvancedModeSwicthable {
  Q_OBJECT

public:
  explicit CaptureVideoWidget(QWidget *parent = nullptr);
  ~CaptureVideoWidget() override;

  MainWidgetSnapshotMaker *snapshotMaker() const {
    return snapshotMakerInstance;
  }
  // Whether the panel is recording (its button reads "Stop"): from a start
  // whose capture runs to the stop that follows.
  bool isRecording() const {
    return recording;
  }

signals:
  // The panel started (true) or stopped (false) recording.
  void recordingChanged(bool recording);

public slots:
  void startStop();
  void setNewGlMainWidget(tlp::GlMainWidget *widget);
  void setFramesOutputDirectory(QString directory);
  void setFramesNamePrefix(QString name);
  void setTimestampBetweenEachFrames(int timeStamp);
  void forceTimeStampBetweenEachFrames(bool force);
  void newGlMainWidgetSelectionButtonClicked(int buttonId);
  void selectNewOutputDirectoryButtonPressed();

protected:
  void switchToSimpleModeActions() override;
  void switchToAdvancedModeActions() override;

private:
  void initWidgetFrom(MainWidgetSnapshotMaker *maker);
  void generateVideo();
  void setRecording(bool on);
  // The typed directory and prefix, taken or refused (the field then shows
  // what is in force again).
  void directoryEdited();
  void prefixEdited();

  MainWidgetSnapshotMaker *snapshotMakerInstance;
  bool showWarning;
  bool recording;
  // The view made active while a recording whose view was closed still
  // waits for its stop; taken once the recording is turned into a video.
  QPointer<tlp::GlMainWidget> pendingWidget;
  bool widgetPending;
};

#endif
